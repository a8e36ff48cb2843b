/*
 * Slides a window between its hidden and shown positions, one tween at a time. Each show or hide
 * first kills the window's running tween, so two moves never pull it at once, and hands the
 * callback to the new tween's completion.
 */
#include "ui/popups/PopupScreenWindow.h"

#include "app/sound/SoundManager.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void PopupScreenWindow::Inject(engine::di::Container& c) {
  AbstractPopupScreen::Inject(c);
  _soundManager = c.TryResolve<SoundManager>();
}

void PopupScreenWindow::Awake() {
  if (_window) _window->SetLocalPosition(_hiddenPos);
}

void PopupScreenWindow::OnShow(Action callback) {
  if (_isShowSound && _soundManager) _soundManager->PlaySfx(kShowSound);
  // With no window there is no tween to report the end, so the callback runs at once.
  if (!_window) {
    if (callback) callback();
    return;
  }
  tw::Kill(_window);
  tw::LocalMove(_window, _showedPos, _showTime).SetEase(_showEase).OnComplete(std::move(callback));
}

void PopupScreenWindow::OnHide(Action callback) {
  if (_isHideSound && _soundManager) _soundManager->PlaySfx(kHideSound);
  if (!_window) {
    if (callback) callback();
    return;
  }
  tw::Kill(_window);
  tw::LocalMove(_window, _hiddenPos, _hideTime).SetEase(_hideEase).OnComplete(std::move(callback));
}

void PopupScreenWindow::KillAnimations() {
  AbstractPopupScreen::KillAnimations();
  if (_window) tw::Kill(_window);
}
