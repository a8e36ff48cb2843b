/*
 * Turns the list on when pressed, and grows the button from nothing to full size when its page
 * asks for it.
 */
#include "ui/pages/NextPageButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "ui/pages/PagesList.h"

namespace UI::PagesList {

namespace tween = engine::tween;

void NextPageButton::ButtonAction() {
  if (_pagesList) _pagesList->GoToNextPage();
  if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void NextPageButton::Hide() {
  // A show still running or waiting out its delay would scale the button up again after it was
  // hidden.
  _show.Kill();
  transform()->SetLocalScale({0, 0, 0});
}

void NextPageButton::Show(float delay, std::function<void()> callback) {
  _show.Kill();
  _show = tween::Scale(transform(), 1.0f, kShowTime).SetEase(tween::Ease::OutBack).SetDelay(delay);
  _show.SetLink(this).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

}  // namespace UI::PagesList
