/*
 * Makes canvas objects and turns anchors, pivot, offset and size into a rectangle. SetAnchor and
 * Stretch only write settings; Resolve works from its arguments alone, so the stored rectangle
 * keeps its old value until the next layout.
 */
#include "engine/canvas/CanvasRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

CanvasRect* CanvasRect::Create(const std::string& name, CanvasRect* parent) {
  if (!World::Exists()) {
    Log::Error("canvas: no world to make '" + name + "' in");
    return nullptr;
  }
  if (!parent) Log::Warning("canvas: '" + name + "' made without a parent; no canvas will draw it");
  GameObject* go = World::Get().CreateGameObject(name, parent ? parent->transform() : nullptr);
  if (parent) go->SetLayer(parent->gameObject()->layer());
  return go->AddComponent<CanvasRect>();
}

void CanvasRect::SetAnchor(Vec2 anchor, Vec2 size) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
}

void CanvasRect::Stretch(Vec2 min, Vec2 max) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // The pivot moves with the insets so the rectangle stays where they put it whatever the pivot.
  sizeDelta = {-(min.x + max.x), -(min.y + max.y)};
  // Insets of 10 left and 30 right in a parent 200 wide, pivot 0.5: size -40, offset -10. Resolve
  // then gives width 160 and left edge 100 - 10 - 80 = 10.
  anchoredPosition = {min.x - (min.x + max.x) * pivot.x, min.y - (min.y + max.y) * pivot.y};
}

Rect CanvasRect::Resolve(Rect parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                         Vec2 sizeDelta) {
  float w = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
  float h = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
  // The anchor point lies the pivot's fraction along the anchors' span; when both anchors coincide
  // the pivot drops out here.
  float ax = parent.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parent.width;
  float ay = parent.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parent.height;
  float px = ax + anchoredPosition.x, py = ay + anchoredPosition.y;
  return {px - pivot.x * w, py - pivot.y * h, w, h};
}

}  // namespace engine
