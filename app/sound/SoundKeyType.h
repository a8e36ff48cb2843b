// How a stop or volume request picks its sounds: by their sound key or by the caller's tag.
#pragma once

namespace Common::Sounds {

enum class SoundKeyType { key = 0, tag = 1 };

}  // namespace Common::Sounds
