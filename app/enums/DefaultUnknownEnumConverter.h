// Reads an enum text that names no value (or a number that is no value) as a fixed default instead
// of failing the document. An enum opts in by declaring, beside itself,
//   constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(MyEnum) { return {}; }
#pragma once
#include "app/enums/StringEnumConverter.h"

namespace Common::Utils {

class DefaultUnknownEnumConverter : public StringEnumConverter {
 public:
  constexpr DefaultUnknownEnumConverter() = default;
  constexpr explicit DefaultUnknownEnumConverter(int defaultValue) : _defaultValue(defaultValue) {}

  // Only enums that define a value numbered `_defaultValue` fall back; others read as the base does.
  template <NamedEnum E>
  bool AppliesTo() const {
    return IsDefined(static_cast<E>(_defaultValue));
  }

  template <NamedEnum E, typename Json>
  E ReadJson(const Json& j) const {
    if (!AppliesTo<E>()) return StringEnumConverter::ReadJson<E>(j);
    try {
      E value = StringEnumConverter::ReadJson<E>(j);
      if (IsDefined(value)) return value;
    } catch (const EnumJsonError&) {
    }
    return static_cast<E>(_defaultValue);
  }

  int defaultValue() const { return _defaultValue; }

 private:
  int _defaultValue = 0;
};

}  // namespace Common::Utils
