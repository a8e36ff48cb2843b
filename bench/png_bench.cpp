// Saving a finished part's picture (1404 x 924, a painted part as the read-back holds it) beside
// plain libpng writes of the same picture at zlib levels 1 (SUB filter) and 6 (the simplified
// API's default). PngSave/main is the main thread's share of a save (its CPU time); PngSave/worker
// the encode the worker does.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BackgroundJobs.h"
#include "engine/core/Color32.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/render/Png.h"

namespace {
using engine::Color32;
using engine::PixelBuffer;

constexpr int kWidth = 1404;
constexpr int kHeight = 924;

// A part as a child leaves it: soft round strokes of a few colours over the unpainted white
// (alpha 3), some overlapping, with the gaps between them left unpainted.
PixelBuffer PaintedPart() {
  PixelBuffer p(kWidth, kHeight, engine::PixelFormat::ARGB32);
  p.Fill({255, 255, 255, 3});
  const Color32 colours[] = {
      {230, 60, 50, 255}, {40, 120, 220, 255}, {250, 200, 40, 255}, {60, 180, 90, 255}, {150, 80, 200, 255}};
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int stroke = 0; stroke < 36; ++stroke) {
    const Color32 c = colours[stroke % 5];
    const float radius = 25 + 40 * next();
    float x = next() * kWidth, y = next() * kHeight;
    float angle = next() * 6.283f;
    const int stamps = 60 + static_cast<int>(next() * 120);
    for (int s = 0; s < stamps; ++s) {
      angle += (next() - 0.5f) * 0.4f;
      x += std::cos(angle) * radius * 0.3f;
      y += std::sin(angle) * radius * 0.3f;
      const int x0 = std::max(0, static_cast<int>(x - radius - 2)),
                x1 = std::min(kWidth, static_cast<int>(x + radius + 2));
      const int y0 = std::max(0, static_cast<int>(y - radius - 2)),
                y1 = std::min(kHeight, static_cast<int>(y + radius + 2));
      for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
          const float d = std::hypot(px + 0.5f - x, py + 0.5f - y);
          const float cover = std::clamp(radius - d, 0.0f, 2.0f) / 2.0f;  // a two-texel soft edge
          if (cover <= 0) continue;
          const Color32 was = p.GetPixel(px, py);
          auto mix = [cover](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * cover)); };
          p.SetPixel(px, py, {mix(was.r, c.r), mix(was.g, c.g), mix(was.b, c.b), mix(was.a, c.a)});
        }
    }
  }
  return p;
}

const PixelBuffer& Picture() {
  static const PixelBuffer picture = PaintedPart();
  return picture;
}

// The picture as RGBA, for the plain libpng rows.
const std::vector<Color32>& PictureRgba() {
  static const std::vector<Color32> rgba = [] {
    std::vector<Color32> v(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) v[static_cast<size_t>(y) * kWidth + x] = Picture().GetPixel(x, y);
    return v;
  }();
  return rgba;
}

// The main thread's share of a save: the copy of the picture and the hand-off to the worker. The
// worker's encode runs between iterations, off the clock; the CPU column is the main thread's.
void PngSaveMain(benchmark::State& state) {
  const PixelBuffer& picture = Picture();
  engine::BackgroundJobs jobs;
  size_t bytes = 0;
  for (auto _ : state) {
    auto copy = std::make_shared<const PixelBuffer>(picture);
    jobs.Submit([copy, &bytes] {
      std::vector<uint8_t> out;
      engine::Png::EncodeRows(copy->data(), copy->stride(), copy->width(), copy->height(), engine::PngByteOrder::ARGB,
                              out, engine::PngOptions::Fast());
      bytes = out.size();
    });
    state.PauseTiming();
    jobs.WaitIdle();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PngSaveMain)->Name("PngSave/main")->Unit(benchmark::kMillisecond);

// The worker's share: the picture, in the read-back's byte order, encoded for a part's save.
void PngSaveWorker(benchmark::State& state) {
  const PixelBuffer& picture = Picture();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out;
    engine::Png::EncodeRows(picture.data(), picture.stride(), picture.width(), picture.height(),
                            engine::PngByteOrder::ARGB, out, engine::PngOptions::Fast());
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PngSaveWorker)->Name("PngSave/worker")->Unit(benchmark::kMillisecond);

struct Sink {
  std::vector<uint8_t> bytes;
};
void SinkWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  sink->bytes.insert(sink->bytes.end(), data, data + length);
}
void SinkFlush(png_structp) {}

// libpng's write API, zlib level 1 and the SUB filter, top row first.
size_t LibpngLevel1(const std::vector<Color32>& rgba, Sink& sink) {
  sink.bytes.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  png_set_write_fn(png, &sink, SinkWrite, SinkFlush);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = kHeight - 1; y >= 0; --y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(rgba.data() + static_cast<size_t>(y) * kWidth));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return sink.bytes.size();
}

void Libpng1(benchmark::State& state) {
  const std::vector<Color32>& rgba = PictureRgba();
  Sink sink;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = LibpngLevel1(rgba, sink);
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Libpng1)->Name("Libpng/1")->Unit(benchmark::kMillisecond);

// The simplified API in one pass into a buffer of its own bound (its default: zlib level 6).
void Libpng6(benchmark::State& state) {
  const std::vector<Color32>& rgba = PictureRgba();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
  size_t bytes = 0;
  for (auto _ : state) {
    png_alloc_size_t size = out.size();
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), -kWidth * 4, nullptr);
    bytes = size;
    benchmark::DoNotOptimize(out.data());
  }
  png_image_free(&image);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Libpng6)->Name("Libpng/6")->Unit(benchmark::kMillisecond);

}  // namespace
