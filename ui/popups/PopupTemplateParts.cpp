/*
 * Creates the small objects that popup templates are put together from. Each piece is placed in
 * its parent's local space, and all but the cross return their component, so that a template can
 * add more to the same object. LocalizedText builds on Text, and Cross on Shape. None of them sets
 * a layer, so a template calls SetLayerRecursively once its tree is complete.
 */
#include "ui/popups/PopupTemplateParts.h"

#include "engine/core/CurrentWorld.h"
#include "ui/localization/LocalizationLabel.h"

namespace PopupTemplateParts {

void SetLayerRecursively(engine::GameObject* go, int layer) {
  // Reaches only the children that exist now; an object added later needs its own call.
  go->SetLayer(layer);
  for (engine::Transform* c : go->transform()->children()) SetLayerRecursively(c->gameObject(), layer);
}

engine::SpriteRenderer* Shape(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vec3 pos,
                              engine::Transform* parent, int order) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

engine::TextLabel* Text(const std::string& name, const std::string& text, engine::Vec3 pos, engine::Vec2 box,
                        float size, engine::Transform* parent, int order, engine::Color32 colour) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* label = go->AddComponent<engine::TextLabel>();
  label->sortingOrder = order;
  label->SetColor(colour.ToColor());
  label->SetAlignment(engine::TextAlignment::Center);
  label->SetSize(box);
  label->SetFontSize(size);
  label->SetFontSizeMin(size * 0.5f);
  label->SetFontSizeMax(size);
  label->SetAutoSize(true);
  label->SetText(text);
  return label;
}

engine::TextLabel* LocalizedText(const std::string& key, const std::string& fallback, engine::Vec3 pos,
                                 engine::Vec2 box, float size, engine::Transform* parent, int order) {
  // The key serves twice, as the object's name and as the lookup key.
  engine::TextLabel* label = Text(key, fallback, pos, box, size, parent, order);
  auto* localized = label->gameObject()->AddComponent<Localization::LocalizationLabel>();
  localized->_labels = {label};
  localized->_key = key;
  return label;
}

void Cross(engine::Transform* parent, int sizePx, int order) {
  // A size of 130 gives two bars of 130 by 26 pixels with a corner radius of 13, half their
  // height, so the ends are fully round.
  for (float angle : {45.0f, -45.0f}) {
    auto* bar = Shape("Bar", ui::RoundedRect(sizePx, sizePx / 5, sizePx / 10.0f, {kPaper, kInk, 0}), {}, parent, order);
    bar->transform()->SetLocalEulerAngles({0, 0, angle});
  }
}

}  // namespace PopupTemplateParts
