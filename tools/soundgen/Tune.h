// A tune description (tempo, meter, a melody of note:beats, one chord per bar or part of a bar,
// and the instruments and accompaniment patterns that play them) and its rendering as a
// seamless loop.
#pragma once
#include <string>

#include "Synth.h"

namespace soundgen {

// Renders the tune file; false with a message on stderr when the description is wrong.
bool RenderTune(const std::string& file, Buffer& out);

}  // namespace soundgen
