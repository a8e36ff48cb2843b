#include "app/sound/RightWrongVoices.h"

#include <vector>

#include "app/sound/SoundManager.h"
#include "app/sound/VoiceManager.h"

RightWrongVoices::RightWrongVoices(engine::di::Container& c)
    : _soundManager(&c.Resolve<SoundManager>()), _voiceManager(&c.Resolve<Common::Sounds::VoiceManager>()) {}

void RightWrongVoices::PlayPositive() {
  SoundManager* sounds = _soundManager.get();
  if (!sounds || sounds->IsPlayedTag(RIGHT_WRONG_VOICES_TAG)) return;
  // Praise on every other success only, starting with the first.
  if (++_positiveVoiceCounter % 2 == 0) Speak(_rightVoices);
}

void RightWrongVoices::PlayNegative() {
  SoundManager* sounds = _soundManager.get();
  if (!sounds || sounds->IsPlayedTag(RIGHT_WRONG_VOICES_TAG)) return;
  Speak(_wrongVoices);
}

void RightWrongVoices::Speak(const std::array<const char*, 3>& voices) {
  std::vector<const char*> candidates;
  for (const char* v : voices)
    if (_previousVoice != v) candidates.push_back(v);
  std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
  _previousVoice = candidates[pick(_random)];
  _voiceManager->PlayRightWrongVoice(_previousVoice, RIGHT_WRONG_VOICES_TAG, nullptr);
}
