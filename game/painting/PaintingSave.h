// A finished part's picture on its way to the disk. The main thread takes the copy and resolves
// the path (the data folder belongs to the run); a worker encodes the picture and replaces the
// file, so the completion frame pays only for the copy.
#pragma once
#include <string>

#include "engine/paint/PixelBuffer.h"

namespace GameMechanicsStorage::NewShapeColoring {

struct PaintingSave {
  engine::PixelBuffer picture;  // as the read-back holds it, bottom row first
  std::string path;             // the full path of the file
  std::string part;             // the part's name, for log lines

  // Encoded fast (written often, read rarely) and written in one step. False, with a log line,
  // when it could not be: the earlier file is kept.
  bool Write() const;
};

}  // namespace GameMechanicsStorage::NewShapeColoring
