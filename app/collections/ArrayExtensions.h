// Copying part of an array.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Common {

class ArrayExtensions {
 public:
  // A range that runs past the data is cut to what there is, with a log line.
  template <typename T>
  static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
    int size = static_cast<int>(data.size());
    if (index < 0 || length < 0 || index > size || length > size - index) {
      engine::Log::Error("SubArray: " + std::to_string(length) + " items from " + std::to_string(index) + " of " +
                         std::to_string(size) + "; cut to the data");
      index = std::clamp(index, 0, size);
      length = std::clamp(length, 0, size - index);
    }
    return std::vector<T>(data.begin() + index, data.begin() + index + length);
  }
};

}  // namespace Common
