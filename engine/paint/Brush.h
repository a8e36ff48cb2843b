// The brush sprite made ready for stamping: its pixels with a one-pixel border copied from the
// edge, so bilinear sampling never needs a bounds test, plus where its pivot sits and its size
// in world units.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/PixelsPerUnit.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/paint/PixelBuffer.h"

namespace engine {

// Where the brush's sprite sits in the world when a stamp is rendered.
struct BrushPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};  // world (lossy) scale of the brush
};

// Directions (a, b) of the lines that bound where a brush can cover anything; with both signs
// they make a 16-sided outline that hugs a round brush, so a stamp skips its clear corners.
struct SupportDirection {
  int a, b;
};
constexpr std::array<SupportDirection, 16> kSupportDirections{{{1, 0},
                                                               {2, 1},
                                                               {1, 1},
                                                               {1, 2},
                                                               {0, 1},
                                                               {-1, 2},
                                                               {-1, 1},
                                                               {-2, 1},
                                                               {-1, 0},
                                                               {-2, -1},
                                                               {-1, -1},
                                                               {-1, -2},
                                                               {0, -1},
                                                               {1, -2},
                                                               {1, -1},
                                                               {2, -1}}};

class Brush {
 public:
  Brush() = default;
  // `sprite` is RGBA32 with straight alpha; `pivot` is normalised (0.5, 0.5 is the centre).
  // An empty or non-RGBA sprite, or a pixelsPerUnit at or below 0, gives an empty brush (logged).
  explicit Brush(const PixelBuffer& sprite, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);

  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // A sprite whose every pixel has white colour only varies in alpha; stamps then skip the
  // colour channels and give the same bytes.
  bool alphaOnly() const { return alphaOnly_; }

  // Padded rows: index 0 is the copy of row -1, index height + 1 that of row height; each row
  // starts with the copy of column -1.
  int paddedWidth() const { return width_ + 2; }
  const uint32_t* paddedRow(int paddedY) const {
    return rgba_.data() + static_cast<size_t>(paddedY) * static_cast<size_t>(paddedWidth());
  }
  const uint8_t* paddedAlphaRow(int paddedY) const {
    return alpha_.data() + static_cast<size_t>(paddedY) * static_cast<size_t>(paddedWidth());
  }
  // A bilinear sample at padded coordinates (x, y) reads the four padded pixels around it, so it
  // can only be non-zero where a x + b y <= support()[i] for every direction i. False for a
  // brush with no pixel above alpha 0: it never covers anything.
  bool hasCoverage() const { return hasCoverage_; }
  const std::array<int, kSupportDirections.size()>& support() const { return support_; }

 private:
  int width_ = 0, height_ = 0;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  bool alphaOnly_ = false;
  bool hasCoverage_ = false;
  std::array<int, kSupportDirections.size()> support_{};
  std::vector<uint32_t> rgba_;  // RGBA32 words
  std::vector<uint8_t> alpha_;  // alpha plane, same layout
};

}  // namespace engine
