// A character standing in the main menu: idles until Play, then walks sideways off the screen.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace MainMenu {

class MainMenuCharacter : public engine::Component {
 public:
  static constexpr float kWalkSpeed = 5;  // units per second
  static constexpr const char* kWalkParameter = "Walk";

  engine::Animator* _animator = nullptr;  // optional
  float _endPos = 0;                      // local x the walk ends at
  float _delay = 0;                       // seconds before the walk

  // A second call starts the walk afresh from where the character stands.
  void MoveOut();
};

}  // namespace MainMenu
