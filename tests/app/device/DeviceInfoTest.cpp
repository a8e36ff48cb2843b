/*
 * Tests how screen size, density, orientation and safe area turn into device classes, insets
 * measured from the top, and anchor offsets. A test feeds a profile to Screen and DeviceScreen,
 * constructs a DeviceInfo, which fixes the classes, and calls Tick, which takes over the safe area
 * and raises the change events. Results are read through static members, so they are shared state:
 * the values have to be fed before the constructor or the Tick that should see them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/device/DeviceInfo.h"
#include "app/device/DeviceScreen.h"
#include "app/device/SafeAreaUtils.h"
#include "engine/render/Screen.h"

using namespace Common;
using engine::Rect;

namespace {

// A device profile: screen, density, how it is held and the platform's safe area (y from the bottom).
struct Profile {
  int width, height;
  float dpi;
  ScreenOrientation orientation;
  Rect safeArea;
};

class DeviceInfoTest : public ::testing::Test {
 protected:
  void Use(const Profile& p) {
    engine::Screen::SetSize(p.width, p.height);
    engine::Screen::SetDpi(p.dpi);
    DeviceScreen::SetOrientation(p.orientation);
    DeviceScreen::SetSafeArea(p.safeArea);
  }
};

// The tolerance is needed because the factors 0.9 and 0.3 have no exact float form.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST(DeviceClassification, TypeAndAspectClassFromTheScreen) {
  struct Row {
    int w, h;
    float dpi;
    DeviceType type;
    DeviceAspectRatio ratio;
  };
  // The type follows from the diagonal in inches: 2560 x 1600 has a diagonal of about 3019 pixels,
  // and 3019 / 320 is 9.43, above 6.9, so a tablet. The ratio is the long side over the short one,
  // matched to the nearest class, which is why a square ends up as 4x3.
  const std::vector<Row> rows = {
      {2560, 1600, 320, DeviceType::tablet, DeviceAspectRatio::ratio_16x10},   // 9.43 inches
      {1080, 2340, 420, DeviceType::phone, DeviceAspectRatio::ratio_217x100},  // 2.1667, not 2x1
      {1000, 1000, 300, DeviceType::phone, DeviceAspectRatio::ratio_4x3},      // square: ratio 1
      {1080, 1920, 0, DeviceType::tablet, DeviceAspectRatio::ratio_16x9},      // no density: tablet
      {2048, 1536, 264, DeviceType::tablet, DeviceAspectRatio::ratio_4x3},
      {1242, 2688, 458, DeviceType::phone, DeviceAspectRatio::ratio_217x100},
      {540, 960, 160, DeviceType::phone, DeviceAspectRatio::ratio_16x9},  // 6.88 inches: not above 6.9
      {1440, 2880, 560, DeviceType::phone, DeviceAspectRatio::ratio_2x1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.w << "x" << r.h << "@" << r.dpi);
    EXPECT_EQ(DeviceInfo::DeviceTypeFor(r.w, r.h, r.dpi), r.type);
    EXPECT_EQ(DeviceInfo::AspectRatioFor(DeviceInfo::AspectRatioRawFor(r.w, r.h)), r.ratio);
  }
  EXPECT_FLOAT_EQ(DeviceInfo::AspectRatioRawFor(2560, 1600), 1.6f);
  EXPECT_FLOAT_EQ(DeviceInfo::AspectRatioRawFor(1600, 2560), 1.6f);
  // An empty screen gives 1 instead of a division by zero.
  EXPECT_FLOAT_EQ(DeviceInfo::AspectRatioRawFor(0, 0), 1.0f);
}

TEST(DeviceClassification, EqualDistanceGoesToTheEarlierClass) {
  // Halfway between 3x2 (1.5) and 16x10 (1.6).
  EXPECT_EQ(DeviceInfo::AspectRatioFor(1.55f), DeviceAspectRatio::ratio_3x2);
  // This is the next float above 1.55f, as floats lie about 1.2e-7 apart here, so the smallest
  // possible step already tips the choice.
  EXPECT_EQ(DeviceInfo::AspectRatioFor(1.5500001f), DeviceAspectRatio::ratio_16x10);
}

TEST_F(DeviceInfoTest, ConstructionFixesTheClassesAndLeavesTheSafeAreaEmpty) {
  Use({2560, 1600, 320, ScreenOrientation::LandscapeLeft, {0, 0, 2560, 1600}});
  DeviceInfo info;
  EXPECT_EQ(DeviceInfo::DeviceType(), DeviceType::tablet);
  EXPECT_FLOAT_EQ(DeviceInfo::DeviceAspectRatioRaw(), 1.6f);
  EXPECT_EQ(DeviceInfo::DeviceAspectRatio(), DeviceAspectRatio::ratio_16x10);
  EXPECT_EQ(DeviceInfo::ScreenOrientation(), ScreenOrientation::LandscapeLeft);
  // The profile has a full-screen safe area, yet the rectangles stay empty until the first Tick.
  EXPECT_EQ(DeviceInfo::SafeArea(), Rect{});
  EXPECT_EQ(DeviceInfo::SafeAreaRaw(), Rect{});
}

TEST_F(DeviceInfoTest, SafeAreaIsMeasuredFromTheTopAndScaledInLandscape) {
  struct Row {
    const char* name;
    Profile profile;
    Rect raw;  // y from the top
    Rect scaled;
  };
  // The platform's y becomes a distance from the top: in portrait, 2436 - 102 - 2202 = 132. In
  // landscape only the side insets are scaled, the notch side by 0.9 and the other by 0.3. With
  // 132 on both sides in landscape left, x is 118.8 and the width 2340 - (118.8 + 39.6) = 2181.6,
  // while the height of 1017 stays.
  const std::vector<Row> rows = {
      {"landscape left, notch on the left",
       {2340, 1080, 400, ScreenOrientation::LandscapeLeft, {132, 0, 2208, 1080}},
       {132, 0, 2208, 1080},
       {118.8f, 0, 2221.2f, 1080}},
      {"landscape right, notch on the right",
       {2340, 1080, 400, ScreenOrientation::LandscapeRight, {0, 0, 2208, 1080}},
       {0, 0, 2208, 1080},
       {0, 0, 2340 - 0.9f * 132, 1080}},
      {"landscape left, both sides and a bottom bar",
       {2340, 1080, 400, ScreenOrientation::LandscapeLeft, {132, 63, 2076, 1017}},
       {132, 0, 2076, 1017},
       {118.8f, 0, 2340 - (118.8f + 0.3f * 132), 1017}},
      {"portrait keeps the insets",
       {1125, 2436, 458, ScreenOrientation::Portrait, {0, 102, 1125, 2202}},
       {0, 132, 1125, 2202},
       {0, 132, 1125, 2202}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Use(r.profile);
    DeviceInfo info;
    // SafeAreaUtils works from the fed values directly, so it is right before Tick; the copies in
    // DeviceInfo are right only after it.
    ExpectRect(SafeAreaUtils::GetSafeAreaZoneRaw(), r.raw);
    ExpectRect(SafeAreaUtils::GetSafeAreaZone(), r.scaled);
    info.Tick();
    ExpectRect(DeviceInfo::SafeAreaRaw(), r.raw);
    ExpectRect(DeviceInfo::SafeArea(), r.scaled);
  }
}

TEST_F(DeviceInfoTest, TickRaisesEventsOnlyOnChange) {
  Use({2340, 1080, 400, ScreenOrientation::LandscapeLeft, {132, 0, 2208, 1080}});
  DeviceInfo info;
  std::vector<ScreenOrientation> turns;
  int safeAreaChanges = 0;
  info.OnScreenOrientationChange.Add([&](ScreenOrientation o) { turns.push_back(o); });
  info.OnSafeAreaChange.Add([&] { ++safeAreaChanges; });

  info.Tick();
  // The constructor already took the orientation, so the first Tick sees no turn.
  EXPECT_TRUE(turns.empty());
  EXPECT_EQ(safeAreaChanges, 2) << "both rectangles leave their empty start values";
  info.Tick();
  EXPECT_EQ(safeAreaChanges, 2);

  // Turned over: the notch is now on the right.
  DeviceScreen::SetOrientation(ScreenOrientation::LandscapeRight);
  DeviceScreen::SetSafeArea(Rect{0, 0, 2208, 1080});
  info.Tick();
  EXPECT_EQ(turns, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeRight});
  // The raw and the scaled rectangle each raise an event of their own, so this turn adds two.
  EXPECT_EQ(safeAreaChanges, 4);
  ExpectRect(DeviceInfo::SafeArea(), {0, 0, 2340 - 0.9f * 132, 1080});
  info.Tick();
  EXPECT_EQ(turns.size(), 1u);
  EXPECT_EQ(safeAreaChanges, 4);

  // Only the orientation factors change: the raw area stays, so one safe-area event.
  DeviceScreen::SetOrientation(ScreenOrientation::Portrait);
  info.Tick();
  EXPECT_EQ(turns.size(), 2u);
  // The raw width stays 2208, while the scaled one drops from 2221.2 to 2208 because portrait does
  // not shrink insets.
  EXPECT_EQ(safeAreaChanges, 5);
}

TEST_F(DeviceInfoTest, WithoutFedValuesTheWindowIsTheSafeArea) {
  engine::Screen::SetSize(540, 960);
  engine::Screen::SetDpi(160);
  DeviceInfo info;
  info.Tick();
  // With no orientation fed, the window's shape decides: taller than wide is portrait, wider than
  // tall is landscape left.
  EXPECT_EQ(DeviceInfo::ScreenOrientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(DeviceInfo::SafeArea(), (Rect{0, 0, 540, 960}));
  engine::Screen::SetSize(960, 540);
  info.Tick();
  EXPECT_EQ(DeviceInfo::ScreenOrientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(DeviceInfoTest, AnchorOffsetsKeepEdgesInsideTheSafeArea) {
  // 1000 x 2000 portrait; insets left 100, right 200, top 200, bottom 100 (the platform's y counts
  // from the bottom); the camera shows 5 x 10 world units.
  Use({1000, 2000, 400, ScreenOrientation::Portrait, {100, 100, 700, 1700}});
  DeviceInfo info;
  info.Tick();
  ExpectRect(DeviceInfo::SafeArea(), {100, 200, 700, 1700});
  const engine::Vec2 extents{5, 10};
  struct Row {
    AnchorPoint point;
    float x, y;
  };
  // Offsets are hundredths of a world unit, pointing inwards. The left inset is 100 / 1000 of 5
  // units, 0.5 or 50; the top one is 200 / 2000 of 10 units, 1 or -100. Centred axes and an
  // unknown point get 0.
  const std::vector<Row> rows = {
      {AnchorPoint::UpperLeft, 50, -100},  {AnchorPoint::UpperCenter, 0, -100}, {AnchorPoint::UpperRight, -100, -100},
      {AnchorPoint::MiddleLeft, 50, 0},    {AnchorPoint::MiddleCenter, 0, 0},   {AnchorPoint::MiddleRight, -100, 0},
      {AnchorPoint::LowerLeft, 50, 50},    {AnchorPoint::LowerCenter, 0, 50},   {AnchorPoint::LowerRight, -100, 50},
      {static_cast<AnchorPoint>(9), 0, 0},
  };
  for (const Row& r : rows) {
    engine::Vec2 offset = SafeAreaUtils::GetCurrentOffset(r.point, extents);
    EXPECT_FLOAT_EQ(offset.x, r.x) << static_cast<int>(r.point);
    EXPECT_FLOAT_EQ(offset.y, r.y) << static_cast<int>(r.point);
  }
}

TEST_F(DeviceInfoTest, AnchorOffsetsRoundHalvesToEven) {
  // Left inset 128 of 1024 pixels over 1 world unit: 12.5 rounds to 12; 384 pixels: 37.5 to 38.
  Use({1024, 2048, 400, ScreenOrientation::Portrait, {128, 0, 896, 2048}});
  DeviceInfo info;
  info.Tick();
  EXPECT_FLOAT_EQ(SafeAreaUtils::GetCurrentOffset(AnchorPoint::MiddleLeft, {1, 10}).x, 12);
  DeviceScreen::SetSafeArea(Rect{384, 0, 640, 2048});
  info.Tick();
  // Both cases are needed: rounding halves up would turn 12.5 into 13, and rounding them down
  // would turn 37.5 into 37.
  EXPECT_FLOAT_EQ(SafeAreaUtils::GetCurrentOffset(AnchorPoint::MiddleLeft, {1, 10}).x, 38);
}
