/*
 * Keeps the popup stack and orders the changes to popups, camera, input and music around it.
 * ShowPopup takes or builds a screen, hides a shown top first, and PushAndShow then stacks the new
 * one; ClosePopup hides the top, after which ComleteClosePopup destroys it and shows the one
 * below. StartLoad clears everything as a level begins to load, and the end of the load starts the
 * delayed prebuild. Popups are held as Refs, which callbacks check again because a popup can be
 * destroyed while it moves.
 */
#include "ui/popups/PopupManager.h"

#include <algorithm>

#include "app/sound/SoundManager.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/FrameReport.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "ui/popups/PopupFactory.h"
#include "ui/popups/PopupOpenButton.h"
#include "ui/popups/PopupScreenWindowWithCloseConfirmation.h"

void PopupManager::Inject(engine::di::Container& c) {
  _levelCanger = c.TryResolve<LevelChanger>();
  _soundManager = c.TryResolve<SoundManager>();
}

void PopupManager::OnEnable() {
  // The popup camera is off while nothing is open; PushAndShow turns it on.
  if (_popupCamera) _popupCamera->SetCameraEnabled(false);
  if (_levelCanger) {
    _startLoadSubscription.Subscribe(_levelCanger->OnStartLoad, [this](LevelId id) { StartLoad(id); });
    _endLoadSubscription.Subscribe(_levelCanger->OnEndLoad, [this](LevelId) { PrebuildSoon(); });
  }
}

void PopupManager::OnDisable() {
  _startLoadSubscription.Unsubscribe();
  _endLoadSubscription.Unsubscribe();
}

AbstractPopupScreen* PopupManager::Prebuilt(PopupId popupId) const {
  auto it = _prebuilt.find(popupId);
  return it == _prebuilt.end() ? nullptr : it->second.get();
}

void PopupManager::PrebuildSoon() {
  // Restarts the wait, so a load and a close in quick succession lead to one prebuild, not two.
  if (_prebuildRoutine != 0) StopCoroutine(_prebuildRoutine);
  _prebuildRoutine = StartCoroutine(PrebuildAfterDelay());
}

engine::Coroutine PopupManager::PrebuildAfterDelay() {
  // After the switch's own work and the load screen's hide, when the scene is only animating.
  co_await engine::WaitForSeconds{kPrebuildDelay};
  // The wait is over, so PrebuildSoon and StartLoad must find no routine to stop.
  _prebuildRoutine = 0;
  PrebuildPopups();
}

void PopupManager::PrebuildPopups() {
  if (!_popupFactory) return;
  // An entry whose popup has been destroyed would still count as built and keep its id from being
  // built again.
  std::erase_if(_prebuilt, [](const auto& entry) { return !entry.second.get(); });
  for (PopupOpenButton* button : engine::World::Get().FindObjectsOfType<PopupOpenButton>(true)) {
    // A button inside a popup opens its popup with arguments of its own (the exit question).
    if (button->gameObject()->GetComponentInParent<AbstractPopupScreen>()) continue;
    const PopupId id = button->_popupId;
    // Several buttons may open the same popup; one hidden screen serves them.
    if (_prebuilt.count(id)) continue;
    const PopupData* data = _popupFactory->GetPopupData(id);
    if (!data) continue;
    engine::FrameReport::Scope work("popup prebuild", PopupIdName(id));
    AbstractPopupScreen* screen = _popupFactory->Create(*data, {});
    if (!screen) continue;
    screen->gameObject()->SetActive(false);
    _prebuilt[id] = engine::Ref<AbstractPopupScreen>(screen);
  }
}

AbstractPopupScreen* PopupManager::TakeOrBuild(PopupId popupId, const PopupData& popupData,
                                               const PopupArguments& args) {
  // A popup built ahead was injected without arguments, so it can serve only a show that has none.
  // Its entry leaves the map even if the popup has died, in which case a new one is built below.
  if (args.empty()) {
    auto it = _prebuilt.find(popupId);
    if (it != _prebuilt.end()) {
      AbstractPopupScreen* screen = it->second.get();
      _prebuilt.erase(it);
      if (screen && !screen->gameObject()->IsDestroyed()) {
        screen->gameObject()->SetActive(true);
        return screen;
      }
    }
  }
  engine::FrameReport::Scope work("popup build", PopupIdName(popupId));
  return _popupFactory->Create(popupData, args);
}

void PopupManager::RegisterFactory(PopupFactory* popupFactory) { _popupFactory = popupFactory; }

AbstractPopupScreen* PopupManager::Top() const { return _popupsStack.empty() ? nullptr : _popupsStack.back().get(); }

PopupId PopupManager::LastPopupId() const {
  AbstractPopupScreen* top = Top();
  return top ? top->GetPopupData().PopupId : static_cast<PopupId>(0);
}

std::vector<AbstractPopupScreen*> PopupManager::Stack() const {
  std::vector<AbstractPopupScreen*> out;
  for (auto& p : _popupsStack) out.push_back(p.get());
  return out;
}

void PopupManager::SetInput(bool enabled) {
  if (_popupCamera) _popupCamera->SetInputEnabled(enabled);
}

void PopupManager::ChangeMusicVolume(float volume) {
  if (_soundManager)
    _soundManager->ChangeSoundVolume(Common::Sounds::SoundKeyType::tag, kMusicTag, volume, kMusicVolumeChangeTime);
}

void PopupManager::DestroyPopup(AbstractPopupScreen* popup) {
  if (!popup) return;
  popup->KillAnimations();
  engine::CurrentWorld::Destroy(popup->gameObject());
}

void PopupManager::ShowPopup(PopupId popupId, Action callback, PopupArguments args) {
  if (!_popupFactory) return;
  // Looked up and built before anything is hidden: a failure must leave the shown popup as it is.
  const PopupData* data = _popupFactory->GetPopupData(popupId);
  if (!data) return;
  // Copied, because the callback below may run after the factory that owns the entry has gone.
  PopupData popupData = *data;
  AbstractPopupScreen* screen = TakeOrBuild(popupId, popupData, args);
  if (!screen) return;
  AbstractPopupScreen* top = Top();
  // A top that HidePopup has already hidden needs no second hide, and the new popup goes straight
  // onto the stack.
  if (top && top->IsShown()) {
    // Kept out of sight until the one below has gone.
    screen->gameObject()->SetActive(false);
    engine::Ref<AbstractPopupScreen> pending(screen);
    // Until the hide ends the new popup is not on the stack, so this list is how StartLoad finds
    // it. If it is destroyed in the meantime, its Ref reads null and the callback shows nothing.
    _pendingPopups.push_back(pending);
    HidePopup([this, pending, popupData, callback] {
      std::erase_if(_pendingPopups,
                    [&](const engine::Ref<AbstractPopupScreen>& p) { return p.get() == pending.get(); });
      if (AbstractPopupScreen* s = pending.get()) {
        s->gameObject()->SetActive(true);
        PushAndShow(s, popupData, callback);
      }
    });
  } else {
    PushAndShow(screen, popupData, callback);
    return;
  }
  ChangeMusicVolume(kMusicDuckedVolume);
}

void PopupManager::PushAndShow(AbstractPopupScreen* screen, const PopupData& popupData, const Action& callback) {
  _popupsStack.emplace_back(screen);
  // With the default offset of 80 and step of 5, the first popup lies at depth 80, the second at
  // 75 and the third at 70.
  float index = static_cast<float>(_popupsStack.size() - 1);
  screen->transform()->SetLocalPosition({0, 0, popupsOffset - kPopupDepthStep * index});
  if (_popupCamera) {
    _popupCamera->SetCameraEnabled(true);
    _popupCamera->SetInputEnabled(false);
    if (screen->Settings().PopupType() == PopupType::window) _popupCamera->ShowDummy();
    // Set here as well as by the dim's fade, so that touches are held from the scene at once, and
    // also under popups that are not windows and have no dim.
    _popupCamera->SetBlockColliderEnabled(true);
  }
  // Input stays blocked until the subclass reports the end of its animation; the caller's callback
  // runs just before it is released.
  screen->Show(popupData, [this, callback] {
    if (callback) callback();
    SetInput(true);
  });
  PopupShowEvent(popupData.PopupId);
  ChangeMusicVolume(kMusicDuckedVolume);
}

// The popup goes inactive but keeps its place on the stack, so that it can be shown again when the
// one above closes. When the callback shows another popup, that popup's show event comes before
// this one's hide event.
void PopupManager::HidePopup(Action callback) {
  AbstractPopupScreen* popup = Top();
  if (!popup) return;
  SetInput(false);
  engine::Ref<AbstractPopupScreen> ref(popup);
  popup->Hide([this, ref, callback] {
    AbstractPopupScreen* p = ref.get();
    if (!p) return;
    p->gameObject()->SetActive(false);
    // Unblocked before the callback, not after: the callback may be a show over this popup, and
    // its block must last until that popup is in place, not end as it starts to move.
    SetInput(true);
    if (callback) callback();
    PopupHideEvent(p->GetPopupData().PopupId);
  });
}

void PopupManager::ClosePopup(Action callback) {
  AbstractPopupScreen* popup = Top();
  if (!popup) return;
  SetInput(false);
  // Read now, since the popup is destroyed before its close event is sent.
  PopupId id = popup->GetPopupData().PopupId;
  engine::Ref<AbstractPopupScreen> ref(popup);
  Action continuation = [this, callback, id] {
    // Comes first, so that a callback that opens another popup does not find the closed one still
    // on top.
    ComleteClosePopup();
    if (callback) callback();
    PopupCloseEvent(id);
    SetInput(true);
  };
  // Such a popup gets two ways on instead of a direct hide: the first goes through with the close,
  // the second only releases the input and leaves the popup on the stack.
  if (auto* confirm = dynamic_cast<PopupScreenWindowWithCloseConfirmation*>(popup)) {
    confirm->AskToClosePopup(
        [ref, continuation] {
          if (AbstractPopupScreen* p = ref.get()) p->Hide(continuation);
        },
        [this] { SetInput(true); });
    return;
  }
  popup->Hide(continuation);
}

void PopupManager::ComleteClosePopup() {
  if (!_popupsStack.empty()) {
    AbstractPopupScreen* closed = _popupsStack.back().get();
    // Taken off before Top is asked again, so that the popup below is the one found.
    _popupsStack.pop_back();
    DestroyPopup(closed);
  }
  if (AbstractPopupScreen* top = Top()) {
    SetInput(false);
    top->gameObject()->SetActive(true);
    top->Show(top->GetPopupData(), [this] { SetInput(true); });
    PopupShowEvent(top->GetPopupData().PopupId);
    // The closed popup may have been a window with a dim, which a popup of another type does not
    // use. The collider stays on because a popup is still open.
    if (top->Settings().PopupType() != PopupType::window && _popupCamera) _popupCamera->HideDummy(true);
    return;
  }
  if (_popupCamera) {
    _popupCamera->HideDummy(false);
    _popupCamera->SetCameraEnabled(false);
    // Switched off at once instead of waiting for the dim's fade to finish.
    _popupCamera->SetBlockColliderEnabled(false);
  }
  ChangeMusicVolume(kMusicFullVolume);
  // The popup just closed was its scene's built-ahead one: the next is built the same way.
  PrebuildSoon();
}

void PopupManager::RemovePopupFromStack(int index) {
  // Indices count from the bottom of the stack; one out of range is ignored.
  if (index < 0 || index >= static_cast<int>(_popupsStack.size())) return;
  AbstractPopupScreen* popup = _popupsStack[static_cast<size_t>(index)].get();
  _popupsStack.erase(_popupsStack.begin() + index);
  DestroyPopup(popup);
}

// With three popups this removes index 1, the one just below the top. With one or none the index
// is -1 or -2, and nothing happens.
void PopupManager::RemovePenultPopupFromStack() { RemovePopupFromStack(static_cast<int>(_popupsStack.size()) - 2); }

void PopupManager::RemoveAllFromStack() {
  for (;;) {
    // Picks out the entries that are destroyed or not shown, so a shown popup stays. The search
    // starts over after each removal, because erasing invalidates the iterator.
    auto it = std::find_if(_popupsStack.begin(), _popupsStack.end(),
                           [](const engine::Ref<AbstractPopupScreen>& p) { return !p.get() || !p->IsShown(); });
    if (it == _popupsStack.end()) return;
    AbstractPopupScreen* popup = it->get();
    _popupsStack.erase(it);
    DestroyPopup(popup);
  }
}

void PopupManager::StartLoad(LevelId) {
  // Noted before the lists are emptied, as it decides at the end whether the music is raised.
  bool anyOpen = !_popupsStack.empty() || !_pendingPopups.empty();
  for (auto& ref : _popupsStack) {
    AbstractPopupScreen* popup = ref.get();
    if (!popup || popup->gameObject()->IsDestroyed()) continue;
    DestroyPopup(popup);
  }
  _popupsStack.clear();
  for (auto& ref : _pendingPopups) DestroyPopup(ref.get());
  _pendingPopups.clear();
  for (auto& [id, ref] : _prebuilt) DestroyPopup(ref.get());
  _prebuilt.clear();
  // A prebuild still waiting is dropped; the end of the load starts a new wait.
  if (_prebuildRoutine != 0) StopCoroutine(_prebuildRoutine);
  _prebuildRoutine = 0;
  if (_popupCamera) {
    _popupCamera->HideDummy(false);
    _popupCamera->SetBlockColliderEnabled(false);
    _popupCamera->SetCameraEnabled(false);
  }
  // Killing the animations also drops the callbacks that would have released the input, so it is
  // released here.
  SetInput(true);
  // The popups go without a close, so nothing else would bring the ducked music back.
  if (anyOpen) ChangeMusicVolume(kMusicFullVolume);
}
