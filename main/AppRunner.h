// Runs the app: sets up the platform layer (display, input, storage, audio), registers the scenes,
// builds the app context from the composition root, and drives frames in a window (real time) or
// headless (fixed steps under an input script).
#pragma once
#include "main/AppOptions.h"

int RunApp(const AppOptions& options);
