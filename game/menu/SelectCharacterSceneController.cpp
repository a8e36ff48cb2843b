/*
 * Greets the child with a random start voice and runs an endless pulse wave over the buttons, both
 * begun in Start and begun again when a push or rate popup closes. The wave is one looping
 * sequence whose callbacks start a separate scale tween per button. _restScales remembers each
 * pulsed button's size, so stopping at any moment can put it back. OnDisable stops the wave and
 * drops the popup subscription.
 */
#include "game/menu/SelectCharacterSceneController.h"
#include "analytics/events/BaseEventsSender.h"

#include <algorithm>

#include "app/content/IContentService.h"
#include "app/input/InputBlockManager.h"
#include "app/random/Random.h"
#include "app/scenes/LevelId.h"
#include "app/sound/VoiceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"
#include "engine/tween/Tweens.h"
#include "ui/popups/PopupManager.h"

void SelectCharacterSceneController::Inject(engine::di::Container& c) {
  AbstractSceneController::Inject(c);
  _contentService = c.TryResolve<Common::ContentService::IContentService>();
  _pushRequestChecker = c.TryResolve<Common::PushNotifications::IPushRequestChecker>();
  _feedbackRequestChecker = c.TryResolve<Feedback::IFeedbackRequestChecker>();
  _baseEventsSender = c.TryResolve<Analytics::BaseEventsSender>();
}

void SelectCharacterSceneController::Start() {
  _started = true;
  PlayStartVoice();
  StartPulse();
  if (_baseEventsSender) _baseEventsSender->ReportScreen(FunnelScreenName());
}

std::string SelectCharacterSceneController::FunnelScreenName() const { return LevelName(LevelId::SelectCharacter); }

void SelectCharacterSceneController::OnEnable() {
  if (!_popupManager) return;
  _popupManager->OnPopupClose.Add(
      [this](PopupId id) {
        // Before Start has run, a closing popup is ignored, as Start itself will play the voice
        // and begin the pulse.
        if (!_started || (id != PopupId::Push && id != PopupId::Rate)) return;
        PlayStartVoice();
        StartPulse();
      },
      this);
}

void SelectCharacterSceneController::OnDisable() {
  StopPulse();
  // At shutdown the popup manager may be gone before the scene's objects: ask afresh.
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  if (PopupManager* popups = app ? app->TryResolve<PopupManager>() : nullptr) popups->OnPopupClose.RemoveOwner(this);
}

void SelectCharacterSceneController::BackButtonAction() {
  // Not while a character's pause runs or anything else holds the input.
  if (!InputBlockManager::IsInputEnabled()) return;
  _levelChanger->StartLoadLevel(LevelId::MainMenu, true);
}

void SelectCharacterSceneController::PlayStartVoice() {
  if (!_voiceManager) {
    engine::Log::Warning("SelectCharacterSceneController: no voice manager; the start voice is not heard");
    return;
  }
  const std::string key =
      START_VOICES[static_cast<size_t>(Common::Random::Range(0, static_cast<int>(START_VOICES.size())))];
  _voiceManager->PlayVoice(key, "", {}, kStartVoicePriority);
}

// With three buttons the pulses begin at 5.0, 5.2 and 5.4 seconds, the loop ends at 5.6, and the
// next wave begins at 10.6. A pulse lasts twice kPulseHalfTime, 0.4 seconds, so each button starts
// growing just as the one before it begins to shrink.
void SelectCharacterSceneController::StartPulse() {
  StopPulse();
  if (_buttons.empty()) return;
  _pulse = engine::tween::NewSequence();
  _pulse.AppendInterval(kPulseWait);
  for (engine::Transform* button : _buttons) {
    if (!button) continue;
    _pulse.AppendCallback([this, button] { Pulse(button); });
    _pulse.AppendInterval(kPulseStep);
  }
  _pulse.SetLoops(engine::tween::kInfiniteLoops).SetTarget(this);
}

void SelectCharacterSceneController::Pulse(engine::Transform* button) {
  if (!button) return;
  // The size is recorded only on a button's first pulse; read again later, it could be caught in
  // mid-pulse and the button would creep larger.
  auto rest =
      std::find_if(_restScales.begin(), _restScales.end(), [&](const auto& r) { return r.first.get() == button; });
  if (rest == _restScales.end()) rest = _restScales.insert(_restScales.end(), {button, button->localScale()});
  engine::tween::Kill(button);
  button->SetLocalScale(rest->second);
  // Two yoyo loops make one grow to 1.15 times the rest size and one shrink back to it.
  engine::tween::Scale(button, rest->second * kPulseScale, kPulseHalfTime).SetLoops(2, engine::tween::LoopType::Yoyo);
}

// The sequence goes first so that no callback starts a new pulse, then each button's own tween,
// and only then is its size restored. Buttons destroyed meanwhile give a null ref and are skipped.
// Clearing the list makes the next wave record the sizes afresh.
void SelectCharacterSceneController::StopPulse() {
  _pulse.Kill();
  _pulse = {};
  for (const auto& [ref, scale] : _restScales) {
    if (engine::Transform* button = ref.get()) {
      engine::tween::Kill(button);
      button->SetLocalScale(scale);
    }
  }
  _restScales.clear();
}
