// One record of the sound catalogue: a sound key, where its clip lies, how loud it plays and the
// scenes that keep it preloaded.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/LevelId.h"

namespace Common::Sounds {

class SoundItem {
 public:
  SoundItem() = default;
  explicit SoundItem(std::string soundId) : SoundId(std::move(soundId)) {}

  std::string SoundId;
  float Volume = 1.0f;
  // Wins when not empty; may hold the language folder "/ru/".
  std::string ClipResourcesPath;
  // Inside a downloaded asset bundle; only used when ClipResourcesPath is empty.
  std::string ClipAssetBundlePath;
  std::vector<LevelId> _scenes;

  std::vector<LevelId> Scenes() const { return _scenes; }
  bool HasScene(LevelId level) const;
};

}  // namespace Common::Sounds
