/*
 * Checks the command-line parser without starting the app: argument lists go through Parse to
 * ParseAppOptions, and the tests look at the returned options or at the refusal text. One test
 * covers accepted values; the other two run tables of bad input, the first strict about the
 * wording of the message, the second asking only that there is one. A new bad value can be added
 * as a table row.
 */
#include <gtest/gtest.h>

#include "main/AppOptions.h"

namespace {
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  // The parser always gets a real string to write to, so callers that don't care about the message
  // can leave the pointer out. The text is copied out on success as well as on refusal.
  std::string e;
  auto o = ParseAppOptions(args, e);
  if (error) *error = e;
  return o;
}
}  // namespace

TEST(AppOptions, DeviceProfileAndRunLimits) {
  auto o = Parse({"--headless", "--size", "720x1280", "--dpi", "320", "--safe-area", "0,48,0,96", "--orientation",
                  "landscape", "--frames", "90", "--platform", "ios", "--debug", "--scene", "ShapeColoringDemo"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_FLOAT_EQ(o->dpi, 320);
  ASSERT_TRUE(o->safeAreaInsets);
  // Index 3 is the last number of "0,48,0,96", so this also shows that the order of the four
  // insets is kept.
  EXPECT_FLOAT_EQ((*o->safeAreaInsets)[3], 96);
  EXPECT_EQ(o->orientation, "landscape");
  EXPECT_EQ(*o->frames, 90);
  EXPECT_EQ(o->platform, "ios");
  EXPECT_TRUE(o->debugBuild);
  EXPECT_EQ(o->scene, "ShapeColoringDemo");
  // The seed is an optional, which keeps "none given" distinct from a seed of 0.
  EXPECT_FALSE(o->seed) << "no seed unless one is given";
  // 4294967295 is 2^32 - 1, the largest seed accepted; 4294967296 is among the refused values
  // below.
  auto seeded = Parse({"--seed", "4294967295"});
  ASSERT_TRUE(seeded && seeded->seed);
  EXPECT_EQ(*seeded->seed, 4294967295u);
  auto localized = Parse({"--locale", "ar_EG"});
  ASSERT_TRUE(localized);
  EXPECT_EQ(localized->locale, "ar_EG");
  auto content = Parse(
      {"--content-domain", "content.test", "--content-connect-to", "127.0.0.1:8443", "--content-ca", "/tmp/ca.pem"});
  ASSERT_TRUE(content);
  EXPECT_EQ(content->contentDomain, "content.test");
  EXPECT_EQ(content->contentConnectTo, "127.0.0.1:8443");
  EXPECT_EQ(content->contentCa, "/tmp/ca.pem");
}

// Each value is refused with one line that names its flag and quotes the value.
TEST(AppOptions, ValuesOfTheWrongKindOrOutOfRangeAreRefused) {
  // Spellings such as "nan", "inf", "1e30" and " 5" are ones the standard number conversions can
  // accept, so the parser has to refuse them itself.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"--frames", "2.5"},
      {"--frames", "1e30"},
      {"--frames", "nan"},
      {"--frames", "-3"},
      {"--frames", " 5"},
      {"--seconds", "1e300"},
      {"--size", "nanxnan"},
      {"--size", "infx100"},
      {"--size", "100.5x200"},
      {"--size", "9000x100"},
      {"--dpi", "nan"},
      {"--dpi", "inf"},
      {"--dpi", "0"},
      {"--safe-area", "0,0,0,inf"},
      {"--seed", "nan"},
      {"--data-dir", ""},
      {"--script", ""},
      {"--screenshots", ""},
      {"--scene", ""},
      {"--content-domain", "a/b"},
      {"--content-domain", ".test"},
      {"--content-domain", "a..b"},
      {"--content-domain", ""},
      {"--content-connect-to", "localhost"},
      {"--content-connect-to", "h:99999"},
      {"--content-connect-to", "h:1/x"},
      {"--content-ca", ""},
  };
  for (const auto& [flag, value] : bad) {
    std::string error;
    EXPECT_FALSE(Parse({"--headless", flag, value}, &error)) << flag << " '" << value << "'";
    EXPECT_NE(error.find(flag), std::string::npos) << error;
    // An empty value must still show up as a pair of quotes: for --data-dir the message has to
    // contain ''.
    EXPECT_NE(error.find("'" + value + "'"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(AppOptions, BadValuesAreRefusedWithAReason) {
  // Rows are whole argument lists, not flag and value pairs, so they can also hold a flag with its
  // value missing (--script) and an unknown flag (--whatever).
  const std::vector<std::vector<std::string>> bad = {{"--size", "big"},
                                                     {"--size", "10x10"},
                                                     {"--dpi", "-1"},
                                                     {"--safe-area", "1,2,3"},
                                                     {"--safe-area", "1,2,3,4,5"},
                                                     {"--orientation", "up"},
                                                     {"--frames", "many"},
                                                     {"--seconds", "nan"},
                                                     {"--seconds", "inf"},
                                                     {"--seconds", "-1"},
                                                     {"--platform", "windows"},
                                                     {"--seed", "-1"},
                                                     {"--seed", "1.5"},
                                                     {"--seed", "4294967296"},
                                                     {"--locale", "english"},
                                                     {"--locale", "C"},
                                                     {"--script"},
                                                     {"--whatever"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}
