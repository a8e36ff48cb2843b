// The interaction scene by stepping the clock over the game's own content: the play cycle, the
// automatic animations and their order, the next character's button, drops on the hot-spots, the
// special item cases, the back key, and the bad inputs that fall back.
#include <gtest/gtest.h>

#include "app/prefabs/PrefabsContainer.h"
#include "engine/core/Prefabs.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/content/ContentCatalog.h"
#include "game/menu/SelectCharacterColoringButton.h"
#include "support/LogCapture.h"
#include "tests/game/interaction/InteractionSceneFixture.h"
#include "ui/popups/ConfirmExitPopup.h"

namespace interaction_test {
namespace {

// Turns seconds into frames for the waits below, which are measured in stepped frames: 3 s is 180
// frames and 7 s is 420.
constexpr int kSecondFrames = 60;

class InteractionScene : public InteractionSceneFixture {};

TEST_F(InteractionScene, EachOpeningCountsOnePlayCycleAndGreets) {
  // Pins the starting count, so the 1 and 2 expected below can come only from the two openings in
  // this test.
  ASSERT_EQ(saves->CycleNumber(), 0);
  Open(CharacterID::Vorlo, ItemId::Item1);
  EXPECT_EQ(saves->CycleNumber(), 1);
  EXPECT_EQ(Count("voice " + std::string(CharacterInteractionSceneController::kStartVoice)), 1);
  EXPECT_EQ(Count("sfx " + std::string(CharacterInteractionSceneController::kDrawSceneSound)), 1);
  EXPECT_EQ(controller->FunnelScreenName(), "CharacterInteraction_Vorlo_Item1");
  // The character stands at its waypoint, the scene under the controller's world.
  EXPECT_EQ(character->transform()->parent(), scene->_characterWP);
  EXPECT_EQ(scene->transform()->parent(), controller->_world);
  EXPECT_EQ(button->_character, character);

  Open(CharacterID::Gobbi, ItemId::Item4);
  EXPECT_EQ(saves->CycleNumber(), 2);
  EXPECT_EQ(controller->FunnelScreenName(), "CharacterInteraction_Gobbi_Item4");
  // Stored, not only counted in memory.
  Common::Architecture::SavesService reread([](const std::string&) {});
  // A second service instance has to read the count from storage, so a value held only by the
  // first one would show up here as a mismatch.
  reread.Initialize();
  EXPECT_EQ(reread.CycleNumber(), 2);
}

// Left alone: the first animation 3 s after the button starts, each next one 7 s after the one
// before ends, in the order Action_1, Action_2, Action_3, Action_1.
TEST_F(InteractionScene, AnimationsLaunchThemselvesAt3sThen7sAfterEachCompletionInTurn) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  const int opened = FrameNow() - 2;  // the button started in the scene's first frame
  EXPECT_FALSE(button->Collider()->enabled()) << "the button waits for the first animation";
  std::vector<Type> launched;
  int lastEnd = -1;
  // Four launches cover the three types and the wrap back to the first. The first is timed from
  // the opening, about 180 frames, and the others from the end of the one before, about 420
  // frames, each within 2 frames.
  for (int i = 0; i < 4; ++i) {
    ASSERT_GT(FramesUntil([&] { return character->IsAnimating(); }), 0) << "launch " << i;
    launched.push_back(character->CurrentAnimationType());
    if (i == 0) EXPECT_NEAR(FrameNow() - opened, 3 * kSecondFrames, 2);
    else EXPECT_NEAR(FrameNow() - lastEnd, 7 * kSecondFrames, 2) << "launch " << i;
    EXPECT_FALSE(button->Collider()->enabled()) << "locked while it plays";
    // Nothing is queued while an animation plays; the next wait is armed by its completion. That
    // is why lastEnd is read after UntilIdle and not at the launch.
    EXPECT_FALSE(button->AutoLaunchPending());
    ASSERT_GT(UntilIdle(), 0) << "animation " << i << " never completed";
    lastEnd = FrameNow();
    EXPECT_TRUE(button->Collider()->enabled());
    EXPECT_TRUE(button->AutoLaunchPending());
  }
  EXPECT_EQ(launched, (std::vector<Type>{Type::CharacerWithItem, Type::ItemWithBackground,
                                         Type::CharacterWithBackground, Type::CharacerWithItem}));
}

// Clicks stand in for the automatic launches, and the one-second pauses are too short for the 7 s
// launch to add an animation of its own.
TEST_F(InteractionScene, NextCharacterButtonSlidesInAfterTheSecondFinishedAnimationOnlyOnce) {
  Open(CharacterID::Reeva, ItemId::Item2);
  SelectCharacterColoringButton* next = scene->NextCharacterButton();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->_character, CharacterID::Vorlo);
  EXPECT_EQ(next->transform()->parent(), scene->_newCharacterButtonWP);
  EXPECT_EQ(next->transform()->localPosition(), (Vec3{4.5f, 0, 0}));
  EXPECT_FALSE(next->Collider()->enabled());
  const std::string appearVoice = "voice " + game::content::CharacterNameVoice(CharacterID::Vorlo);

  button->SimulateClick();
  ASSERT_GT(UntilIdle(), 0);
  // The button gets the same second to appear here as in the loop below, so its absence means that
  // one animation is not enough, not that the check came too early.
  Seconds(1);
  EXPECT_FALSE(scene->NextCharacterButtonShowed()) << "not after the first";
  EXPECT_FLOAT_EQ(next->transform()->localPosition().x, 4.5f);
  EXPECT_FALSE(next->Collider()->enabled());

  // These are the second, third and fourth animations. The second moves the button from x 4.5 to
  // 2.5; the later two must leave it there, play no further voice line and keep the count at 2,
  // because counting stops once the button has been shown.
  for (int i = 0; i < 3; ++i) {
    button->SimulateClick();
    ASSERT_GT(UntilIdle(), 0);
    Seconds(1);
    EXPECT_TRUE(scene->NextCharacterButtonShowed()) << "after animation " << i + 2;
    EXPECT_NEAR(next->transform()->localPosition().x, 2.5f, 1e-4f) << "slides 2 units in, once";
    EXPECT_TRUE(next->Collider()->enabled());
    EXPECT_EQ(scene->AnimationsCount(), 2);
    EXPECT_EQ(Count(appearVoice), 1);
  }
  EXPECT_EQ(next->Animator()->CurrentStateName(), "Pulse") << "shown with its trigger";
}

// The five pairs form one closed ring: Plinn, Tumik, Reeva, Vorlo, Gobbi and back to Plinn, so
// following the button visits every character listed here.
TEST_F(InteractionScene, TheNextCharacterFollowsTheFixedOrderAndAnUnknownOneTakesTheFirstEntry) {
  const std::pair<CharacterID, CharacterID> cases[] = {{CharacterID::Plinn, CharacterID::Tumik},
                                                       {CharacterID::Tumik, CharacterID::Reeva},
                                                       {CharacterID::Reeva, CharacterID::Vorlo},
                                                       {CharacterID::Vorlo, CharacterID::Gobbi},
                                                       {CharacterID::Gobbi, CharacterID::Plinn}};
  for (auto [from, to] : cases) EXPECT_EQ(CharacterInteractionScene::NextCharacter(from), to);
  // The valid lookups must log nothing, so the two lines counted at the end belong to None and 42.
  // Both fall back to Tumik, the successor in Plinn's entry.
  EXPECT_TRUE(problems_.Lines().empty());
  EXPECT_EQ(CharacterInteractionScene::NextCharacter(CharacterID::None), CharacterID::Tumik);
  EXPECT_EQ(CharacterInteractionScene::NextCharacter(static_cast<CharacterID>(42)), CharacterID::Tumik);
  EXPECT_EQ(problems_.Count("no character follows"), 2);
}

// A hot-spot listing (ItemWithBackground, CharacterWithBackground) plays them in turn; the
// character flies home after each drop, so the second drag works too.
TEST_F(InteractionScene, TwoSuccessiveDropsOnAHotSpotPlayItsTwoAnimationsInTurn) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  CharacterInteractionTarget* sun = Target("SunTarget");
  ASSERT_NE(sun, nullptr);
  // The order expected at the end depends on this starting list, so a change in the content fails
  // here and not as a puzzling wrong turn later.
  ASSERT_EQ(sun->AnimationTypes(), (std::vector<Type>{Type::ItemWithBackground, Type::CharacterWithBackground}));
  std::vector<Type> played;
  for (int drop = 0; drop < 2; ++drop) {
    // Zero frames is accepted because the drag may already be free when the loop gets here. The
    // wait after the drop demands more than zero, since the character still has to fly home.
    ASSERT_GE(FramesUntil([&] { return drag->IsAvailable(); }), 0) << "drop " << drop;
    DragCharacterTo(sun->transform()->position());
    ASSERT_TRUE(character->IsAnimating()) << "drop " << drop << " played nothing";
    played.push_back(character->CurrentAnimationType());
    ASSERT_GT(UntilIdle(), 0);
    ASSERT_GT(FramesUntil([&] { return drag->IsAvailable(); }, 120), 0) << "the drag is free again";
    // The character is a child of its waypoint, so a local position of zero means home wherever
    // the waypoint stands.
    EXPECT_EQ(character->transform()->localPosition(), (Vec3{0, 0, 0})) << "home at its waypoint";
  }
  EXPECT_EQ(played, (std::vector<Type>{Type::ItemWithBackground, Type::CharacterWithBackground}));
  EXPECT_EQ(scene->AnimationsCount(), 2);
}

TEST_F(InteractionScene, ADropWhileAnAnimationPlaysIsIgnoredAndTheCharacterGoesHome) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  CharacterInteractionTarget* sun = Target("SunTarget");
  ASSERT_NE(sun, nullptr);
  button->SimulateClick();
  ASSERT_TRUE(character->IsAnimating());
  ASSERT_EQ(character->CurrentAnimationType(), Type::CharacerWithItem);
  // The drag becomes free while the clicked animation is still running, so the drop below really
  // overlaps it. The limit of 300 frames is 5 s.
  ASSERT_GT(FramesUntil([&] { return drag->IsAvailable(); }, 300), 0);
  DragCharacterTo(sun->transform()->position());
  EXPECT_EQ(character->CurrentAnimationType(), Type::CharacerWithItem) << "no second animation over the first";
  // The front of the list is the type the next accepted drop plays. An ignored drop must not use
  // up that turn, or the last drop of this test would play CharacterWithBackground instead.
  EXPECT_EQ(sun->AnimationTypes().front(), Type::ItemWithBackground) << "the hot-spot's turn is kept";
  ASSERT_GT(FramesUntil([&] { return drag->IsAvailable(); }, 120), 0);
  EXPECT_EQ(character->transform()->localPosition(), (Vec3{0, 0, 0}));
  ASSERT_GT(UntilIdle(), 0);
  // Only the clicked animation counts; the ignored drop adds nothing.
  EXPECT_EQ(scene->AnimationsCount(), 1);
  // After it, the same drop plays.
  DragCharacterTo(sun->transform()->position());
  EXPECT_TRUE(character->IsAnimating());
  EXPECT_EQ(character->CurrentAnimationType(), Type::ItemWithBackground);
}

// The character leans with the drag and, once let go (even mid-move), wobbles back to upright.
TEST_F(InteractionScene, TheCharacterLeansWithTheDragAndWobblesOutAfterIt) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  engine::Animator* animator = character->Animator();
  ASSERT_NE(animator, nullptr);
  // Read before the press, because the drag moves the character. Every pointer position below is
  // an offset from this fixed point in world units, converted to the screen.
  const Vec3 from = character->transform()->position();
  engine::Input::PointerDown(0, ScreenOf(from));
  Frame();
  EXPECT_TRUE(animator->GetBool(CharacterInteractionDragAndDrop::DragPropertyX));
  EXPECT_FLOAT_EQ(character->transform()->localPosition().z, CharacterInteractionDragAndDrop::kDragLocalZ);
  float strongest = 0;
  // Twelve steps of 0.3 units, one per frame, carry the pointer 3.6 units to the right. The peak
  // lean is kept because the value may change from frame to frame.
  for (int i = 1; i <= 12; ++i) {
    engine::Input::PointerMove(0, ScreenOf(from + Vec3{0.3f * static_cast<float>(i), 0, 0}));
    Frame();
    strongest = std::max(strongest, drag->RadiusX());
  }
  EXPECT_GT(strongest, 0.2f) << "a brisk move to the right leans it right";
  EXPECT_LE(strongest, CharacterInteractionDragAndDrop::MaxMovementVelocity);
  // Released at the last point of the move, 12 x 0.3 = 3.6, with no pause before it, so the
  // character is let go while it still leans.
  engine::Input::PointerUp(0, ScreenOf(from + Vec3{3.6f, 0, 0}));
  Frame();
  EXPECT_FALSE(animator->GetBool(CharacterInteractionDragAndDrop::DragPropertyX));
  Seconds(2);
  EXPECT_LT(std::abs(drag->CurrentForceX()), 0.02f) << "still leaning long after the drag";
  // The animator's parameter has to follow the drag's own force down as it fades; if the updates
  // stopped at the release, the picture would stay tilted while the force went to zero.
  EXPECT_FLOAT_EQ(animator->GetFloat(CharacterInteractionDragAndDrop::DragForceXProperty), drag->CurrentForceX());
  EXPECT_EQ(character->transform()->localPosition(), (Vec3{0, 0, 0})) << "a drop on nothing flies home";
}

// Each unlock replaces the waiting launch: only the last one's 7 s count.
TEST_F(InteractionScene, UnlockingAgainReplacesTheWaitingLaunch) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  // Three waits could compete here: the opening's, this unlock's and the next one's. Counted from
  // the second unlock, this one would fire after about 6 s, or 360 frames, well outside the 2
  // frames allowed around 420.
  button->Unlock();
  Seconds(1);
  button->Unlock();
  const int last = FrameNow();
  ASSERT_GT(FramesUntil([&] { return character->IsAnimating(); }, 10 * kSecondFrames), 0);
  EXPECT_NEAR(FrameNow() - last, 7 * kSecondFrames, 2) << "an earlier launch was still waiting";
  ASSERT_GT(UntilIdle(), 0);
  const int end = FrameNow();
  // Repeated after a full animation to show that no replaced launch was merely delayed and cuts
  // the next wait short.
  ASSERT_GT(FramesUntil([&] { return character->IsAnimating(); }, 10 * kSecondFrames), 0);
  EXPECT_NEAR(FrameNow() - end, 7 * kSecondFrames, 2);
}

// Plinn's Item4 jumps into its holder at once and is back at full size at once.
TEST_F(InteractionScene, PlinnWithItem4MovesTheItemWithoutScaling) {
  Open(CharacterID::Plinn, ItemId::Item4);
  // The session decides that this pair skips the scaling, so the test first makes sure that the
  // rule applies to it.
  ASSERT_TRUE(session->Data().ImmediateItemTranslation());
  engine::Transform* item = scene->Item();
  ASSERT_NE(item, nullptr);
  // Parent and position are noted before the launch, because the animation moves the item under
  // the character's holder and has to put it back exactly here.
  engine::Transform* home = item->parent();
  const Vec3 homePos = item->localPosition();
  character->LaunchAnimation(Type::CharacerWithItem);
  float smallest = 1;
  // The condition also samples the scale at each check, so even a brief shrink before the change
  // of parent would pull the minimum below 1.
  ASSERT_GT(FramesUntil([&] {
              smallest = std::min(smallest, item->localScale().x);
              return item->parent() == character->ItemHolder(ItemId::Item4);
            }),
            0);
  EXPECT_FLOAT_EQ(smallest, 1.0f) << "no scale-out first";
  EXPECT_FALSE(engine::tween::IsTweening(item));
  ASSERT_GT(UntilIdle(), 0);
  EXPECT_EQ(item->parent(), home);
  EXPECT_EQ(item->localPosition(), homePos);
  EXPECT_EQ(item->localScale(), (Vec3{1, 1, 1}));
  // No tween may be left once the character is idle. With the other pairs the item is still
  // growing at this moment, as the next test shows.
  EXPECT_FALSE(engine::tween::IsTweening(item));
}

// Any other pair shrinks the item first, and grows it back after the animation.
TEST_F(InteractionScene, TheItemShrinksIntoTheHolderAndGrowsBackAtItsSpot) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  engine::Transform* item = scene->Item();
  ASSERT_NE(item, nullptr);
  engine::Transform* home = item->parent();
  character->LaunchAnimation(Type::CharacerWithItem);
  // A scale-out of 1 s takes about 60 frames; asking for more than 50 leaves room for rounding but
  // rules out an immediate jump.
  ASSERT_GT(FramesUntil([&] { return item->parent() == character->ItemHolder(ItemId::Item1); }), 50)
      << "the 1 s scale-out comes first";
  ASSERT_GT(UntilIdle(), 0);
  EXPECT_EQ(item->parent(), home);
  // The character becomes idle before the item has its full size again, so the size can be checked
  // only after a further wait.
  EXPECT_TRUE(engine::tween::IsTweening(item)) << "grows back";
  Seconds(1.1);
  EXPECT_NEAR(item->localScale().x, 1, 1e-4f);
}

// The item in the character's holder keeps its size whatever the character's scale.
TEST_F(InteractionScene, TheRebindScalesTheItemByTheInverseOfTheCharactersScale) {
  const std::string path = game::content::InteractionCharacterPath(CharacterID::Vorlo);
  // Registered before Open, which builds the character from this path. The real template is built
  // first and then halved, so the rest of its content stays as the game has it.
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    GameObject* go = game::content::BuildInteractionCharacter(CharacterID::Vorlo, parent);
    go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    return go;
  });
  Open(CharacterID::Vorlo, ItemId::Item1);
  ASSERT_FLOAT_EQ(character->ScaleModifier(), 0.5f);
  engine::Transform* item = scene->Item();
  character->LaunchAnimation(Type::CharacerWithItem);
  ASSERT_GT(FramesUntil([&] { return item->parent() == character->ItemHolder(ItemId::Item1); }), 0);
  // The inverse of 0.5 is 2, and 0.5 x 2 = 1, so under the half-sized character the item still
  // appears at its normal size.
  EXPECT_EQ(item->localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(character->transform()->localScale(), (Vec3{0.5f, 0.5f, 0.5f})) << "at the waypoint it keeps its own";
}

TEST_F(InteractionScene, BackKeyAsksAndTheAnswerLeavesForSelectCharacter) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  // The key is held for one frame so that the scene sees the press, then released; the half second
  // gives the popup time to open before the stack is read.
  engine::Input::Key(engine::KeyCode::Escape, true);
  Frame();
  engine::Input::Key(engine::KeyCode::Escape, false);
  Seconds(0.5);
  ASSERT_EQ(popups->LastPopupId(), PopupId::ExitConfirm);
  // The stack holds popups of different kinds, so the cast confirms that the top one is the exit
  // question before its button is used.
  auto* confirm = dynamic_cast<Common::Ui::Popup::ConfirmExit::ConfirmExitPopup*>(popups->Stack().back());
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->HasExitAction());
  confirm->ConfirmExitButtonClick();
  // Leaving may take up to 120 frames, or 2 s, so the scene is polled and not checked right after
  // the click.
  ASSERT_GT(FramesUntil([&] { return InScene(LevelId::SelectCharacter); }, 120), 0);
}

// A scene template without its item plays every animation, only without the item's moves.
TEST_F(InteractionScene, AnItemMissingFromTheScenePlaysWithoutItemMoves) {
  const std::string path = game::content::InteractionScenePath(CharacterID::Vorlo, ItemId::Item1);
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    GameObject* go = game::content::BuildInteractionScene(CharacterID::Vorlo, ItemId::Item1, parent);
    // The item is removed inside the builder, before Open starts the scene, so the scene never
    // gets to work with an item it later loses.
    go->GetComponent<CharacterInteractionScene>()->_item = nullptr;
    return go;
  });
  Open(CharacterID::Vorlo, ItemId::Item1);
  ASSERT_EQ(scene->Item(), nullptr);
  for (Type type : {Type::CharacerWithItem, Type::ItemWithBackground, Type::CharacterWithBackground}) {
    character->LaunchAnimation(type);
    ASSERT_GT(UntilIdle(), 0) << static_cast<int>(type);
  }
  // Three animations ran, yet the count is 2: it stops at the number that brings in the next
  // character's button. A missing item must not keep the animations from counting.
  EXPECT_EQ(scene->AnimationsCount(), 2);
  EXPECT_TRUE(scene->NextCharacterButtonShowed());
}

TEST_F(InteractionScene, AnItemWithoutAHolderGoesToTheFirstHolder) {
  Open(CharacterID::Vorlo, ItemId::Item1);
  // The holders are indexed by item id: None is 0 and the five items are 1 to 5, so Item3 takes
  // entry 3. An id of 9 lies past the end and gets entry 0, with one log line.
  ASSERT_EQ(character->_itemInCharacterWPs.size(), 6u) << "None and the five items";
  EXPECT_EQ(character->ItemHolder(ItemId::Item3), character->_itemInCharacterWPs[3]);
  EXPECT_TRUE(problems_.Lines().empty());
  EXPECT_EQ(character->ItemHolder(static_cast<ItemId>(9)), character->_itemInCharacterWPs.front());
  EXPECT_EQ(problems_.Count("no holder for item 9"), 1);
}

TEST_F(InteractionScene, TheNextCharacterButtonOpensThatCharactersColouringAtOnce) {
  Open(CharacterID::Gobbi, ItemId::Item2);
  // Two finished animations are needed, since the next character's button stays locked until the
  // second.
  for (int i = 0; i < 2; ++i) {
    button->SimulateClick();
    ASSERT_GT(UntilIdle(), 0);
  }
  // Lets the button slide in before it is clicked.
  Seconds(0.6);
  scene->NextCharacterButton()->SimulateClick();
  // The limit is 30 frames, half a second, against the 120 allowed when leaving through the exit
  // popup.
  ASSERT_GT(FramesUntil([&] { return InScene(LevelId::Coloring); }, 30), 0);
  // Plinn follows Gobbi in the fixed order. The draw mode has to be Character too, so that the
  // colouring scene opens on the new character and not on an item as in the choice just played.
  EXPECT_EQ(session->Data().CharacterId, CharacterID::Plinn);
  EXPECT_EQ(session->Data().DrawMode, DrawMode::Character);
}

}  // namespace
}  // namespace interaction_test
