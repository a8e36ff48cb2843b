/*
 * Drives the cross-promotion views through the controller as an app would, showing ads, pressing
 * back, tapping and letting frames pass, and checks the events, the timers and the input block
 * that result. Time moves only by Advance, Step or LeaveApp, so limits such as 3.3 s against 3.45
 * s are exact to a frame. The rewarded tests follow one ad from its video to its end card, which
 * is the icon group's gift view, and the gift's own tests explain the waits used there. The last
 * tests cover scaling, the banner's place and touch blocking.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/text/TextLabel.h"
#include "tests/content/crosspromo/CrosspromoViewsFixture.h"

namespace ZLK::Crosspromo::AdsView::testing {
namespace {

constexpr MediationNetwork kNet = MediationNetwork::CrosspromoFeatured;

struct BackCase {
  const char* name;
  double pressAt;  // seconds after the show
  bool closes;
};

class InterstitialBackKey : public CrosspromoViewsFixture, public ::testing::WithParamInterface<BackCase> {};

// The close button starts at scale 0 and the back key is ignored until it has finished growing,
// which the cases place between 3.3 s and 3.45 s after the show. ActivateForBackButton is already
// true by then: the interstitial takes the key, yet does not close on it.
TEST_P(InterstitialBackKey, TheBackKeyClosesTheInterstitialOnlyOnceItsCloseButtonIsUp) {
  const BackCase& c = GetParam();
  CrosspromoInterstitialImageView* view = controller_->_interstitialGroupView->interstitialImageView;
  controller_->InterstitialGroupView().Show(kNet, Picture());
  EXPECT_TRUE(controller_->ActivateForBackButton());
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  EXPECT_FLOAT_EQ(view->_closeButton->localScale().x, 0);
  Advance(c.pressAt);
  controller_->BackButtonClick();
  EXPECT_EQ(controller_->InterstitialGroupView().IsShowed(), !c.closes);
  // The whole list is compared, so a hide that comes too early fails the test as surely as a
  // missing one.
  std::vector<Seen> want{{"show", AdType::Interstitial, kNet}};
  if (c.closes) want.push_back({"hide", AdType::Interstitial, kNet});
  EXPECT_EQ(seen_, want);
  // The app's input comes back exactly when the ad closes: a refused back key must leave the block
  // in place.
  EXPECT_EQ(InputBlockManager::IsInputEnabled(), c.closes);
  // A second back after the close changes nothing.
  controller_->BackButtonClick();
  EXPECT_EQ(seen_, want);
}

// gtest allows only letters, digits and underscores in a test name, so the case's index is used
// instead of its wording.
INSTANTIATE_TEST_SUITE_P(Timing, InterstitialBackKey,
                         ::testing::Values(BackCase{"at 2 s", 2.0, false},
                                           BackCase{"as the button grows, at 3.3 s", 3.3, false},
                                           BackCase{"once it is up, at 3.45 s", 3.45, true},
                                           BackCase{"much later", 10, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// A single Click both reports the click and closes the ad, in that order, so a listener hears of
// the click before the hide.
TEST_F(CrosspromoViewsFixture, ClickingTheInterstitialReportsTheClickThenItsHide) {
  controller_->InterstitialGroupView().Show(kNet, Picture());
  controller_->_interstitialGroupView->interstitialImageView->Click();
  EXPECT_EQ(seen_, (std::vector<Seen>{{"show", AdType::Interstitial, kNet},
                                      {"click", AdType::Interstitial, kNet},
                                      {"hide", AdType::Interstitial, kNet}}));
  // Closing also drops the view's reference to the picture.
  EXPECT_EQ(controller_->_interstitialGroupView->interstitialImageView->_image->sprite, nullptr);
  // Hiding an ad already gone reports nothing again: a second hide would reward twice.
  controller_->InterstitialGroupView().Hide();
  EXPECT_EQ(seen_.size(), 3u);
}

struct AwayCase {
  const char* name;
  double awayAt;    // seconds into the countdown when the app leaves
  double away;      // seconds in the background
  float remaining;  // the countdown when the app is back; 0: the close button is up at once
};

class RewardedPause : public CrosspromoViewsFixture, public ::testing::WithParamInterface<AwayCase> {};

// LeaveApp steps no frame, so only the wall clock can account for the time taken off. The player
// is never told that it has prepared, which shows that the countdown runs without a playing video.
TEST_P(RewardedPause, TheCountdownTakesOffTheTimeSpentAway) {
  const AwayCase& c = GetParam();
  CrosspromoRewardedVideoView* view = controller_->_rewardGroupView->rewardedVideoView;
  controller_->RewardGroupView().Show(kNet, "ZLK/Crosspromo/app/en/rewarded.mp4", Picture(), "Dino Draw");
  EXPECT_EQ(view->_videoTimerLabel->text(), "30");
  Advance(c.awayAt);
  EXPECT_NEAR(view->currentTimerValue(), 30 - c.awayAt, 0.05);
  LeaveApp(c.away);
  // One frame for the view to settle after the return; its 1/60 s is well inside the 0.05
  // tolerance below.
  Step();
  if (c.remaining > 0) {
    EXPECT_NEAR(view->currentTimerValue(), c.remaining, 0.05);
    EXPECT_EQ(view->_videoTimerLabel->text(), CrosspromoRewardedVideoView::FormatTimer(c.remaining));
    EXPECT_FALSE(view->_closeVideoButton->interactable());
    controller_->BackButtonClick();  // still counting: nothing
    EXPECT_TRUE(controller_->RewardGroupView().IsShowed());
    // Waits out what is left plus six frames, so that both kinds of case meet in the checks below
    // with the countdown over.
    Advance(c.remaining + 0.1);
  }
  EXPECT_EQ(view->_videoTimerLabel->text(), "X");
  EXPECT_TRUE(view->_closeVideoButton->interactable());
  EXPECT_TRUE(view->BackButtonEnabled());
}

// The time left is 30 less both spans: 30 - 5 - 20 = 5. The other two would fall below zero, 30 -
// 5 - 40 = -15 and 30 - 10 - 21 = -1, and must end the countdown instead of showing a negative
// time.
INSTANTIATE_TEST_SUITE_P(Away, RewardedPause,
                         ::testing::Values(AwayCase{"20 s away at 25 s left", 5, 20, 5},
                                           AwayCase{"40 s away at 25 s left", 5, 40, 0},
                                           AwayCase{"a second longer than the time left", 10, 21, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

// Follows a rewarded ad to its end: the video, the back key once the countdown is over, the end
// card, a click and the close. The hide must wait for the card, since it marks the end of the ad
// as a whole.
TEST_F(CrosspromoViewsFixture, TheRewardedAdEndsOnlyWhenItsEndCardCloses) {
  CrosspromoRewardedVideoView* view = controller_->_rewardGroupView->rewardedVideoView;
  FakeVideoPlayer* player = players_.at(1);
  controller_->RewardGroupView().Show(kNet, "ZLK/Crosspromo/app/en/rewarded.mp4", Picture(), "Dino Draw");
  EXPECT_NE(player->url().find("ZLK/Crosspromo/app/en/rewarded.mp4"), std::string::npos);
  // The picture stays off until the player reports that it is prepared, as there is no frame to
  // show before that.
  EXPECT_FALSE(view->_videoImage->enabled());
  // 0.4 s and then 0.6 s after the show lie on either side of the half-second delay.
  Advance(0.4);
  EXPECT_EQ(player->prepares, 0);
  Advance(0.2);  // prepared after half a second
  EXPECT_EQ(player->prepares, 1);
  player->OnPrepareCompleted.Invoke();
  EXPECT_TRUE(player->playing);
  EXPECT_TRUE(view->_videoImage->enabled());
  EXPECT_EQ(view->_videoImage->texture, player->frame);

  Advance(10);
  controller_->BackButtonClick();  // counting down: nothing
  EXPECT_TRUE(controller_->RewardGroupView().IsShowed());
  // 0.6 + 10 + 20.1 = 30.7 s since the show, just past the 30 s countdown.
  Advance(20.1);
  EXPECT_EQ(view->_videoTimerLabel->text(), "X");
  controller_->BackButtonClick();  // the video gives way to the end card
  EXPECT_FALSE(controller_->RewardGroupView().IsShowed());
  EXPECT_TRUE(controller_->IconGroupView().IsShowed());
  EXPECT_FALSE(player->playing);
  EXPECT_EQ(view->_videoImage->texture, nullptr);
  // No hide yet, although the reward group is no longer showed. The input block also holds across
  // the change from video to card, so the app gets no touch in between.
  EXPECT_EQ(seen_, (std::vector<Seen>{{"show", AdType::Rewarded, kNet}}));
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());

  // The end card lives in the icon group, yet what happens on it is reported as the rewarded ad's;
  // its label is the text given to the reward group's Show.
  BigIconSingleView* card = controller_->_iconGroupView->bigIconSingleView;
  EXPECT_EQ(card->_label->text(), "Dino Draw");
  controller_->BackButtonClick();  // the card's back key waits for the gift to open
  EXPECT_TRUE(controller_->IconGroupView().IsShowed());
  // With no user taps the gift opens on its third automatic tap at 4 s, so the card takes the back
  // key from then on.
  Advance(4.1);
  card->TransitionClick();
  controller_->BackButtonClick();
  EXPECT_FALSE(controller_->IconGroupView().IsShowed());
  EXPECT_EQ(seen_, (std::vector<Seen>{{"show", AdType::Rewarded, kNet},
                                      {"click", AdType::Rewarded, kNet},
                                      {"hide", AdType::Rewarded, kNet}}));
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
}

// In a debug build the countdown starts at one second instead of thirty, so 1.1 s is enough to
// reach the "X".
TEST_F(CrosspromoViewsFixture, AVideoThatFailsGoesStraightToTheEndCardAndADevelopmentBuildCountsOneSecond) {
  Common::AppPlatform::SetDebugBuild(true);
  CrosspromoRewardedVideoView* view = controller_->_rewardGroupView->rewardedVideoView;
  controller_->RewardGroupView().Show(kNet, "missing.mp4", Picture(), "");
  EXPECT_EQ(view->_videoTimerLabel->text(), "01");
  Advance(1.1);
  EXPECT_EQ(view->_videoTimerLabel->text(), "X");
  // The error alone brings up the end card: no back key or close button is pressed.
  players_.at(1)->OnError.Invoke("no such file");
  EXPECT_FALSE(controller_->RewardGroupView().IsShowed());
  EXPECT_TRUE(controller_->IconGroupView().IsShowed());
  // The end and the error of one clip give one end card, not two.
  players_.at(1)->OnEndReached.Invoke();
  // Only the show so far: the card is still up, so the ad has not ended.
  EXPECT_EQ(seen_.size(), 1u);
}

// The banner's video has its own rules: reaching the end does not stop it, a pause only switches
// its picture off, and an error stops the player and lets the texture go.
TEST_F(CrosspromoViewsFixture, TheBannerVideoStopsOnAnErrorAndPausesByHidingItsPicture) {
  CrosspromoBannerVideoView* video = controller_->_bannerGroupView->_bannerVideoView;
  FakeVideoPlayer* player = players_.at(0);
  controller_->BannerGroupView().Show(MediationNetwork::CrosspromoBackFill, "banner.mp4");
  Advance(0.6);
  player->OnPrepareCompleted.Invoke();
  player->OnEndReached.Invoke();  // a banner loops: its end changes nothing
  EXPECT_TRUE(player->playing);
  controller_->BannerGroupView().SetPause(true);
  EXPECT_FALSE(video->_videoImage->enabled());
  // A paused video banner still counts as showed, unlike the image banner further down, for which
  // IsShowed turns false while paused.
  EXPECT_TRUE(controller_->BannerGroupView().IsShowed());
  controller_->BannerGroupView().SetPause(false);
  EXPECT_TRUE(video->_videoImage->enabled());
  player->OnError.Invoke("decoder gave up");
  EXPECT_FALSE(player->playing);
  EXPECT_EQ(video->_videoImage->texture, nullptr);
  // The image banner replaces the video one, which reports its hide.
  controller_->BannerGroupView().Show(MediationNetwork::CrosspromoBackFill, Picture());
  // Three events in all, so pausing and resuming the video reported nothing.
  EXPECT_EQ(seen_, (std::vector<Seen>{{"show", AdType::Banner, MediationNetwork::CrosspromoBackFill},
                                      {"hide", AdType::Banner, MediationNetwork::CrosspromoBackFill},
                                      {"show", AdType::Banner, MediationNetwork::CrosspromoBackFill}}));
  controller_->BannerGroupView().SetPause(true);
  EXPECT_FALSE(controller_->BannerGroupView().IsShowed());
  controller_->BannerGroupView().SetPause(false);
  EXPECT_TRUE(controller_->BannerGroupView().IsShowed());
  // A banner never blocks the app.
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
}

struct GiftCase {
  const char* name;
  int userTapsBefore3s;
  double opensAt;  // when the third tap comes
};

class GiftTaps : public CrosspromoViewsFixture, public ::testing::WithParamInterface<GiftCase> {};

// User taps and automatic taps share one counter, and the third tap opens the gift whoever made
// it. Taps before that never reach the click callback.
TEST_P(GiftTaps, TheGiftOpensOnTheThirdTapAutomaticOrNot) {
  const GiftCase& c = GetParam();
  BigIconSingleView* card = controller_->_iconGroupView->bigIconSingleView;
  int clicks = 0, closes = 0;
  controller_->IconGroupView().Show(
      Picture(), "Dino Draw", [&] { ++clicks; }, [&] { ++closes; });
  for (int i = 0; i < c.userTapsBefore3s; ++i) card->Click();
  EXPECT_EQ(card->clickCounter(), c.userTapsBefore3s);
  // Stops three frames before the expected tap, then goes to three frames after it, which pins the
  // opening to within 0.05 s either way.
  Advance(c.opensAt - 0.05);
  EXPECT_EQ(card->clickCounter(), 2);
  EXPECT_FALSE(card->BackButtonEnabled());
  Advance(0.1);
  EXPECT_EQ(card->clickCounter(), 3);
  EXPECT_TRUE(card->BackButtonEnabled());
  // The back key works from the third tap, but the button stays off until the opening animation is
  // done, so a hurried fourth tap cannot count as a click on the ad.
  EXPECT_FALSE(card->_button->interactable());  // opening
  EXPECT_EQ(card->_animation->lastTrigger(), "open");
  // With two user taps the gift opens at 3 s while the automatic taps at 3.5 s and 4 s are still
  // due; this wait runs past both.
  Advance(2);  // the remaining automatic taps change nothing
  EXPECT_EQ(card->clickCounter(), 3);
  Advance(3);
  EXPECT_TRUE(card->opened());
  EXPECT_TRUE(card->_button->interactable());
  EXPECT_FLOAT_EQ(card->_animation->_buttonClose->localScale().x, 1);
  EXPECT_EQ(clicks, 0);
  // The same Click that counted taps on the closed gift now runs the click callback.
  card->Click();  // open: the promoted app
  EXPECT_EQ(clicks, 1);
  card->CloseClick();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(controller_->IconGroupView().IsShowed());
}

// Automatic taps come at 3, 3.5 and 4 s, and each user tap saves one of them: with none the third
// tap is at 4 s, with one at 3.5 s, with two at 3 s.
INSTANTIATE_TEST_SUITE_P(Taps, GiftTaps,
                         ::testing::Values(GiftCase{"no taps: at the third automatic one", 0, 4.0},
                                           GiftCase{"one tap: at the second", 1, 3.5},
                                           GiftCase{"two taps: at the first", 2, 3.0}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(CrosspromoViewsFixture, TheAutomaticTapsComeAtThreeThreeAndAHalfAndFourSeconds) {
  BigIconSingleView* card = controller_->_iconGroupView->bigIconSingleView;
  controller_->IconGroupView().Show(Picture(), "", {}, {});
  // Each pair is a further wait and the counter after it. The running times are 2.95, 3.05, 3.45,
  // 3.55, 3.95 and 4.05 s, one just before and one just after each tap.
  const std::pair<double, int> steps[] = {{2.95, 0}, {0.1, 1}, {0.4, 1}, {0.1, 2}, {0.4, 2}, {0.1, 3}};
  for (auto [advance, counter] : steps) {
    Advance(advance);
    EXPECT_EQ(card->clickCounter(), counter) << "at " << world_.clock().unscaledTime();
  }
  // Shown again, it starts over.
  card->CloseClick();
  controller_->IconGroupView().Show(Picture(), "", {}, {});
  // The second show must clear the three taps of the first, or the gift would come up already
  // open.
  EXPECT_EQ(card->clickCounter(), 0);
  EXPECT_EQ(card->_animation->lastTrigger(), "reset");
}

struct ScaleCase {
  const char* name;
  float w, h, referenceWidth, coef, scale;
};

// In portrait the scale is 2048 * w / h over the reference width, times the coefficient, and the
// width ratio does not take it above one. For 1080x2400 and 1152 that is 2048 * 0.45 / 1152 = 0.8;
// for 1080x1920 and 1024 the ratio is 1.125 and the result stays 1. Landscape keeps one, and a
// zero height gives one as well.
TEST(CrosspromoGetScale, LandscapeKeepsOnePortraitFitsTheWidth) {
  const ScaleCase cases[] = {
      {"landscape", 2400, 1080, 1024, 1, 1},
      {"square is portrait", 1000, 1000, 1024, 1, 1},
      {"portrait 9:16, width 1024", 1080, 1920, 1024, 1, 1},
      {"portrait 9:20, width 1152", 1080, 2400, 1152, 1, 2048.0f * 0.45f / 1152},
      {"portrait, half coefficient", 1080, 1920, 1152, 0.5f, 0.5f},
      {"no height", 100, 0, 1024, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // GetScale takes the reference width and the coefficient first and the screen size last, the
    // reverse of the order in ScaleCase.
    engine::Vec3 s = CrosspromoAdsViewController::GetScale(c.referenceWidth, c.coef, c.w, c.h);
    EXPECT_NEAR(s.x, c.scale, 1e-5f);
    EXPECT_FLOAT_EQ(s.x, s.z);
  }
}

// Starts from the fixture's landscape screen, turns to portrait and back. The return to exactly 1
// shows that each turn sets the scale afresh and does not multiply the last one.
TEST_F(CrosspromoViewsFixture, TurningTheScreenSwapsTheReferenceAndRescalesTheScaledObjects) {
  engine::Transform* card = controller_->_scaledObjects.at(0)._transform;
  EXPECT_FLOAT_EQ(controller_->ReferenceResolution.x, 2048);
  EXPECT_FLOAT_EQ(card->localScale().x, 1);
  engine::Screen::SetSize(1080, 2400);
  // Called by hand, as no frame is stepped after the screen size changes.
  controller_->OrientationChanged();
  EXPECT_FLOAT_EQ(controller_->ReferenceResolution.x, 1152);
  EXPECT_FLOAT_EQ(controller_->ReferenceResolution.y, 2048);
  EXPECT_NEAR(card->localScale().x, 2048.0f * 0.45f / 1152, 1e-5f);
  // The canvas rect is read next, so the scaler has to lay it out for the new size first.
  controller_->_canvasScaler->Layout();
  // The canvas follows the portrait reference, blending its width and height matches.
  EXPECT_NEAR(controller_->_canvasRect->rect().width, 1080 / std::sqrt((1080.0f / 1152) * (2400.0f / 2048)), 1e-2);
  engine::Screen::SetSize(2400, 1080);
  controller_->OrientationChanged();
  EXPECT_FLOAT_EQ(controller_->ReferenceResolution.x, 2048);
  EXPECT_FLOAT_EQ(card->localScale().x, 1);
}

TEST_F(CrosspromoViewsFixture, TheBannerSitsOnTheSafeAreasBottomEdgeScaledToTheCanvas) {
  engine::CanvasRect* banners = controller_->_bannerGroupView->_bannersRoot;
  Step();  // the first frame's end places it
  EXPECT_TRUE(banners->gameObject()->activeSelf());
  controller_->_canvasScaler->Layout();
  float canvasH = controller_->_canvasRect->rect().height;
  // The coefficient follows the canvas height: 1152 units give 0.8.
  EXPECT_FLOAT_EQ(controller_->_bannerGroupView->screenCoef(), canvasH / 1152 * 0.8f);
  // With the pivot on the bottom edge, scaling the banner grows it upwards and leaves that edge
  // where it is.
  EXPECT_FLOAT_EQ(banners->pivot.y, 0);
  // No safe area inset here: the banner's bottom edge is the canvas's.
  EXPECT_NEAR(banners->rect().y, 0, 1e-3);
}

// Two separate switches go on and off together with the view: InputBlockManager for the app's
// input, and blocksAllInput for touches, which the canvas then keeps from engine::Input.
TEST_F(CrosspromoViewsFixture, AFullScreenViewBlocksTheAppsInputAndTheCanvasTakesEveryTouch) {
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_FALSE(controller_->_canvasScaler->blocksAllInput);
  controller_->IconGroupView().Show(Picture(), "", {}, {});
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  EXPECT_TRUE(controller_->_canvasScaler->blocksAllInput);
  engine::Input::PointerDown(3, {5, 5});
  Step();
  // The pointer is down, yet no touch is counted, because the canvas has taken it.
  EXPECT_EQ(engine::Input::touchCount(), 0);
  // The pointer is lifted while the view is still up, so no finger is left pressed when input
  // comes back.
  engine::Input::PointerUp(3, {5, 5});
  Step();
  controller_->IconGroupView().Hide();
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_FALSE(controller_->_canvasScaler->blocksAllInput);
}

}  // namespace
}  // namespace ZLK::Crosspromo::AdsView::testing
