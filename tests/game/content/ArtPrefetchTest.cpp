// Art decoded ahead of a scene: the scene takes the decoded pixels (the file is not read again),
// a missing or broken image still logs and leaves its sprite empty, and an image still on screen
// is kept across the switch instead of being decoded again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/BackgroundJobs.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "game/content/ManifestPicture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using game::content::LoadArtSprite;
using game::content::PrefetchImages;

namespace {
// A resource root holding, under `folder`, good.png (3 x 2) and broken.png (not a PNG).
class ArtPrefetchTest : public ::testing::Test {
 protected:
  void Make(const std::string& folder) {
    fs::create_directories(root / folder);
    std::vector<engine::Color32> px(6, engine::Color32{10, 20, 30, 255});
    ASSERT_TRUE(engine::Png::WriteFile((root / folder / "good.png").string(), px.data(), 3, 2));
    std::ofstream(root / folder / "broken.png") << "these bytes are no picture";
    engine::Resources::SetRoot(root.path());
  }
  test_support::TempFolder root{"art-prefetch"};
};
}  // namespace

TEST_F(ArtPrefetchTest, TheSceneTakesThePrefetchedPixelsAndABadImageStillLogsAndStaysEmpty) {
  Make("Art/Ahead");
  engine::JobBatch batch;
  PrefetchImages({"Art/Ahead/good.png", "Art/Ahead/broken.png", "Art/Ahead/gone.png"}, batch);
  EXPECT_EQ(batch.size(), 2u) << "a missing file is left to the scene";
  EXPECT_TRUE(batch.Ready(engine::BackgroundJobs::Current()));
  // Gone from disk: only the decoded pixels can give the sprite now.
  fs::remove(root / "Art/Ahead/good.png");

  test_support::LogCapture log;
  auto good = LoadArtSprite("Art/Ahead/good.png", 100);
  ASSERT_NE(good, nullptr);
  ASSERT_NE(good->texture(), nullptr);
  EXPECT_EQ(good->texture()->width(), 3);
  EXPECT_EQ(good->texture()->height(), 2);
  EXPECT_EQ(good->texture()->GetPixel(2, 1), (engine::Color32{10, 20, 30, 255}));
  EXPECT_EQ(LoadArtSprite("Art/Ahead/broken.png", 100), nullptr);
  EXPECT_EQ(LoadArtSprite("Art/Ahead/gone.png", 100), nullptr);
  EXPECT_TRUE(log.Contains("missing picture Art/Ahead/broken.png; the sprite stays empty")) << log.Text();
  EXPECT_TRUE(log.Contains("missing picture Art/Ahead/gone.png; the sprite stays empty")) << log.Text();
}

TEST_F(ArtPrefetchTest, AnImageStillShownIsKeptAcrossTheSwitchInsteadOfDecodedAgain) {
  Make("Art/Kept");
  auto shown = LoadArtSprite("Art/Kept/good.png", 100);
  ASSERT_NE(shown, nullptr);
  const engine::Texture* texture = shown->texture().get();
  engine::JobBatch batch;
  PrefetchImages({"Art/Kept/good.png"}, batch);
  EXPECT_TRUE(batch.empty());
  // The old scene goes (and its sprite with it) before the new one asks.
  shown.reset();
  fs::remove(root / "Art/Kept/good.png");
  auto again = LoadArtSprite("Art/Kept/good.png", 100);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->texture().get(), texture);
}
