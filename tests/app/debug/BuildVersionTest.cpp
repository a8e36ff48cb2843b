/*
 * Checks the version label for several mixes of build type, build number and debug flag, and that
 * a debug-only object is active just in debug builds.
 */
#include <gtest/gtest.h>

#include "app/debug/BuildVersionHolder.h"
#include "app/platform/AppPlatform.h"
#include "engine/core/World.h"

using namespace Common;

TEST(BuildVersion, LabelTextFromVersionBuildTypeAndBuild) {
  struct Row {
    const char* type;
    const char* build;
    bool debug;
    const char* expected;
  };
  // The type adds its first letter in lower case and a debug build adds d after the number; empty
  // parts add nothing, but the brackets stay.
  const Row rows[] = {{"Freemium", "7", false, "v1.0f(7)"},
                      {"Premium", "7", true, "v1.0p(7d)"},
                      {"Freemium", "", false, "v1.0f()"},
                      {"Freemium", "", true, "v1.0f(d)"},
                      {"", "3", false, "v1.0(3)"}};
  for (const Row& r : rows) EXPECT_EQ(FormatBuildVersionLabel("1.0", r.type, r.build, r.debug), r.expected);
}

TEST(BuildVersion, DebugBuildObjectExistsOnlyInDebugBuilds) {
  for (bool debug : {false, true}) {
    AppPlatform::SetDebugBuild(debug);
    engine::World world;
    auto* go = world.CreateGameObject("debug only");
    go->AddComponent<DebugBuildObject>();
    EXPECT_EQ(go->activeSelf(), debug);
  }
}
