// Every baked picture is reachable in both art sets through its atlas, and the pictures the
// scenes build come from the set the device chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/debug/DebugService.h"
#include "app/graphicplatforms/GraphicPlatformController.h"
#include "app/graphicplatforms/PlatformsAtlasesHolder.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/Resources.h"
#include "game/content/ManifestPicture.h"
#include "support/TempFolder.h"
#include "tests/app/AppWorldFixture.h"

namespace {

namespace fs = std::filesystem;
using GraphicPlatforms::GraphicPlatform;

// Every picture folder of the built art: the folders holding a manifest.
std::vector<std::string> PictureFolders() {
  std::vector<std::string> out;
  // A known manifest locates the root: four steps up from Art/Demo/Flower/manifest.json pass
  // Flower, Demo and Art. Without it the list stays empty, which the size check in the first test
  // turns into a failure instead of a loop over nothing.
  auto art = engine::Resources::Find("Art/Demo/Flower/manifest.json");
  if (!art) return out;
  const fs::path root = art->parent_path().parent_path().parent_path().parent_path();
  for (const auto& e : fs::recursive_directory_iterator(root / "Art"))
    if (e.path().filename() == "manifest.json") out.push_back(fs::relative(e.path().parent_path(), root).string());
  return out;
}

class ArtSetTest : public app_test::AppWorldFixture {
 protected:
  void SetUp() override { engine::DataFolder::SetPath(data_.path()); }

  test_support::TempFolder data_{"artset"};
  // Declared after data_ because its constructor needs that folder's path, and members are built
  // in declaration order.
  engine::PrefsStore prefs_{data_.path()};
  Common::DebugService debug_;
  GraphicPlatforms::PlatformsAtlasesHolder holder_;
};

TEST_F(ArtSetTest, EveryPictureLoadsTheChosenSetWhoseAtlasHoldsEveryImageItShows) {
  const auto folders = PictureFolders();
  ASSERT_GT(folders.size(), 10u);
  struct Case {
    int width, height;
    const char* set;
    float pixelsPerUnit;
  } cases[] = {{1599, 899, "x1", 100}, {1600, 900, "x2", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    // Cleared before each controller is built, so nothing stored during the x1 case can influence
    // the x2 case.
    prefs_.DeleteAll();
    engine::Screen::SetSize(c.width, c.height);
    GraphicPlatforms::GraphicPlatformController controller(&debug_, &holder_);
    controller.Initialize();
    for (const std::string& folder : folders) {
      SCOPED_TRACE(folder);
      auto manifest = game::content::LoadManifest(folder);
      ASSERT_TRUE(manifest);
      EXPECT_EQ(manifest->setFolder, folder + "/" + c.set);
      EXPECT_FLOAT_EQ(manifest->pixelsPerUnit, c.pixelsPerUnit);
      // Atlases are named by the folder without its leading "Art/" and with dots for slashes:
      // "Art/Demo/Flower" becomes "Demo.Flower".
      std::string atlasName = folder.substr(std::string("Art/").size());
      std::replace(atlasName.begin(), atlasName.end(), '/', '.');
      const auto atlas = holder_.GetSpriteAtlas(controller.GraphicPlatform(), atlasName);
      for (const std::string& image : game::content::ManifestImages(*manifest)) {
        EXPECT_TRUE(engine::Resources::Exists(image)) << image;
        // The atlas is asked for the bare file name, not the resource path. A null atlas fails
        // here once per image, which names the picture instead of crashing.
        EXPECT_TRUE(atlas && atlas->Has(fs::path(image).filename().string())) << image;
      }
    }
    controller.Dispose();
  }
  EXPECT_TRUE(problems.Lines().empty()) << problems.Text();
}

// No controller is built here, so the toolkit's current platform alone decides the folder. The
// platform is spelled "1x" and the folder "x1", and the two must not be mixed up.
TEST_F(ArtSetTest, WithoutAChooserThePictureTakesTheToolkitPlatformsSet) {
  for (const auto& [platform, set] : {std::pair{"1x", "x1"}, std::pair{"2x", "x2"}}) {
    engine::SpriteAtlasManager::SetCurrentPlatform(platform);
    auto manifest = game::content::LoadManifest("Art/Demo/Flower");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->setFolder, std::string("Art/Demo/Flower/") + set);
  }
}

}  // namespace
