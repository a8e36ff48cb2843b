// The game goes silent while a full-screen ad is shown and comes back after it, however the ad
// ends; banners never touch the volume.
#include <gtest/gtest.h>

#include "ads/AdvertismentController.h"
#include "ads/AdvertismentSoundSwitcher.h"
#include "ads/MediationAdBehavior.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "tests/ads/AdsFakes.h"

namespace ads_test {
namespace {

using Advertisment::Additional::AdvertismentSoundSwitcher;

// The facade and the switcher hold the addresses of members declared above them, so they stand
// last: they are built once the rest exists and destroyed before it.
struct SoundFixture {
  SoundFixture() {
    facade.Initialize();
    switcher.Initialize();
    // Whatever the two Initialize calls queued runs here, and its log lines are dropped, so a test
    // counts only the lines its own events cause.
    Drain();
    debug.lines.clear();
  }
  float Volume() const { return engine::AudioListener::volume(); }
  // The volume looks the same after one mute or two; the count of log lines tells them apart.
  int Logged(bool on) const {
    return debug.Count(std::string("DEBUG_ADS: AdvertismentSoundSwitcher SetGameSound = ") + (on ? "True" : "False"));
  }
  engine::World world;
  FakeDebug debug;
  FakeContent content;
  MediationAdBehavior provider;
  AdvertismentController facade{&debug, &content, &provider, nullptr, nullptr};
  AdvertismentSoundSwitcher switcher{&debug, &facade};
};

TEST(AdvertismentSoundSwitcher, AFullScreenAdMutesAtItsShowAndUnmutesAtItsClose) {
  for (AdType type : {AdType::Interstitial, AdType::Rewarded}) {
    SCOPED_TRACE(ValueName(type));
    // A new fixture for each ad type, so the Logged counts start from zero and the interstitial's
    // lines are not counted again for the rewarded ad.
    SoundFixture f;
    // Raised on an SDK worker, as a network calls back; the switch acts on the main thread.
    std::thread([&] { f.provider.Showed("AdMob<z1>", type); }).join();
    // The join has already ended the worker, so the event was raised; a volume still at 1 shows
    // that it waits for the drain.
    EXPECT_FLOAT_EQ(f.Volume(), 1) << "not before the main thread has it";
    Drain();
    EXPECT_FLOAT_EQ(f.Volume(), 0);
    EXPECT_EQ(f.Logged(false), 1);
    f.provider.Closed("AdMob<z1>", type);
    Drain();
    EXPECT_FLOAT_EQ(f.Volume(), 1);
    EXPECT_EQ(f.Logged(true), 1);
  }
}

TEST(AdvertismentSoundSwitcher, BannersNeverChangeTheVolume) {
  SoundFixture f;
  f.provider.Showed("AdMob<b1>", AdType::Banner);
  Drain();
  EXPECT_FLOAT_EQ(f.Volume(), 1);
  // The interstitial opens first so that the volume is at 0 when the banner's close and failure
  // come; taking either for the end of the ad would bring it back to 1.
  f.provider.Showed("AdMob<i1>", AdType::Interstitial);
  f.provider.Closed("AdMob<b1>", AdType::Banner);
  f.provider.FailedShowed("AdMob<b1>", AdType::Banner);
  Drain();
  EXPECT_FLOAT_EQ(f.Volume(), 0) << "a banner's close or failure does not end a full-screen ad's silence";
  EXPECT_EQ(f.Logged(true), 0);
}

TEST(AdvertismentSoundSwitcher, ASilenceWithoutACloseEndsAtAFailedShowOrTheAppsReturn) {
  {
    SCOPED_TRACE("the show fails after it opened");
    SoundFixture f;
    f.provider.Showed("AdMob<i1>", AdType::Interstitial);
    Drain();
    f.provider.FailedShowed("AdMob<i1>", AdType::Interstitial);
    Drain();
    EXPECT_FLOAT_EQ(f.Volume(), 1);
    EXPECT_EQ(f.Logged(true), 1);
  }
  {
    SCOPED_TRACE("the app comes back and no close was reported");
    SoundFixture f;
    f.world.SetApplicationPause(true);
    f.provider.Showed("IronSource<r1>", AdType::Rewarded);
    Drain();
    EXPECT_FLOAT_EQ(f.Volume(), 0);
    // No drain follows: the app's return restores the volume inside this call.
    f.world.SetApplicationPause(false);
    EXPECT_FLOAT_EQ(f.Volume(), 1);
    EXPECT_EQ(f.Logged(true), 1);
  }
  {
    SCOPED_TRACE("nothing was muted: nothing to bring back");
    SoundFixture f;
    f.provider.FailedShowed("AdMob<i1>", AdType::Interstitial);
    Drain();
    f.world.SetApplicationPause(true);
    f.world.SetApplicationPause(false);
    EXPECT_EQ(f.debug.lines.size(), 1u) << "only the facade's own line";
    EXPECT_FLOAT_EQ(f.Volume(), 1);
  }
}

TEST(AdvertismentSoundSwitcher, DisposedItLeavesTheVolumeAlone) {
  SoundFixture f;
  // The show below still reaches the provider, so a volume of 1 means the disposed switcher no
  // longer acts on it.
  f.switcher.Dispose();
  f.provider.Showed("AdMob<i1>", AdType::Interstitial);
  Drain();
  EXPECT_FLOAT_EQ(f.Volume(), 1);
}

}  // namespace
}  // namespace ads_test
