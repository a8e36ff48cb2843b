/*
 * Builds the cross-promo ads canvas in a bare world, shows one rewarded clip from the content
 * server's media folder and drives the world by hand at sixty steps a second. The view's cache
 * root is set before Show, which gets only a relative clip path. From there the test follows the
 * video image: enabled, then changing, then gone in favour of the icon group.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/input/InputBlockManager.h"
#include "content/crosspromo/views/AdViews.h"
#include "content/crosspromo/views/CrosspromoAdsCanvas.h"
#include "content/crosspromo/views/CrosspromoAdsViewController.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "support/ContentServer.h"
#include "support/LogCapture.h"

namespace ZLK::Crosspromo::AdsView {
namespace {

// The canvas with the engine's own players, playing the promoted app's served test clip.
TEST(RewardedVideoPlayback, TheServedClipPlaysWithMovingFramesThenGivesWayToTheEndCard) {
  InputBlockManager::ResetForTests();
  engine::Screen::SetSize(1024, 576);
  engine::World world;
  test_support::LogCapture log{engine::LogLevel::Info};
  engine::GameObject* go = BuildCrosspromoAdsCanvas(nullptr);
  ASSERT_NE(go, nullptr);
  auto* controller = go->GetComponent<CrosspromoAdsViewController>();
  CrosspromoRewardedVideoView* view = controller->_rewardGroupView->rewardedVideoView;
  view->_cacheRoot = test_support::ContentServer::MediaRoot();
  int hides = 0;
  controller->OnHide += [&](AdType, MediationNetwork) { ++hides; };

  controller->RewardGroupView().Show(MediationNetwork::CrosspromoFeatured,
                                     "vantrel/Android/Creativity/AppsInfo/com.vantrel.dinodraw/Resources/Rewarded/"
                                     "Rewarded_en.mp4",
                                     nullptr, "Dino Draw");
  auto step = [&] { world.Step(1.0 / 60); };
  int frames = 0;
  // Preparing may take several frames, so this waits for the image, but for 120 steps at most: two
  // seconds of game time.
  while (!view->_videoImage->enabled() && frames < 120) {
    step();
    ++frames;
  }
  ASSERT_TRUE(view->_videoImage->enabled()) << "the clip was never prepared";
  ASSERT_NE(view->_videoImage->texture, nullptr);
  // Kept by value, so the comparison 30 steps (half a second) later is with this picture and not
  // with whatever the texture holds by then.
  std::vector<engine::Color32> first = view->_videoImage->texture->GetPixels();
  for (int i = 0; i < 30; ++i) step();
  ASSERT_TRUE(controller->RewardGroupView().IsShowed());
  EXPECT_NE(view->_videoImage->texture->GetPixels(), first) << "the picture does not move";

  // The clip is shorter than the countdown: its end brings the end card, and the ad is not over.
  for (frames = 0; controller->RewardGroupView().IsShowed() && frames < 1200; ++frames) step();
  EXPECT_FALSE(controller->RewardGroupView().IsShowed());
  EXPECT_TRUE(controller->IconGroupView().IsShowed());
  // Passing from the video to the icon group must not raise OnHide, which stands for the end of
  // the whole ad.
  EXPECT_EQ(hides, 0);
  EXPECT_TRUE(log.Contains("ZLK Rewarded video ended:")) << log.Text();
  InputBlockManager::ResetForTests();
}

}  // namespace
}  // namespace ZLK::Crosspromo::AdsView
