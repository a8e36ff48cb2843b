/*
 * Drives the hint hands frame by frame and samples alpha, scale, position and layer at chosen
 * moments of their animations. Some tests build a hand from bare components and pass settings
 * straight to Show; others make a hint through the fixture, whose ShowTutorial places and starts
 * the hand owned by the controller. Time moves only through Step and Seconds, so the sample times
 * depend on the frame count and not on the machine. A test that loops over cases in one world has
 * to hide its hand before the next case, because the cases share it.
 */
#include <algorithm>

#include "TutorialFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"

namespace tutorial_test {
namespace {

using TutorsTest = TutorialFixture;

float Alpha(const AbstractTutor<TapTutorialObjectSettings>& hand) { return hand.VisualAlpha(); }

// A plain tap hand: 0.4 s fade in, two presses in 1.6 s, 0.4 s fade out, the 2 s pause, again.
TEST_F(TutorsTest, ATapRunsFourPointEightSecondsACycle) {
  GameObject* go = world->CreateGameObject("tap");
  auto* hand = go->AddComponent<TapTutor>();
  GameObject* visual = world->CreateGameObject("visual", go->transform());
  auto* sprite = visual->AddComponent<engine::SpriteRenderer>();
  // Starts clear, so the full alpha expected at 0.45 s can only come from the fade-in.
  sprite->color.a = 0;
  hand->_visualRoot = visual->transform();
  hand->_sprites = {sprite};
  go->transform()->SetPosition({0, 0, -3});
  hand->Show(TapTutorialObjectSettings(2, 0, {1, 2, 9}));
  EXPECT_EQ(go->transform()->position(), (Vec3{1, 2, -3}));  // its own z kept
  struct Sample {
    double at;
    // Negative: not checked, as at 0.2 s, where the hand is still in the middle of its fade.
    float alpha;
    float scale;  // negative: not checked
  };
  // Times from the show; tweens start on the next frame, so samples keep a frame clear of edges.
  const Sample samples[] = {{0.2, -1, 1},    {0.45, 1, -1}, {0.82, 1, 0.9f}, {1.22, 1, 1},
                            {1.62, 1, 0.9f}, {1.97, 1, -1}, {2.02, -1, 1},   {2.45, 0, 1},
                            {4.0, 0, 1},     {4.85, -1, 1}, {5.25, 1, -1}};
  double now = 0;
  // The scales trace the two presses: down to 0.9 near 0.8 s, back to 1 near 1.2 s, down again
  // near 1.6 s and back near 2.0 s, where the fade-out begins.
  for (const Sample& s : samples) {
    // The time carries over from sample to sample. The small tolerance absorbs the rounding of
    // summed sixtieths: 0.2 s is 12 frames, and a sum a hair below 0.2 must not cost a thirteenth.
    for (; now < s.at - 1e-9; now += kFrame) Step();
    if (s.alpha >= 0) {
      EXPECT_NEAR(Alpha(*hand), s.alpha, 0.03) << "at " << s.at;
    }
    if (s.scale >= 0) {
      EXPECT_NEAR(visual->transform()->localScale().x, s.scale, 0.03) << "at " << s.at;
    }
  }
  // Fading in again on the second run, not still dark from the first.
  hand->Hide();
  // The last sample left the hand at full alpha, so Hide has a real fade to complete here.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(*hand), 0);
}

TEST_F(TutorsTest, TheHandTurnsOverForObjectsAtOrBelowTheMiddleUnlessSetByHand) {
  struct Case {
    float y;
    bool autoRotation;
    // Counts only when autoRotation is false; the last case lies at y -3 and still expects 45, not
    // 180.
    float manual;
    float expected;
  };
  const Case cases[] = {
      {1, true, 0, 0}, {0.001f, true, 0, 0}, {0, true, 0, 180}, {-3, true, 0, 180}, {-3, false, 45, 45}};
  for (const Case& c : cases) {
    auto* hint = Hint<TapTutorialObject>("at", {2, c.y, 0});
    hint->_rotationSettings._autoRotation = c.autoRotation;
    hint->_rotationSettings._manualRotationZ = c.manual;
    EXPECT_FLOAT_EQ(hint->VisualRotationZ(), c.expected) << c.y;
    hint->ShowTutorial();
    // The angle is checked twice: as the hint computes it, and as the visual root carries it after
    // the show.
    const float z = controller->GetTapTutor()->_visualRoot->eulerAngles().z;
    // Folds the angle into 0 to 360 first, so a half turn reported as -180 also compares as 180.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.expected, 0.01) << c.y;
    hint->HideTutorial();
    // The cases share one world, so the old hint is removed and a frame run before the next one is
    // made.
    world->Destroy(hint->gameObject());
    Step();
  }
}

TEST_F(TutorsTest, ThePulsingTapHandStaysAndPulsesUntilHidden) {
  auto* hint = Hint<TapTutorialObject>("button", {3, 1, 0});
  hint->_offset = {0.5f, 0, 0};
  auto* hand = controller->GetTapTutor();
  ASSERT_NE(dynamic_cast<NewTapTutor*>(hand), nullptr);
  hint->ShowTutorial();
  EXPECT_NEAR(hand->transform()->position().x, 3.5f, 1e-5);
  Seconds(0.5);
  EXPECT_NEAR(hand->VisualAlpha(), 1, 1e-4);
  // Both start beyond the expected range, so the first measured frame replaces them.
  float lo = 2, hi = 0;
  for (int i = 0; i < 60 * 20; ++i) {
    Step();
    const float s = hand->_visualRoot->localScale().x;
    // Measures only the last two of the twenty seconds: a pulse that ran a few times and then
    // stopped would fail the bounds below.
    if (i > 60 * 18) lo = std::min(lo, s), hi = std::max(hi, s);
    ASSERT_NEAR(hand->VisualAlpha(), 1, 1e-4) << "no fade-out between presses, frame " << i;
  }
  EXPECT_LT(lo, 0.92f);
  EXPECT_GT(hi, 0.98f);
  hint->HideTutorial();
  Seconds(0.5);
  EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
  EXPECT_FLOAT_EQ(hand->_visualRoot->localScale().x, 1);
  // A scale of 1 just after hiding could be a reset with the pulse still running, so it is looked
  // at again later.
  Seconds(2);
  EXPECT_FLOAT_EQ(hand->_visualRoot->localScale().x, 1) << "the pulse was not stopped";
}

// The plain swipe hand: the flags say what shows; the trail object is active exactly with Trail.
TEST_F(TutorsTest, ASwipeShowsTheHandAndTheTrailItsFlagsAskFor) {
  GameObject* go = world->CreateGameObject("swype");
  go->SetActive(false);
  auto* hand = go->AddComponent<SwypeTutor>();
  GameObject* visual = world->CreateGameObject("visual", go->transform());
  auto* sprite = visual->AddComponent<engine::SpriteRenderer>();
  sprite->color.a = 0;
  hand->_visualRoot = visual->transform();
  hand->_sprites = {sprite};
  GameObject* trailObj = world->CreateGameObject("trail", go->transform());
  hand->_trail = trailObj->AddComponent<engine::TrailRenderer>();
  trailObj->SetActive(false);
  go->SetActive(true);
  struct Case {
    SwypeTutorialType type;
    bool trail;
    // 1 with the Hand flag and 0 without it: the sprite must stay clear when only the trail is
    // asked for.
    float alphaMidway;
  };
  const Case cases[] = {{SwypeTutorialType::All, true, 1},
                        {SwypeTutorialType::Hand, false, 1},
                        {SwypeTutorialType::Trail, true, 0},
                        {SwypeTutorialType::None, false, 0}};
  for (const Case& c : cases) {
    hand->Show(
        SwypeTutorialObjectSettings(2, 0, c.type, {0, 0, 0}, {{2, 0, 0}, {4, 0, 0}}, engine::tween::Ease::Linear));
    EXPECT_EQ(trailObj->activeSelf(), c.trail) << static_cast<int>(c.type);
    const bool withHand = Has(c.type, SwypeTutorialType::Hand);
    // The move starts after the fade-in and the pause only when there is a hand to fade.
    Seconds((withHand ? 0.6 : 0) + 0.4);
    EXPECT_NEAR(sprite->color.a, c.alphaMidway, 1e-4);
    // The object travels for every flag, even None; the flags decide only what is visible. The
    // bounds are wide because they ask only that it is under way between 0 and 4.
    const float x = go->transform()->position().x;
    EXPECT_GT(x, 0.5f) << static_cast<int>(c.type);
    EXPECT_LT(x, 3.5f) << static_cast<int>(c.type);
    Seconds(0.45);
    // By now 0.85 s have passed since the move began, and the object must have reached the last
    // path point.
    EXPECT_NEAR(go->transform()->position().x, 4, 1e-3);
    if (c.trail) {
      EXPECT_GT(hand->_trail->points().size(), 2u);
    }
    hand->Hide();
    // The trail goes at once, while the sprite gets 0.3 s to fade.
    EXPECT_FALSE(trailObj->activeSelf());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
  }
}

TEST_F(TutorsTest, ASwipeWithoutAPathHoldsTheHandWhereItStarts) {
  auto* hint = Hint<SwypeTutorialObject>("pathless", {1, 2, 0});
  hint->_type = SwypeTutorialType::Hand;
  hint->ShowTutorial();
  SwypeTutor* hand = controller->GetSwypeTutor();
  for (int i = 0; i < 4 * 60; ++i) {
    Step();
    ASSERT_EQ(hand->transform()->position(), (Vec3{1, 2, 0})) << i;
  }
  EXPECT_EQ(logs.Count("tween:"), 0) << logs.Text();
  hint->HideTutorial();
}

TEST_F(TutorsTest, AHandWithoutSpritesShowsNothingAndSaysSoOnce) {
  GameObject* go = world->CreateGameObject("bare");
  auto* hand = go->AddComponent<TapTutor>();
  // The short pause of 0.5 s fits several runs into the ten seconds, which gives the message a
  // chance to repeat.
  hand->Show(TapTutorialObjectSettings(0.5f, 0, {1, 1, 0}));
  Seconds(10);  // several runs
  hand->Hide();
  Seconds(1);
  EXPECT_EQ(logs.Count("has no sprites"), 1) << logs.Text();
  EXPECT_NEAR(go->transform()->position().x, 1, 1e-5);
}

// A shadowed hint lifts its object to the "Tutorial" layer and puts it back; a hint that never
// lifted it leaves its layer alone.
TEST_F(TutorsTest, AShadowedHintLiftsItsObjectAndHidingRestoresOnlyALayerItStored) {
  auto* hint = Hint<TapTutorialObject>("lifted", {0, 1, 0});
  GameObject* child = world->CreateGameObject("child", hint->transform());
  // Set after the hint was enabled, so the layer to restore has to be the one found at show time.
  hint->gameObject()->SetLayer(3);
  child->SetLayer(3);
  hint->_withShadow = true;
  Shadow* shadow = controller->GetShadow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_FALSE(shadow->_collider->enabled());

  hint->HideTutorial();  // never shown: nothing stored, nothing changed
  EXPECT_EQ(hint->gameObject()->layer(), 3);
  EXPECT_EQ(child->layer(), 3);

  hint->ShowTutorial();
  EXPECT_EQ(hint->gameObject()->layer(), engine::layers::kTutorial);
  EXPECT_EQ(child->layer(), engine::layers::kTutorial);
  EXPECT_EQ(engine::layers::NameToLayer(TutorialController::TutorialLayerName), engine::layers::kTutorial);
  // The collider is on from the moment of the show, before the shadow has faded in.
  EXPECT_TRUE(shadow->_collider->enabled());
  Seconds(0.3);
  EXPECT_NEAR(shadow->_sprite->color.a, shadow->_showAlpha, 1e-4);

  hint->HideTutorial();
  EXPECT_EQ(hint->gameObject()->layer(), 3);
  EXPECT_EQ(child->layer(), 3);
  EXPECT_TRUE(shadow->_collider->enabled()) << "the collider goes only once the shadow has faded";
  Seconds(0.3);
  EXPECT_FLOAT_EQ(shadow->_sprite->color.a, 0);
  EXPECT_FALSE(shadow->_collider->enabled());
}

// The drag hand presses, carries the half-faded phantom to the target in 0.8 s, lets go and fades.
TEST_F(TutorsTest, ADragCarriesThePhantomToTheTargetAndAHintWithoutATemplateShowsTheHandOnly) {
  for (bool withTemplate : {true, false}) {
    // A new world brings a new controller, so the hand and the phantom are fetched again in each
    // case.
    NewWorld();
    auto* hint = Hint<DragAndDropObject>("dragged", {-2, 1, 0});
    GameObject* drop = world->CreateGameObject("drop");
    drop->transform()->SetPosition({2, 1, 0});
    TargetOf(hint)->target = drop->transform();
    if (withTemplate)
      hint->_phantomPrefab = {"test phantom", [](engine::Transform* parent) {
                                GameObject* p = engine::CreateGameObject("phantom", parent);
                                p->AddComponent<engine::SpriteRenderer>();
                                return p;
                              }};
    hint->ShowTutorial();
    DragAndDropTutor* hand = controller->GetDragAndDropTutor();
    DragAndDropPhantom* phantom = hint->GetPhantom();
    EXPECT_EQ(phantom != nullptr, withTemplate);
    EXPECT_EQ(hand->CurrentPhantom(), phantom);
    // Null without a template; the ghost checks are then skipped while the hand must keep the same
    // timing.
    engine::SpriteRenderer* ghost = phantom ? phantom->Phantom()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (ghost) {
      EXPECT_EQ(phantom->Phantom()->layer(), engine::layers::kTutorial);
      EXPECT_EQ(phantom->Phantom()->transform()->parent(), hand->_phantomsParent);
      EXPECT_FLOAT_EQ(ghost->color.a, 0);
    }
    EXPECT_EQ(hand->transform()->position(), (Vec3{-2, 1, 0}));
    Seconds(0.82);  // fade in, press, pause
    EXPECT_NEAR(hand->VisualAlpha(), 1, 1e-4);
    EXPECT_NEAR(hand->_visualRoot->localScale().x, 0.9f, 1e-3);
    if (ghost) {
      EXPECT_NEAR(ghost->color.a, 0.5f, 1e-4);
    }
    Seconds(0.4);
    // From -2 to 2 in 0.8 s is about 0.083 a frame, so the tolerance of 0.1 allows roughly one
    // frame of lag.
    EXPECT_NEAR(hand->transform()->position().x, 0, 0.1);  // linear: halfway at half time
    Seconds(0.45);
    // About 1.67 s after the show, just past the end of the move at about 1.6 s.
    EXPECT_NEAR(hand->transform()->position().x, 2, 1e-3);
    Seconds(0.2);
    if (ghost) {
      EXPECT_NEAR(ghost->color.a, 0, 1e-4);
    }
    // The phantom is gone first; the hand needs this longer wait to return to full scale and fade.
    Seconds(0.5);
    EXPECT_NEAR(hand->_visualRoot->localScale().x, 1, 1e-3);
    EXPECT_NEAR(hand->VisualAlpha(), 0, 1e-3);
    // The same phantom on the next show.
    EXPECT_EQ(hint->GetPhantom(), phantom);
    hint->HideTutorial();
  }
}

}  // namespace
}  // namespace tutorial_test
