// The Logo scene: the maker's logo, then the start-up windows that still need an answer (consent,
// the parent's age, the terms of use), then the main menu.
#pragma once

namespace game {

void RegisterLogoScene();

}  // namespace game
