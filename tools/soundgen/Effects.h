// The app's sound effects as recipes of the synthesizer, by the keys the app plays them under.
#pragma once
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

std::vector<std::string> EffectNames();
// False for an unknown name.
bool RenderEffect(const std::string& name, Buffer& out);

}  // namespace soundgen
