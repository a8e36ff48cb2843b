/*
 * Looks an atlas up in the app's own records first and in asset bundles second. GetSpriteAtlas
 * decides the order of the sources, and LoadFromApp reads one record and remembers the outcome by
 * path. The bundle holder, when bound, also receives the log lines.
 */
#include "app/graphicplatforms/PlatformsAtlasesHolder.h"

#include <nlohmann/json.hpp>

#include "app/assetbundles/IAssetBundleHolder.h"
#include "app/graphicplatforms/GraphicPlatformUtils.h"
#include "app/graphicplatforms/PlatformsAtlasData.h"
#include "engine/di/Container.h"
#include "engine/storage/Resources.h"

namespace GraphicPlatforms {

PlatformsAtlasesHolder::PlatformsAtlasesHolder(engine::di::Container& c)
    : _assetBundleHolder(c.TryResolve<Common::AssetBundles::IAssetBundleHolder>()) {}

std::shared_ptr<engine::SpriteAtlas> PlatformsAtlasesHolder::GetSpriteAtlas(GraphicPlatform platform,
                                                                            const std::string& atlasName) {
  // Without a holder an x2 request ends here too, so it gives null when the app has no x2 atlas
  // and does not fall back to x1.
  if (platform == GraphicPlatform::x1 || !_assetBundleHolder) return LoadFromApp(platform, atlasName);
  if (auto atlas = LoadFromApp(GraphicPlatform::x2, atlasName)) return atlas;
  // Bundles are asked by the suffixed name, so both Animals and Animals.x1 become Animals.x2.
  const std::string bundled = GraphicPlatformUtils::GetAtlasName(atlasName, GraphicPlatform::x2);
  if (auto atlas = _assetBundleHolder->LoadSpriteAtlas(bundled)) {
    _assetBundleHolder->Log("Success load atlas: \"" + bundled + "\" from AssetBundle");
    return atlas;
  }
  _assetBundleHolder->Log("Fail load atlas: \"" + bundled + "\" from AssetBundle");
  // The bundle's outcome is not kept in _loaded, so after a failure the next request asks the
  // bundle again, even though this one is answered with x1.
  return LoadFromApp(GraphicPlatform::x1, atlasName);
}

std::shared_ptr<engine::SpriteAtlas> PlatformsAtlasesHolder::LoadFromApp(GraphicPlatform platform,
                                                                         const std::string& atlasName) {
  const std::string path = GraphicPlatformUtils::GetAtlasDataPath(atlasName, platform);
  // The path is the key: the x1 and x2 atlases have separate entries, while Animals and Animals.x1
  // share one within a set.
  auto it = _loaded.find(path);
  if (it == _loaded.end()) {
    std::shared_ptr<engine::SpriteAtlas> atlas;
    // A set without this atlas is no fault: nothing is logged.
    if (engine::Resources::Exists(path))
      if (auto doc = engine::Resources::LoadJson(path, "PlatformsAtlasesHolder"))
        if (auto data = PlatformsAtlasData::FromJson(*doc, path)) atlas = data->SpriteAtlas();
    // Stored even when null, so a broken record is read and reported once, not at every request.
    it = _loaded.emplace(path, std::move(atlas)).first;
  }
  // This also runs when the atlas comes from _loaded, so the line marks a request served, not a
  // record read.
  if (it->second && _assetBundleHolder)
    _assetBundleHolder->Log("Success load atlas: \"" + GraphicPlatformUtils::GetAtlasName(atlasName, platform) +
                            "\" from app");
  return it->second;
}

}  // namespace GraphicPlatforms
