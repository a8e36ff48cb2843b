// Records held through std::shared_ptr<Base> carry their run-time type as a "$type" member when it
// differs from Base. A type name found in a file never picks a class by itself: it is looked up in
// the fixed table that the app declares for Base, and an unknown name fails the read. Declare:
//   template <> struct Common::Utils::JsonTypeTable<Base> {
//     static constexpr auto kTypes = std::tuple{JsonType<Derived1>{"Derived1"}, ...};
//   };
// right after the classes, before any code serializes a std::shared_ptr<Base>.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "app/files/SerializerSettings.h"

namespace Common::Utils {

inline constexpr const char* kJsonTypeKey = "$type";

template <typename T>
struct JsonType {
  const char* name;
};

template <typename Base>
struct JsonTypeTable;

template <typename Base>
concept JsonPolymorphic = requires {
  JsonTypeTable<Base>::kTypes;
};

class JsonTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Common::Utils

NLOHMANN_JSON_NAMESPACE_BEGIN
template <typename Base>
struct adl_serializer<std::shared_ptr<Base>, std::enable_if_t<Common::Utils::JsonPolymorphic<Base>>> {
  template <typename Json>
  static void to_json(Json& j, const std::shared_ptr<Base>& value) {
    if (!value) {
      j = nullptr;
      return;
    }
    const std::type_info& actual = typeid(*value);
    if constexpr (!std::is_abstract_v<Base>) {
      if (actual == typeid(Base)) {
        j = static_cast<const Base&>(*value);
        return;
      }
    }
    bool written = false;
    std::apply([&](const auto&... entry) { (TryWrite(j, *value, actual, entry, written), ...); },
               Common::Utils::JsonTypeTable<Base>::kTypes);
    if (!written) throw Common::Utils::JsonTypeError(std::string("type ") + actual.name() + " is not in the table");
  }

  template <typename Json>
  static void from_json(const Json& j, std::shared_ptr<Base>& value) {
    if (j.is_null()) {
      value = nullptr;
      return;
    }
    const bool honourTypes =
        Common::Utils::SerializerSettings::Current().typeNameHandling != Common::Utils::TypeNameHandling::None;
    if (honourTypes && j.is_object() && j.contains(Common::Utils::kJsonTypeKey)) {
      const auto& tag = j.at(Common::Utils::kJsonTypeKey);
      if (!tag.is_string()) throw Common::Utils::JsonTypeError("\"$type\" is not a text");
      const std::string name = tag.template get<std::string>();
      value = nullptr;
      std::apply([&](const auto&... entry) { (TryRead(j, name, entry, value), ...); },
                 Common::Utils::JsonTypeTable<Base>::kTypes);
      if (!value) throw Common::Utils::JsonTypeError("\"$type\" \"" + name + "\" is not a known record type");
      return;
    }
    if constexpr (std::is_abstract_v<Base>) {
      throw Common::Utils::JsonTypeError("a record of an abstract type has no \"$type\"");
    } else {
      value = std::make_shared<Base>(j.template get<Base>());
    }
  }

 private:
  template <typename Json, typename Derived>
  static void TryWrite(Json& j, const Base& value, const std::type_info& actual,
                       const Common::Utils::JsonType<Derived>& entry, bool& written) {
    if (written || actual != typeid(Derived)) return;
    j = static_cast<const Derived&>(value);
    if (Common::Utils::SerializerSettings::Current().typeNameHandling == Common::Utils::TypeNameHandling::Auto)
      j[Common::Utils::kJsonTypeKey] = entry.name;
    written = true;
  }
  template <typename Json, typename Derived>
  static void TryRead(const Json& j, const std::string& name, const Common::Utils::JsonType<Derived>& entry,
                      std::shared_ptr<Base>& value) {
    if (value || name != entry.name) return;
    value = std::make_shared<Derived>(j.template get<Derived>());
  }
};
NLOHMANN_JSON_NAMESPACE_END
