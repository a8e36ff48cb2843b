// The child's pictures decoded ahead of the interaction scene: a part takes the decoded pixels,
// and anything wrong (a broken file, another size, no file) leaves the part to read the file
// itself, as before, where the reason is logged.
#include "game/painting/SavedPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/files/FileManager.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"

using Common::Utils::FileManager;
namespace SavedPictures = GameMechanicsStorage::NewShapeColoring::SavedPictures;

namespace {
std::vector<uint8_t> Picture(int w, int h, engine::Color32 c) {
  std::vector<engine::Color32> px(static_cast<size_t>(w) * h, c);
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(engine::Png::Encode(px.data(), w, h, bytes));
  return bytes;
}
}  // namespace

TEST(SavedPictures, APartTakesItsPictureDecodedAheadAndAnythingWrongIsLeftToItsOwnLoad) {
  test_support::TempFolder data("saved-ahead");
  engine::DataFolder::SetPath(data.path());
  const engine::Color32 red{200, 20, 20, 255};
  ASSERT_TRUE(FileManager::SaveBytes("AppCache/Vorlo/Head.png", Picture(4, 3, red)));
  ASSERT_TRUE(FileManager::SaveBytes("AppCache/Vorlo/Arm.png", Picture(5, 5, red)));
  ASSERT_TRUE(FileManager::SaveBytes("AppCache/Vorlo/Leg.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));

  engine::JobBatch batch;
  SavedPictures::Prefetch(
      {"AppCache/Vorlo/Head.png", "AppCache/Vorlo/Arm.png", "AppCache/Vorlo/Leg.png", "AppCache/Vorlo/Tail.png"},
      batch);
  EXPECT_EQ(batch.size(), 3u) << "no job for a part never saved";
  ASSERT_TRUE(batch.Ready(engine::BackgroundJobs::Current()));
  // Only the decoded pixels can answer now.
  FileManager::DeleteFile("AppCache/Vorlo/Head.png");

  auto head = SavedPictures::Take("AppCache/Vorlo/Head.png", 4, 3);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->width(), 4);
  EXPECT_EQ(head->GetPixel(3, 2), red);
  EXPECT_EQ(SavedPictures::Take("AppCache/Vorlo/Head.png", 4, 3), nullptr) << "taken once";

  struct Case {
    const char* path;
    int width, height;
  };
  const Case wrong[] = {
      {"AppCache/Vorlo/Arm.png", 4, 4},   // another size than the part's
      {"AppCache/Vorlo/Leg.png", 4, 3},   // not a picture
      {"AppCache/Vorlo/Tail.png", 4, 3},  // never saved
  };
  for (const Case& c : wrong) EXPECT_EQ(SavedPictures::Take(c.path, c.width, c.height), nullptr) << c.path;
}
