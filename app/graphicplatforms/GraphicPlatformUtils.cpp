/*
 * Builds the atlas names and record paths of an art set from the set's enum name.
 */
#include "app/graphicplatforms/GraphicPlatformUtils.h"

namespace GraphicPlatforms {

std::string GraphicPlatformUtils::PlatformName(GraphicPlatform platform) {
  auto name = Common::Utils::StringEnumConverter::NameOf(platform);
  // A value without a listed name is treated as "x1".
  return name ? std::string(*name) : "x1";
}

std::string GraphicPlatformUtils::GetAtlasName(const std::string& atlasName, GraphicPlatform platform) {
  std::string base = atlasName;
  // Without this test, size() - 3 would wrap around for names of fewer than three characters.
  if (base.size() >= 3) {
    const std::string tail = base.substr(base.size() - 3);
    if (tail == ".x1" || tail == ".x2") base.resize(base.size() - 3);
  }
  return base + "." + PlatformName(platform);
}

std::string GraphicPlatformUtils::GetAtlasDataPath(const std::string& atlasName, GraphicPlatform platform) {
  // Animals for x2 gives "GraphicPlatforms/AtlasesData/Animals.x2.asset".
  return std::string(GraphicPlatformsFolderName) + "/" + AtlasesDataFolderName + "/" +
         GetAtlasName(atlasName, platform) + AtlasesHolderFileExtension;
}

}  // namespace GraphicPlatforms
