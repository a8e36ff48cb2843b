// The cross-promotion canvas built from its template in a fresh world, with a video player the test
// drives, the events the views raise in order, and a clock stepped frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/input/InputBlockManager.h"
#include "app/platform/AppPlatform.h"
#include "content/crosspromo/views/AdViews.h"
#include "content/crosspromo/views/CrosspromoAdsCanvas.h"
#include "content/crosspromo/views/CrosspromoAdsViewController.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/uikit/UIManager.h"

namespace ZLK::Crosspromo::AdsView::testing {

// Decodes nothing: a clip counts as prepared, ended or failed only when a test invokes
// OnPrepareCompleted, OnEndReached or OnError itself. Play and Stop just flip `playing`, so it
// tells which of the two the view called last.
class FakeVideoPlayer : public ICrosspromoVideoPlayer {
 public:
  void SetUrl(const std::string& path) override { url_ = path; }
  const std::string& url() const override { return url_; }
  void Prepare() override { ++prepares; }
  void Play() override { playing = true; }
  void Stop() override {
    playing = false;
    ++stops;
  }
  std::shared_ptr<engine::Texture> texture() const override { return frame; }

  // One picture handed out from the start, even before Prepare, so a test can check by pointer
  // that a view shows this very texture.
  std::shared_ptr<engine::Texture> frame = engine::Texture::Create(4, 4, {10, 20, 30, 255});
  int prepares = 0;
  int stops = 0;
  bool playing = false;

 private:
  std::string url_;
};

struct Seen {
  std::string what;  // "show", "hide" or "click"
  AdType type;
  MediationNetwork network;
  bool operator==(const Seen&) const = default;
};

// gtest prints a failed comparison of event lists through this; the enums come out as their
// numbers.
inline std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << s.what << " " << static_cast<int>(s.type) << " " << static_cast<int>(s.network);
}

class CrosspromoViewsFixture : public ::testing::Test {
 protected:
  // Input blocks, the debug flag, the screen size and the wall clock are static state that
  // outlives a test, so they are set again before the canvas is built.
  void SetUp() override {
    InputBlockManager::ResetForTests();
    Common::AppPlatform::SetDebugBuild(false);
    engine::Screen::SetSize(1024, 576);
    engine::WallClock::SetStart(kStart);
    engine::Input::Install(world_);
    engine::UIManager::Install(world_);
    // The canvas takes ownership of each player; players_ keeps plain pointers in the order the
    // factory is called, which is what at(0) and at(1) in the tests rely on.
    engine::GameObject* go = BuildCrosspromoAdsCanvas(nullptr, [this](engine::GameObject*, bool) {
      auto p = std::make_unique<FakeVideoPlayer>();
      players_.push_back(p.get());
      return p;
    });
    ASSERT_NE(go, nullptr);
    controller_ = go->GetComponent<CrosspromoAdsViewController>();
    ASSERT_NE(controller_, nullptr);
    controller_->OnShow += [this](AdType t, MediationNetwork n) { seen_.push_back({"show", t, n}); };
    controller_->OnHide += [this](AdType t, MediationNetwork n) { seen_.push_back({"hide", t, n}); };
    controller_->OnClick += [this](AdType t, MediationNetwork n) { seen_.push_back({"click", t, n}); };
    Step();
  }
  void TearDown() override { InputBlockManager::ResetForTests(); }

  void Step() { world_.Step(kFrame); }
  // Steps whole frames until `seconds` more have gone by.
  void Advance(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s is 6 frames even if the division lands a hair
    // below 6.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Step();
  }
  // Goes to the background for `seconds` of wall time: nothing is stepped meanwhile.
  void LeaveApp(double seconds) {
    world_.SetApplicationPause(true);
    away_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    // The clock moves between the pause and the resume, so the resume already sees the later time.
    // SetStart gets kStart plus the whole of away_, so a second absence adds to the first.
    engine::WallClock::SetStart(kStart + away_);
    world_.SetApplicationPause(false);
  }
  static SpritePtr Picture() { return engine::Sprite::Create(engine::Texture::Create(8, 8, {200, 100, 50, 255})); }

  static constexpr double kFrame = 1.0 / 60;
  static inline const std::chrono::system_clock::time_point kStart =
      std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);

  engine::World world_;
  CrosspromoAdsViewController* controller_ = nullptr;
  std::vector<FakeVideoPlayer*> players_;  // banner's first, then the rewarded view's
  std::vector<Seen> seen_;
  std::chrono::system_clock::duration away_{};
};

}  // namespace ZLK::Crosspromo::AdsView::testing
