// Binds the mediation test screen: one copy of its template "MediationTestSuiteController",
// inactive until the debug panel opens it.
#pragma once
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"

namespace ZLK::Mediation::TestSuite::MediationTestSuiteInstaller {

inline constexpr const char* kTemplatePath = "MediationTestSuiteController";
// Over the debug panel, under the system dialogs.
inline constexpr float kCanvasDepth = 810;

engine::Prefab Template();
void Install(engine::di::Container& c);

}  // namespace ZLK::Mediation::TestSuite::MediationTestSuiteInstaller
