#include "app/debug/BuildVersionHolder.h"

#include <cctype>

#include "app/platform/AppPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"

namespace Common {

std::string BuildVersionHolder::GetVersion() {
  if (_loadedVersion.empty()) Load();
  return _loadedVersion;
}

void BuildVersionHolder::Load() { _loadedVersion = engine::Resources::LoadText(kVersionResource).value_or(""); }

std::string FormatBuildVersionLabel(const std::string& appVersion, const std::string& buildTypeName,
                                    const std::string& build, bool debugBuild) {
  std::string letter;
  if (!buildTypeName.empty())
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(buildTypeName.front())));
  return "v" + appVersion + letter + "(" + build + (debugBuild ? "d" : "") + ")";
}

void DebugBuildObject::Awake() { gameObject()->SetActive(AppPlatform::IsDebugBuild()); }

}  // namespace Common
