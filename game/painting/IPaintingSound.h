// What painting needs of the sound manager: one looping effect started and stopped by key.
// The sound manager (or an adapter over it) is bound under this interface in the scene container.
#pragma once
#include <string>

namespace GameMechanicsStorage::NewShapeColoring {

class IPaintingSound {
 public:
  virtual ~IPaintingSound() = default;
  // Loops the effect: empty tag, no callback, not kept across scenes.
  virtual void PlayLoop(const std::string& key) = 0;
  // Stops it at once.
  virtual void Stop(const std::string& key) = 0;
};

}  // namespace GameMechanicsStorage::NewShapeColoring
