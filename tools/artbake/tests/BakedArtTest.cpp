// Checks the app's own baked pictures: the part counts the scenes expect, and regions fat enough
// for a toddler's brush.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace fs = std::filesystem;

namespace {

// These names are also folder names below Characters, Items and Hubs in the baked art.
const char* kCharacters[] = {"Vorlo", "Tumik", "Plinn", "Reeva", "Gobbi"};
// Brush diameters in world units. At 100 pixels per unit they are 29 and 45 pixels of the x1
// image.
constexpr double kCharacterBrush = 0.29;
constexpr double kItemBrush = 0.45;
// Least share of a part's region that the brush must be able to cover without leaving it.
constexpr double kFinishShare = 0.8;

// A missing manifest is reported but does not stop the test: the empty object makes lookups of
// "parts" yield null, whose size is 0, so the callers carry on without a parse error.
nlohmann::json Manifest(const std::string& folder) {
  std::ifstream f(fs::path(ARTBAKE_BAKED_ART) / folder / "manifest.json");
  EXPECT_TRUE(f.good()) << folder << " is not baked";
  return f.good() ? nlohmann::json::parse(f) : nlohmann::json::object();
}

// Exact squared distance transform along one line (Felzenszwalb and Huttenlocher).
void Edt1d(const std::vector<double>& f, std::vector<double>& d) {
  // Each sample is a parabola with its tip at (q, f[q]), and the result is their lower envelope. v
  // holds the tips that are on the envelope, and parabola v[k] is the lowest from z[k] to z[k +
  // 1]. The line must have at least one sample, and d must already have the size of f.
  const int n = static_cast<int>(f.size());
  std::vector<int> v(n);
  std::vector<double> z(n + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<double>::infinity();
  z[1] = std::numeric_limits<double>::infinity();
  for (int q = 1; q < n; ++q) {
    double s;
    while (true) {
      // Where the new parabola crosses the last one kept. Equal samples at 0 and 2 cross at 4 / 4
      // = 1, halfway. If the crossing lies at or before the start of the last one's stretch, that
      // one is hidden and dropped.
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) {
      v[k] = q;
      z[k + 1] = std::numeric_limits<double>::infinity();
      continue;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<double>::infinity();
  }
  // The second sweep only moves k forward, since both q and the borders in z increase. For samples
  // 0, 1e18, 1e18 the first parabola wins throughout and the result is 0, 1, 4.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

// Squared distance from every pixel to the nearest pixel where `seed` holds.
std::vector<double> Distance2(const std::vector<bool>& seed, int w, int h) {
  // Large but finite: the crossing formula subtracts samples, and two real infinities would give
  // NaN. Without a seed the distances simply stay enormous.
  const double inf = 1e18;
  std::vector<double> g(w * h);
  for (int i = 0; i < w * h; ++i) g[i] = seed[i] ? 0 : inf;
  std::vector<double> f, d;
  f.resize(h), d.resize(h);
  // Squared distances separate by axis, so columns go first and rows work on their result. A seed
  // 3 pixels across and 4 down gives 16 after the columns and 16 + 9 = 25 after the rows.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = g[y * w + x];
    Edt1d(f, d);
    for (int y = 0; y < h; ++y) g[y * w + x] = d[y];
  }
  f.resize(w), d.resize(w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[x] = g[y * w + x];
    Edt1d(f, d);
    for (int x = 0; x < w; ++x) g[y * w + x] = d[x];
  }
  return g;
}

// Share of the region a round brush reaches while staying wholly inside it: the child who keeps
// to the lines can still finish the part.
double ReachableShare(const std::string& png, double brushPixels) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
  // One pixel of border outside the image counts as outside the region.
  int w = cairo_image_surface_get_width(s) + 2, h = cairo_image_surface_get_height(s) + 2;
  // The border pixels keep these starting values, so a region that touches the image's edge still
  // has an outside next to it.
  std::vector<bool> inside(w * h, false), outside(w * h, true);
  for (int y = 1; y < h - 1; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + (y - 1) * cairo_image_surface_get_stride(s));
    for (int x = 1; x < w - 1; ++x) {
      // A pixel counts as region from about half coverage, so the antialiased rim does not widen
      // the shape.
      bool in = (row[x - 1] >> 24) >= 128;
      inside[y * w + x] = in;
      outside[y * w + x] = !in;
    }
  }
  cairo_surface_destroy(s);
  // Square of the brush radius, matching the squared distances: a 29 pixel brush gives 210.25.
  const double r2 = brushPixels * brushPixels / 4;
  std::vector<double> toEdge = Distance2(outside, w, h);
  std::vector<bool> centres(w * h);
  // The brush may be centred where no outside pixel is nearer than its radius. Pixels outside have
  // distance 0 and so cannot be centres.
  for (int i = 0; i < w * h; ++i) centres[i] = toEdge[i] >= r2;
  std::vector<double> toCentre = Distance2(centres, w, h);
  long region = 0, reached = 0;
  for (int i = 0; i < w * h; ++i) {
    if (!inside[i]) continue;
    ++region;
    // Growing the allowed centres by the radius gives what the brush can paint. A region too thin
    // to hold it has no centres and reaches 0.
    if (toCentre[i] <= r2) ++reached;
  }
  // An empty mask counts as 0, so it fails the check instead of dividing by zero.
  return region ? static_cast<double>(reached) / region : 0;
}

void ExpectFatParts(const std::string& folder, double brushUnits) {
  nlohmann::json m = Manifest(folder);
  // The manifest's top-level density is that of the x1 set, which is the set measured here, so the
  // brush and the mask are in the same pixels.
  double ppu = m.value("pixelsPerUnit", 100.0);
  for (const auto& part : m["parts"]) {
    std::string png = (fs::path(ARTBAKE_BAKED_ART) / folder / "x1" / part["mask"].get<std::string>()).string();
    EXPECT_GE(ReachableShare(png, brushUnits * ppu), kFinishShare) << folder << " part " << part["name"];
  }
}

TEST(BakedArtTest, CharactersHaveFourToEightOutlinedPartsWithFacesHintsAndATrick) {
  // Summed over the characters: one trick part among them satisfies the test, whereas parts, hints
  // and faces are checked per character.
  int tricks = 0;
  for (const char* c : kCharacters) {
    nlohmann::json m = Manifest(std::string("Characters/") + c);
    size_t n = m["parts"].size();
    EXPECT_GE(n, 4u) << c;
    EXPECT_LE(n, 8u) << c;
    int details = 0;
    for (const auto& p : m["parts"]) {
      EXPECT_TRUE(p.contains("outline")) << c << " " << p["name"];
      EXPECT_TRUE(p.contains("background")) << c << " " << p["name"];
      EXPECT_GE(p["tutorialPoints"].size(), 2u) << c << " " << p["name"];
      details += static_cast<int>(p["details"].size());
      tricks += p["trick"].get<bool>();
    }
    EXPECT_GE(details, 1) << c << " has no face";
  }
  EXPECT_GE(tricks, 1);
}

TEST(BakedArtTest, EveryCharacterHasFiveItemsOfOneToThreePartsAndAHubWithFiveSpots) {
  for (const char* c : kCharacters) {
    for (int i = 1; i <= 5; ++i) {
      std::string folder = std::string("Items/") + c + "/Item" + std::to_string(i);
      size_t n = Manifest(folder)["parts"].size();
      EXPECT_GE(n, 1u) << folder;
      EXPECT_LE(n, 3u) << folder;
    }
    nlohmann::json hub = Manifest(std::string("Hubs/") + c);
    // These keys come from the hub picture's "point-Item1" to "point-Item5" markers.
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(hub["points"].contains("Item" + std::to_string(i))) << c;
  }
}

TEST(BakedArtTest, EveryPartIsFatEnoughForItsBrush) {
  for (const char* c : kCharacters) {
    ExpectFatParts(std::string("Characters/") + c, kCharacterBrush);
    for (int i = 1; i <= 5; ++i) ExpectFatParts(std::string("Items/") + c + "/Item" + std::to_string(i), kItemBrush);
  }
}

// A part's baked x1 image placed in the picture: its alpha at picture pixel (x, y) from the pivot.
struct PlacedImage {
  int left = 0, top = 0, w = 0, h = 0;
  std::vector<uint8_t> alpha;
  uint32_t At(int x, int y) const {
    x -= left, y -= top;
    // Outside its image a part has no coverage, so images of different sizes can be compared
    // without clipping the loops.
    return x < 0 || y < 0 || x >= w || y >= h ? 0 : alpha[static_cast<size_t>(y) * w + x];
  }
};

PlacedImage Place(const std::string& folder, const nlohmann::json& part, const std::string& role) {
  PlacedImage img;
  const std::string png = (fs::path(ARTBAKE_BAKED_ART) / folder / "x1" / part[role].get<std::string>()).string();
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
  img.w = cairo_image_surface_get_width(s), img.h = cairo_image_surface_get_height(s);
  // Undoes the baker's placement: the position is the image's centre in units, so 100 pixels per
  // unit and half the size lead back to the corner. A centre of -1 and a width of 174 give -100 -
  // 87 = -187. Rounding removes the division's noise.
  img.left = static_cast<int>(std::lround(part["position"][0].get<double>() * 100 - img.w / 2.0));
  // Negated because positions have y up and image rows go down.
  img.top = static_cast<int>(std::lround(-part["position"][1].get<double>() * 100 - img.h / 2.0));
  img.alpha.resize(static_cast<size_t>(img.w) * img.h);
  for (int y = 0; y < img.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    for (int x = 0; x < img.w; ++x) img.alpha[static_cast<size_t>(y) * img.w + x] = row[x] >> 24;
  }
  cairo_surface_destroy(s);
  return img;
}

// Where two parts meet, the lower one's outline stops at the upper one's line and region: no pixel
// is covered twice, so half-opaque outlines never add up to a dark patch and no line pokes into
// a part drawn over it.
TEST(BakedArtTest, OutlinesNeverCrossAPartDrawnOverThem) {
  // Slack for alphas rounded to whole bytes. Where the upper part has alpha 128, a full outline
  // keeps 255 * (1 - 128 / 255) = 127, and the sum is 255.
  constexpr uint32_t kRounding = 2;
  std::vector<std::string> folders;
  for (const char* c : kCharacters) {
    folders.push_back(std::string("Characters/") + c);
    for (int i = 1; i <= 5; ++i) folders.push_back(std::string("Items/") + c + "/Item" + std::to_string(i));
  }
  for (const std::string& folder : folders) {
    nlohmann::json m = Manifest(folder);
    for (const auto& lower : m["parts"]) {
      if (!lower.contains("outline")) continue;
      const PlacedImage line = Place(folder, lower, "outline");
      for (const auto& upper : m["parts"]) {
        // Skips the part itself and those beneath it; the rule binds an outline only against what
        // is drawn later.
        if (upper["sortingOrder"].get<int>() <= lower["sortingOrder"].get<int>()) continue;
        std::vector<PlacedImage> over = {Place(folder, upper, "mask")};
        if (upper.contains("outline")) over.push_back(Place(folder, upper, "outline"));
        for (const PlacedImage& o : over) {
          // Counts pixels of the lower outline's image where the two alphas exceed full coverage
          // together. Both are looked up in pixels from the shared pivot, so the images need not
          // align.
          int twice = 0;
          for (int y = 0; y < line.h; ++y)
            for (int x = 0; x < line.w; ++x)
              twice += line.At(line.left + x, line.top + y) + o.At(line.left + x, line.top + y) > 255 + kRounding;
          EXPECT_EQ(twice, 0) << folder << ": the outline of " << lower["name"] << " runs into " << upper["name"];
        }
      }
    }
  }
}

TEST(BakedArtTest, EverySourcePictureIsBaked) {
  for (const auto& e : fs::recursive_directory_iterator(ARTBAKE_SOURCE_ART)) {
    if (e.path().extension() != ".svg") continue;
    // The path below the source folder, without its extension, is the baked folder:
    // Characters/Vorlo.svg must have Characters/Vorlo/manifest.json. Presence is what is tested,
    // not whether the bake is current.
    fs::path rel = fs::relative(e.path(), ARTBAKE_SOURCE_ART).replace_extension();
    EXPECT_TRUE(fs::exists(fs::path(ARTBAKE_BAKED_ART) / rel / "manifest.json")) << rel;
  }
}

}  // namespace
