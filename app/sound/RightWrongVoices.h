// Speaks a praise voice after a success and a try-again voice after a miss, never the same line
// twice in a row and never over a praise that still speaks.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Container.h"

class SoundManager;
namespace Common::Sounds {
class VoiceManager;
}

class RightWrongVoices {
 public:
  static constexpr const char* RIGHT_WRONG_VOICES_TAG = "RightWrongVoices";
  static constexpr std::array<const char*, 3> _rightVoices = {"v_Common.Possitive_1", "v_Common.Possitive_2",
                                                              "v_Common.Possitive_3"};
  static constexpr std::array<const char*, 3> _wrongVoices = {"v_Common.Negative_1", "v_Common.Negative_2",
                                                              "v_Common.Negative_3"};

  explicit RightWrongVoices(engine::di::Container& c);

  void PlayPositive();
  void PlayNegative();

  const std::string& PreviousVoice() const { return _previousVoice; }

 private:
  void Speak(const std::array<const char*, 3>& voices);

  engine::Ref<SoundManager> _soundManager;
  Common::Sounds::VoiceManager* _voiceManager = nullptr;
  std::string _previousVoice;
  int _positiveVoiceCounter = -1;
};
