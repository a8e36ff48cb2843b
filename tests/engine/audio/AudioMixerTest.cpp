/*
 * Checks the decibel conversions and the mixer built from a JSON description: a tree of named
 * groups, plus exposed parameters that each set the level of one group. Tests change a level
 * through a parameter and read the effect from a group's Gain, which also takes in the groups
 * above it. Descriptions that cannot be used must give a null mixer and a log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "support/LogCapture.h"

using namespace engine;

using test_support::LogCapture;

namespace {
// Sfx and Voice give no volume and so sit at 0 dB. Voice has no exposed parameter, which lets
// "VoiceVolume" serve as the unknown name in a later test.
constexpr const char* kThreeGroups = R"({
  "groups": [{"name": "Master", "volume": 0, "children": [
    {"name": "Sfx"}, {"name": "Music", "volume": -6}, {"name": "Voice"}]}],
  "exposed": {"SfxVolume": "Master/Sfx", "MusicVolume": "Master/Music", "MasterVolume": "Master"}
})";
}  // namespace

TEST(Decibels, GainFollowsTwentyLogTenWithASilentFloor) {
  struct Case {
    float db, gain;
  };
  const Case cases[] = {{0, 1.0f},   {-6.0206f, 0.5f},     {-20, 0.1f}, {6.0206f, 2.0f}, {20, 10.0f},
                        {35, 10.0f}, {-79.9f, 1.0116e-4f}, {-80, 0.0f}, {-200, 0.0f}};
  // The tolerance is relative, plus a tiny constant so that the silent cases, whose expected gain
  // is 0, do not get a tolerance of zero. 35 dB gives the same gain as 20 dB because the range is
  // capped there.
  for (const auto& c : cases) EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db << " dB";
  EXPECT_EQ(DecibelsToGain(std::nanf("")), 0.0f);
  EXPECT_FLOAT_EQ(GainToDecibels(0.5f), -6.0206f);
  EXPECT_EQ(GainToDecibels(0.0f), kSilenceDecibels);
  EXPECT_EQ(GainToDecibels(-1.0f), kSilenceDecibels);
}

TEST(AudioMixer, GroupsFormPathsAndGainsMultiplyDownTheTree) {
  auto mixer = AudioMixer::Parse(kThreeGroups, "Test");
  ASSERT_TRUE(mixer);
  auto music = mixer->FindMatchingGroups("Music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->path(), "Master/Music");
  EXPECT_NEAR(music[0]->Gain(), 0.501f, 1e-3f);
  ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
  // Music's own -6 dB is a gain of 0.501, and Master at about -6.02 dB halves it to 0.2506.
  EXPECT_NEAR(music[0]->Gain(), 0.2506f, 1e-3f);
  EXPECT_NEAR(mixer->FindMatchingGroups("Sfx")[0]->Gain(), 0.5f, 1e-4f);
  // Whole segments only: "usic" is not a group, the full path is.
  EXPECT_TRUE(mixer->FindMatchingGroups("usic").empty());
  EXPECT_EQ(mixer->FindMatchingGroups("Master/Voice").size(), 1u);
  EXPECT_TRUE(mixer->FindMatchingGroups("").empty());
}

TEST(AudioMixer, ExposedParametersClampToTheFaderRangeAndRefuseUnknownNames) {
  LogCapture log;
  auto mixer = AudioMixer::Parse(kThreeGroups, "Test");
  ASSERT_TRUE(mixer);
  // Starts at a value the mixer does not hold, so the check below proves that GetFloat wrote to
  // it.
  float db = 1;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_EQ(db, -6.0f);
  // An out-of-range value still counts as success: it is clamped to the nearest end, and reading
  // it back gives the clamped level.
  EXPECT_TRUE(mixer->SetFloat("SfxVolume", -120));
  mixer->GetFloat("SfxVolume", db);
  EXPECT_EQ(db, kSilenceDecibels);
  EXPECT_EQ(mixer->FindMatchingGroups("Sfx")[0]->Gain(), 0.0f);
  EXPECT_TRUE(mixer->SetFloat("SfxVolume", 40));
  mixer->GetFloat("SfxVolume", db);
  EXPECT_EQ(db, kMaxDecibels);
  EXPECT_FALSE(mixer->SetFloat("VoiceVolume", 0));
  EXPECT_FALSE(mixer->GetFloat("VoiceVolume", db));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("VoiceVolume"), std::string::npos);
}

TEST(AudioMixer, GroupOutlivesTheMixerHandleItCameFrom) {
  std::shared_ptr<AudioMixerGroup> sfx;
  {
    auto mixer = AudioMixer::Parse(kThreeGroups, "Test");
    sfx = mixer->FindMatchingGroups("Sfx").at(0);
  }
  // The mixer handle is gone by now, so the group has to keep alive whatever its path and gain are
  // worked out from.
  EXPECT_EQ(sfx->path(), "Master/Sfx");
  EXPECT_FLOAT_EQ(sfx->Gain(), 1.0f);
}

TEST(AudioMixer, UnusableDescriptionsAreRefusedWithALogLine) {
  // One fault per entry, from text that is not JSON to wrong types deeper in. "A/B" is refused as
  // a name because the slash separates the segments of a group path.
  const char* bad[] = {
      "not json",
      "[]",
      R"({"groups": []})",
      R"({"groups": [{"volume": 0}]})",
      R"({"groups": [{"name": "A/B"}]})",
      R"({"groups": [{"name": "A", "volume": "loud"}]})",
      R"({"groups": [{"name": "A", "children": {}}]})",
      R"({"groups": [{"name": "A"}], "exposed": ["AVolume"]})",
  };
  for (const char* text : bad) {
    LogCapture log;
    EXPECT_FALSE(AudioMixer::Parse(text, "Bad")) << text;
    EXPECT_FALSE(log.empty()) << text;
  }
}

TEST(AudioMixer, ParameterNamingAMissingGroupIsSkippedNotFatal) {
  LogCapture log;
  auto mixer = AudioMixer::Parse(R"({"groups": [{"name": "A"}], "exposed": {"X": "Nope", "AVolume": "A"}})", "M");
  ASSERT_TRUE(mixer);
  // Only the parameter whose group exists is kept; the other costs one log line, and the mixer
  // stays usable.
  EXPECT_EQ(mixer->ExposedParameters(), std::vector<std::string>{"AVolume"});
  EXPECT_EQ(log.size(), 1u);
}

TEST(AudioMixer, DeepNestingIsRefusedInsteadOfRecursingWithoutBound) {
  std::string text = R"({"name": "G0"})";
  // Builds the text from the inside out, each pass wrapping it as the only child of a new group.
  // It ends with G199 outermost and G0 innermost, 200 levels deep.
  for (int i = 1; i < 200; ++i) text = R"({"name": "G)" + std::to_string(i) + R"(", "children": [)" + text + "]}";
  LogCapture log;
  EXPECT_FALSE(AudioMixer::Parse(R"({"groups": [)" + text + "]}", "Deep"));
}

TEST(AudioMixer, BuiltInMasterMixerHasTheThreeGroupsAtZeroDecibels) {
  auto mixer = AudioMixer::LoadFromResources("Sounds/MasterMixer");
  ASSERT_TRUE(mixer);
  for (const char* group : {"Sfx", "Music", "Voice"}) {
    auto found = mixer->FindMatchingGroups(group);
    ASSERT_FALSE(found.empty()) << group;
    // A gain of 1 here also means that the groups above are at 0 dB. The loop leaves each group
    // muted, so this check shows too that muting one does not touch the next.
    EXPECT_FLOAT_EQ(found[0]->Gain(), 1.0f) << group;
    float db = -1;
    ASSERT_TRUE(mixer->GetFloat(std::string(group) + "Volume", db)) << group;
    EXPECT_EQ(db, 0.0f);
    // The parameter drives exactly the group the sounds are routed to.
    mixer->SetFloat(std::string(group) + "Volume", kSilenceDecibels);
    EXPECT_EQ(found[0]->Gain(), 0.0f) << group;
  }
}

TEST(AudioMixer, MissingResourceGivesNullAndALogLine) {
  LogCapture log;
  EXPECT_FALSE(AudioMixer::LoadFromResources("Sounds/NoSuchMixer"));
  EXPECT_FALSE(AudioMixer::LoadFromResources("../Sounds/MasterMixer"));
  // One line for the missing file and one for the path that climbs out of the folder.
  EXPECT_EQ(log.size(), 2u);
}
