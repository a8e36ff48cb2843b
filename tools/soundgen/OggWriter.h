// Writes a mono float buffer as an Ogg Vorbis file (VBR), the format every clip ships in.
#pragma once
#include <string>

#include "Synth.h"

namespace soundgen {

bool WriteOgg(const std::string& file, const Buffer& samples, int rate, float quality);

}  // namespace soundgen
