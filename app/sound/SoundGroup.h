// The three groups every sound plays in; a group's name is also the name of its mixer group.
#pragma once

namespace Common::Sounds {

enum class SoundGroup { Sfx = 0, Music = 1, Voice = 2 };

// "Sfx", "Music" or "Voice"; "" for a value that is no group.
inline const char* SoundGroupName(SoundGroup group) {
  switch (group) {
    case SoundGroup::Sfx: return "Sfx";
    case SoundGroup::Music: return "Music";
    case SoundGroup::Voice: return "Voice";
  }
  return "";
}

}  // namespace Common::Sounds
