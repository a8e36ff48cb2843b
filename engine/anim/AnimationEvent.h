// A named call a clip makes at one of its times ("StartColoring", "PlaySFX" with a sound key).
#pragma once
#include <string>

namespace engine {

struct AnimationEvent {
  float time = 0;        // seconds into the clip
  std::string function;  // the operation's name on the receiving object
  std::string stringParameter;
};

}  // namespace engine
