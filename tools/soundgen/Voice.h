// Spoken lines: looks up one (key, language) row of the voice table, has espeak-ng speak it with
// that language's speaker settings, then trims, softens and levels the result.
#pragma once
#include <string>

#include "Synth.h"

namespace soundgen {

struct VoiceRequest {
  std::string espeak;    // the espeak-ng program
  std::string table;     // voices.tsv: key, language, text, optionally what espeak-ng reads instead
  std::string speakers;  // speakers.tsv: language, espeak voice, words per minute, pitch
  std::string key, language;
  std::string workFile;  // scratch WAV path
};

bool SpeakVoice(const VoiceRequest& request, Buffer& out, int& rate);

}  // namespace soundgen
