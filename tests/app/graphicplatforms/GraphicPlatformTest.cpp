// The art set chosen once per device and kept, and the atlases handed over for the chosen set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/assetbundles/IAssetBundleHolder.h"
#include "app/debug/DebugService.h"
#include "app/graphicplatforms/GraphicPlatformController.h"
#include "app/graphicplatforms/GraphicPlatformUtils.h"
#include "app/graphicplatforms/PlatformsAtlasesHolder.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/storage/Resources.h"
#include "tests/app/files/AppStorageFixture.h"

namespace {

using GraphicPlatforms::GraphicPlatform;
using GraphicPlatforms::GraphicPlatformController;
using GraphicPlatforms::GraphicPlatformUtils;
using GraphicPlatforms::PlatformsAtlasesHolder;

// Gives each test a resource root under its own folder and collects the debug service's raw log
// lines in logged_.
class GraphicPlatformTest : public app_test::AppStorageFixture {
 protected:
  void SetUp() override {
    AppStorageFixture::SetUp();
    engine::Resources::SetRoot(dir_ / "res");
    debug_.OnRawLog.Add([this](const std::string& line) { logged_.push_back(line); });
  }
  void TearDown() override {
    // The resource root is global state, so it is cleared here and later tests do not look into
    // this folder.
    engine::Resources::SetRoot({});
    AppStorageFixture::TearDown();
  }
  // The atlas record the baker writes for `name` (with its set suffix).
  void WriteAtlas(const std::string& name, const std::string& folder, float ppu = 100) {
    WriteRaw(dir_ / "res/GraphicPlatforms/AtlasesData" / (name + ".asset"),
             R"({"spriteAtlas": {"name": ")" + name + R"(", "folder": ")" + folder + R"(", "pixelsPerUnit": )" +
                 std::to_string(ppu) + R"(, "sprites": ["a.png"]}})");
  }
  std::unique_ptr<GraphicPlatformController> Start(int width, int height) {
    // The size must be set before Initialize, which picks the set from it when no valid choice is
    // stored. The controller gets pointers to fixture members, and the tests call Dispose before
    // starting another one.
    engine::Screen::SetSize(width, height);
    auto controller = std::make_unique<GraphicPlatformController>(&debug_, &holder_);
    controller->Initialize();
    return controller;
  }

  Common::DebugService debug_;
  PlatformsAtlasesHolder holder_;
  std::vector<std::string> logged_;
};

// Either side may reach the limit: 1080x1920 gets x2 because 1920 is at least 1600, while
// 1599x1599 stays at x1 although it has more pixels than 1600x900.
TEST_F(GraphicPlatformTest, AScreenWithASideOf1600PixelsGetsX2AndTheChoiceIsStored) {
  struct Case {
    int width, height;
    GraphicPlatform expected;
  } cases[] = {
      {1600, 900, GraphicPlatform::x2},  {1599, 899, GraphicPlatform::x1},  {900, 1600, GraphicPlatform::x2},
      {1599, 1599, GraphicPlatform::x1}, {1080, 1920, GraphicPlatform::x2}, {720, 1280, GraphicPlatform::x1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Without this the choice stored by the first row would win in all later rows.
    store_->DeleteAll();
    logged_.clear();
    auto controller = Start(c.width, c.height);
    EXPECT_EQ(controller->GraphicPlatform(), c.expected);
    // The default of -1 is no valid set, so a missing entry cannot pass for a stored one. x1 is
    // stored as 0 and x2 as 1.
    EXPECT_EQ(store_->GetInt(GraphicPlatformController::GraphicPlatformPrefs, -1), static_cast<int>(c.expected));
    EXPECT_EQ(engine::SpriteAtlasManager::CurrentPlatform(), c.expected == GraphicPlatform::x2 ? "2x" : "1x");
    EXPECT_EQ(logged_, std::vector<std::string>{"Set current GraphicPlatform to: " +
                                                GraphicPlatformUtils::PlatformName(c.expected)});
    controller->Dispose();
  }
}

TEST_F(GraphicPlatformTest, AStoredChoiceWinsOverTheScreenAndSurvivesARestart) {
  // The first start stores x2. Reopening the store then shows that the value outlives the open
  // store, and 800x600 alone would have given x1.
  Start(1600, 900)->Dispose();
  OpenStore();
  auto later = Start(800, 600);
  EXPECT_EQ(later->GraphicPlatform(), GraphicPlatform::x2);
  EXPECT_EQ(store_->GetInt(GraphicPlatformController::GraphicPlatformPrefs, -1), 1);
  later->Dispose();

  // The opposite case: a stored 0 keeps x1 although a side of 2560 would give x2.
  store_->SetInt(GraphicPlatformController::GraphicPlatformPrefs, 0);
  auto small = Start(2560, 1440);
  EXPECT_EQ(small->GraphicPlatform(), GraphicPlatform::x1);
  EXPECT_EQ(engine::SpriteAtlasManager::CurrentPlatform(), "1x");
  small->Dispose();
  EXPECT_TRUE(problems_.Lines().empty()) << problems_.Text();
}

TEST_F(GraphicPlatformTest, AStoredValueThatIsNoSetIsIgnoredWithOneLineAndChosenAgain) {
  const std::string key = GraphicPlatformController::GraphicPlatformPrefs;
  // One past the last set, one below the first, and a value of the wrong type that merely looks
  // like a set's name.
  std::vector<std::function<void()>> bad = {
      [&] { store_->SetInt(key, 2); },
      [&] { store_->SetInt(key, -1); },
      [&] { store_->SetString(key, "x2"); },
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    // A new capture per round, so the count below covers this start alone.
    test_support::LogCapture warnings(engine::LogLevel::Warning);
    bad[i]();
    auto controller = Start(1599, 899);
    EXPECT_EQ(controller->GraphicPlatform(), GraphicPlatform::x1);
    // The bad value is replaced, not just skipped: 1599x899 gives x1, stored as 0, so the next
    // start finds a valid choice.
    EXPECT_EQ(store_->GetInt(key, -1), 0);
    EXPECT_EQ(warnings.Count(key), 1) << warnings.Text();
    controller->Dispose();
  }
}

// One ending of .x1 or .x2 is removed before the new one is added. ".x3" is no set suffix and
// stays, "x1" without a dot is an ordinary name, and an empty name becomes the bare suffix.
TEST_F(GraphicPlatformTest, AtlasNamesLoseTheirSetSuffixAndTakeTheChosenOne) {
  struct Case {
    const char* name;
    GraphicPlatform platform;
    const char* expected;
  } cases[] = {
      {"Animals", GraphicPlatform::x2, "Animals.x2"},
      {"Animals.x1", GraphicPlatform::x2, "Animals.x2"},
      {"Animals.x2", GraphicPlatform::x2, "Animals.x2"},
      {"Animals.x2", GraphicPlatform::x1, "Animals.x1"},
      {"Items.Vorlo.x3", GraphicPlatform::x1, "Items.Vorlo.x3.x1"},
      {"x1", GraphicPlatform::x2, "x1.x2"},
      {"", GraphicPlatform::x1, ".x1"},
  };
  for (const Case& c : cases) EXPECT_EQ(GraphicPlatformUtils::GetAtlasName(c.name, c.platform), c.expected) << c.name;
  EXPECT_EQ(GraphicPlatformUtils::GetAtlasDataPath("Shapes.x1", GraphicPlatform::x2),
            "GraphicPlatforms/AtlasesData/Shapes.x2.asset");
}

TEST_F(GraphicPlatformTest, AnAtlasRequestIsAnsweredWithTheChosenSetsAtlasUntilDisposed) {
  // The two records differ in folder and pixels per unit, so the answer shows which one was read.
  WriteAtlas("Shapes.x1", "Art/Shapes/x1", 100);
  WriteAtlas("Shapes.x2", "Art/Shapes/x2", 200);
  auto controller = Start(1600, 900);
  // The request names the x1 atlas, but the controller chose x2 for 1600x900, so the suffix is
  // swapped before the lookup.
  auto atlas = engine::SpriteAtlasManager::Request("Shapes.x1");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->name(), "Shapes.x2");
  EXPECT_EQ(atlas->folder(), "Art/Shapes/x2");
  EXPECT_FLOAT_EQ(atlas->pixelsPerUnit(), 200);
  EXPECT_TRUE(atlas->Has("a.png"));
  // A set without that atlas answers nothing, and says nothing without a bundle holder.
  EXPECT_FALSE(engine::SpriteAtlasManager::Request("Circles"));
  EXPECT_TRUE(problems_.Lines().empty()) << problems_.Text();
  // Dispose must end the answering of requests. The next line asks for an atlas whose record still
  // exists, so an empty result can only mean that nobody answers.
  controller->Dispose();
  EXPECT_FALSE(engine::SpriteAtlasManager::Request("Shapes"));
}

TEST_F(GraphicPlatformTest, ABrokenAtlasRecordIsLoggedAndGivesNoAtlas) {
  // The first record is valid JSON but lacks the name and folder, the second does not parse. Both
  // are asked for directly from the holder, without a controller.
  WriteRaw(dir_ / "res/GraphicPlatforms/AtlasesData/Shapes.x2.asset", R"({"spriteAtlas": {"pixelsPerUnit": 2}})");
  WriteRaw(dir_ / "res/GraphicPlatforms/AtlasesData/Dots.x2.asset", "{not json");
  EXPECT_FALSE(holder_.GetSpriteAtlas(GraphicPlatform::x2, "Shapes"));
  EXPECT_FALSE(holder_.GetSpriteAtlas(GraphicPlatform::x2, "Dots"));
  // The line has to carry the suffixed name, so a reader of the log can tell which set's record is
  // broken.
  EXPECT_EQ(problems_.Count("Shapes.x2"), 1) << problems_.Text();
  EXPECT_EQ(problems_.Count("Dots.x2"), 1) << problems_.Text();
}

// A bundle source that knows a single atlas, "Bundled.x2". It records each name asked for and each
// line logged, so the tests can check the order of lookups as well as the result.
class FakeBundles : public Common::AssetBundles::IAssetBundleHolder {
 public:
  std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
  std::shared_ptr<engine::SpriteAtlas> LoadSpriteAtlas(const std::string& name) override {
    asked.push_back(name);
    return name == "Bundled.x2"
               ? std::make_shared<engine::SpriteAtlas>(name, "Bundles/hd", 200.f, std::vector<std::string>{})
               : nullptr;
  }
  void Log(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> asked, lines;
};

TEST_F(GraphicPlatformTest, WithABundleHolderTheFinerSetComesFromTheAppThenTheBundleThenX1) {
  // Each atlas is set up to stop at a different step: InApp has x2 in the app, Bundled has x2 in
  // the bundle with an x1 in the app as a decoy, and Missing has just x1.
  WriteAtlas("InApp.x2", "Art/InApp/x2");
  WriteAtlas("Bundled.x1", "Art/Bundled/x1");
  WriteAtlas("Missing.x1", "Art/Missing/x1");
  FakeBundles bundles;
  PlatformsAtlasesHolder holder(&bundles);

  auto inApp = holder.GetSpriteAtlas(GraphicPlatform::x2, "InApp");
  ASSERT_TRUE(inApp);
  EXPECT_EQ(inApp->folder(), "Art/InApp/x2");
  // A hit in the app ends the search before the bundles are asked.
  EXPECT_TRUE(bundles.asked.empty());
  EXPECT_EQ(bundles.lines, std::vector<std::string>{"Success load atlas: \"InApp.x2\" from app"});

  bundles.lines.clear();
  auto bundled = holder.GetSpriteAtlas(GraphicPlatform::x2, "Bundled.x1");
  ASSERT_TRUE(bundled);
  // The bundle's x2 wins over the x1 record in the app, and the ".x1" in the requested name does
  // not change the chosen set.
  EXPECT_EQ(bundled->folder(), "Bundles/hd");
  EXPECT_EQ(bundles.lines, std::vector<std::string>{"Success load atlas: \"Bundled.x2\" from AssetBundle"});

  bundles.lines.clear();
  // "Missing.x2" is in neither the app nor the bundle, so the search drops to "Missing.x1" in the
  // app. The bundle's failure is logged first; the miss in the app gets no line.
  auto fallback = holder.GetSpriteAtlas(GraphicPlatform::x2, "Missing");
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->folder(), "Art/Missing/x1");
  EXPECT_EQ(bundles.lines, (std::vector<std::string>{"Fail load atlas: \"Missing.x2\" from AssetBundle",
                                                     "Success load atlas: \"Missing.x1\" from app"}));
  // x1 never asks the bundles.
  bundles.asked.clear();
  // InApp exists as x2 alone. The fallback goes from x2 down to x1 and not the other way, so
  // nothing is found.
  EXPECT_FALSE(holder.GetSpriteAtlas(GraphicPlatform::x1, "InApp"));
  EXPECT_TRUE(bundles.asked.empty());
}

}  // namespace
