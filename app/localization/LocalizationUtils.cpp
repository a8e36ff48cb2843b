/*
 * Builds language file paths, relative ones for resource loading and full ones under the first
 * resources root.
 */
#include "app/localization/LocalizationUtils.h"

#include <filesystem>

#include "engine/storage/Resources.h"

namespace Localization {
namespace {
std::filesystem::path ResourcesFolder() {
  auto roots = engine::Resources::Roots();
  // With no roots the folder is an empty path, so the "full" paths stay relative, such as
  // "Localization/Text/en.json".
  return roots.empty() ? std::filesystem::path() : roots.front();
}
}  // namespace

std::string LocalizationUtils::GetLanguageFileResourcesPath(const std::string& code) {
  return std::string(kLocalizationFolder) + "/" + code + ".json";
}

std::string LocalizationUtils::GetLanguageFileFullPath(const std::string& code) {
  return (ResourcesFolder() / GetLanguageFileResourcesPath(code)).string();
}

std::string LocalizationUtils::GetLocalizationFolderFullPath() {
  return (ResourcesFolder() / kLocalizationFolder).string();
}

}  // namespace Localization
