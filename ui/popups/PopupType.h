// How a popup covers the screen: a window over the dim, a full page, or a window without the dim.
#pragma once

enum class PopupType { window = 0, fullscreen = 1, windowWithoutBG = 2 };
