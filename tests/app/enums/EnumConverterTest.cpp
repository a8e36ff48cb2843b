/*
 * Tests how enums are written to and read from JSON by name. Each test enum has a name table,
 * returned by an EnumNamesOf overload beside it, and two also name a converter through
 * EnumConverterOf. Shade shows the plain reader, SafeShade the same values with a fallback, and
 * NoZero a fallback that can't apply.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/enums/DefaultUnknownEnumConverter.h"
#include "app/enums/EnumJsonSerializer.h"
#include "app/session/CharacterID.h"
#include "app/session/DrawMode.h"

namespace enum_test {

enum class Shade { Unknown = 0, Red = 1, Green = 2 };
// The parameter only carries the type. The overload stands in the enum's own namespace so that
// argument-dependent lookup finds it from code elsewhere.
constexpr auto EnumNamesOf(Shade) {
  using N = Common::Utils::EnumName<Shade>;
  return std::array{N{Shade::Unknown, "Unknown"}, N{Shade::Red, "Red"}, N{Shade::Green, "Green"}};
}

// The same values, with the fallback attached.
enum class SafeShade { Unknown = 0, Red = 1, Green = 2 };
constexpr auto EnumNamesOf(SafeShade) {
  using N = Common::Utils::EnumName<SafeShade>;
  return std::array{N{SafeShade::Unknown, "Unknown"}, N{SafeShade::Red, "Red"}, N{SafeShade::Green, "Green"}};
}
constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(SafeShade) { return {}; }

// A fallback to a number the enum does not define does not apply.
enum class NoZero { One = 1, Two = 2 };
// No entry has the value 0, which is the number the default converter falls back to, so a bad
// value still fails the read.
constexpr auto EnumNamesOf(NoZero) {
  using N = Common::Utils::EnumName<NoZero>;
  return std::array{N{NoZero::One, "One"}, N{NoZero::Two, "Two"}};
}
constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(NoZero) { return {}; }

}  // namespace enum_test

namespace {
using enum_test::NoZero;
using enum_test::SafeShade;
using enum_test::Shade;
using nlohmann::json;

TEST(EnumConverter, WritesNamesAndANumberOnlyForAValueWithoutName) {
  EXPECT_EQ(json(CharacterID::Gobbi).dump(), "\"Gobbi\"");
  EXPECT_EQ(json(DrawMode::Character).dump(), "\"Character\"");
  EXPECT_EQ(json(static_cast<Shade>(7)).dump(), "7");
  EXPECT_EQ(json(SafeShade::Green).dump(), "\"Green\"");
}

TEST(EnumConverter, ReadsNamesInAnyCaseAndNumbers) {
  // A number inside a string counts as a number too: "1" reads as Red.
  const std::pair<json, Shade> cases[] = {
      {"Red", Shade::Red}, {"green", Shade::Green}, {"GREEN", Shade::Green}, {2, Shade::Green}, {"1", Shade::Red}};
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(text.get<Shade>(), value) << text;
    EXPECT_EQ(text.get<SafeShade>(), static_cast<SafeShade>(value)) << text;
  }
}

TEST(EnumConverter, AnUnknownValueFailsTheReadUnlessTheFallbackIsAttached) {
  // None of these is a name or a whole number, the empty string included.
  const json unknown[] = {"Purple", "", 1.5, nullptr, true, json::object()};
  for (const auto& text : unknown) {
    EXPECT_THROW((void)text.get<Shade>(), std::exception) << text;
    EXPECT_EQ(text.get<SafeShade>(), SafeShade::Unknown) << text;
    EXPECT_THROW((void)text.get<NoZero>(), std::exception) << text;
  }
  // A number that is no value: the plain reader keeps it, the fallback replaces it.
  EXPECT_EQ(json(9).get<Shade>(), static_cast<Shade>(9));
  // 9 is a readable number without a name, so here the fallback gives Unknown where Shade keeps 9.
  EXPECT_EQ(json(9).get<SafeShade>(), SafeShade::Unknown);
  // The argument is the fallback's number, here 2 for Green; a known name such as "Red" is still
  // read as itself.
  Common::Utils::DefaultUnknownEnumConverter toGreen(2);
  EXPECT_EQ(toGreen.ReadJson<SafeShade>(json("Purple")), SafeShade::Green);
  EXPECT_EQ(toGreen.ReadJson<SafeShade>(json("Red")), SafeShade::Red);
}

TEST(EnumConverter, AnUnknownValueInsideARecordOnlyTouchesItsField) {
  json doc = {{"a", "Purple"}, {"b", "Red"}};
  EXPECT_EQ(doc["a"].get<SafeShade>(), SafeShade::Unknown);
  EXPECT_EQ(doc["b"].get<SafeShade>(), SafeShade::Red);
}

}  // namespace
