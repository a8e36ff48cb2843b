// Starts the example game: picks the preset the settings ask for, hands its templates and the
// scene's targets to the game controller and logs when every target is filled.
#pragma once
#include <vector>

#include "game/mechanics/AbstractGameController.h"

namespace GameMechanicsStorage::DragAndDropFromBubble {
class BubbleDragAndDropTarget;
}

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

class BubbleDragAndDropGameController;
class DragAndDropPreset;

class BubbleDragAndDropSceneController : public AbstractGameController {
 public:
  static constexpr const char* kCompletedLine = "Gameplay completed";

  BubbleDragAndDropGameController* _gameController = nullptr;
  std::vector<DragAndDropPreset*> _presets;
  std::vector<BubbleDragAndDropTarget*> _targets;

  void StartGame() override;
  void CompleteGameplay();

  // The first preset that is on; when none is, the first one (logged); none without presets.
  DragAndDropPreset* ChoosePreset() const;
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
