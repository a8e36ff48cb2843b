/*
 * Passes a released Escape key to one receiver at a time. Initialize subscribes to the level
 * changer's load screen events, which keep a loading flag; Tick polls the key, and
 * OnBackButtonPressed tries the receivers in a fixed order, stopping at the first that takes the
 * press. Dispose ends the subscriptions.
 */
#include "ui/back/BackButtonController.h"

#include "engine/input/Input.h"
#include "ui/popups/PopupManager.h"

BackButtonController::BackButtonController(engine::di::Container& c) {
  _levelChanger = &c.Resolve<LevelChanger>();
  _popupManager = c.TryResolve<PopupManager>();
  _backButton = c.TryResolve<engine::UIItem>(BackButtonId);
  _closeAppButton = c.TryResolve<engine::UIItem>(CloseAppButtonId);
  _crosspromoAdView = c.TryResolve<IBackButtonListiner>(CrosspromoAdViewId);
}

BackButtonController::~BackButtonController() { Dispose(); }

void BackButtonController::Initialize() {
  if (_subscribed) return;
  _subscribed = true;
  _levelChanger->OnLoadScreenShow.Add([this] { _isSceneLoading = true; }, this);
  _levelChanger->OnLoadScreenHide.Add([this] { _isSceneLoading = false; }, this);
}

// Runs from the destructor too; the flag makes a second call do nothing. The handlers hold this
// object's pointer, so they must go before the object does.
void BackButtonController::Dispose() {
  if (!_subscribed) return;
  _subscribed = false;
  _levelChanger->OnLoadScreenShow.RemoveOwner(this);
  _levelChanger->OnLoadScreenHide.RemoveOwner(this);
}

void BackButtonController::Tick() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) OnBackButtonPressed();
}

void BackButtonController::OnBackButtonPressed() {
  if (_crosspromoAdView && _crosspromoAdView->ActivateForBackButton()) {
    _crosspromoAdView->BackButtonClick();
    return;
  }
  // Tested after the promotion view, which can therefore take the key even during loading.
  if (_isSceneLoading) return;
  if (_popupManager && _popupManager->IsAnyPopupsOpened()) {
    _popupManager->ClosePopup();
    return;
  }
  // A simulated tap goes the ordinary way: availability, click sound, nothing while input is off.
  if (engine::UIItem* back = _backButton.get()) {
    back->SimulateClick();
    return;
  }
  if (engine::UIItem* close = _closeAppButton.get()) close->SimulateClick();
}

namespace BackButtonInstaller {

// Both buttons share one type, so the ids tell them apart; the controller's constructor looks them
// up by the same constants.
void Install(engine::di::Container& c, engine::UIItem* backButton, engine::UIItem* closeAppButton) {
  if (backButton) c.Bind<engine::UIItem>().FromInstance(backButton).WithId(BackButtonController::BackButtonId);
  if (closeAppButton)
    c.Bind<engine::UIItem>().FromInstance(closeAppButton).WithId(BackButtonController::CloseAppButtonId);
  c.BindInterfacesAndSelfTo<BackButtonController>().NonLazy();
}

}  // namespace BackButtonInstaller
