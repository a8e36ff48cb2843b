// Assets served from downloaded asset bundles: voice clips and the finer art set's atlases. An
// optional dependency of the sound and graphics services; nothing binds it in this build, so
// every asset comes from the app itself.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class SpriteAtlas;
}  // namespace engine

namespace Common::AssetBundles {

class IAssetBundleHolder {
 public:
  virtual ~IAssetBundleHolder() = default;
  // Null while no bundle holds the asset.
  virtual std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path) = 0;
  virtual std::shared_ptr<engine::SpriteAtlas> LoadSpriteAtlas(const std::string& atlasName) = 0;
  virtual void Log(const std::string& text) = 0;
};

}  // namespace Common::AssetBundles
