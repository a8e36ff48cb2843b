// Lets one voice speak at a time: by priority a new voice waits in the queue, interrupts the one
// speaking or is dropped. Every voice of the app goes through here.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scenes/LevelId.h"
#include "app/sound/Voice.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

class LevelChanger;
class SoundManager;

namespace Common::Sounds {

class VoiceManager : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;

  static constexpr int kPopupVoicePriority = 20;
  static constexpr int kCharacterAppearanceVoicePriority = 11;
  static constexpr int kTutorialVoicePriority = 10;
  static constexpr int kSceneVoicePriority = 0;
  static constexpr int kRightWrongVoicePriority = -10;

  explicit VoiceManager(engine::di::Container& c);

  void Initialize() override;
  void Dispose() override;

  void PlayVoice(const std::string& key, const std::string& tag, std::function<void()> callback, int priority);
  void PlayPopupVoice(const std::string& key, const std::string& tag, std::function<void()> callback);
  void PlayTutorialVoice(const std::string& key, const std::string& tag, std::function<void()> callback);
  void PlayRightWrongVoice(const std::string& key, const std::string& tag, std::function<void()> callback);

  void StopCurrentVoice();
  void StopCurrentVoiceAndQueue(bool withCallbacks);
  void ClearQueue(bool withCallbacks);

  bool IsSpeaking() const { return _currentVoice.has_value(); }
  // Key of the voice speaking, "" when none.
  std::string CurrentVoiceKey() const { return _currentVoice ? _currentVoice->Key() : ""; }
  size_t QueueCount() const { return _voicesQueue.size(); }

 private:
  void Play(Voice voice);
  void Complete();
  void OnVoiceEnded(unsigned serial);

  LevelChanger* _levelChanger = nullptr;
  engine::Ref<SoundManager> _soundManager;
  std::optional<Voice> _currentVoice;
  std::deque<Voice> _voicesQueue;
  // Which Play the current voice came from, so a late end of an older sound is ignored.
  unsigned _playSerial = 0;
  engine::EventHandle _startLoadHandle = 0;
  // Voice ends arrive from players that outlive this service at teardown.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Common::Sounds
