/*
 * Each hint finds the hintable component beside it, registers with the controller while enabled,
 * and adds up frame time until its delay has passed. The controller then polls IsAvailable and
 * calls ShowTutorial, which starts the voice schedule; the visual hints also lift their object
 * over the shadow and pass a settings record to one of the shared hands. A right action reported
 * by the target goes through the controller, which hides the current hint and sets the subscribed
 * timers to zero. Overrides call the base show or hide as well, because the base keeps the shown
 * flag.
 */
#include "game/tutorial/TutorialObjects.h"

#include <algorithm>
#include <limits>

#include "app/collections/ListExtensions.h"
#include "app/sound/VoiceManager.h"
#include "app/transform/SceneObjectExtensions.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "game/tutorial/ITutorialObject.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/Tutors.h"

namespace Common::Tutorial {
namespace {
// Without a world the time reads 0, so hints can be driven outside a running scene.
double Now() { return engine::CurrentWorld::Exists() ? engine::CurrentWorld::clock().time() : 0; }
// Frame steps are floats: a voice due at 0.1 s must not slip a frame for a rounding error.
constexpr double kDueEpsilon = 1e-4;
}  // namespace

void AbstractTutorialObject::Inject(engine::di::Container& c) {
  _tutorialController = c.TryResolve<TutorialController>();
  _voiceManager = c.TryResolve<Common::Sounds::VoiceManager>();
}

void AbstractTutorialObject::Construct(TutorialController* controller, Common::Sounds::VoiceManager* voiceManager) {
  _tutorialController = controller;
  _voiceManager = voiceManager;
}

void AbstractTutorialObject::Awake() {
  for (const auto& c : gameObject()->components()) {
    // The first live component with the interface wins, so component order matters when an object
    // has several.
    if (auto* target = dynamic_cast<ITutorialObject*>(c.get()); target && !c->IsDestroyed()) {
      _tutorialObject = target;
      _tutorialObjectLife = c.get();
      return;
    }
  }
  engine::Log::Warning("Tutorial: '" + gameObject()->name() + "' has nothing to hint; its hint never shows");
}

// The interface pointer alone cannot tell whether its object still exists, so the component
// reference stored with it is checked before it is handed out.
ITutorialObject* AbstractTutorialObject::TutorialObject() const {
  return _tutorialObjectLife.get() ? _tutorialObject : nullptr;
}

TutorialController* AbstractTutorialObject::Controller() const { return _tutorialController.get(); }

void AbstractTutorialObject::Subscribe() {
  TutorialController* controller = Controller();
  // The flag keeps a repeated enable from adding the event handlers twice. With no controller it
  // stays false, so a later enable can try again.
  if (!controller || _subscribed) return;
  _subscribed = true;
  controller->RegisterForTutorial(this);
  controller->OnRightAction.Add([this] { _timer = 0; }, this);
  if (ITutorialObject* target = TutorialObject())
    target->OnTutorAction.Add(
        [this] {
          // The controller is looked up when the action happens, not captured, because it may be
          // gone by then.
          if (TutorialController* c = Controller()) c->RightAction();
        },
        this);
}

// Runs on both disable and destroy; the flag turns the second call into a no-op.
void AbstractTutorialObject::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (TutorialController* controller = Controller()) {
    // If this hint is the current one, the controller hides it here, so OnDisable then finds the
    // shown flag already down.
    controller->UnregisterFromTutorial(this);
    controller->OnRightAction.RemoveOwner(this);
  }
  if (ITutorialObject* target = TutorialObject()) target->OnTutorAction.RemoveOwner(this);
}

void AbstractTutorialObject::OnEnable() { Subscribe(); }

void AbstractTutorialObject::OnDisable() {
  Unsubscribe();
  // A hint its scene object showed itself must not keep pointing at a disabled object.
  if (_isShowed) HideTutorial();
}

void AbstractTutorialObject::OnDestroy() { Unsubscribe(); }

void AbstractTutorialObject::Update() {
  if (_isShowed) {
    const double elapsed = Now() - _shownAt;
    if (elapsed + kDueEpsilon >= _nextVoiceAt) {
      PlayTutorialVoice();
      const float rate = _voiceSettings.VoiceRepeatRate();
      if (rate > 0) {
        // The next time is counted from the schedule, not from the current frame, so late frames
        // do not add up. With a rate of 10 the voice is due 0.1, 10.1 and 20.1 seconds after the
        // show.
        _nextVoiceAt += rate;
      } else {
        if (!_loggedNoRepeat)
          engine::Log::Warning("Tutorial: '" + gameObject()->name() +
                               "' has a voice repeat rate of 0 or less; its voice plays once per show");
        _loggedNoRepeat = true;
        // No elapsed time reaches infinity, so the voice rests until the next ShowTutorial sets a
        // new due time.
        _nextVoiceAt = std::numeric_limits<double>::infinity();
      }
    }
  }
  TutorialController* controller = Controller();
  ITutorialObject* target = TutorialObject();
  // A closed gate only pauses the count: the time gathered so far is kept, and a right action is
  // what sets it back to zero.
  if (!controller || !target || !controller->IsTimerActive() || !target->IsAvailable()) return;
  // The same strict comparison as in IsAvailable, so counting stops exactly when the hint becomes
  // due. With a delay of 7 a timer at 7.0 takes one more step and then rests just above 7.
  if (_timer > _showDelayTime) return;
  _timer += engine::CurrentWorld::Exists() ? engine::CurrentWorld::clock().deltaTime() : 0;
}

bool AbstractTutorialObject::IsAvailable() const {
  ITutorialObject* target = TutorialObject();
  return target && target->IsAvailable() && _timer > _showDelayTime;
}

void AbstractTutorialObject::ShowTutorial() {
  _isShowed = true;
  _shownAt = Now();
  _nextVoiceAt = kFirstVoiceDelay;
}

void AbstractTutorialObject::HideTutorial() { _isShowed = false; }

// Picks at random among the keys that differ from the last one: with a, b and c after b, the
// choice is between a and c. A single key is repeated every time, and an empty list stays silent.
void AbstractTutorialObject::PlayTutorialVoice() {
  const std::vector<std::string>& voices = _voiceSettings.Voices();
  if (voices.empty()) return;
  std::string key;
  if (voices.size() == 1) {
    key = voices.front();
  } else {
    std::vector<std::string> others;
    // Repeated keys are kept and so raise their own chance. A list holding the same key twice
    // speaks only on every other turn.
    for (const std::string& v : voices)
      if (v != _previousTutorialVoice) others.push_back(v);
    if (others.empty()) {
      // Every key is the last one: stay quiet once, then pick freely.
      _previousTutorialVoice.clear();
      return;
    }
    key = Common::ListExtensions::GetRandomItem(others);
  }
  _previousTutorialVoice = key;
  engine::Log::Info("Tutorial: hint voice '" + key + "'");
  if (_voiceManager) _voiceManager->PlayTutorialVoice(key, "", nullptr);
}

float AbstractVisualTutorialObject::VisualRotationZ() const {
  if (!_rotationSettings.AutoRotation()) return _rotationSettings.ManualRotationZ();
  return transform()->position().y > 0 ? 0.0f : 180.0f;
}

void AbstractVisualTutorialObject::ShowTutorial() {
  AbstractTutorialObject::ShowTutorial();
  if (!_withShadow) return;
  // A second show without a hide in between would read the tutorial layer here, so a layer already
  // stored is not overwritten.
  if (_cachedLayer < 0) _cachedLayer = gameObject()->layer();
  Common::SceneObjectExtensions::SetLayerRecursively(gameObject(), engine::layers::kTutorial);
  if (TutorialController* c = Controller(); c && c->GetShadow()) c->GetShadow()->Show();
}

void AbstractVisualTutorialObject::HideTutorial() {
  AbstractTutorialObject::HideTutorial();
  // Only a layer this hint stored is put back: a hint lifted by nobody keeps its own.
  if (!_withShadow || _cachedLayer < 0) return;
  Common::SceneObjectExtensions::SetLayerRecursively(gameObject(), _cachedLayer);
  // Marks the object as not lifted, so a second hide neither touches the layer nor hides the
  // shadow again.
  _cachedLayer = -1;
  if (TutorialController* c = Controller(); c && c->GetShadow()) c->GetShadow()->Hide();
}

namespace {
// The hand draws for the camera that sees what it points at (the palette's camera, say).
void LayerLike(engine::Component* hand, engine::Transform* target) {
  if (hand && target)
    Common::SceneObjectExtensions::SetLayerRecursively(hand->gameObject(), target->gameObject()->layer());
}
}  // namespace

void TapTutorialObject::ShowTutorial() {
  AbstractVisualTutorialObject::ShowTutorial();
  TutorialController* c = Controller();
  ITutorialObject* target = TutorialObject();
  TapTutor* hand = c ? c->GetTapTutor() : nullptr;
  engine::Transform* at = target ? target->TutorialTarget() : nullptr;
  // Without a hand or a target the hint still counts as shown, so its voice goes on.
  if (!hand || !at) return;
  LayerLike(hand, at);
  hand->Show(TapTutorialObjectSettings(_repeatDelayTime, VisualRotationZ(), at->position() + _offset));
}

void TapTutorialObject::HideTutorial() {
  AbstractVisualTutorialObject::HideTutorial();
  if (TutorialController* c = Controller(); c && c->GetTapTutor()) c->GetTapTutor()->Hide();
}

void SwypeTutorialObject::ShowTutorial() {
  AbstractVisualTutorialObject::ShowTutorial();
  TutorialController* c = Controller();
  ITutorialObject* target = TutorialObject();
  SwypeTutor* hand = c ? c->GetSwypeTutor() : nullptr;
  engine::Transform* at = target ? target->TutorialTarget() : nullptr;
  if (!hand || !at) return;
  std::vector<engine::Vec3> path;
  // Empty entries are skipped. The positions are read once per show, so the hand's repeats trace
  // the same points even if the transforms move meanwhile.
  for (engine::Transform* t : _path)
    if (t) path.push_back(t->position());
  hand->Show(SwypeTutorialObjectSettings(_repeatDelayTime, VisualRotationZ(), _type, at->position(), std::move(path),
                                         _easeType));
}

void SwypeTutorialObject::HideTutorial() {
  AbstractVisualTutorialObject::HideTutorial();
  if (TutorialController* c = Controller(); c && c->GetSwypeTutor()) c->GetSwypeTutor()->Hide();
}

DragAndDropObject::~DragAndDropObject() = default;

engine::Transform* DragAndDropObject::GetTutorialWp() { return transform(); }

// Builds the copy on first use and keeps it for later shows; without a prefab the drag runs with
// no phantom.
DragAndDropPhantom* DragAndDropObject::GetPhantom() {
  if (_phantom) return _phantom.get();
  if (!_phantomPrefab.IsSet()) return nullptr;
  // Shared ownership is needed because the drag hand takes a weak pointer from the object; this
  // hint remains the owner.
  _phantom = std::make_shared<DragAndDropPhantom>(_phantomPrefab.Build(nullptr));
  return _phantom.get();
}

void DragAndDropObject::ShowTutorial() {
  AbstractVisualTutorialObject::ShowTutorial();
  TutorialController* c = Controller();
  ITutorialObject* target = TutorialObject();
  DragAndDropTutor* hand = c ? c->GetDragAndDropTutor() : nullptr;
  engine::Transform* at = target ? target->TutorialTarget() : nullptr;
  // The drag starts at this object unless GetTutorialWp is overridden, and ends at the target's
  // point.
  engine::Transform* from = GetTutorialWp();
  if (!hand || !at || !from) return;
  _handShown = true;
  hand->Show(DragAndDropObjectSettings(_repeatDelayTime, VisualRotationZ(), from->position(), at->position(), _type,
                                       GetPhantom()));
}

void DragAndDropObject::OnDisable() {
  AbstractVisualTutorialObject::OnDisable();
  // HideTutorial lowers this flag, so the hand is not hidden twice when the base call has already
  // done it.
  if (_handShown) HideTutorial();
}

void DragAndDropObject::OnDestroy() {
  AbstractVisualTutorialObject::OnDestroy();
  // Releasing the shared pointer frees only the wrapper, so the scene copy is destroyed
  // explicitly.
  if (engine::GameObject* copy = _phantom ? _phantom->Phantom() : nullptr) engine::Destroy(copy);
}

void DragAndDropObject::HideTutorial() {
  _handShown = false;
  AbstractVisualTutorialObject::HideTutorial();
  if (TutorialController* c = Controller(); c && c->GetDragAndDropTutor()) c->GetDragAndDropTutor()->Hide();
}

}  // namespace Common::Tutorial
