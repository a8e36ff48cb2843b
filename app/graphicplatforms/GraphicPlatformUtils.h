// The layout of the atlas records among the built-in resources, and atlas names per art set.
#pragma once
#include <string>

#include "app/graphicplatforms/GraphicPlatform.h"

namespace GraphicPlatforms {

struct GraphicPlatformUtils {
  static constexpr const char* ResourcesFolderPath = "Assets/Resources";
  static constexpr const char* GraphicPlatformsFolderName = "GraphicPlatforms";
  static constexpr const char* AtlasesDataFolderName = "AtlasesData";
  static constexpr const char* AtlasesHolderFileExtension = ".asset";
  static constexpr const char* AtlasesFileExtension = ".spriteatlas";

  // "x1" or "x2".
  static std::string PlatformName(GraphicPlatform platform);
  // `atlasName` without a trailing ".x1" or ".x2", then "." and the platform's name:
  // Animals, Animals.x1 and Animals.x2 all give Animals.x2 for x2.
  static std::string GetAtlasName(const std::string& atlasName, GraphicPlatform platform);
  // Resource path of the atlas record of `atlasName` in `platform`'s set.
  static std::string GetAtlasDataPath(const std::string& atlasName, GraphicPlatform platform);
};

}  // namespace GraphicPlatforms
