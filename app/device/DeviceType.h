// Phone or tablet, from the screen's physical diagonal.
#pragma once

enum class DeviceType { none = 0, phone = 1, tablet = 2 };
