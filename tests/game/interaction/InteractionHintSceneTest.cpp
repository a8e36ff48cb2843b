// The real interaction scene's idle drag hint: armed by the scene towards the item's hot-spot, it
// counts only while the character rests (the play button's own animations do not count and hide
// it), shows a hand carrying the character's faded copy with the child's colours, silently and
// without shadow, and goes for good once the child has dropped the character on a hot-spot.
#include <filesystem>

#include "app/files/FileManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Png.h"
#include "game/ambient/AmbientAnimations.h"
#include "game/painting/PaintingShapeController.h"
#include "game/tutorial/SceneHints.h"
#include "game/tutorial/TutorialController.h"
#include "tests/game/interaction/InteractionSceneFixture.h"

namespace interaction_test {
namespace {

using Common::Tutorial::CharacterInteractionDragAndDropTutorial;
using Common::Tutorial::CharacterInteractionDragAndDropTutorialPhantom;
using Common::Tutorial::DragAndDropTutor;
using Common::Tutorial::TutorialController;
using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;

constexpr engine::Color32 kChildsRed{230, 30, 40, 255};

class InteractionHint : public InteractionSceneFixture {
 protected:
  void OpenHinted() {
    Open(CharacterID::Vorlo, ItemId::Item1);
    hints = world.FindObjectOfType<TutorialController>();
    ASSERT_NE(hints, nullptr);
    hint = character->gameObject()->GetComponent<CharacterInteractionDragAndDropTutorial>();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(drag->_dragTutorial, hint);
    hand = hints->GetDragAndDropTutor();
    ASSERT_NE(hand, nullptr);
  }
  // Lets the play button's first animation (3 s in) run out; the character then rests.
  void PastTheFirstAnimation() {
    ASSERT_GT(FramesUntil([&] { return character->IsAnimating(); }, 4 * 60), 0);
    ASSERT_GT(UntilIdle(), 0);
    Frame();
  }
  bool Shown() const { return hints->CurrentTutorialObject() == hint; }

  TutorialController* hints = nullptr;
  CharacterInteractionDragAndDropTutorial* hint = nullptr;
  DragAndDropTutor* hand = nullptr;
};

TEST_F(InteractionHint, AfterSevenSecondsAtRestAHandCarriesTheColouredCopyToTheItemSilentlyAndUnshadowed) {
  // The child coloured the first part red before coming here.
  Open(CharacterID::Vorlo, ItemId::Item1);
  ASSERT_FALSE(character->_paintings.empty());
  PaintingShapeController* part = character->_paintings.front();
  const auto size = part->SizeScaled();
  ASSERT_GT(size.width, 0);
  std::vector<engine::Color32> red(static_cast<size_t>(size.width) * size.height, kChildsRed);
  const std::string file = Common::Utils::FileManager::GetFileFullPath(part->_savePath);
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  ASSERT_TRUE(engine::Png::WriteFile(file, red.data(), size.width, size.height));
  OpenHinted();
  EXPECT_EQ(hint->gameObject()->layer(), engine::layers::kDefault);
  const int layer = hint->gameObject()->layer();

  // The idle time counts from the start, through the play button's first animation (3 s in); the
  // hand waits for the character to rest, since a drop while it plays would play nothing.
  bool animated = false, shownWhileAnimating = false;
  int restedAt = -1;
  int frame = 0;
  const int frames = FramesUntil(
      [&] {
        ++frame;
        if (character->IsAnimating()) {
          animated = true;
          shownWhileAnimating = shownWhileAnimating || Shown();
        } else if (animated && restedAt < 0) {
          restedAt = frame;
        }
        return Shown();
      },
      15 * 60);
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(animated);
  EXPECT_FALSE(shownWhileAnimating);
  EXPECT_GT(frames / 60.0, 7.0);
  EXPECT_GT(hint->Timer(), 7);
  if (frames / 60.0 > 7.1) {
    EXPECT_LE(frames - restedAt, 2) << "shown as soon as the character rests";
  }
  EXPECT_FALSE(hint->IsShowed()) << "shown by the drag item's own rule, not the common show";

  Seconds(1.0);  // fade in, press: the copy rides half faded from the character to the item
  auto* phantom = dynamic_cast<CharacterInteractionDragAndDropTutorialPhantom*>(hand->CurrentPhantom());
  ASSERT_NE(phantom, nullptr);
  EXPECT_GT(hand->VisualAlpha(), 0.9f);
  EXPECT_GT(phantom->PaintingShapesCount(), 0u);
  engine::GameObject* copy = phantom->Phantom();
  EXPECT_EQ(copy->layer(), engine::layers::kTutorial);
  for (auto* collider : copy->GetComponentsInChildren<engine::Collider>(true))
    EXPECT_FALSE(collider->enabled()) << "the copy takes no touch";
  auto parts = copy->GetComponentsInChildren<PaintingShapeController>();
  ASSERT_FALSE(parts.empty());
  const auto& colours = parts.front()->ColoringTexture();
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(colours->GetPixel(colours->width() / 2, colours->height() / 2), kChildsRed) << "the child's colours";
  Seconds(1.0);
  const Vec3 item = Target("ItemTarget")->transform()->position();
  EXPECT_NEAR(hand->transform()->position().x, item.x, 0.05);
  EXPECT_NEAR(hand->transform()->position().y, item.y, 0.05);

  Seconds(4);
  EXPECT_EQ(Count("voice v_Coloring.Tutorial_1") + Count("voice v_Coloring.Tutorial_2"), 0);
  EXPECT_FLOAT_EQ(hints->GetShadow()->_sprite->color.a, 0) << "no shadow";
  EXPECT_FALSE(hints->GetShadow()->_collider->enabled());
  EXPECT_EQ(hint->gameObject()->layer(), layer);
}

TEST_F(InteractionHint, TheScenesOwnAnimationHidesItAndADropOnAHotSpotEndsItForGood) {
  OpenHinted();
  PastTheFirstAnimation();
  ASSERT_GT(FramesUntil([&] { return Shown(); }, 10 * 60), 0);
  // The play button presses itself 7 s after the animation ended: the hand steps aside, the
  // count keeps (the child did nothing) and the hand is back when the character rests again.
  ASSERT_GT(FramesUntil([&] { return character->IsAnimating(); }, 8 * 60), 0);
  Frame();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(hint->_heldBack);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
  EXPECT_GT(hint->Timer(), 7);
  ASSERT_GT(UntilIdle(), 0);
  ASSERT_GT(FramesUntil([&] { return Shown(); }, 5), 0);

  // A drag the child lets go of nowhere takes the hand away while she drags, and gives it back.
  const Vec3 home = character->transform()->position();
  engine::Input::PointerDown(0, ScreenOf(home));
  Frame();
  const Vec3 nowhere = home + Vec3{-1.0f, 1.5f, 0};
  for (int i = 1; i <= 5; ++i) {
    engine::Input::PointerMove(0, ScreenOf(home + (nowhere - home) * (static_cast<float>(i) / 5)));
    Frame();
  }
  EXPECT_FALSE(Shown());
  engine::Input::PointerUp(0, ScreenOf(nowhere));
  ASSERT_GT(FramesUntil([&] { return Shown(); }, 120), 0);

  // The right action: the character dropped on a hot-spot.
  DragCharacterTo(Target("ItemTarget")->transform()->position());
  ASSERT_TRUE(character->IsAnimating());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(drag->DragTutorialArmed());
  Seconds(0.3);
  EXPECT_FLOAT_EQ(hand->VisualAlpha(), 0);
  ASSERT_GT(UntilIdle(), 0);
  Seconds(12);
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(hints->CurrentTutorialObject(), nullptr) << "she knows how now";
}

// The backdrop's clips sway the sun and the clouds; inside them the rays turn and the puffs drift
// on their own, so neither undoes the other.
TEST_F(InteractionHint, TheBackdropsSunRaysTurnAndItsCloudsDriftInsideTheirClips) {
  OpenHinted();
  auto* sun = world.FindObjectOfType<SunAnimation>();
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->_rays->parent(), sun->transform());
  auto clouds = world.FindObjectsOfType<SkyMoveAnimation>();
  ASSERT_EQ(clouds.size(), 2u);
  std::vector<float> from;
  for (auto* c : clouds) {
    EXPECT_EQ(c->_cloud->parent(), c->transform()) << "the clip moves the cloud, the drift its puffs";
    from.push_back(c->_cloud->localPosition().x);
  }
  Seconds(3.75);
  EXPECT_NEAR(sun->_rays->localEulerAngles().z, 90, 1.5);
  for (size_t i = 0; i < clouds.size(); ++i)
    EXPECT_NEAR(clouds[i]->_cloud->localPosition().x - from[i], clouds[i]->_offset * 3.75f / clouds[i]->_movetime,
                0.02f);
}

}  // namespace
}  // namespace interaction_test
