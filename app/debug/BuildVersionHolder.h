// The build number shipped as the text resource "Configs/Version", and the pieces that show which
// build runs: the on-screen version label and an object that exists only in debug builds.
#pragma once
#include <string>

#include "engine/core/Component.h"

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

class DebugBuildObject : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace Common
