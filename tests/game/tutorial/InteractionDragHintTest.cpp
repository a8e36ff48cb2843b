// The interaction scene's drag hint on a small stand-in of the dragged character: a sprite and a
// painted part in its phantom, a drop target to drag to.
#include "TutorialFixture.h"
#include "game/painting/PaintingQuad.h"

namespace tutorial_test {
namespace {

using GameMechanicsStorage::NewShapeColoring::PaintingQuad;

class InteractionDragHint : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    hint = Hint<CharacterInteractionDragAndDropTutorial>("Character", {-3, -2, 0}, 1000);
    GameObject* drop = world->CreateGameObject("DropTarget");
    drop->transform()->SetPosition({2, 1, 0});
    TargetOf(hint)->target = drop->transform();
    // Asked for, but the interaction hint has neither.
    hint->_withShadow = true;
    hint->_voiceSettings._voices = {"v_Coloring.Tutorial_1"};
    hint->_voiceSettings._voiceRepeatRate = 1;
    hint->_phantomPrefab = {"test character", [](engine::Transform* parent) {
                              GameObject* root = engine::CreateGameObject("CharacterCopy", parent);
                              root->AddComponent<engine::SpriteRenderer>();
                              GameObject* part = engine::CreateGameObject("Part", root->transform());
                              part->AddComponent<PaintingQuad>();
                              GameObject* hidden = engine::CreateGameObject("HiddenPart", root->transform());
                              hidden->AddComponent<PaintingQuad>()->SetEnabled(false);
                              return root;
                            }};
  }
  PaintingQuad* Quad() const {
    auto* phantom = hint->GetPhantom();
    return phantom ? phantom->Phantom()->transform()->Find("Part")->gameObject()->GetComponent<PaintingQuad>()
                   : nullptr;
  }
  float QuadAlpha() const { return Quad()->material.GetFloat(PaintingShapeControllerAlpha(), 1); }
  static const char* PaintingShapeControllerAlpha() {
    return CharacterInteractionDragAndDropTutorialPhantom::kForceAlphaProperty;
  }

  CharacterInteractionDragAndDropTutorial* hint = nullptr;
};

TEST_F(InteractionDragHint, DragsAFadedCopyWithItsPaintedPartsWithoutVoiceOrShadow) {
  const int layer = hint->gameObject()->layer();
  hint->ShowTutorial();
  EXPECT_FALSE(hint->IsShowed());
  auto* phantom = dynamic_cast<CharacterInteractionDragAndDropTutorialPhantom*>(hint->GetPhantom());
  ASSERT_NE(phantom, nullptr);
  EXPECT_EQ(phantom->PaintingShapesCount(), 1u) << "only the enabled painted part";
  EXPECT_EQ(phantom->Phantom()->layer(), engine::layers::kTutorial);
  DragAndDropTutor* hand = controller->GetDragAndDropTutor();
  EXPECT_EQ(hand->transform()->position(), (Vec3{-3, -2, 0}));
  EXPECT_FLOAT_EQ(hand->_visualRoot->eulerAngles().z, 180) << "the character stands low";

  Seconds(0.85);  // fade in, press, pause: the copy shows half faded as the drag starts
  EXPECT_NEAR(QuadAlpha(), 0.5f, 1e-4);
  Seconds(0.82);
  EXPECT_NEAR(hand->transform()->position().x, 2, 1e-3);
  Seconds(0.15);
  EXPECT_NEAR(QuadAlpha(), 0, 1e-4);
  Seconds(3);
  EXPECT_TRUE(Voices().empty());
  EXPECT_EQ(hint->gameObject()->layer(), layer);
  EXPECT_FLOAT_EQ(controller->GetShadow()->_sprite->color.a, 0);

  // The inherited hide: nothing was lifted, so nothing is put back; the hand fades.
  hint->HideTutorial();
  EXPECT_EQ(hint->gameObject()->layer(), layer);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
  EXPECT_FLOAT_EQ(controller->GetShadow()->_sprite->color.a, 0);
  // The copy is made once.
  hint->ShowTutorial();
  EXPECT_EQ(hint->GetPhantom(), phantom);
}

// The character shows its drag itself, so nobody else would hide it: when the character goes
// while the hand runs, the hand stops and the copy goes with it.
TEST_F(InteractionDragHint, TheCharacterGoingWhileItsDragRunsStopsTheHandAndTakesTheCopy) {
  for (bool destroyed : {true, false}) {
    if (!destroyed) SetUp();
    hint->ShowTutorial();
    DragAndDropTutor* hand = controller->GetDragAndDropTutor();
    Seconds(1.0);  // mid-drag, the copy half faded
    engine::GameObject* copy = hint->GetPhantom()->Phantom();
    ASSERT_NE(copy, nullptr);
    engine::Ref<engine::GameObject> copyRef(copy);
    if (destroyed) world->Destroy(hint->gameObject());
    else hint->gameObject()->SetActive(false);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
    EXPECT_EQ(copyRef.get() == nullptr, destroyed);
    EXPECT_EQ(hand->CurrentPhantom() == nullptr, destroyed);
    // Runs of the sequence that would have touched the copy find it gone.
    Seconds(5);
    EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
  }
}

}  // namespace
}  // namespace tutorial_test
