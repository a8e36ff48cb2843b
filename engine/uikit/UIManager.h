// The UI toolkit's touch dispatcher: each frame, right after Input, it finds which UIItem each new
// touch went down on and ends presses when fingers lift, then raises OnInputUpdate for items that
// follow fingers. A global switch turns UI input off for every item at once.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

namespace engine {

class Camera;
class Collider;
class UIItem;

struct UIHit {
  UIItem* item = nullptr;  // none when nothing, or a collider without an item, was hit
  Collider* collider = nullptr;
  Camera* camera = nullptr;
};

class UIManager {
 public:
  // After the canvases (Input::kHookOrder + 1), which may take a touch before the world sees it.
  static constexpr int kHookOrder = Input::kHookOrder + 2;

  // Clears all state (input on, no presses, no listeners) and hooks the update into `world`.
  static void Install(World& world);
  static void Reset();
  static void Update();

  static bool inputEnabled();
  // Turning input off gives up every press: each held item gets its release, without a click.
  static void SetInputEnabled(bool enabled);

  // Raised every frame after the touches were dispatched.
  static Event<>& OnInputUpdate();

  // What a touch at that screen point would hit: a ray from each screen camera, highest depth
  // first, over the layers that camera draws; the first camera whose ray hits any collider decides.
  static UIHit HitTest(Vec2 screen);

 private:
  friend class UIItem;
  static void Forget(const UIItem* item);
};

}  // namespace engine
