// The fixed words of the asset bundles: folders, the HD bundle's name and the shipped dictionary.
#pragma once
#include <string>

namespace Zlk::AssetBundles {

struct Consts {
  static constexpr const char* AssetBundlesFolder = "AssetBundles";
  static constexpr const char* ContentFolder = "Content";
  static constexpr const char* VoiceFolder = "Voice";
  static constexpr const char* GraphicPlatformsFolder = "GraphicPlatforms";
  static constexpr const char* ResourcesFolder = "Resources";
  static constexpr const char* HdGraphicsBundleName = "hd-graphics";
  static constexpr const char* HdGraphicsAssetBundlesDictionary = "HdGraphicsAssetBundlesDictionary";
};

// Paths of the bundles' content, and the build-time folders that make them.
struct AssetBundlesUtils {
  // Inside the HD bundle: the atlas record of `atlasName`.
  static std::string HdAtlasPath(const std::string& atlasName);
  // The project folder (`dataPath` without its last 7 characters, "/Assets") joined with "AssetBundles".
  static std::string BundlesFolder(const std::string& dataPath);
  static std::string VoiceContentFolder();             // "AssetBundles/Content/Voice"
  static std::string GraphicPlatformsContentFolder();  // "AssetBundles/Content/GraphicPlatforms"
  static std::string HdContentFolder();                // "Assets/AssetBundles/Content/GraphicPlatforms"
  // "{dataPath}/AssetBundles/Resources/HdGraphicsAssetBundlesDictionary.json"
  static std::string DictionaryFile(const std::string& dataPath);
};

}  // namespace Zlk::AssetBundles
