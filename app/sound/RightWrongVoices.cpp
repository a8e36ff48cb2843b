/*
 * Both entry points stay silent while a line with the shared tag is playing, then hand their list
 * to one picker that remembers the last line spoken.
 */
#include "app/sound/RightWrongVoices.h"

#include <vector>

#include "app/random/Random.h"
#include "app/sound/SoundManager.h"
#include "app/sound/VoiceManager.h"

RightWrongVoices::RightWrongVoices(engine::di::Container& c)
    : _soundManager(&c.Resolve<SoundManager>()), _voiceManager(&c.Resolve<Common::Sounds::VoiceManager>()) {}

void RightWrongVoices::PlayPositive() {
  SoundManager* sounds = _soundManager.get();
  // Leaving here does not advance the counter, so a success during speech does not use up a turn.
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
  // The last line is left out by its text. After "v_Common.Negative_2" another miss chooses from
  // two lines, while a success chooses from all three praises.
  std::vector<const char*> candidates;
  for (const char* v : voices)
    if (_previousVoice != v) candidates.push_back(v);
  // The app's generator, so a seeded run repeats its praise.
  _previousVoice = candidates[static_cast<size_t>(Common::Random::Range(0, static_cast<int>(candidates.size())))];
  _voiceManager->PlayRightWrongVoice(_previousVoice, RIGHT_WRONG_VOICES_TAG, nullptr);
}
