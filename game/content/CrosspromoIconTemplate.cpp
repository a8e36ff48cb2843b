#include "game/content/CrosspromoIconTemplate.h"

#include <memory>
#include <string>

#include "content/crosspromo/CrosspromoIconButtons.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "ui/shapes/ShapeSprites.h"

namespace game::content {
namespace {
using engine::Color32;

constexpr Color32 kInk{40, 40, 60, 255};
constexpr Color32 kCard{255, 255, 255, 255};
constexpr Color32 kRibbon{240, 80, 110, 255};
constexpr Color32 kLift{40, 40, 60, 60};
// The icon is this many pixels wide at the button's default scale. The card leaves a white margin
// round it wide enough that the icon's square corners stay inside the card's rounded rim.
constexpr float kIconPx = ZLK::Crosspromo::Icon::BaseCrosspromoIconButton::kIconPixelsPerScale * 2.0f;
constexpr int kCardPx = static_cast<int>(kIconPx) + 46;
constexpr float kCardRadius = 44;
constexpr float kRimPx = 12;
constexpr float kUnits = 100.0f;  // pixels per world unit of the drawn pieces

engine::SpriteRenderer* Piece(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vec3 at,
                              engine::Transform* parent, int order) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}
}  // namespace

ZLK::Crosspromo::Icon::SmallIconButton* BuildSmallIconButton(engine::Transform* parent, engine::GameObject* replaced,
                                                             int order) {
  engine::GameObject* root = engine::CreateGameObject("CrosspromoSmallIcon", parent);
  const float card = static_cast<float>(kCardPx) / kUnits;
  root->AddComponent<engine::BoxCollider>()->size = {card, card + 0.4f, 1};
  root->AddComponent<engine::UIItem>();
  auto* button = root->AddComponent<ZLK::Crosspromo::Icon::SmallIconButton>();
  button->_iconType = ZLK::Crosspromo::Icon::CrosspromoIconType::Small;
  button->_replacedObject = replaced;

  // The press shrinks the body, not the root, whose scale the pop-up drives.
  engine::GameObject* body = engine::CreateGameObject("Body", root->transform());
  body->AddComponent<engine::UITweenItem>();
  engine::Transform* b = body->transform();
  const float half = card / 2;
  Piece("Lift", ui::RoundedRect(kCardPx, kCardPx, kCardRadius, {kLift, kLift, 0}), {0.06f, -0.08f, 0.004f}, b, order);
  Piece("Card", ui::RoundedRect(kCardPx, kCardPx, kCardRadius, {kCard, kInk, kRimPx}), {0, 0, 0.003f}, b, order + 1);
  button->_iconSprite = Piece("Icon", nullptr, {0, 0, 0.002f}, b, order + 2);
  // The bow on the card's top edge: two loops leaning out, and the knot between them.
  auto loop = ui::Circle(96, {kRibbon, kInk, 10});
  for (float side : {-1.0f, 1.0f}) {
    auto* r = Piece(side < 0 ? "BowLeft" : "BowRight", loop, {side * 0.4f, half + 0.12f, 0}, b, order + 3);
    r->transform()->SetLocalScale({1.0f, 0.68f, 1});
    r->transform()->SetLocalEulerAngles({0, 0, side * 28.0f});
  }
  Piece("Knot", ui::Circle(64, {kRibbon, kInk, 10}), {0, half + 0.06f, -0.001f}, b, order + 4);

  root->SetActive(false);
  return button;
}

}  // namespace game::content
