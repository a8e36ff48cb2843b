/*
 * Shows cross-promotion ads on the canvas. A group view packs its arguments into an AdShowArgs and
 * hands them to a single view, which activates its object and runs its own timings. Views with an
 * ad type report show, click and hide to the ads view controller; the gift box has none and
 * answers through two callbacks. A rewarded ad has two stages: the clip with its countdown, then
 * the gift box as end card, whose closing finally hides the ad. The base Show takes the back key
 * away, so views grant it again only afterwards.
 */
#include "content/crosspromo/views/AdViews.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/debug/IDebugService.h"
#include "app/device/DeviceInfo.h"
#include "app/files/FileManager.h"
#include "app/platform/AppPlatform.h"
#include "content/crosspromo/views/CrosspromoAdsViewController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/di/Container.h"
#include "engine/render/Screen.h"
#include "engine/text/TextLabel.h"
#include "engine/tween/Tweens.h"

namespace ZLK::Crosspromo::AdsView {

namespace tw = engine::tween;
using engine::tween::Ease;

namespace {
// A value without a registered name is logged as its number.
std::string TypeName(AdType type) {
  auto name = Common::Utils::StringEnumConverter::NameOf(type);
  return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

// Accepts null, so callers can pass optional parts of a layout unchecked.
void SetScale(engine::Transform* t, float s) {
  if (t) t->SetLocalScale({s, s, 1});
}
}  // namespace

// --- single views ---

bool AbstractAdSingleView::IsShowed() const { return gameObject() && gameObject()->activeSelf(); }

// The back key is locked last, so a reused view does not keep the permission of its previous show.
// Subclasses unlock it after this call.
void AbstractAdSingleView::Show(const AdShowArgs&) {
  gameObject()->SetActive(true);
  RefreshState();
  _backButtonEnabled = false;
}

void AbstractAdSingleView::Hide() {
  gameObject()->SetActive(false);
  RefreshState();
}

void AbstractAdSingleView::RefreshState() {
  if (_adsViewController) _adsViewController->RefreshState();
}

// Network and `_shownAd` are set before the show event goes out, so a handler that hides the view
// at once still causes a hide event with the right network.
void AbstractAdTypeSingleView::Show(const AdShowArgs& args) {
  _mediationNetwork = args.network;
  AbstractAdSingleView::Show(args);
  _shownAd = true;
  if (_adsViewController) _adsViewController->PushShowEvent(adType(), _mediationNetwork);
}

void AbstractAdTypeSingleView::Hide() {
  AbstractAdSingleView::Hide();
  // A second hide must not report the ad closed again: the mediation rewards on it.
  if (!_shownAd) return;
  // Cleared before the event, so a handler that hides the view again finds nothing left to report.
  _shownAd = false;
  if (_adsViewController) _adsViewController->PushHideEvent(adType(), _mediationNetwork);
}

void AbstractAdTypeSingleView::Click() {
  if (_adsViewController) _adsViewController->PushClickEvent(adType(), _mediationNetwork);
}

// The sprite is set before the object is activated, so the view does not come up with the previous
// picture.
void AbstractCrosspromoImageView::Show(const AdShowArgs& args) {
  if (_image) _image->sprite = args.sprite;
  AbstractAdTypeSingleView::Show(args);
}

void AbstractCrosspromoImageView::Hide() {
  AbstractAdTypeSingleView::Hide();
  if (_image) _image->sprite = nullptr;
}

// A pause switches the object off without a hide event, so the ad still counts as shown to the
// controller. `_hiddenByPause` records that the pause did it: a banner that was already down when
// the pause began is not brought up by its end.
void CrosspromoBannerImageView::SetPauseState(bool paused) {
  if (paused) {
    if (!IsShowed()) return;
    _hiddenByPause = true;
    gameObject()->SetActive(false);
  } else if (_hiddenByPause) {
    _hiddenByPause = false;
    // Hidden for good while paused: the pause's end must not bring it back.
    if (_shownAd) gameObject()->SetActive(true);
  }
}

void CrosspromoInterstitialImageView::Show(const AdShowArgs& args) {
  AbstractCrosspromoImageView::Show(args);
  if (!_closeButton) return;
  // A tween left from an earlier show would keep scaling the button and could unlock the back key
  // too soon.
  tw::Kill(_closeButton);
  SetScale(_closeButton, 0);
  // The back key follows the button: 3 s of delay plus 0.4 s of scaling, so it works 3.4 s after
  // the show, even if game time stands still.
  tw::Scale(_closeButton, 1.0f, kCloseButtonScaleTime)
      .SetDelay(kCloseButtonDelay)
      .SetEase(Ease::OutBack)
      .SetIgnoreTimeScale()
      .SetLink(this)
      .OnComplete([this] { _backButtonEnabled = true; });
}

void CrosspromoInterstitialImageView::Click() {
  AbstractAdTypeSingleView::Click();
  Hide();
}

// The show event goes out first, then the clip is set up. The player is only told to prepare after
// `kPrepareDelay`, and playing starts from the prepare handler.
void AbstractCrosspromoVideoView::Show(const AdShowArgs& args) {
  AbstractAdTypeSingleView::Show(args);
  std::string root = _cacheRoot.empty() ? Common::Utils::FileManager::CacheFolderPath() : _cacheRoot;
  // The `/` of std::filesystem drops the root if `videoPath` is absolute, so the path has to be
  // relative for the cache folder to count.
  if (_videoPlayer) _videoPlayer->SetUrl((std::filesystem::path(root) / args.videoPath).string());
  // Kept off until the player has a texture for the new clip.
  if (_videoImage) _videoImage->SetEnabled(false);
  if (_videoPlayer) {
    // Handlers are removed before they are added, so a second show without a PlayerHide between
    // does not run them twice.
    _videoPlayer->OnPrepareCompleted.RemoveOwner(this);
    _videoPlayer->OnEndReached.RemoveOwner(this);
    _videoPlayer->OnError.RemoveOwner(this);
    _videoPlayer->OnPrepareCompleted.Add([this] { PrepareCompletedHandler(); }, this);
    _videoPlayer->OnEndReached.Add([this] { EndVideoHandler(); }, this);
    _videoPlayer->OnError.Add([this](const std::string& m) { ErrorVideoHandler(m); }, this);
  }
  // A pending prepare from an earlier show must not fire for this one.
  _prepareCall.Kill();
  _prepareCall = tw::DelayedCall(
                     kPrepareDelay,
                     [this] {
                       if (_videoPlayer) _videoPlayer->Prepare();
                     },
                     true)
                     .SetLink(this);
}

// The texture is fetched here and not in Show, because it belongs to the prepared clip.
void AbstractCrosspromoVideoView::PrepareCompletedHandler() {
  if (_videoImage && _videoPlayer) {
    _videoImage->texture = _videoPlayer->texture();
    _videoImage->SetEnabled(true);
  }
  if (_videoPlayer) _videoPlayer->Play();
}

void AbstractCrosspromoVideoView::EndVideoHandler() {
  LogRed("ZLK " + TypeName(adType()) + " video ended:");
  PlayerHide();
}

// An error takes the same way out as the clip's end, so a rewarded ad whose file cannot be played
// still goes on to its end card.
void AbstractCrosspromoVideoView::ErrorVideoHandler(const std::string& message) {
  LogRed("ZLK " + TypeName(adType()) + " video error: " + message);
  PlayerHide();
}

// Stops playback only: this base version neither deactivates the object nor sends a hide event.
// Overrides and callers add that.
void AbstractCrosspromoVideoView::PlayerHide() {
  _prepareCall.Kill();
  if (_videoPlayer) {
    // The handlers go before Stop, so nothing the player raises while stopping can lead back into
    // this view.
    _videoPlayer->OnPrepareCompleted.RemoveOwner(this);
    _videoPlayer->OnEndReached.RemoveOwner(this);
    _videoPlayer->OnError.RemoveOwner(this);
    _videoPlayer->Stop();
  }
  if (_videoImage) _videoImage->texture = nullptr;
}

// Without a debug service the message goes to the engine log, with the tag as a prefix and without
// the colour.
void AbstractCrosspromoVideoView::LogRed(const std::string& message) {
  if (_debugService) _debugService->Log(kLogTag, message, engine::Color{1, 0, 0, 1});
  else engine::Log::Info(std::string(kLogTag) + ": " + message);
}

void AbstractCrosspromoVideoView::Inject(engine::di::Container& c) {
  // A service assigned by hand before injection is kept.
  if (!_debugService) _debugService = c.TryResolve<Common::IDebugService>();
}

// The handlers and the delayed call capture `this`, so they are cut off before the view goes.
void AbstractCrosspromoVideoView::OnDestroy() {
  _prepareCall.Kill();
  if (_videoPlayer) {
    _videoPlayer->OnPrepareCompleted.RemoveOwner(this);
    _videoPlayer->OnEndReached.RemoveOwner(this);
    _videoPlayer->OnError.RemoveOwner(this);
  }
}

// The clip is stopped first, because the base Hide knows nothing of the player.
void CrosspromoBannerVideoView::Hide() {
  PlayerHide();
  AbstractAdTypeSingleView::Hide();
}

// Only the picture is switched; the object stays active and IsShowed stays true, unlike with the
// image banner. The texture check keeps an empty image off when a pause ends before the clip is
// prepared.
void CrosspromoBannerVideoView::SetPauseState(bool paused) {
  _paused = paused;
  if (_videoImage) _videoImage->SetEnabled(!paused && _videoImage->texture != nullptr);
}

// The debug build's one second lets the close button be reached without waiting out the full
// countdown.
float CrosspromoRewardedVideoView::defaultVideoTimer() const {
  return Common::AppPlatform::IsDebugBuild() ? kDevelopmentVideoTimer : kReleaseVideoTimer;
}

std::string CrosspromoRewardedVideoView::FormatTimer(float seconds) {
  // Negative values count as zero. 7.4 gives "07", 29.5 gives "30", and 120 keeps its three
  // digits.
  long whole = std::lround(std::max(0.0f, seconds));
  std::string s = std::to_string(whole);
  return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

// Sprite and description are not drawn by this view; they are kept for the end card. The countdown
// starts after the base Show and runs by itself, whether or not the clip has begun to play.
void CrosspromoRewardedVideoView::Show(const AdShowArgs& args) {
  AbstractCrosspromoVideoView::Show(args);
  _sprite = args.sprite;
  _description = args.description;
  _appPauseStartTime.reset();
  StartCountdown(defaultVideoTimer());
}

// Used for a fresh show and for the rest of a countdown after the app was away, so it locks the
// close button and back key again and replaces any running tween.
void CrosspromoRewardedVideoView::StartCountdown(float seconds) {
  _currentTimerValue = seconds;
  if (_videoTimerLabel) _videoTimerLabel->SetText(FormatTimer(seconds));
  if (_closeVideoButton) _closeVideoButton->SetInteractable(false);
  _backButtonEnabled = false;
  _timerTween.Kill();
  // From `seconds` to 0 in `seconds` seconds, linearly, so the value is the time left.
  // `_currentTimerValue` follows it for OnApplicationPause to subtract from.
  _timerTween = tw::Value(seconds, 0, seconds,
                          [this](float v) {
                            _currentTimerValue = v;
                            if (_videoTimerLabel) _videoTimerLabel->SetText(FormatTimer(v));
                          })
                    .SetEase(Ease::Linear)
                    .SetIgnoreTimeScale()
                    .SetLink(this)
                    .OnComplete([this] { EnableClose(); });
}

// Reached from the tween's end, or directly when the time away used up the rest. The kill makes
// sure no later tick overwrites the label.
void CrosspromoRewardedVideoView::EnableClose() {
  _timerTween.Kill();
  _currentTimerValue = 0;
  if (_closeVideoButton) _closeVideoButton->SetInteractable(true);
  _backButtonEnabled = true;
  if (_videoTimerLabel) _videoTimerLabel->SetText(kClosedLabel);
}

// Time spent outside the app counts towards the countdown. It is measured by the wall clock
// between the pause and the return.
void CrosspromoRewardedVideoView::OnApplicationPause(bool paused) {
  if (!IsShowed()) return;
  if (paused) {
    _appPauseStartTime = engine::WallClock::Now();
    return;
  }
  // A return without a recorded pause has nothing to subtract.
  if (!_appPauseStartTime) return;
  double away = std::chrono::duration<double>(engine::WallClock::Now() - *_appPauseStartTime).count();
  _appPauseStartTime.reset();
  if (_backButtonEnabled) return;  // the countdown was over before the app left
  // With 12 s left, 5 s away restarts the countdown at 7, and 20 s away unlocks closing at once. A
  // clock set back gives a negative time, which counts as 0, so the wait does not grow.
  float remaining = _currentTimerValue - static_cast<float>(std::max(0.0, away));
  if (remaining > 0) StartCountdown(remaining);
  else EnableClose();
}

// Moves from the clip to the end card. The hide event is not sent here: it waits until the card's
// close callback calls Hide, so the ad counts as shown while the card is up.
void CrosspromoRewardedVideoView::PlayerHide() {
  // The close button, the back key and the clip's end can all arrive; the end card comes once.
  if (!IsShowed()) return;
  AbstractCrosspromoVideoView::PlayerHide();
  _timerTween.Kill();
  // Deactivating the object is also what makes the IsShowed check above turn away a second call.
  gameObject()->SetActive(false);
  RefreshState();
  if (!_endCard) {
    engine::Log::Warning("crosspromo: the rewarded view has no end card; closing the ad");
    Hide();
    return;
  }
  // Taps on the opened gift are reported as clicks on the rewarded ad, with its type and network,
  // and closing it hides that ad.
  _endCard->Show(
      _sprite, _description, [this] { Click(); }, [this] { Hide(); });
}

// --- the gift box ---

void CrosspromoBigIconShowAnimation::Trigger(const std::string& name) {
  _lastTrigger = name;
  if (_giftAnimator) _giftAnimator(name);
}

// Leaves every transform at the scale its tween had reached, so Reset and Open set their starting
// values after it.
void CrosspromoBigIconShowAnimation::KillAll() {
  _opening.Kill();
  buttonSequence.Kill();
  _giftMotion.Kill();
}

// Puts the closed gift back and shrinks everything it will reveal to zero. Needed before each
// show, since a view that was opened once keeps its buttons and icon at full size.
void CrosspromoBigIconShowAnimation::Reset() {
  Trigger("reset");
  KillAll();
  SetScale(_buttonClose, 0);
  SetScale(_buttonDownload, 0);
  for (engine::Transform* star : _stars) SetScale(star, 0);
  SetScale(_iconParent, 0);
  SetScale(_gift, 1);
  if (_gift) _gift->SetLocalEulerAngles({0, 0, 0});
}

// One bounce to 1.15 and back, 0.24 s in all.
void CrosspromoBigIconShowAnimation::React() {
  Trigger("react");
  if (!_gift) return;
  // A tap in mid-bounce starts again from scale 1, so quick taps do not add up.
  _giftMotion.Kill();
  SetScale(_gift, 1);
  _giftMotion = tw::Scale(_gift, 1.15f, 0.12f).SetLoops(2, tw::LoopType::Yoyo).SetIgnoreTimeScale().SetLink(this);
}

// Plays the reveal once and calls `onComplete` at its end, 4.4 s after the start. It counts on
// Reset having shrunk the parts.
void CrosspromoBigIconShowAnimation::Open(std::function<void()> onComplete) {
  Trigger("open");
  KillAll();
  if (_gift) {
    // The last React may have been stopped in mid-bounce.
    SetScale(_gift, 1);
    _giftMotion = tw::Scale(_gift, 0.0f, 1.1f).SetEase(Ease::InBack).SetIgnoreTimeScale().SetLink(this);
  }
  // Each step starts at `at`; the waits move `at` on, as the gift's timeline reads.
  auto seq = tw::NewSequence();
  // The marks that follow: icon at 1.3 s, stars from 2.0, download button at 2.9, close button at
  // 3.9, callback at 4.4.
  float at = 1.1f;  // the gift opens
  at += 0.2f;       // after its burst
  if (_iconParent) seq.Insert(at, tw::Scale(_iconParent, 1.0f, 0.7f).SetEase(Ease::OutBack));
  at += 0.7f;
  for (size_t i = 0; i < _stars.size(); ++i) {
    // A missing star still uses up its 0.1 s slot, as the start time goes by index.
    if (!_stars[i]) continue;
    auto star = tw::NewSequence();
    star.Append(tw::Scale(_stars[i], 1.5f, 0.3f).SetEase(Ease::OutBack)).Append(tw::Scale(_stars[i], 1.0f, 0.15f));
    seq.Insert(at + 0.1f * static_cast<float>(i), star);
  }
  at += 0.9f;
  if (_buttonDownload) seq.Insert(at, tw::Scale(_buttonDownload, 1.0f, 0.7f).SetEase(Ease::OutBack));
  at += 1.0f;
  if (_buttonClose) seq.Insert(at, tw::Scale(_buttonClose, 1.0f, 0.5f));
  at += 0.5f;
  // The download button's pulse begins only here, when its own growth is over; two tweens on one
  // scale would fight. It waits 2 s, swells to 1.1 and back, and repeats until killed.
  seq.InsertCallback(at, [this, onComplete] {
    if (_buttonDownload) {
      buttonSequence = tw::NewSequence();
      buttonSequence.AppendInterval(2)
          .Append(tw::Scale(_buttonDownload, 1.1f, 0.4f).SetLoops(2, tw::LoopType::Yoyo))
          .SetLoops(-1)
          .SetIgnoreTimeScale()
          .SetLink(this);
    }
    if (onComplete) onComplete();
  });
  _opening = seq;
  // Ignoring the time scale lets the gift open while the game is paused.
  _opening.SetIgnoreTimeScale().SetLink(this);
}

void CrosspromoBigIconShowAnimation::OnDestroy() { KillAll(); }

// Resets taps, animation and pending auto taps, so a reused box starts closed. The base Show comes
// last and locks the back key until the third tap.
void BigIconSingleView::Show(const AdShowArgs& args) {
  if (_image) _image->sprite = args.sprite;
  if (_label) _label->SetText(args.description);
  if (_button) _button->SetInteractable(true);
  _clickCallback = args.clickCallback;
  _closeCallback = args.closeCallback;
  _opened = false;
  _clickCounter = 0;
  if (_animation) _animation->Reset();
  KillAutoTaps();
  // Automatic taps use the same counter as the user's. After one tap by hand, those at 3.0 and 3.5
  // s make it three and open the gift; the one at 4.0 s is ignored.
  for (float at : kAutoTapTimes)
    _autoTaps.push_back(tw::DelayedCall(
                            at, [this] { OpenGiftClick(); }, true)
                            .SetLink(this));
  AbstractAdSingleView::Show(args);
}

// Taps below the third only make the gift bounce. The third starts the opening, and further ones
// are dropped by the counter.
void BigIconSingleView::OpenGiftClick() {
  if (_clickCounter >= kTapsToOpen) return;
  ++_clickCounter;
  if (_clickCounter < kTapsToOpen) {
    if (_animation) _animation->React();
    return;
  }
  // The button stays off until the reveal is over, but the back key already works during it.
  if (_button) _button->SetInteractable(false);
  _backButtonEnabled = true;
  auto done = [this] {
    _opened = true;
    if (_button) _button->SetInteractable(true);
  };
  // Without an animation the box counts as opened at once.
  if (_animation) _animation->Open(done);
  else done();
}

// One button with two meanings: it taps the gift while that is closed, and follows the ad once it
// is open. During the reveal a click does nothing, as the counter is already full.
void BigIconSingleView::Click() {
  if (!_opened) {
    OpenGiftClick();
    return;
  }
  if (_clickCallback) _clickCallback();
}

// Runs the click callback without asking whether the gift is open, unlike Click.
void BigIconSingleView::TransitionClick() {
  if (_clickCallback) _clickCallback();
}

void BigIconSingleView::CloseClick() {
  // A local copy is run, because the callback may show this view again and so replace the member
  // while it is executing.
  std::function<void()> close = _closeCallback;
  Hide();
  if (close) close();
}

// Does not run the close callback; only CloseClick does. Code that hides the group therefore gets
// no callback.
void BigIconSingleView::Hide() {
  KillAutoTaps();
  AbstractAdSingleView::Hide();
  if (_image) _image->sprite = nullptr;
}

void BigIconSingleView::KillAutoTaps() {
  for (auto& t : _autoTaps) t.Kill();
  _autoTaps.clear();
}

void BigIconSingleView::OnDestroy() { KillAutoTaps(); }

// --- groups ---

bool AbstractAdGroupView::IsShowed() const {
  AbstractAdSingleView* v = CurrentSingleView();
  return v && v->IsShowed();
}

// Reaches only the current view; without one it does nothing.
void AbstractAdGroupView::Hide() {
  if (AbstractAdSingleView* v = CurrentSingleView()) v->Hide();
}

// The key is ignored until the view allows it. What it then does is the view's choice: a plain
// hide, the end card or the gift's close callback.
void AbstractFullscreenAdGroupView::BackButtonClick() {
  AbstractAdSingleView* v = CurrentSingleView();
  if (v && v->BackButtonEnabled()) v->BackButtonAction();
}

// Showing the same view again skips the hide, so its new ad follows without a hide event for the
// old one.
void CrosspromoBannerGroupView::SetCurrentSingleView(AbstractAdSingleView* view) {
  // One banner at a time: the one replaced goes, with its hide event.
  if (_current && _current != view && _current->IsShowed()) _current->Hide();
  _current = view;
}

void CrosspromoBannerGroupView::Show(MediationNetwork network, SpritePtr sprite) {
  // Checked before the switch, so a missing view leaves the banner on screen as it is.
  if (!_bannerImageView) return;
  SetCurrentSingleView(_bannerImageView);
  AdShowArgs args;
  args.network = network;
  args.sprite = std::move(sprite);
  _bannerImageView->Show(args);
}

void CrosspromoBannerGroupView::Show(MediationNetwork network, const std::string& videoPath) {
  if (!_bannerVideoView) return;
  SetCurrentSingleView(_bannerVideoView);
  AdShowArgs args;
  args.network = network;
  args.videoPath = videoPath;
  _bannerVideoView->Show(args);
}

// Goes to the current view only; the two views pause in different ways.
void CrosspromoBannerGroupView::SetPause(bool paused) {
  if (_current == _bannerImageView && _bannerImageView) _bannerImageView->SetPauseState(paused);
  else if (_current == _bannerVideoView && _bannerVideoView) _bannerVideoView->SetPauseState(paused);
}

void CrosspromoBannerGroupView::Start() {
  if (!_bannersRoot) return;
  // The root stays off until Position has placed it, so no banner is seen at an unscaled spot.
  _bannersRoot->gameObject()->SetActive(false);
  StartCoroutine(Prepare());
}

engine::Coroutine CrosspromoBannerGroupView::Prepare() {
  // The canvas is measured only at the end of the frame, and the pointers are checked after the
  // wait.
  co_await engine::WaitForEndOfFrame{};
  if (!_bannersRoot || !_canvasRect) co_return;
  if (_canvasScaler) _canvasScaler->Layout();
  float canvasHeight = _canvasRect->rect().height;
  engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  float referenceHeight = engine::CanvasScaler::ReferenceResolution(screen).y;
  // With a canvas 1440 high and a reference of 1080, the scale is 1440 / 1080 * 0.8, about 1.07;
  // at equal heights it is 0.8.
  _screenCoef = referenceHeight > 0 ? canvasHeight / referenceHeight * kBannerScreenShare : 1;
  // Bottom of the screen, the setting of this build.
  _bannersRoot->pivot = {0.5f, 0};
  _bannersRoot->transform()->SetLocalScale({_screenCoef, _screenCoef, 1});
  // Must come before Position, which does nothing until it is set.
  _prepared = true;
  Position();
}

void CrosspromoBannerGroupView::Position() {
  if (!_bannersRoot || !_canvasRect || !_prepared) return;
  if (_canvasScaler) _canvasScaler->Layout();
  float canvasHeight = _canvasRect->rect().height;
  float h = static_cast<float>(engine::Screen::height());
  engine::Rect safe = Common::DeviceInfo::SafeArea();
  // Turns the screen pixels left over by the safe area into canvas units. With h 2000, safe.y 0
  // and safe.height 1900 on a canvas 1000 high, the offset is 50 and the root lands at y = 50 -
  // 500 = -450. Zero heights give no offset, which avoids a division by zero.
  float offset = h > 0 && safe.height > 0 ? (h - safe.y - safe.height) / h * canvasHeight : 0;
  // The canvas's centre is the origin of the spot the design gives.
  _bannersRoot->anchorMin = _bannersRoot->anchorMax = {0.5f, 0.5f};
  _bannersRoot->anchoredPosition = {0, offset - canvasHeight * 0.5f};
  _bannersRoot->gameObject()->SetActive(true);
}

// The safe area is read each frame while the group is enabled, not through the device info's event:
// the services go before the objects at teardown.
void CrosspromoBannerGroupView::OnEnable() { _lastSafeArea = Common::DeviceInfo::SafeArea(); }

void CrosspromoBannerGroupView::Update() {
  engine::Rect safe = Common::DeviceInfo::SafeArea();
  if (safe == _lastSafeArea) return;
  // Stored even if Position still returns early: Prepare calls it later, and it reads the safe
  // area itself.
  _lastSafeArea = safe;
  Position();
}

// Nothing to undo, as the safe area is polled and not subscribed to.
void CrosspromoBannerGroupView::OnDisable() {}

// Without a view nothing is shown and no event is sent; the caller gets no sign of it.
void CrosspromoInterstitialGroupView::Show(MediationNetwork network, SpritePtr sprite) {
  if (!interstitialImageView) return;
  AdShowArgs args;
  args.network = network;
  args.sprite = std::move(sprite);
  interstitialImageView->Show(args);
}

// The clip plays first; the sprite and description wait in the view for the end card.
void CrosspromoRewardGroupView::Show(MediationNetwork network, const std::string& videoPath, SpritePtr sprite,
                                     const std::string& iconDescription) {
  if (!rewardedVideoView) return;
  AdShowArgs args;
  args.network = network;
  args.videoPath = videoPath;
  args.sprite = std::move(sprite);
  args.description = iconDescription;
  rewardedVideoView->Show(args);
}

// `hideCallback` becomes the close callback, so it runs on the close button or back key and not on
// Hide. The network stays Unknown, as the gift box sends no ad events.
void CrosspromoIconGroupView::Show(SpritePtr sprite, const std::string& description,
                                   std::function<void()> clickCallback, std::function<void()> hideCallback) {
  if (!bigIconSingleView) return;
  AdShowArgs args;
  args.sprite = std::move(sprite);
  args.description = description;
  args.clickCallback = std::move(clickCallback);
  args.closeCallback = std::move(hideCallback);
  bigIconSingleView->Show(args);
}

}  // namespace ZLK::Crosspromo::AdsView
