// The Logo scene: the maker's logo, then the start-up windows that still need an answer (consent,
// the parent's age, the terms of use), then the main menu.
#pragma once
#include "engine/core/GameObject.h"

namespace game {

inline constexpr const char* kLogoController = "Animations/Logo/Controller";
inline constexpr const char* kLogoCircleController = "Animations/Logo/CircleController";

void RegisterLogoScene();
// The maker's logo with its animators, inactive until its window shows it.
engine::GameObject* BuildLogoAnimation(engine::Transform* parent);

}  // namespace game
