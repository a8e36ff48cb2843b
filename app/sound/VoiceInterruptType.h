// What an equal-priority voice does to the one speaking when the voice queue is off.
#pragma once

namespace Common::Sounds {

enum class VoiceInterruptType { ContinuePrevious = 0, InterruptPrevious = 1 };

}  // namespace Common::Sounds
