#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/sound/SoundFixture.h"

using Common::Sounds::SoundGroup;
using Common::Sounds::VoiceManager;
using sound_test::SoundFixture;

namespace {

class VoiceManagerTest : public SoundFixture {};

// What happens to a second voice asked for while a first one (key v_b, 0.5 s) speaks: events are
// "<name>@<frame>"; the first starts before frame 1, the second is asked for after it.
TEST_F(VoiceManagerTest, SecondVoiceWaitsIsDroppedOrInterruptsByPriority) {
  struct Case {
    const char* name;
    const char* key;
    int priority;
    std::vector<std::string> events;
    const char* speakingAfter;  // key speaking right after the request
  };
  const Case cases[] = {
      // Equal priority waits; it starts when the first ends, before the first's callback runs.
      {"equal, other key", "v_c", 0, {"first@30", "second@60"}, "v_b"},
      // The same key at the same priority vanishes without a callback.
      {"equal, same key", "v_b", 0, {"first@30"}, "v_b"},
      {"lower", "v_c", VoiceManager::kRightWrongVoicePriority, {"second@1", "first@30"}, "v_b"},
      {"higher", "v_c", VoiceManager::kTutorialVoicePriority, {"first@1", "second@31"}, "v_c"},
      // A higher voice of the same key still interrupts.
      {"higher, same key", "v_b", VoiceManager::kPopupVoicePriority, {"first@1", "second@31"}, "v_b"},
      {"unknown key", "nope", 0, {"second@1", "first@30"}, "v_b"},
      {"empty key", "", 100, {"second@1", "first@30"}, "v_b"},
      {"clip missing", "missing", 100, {"second@1", "first@30"}, "v_b"},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    frame = 0;
    voices->PlayVoice("v_b", "", Note("first"), VoiceManager::kSceneVoicePriority);
    Frame();
    voices->PlayVoice(c.key, "", Note("second"), c.priority);
    EXPECT_EQ(voices->CurrentVoiceKey(), c.speakingAfter);
    Frames(90);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(voices->IsSpeaking());
    EXPECT_FALSE(sounds->IsPlayedGroup(SoundGroup::Voice));
  }
}

TEST_F(VoiceManagerTest, NextQueuedVoiceStartsBeforeTheFinishedVoicesCallback) {
  Boot();
  std::string speakingInCallback;
  voices->PlayVoice(
      "v_b", "", [&] { speakingInCallback = voices->CurrentVoiceKey(); }, 0);
  voices->PlayVoice("v_c", "", nullptr, 0);
  Seconds(0.6);
  EXPECT_EQ(speakingInCallback, "v_c");
}

TEST_F(VoiceManagerTest, HigherVoiceRunsEveryQueuedCallbackThenTheStoppedOneThenSpeaks) {
  Boot();
  voices->PlayVoice("v_a", "", Note("scene"), 0);
  voices->PlayVoice("v_b", "", Note("queued 1"), 0);
  voices->PlayVoice("v_c", "", Note("queued 2"), 0);
  EXPECT_EQ(voices->QueueCount(), 2u);
  voices->PlayTutorialVoice("v_d", "", Note("tutorial"));
  EXPECT_EQ(events, (std::vector<std::string>{"queued 1@1", "queued 2@1", "scene@1"}));
  EXPECT_EQ(voices->CurrentVoiceKey(), "v_d");
  EXPECT_FALSE(sounds->IsPlayed("v_a"));
  EXPECT_EQ(voices->QueueCount(), 0u);
  Seconds(0.6);
  EXPECT_EQ(events.back(), "tutorial@31");
}

TEST_F(VoiceManagerTest, StoppingAndClearingRunCallbacksAsAsked) {
  Boot();
  voices->PlayVoice("v_a", "", Note("a"), 0);
  voices->PlayVoice("v_b", "", Note("b"), 0);
  voices->PlayVoice("v_c", "", Note("c"), 0);
  voices->ClearQueue(false);
  EXPECT_TRUE(events.empty());
  voices->PlayVoice("v_b", "", Note("b"), 0);
  voices->StopCurrentVoice();  // a's callback, then the queued b speaks
  EXPECT_EQ(events, (std::vector<std::string>{"a@1"}));
  EXPECT_EQ(voices->CurrentVoiceKey(), "v_b");
  EXPECT_TRUE(sounds->IsPlayed("v_b"));
  voices->PlayVoice("v_c", "", Note("c"), 0);
  voices->StopCurrentVoiceAndQueue(false);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@1"}));  // the queued c is dropped silently
  EXPECT_FALSE(voices->IsSpeaking());
  EXPECT_FALSE(sounds->IsPlayedGroup(SoundGroup::Voice));
  voices->StopCurrentVoiceAndQueue(true);  // nothing speaks: nothing happens
  voices->StopCurrentVoice();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(VoiceManagerTest, SceneChangeEndsTheVoiceAndTheQueueSpeaksIntoTheNewScene) {
  Boot();
  voices->PlayVoice("v_a", "", Note("a"), 0);
  voices->PlayVoice("v_b", "", Note("b"), 0);
  levels->StartLoadLevel(LevelId::Coloring, false);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1"}));
  EXPECT_EQ(voices->CurrentVoiceKey(), "v_b");
  EXPECT_TRUE(sounds->IsPlayed("v_b"));
  Frame();  // the load completes
  Seconds(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@31"}));
}

class RightWrongVoicesTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    Boot([](engine::di::Container& c) { c.Bind<RightWrongVoices>(); });
    praise = &container->Resolve<RightWrongVoices>();
  }
  bool Speaking() const { return sounds->IsPlayedTag(RightWrongVoices::RIGHT_WRONG_VOICES_TAG); }
  RightWrongVoices* praise = nullptr;
};

TEST_F(RightWrongVoicesTest, PraiseSpeaksOnEveryOtherSuccessAndNeverRepeatsALine) {
  std::vector<bool> spoke;
  std::string previous;
  for (int call = 1; call <= 9; ++call) {
    praise->PlayPositive();
    spoke.push_back(Speaking());
    if (Speaking()) {
      EXPECT_NE(praise->PreviousVoice(), previous) << "call " << call;
      EXPECT_EQ(praise->PreviousVoice().rfind("v_Common.Possitive_", 0), 0u);
      previous = praise->PreviousVoice();
    }
    Seconds(0.6);
  }
  EXPECT_EQ(spoke, (std::vector<bool>{true, false, true, false, true, false, true, false, true}));
}

TEST_F(RightWrongVoicesTest, NothingIsSaidOrCountedWhileAPraiseSpeaks) {
  praise->PlayPositive();  // spoken (1st counted call)
  std::string spoken = praise->PreviousVoice();
  praise->PlayPositive();  // ignored, not counted
  praise->PlayNegative();  // ignored
  EXPECT_EQ(praise->PreviousVoice(), spoken);
  Seconds(0.6);
  praise->PlayPositive();  // 2nd counted call: silent
  EXPECT_FALSE(Speaking());
  // Try-again voices speak on every call and avoid the line just said, praise or not.
  for (int i = 0; i < 6; ++i) {
    std::string before = praise->PreviousVoice();
    praise->PlayNegative();
    ASSERT_TRUE(Speaking());
    EXPECT_NE(praise->PreviousVoice(), before);
    EXPECT_EQ(praise->PreviousVoice().rfind("v_Common.Negative_", 0), 0u);
    Seconds(0.6);
  }
}

TEST_F(RightWrongVoicesTest, PraiseGivesWayToASceneVoice) {
  voices->PlayVoice("v_a", "", nullptr, VoiceManager::kSceneVoicePriority);
  praise->PlayPositive();
  EXPECT_FALSE(Speaking());
  EXPECT_EQ(voices->CurrentVoiceKey(), "v_a");
}

}  // namespace
