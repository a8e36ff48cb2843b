/*
 * Sets the example game going: chooses a preset, passes its items and the scene's targets to the
 * game controller, listens for completion and starts play. Without a controller or a preset it
 * logs an error and starts nothing.
 */
#include "game/mechanics/bubble/example/BubbleDragAndDropSceneController.h"

#include "app/strings/StringExtensions.h"
#include "engine/core/Log.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropGameController.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSettings.h"
#include "game/mechanics/bubble/example/DragAndDropPreset.h"

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

namespace {
constexpr engine::Color kCompletedColour{0, 1, 0, 1};
}

DragAndDropPreset* BubbleDragAndDropSceneController::ChoosePreset() const {
  for (DragAndDropPreset* preset : _presets)
    if (preset && preset->IsOn()) return preset;
  // Null entries are skipped, so the first preset means the first one that exists.
  for (DragAndDropPreset* preset : _presets) {
    if (!preset) continue;
    engine::Log::Warning("BubbleDragAndDropSceneController: no preset matches the settings; playing the first one");
    return preset;
  }
  engine::Log::Error("BubbleDragAndDropSceneController: no presets; the game does not start");
  return nullptr;
}

void BubbleDragAndDropSceneController::StartGame() {
  if (!_gameController) {
    engine::Log::Error("BubbleDragAndDropSceneController: no game controller; the game does not start");
    return;
  }
  DragAndDropPreset* preset = ChoosePreset();
  if (!preset) return;
  _gameController->_fallbackItems.clear();
  // The fallback comes from the first existing preset, whether or not it is the one chosen.
  for (DragAndDropPreset* p : _presets)
    if (p) {
      _gameController->_fallbackItems = p->Items();
      break;
    }
  _gameController->Initialize(preset->Items(), _targets, BubbleDragAndDropSettings::AllOutlines());
  // Subscribed before the start because StartGameplay can fire the event before it returns, for
  // instance when there are no targets.
  _gameController->OnCompleteGameplay.Add([this] { CompleteGameplay(); }, this);
  _gameController->StartGameplay();
}

void BubbleDragAndDropSceneController::CompleteGameplay() {
  engine::Log::Info(Common::Utils::StringExtensions::Color(kCompletedLine, kCompletedColour));
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
