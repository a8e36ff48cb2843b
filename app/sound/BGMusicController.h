// Starts the background music the first time the main menu opens, then plays the tracks one after
// another for ever, across scenes, as a chain of track-end callbacks.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "app/scenes/LevelId.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

class LevelChanger;
class SoundManager;

class BGMusicController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;

  static constexpr const char* kMusicTag = "music";

  explicit BGMusicController(engine::di::Container& c);

  void Initialize() override;
  void Dispose() override;

  // The first key is the track that plays, or will play, next.
  const std::deque<std::string>& MusicRotationKeys() const { return _musicRotationKeys; }

 private:
  void OnStartLoad(LevelId level);
  void PlayFirst();
  void NextTrack();

  engine::Ref<SoundManager> _soundManager;
  LevelChanger* _levelChanger = nullptr;
  // Track ends arrive from players that outlive this service at teardown.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  std::deque<std::string> _musicRotationKeys = {"melody.start", "melody", "melody2", "melody3", "melody4"};
};
