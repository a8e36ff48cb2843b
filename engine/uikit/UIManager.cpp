/*
 * Turns each frame's touches into presses and releases of UIItems. Update looks up new touches
 * with HitTest, records the item under the finger's id, and later ends the press through that
 * record, so one finger holds one item and one item has one finger. The state lives in the current
 * RunContext, and item handlers run in the middle of the loop, so the press map is changed before
 * they are called.
 */
#include "engine/uikit/UIManager.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/uikit/UIItem.h"

namespace engine {
namespace {

struct State {
  int64_t lastFrame = -1;  // frame of the last hooked update
  bool enabled = true;
  std::map<int, Ref<UIItem>> presses;  // by finger
};

// The run's UI item state.
State& S() { return RunContext::Current().get<State>(); }

struct InputUpdate {
  Event<> event;
};
Event<>& InputUpdateEvent() { return RunContext::Current().get<InputUpdate>().event; }

}  // namespace

void UIManager::Install(World& world) {
  Reset();
  // Installed twice on one world, the update must still run once a frame.
  world.AddFrameHook(
      FramePhase::EarlyUpdate,
      [&world] {
        int64_t frame = world.clock().frameCount();
        if (S().lastFrame == frame) return;
        S().lastFrame = frame;
        Update();
      },
      kHookOrder);
}

void UIManager::Reset() {
  S() = State{};
  InputUpdateEvent().Clear();
}

bool UIManager::inputEnabled() { return S().enabled; }

void UIManager::SetInputEnabled(bool enabled) {
  State& s = S();
  if (s.enabled == enabled) return;
  s.enabled = enabled;
  if (enabled) return;
  // A press left open would never end: its finger's release is not dispatched while input is off.
  auto presses = std::move(s.presses);
  // Emptied before the releases, whose handlers may reach Forget and erase entries while the loop
  // below runs over its own copy.
  s.presses.clear();
  for (auto& [finger, ref] : presses)
    if (UIItem* item = ref.get()) item->Release(false);
}

Event<>& UIManager::OnInputUpdate() { return InputUpdateEvent(); }

void UIManager::Forget(const UIItem* item) {
  auto& p = S().presses;
  for (auto it = p.begin(); it != p.end();) {
    // Entries whose item has been destroyed are dropped along the way.
    UIItem* held = it->second.get();
    it = (!held || held == item) ? p.erase(it) : std::next(it);
  }
}

UIHit UIManager::HitTest(Vec2 screen) {
  std::vector<Camera*> cams;
  for (Camera* c : Camera::AllCameras())
    if (c->IsActiveAndEnabled() && !c->targetTexture) cams.push_back(c);
  // Cameras of equal depth keep the order AllCameras gave them.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
  for (Camera* cam : cams) {
    Vec2 v = cam->ScreenToViewportPoint(screen);
    if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
    Vec3 origin = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vec3 forward = cam->transform()->rotation() * Physics::kForward;
    RaycastHit hit;
    if (!Physics::Raycast(origin, forward, hit, Physics::kInfinity, cam->cullingMask & Physics::kDefaultRaycastLayers))
      continue;
    UIItem* item = hit.gameObject()->GetComponent<UIItem>();
    // The collider still ends the search, so a disabled item blocks whatever a lower camera's ray
    // would hit.
    if (item && !item->IsActiveAndEnabled()) item = nullptr;
    return {item, hit.collider, cam};
  }
  return {};
}

void UIManager::Update() {
  State& s = S();
  // Handlers may press, destroy or switch input off; work from a copy of this frame's touches.
  std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      if (!s.enabled || s.presses.count(t.fingerId)) continue;
      UIHit hit = HitTest(t.position);
      // A second finger on a held item is ignored.
      if (!hit.item || hit.item->isPressed()) continue;
      s.presses[t.fingerId] = hit.item;
      hit.item->Press(t.fingerId, hit.camera);
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      auto it = s.presses.find(t.fingerId);
      if (it == s.presses.end()) continue;
      UIItem* item = it->second.get();
      // Erased before Release, because a handler there can change the map and leave the iterator
      // invalid.
      s.presses.erase(it);
      if (!item) continue;
      // A cancelled touch never clicks; an ended one clicks only if the item it went down on is
      // still the one hit.
      bool over = t.phase == TouchPhase::Ended && HitTest(t.position).item == item;
      item->Release(over);
    }
  }
  InputUpdateEvent().Invoke();
}

}  // namespace engine
