// Named enums in JSON: writing gives the name (a number for a value that has none), reading
// accepts a name in any case or a number. An enum may choose another converter by declaring
// `EnumConverterOf(MyEnum)`. Include this wherever a named enum is read or written as JSON; the
// build turns nlohmann's own enum-as-number conversion off, so a file that forgets fails to build.
#pragma once
#include <type_traits>

#include <nlohmann/json.hpp>

#include "app/enums/StringEnumConverter.h"

namespace Common::Utils {

template <NamedEnum E>
auto EnumJsonConverterFor() {
  if constexpr (requires(E e) { EnumConverterOf(e); }) {
    return EnumConverterOf(E{});
  } else {
    return StringEnumConverter{};
  }
}

}  // namespace Common::Utils

NLOHMANN_JSON_NAMESPACE_BEGIN
template <typename E>
struct adl_serializer<E, std::enable_if_t<Common::Utils::NamedEnum<E>>> {
  template <typename Json>
  static void to_json(Json& j, E value) {
    Common::Utils::EnumJsonConverterFor<E>().WriteJson(j, value);
  }
  template <typename Json>
  static void from_json(const Json& j, E& value) {
    value = Common::Utils::EnumJsonConverterFor<E>().template ReadJson<E>(j);
  }
};
NLOHMANN_JSON_NAMESPACE_END
