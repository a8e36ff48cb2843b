/*
 * Passes the received bytes and the remote side limit to the engine's PNG decoder and returns its
 * verdict unchanged.
 */
#include "content/loader/RemoteImage.h"

#include <cstdint>

#include "content/loader/Consts.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"

namespace ZLK::Loader {

bool DecodeRemoteImage(std::string_view bytes, engine::Texture& texture) {
  return engine::Png::DecodeInto(texture, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 Consts::kRemoteImageMaxSide);
}

}  // namespace ZLK::Loader
