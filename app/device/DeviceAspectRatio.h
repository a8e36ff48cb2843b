// The standard screen shapes layouts are made for, with the long side / short side of each.
#pragma once
#include <array>
#include <utility>

enum class DeviceAspectRatio {
  none = 0,
  ratio_4x3 = 1,
  ratio_3x2 = 2,
  ratio_16x10 = 3,
  ratio_16x9 = 4,
  ratio_2x1 = 5,
  ratio_217x100 = 6,
};

// In the order ties are settled: the earlier class wins.
inline constexpr std::array<std::pair<DeviceAspectRatio, float>, 6> kDeviceAspectRatios{{
    {DeviceAspectRatio::ratio_4x3, 4.0f / 3.0f},
    {DeviceAspectRatio::ratio_3x2, 1.5f},
    {DeviceAspectRatio::ratio_16x10, 1.6f},
    {DeviceAspectRatio::ratio_16x9, 16.0f / 9.0f},
    {DeviceAspectRatio::ratio_2x1, 2.0f},
    {DeviceAspectRatio::ratio_217x100, 2.17f},
}};
