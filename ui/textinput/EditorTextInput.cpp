#include "ui/textinput/EditorTextInput.h"

#include "engine/core/Utf8Step.h"
#include "engine/input/Input.h"

namespace Common::Ui {

void EditorTextInput::Tick() {
  if (!CurrentInputListener()) return;
  // Backspace and enter come as keys, not as typed characters; they count as the frame's first.
  std::string typed;
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) typed += kBackspace;
  if (engine::Input::GetKeyDown(engine::KeyCode::Return)) typed += kCarriageReturn;
  typed += engine::Input::inputString();
  if (typed.empty()) return;
  std::string result = _text;
  for (char c : typed) {
    if (c == kBackspace) {
      engine::utf8::PopBack(result);
    } else if (c == kLineFeed || c == kCarriageReturn) {
      StopInput();
    } else {
      result += c;
    }
  }
  if (result == _text) return;
  _text = result;
  InputEvent(result);
}

}  // namespace Common::Ui
