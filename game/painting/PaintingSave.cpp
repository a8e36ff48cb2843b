/*
 * Encodes the whole picture to PNG in memory before touching the disk, so a failed encode never
 * reaches the file; either failure is logged and returns false.
 */
#include "game/painting/PaintingSave.h"

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/storage/AtomicFile.h"

namespace GameMechanicsStorage::NewShapeColoring {
namespace {
constexpr const char* kLogTag = "PaintingSave";
}

bool PaintingSave::Write() const {
  std::vector<uint8_t> bytes;
  // Only ARGB32 is singled out; any other format is encoded as RGBA, so a new byte order needs its
  // own case.
  const engine::PngByteOrder order =
      picture.format() == engine::PixelFormat::ARGB32 ? engine::PngByteOrder::ARGB : engine::PngByteOrder::RGBA;
  if (!engine::Png::EncodeRows(picture.data(), picture.stride(), picture.width(), picture.height(), order, bytes,
                               engine::PngOptions::Fast())) {
    engine::Log::Error(std::string(kLogTag) + ": cannot encode '" + part + "' for " + path +
                       "; the earlier file is kept");
    return false;
  }
  std::string error;
  // Borrows the bytes without copying, so the vector must stay unchanged until the write returns.
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!engine::AtomicFile::Write(path, view, &error)) {
    engine::Log::Error(std::string(kLogTag) + ": cannot write '" + part + "' to " + path + ": " + error +
                       "; the earlier file is kept");
    return false;
  }
  return true;
}

}  // namespace GameMechanicsStorage::NewShapeColoring
