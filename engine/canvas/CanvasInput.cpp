#include "engine/canvas/CanvasInput.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/uikit/UIManager.h"

namespace engine {
namespace {

struct Press {
  Ref<Canvas> canvas;
  Ref<CanvasButton> button;
  Ref<CanvasScrollArea> scroll;
  Vec2 start;  // canvas units
  bool dragging = false;
};

struct State {
  uint64_t world = 0;  // the world the hook is on
  int64_t lastFrame = -1;
  std::map<int, Press> presses;  // by finger
};

State& S() { return RunContext::Current().get<State>(); }

std::vector<Canvas*> ShownCanvases() {
  std::vector<Canvas*> out;
  for (ScreenOverlay* o : ScreenOverlay::All())
    if (auto* c = dynamic_cast<Canvas*>(o); c && c->overlayShown()) out.push_back(c);
  // The canvas drawn last is on top; of two at one depth, the later made draws last.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->depth < b->depth; });
  std::reverse(out.begin(), out.end());
  return out;
}

void Begin(const Touch& t) {
  // A world collider seen by a camera drawn over a canvas keeps the touch from that canvas.
  UIHit world = UIManager::HitTest(t.position);
  float worldDepth = world.collider && world.camera ? world.camera->depth : -std::numeric_limits<float>::infinity();
  for (Canvas* canvas : ShownCanvases()) {
    if (canvas->depth < worldDepth) return;
    GameObject* hit = canvas->HitTest(t.position);
    if (!hit && !canvas->blocksAllInput) continue;
    Input::UseTouch(t.fingerId);
    Press p;
    p.canvas = canvas;
    p.start = canvas->ScreenToCanvas(t.position);
    if (hit) {
      p.button = hit->GetComponentInParent<CanvasButton>();
      p.scroll = hit->GetComponentInParent<CanvasScrollArea>();
      if (CanvasButton* b = p.button.get()) b->Press();
    }
    S().presses[t.fingerId] = p;
    return;
  }
}

void Follow(const Touch& t, Press& p) {
  Canvas* canvas = p.canvas.get();
  CanvasScrollArea* scroll = p.scroll.get();
  if (!canvas || !scroll || !scroll->IsActiveAndEnabled()) return;
  Vec2 at = canvas->ScreenToCanvas(t.position);
  if (!p.dragging) {
    Vec2 d = at - p.start;
    if (d.x * d.x + d.y * d.y < CanvasScrollArea::kDragStartDistance * CanvasScrollArea::kDragStartDistance) return;
    p.dragging = true;
    scroll->SetDragging(true);
    // A drag is not a tap: the button it started on lets go without a click.
    if (CanvasButton* b = p.button.get()) b->Release(false);
    p.button = Ref<CanvasButton>();
    scroll->ScrollBy(at - p.start);
    return;
  }
  float s = canvas->scaleFactor();
  scroll->ScrollBy({t.deltaPosition.x / s, t.deltaPosition.y / s});
}

void End(const Touch& t, Press& p) {
  if (CanvasScrollArea* scroll = p.scroll.get(); scroll && p.dragging) scroll->SetDragging(false);
  CanvasButton* b = p.button.get();
  if (!b) return;
  bool over = false;
  if (Canvas* canvas = p.canvas.get(); canvas && t.phase == TouchPhase::Ended)
    if (GameObject* hit = canvas->HitTest(t.position)) over = hit->GetComponentInParent<CanvasButton>() == b;
  b->Release(over);
}

}  // namespace

void CanvasInput::Install(World& world) {
  State& s = S();
  if (s.world == world.id()) return;
  s = State{};
  s.world = world.id();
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

void CanvasInput::Update() {
  State& s = S();
  // Handlers may destroy canvases or press again: work from copies.
  std::vector<Touch> all = Input::allTouches();
  for (const Touch& t : all) {
    auto it = s.presses.find(t.fingerId);
    if (it == s.presses.end() || t.phase == TouchPhase::Began) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Press p = it->second;
      s.presses.erase(it);
      End(t, p);
    } else {
      Follow(t, it->second);
    }
  }
  // A finger that vanished without an end (input reset) lets go without a click.
  for (auto it = s.presses.begin(); it != s.presses.end();) {
    bool live = std::any_of(all.begin(), all.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    if (live) {
      ++it;
      continue;
    }
    if (CanvasButton* b = it->second.button.get()) b->Release(false);
    it = s.presses.erase(it);
  }
  std::vector<Touch> fresh = Input::touches();
  for (const Touch& t : fresh)
    if (t.phase == TouchPhase::Began && !s.presses.count(t.fingerId)) Begin(t);
}

}  // namespace engine
