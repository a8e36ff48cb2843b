// Paths of the language text files: as built-in resources, and on disk for the content tooling.
#pragma once
#include <string>

namespace Localization {

class LocalizationUtils {
 public:
  static constexpr const char* kLocalizationFolder = "Localization/Text";

  // "Localization/Text/{code}.json"
  static std::string GetLanguageFileResourcesPath(const std::string& code);
  // The file on disk, in the resources root the run reads (our "Resources" folder).
  static std::string GetLanguageFileFullPath(const std::string& code);
  static std::string GetLocalizationFolderFullPath();
};

}  // namespace Localization
