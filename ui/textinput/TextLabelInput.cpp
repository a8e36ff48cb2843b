/*
 * Passes the field's text to its label, or logs a warning and shows nothing when no label is set.
 */
#include "ui/textinput/TextLabelInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common::Ui {

void TextLabelInput::SetText(const std::string& text) {
  if (!_inputField) {
    engine::Log::Warning("text field '" + gameObject()->name() + "' has no label; its text is not shown");
    return;
  }
  _inputField->SetText(text);
}

}  // namespace Common::Ui
