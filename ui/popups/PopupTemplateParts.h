// The pieces the popup templates are drawn from: shapes, fitted texts, localized texts, a cross,
// round buttons and the popup layer, shared by the popups of every layer.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "ui/shapes/ShapeSprites.h"

namespace PopupTemplateParts {

inline constexpr engine::Color32 kInk{40, 40, 60, 255};
inline constexpr engine::Color32 kPaper{255, 250, 240, 255};
inline constexpr engine::Color32 kGreen{90, 200, 110, 255};
inline constexpr engine::Color32 kRed{240, 100, 100, 255};
inline constexpr engine::Color32 kBlue{90, 160, 240, 255};
inline constexpr engine::Color32 kYellow{255, 205, 80, 255};
inline constexpr engine::Color32 kGrey{185, 185, 195, 255};
inline constexpr engine::Color32 kLinkInk{40, 90, 170, 255};
inline constexpr float kOutlinePx = 12;
inline constexpr float kButtonSize = 2.4f;  // world units; a toddler's whole fingertip

void SetLayerRecursively(engine::GameObject* go, int layer);
engine::SpriteRenderer* Shape(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vec3 pos,
                              engine::Transform* parent, int order);
// A text, in the ink colour unless told, centred in its box, shrinking to fit between `size` and
// half of it.
engine::TextLabel* Text(const std::string& name, const std::string& text, engine::Vec3 pos, engine::Vec2 box,
                        float size, engine::Transform* parent, int order, engine::Color32 colour = kInk);
// A text of the current language under `key`; `fallback` shows while no language is loaded.
engine::TextLabel* LocalizedText(const std::string& key, const std::string& fallback, engine::Vec3 pos,
                                 engine::Vec2 box, float size, engine::Transform* parent, int order);
// A cross of two bars, for close and "no".
void Cross(engine::Transform* parent, int sizePx, int order);

// Buttons a page grows in get no press feedback: it would take their grown-from zero scale as rest.
template <typename TButton>
TButton* RoundButton(const std::string& name, engine::Color32 fill, engine::Vec3 pos, engine::Transform* parent,
                     int order, bool pressFeedback = true) {
  auto* r = Shape(name, ui::Circle(static_cast<int>(kButtonSize * 100), {fill, kInk, kOutlinePx}), pos, parent, order);
  engine::GameObject* go = r->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {kButtonSize, kButtonSize, 1};
  go->AddComponent<engine::UIItem>();
  if (pressFeedback) go->AddComponent<engine::UITweenItem>();
  return go->AddComponent<TButton>();
}

}  // namespace PopupTemplateParts
