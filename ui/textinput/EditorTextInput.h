// Text input from the physical keyboard, for desktop and editor runs: each frame's typed
// characters edit the service's text. Built, but no installer binds it in this app.
#pragma once
#include "engine/di/Container.h"
#include "ui/textinput/AbstractTextInput.h"

namespace Common::Ui {

class EditorTextInput : public AbstractTextInput {
 public:
  using Interfaces = engine::di::Types<ITextInput, engine::di::ITickable>;

  static constexpr char kBackspace = 8;
  static constexpr char kLineFeed = 10;
  static constexpr char kCarriageReturn = 13;

  void Tick() override;
};

}  // namespace Common::Ui
