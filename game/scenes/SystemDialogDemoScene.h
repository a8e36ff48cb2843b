// The system dialogs' try-out scene: three buttons that show dialogs of one, two and three
// answers. Opened by name; no scene of the app leads to it.
#pragma once

namespace game {

constexpr const char* kSystemDialogDemoScene = "SystemDialogDemo";

void RegisterSystemDialogDemoScene();

}  // namespace game
