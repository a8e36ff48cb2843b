// Names of enum values, looked up both ways. An enum takes part by declaring, beside itself,
//   constexpr auto EnumNamesOf(MyEnum) { return std::array{EnumName{MyEnum::A, "A"}, ...}; }
// Parsing accepts a name in any case or a number. Kept free of JSON so enum headers stay light;
// the JSON side (names in documents) is EnumJsonSerializer.h, included where JSON is read or written.
#pragma once
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Common::Utils {

template <typename E>
struct EnumName {
  E value;
  std::string_view name;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumNamesOf(e);
};

class EnumJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StringEnumConverter {
 public:
  template <NamedEnum E>
  static std::optional<std::string_view> NameOf(E value) {
    for (const auto& entry : EnumNamesOf(E{}))
      if (entry.value == value) return entry.name;
    return std::nullopt;
  }
  template <NamedEnum E>
  static bool IsDefined(E value) {
    return NameOf(value).has_value();
  }
  // A name (any case) or a decimal number.
  template <NamedEnum E>
  static std::optional<E> Parse(std::string_view text) {
    for (const auto& entry : EnumNamesOf(E{}))
      if (EqualsIgnoreCase(entry.name, text)) return entry.value;
    using U = std::underlying_type_t<E>;
    U number{};
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size() && begin != end) return static_cast<E>(number);
    return std::nullopt;
  }

  template <NamedEnum E, typename Json>
  void WriteJson(Json& j, E value) const {
    if (auto name = NameOf(value)) {
      j = std::string(*name);
    } else {
      j = static_cast<std::underlying_type_t<E>>(value);
    }
  }
  // Throws EnumJsonError for a value that names nothing.
  template <NamedEnum E, typename Json>
  E ReadJson(const Json& j) const {
    using U = std::underlying_type_t<E>;
    if (j.is_string()) {
      if (auto v = Parse<E>(j.template get_ref<const typename Json::string_t&>())) return *v;
      throw EnumJsonError("\"" + j.template get<std::string>() + "\" names no enum value");
    }
    if (j.is_number_integer()) {
      auto n = j.template get<long long>();
      if (n >= static_cast<long long>(std::numeric_limits<U>::min()) &&
          n <= static_cast<long long>(std::numeric_limits<U>::max()))
        return static_cast<E>(n);
    }
    throw EnumJsonError(j.dump() + " is no enum value");
  }

 private:
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char x = a[i], y = b[i];
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    return true;
  }
};

}  // namespace Common::Utils
