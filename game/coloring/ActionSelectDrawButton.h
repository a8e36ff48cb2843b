// A button that opens its set level with its set load-screen choice, and nothing else.
#pragma once
#include "ui/buttons/LevelChangerButton.h"

class ActionSelectDrawButton : public LevelChangerButton {};
