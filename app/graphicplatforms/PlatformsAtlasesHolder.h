// Finds the atlas of an art set among the built-in atlas records, or, when an asset-bundle
// holder is bound, among downloaded bundles for the finer set. Records are read once a run.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/graphicplatforms/GraphicPlatform.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::di {
class Container;
}

namespace Common::AssetBundles {
class IAssetBundleHolder;
}

namespace GraphicPlatforms {

class PlatformsAtlasesHolder {
 public:
  PlatformsAtlasesHolder() = default;
  explicit PlatformsAtlasesHolder(engine::di::Container& c);
  explicit PlatformsAtlasesHolder(Common::AssetBundles::IAssetBundleHolder* assetBundleHolder)
      : _assetBundleHolder(assetBundleHolder) {}

  // x1: the app's x1 atlas. x2: the app's x2 atlas; without it and with a holder bound, the
  // holder's, else the app's x1 atlas. Null when none is found.
  std::shared_ptr<engine::SpriteAtlas> GetSpriteAtlas(GraphicPlatform platform, const std::string& atlasName);

 private:
  std::shared_ptr<engine::SpriteAtlas> LoadFromApp(GraphicPlatform platform, const std::string& atlasName);

  Common::AssetBundles::IAssetBundleHolder* _assetBundleHolder = nullptr;
  // By record path; a missing or broken record is remembered as null.
  std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> _loaded;
};

}  // namespace GraphicPlatforms
