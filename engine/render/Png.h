// PNG encoding and decoding (libpng) between files or memory and RGBA8 pixel buffers that are
// stored bottom row first, as textures keep them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

// How hard to compress. The default suits pictures kept or shared (screenshots); a picture written
// often and read rarely (a part's save) takes the fast deflate and one cheap filter.
struct PngOptions {
  enum class Filter : uint8_t { Adaptive, Sub };
  int zlibLevel = 6;
  Filter filter = Filter::Adaptive;

  static PngOptions Fast() { return {1, Filter::Sub}; }
};

// Byte order of the pixels handed to the encoder.
enum class PngByteOrder : uint8_t { RGBA, ARGB };

class Png {
 public:
  // One compression pass into a growing buffer.
  static bool Encode(const Color32* pixels, int width, int height, std::vector<uint8_t>& out,
                     const PngOptions& options = {});
  static bool Encode(const Texture& texture, std::vector<uint8_t>& out, const PngOptions& options = {});
  // Rows of `width` pixels `stride` bytes apart, the first in memory the bottom one.
  static bool EncodeRows(const uint8_t* bottomRow, size_t stride, int width, int height, PngByteOrder order,
                         std::vector<uint8_t>& out, const PngOptions& options = {});
  // Sides beyond this are refused before any pixel is decoded (16384² is 1 GiB of RGBA).
  static constexpr int kMaxSide = 16384;
  // Any PNG colour type comes out as RGBA8. False (and a log line) on a broken or empty file, or
  // on one with a side over `maxSide`: bytes from outside get a smaller cap.
  static bool Decode(const uint8_t* data, size_t size, std::vector<Color32>& pixels, int& width, int& height,
                     int maxSide = kMaxSide);
  // Replaces the texture's size and pixels; on failure the texture is left as it was.
  static bool DecodeInto(Texture& texture, const uint8_t* data, size_t size, int maxSide = kMaxSide);
  // The size in the header alone, so a caller can refuse a file before decoding it. False, quietly,
  // when the bytes do not start like a PNG; the caller says why it wanted the size.
  static bool ReadSize(const uint8_t* data, size_t size, int& width, int& height);

  // Written to a temporary file and renamed over `path`, so an earlier file survives a failed
  // write. Missing folders are made.
  static bool WriteFile(const std::string& path, const Color32* pixels, int width, int height);
  static bool WriteFile(const std::string& path, const Texture& texture);
  static bool ReadFile(const std::string& path, std::vector<Color32>& pixels, int& width, int& height);
  // Null (and a log line) when the file is missing or not a PNG.
  static std::shared_ptr<Texture> LoadTexture(const std::string& path);
};

}  // namespace engine
