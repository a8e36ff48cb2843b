// The engine-wide RGBA8 pixel.
#pragma once
#include "engine/core/Color32.h"
