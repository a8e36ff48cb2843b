// Pictures that arrive from a content server are decoded with a smaller size cap than the app's
// own art: a hostile header cannot make the app allocate a gigabyte.
#pragma once
#include <string_view>

namespace engine {
class Texture;
}

namespace ZLK::Loader {

// False (and a log line) for a broken PNG or one wider or taller than Consts::kRemoteImageMaxSide;
// the texture is then left as it was.
bool DecodeRemoteImage(std::string_view bytes, engine::Texture& texture);

}  // namespace ZLK::Loader
