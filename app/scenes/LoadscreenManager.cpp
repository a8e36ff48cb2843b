/*
 * Shows and hides the load screen through coroutines that wait, then call back. Show activates the
 * screen before its wait, while Hide keeps it up until its wait is over.
 */
#include "app/scenes/LoadscreenManager.h"

void LoadscreenManager::SetIsLoadScreenShowed(bool value) {
  _isLoadScreenShowed = value;
  if (_screen) _screen->SetActive(value);
}

// Takes the flag from the screen object's own active state; without a screen it becomes false.
void LoadscreenManager::Start() { SetIsLoadScreenShowed(_screen && _screen->activeSelf()); }

float LoadscreenManager::Show(LevelId, std::function<void()> callback) {
  StartCoroutine(ShowSequence(std::move(callback)));
  return LoadScreenShowTime;
}

float LoadscreenManager::Hide(std::function<void()> callback) {
  StartCoroutine(HideSequence(std::move(callback)));
  return LoadScreenHideTime;
}

engine::Coroutine LoadscreenManager::ShowSequence(std::function<void()> callback) {
  SetIsLoadScreenShowed(true);
  co_await engine::WaitForSeconds{LoadScreenShowTime};
  if (callback) callback();
}

engine::Coroutine LoadscreenManager::HideSequence(std::function<void()> callback) {
  co_await engine::WaitForSeconds{LoadScreenHideTime};
  // Cleared before the callback, so the callback already sees the screen as hidden.
  SetIsLoadScreenShowed(false);
  if (callback) callback();
}
