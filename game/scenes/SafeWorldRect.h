// The part of a camera's view that the safe area leaves free, in world units, for scenes that lay
// their objects out by the screen's shape.
#pragma once
#include "app/device/SafeAreaUtils.h"
#include "engine/core/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

// x, y: the lower-left corner. The whole view while there is no usable safe area.
inline engine::Rect SafeWorldRect(const engine::Camera& camera) {
  const engine::Vec3 c = camera.transform()->position();
  const float w = camera.HalfWidth() * 2, h = camera.HalfHeight() * 2;
  engine::Rect view{c.x - w / 2, c.y - h / 2, w, h};
  const auto safe = Common::SafeAreaUtils::UsableSafeArea();
  if (!safe) return view;
  const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  // The safe area's y counts from the top.
  const float left = view.x + safe->x / sw * w;
  const float right = view.x + (safe->x + safe->width) / sw * w;
  const float top = view.y + h - safe->y / sh * h;
  const float bottom = view.y + h - (safe->y + safe->height) / sh * h;
  return {left, bottom, right - left, top - bottom};
}

}  // namespace game
