// Bakes small pictures written here and checks the images and manifest the scenes rely on.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Baker.h"

namespace fs = std::filesystem;

namespace {

class BakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("artbake_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& svg) {
    std::string path = (dir_ / "pic.svg").string();
    std::ofstream(path) << svg;
    return path;
  }
  nlohmann::json Bake(const std::string& svg) {
    artbake::BakePicture(Write(svg), (dir_ / "out").string(), "Art/Things/Pic");
    std::ifstream f(dir_ / "out/Art/Things/Pic/manifest.json");
    return nlohmann::json::parse(f);
  }
  std::string BakeError(const std::string& svg) {
    try {
      artbake::BakePicture(Write(svg), (dir_ / "out").string(), "Art/Things/Pic");
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  cairo_surface_t* Load(const std::string& set, const std::string& file) {
    return cairo_image_surface_create_from_png((dir_ / "out/Art/Things/Pic" / set / file).c_str());
  }
  static uint32_t Pixel(cairo_surface_t* s, int x, int y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    return row[x];
  }

  fs::path dir_;
};

// A red disc behind a blue square, the square's eyes, markers listed out of order.
const char* kTwoParts =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300" data-order="Square Disc" data-trick="Disc">
  <g id="Disc-mask" fill="#f00"><circle cx="100" cy="150" r="80"/></g>
  <g id="Disc-outline" fill="none" stroke="#000" stroke-width="10"><circle cx="100" cy="150" r="80"/></g>
  <g id="Square-mask" fill="#00f"><rect x="200" y="100" width="150" height="100"/></g>
  <g id="Square-detail-Eyes" fill="#000"><circle cx="250" cy="140" r="10"/><circle cx="300" cy="140" r="10"/></g>
  <g fill="none" stroke="none">
    <circle id="pivot" cx="200" cy="200" r="2"/>
    <circle id="Disc-tutorial-2" cx="150" cy="150" r="2"/><circle id="Disc-tutorial-1" cx="50" cy="150" r="2"/>
    <circle id="Disc-pivot" cx="100" cy="230" r="2"/><circle id="point-Hand" cx="300" cy="100" r="2"/>
  </g>
</svg>)";

TEST_F(BakerTest, PartsComeInColouringOrderWithWorldPlacementAroundThePivot) {
  nlohmann::json m = Bake(kTwoParts);
  ASSERT_EQ(m["parts"].size(), 2u);
  const auto& square = m["parts"][0];
  const auto& disc = m["parts"][1];
  EXPECT_EQ(square["name"], "Square");
  EXPECT_EQ(square["sortingOrder"], 1);  // drawn after the disc
  EXPECT_EQ(disc["sortingOrder"], 0);
  EXPECT_TRUE(disc["trick"]);
  EXPECT_FALSE(square["trick"]);
  // Square centre (275, 150) px, pivot (200, 200): 0.75 right, 0.5 up.
  EXPECT_DOUBLE_EQ(square["position"][0].get<double>(), 0.75);
  EXPECT_DOUBLE_EQ(square["position"][1].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(disc["pivot"][0].get<double>(), -1.0);
  EXPECT_DOUBLE_EQ(disc["pivot"][1].get<double>(), -0.3);
  // Tutorial points follow their step numbers, not the document.
  ASSERT_EQ(disc["tutorialPoints"].size(), 2u);
  EXPECT_DOUBLE_EQ(disc["tutorialPoints"][0][0].get<double>(), -1.5);
  EXPECT_DOUBLE_EQ(disc["tutorialPoints"][1][0].get<double>(), -0.5);
  EXPECT_DOUBLE_EQ(m["points"]["Hand"][1].get<double>(), 1.0);
  EXPECT_EQ(disc["savePath"], "Paintings/Things/Pic/Disc.png");
  EXPECT_FALSE(square.contains("outline"));
  ASSERT_EQ(square["details"].size(), 1u);
  EXPECT_EQ(square["details"][0]["image"], "Square.detail.Eyes.png");
}

TEST_F(BakerTest, MaskIsWhiteCoverageSizedLikeItsOutlineAndTwiceAsLargeInX2) {
  nlohmann::json m = Bake(kTwoParts);
  const auto& disc = m["parts"][1];
  int w = disc["size"][0], h = disc["size"][1];
  // The disc with its 10 px stroke spans 170 px; the image keeps a small margin.
  EXPECT_GE(w, 170);
  EXPECT_LE(w, 176);
  cairo_surface_t* mask = Load("x1", disc["mask"]);
  cairo_surface_t* outline = Load("x1", disc["outline"]);
  cairo_surface_t* mask2 = Load("x2", disc["mask"]);
  ASSERT_EQ(cairo_surface_status(mask), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(mask), w);
  EXPECT_EQ(cairo_image_surface_get_height(mask), h);
  EXPECT_EQ(cairo_image_surface_get_width(outline), w);
  EXPECT_EQ(cairo_image_surface_get_height(outline), h);
  EXPECT_EQ(cairo_image_surface_get_width(mask2), 2 * w);
  EXPECT_EQ(cairo_image_surface_get_height(mask2), 2 * h);
  // Inside the disc: opaque white though the artist filled it red; in the corner: nothing.
  EXPECT_EQ(Pixel(mask, w / 2, h / 2), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(mask2, w, h), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(mask, 3, 3) >> 24, 0u);
  // Every partly covered edge pixel is still white (premultiplied: all channels equal alpha).
  for (int x = 0; x < w; ++x) {
    uint32_t p = Pixel(mask, x, h / 2);
    uint32_t a = p >> 24;
    EXPECT_EQ(p, (a << 24) | (a << 16) | (a << 8) | a);
  }
  // The outline is a ring: clear in the middle, dark on the edge.
  EXPECT_EQ(Pixel(outline, w / 2, h / 2) >> 24, 0u);
  cairo_surface_destroy(mask);
  cairo_surface_destroy(outline);
  cairo_surface_destroy(mask2);
}

// Two discs side by side, the front one drawn over the back one. The back disc's underlay and
// mask are cut by the front disc, as the artist does to keep the back part from painting under it;
// both outlines are plain strokes that cross where the discs meet.
const char* kJoin =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="300" viewBox="0 0 320 300">
  <defs>
    <mask id="cut-back" maskUnits="userSpaceOnUse" x="0" y="0" width="320" height="300"><rect width="320" height="300" fill="#fff"/><circle cx="200" cy="150" r="80" fill="#000"/></mask>
  </defs>
  <g id="Back-background" fill="#fff" mask="url(#cut-back)"><circle cx="100" cy="150" r="80"/></g>
  <g id="Back-mask" fill="#f00" mask="url(#cut-back)"><circle cx="100" cy="150" r="80"/></g>
  <g id="Back-outline" fill="none" stroke="#000" stroke-width="12"><circle cx="100" cy="150" r="80"/></g>
  <g id="Front-mask" fill="#00f"><circle cx="200" cy="150" r="80"/></g>
  <g id="Front-outline" fill="none" stroke="#000" stroke-width="12"><circle cx="200" cy="150" r="80"/></g>
  <g fill="none" stroke="none"><circle id="pivot" cx="0" cy="0" r="2"/></g>
</svg>)svg";

// Alpha of a baked x1 image of a part at picture pixel (x, y); 0 outside the image.
struct PartImage {
  cairo_surface_t* s = nullptr;
  int left = 0, top = 0;
  uint32_t AlphaAt(int x, int y) const {
    const int ix = x - left, iy = y - top;
    if (ix < 0 || iy < 0 || ix >= cairo_image_surface_get_width(s) || iy >= cairo_image_surface_get_height(s)) return 0;
    return BakerTestPixel(s, ix, iy) >> 24;
  }
  static uint32_t BakerTestPixel(cairo_surface_t* s, int x, int y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    return row[x];
  }
};

TEST_F(BakerTest, UnderlaysAreWholeAndEachOutlineKeepsToItsOwnSideOfTheJoin) {
  nlohmann::json m = Bake(kJoin);
  auto image = [&](const nlohmann::json& part, const std::string& role) {
    PartImage img;
    img.s = Load("x1", part[role]);
    EXPECT_EQ(cairo_surface_status(img.s), CAIRO_STATUS_SUCCESS) << role;
    // The pivot is the picture's origin: position is the image centre in units of 100 px, y up.
    img.left =
        static_cast<int>(std::lround(part["position"][0].get<double>() * 100 - part["size"][0].get<int>() / 2.0));
    img.top =
        static_cast<int>(std::lround(-part["position"][1].get<double>() * 100 - part["size"][1].get<int>() / 2.0));
    return img;
  };
  const nlohmann::json& back = m["parts"][0];
  const nlohmann::json& front = m["parts"][1];
  ASSERT_EQ(back["name"], "Back");
  PartImage underlay = image(back, "background"), mask = image(back, "mask");
  PartImage backLine = image(back, "outline"), frontLine = image(front, "outline");
  PartImage frontMask = image(front, "mask");

  // Under the front disc the back part still may not paint, but its underlay goes on: hidden
  // while waiting, the front disc leaves no hole.
  EXPECT_EQ(mask.AlphaAt(165, 150), 0u);
  EXPECT_EQ(underlay.AlphaAt(165, 150), 255u);
  EXPECT_EQ(underlay.AlphaAt(100, 150), 255u);

  // The back line stops at the front one: no pixel is covered twice by the two lines (their
  // coverages add up to one at most, so half-opaque lines can't darken a patch), nor by the back
  // line and the front disc; away from the join the back line is whole.
  constexpr uint32_t kRounding = 2;
  int crossings = 0, intoFront = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint32_t a = backLine.AlphaAt(x, y);
      if (a + frontLine.AlphaAt(x, y) > 255 + kRounding) ++crossings;
      if (a + frontMask.AlphaAt(x, y) > 255 + kRounding) ++intoFront;
    }
  EXPECT_EQ(crossings, 0);
  EXPECT_EQ(intoFront, 0);
  EXPECT_EQ(backLine.AlphaAt(20, 150), 255u);
  EXPECT_EQ(backLine.AlphaAt(100, 70), 255u);
  // The front line, drawn over, is never clipped.
  EXPECT_EQ(frontLine.AlphaAt(150, 88), 255u);
  for (PartImage* img : {&underlay, &mask, &backLine, &frontLine, &frontMask}) cairo_surface_destroy(img->s);
}

// Each set's atlas record names the set's folder, its density and exactly the images baked into it.
TEST_F(BakerTest, EverySetHasAnAtlasRecordListingItsImages) {
  nlohmann::json m = Bake(kTwoParts);
  EXPECT_EQ(m["atlas"], "Things.Pic");
  for (const auto& [set, ppu] : {std::pair{"x1", 100.0}, std::pair{"x2", 200.0}}) {
    SCOPED_TRACE(set);
    std::ifstream f(dir_ / "out/GraphicPlatforms/AtlasesData" / (std::string("Things.Pic.") + set + ".asset"));
    ASSERT_TRUE(f.good());
    const auto atlas = nlohmann::json::parse(f)["spriteAtlas"];
    EXPECT_EQ(atlas["name"], std::string("Things.Pic.") + set);
    EXPECT_EQ(atlas["folder"], std::string("Art/Things/Pic/") + set);
    EXPECT_DOUBLE_EQ(atlas["pixelsPerUnit"].get<double>(), ppu);
    std::vector<std::string> onDisk;
    for (const auto& e : fs::directory_iterator(dir_ / "out/Art/Things/Pic" / set))
      onDisk.push_back(e.path().filename().string());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(atlas["sprites"].get<std::vector<std::string>>(), onDisk);
    EXPECT_NE(std::find(onDisk.begin(), onDisk.end(), "Disc.mask.png"), onDisk.end());
  }
}

TEST_F(BakerTest, BadPicturesFailWithTheFaultNamed) {
  EXPECT_NE(
      BakeError("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><g>").find("not well-formed"),
      std::string::npos);
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100")";
  const std::string disc = R"(<g id="Disc-mask"><circle cx="50" cy="50" r="40"/></g>)";
  EXPECT_NE(BakeError(head + ">" + disc + R"(<g id="Disk-outline"/></svg>)").find("no \"Disk-mask\""),
            std::string::npos);
  EXPECT_NE(BakeError(head + ">" + disc + R"(<g id="Disc-outlin"/></svg>)").find("\"Disc-outlin\" is not a part role"),
            std::string::npos);
  EXPECT_NE(BakeError(head + " data-order=\"Disc Ball\">" + disc + "</svg>").find("\"Ball\""), std::string::npos);
  EXPECT_NE(BakeError(head + ">" + disc + R"(<g id="Ball-mask"/></svg>)").find("Ball"), std::string::npos);
  EXPECT_NE(BakeError(head + "><g id=\"Disc-mask\" fill=\"none\"><circle cx=\"50\" cy=\"50\" r=\"40\"/></g></svg>")
                .find("Disc"),
            std::string::npos);
  EXPECT_NE(BakeError(head + "><rect/></svg>").find("nothing to bake"), std::string::npos);
}

}  // namespace
