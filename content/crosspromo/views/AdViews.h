// The cross-promotion ad views on the canvas: single views (one ad on the screen, with the timings
// the child and the parent see) and the group views the ads show into.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "content/crosspromo/views/CrosspromoVideoPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Common {
class DeviceInfo;
class IDebugService;
}  // namespace Common
namespace engine {
class Canvas;
class CanvasButton;
class CanvasImage;
class CanvasRawImage;
class CanvasRect;
class TextLabel;
class Transform;
}  // namespace engine

namespace ZLK::Crosspromo::AdsView {

class CrosspromoAdsViewController;

// What a single view is shown with; each view reads the fields it needs.
struct AdShowArgs {
  MediationNetwork network = MediationNetwork::Unknown;
  SpritePtr sprite;
  std::string videoPath;
  std::string description;
  std::function<void()> clickCallback;
  std::function<void()> closeCallback;
};

// Common to single views and groups, so both can be asked and hidden in the same way.
class AbstractAdView : public engine::Component {
 public:
  virtual bool IsShowed() const = 0;
  virtual void Hide() = 0;
};

// One ad's object on the canvas. Being shown means being active: there is no separate flag, so
// whatever switches the object off also makes IsShowed false.
class AbstractAdSingleView : public AbstractAdView {
 public:
  // Not owned, and may be null; the view then still shows and hides, but nobody is told.
  CrosspromoAdsViewController* _adsViewController = nullptr;

  bool IsShowed() const override;
  void Hide() override;
  // Subclasses replace this where closing takes more than hiding. It does not check
  // BackButtonEnabled itself; the group does that before calling.
  virtual void BackButtonAction() { Hide(); }
  virtual void Show(const AdShowArgs& args);
  virtual void Click() = 0;
  bool BackButtonEnabled() const { return _backButtonEnabled; }

 protected:
  void RefreshState();
  // False after each Show, until the view's own timing allows closing.
  bool _backButtonEnabled = false;
};

// A view of one ad type: its show, hide and click reach the controller as events. A hide reaches it
// once per show, however many times the view is told to hide.
class AbstractAdTypeSingleView : public AbstractAdSingleView {
 public:
  virtual AdType adType() const = 0;
  void Show(const AdShowArgs& args) override;
  void Hide() override;
  void Click() override;
  MediationNetwork network() const { return _mediationNetwork; }

 protected:
  // Kept after a hide, since the hide event is sent with it.
  MediationNetwork _mediationNetwork = MediationNetwork::Unknown;
  bool _shownAd = false;  // between a show event and its hide event
};

// A view whose ad is a single sprite, held only from Show until Hide.
class AbstractCrosspromoImageView : public AbstractAdTypeSingleView {
 public:
  engine::CanvasImage* _image = nullptr;
  void Show(const AdShowArgs& args) override;
  void Hide() override;
};

class CrosspromoBannerImageView : public AbstractCrosspromoImageView {
 public:
  AdType adType() const override { return AdType::Banner; }
  void SetPauseState(bool paused);

 private:
  // True while a pause, and not a real hide, keeps the object off.
  bool _hiddenByPause = false;
};

// A full-screen picture that can only be closed after a wait: the close button grows in late, and
// the back key starts to work when it has finished.
class CrosspromoInterstitialImageView : public AbstractCrosspromoImageView {
 public:
  static constexpr float kCloseButtonDelay = 3.0f;
  static constexpr float kCloseButtonScaleTime = 0.4f;

  // Optional. Its tween is also what unlocks the back key.
  engine::Transform* _closeButton = nullptr;
  void Show(const AdShowArgs& args) override;
  AdType adType() const override { return AdType::Interstitial; }
  // The click event, then the hide event.
  void Click() override;
};

// Plays a clip from the cache folder. The order is Show, a short delay, Prepare, the prepared
// event, Play; PlayerHide undoes it from any of these stages.
class AbstractCrosspromoVideoView : public AbstractAdTypeSingleView {
 public:
  static constexpr float kPrepareDelay = 0.5f;
  static constexpr const char* kLogTag = "DEBUG_ADS";

  Common::IDebugService* _debugService = nullptr;
  engine::CanvasRawImage* _videoImage = nullptr;
  // Owned by the view. The handlers it holds capture the view, so they are removed before either
  // goes.
  std::unique_ptr<ICrosspromoVideoPlayer> _videoPlayer;
  // The folder video paths are relative to; the app's cache folder when empty.
  std::string _cacheRoot;

  void Show(const AdShowArgs& args) override;
  void Inject(engine::di::Container& c) override;
  void OnDestroy() override;

 protected:
  virtual void PrepareCompletedHandler();
  virtual void EndVideoHandler();
  virtual void ErrorVideoHandler(const std::string& message);
  // The common way out for the clip's end and for errors. The rewarded view overrides it to go on
  // to its end card.
  virtual void PlayerHide();
  void LogRed(const std::string& message);

  // The wait before Prepare; killed when the player is stopped, so a hidden view does not start
  // loading.
  engine::tween::Tween _prepareCall;
};

// Unlike the rewarded view it stops its player in Hide, since a banner has no closing stage of its
// own.
class CrosspromoBannerVideoView : public AbstractCrosspromoVideoView {
 public:
  AdType adType() const override { return AdType::Banner; }
  void Hide() override;
  void SetPauseState(bool paused);

 protected:
  void EndVideoHandler() override {}  // a banner clip just loops on

 private:
  bool _paused = false;
};

class CrosspromoIconGroupView;

// A clip with a countdown before it may be closed, then an end card. The view itself is already
// inactive while the card is up, yet its ad counts as shown until the card is closed.
class CrosspromoRewardedVideoView : public AbstractCrosspromoVideoView {
 public:
  // In seconds, as the other times here.
  static constexpr float kReleaseVideoTimer = 30;
  static constexpr float kDevelopmentVideoTimer = 1;
  static constexpr const char* kClosedLabel = "X";

  engine::CanvasButton* _closeVideoButton = nullptr;
  engine::TextLabel* _videoTimerLabel = nullptr;
  // Optional. Without it the ad is hidden as soon as the clip is over or skipped.
  CrosspromoIconGroupView* _endCard = nullptr;

  AdType adType() const override { return AdType::Rewarded; }
  void Show(const AdShowArgs& args) override;
  // Skipping leads to the end card and not straight out of the ad. The countdown is enforced by
  // BackButtonEnabled and the close button's interactable state, not in here.
  void BackButtonAction() override { PlayerHide(); }
  void SkipRewardButtonClick() { PlayerHide(); }
  // Called for both leaving and returning; the pair of calls gives the time away.
  void OnApplicationPause(bool paused) override;

  float currentTimerValue() const { return _currentTimerValue; }
  float defaultVideoTimer() const;
  // "00": the seconds rounded to whole ones, two digits at least.
  static std::string FormatTimer(float seconds);

 protected:
  void PlayerHide() override;

 private:
  void StartCountdown(float seconds);
  void EnableClose();

  engine::tween::Tween _timerTween;
  // Seconds left, updated by the tween; 0 once closing is allowed.
  float _currentTimerValue = 0;
  // Set only between leaving and returning while the view is shown. Show clears it, so an old
  // pause is not charged to a new ad.
  std::optional<std::chrono::system_clock::time_point> _appPauseStartTime;
  SpritePtr _sprite;
  std::string _description;
};

// The gift box's show: the triggers "reset", "react" and "open", then the opening's timed steps.
class CrosspromoBigIconShowAnimation : public engine::Component {
 public:
  engine::Transform* _gift = nullptr;
  engine::Transform* _iconParent = nullptr;
  // Null entries are allowed and skipped.
  std::vector<engine::Transform*> _stars;
  engine::Transform* _buttonDownload = nullptr;
  engine::Transform* _buttonClose = nullptr;
  // Where the gift's animator would take its triggers; our drawn gift moves by tweens.
  std::function<void(const std::string&)> _giftAnimator;

  // To be called before each showing; React and Open assume the state it sets.
  void Reset();
  void React();
  // `onComplete` runs at the end of the reveal, and not at all if the sequence is killed first.
  void Open(std::function<void()> onComplete);
  const std::string& lastTrigger() const { return _lastTrigger; }
  void OnDestroy() override;

 private:
  void Trigger(const std::string& name);
  void KillAll();

  std::string _lastTrigger;
  engine::tween::Sequence _opening;
  // The download button's endless pulse. It is created only after the reveal, so it needs its own
  // handle to be stopped.
  engine::tween::Sequence buttonSequence;
  // Shared by the bounce and the closing shrink, so that one replaces the other on the gift's
  // scale.
  engine::tween::Tween _giftMotion;
};

// A gift box that opens after three taps and then shows the promoted app. It serves both as an
// icon ad of its own and as the rewarded ad's end card; the two callbacks tell it whom to answer.
class BigIconSingleView : public AbstractAdSingleView {
 public:
  // Seconds after Show. There are as many entries as taps needed, so the gift opens after 4 s at
  // the latest without any touch.
  static constexpr float kAutoTapTimes[3] = {3.0f, 3.5f, 4.0f};
  static constexpr int kTapsToOpen = 3;

  CrosspromoBigIconShowAnimation* _animation = nullptr;
  engine::CanvasButton* _button = nullptr;
  engine::CanvasImage* _image = nullptr;
  engine::TextLabel* _label = nullptr;

  void Show(const AdShowArgs& args) override;
  void Hide() override;
  // Through CloseClick, so that the close callback runs for the back key too; a plain Hide would
  // leave a rewarded ad without its hide event.
  void BackButtonAction() override { CloseClick(); }
  void OpenGiftClick();
  void Click() override;
  void TransitionClick();
  void CloseClick();

  bool opened() const { return _opened; }
  int clickCounter() const { return _clickCounter; }
  void OnDestroy() override;

 private:
  void KillAutoTaps();

  std::function<void()> _clickCallback;
  std::function<void()> _closeCallback;
  // True only after the reveal has finished, which is later than the third tap.
  bool _opened = false;
  // Counts taps by hand and automatic ones together, and stops at kTapsToOpen.
  int _clickCounter = 0;
  // Handles for the pending automatic taps; hiding kills them, so they cannot open a box that is
  // gone.
  std::vector<engine::tween::Tween> _autoTaps;
};

class AbstractAdGroupView : public AbstractAdView {
 public:
  bool IsShowed() const override;
  void Hide() override;
  // May be null, when nothing was shown yet or the layout lacks the view. The base methods treat
  // that as not shown.
  virtual AbstractAdSingleView* CurrentSingleView() const = 0;
};

// For groups that take the back key. The banner group derives from the plain base instead, since a
// banner does not react to the key.
class AbstractFullscreenAdGroupView : public AbstractAdGroupView {
 public:
  void BackButtonClick();
};

// Holds an image and a video banner and shows one at a time in a shared root. It also places that
// root: scaled once after the first layout, moved again whenever the safe area changes.
class CrosspromoBannerGroupView : public AbstractAdGroupView, public ICrosspromoBannerGroupView {
 public:
  // Factor on the ratio of canvas height to reference height that scales the root.
  static constexpr float kBannerScreenShare = 0.8f;

  Common::DeviceInfo* _deviceInfo = nullptr;
  CrosspromoAdsViewController* _adsViewController = nullptr;
  engine::CanvasRect* _canvasRect = nullptr;
  engine::Canvas* _canvasScaler = nullptr;
  engine::CanvasRect* _bannersRoot = nullptr;
  CrosspromoBannerImageView* _bannerImageView = nullptr;
  CrosspromoBannerVideoView* _bannerVideoView = nullptr;

  void Show(MediationNetwork network, SpritePtr sprite) override;
  void Show(MediationNetwork network, const std::string& videoPath) override;
  void SetPause(bool paused) override;
  // Both bases declare Hide, and the interface's is pure, so this one override answers for both.
  void Hide() override { AbstractAdGroupView::Hide(); }
  bool IsShowed() const override { return AbstractAdGroupView::IsShowed(); }
  AbstractAdSingleView* CurrentSingleView() const override { return _current; }
  void SetCurrentSingleView(AbstractAdSingleView* view);

  float screenCoef() const { return _screenCoef; }
  // Places the banners at the bottom of the safe area, scaled to the canvas.
  void Position();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Coroutine Prepare();
  // The last area acted on; Update repositions only when the current one differs.
  engine::Rect _lastSafeArea;

  // The view shown last. It stays set after a hide, so it does not tell whether a banner is up;
  // IsShowed does.
  AbstractAdSingleView* _current = nullptr;
  float _screenCoef = 1;
  // Set once pivot and scale are in place. Until then Position does nothing, so a safe area change
  // cannot reveal the root too early.
  bool _prepared = false;
};

class CrosspromoInterstitialGroupView : public AbstractFullscreenAdGroupView, public ICrosspromoInterstitialGroupView {
 public:
  CrosspromoInterstitialImageView* interstitialImageView = nullptr;
  void Show(MediationNetwork network, SpritePtr sprite) override;
  void Hide() override { AbstractAdGroupView::Hide(); }
  bool IsShowed() const override { return AbstractAdGroupView::IsShowed(); }
  AbstractAdSingleView* CurrentSingleView() const override { return interstitialImageView; }
};

// IsShowed covers the clip stage only: the end card lives in the icon group, which then also
// answers the back key.
class CrosspromoRewardGroupView : public AbstractFullscreenAdGroupView, public ICrosspromoRewardGroupView {
 public:
  CrosspromoRewardedVideoView* rewardedVideoView = nullptr;
  void Show(MediationNetwork network, const std::string& videoPath, SpritePtr sprite,
            const std::string& iconDescription) override;
  void Hide() override { AbstractAdGroupView::Hide(); }
  bool IsShowed() const override { return AbstractAdGroupView::IsShowed(); }
  AbstractAdSingleView* CurrentSingleView() const override { return rewardedVideoView; }
};

// The rewarded view shows its end card through this group as well, so an icon and an end card
// share the same single view.
class CrosspromoIconGroupView : public AbstractFullscreenAdGroupView, public ICrosspromoIconGroupView {
 public:
  BigIconSingleView* bigIconSingleView = nullptr;
  void Show(SpritePtr sprite, const std::string& description, std::function<void()> clickCallback,
            std::function<void()> hideCallback) override;
  void Hide() override { AbstractAdGroupView::Hide(); }
  bool IsShowed() const override { return AbstractAdGroupView::IsShowed(); }
  AbstractAdSingleView* CurrentSingleView() const override { return bigIconSingleView; }
};

}  // namespace ZLK::Crosspromo::AdsView
