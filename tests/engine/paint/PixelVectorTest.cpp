#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/paint/PixelVector.h"
#include "tests/engine/paint/PaintTestUtil.h"

using namespace engine::pixel;
using painttest::RoundDiv255;

// The lane division is one multiply; it must round as a true division over every product of two
// bytes, lane by lane.
TEST(PixelVector, Div255RoundsEveryProductOfTwoBytes) {
  for (uint32_t x0 = 0; x0 <= 255 * 255; x0 += 8) {
    U16x8 x;
    for (int i = 0; i < 8; ++i) x[i] = static_cast<uint16_t>(std::min<uint32_t>(x0 + i, 255 * 255));
    const U16x8 q = Div255(x);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(q[i], RoundDiv255(x[i])) << "x " << x[i];
  }
}

// The lerp takes a short form that wraps inside its lanes: every pair of ends and every weight.
TEST(PixelVector, Lerp255MatchesTheRoundedMixForAllBytes) {
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t b = 0; b < 256; ++b) {
      const U16x8 av = Splat16(a), bv = Splat16(b), ab = av * 255 + 128;
      for (uint32_t w0 = 0; w0 < 256; w0 += 8) {
        U16x8 w;
        for (int i = 0; i < 8; ++i) w[i] = static_cast<uint16_t>(w0 + i);
        const U16x8 l = Lerp255(av, bv, w), f = Lerp255From(ab, av, bv, w);
        for (int i = 0; i < 8; ++i) {
          const uint32_t want = RoundDiv255(a * (255 - w[i]) + b * w[i]);
          ASSERT_EQ(l[i], want) << a << " -> " << b << " by " << w[i];
          ASSERT_EQ(f[i], want) << a << " -> " << b << " by " << w[i] << ", fixed start";
        }
      }
    }
}
