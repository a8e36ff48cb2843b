// Runs the app: turns the command line's options into the engine's run settings and hands the
// engine the app's hooks: the device profile, the composition root, and the built-in player.
#pragma once
#include "main/AppOptions.h"

int RunApp(const AppOptions& options);
// Prints every registered scene name, one a line, in name order; returns the exit code.
int ListScenes();
