// Reads the 16-bit PCM WAV files our speech tool writes (and any other plain PCM WAV) as mono floats.
#pragma once
#include <string>

#include "Synth.h"

namespace soundgen {

bool ReadWav(const std::string& file, Buffer& out, int& rate);

}  // namespace soundgen
