// The build number shipped as the text resource "Configs/Version", and the pieces that show which
// build runs: the on-screen version label and an object that exists only in debug builds.
#pragma once
#include <string>

#include "app/content/IContentService.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/text/TextLabel.h"

namespace Common {

class BuildVersionHolder {
 public:
  static constexpr const char* kVersionResource = "Configs/Version";
  // Loads on first use; an empty result is looked up again next time.
  static std::string GetVersion();
  static void Load();
  static void ResetForTests() { _loadedVersion.clear(); }

 private:
  static inline std::string _loadedVersion;
};

// "v{version}{build-type letter}({build}{d in debug builds})", e.g. v1.0f(7).
std::string FormatBuildVersionLabel(const std::string& appVersion, const std::string& buildTypeName,
                                    const std::string& build, bool debugBuild);

// The version text on screen, refreshed whenever it is enabled.
class BuildVersionLabel : public engine::Component {
 public:
  engine::TextLabel* _textMesh = nullptr;
  void Inject(engine::di::Container& c) override;
  void OnEnable() override;

 private:
  ContentService::IContentService* _contentService = nullptr;
};

class DebugBuildObject : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace Common
