// A try-out of the system dialogs: while active, three buttons down the screen's left side, laid
// out in screen fractions and rebuilt when the screen changes size, like an immediate-mode GUI.
// Each shows a dialog with one, two or three answers that log their clicks and the dismissal.
#pragma once
#include <vector>

#include "app/dialogs/ISystemDialogService.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Common::Dialogs {

class SystemDialogDemo : public engine::Component {
 public:
  static constexpr int kLayer = 29;
  static constexpr float kLayerX = -3000;
  static constexpr float kCameraDepth = 900;  // over the scene and the popups, under the dialogs

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // What a press on button `answers` (1 to 3) does.
  void ShowDialog(int answers);
  const std::vector<engine::GameObject*>& Buttons() const { return _buttons; }

 private:
  void Build();
  void Clear();

  ISystemDialogService* _systemDialogService = nullptr;
  engine::Ref<engine::GameObject> _view;
  std::vector<engine::GameObject*> _buttons;
  int _builtWidth = 0, _builtHeight = 0;
};

}  // namespace Common::Dialogs
