// The small cross-promotion icon button as scenes place it: the promoted app's icon on a gift card
// of our own drawing (a white card with a thick rim and a ribbon bow), hidden until it shows.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZLK::Crosspromo::Icon {
class SmallIconButton;
}

namespace game::content {

// Built inactive under `parent`; `replaced` (may be none) hides while the icon shows. `order` is
// the sorting order of the card's back; its pieces take the next few.
ZLK::Crosspromo::Icon::SmallIconButton* BuildSmallIconButton(engine::Transform* parent, engine::GameObject* replaced,
                                                             int order);

}  // namespace game::content
