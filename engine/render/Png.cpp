/*
 * Converts between PNG data and RGBA8 pixels whose first row in memory is the bottom one. Both
 * Encode forms lead to EncodeRows, which checks the input and has WriteRows drive libpng, whose
 * output SinkWrite appends to the caller's vector. Decode uses libpng's simplified API and hands
 * over its results only once the whole picture is read. The file functions wrap these two:
 * WriteFile encodes before it touches the disk, and ReadFile loads all bytes before decoding.
 * Failures are logged and returned as false or null, except in ReadSize, which stays quiet.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <system_error>
#include <utility>

#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A negative stride tells libpng the first row in memory is the bottom one.
png_int_32 BottomUpStride(int width) { return -static_cast<png_int_32>(width) * 4; }

// Larger than any picture the app makes; guards against a hostile header asking for gigabytes.

// The 8-byte signature, then the IHDR chunk: length, type, width, height.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature takes 8 bytes and the chunk length 4, so the type sits at 12, the width at 16 and
// the height at 20. ReadSize therefore needs 24 bytes.
constexpr uint8_t kIhdrType[4] = {'I', 'H', 'D', 'R'};
constexpr size_t kIhdrTypeOffset = 12;
constexpr size_t kWidthOffset = 16;
constexpr size_t kHeaderEnd = 24;

// Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24
// would overflow an int. Bytes 00 00 02 80 give 640.
uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
}  // namespace

// Leaves `width` and `height` unchanged on false. A zero size passes here; Decode is what refuses
// it.
bool Png::ReadSize(const uint8_t* data, size_t size, int& width, int& height) {
  // The length test has to come first, because both compares read from `data`.
  if (!data || size < kHeaderEnd || std::memcmp(data, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(data + kIhdrTypeOffset, kIhdrType, sizeof kIhdrType) != 0)
    return false;
  const uint32_t w = BigEndian32(data + kWidthOffset), h = BigEndian32(data + kWidthOffset + 4);
  // PNG sizes are at most 2^31 - 1, so a larger field is a broken header.
  if (w > static_cast<uint32_t>(std::numeric_limits<int>::max()) ||
      h > static_cast<uint32_t>(std::numeric_limits<int>::max()))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

namespace {
// What the libpng callbacks share with the encoder; plain data only, since an error leaves
// through longjmp.
struct EncodeSink {
  std::vector<uint8_t>* out;
  char message[160];
};

// Runs inside libpng's C code, which a C++ exception must not cross, so a failed allocation
// becomes a flag. png_error is called after the catch block has ended, because its longjmp must
// not jump out of a live handler.
void SinkWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<EncodeSink*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    sink->out->insert(sink->out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

void SinkFlush(png_structp) {}

// Must not return to libpng. The message, cut to fit, stays in the sink for EncodeRows to log, and
// the jump lands at the setjmp in WriteRows.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<EncodeSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp message) {
  Log::Warning(std::string("png: ") + (message ? message : "warning"));
}

// Kept apart from anything with a destructor: libpng's errors come back here through longjmp.
bool WriteRows(png_structp png, png_infop info, const uint8_t* bottomRow, size_t stride, int width, int height,
               PngByteOrder order, const PngOptions& options) {
  // setjmp gives 0 on the first pass and non-zero when OnPngError jumps back, so an error in any
  // later call here ends as false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_compression_level(png, options.zlibLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE,
                 options.filter == PngOptions::Filter::Sub ? PNG_FILTER_SUB : PNG_ALL_FILTERS);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  // Tells libpng that alpha comes first in memory; the file still holds RGBA.
  if (order == PngByteOrder::ARGB) png_set_swap_alpha(png);
  // PNG stores the top row first, so rows are sent from the end of memory: for a height of 3,
  // offsets 2, 1 and 0 times the stride.
  for (int y = height - 1; y >= 0; --y) png_write_row(png, bottomRow + static_cast<size_t>(y) * stride);
  png_write_end(png, info);
  return true;
}
}  // namespace

// `out` is emptied before the checks and again after a failed encode, so false always comes with
// an empty buffer.
bool Png::EncodeRows(const uint8_t* bottomRow, size_t stride, int width, int height, PngByteOrder order,
                     std::vector<uint8_t>& out, const PngOptions& options) {
  out.clear();
  // A stride may exceed the row for padded pictures but not fall short: 100 pixels need at least
  // 400 bytes.
  if (!bottomRow || width <= 0 || height <= 0 || stride < static_cast<size_t>(width) * 4) {
    Log::Error("png: nothing to encode (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return false;
  }
  if (options.zlibLevel < 0 || options.zlibLevel > 9) {
    Log::Error("png: zlib level " + std::to_string(options.zlibLevel) + " is not 0..9; nothing encoded");
    return false;
  }
  EncodeSink sink{&out, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null `info` covers both failures, and the destroy call accepts a null `png`.
  if (!info) {
    Log::Error("png: encoder could not start");
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_set_write_fn(png, &sink, SinkWrite, SinkFlush);
  // Compressed pictures come out well under a quarter of their raw size; one guess saves most regrowth.
  try {
    // One byte per pixel, a quarter of the raw size: 10000 bytes for 100x100. Failing to reserve
    // is harmless, as SinkWrite grows the buffer itself.
    out.reserve(static_cast<size_t>(width) * height);
  } catch (const std::bad_alloc&) {
  }
  const bool ok = WriteRows(png, info, bottomRow, stride, width, height, order, options);
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    Log::Error(std::string("png: encode failed: ") + sink.message);
    out.clear();
    return false;
  }
  return true;
}

// A negative width gives stride 0 instead of wrapping to a huge size_t; EncodeRows then refuses
// the picture.
bool Png::Encode(const Color32* pixels, int width, int height, std::vector<uint8_t>& out, const PngOptions& options) {
  return EncodeRows(reinterpret_cast<const uint8_t*>(pixels), static_cast<size_t>(width > 0 ? width : 0) * 4, width,
                    height, PngByteOrder::RGBA, out, options);
}

bool Png::Encode(const Texture& texture, std::vector<uint8_t>& out, const PngOptions& options) {
  return Encode(texture.pixels(), texture.width(), texture.height(), out, options);
}

bool Png::Decode(const uint8_t* data, size_t size, std::vector<Color32>& pixels, int& width, int& height, int maxSide) {
  FrameReport::Scope work("png decode");
  if (!data || size == 0) {
    Log::Error("png: no bytes to decode");
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    Log::Error(std::string("png: not a readable PNG: ") + image.message);
    png_image_free(&image);
    return false;
  }
  // Brings the caller's limit into 1..kMaxSide: 0 becomes 1 and 100000 becomes 16384.
  const auto cap = static_cast<png_uint_32>(std::clamp(maxSide, 1, kMaxSide));
  // Only the header has been read so far, so an oversized picture is refused before its pixel
  // buffer is allocated.
  if (image.width == 0 || image.height == 0 || image.width > cap || image.height > cap) {
    Log::Error("png: unreasonable size " + std::to_string(image.width) + "x" + std::to_string(image.height));
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> decoded(static_cast<size_t>(image.width) * image.height);
  // A successful finish releases libpng's state itself, so only the failure paths call
  // png_image_free.
  if (!png_image_finish_read(&image, nullptr, decoded.data(), BottomUpStride(static_cast<int>(image.width)), nullptr)) {
    Log::Error(std::string("png: decode failed: ") + image.message);
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels = std::move(decoded);
  return true;
}

bool Png::DecodeInto(Texture& texture, const uint8_t* data, size_t size, int maxSide) {
  std::vector<Color32> pixels;
  int w = 0, h = 0;
  if (!Decode(data, size, pixels, w, h, maxSide)) return false;
  texture.Reinitialize(w, h);
  texture.SetPixels(std::move(pixels));
  return true;
}

bool Png::WriteFile(const std::string& path, const Color32* pixels, int width, int height) {
  std::vector<uint8_t> bytes;
  if (!Encode(pixels, width, height, bytes)) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  // An error here is not checked, because a missing folder makes the open below fail and that is
  // reported.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  fs::path temp = target;
  // Kept beside the target, "a.png" becoming "a.png.tmp", so the rename stays within one file
  // system.
  temp += ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error shows in the check that follows.
    f.close();
    if (!f) {
      Log::Error("png: cannot write '" + temp.string() + "'");
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    Log::Error("png: cannot replace '" + path + "': " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool Png::WriteFile(const std::string& path, const Texture& texture) {
  return WriteFile(path, texture.pixels(), texture.width(), texture.height());
}

// Decode logs the reason and this adds the path. An empty file reaches Decode with size 0 and is
// refused there.
bool Png::ReadFile(const std::string& path, std::vector<Color32>& pixels, int& width, int& height) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    Log::Error("png: cannot open '" + path + "'");
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (!Decode(bytes.data(), bytes.size(), pixels, width, height)) {
    Log::Error("png: '" + path + "' could not be read");
    return false;
  }
  return true;
}

std::shared_ptr<Texture> Png::LoadTexture(const std::string& path) {
  std::vector<Color32> pixels;
  int w = 0, h = 0;
  if (!ReadFile(path, pixels, w, h)) return nullptr;
  return Texture::Adopt(w, h, std::move(pixels));
}

}  // namespace engine
