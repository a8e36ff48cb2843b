/*
 * Builds the bundle paths by joining the names in `Consts` with forward slashes; nothing here
 * touches the disk.
 */
#include "content/assetbundles/Consts.h"

namespace Zlk::AssetBundles {

std::string AssetBundlesUtils::HdAtlasPath(const std::string& atlasName) {
  return HdContentFolder() + "/" + atlasName + ".asset";
}
std::string AssetBundlesUtils::BundlesFolder(const std::string& dataPath) {
  // The last 7 characters are cut without a look at what they are: "/work/game/Assets" gives
  // "/work/game/AssetBundles". The size test keeps the unsigned subtraction from wrapping; a
  // shorter path counts as an empty project and gives "/AssetBundles".
  const std::string project = dataPath.size() >= 7 ? dataPath.substr(0, dataPath.size() - 7) : "";
  return project + "/" + Consts::AssetBundlesFolder;
}
std::string AssetBundlesUtils::VoiceContentFolder() {
  return std::string(Consts::AssetBundlesFolder) + "/" + Consts::ContentFolder + "/" + Consts::VoiceFolder;
}
std::string AssetBundlesUtils::GraphicPlatformsContentFolder() {
  return std::string(Consts::AssetBundlesFolder) + "/" + Consts::ContentFolder + "/" + Consts::GraphicPlatformsFolder;
}
std::string AssetBundlesUtils::HdContentFolder() { return "Assets/" + GraphicPlatformsContentFolder(); }
std::string AssetBundlesUtils::DictionaryFile(const std::string& dataPath) {
  return dataPath + "/" + Consts::AssetBundlesFolder + "/" + Consts::ResourcesFolder + "/" +
         Consts::HdGraphicsAssetBundlesDictionary + ".json";
}

}  // namespace Zlk::AssetBundles
