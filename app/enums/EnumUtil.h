// Every value of a named enum, in declaration order (for lists of levels, popups and the like).
#pragma once
#include <vector>

#include "app/enums/StringEnumConverter.h"

namespace Common {

class EnumUtil {
 public:
  template <Utils::NamedEnum T>
  static std::vector<T> GetValues() {
    std::vector<T> values;
    for (const auto& entry : EnumNamesOf(T{})) values.push_back(entry.value);
    return values;
  }
};

}  // namespace Common
