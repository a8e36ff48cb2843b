/*
 * Puts together the version text for the screen and switches debug-only objects off in other
 * builds. Each time the label is enabled it collects the app version, the build type's name and
 * the build number, then formats them; the number is kept in a static string shared by all
 * callers.
 */
#include "app/debug/BuildVersionHolder.h"

#include <cctype>

#include "app/enums/StringEnumConverter.h"
#include "app/platform/AppPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"

namespace app_version {
// The pointer itself is not const, which gives it external linkage; a const pointer would be local
// to its defining file and this declaration would not link.
extern const char* kVersionName;
}

namespace Common {

std::string BuildVersionHolder::GetVersion() {
  if (_loadedVersion.empty()) Load();
  return _loadedVersion;
}

void BuildVersionHolder::Load() { _loadedVersion = engine::Resources::LoadText(kVersionResource).value_or(""); }

std::string FormatBuildVersionLabel(const std::string& appVersion, const std::string& buildTypeName,
                                    const std::string& build, bool debugBuild) {
  std::string letter;
  // front() needs a non-empty string. Without a type name the letter is left out: v1.0(7) instead
  // of v1.0f(7).
  if (!buildTypeName.empty())
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(buildTypeName.front())));
  return "v" + appVersion + letter + "(" + build + (debugBuild ? "d" : "") + ")";
}

void BuildVersionLabel::Inject(engine::di::Container& c) {
  _contentService = c.TryResolve<ContentService::IContentService>();
}

void BuildVersionLabel::OnEnable() {
  if (!_textMesh) return;
  std::string type;
  if (_contentService)
    type = std::string(Utils::StringEnumConverter::NameOf(_contentService->BuildType()).value_or(""));
  _textMesh->SetText(FormatBuildVersionLabel(app_version::kVersionName, type, BuildVersionHolder::GetVersion(),
                                             AppPlatform::IsDebugBuild()));
}

void DebugBuildObject::Awake() { gameObject()->SetActive(AppPlatform::IsDebugBuild()); }

}  // namespace Common
