// Speed of the paint kernels at a part's real sizes, each beside its anchor in the same run:
// brush stamps (`Stamp/<side>`, `StampColoured/<side>`) beside pixman doing the same stamp
// (`StampPixman/<side>`), full composites (`Composite/<mode>`) beside a copy that reads two parts
// and writes one (`CopyBound`), dirty-rectangle composites, the read-back, the coverage scan beside
// a plain read of the same bytes, a worst frame, and what a part's finish costs (its most used
// colour, and the composite that fills its gaps while the clamp rises).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/paint/BrushStamp.h"
#include "engine/paint/CoverageMask.h"
#include "engine/paint/MaskComposite.h"
#include "engine/paint/MostUsedColor.h"
#include "engine/paint/PaintSurface.h"
#include "engine/paint/ReadBack.h"

using namespace engine;

namespace {

constexpr int kPartSide = 1024;
constexpr int kBrushSpriteSide = 128;
constexpr Color32 kNotPainted{255, 255, 255, 3};
constexpr Color32 kTint{230, 40, 90, 255};
constexpr int kGreenBelow = 50;

PixelBuffer RoundSprite(int side, bool white) {
  PixelBuffer b(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      double dx = (x + 0.5) / side * 2 - 1, dy = (y + 0.5) / side * 2 - 1;
      auto a = static_cast<uint8_t>(std::clamp((1.0 - std::sqrt(dx * dx + dy * dy)) * 4.0, 0.0, 1.0) * 255);
      b.SetPixel(x, y, white ? Color32{255, 255, 255, a} : Color32{static_cast<uint8_t>(x * 2), 200, 90, a});
    }
  return b;
}

// A 1 x 1 world-unit part of kPartSide texels; a brush of `diameter` texels.
struct StampScene {
  QuadFit fit = QuadFit::Make({0, 0, 0}, Quat{}, {1, 1, 1}, kPartSide, kPartSide);
  PaintSurface surface{kPartSide, kPartSide, kNotPainted};
  Brush brush;
  float scale;
  std::vector<BrushPose> poses;
  StampScene(int diameter, bool white) : brush(RoundSprite(kBrushSpriteSide, white)) {
    scale = float(diameter) / kBrushSpriteSide * (100.0f / kPartSide);  // sprite at 100 px per unit
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> pos(-0.4f, 0.4f), rot(-20, 20);
    for (int i = 0; i < 256; ++i)
      poses.push_back({{pos(rng), pos(rng), 0}, Quat::Euler(0, 0, rot(rng)), {scale, scale, 1}});
  }
};

void BM_Stamp(benchmark::State& state, int diameter, bool white) {
  StampScene s(diameter, white);
  size_t i = 0;
  for (auto _ : state) {
    IntRect r = StampBrush(s.surface, s.brush, s.fit, s.poses[i++ & 255], kTint);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());  // stamps
}

// The same stamp through pixman: solid tint OVER the part through the brush's alpha as an a8 mask,
// rotated and scaled by the mask's transform with bilinear filtering.
void BM_PixmanStamp(benchmark::State& state, int diameter) {
  StampScene s(diameter, true);
  const int side = kBrushSpriteSide, maskStride = (side + 3) & ~3;
  std::vector<uint8_t> alpha(static_cast<size_t>(maskStride) * side);
  PixelBuffer sprite = RoundSprite(side, true);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) alpha[static_cast<size_t>(y) * maskStride + x] = sprite.GetPixel(x, y).a;
  std::vector<uint32_t> dst(static_cast<size_t>(kPartSide) * kPartSide, 0x08FFFFFFu);
  pixman_image_t* dstImg = pixman_image_create_bits(PIXMAN_a8r8g8b8, kPartSide, kPartSide, dst.data(), kPartSide * 4);
  pixman_image_t* maskImg =
      pixman_image_create_bits(PIXMAN_a8, side, side, reinterpret_cast<uint32_t*>(alpha.data()), maskStride);
  pixman_color_t color{0xE6E6, 0x2828, 0x5A5A, 0xFFFF};
  pixman_image_t* src = pixman_image_create_solid_fill(&color);
  pixman_image_set_filter(maskImg, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  size_t i = 0;
  for (auto _ : state) {
    const BrushPose& pose = s.poses[i++ & 255];
    Affine2 place = SpriteToTexel(s.brush, pose, s.fit);
    StampMapping m = MakeStampMapping(s.brush, place, s.surface.bounds());
    Affine2 inv = place.Inverse();
    // Destination pixels relative to the stamp's box -> sprite pixels.
    double tx = inv.a * m.rows.x + inv.c * m.rows.y + inv.tx, ty = inv.b * m.rows.x + inv.d * m.rows.y + inv.ty;
    pixman_transform_t t{{{pixman_double_to_fixed(inv.a), pixman_double_to_fixed(inv.c), pixman_double_to_fixed(tx)},
                          {pixman_double_to_fixed(inv.b), pixman_double_to_fixed(inv.d), pixman_double_to_fixed(ty)},
                          {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(maskImg, &t);
    pixman_image_composite32(PIXMAN_OP_OVER, src, maskImg, dstImg, 0, 0, 0, 0, m.rows.x, m.rows.y, m.rows.width,
                             m.rows.height);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations());
  pixman_image_unref(src);
  pixman_image_unref(maskImg);
  pixman_image_unref(dstImg);
}

// Each size's rows side by side: ours (white, then coloured) and pixman's.
const bool kStampRows = [] {
  for (int side : {32, 64, 128, 256}) {
    const std::string n = "/" + std::to_string(side);
    benchmark::RegisterBenchmark(("Stamp" + n).c_str(), BM_Stamp, side, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("StampPixman" + n).c_str(), BM_PixmanStamp, side)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("StampColoured" + n).c_str(), BM_Stamp, side, false)->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

struct CompositeScene {
  PaintSurface surface{kPartSide, kPartSide, kNotPainted};
  PixelBuffer mask{kPartSide, kPartSide};
  CompositeParams params{kNotPainted, kNotPainted, 1, 0};
  CompositeScene() {
    std::mt19937 rng(2);
    for (int y = 0; y < kPartSide; ++y)
      for (int x = 0; x < kPartSide; ++x) {
        mask.SetPixel(
            x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, static_cast<uint8_t>((x + y) % 3 ? 255 : 0)});
        if (rng() % 2) surface.painted().SetPixel(x, y, {200, 30, 60, static_cast<uint8_t>(rng())});
      }
  }
};

// The bound of any composite: two parts read, one written, in blocks the compiler keeps packed.
void BM_CopyBound(benchmark::State& state) {
  static CompositeScene s;
  using Block = uint32_t __attribute__((vector_size(32)));
  const size_t blocks = s.surface.painted().sizeBytes() / sizeof(Block);
  const uint8_t* a = s.surface.painted().data();
  const uint8_t* b = s.mask.data();
  uint8_t* o = s.surface.composite().data();
  for (auto _ : state) {
    for (size_t i = 0; i < blocks; ++i) {
      Block x, y;
      std::memcpy(&x, a + i * sizeof(Block), sizeof(Block));
      std::memcpy(&y, b + i * sizeof(Block), sizeof(Block));
      x |= y;
      std::memcpy(o + i * sizeof(Block), &x, sizeof(Block));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPartSide * kPartSide);  // texels
}

void BM_Composite(benchmark::State& state, CompositeMode mode, CompositeRowKind rows) {
  static CompositeScene s;
  const CompositeRowKind before = SetCompositeRowKind(rows);
  for (auto _ : state) {
    Composite(s.surface.painted(), s.mask, s.surface.composite(), mode, s.params, s.surface.bounds());
    benchmark::ClobberMemory();
  }
  SetCompositeRowKind(before);
  state.SetItemsProcessed(state.iterations() * kPartSide * kPartSide);  // texels
}

struct NamedMode {
  const char* name;
  CompositeMode mode;
};
constexpr NamedMode kModes[] = {
    {"None", CompositeMode::None},
    {"OnlyColor", CompositeMode::OnlyColor},
    {"OnlyTexture", CompositeMode::OnlyTexture},
    {"AlphaToTexture", CompositeMode::AlphaToTexture},
    {"TextureToAlpha", CompositeMode::TextureToAlpha},
    {"TextureToTexture", CompositeMode::TextureToTexture},
    {"ColorAndTexture", CompositeMode::ColorAndTexture},
};

// One stroke's dirty rectangle: a 128-texel brush dragged 256 texels.
void BM_CompositeDirty(benchmark::State& state) {
  static CompositeScene s;
  for (auto _ : state) {
    s.surface.MarkDirty({300, 400, 256 + 128, 128});
    IntRect r = CompositeDirty(s.surface, s.mask, CompositeMode::OnlyColor, s.params);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * (256 + 128) * 128);
}
BENCHMARK(BM_CompositeDirty)->Unit(benchmark::kMicrosecond);

// A frame of a part's finish: the whole part composited with its gaps half filled.
void BM_CompositeFinishing(benchmark::State& state, CompositeMode mode) {
  static CompositeScene s;
  CompositeParams params = s.params;
  params.forceClamp = 0.5f;
  params.fillColor = {200, 30, 60, 255};
  for (auto _ : state) {
    Composite(s.surface.painted(), s.mask, s.surface.composite(), mode, params, s.surface.bounds());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPartSide * kPartSide);
}

// The copy bound first, then every mode (the widest rows this CPU runs, then the four-texel rows
// every target builds, as a phone or an older PC runs them), then the finish frames of the two
// modes that fill.
const bool kCompositeRows = [] {
  benchmark::RegisterBenchmark("CopyBound", BM_CopyBound)->Unit(benchmark::kMicrosecond);
  for (const NamedMode& m : kModes)
    benchmark::RegisterBenchmark((std::string("Composite/") + m.name).c_str(), BM_Composite, m.mode,
                                 CompositeRowKind::Widest)
        ->Unit(benchmark::kMicrosecond);
  for (const NamedMode& m : kModes)
    benchmark::RegisterBenchmark((std::string("CompositePortable/") + m.name).c_str(), BM_Composite, m.mode,
                                 CompositeRowKind::Portable)
        ->Unit(benchmark::kMicrosecond);
  for (const NamedMode& m : kModes)
    if (m.mode == CompositeMode::OnlyColor || m.mode == CompositeMode::ColorAndTexture)
      benchmark::RegisterBenchmark((std::string("CompositeFinishing/") + m.name).c_str(), BM_CompositeFinishing, m.mode)
          ->Unit(benchmark::kMicrosecond);
  return true;
}();

// Once per finished or loaded part.
void BM_MostUsedColor(benchmark::State& state) {
  static CompositeScene s;
  for (auto _ : state) benchmark::DoNotOptimize(MostUsedColor(s.surface.painted(), s.mask, kNotPainted));
  state.SetItemsProcessed(state.iterations() * kPartSide * kPartSide);
}
BENCHMARK(BM_MostUsedColor)->Unit(benchmark::kMillisecond);

void BM_ReadBack(benchmark::State& state) {
  static CompositeScene s;
  PixelBuffer progress;
  for (auto _ : state) {
    ReadBack(s.surface.painted(), progress);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kPartSide} * kPartSide * 4);
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMicrosecond);

// The stroke end's coverage scan over a whole part of side range(0): the painting's RGBA bytes
// tested in place against every flag. Nothing is newly painted, so every pass finds every flag
// still set and does the whole work.
void BM_CoverageScan(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  PixelBuffer maskImage(side, side);
  maskImage.Fill({0, 0, 0, 255});
  PixelBuffer painted(side, side);
  painted.Fill(kNotPainted);
  CoverageMask mask = CoverageMask::Build(maskImage, side, side);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        mask.CountPaintedIn(painted, painted.bounds(), PaintedTest::Channels, kNotPainted, kGreenBelow));
  state.SetItemsProcessed(state.iterations() * int64_t{side} * side);
  state.SetBytesProcessed(state.iterations() * int64_t{side} * side * 5);
}
BENCHMARK(BM_CoverageScan)->Name("Coverage")->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The bound for the scan: the same bytes (the painting and one flag a texel) read once, OR-ed
// together in four 16-byte vectors, so the loop is nothing but vector loads.
void BM_ReadBound(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const size_t n = static_cast<size_t>(side) * side;
  PixelBuffer painted(side, side);
  painted.Fill(kNotPainted);
  std::vector<uint8_t> flags(n, 1);
  using V = uint64_t __attribute__((vector_size(16)));
  auto read = [](const uint8_t* p, size_t bytes) {
    V a = {}, b = {}, c = {}, d = {};
    for (size_t i = 0; i + 64 <= bytes; i += 64) {
      V x, y, z, w;
      std::memcpy(&x, p + i, 16);
      std::memcpy(&y, p + i + 16, 16);
      std::memcpy(&z, p + i + 32, 16);
      std::memcpy(&w, p + i + 48, 16);
      a |= x, b |= y, c |= z, d |= w;
    }
    const V all = a | b | c | d;
    return all[0] | all[1];
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(read(painted.data(), n * 4));
    benchmark::DoNotOptimize(read(flags.data(), n));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n) * 5);
}
BENCHMARK(BM_ReadBound)->Name("ReadBound")->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The worst frame: a flick across the part at a high zoom (range(0) stamps of a range(1)-texel
// brush in one frame), then the dirty composite and the copy of its rows that an upload makes.
void BM_WorstFrame(benchmark::State& state) {
  StampScene s(static_cast<int>(state.range(1)), true);
  static CompositeScene c;
  const int stamps = static_cast<int>(state.range(0));
  std::vector<uint8_t> upload(static_cast<size_t>(kPartSide) * kPartSide * 4);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> rot(-20, 20);
  for (auto _ : state) {
    for (int i = 0; i < stamps; ++i) {
      float t = float(i) / float(stamps);
      BrushPose pose{{-0.45f + 0.9f * t, -0.45f + 0.9f * t * t, 0}, Quat::Euler(0, 0, rot(rng)), {s.scale, s.scale, 1}};
      StampBrush(s.surface, s.brush, s.fit, pose, kTint);
    }
    IntRect r = CompositeDirty(s.surface, c.mask, CompositeMode::OnlyColor, c.params);
    for (int y = r.y; y < r.yMax(); ++y)
      std::memcpy(upload.data() + static_cast<size_t>(y) * s.surface.composite().stride() + size_t(r.x) * 4,
                  s.surface.composite().row(y) + size_t(r.x) * 4, size_t(r.width) * 4);
    benchmark::DoNotOptimize(upload.data());
  }
}
BENCHMARK(BM_WorstFrame)->ArgsProduct({{100, 400}, {32, 64, 128}})->Unit(benchmark::kMillisecond);

}  // namespace
