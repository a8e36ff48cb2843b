// Our player's alert dialog, standing in for the phone's own: a rounded panel with a title, a
// message and its answers, drawn over everything (scenes, popups, the load screen) on a layer and
// camera of its own. It never blocks the frame loop; the back key (Escape) dismisses it and is
// kept from the screens beneath. Exactly one callback runs per dialog: the tapped answer's or the
// dismissal's. A dialog shown while one is up waits its turn (first shown, first answered), and a
// scene change dismisses what is up and what waits, so no answer reaches a scene that is gone.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Common::Dialogs {

struct AlertDialog {
  struct Action {
    std::string label;
    std::function<void()> callback;  // may be empty
  };
  std::string title;
  std::string message;
  std::vector<Action> actions;      // in display order
  std::function<void()> onDismiss;  // may be empty
};

class AlertDialogLayer : public engine::Component {
 public:
  static constexpr int kLayer = 30;
  static constexpr float kLayerX = 3000;
  // Over every other camera: the scenes', the popups' (50) and the load screen's (100).
  static constexpr float kCameraDepth = 1000;
  static constexpr float kHalfHeight = 10;  // world units from the screen's centre to its top
  static constexpr size_t kButtonsPerRow = 3;
  static constexpr size_t kMaxRows = 3;
  static constexpr size_t kMaxButtons = kButtonsPerRow * kMaxRows;

  // The current world's layer, made on first use and kept across scene loads; null without a world.
  static AlertDialogLayer* Get();

  void Show(AlertDialog dialog);
  bool IsShowing() const { return current_.has_value(); }
  const AlertDialog* Current() const { return current_ ? &*current_ : nullptr; }
  size_t Waiting() const { return queue_.size(); }
  // The shown dialog's answer `index` (a tap on its button), and its dismissal (the back key).
  // Both do nothing once the dialog has its answer.
  void Answer(size_t index);
  void Dismiss();
  // The shown dialog's buttons, in display order (for taps in tests and scripts).
  const std::vector<engine::GameObject*>& Buttons() const { return buttons_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowNext();
  void Finish(std::function<void()> callback);
  void Build();
  void ClearView();
  void DismissAllForSceneChange();

  std::deque<AlertDialog> queue_;
  std::optional<AlertDialog> current_;
  uint64_t serial_ = 0;      // of the shown dialog: a late tap on an old button finds it changed
  bool inCallback_ = false;  // a callback's own Show waits for the dialogs queued before it
  engine::Camera* camera_ = nullptr;
  engine::Ref<engine::GameObject> view_;
  std::vector<engine::GameObject*> buttons_;
  int builtWidth_ = 0, builtHeight_ = 0;
};

}  // namespace Common::Dialogs
