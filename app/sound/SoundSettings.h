// Fixed choices of the sound services: iOS mute switch handling and how voices queue.
#pragma once
#include "app/sound/VoiceInterruptType.h"

namespace Common::Sounds {

class SoundSettings {
 public:
  static constexpr bool IosIgnoreMuteButton = false;
  static constexpr bool VoiceQueueEnabled = true;
  static constexpr Common::Sounds::VoiceInterruptType VoiceInterruptType =
      Common::Sounds::VoiceInterruptType::ContinuePrevious;
};

}  // namespace Common::Sounds
