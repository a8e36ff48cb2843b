// A small bubble game without art: a 100 x 100 pixel screen over 10 x 10 units (10 pixels a unit,
// the origin in the middle), the bubble low in the middle, plates for identifiers 1, 2 and 3 in a
// row above, the wrong-drop executor, and items of any kind made from templates through a container.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIDragItem.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIManager.h"
#include "game/mechanics/bubble/BubbleController.h"
#include "game/mechanics/bubble/DranAndDropFromBubbleWrongDragExecutor.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSamples.h"

namespace bubble_test {

using namespace GameMechanicsStorage::DragAndDropFromBubble;
using namespace GameMechanicsStorage::DragAndDropFromBubble::Example;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;
// One unit nearer the camera than the plates, which stand at z 0. DragTo presses here, at pixel
// (50, 20).
constexpr Vec3 kBubbleAt{0, -3, -1};

// Selects which of the four sample item types BuildItem adds, and with it whether a preview child
// and an outline child are made.
enum class Kind { PreviewAndOutline, Outline, Preview, Plain };

struct ItemSetup {
  int id = 1;
  Kind kind = Kind::Plain;
  bool returnToBubble = true;
  bool hideBubble = true;
};

inline bool HasPreview(Kind k) { return k == Kind::PreviewAndOutline || k == Kind::Preview; }
inline bool HasOutline(Kind k) { return k == Kind::PreviewAndOutline || k == Kind::Outline; }

// Declared ahead because builder and template need each other: the built outline stores a template
// whose function calls the builder again. That call waits until the template is instantiated, so
// building one outline does not recurse. BuildItem and ItemTemplate are paired in the same way.
GameObject* BuildOutline(Transform* parent);
inline engine::Prefab OutlineTemplate() {
  return {"Test/Outline", [](Transform* p) { return BuildOutline(p); }};
}
inline GameObject* BuildOutline(Transform* parent) {
  GameObject* go = engine::CreateGameObject("Outline", parent);
  auto* outline = go->AddComponent<BubbleDragAndDropSimpleOutline>();
  outline->Template = OutlineTemplate();
  GameObject* indicator = engine::CreateGameObject("Indicator", go->transform());
  indicator->SetActive(false);
  outline->_indicator = indicator->transform();
  return go;
}

// Returns the concrete type, so the caller can still set fields that the common base does not
// offer.
template <typename T>
T* AddItem(GameObject* go, int id) {
  T* item = go->AddComponent<T>();
  item->id = id;
  return item;
}

GameObject* BuildItem(ItemSetup s, Transform* parent);
// The setup is captured by value, so a copy made long after the caller's setup is gone still has
// the same identifier, kind and flags.
inline engine::Prefab ItemTemplate(ItemSetup s) {
  return {"Test/Item" + std::to_string(s.id), [s](Transform* p) { return BuildItem(s, p); }};
}
// Builds the object with its collider and touch components, then the optional children, then the
// item type for the kind, and last the fields shared by all kinds through the base pointer.
inline GameObject* BuildItem(ItemSetup s, Transform* parent) {
  GameObject* go = engine::CreateGameObject("Item" + std::to_string(s.id), parent);
  go->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.5f};
  go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UIDragItem>();
  // Stays null for kinds without a preview; the branches that read it are the ones for which
  // HasPreview is true. The outline below follows the same rule.
  Transform* preview = nullptr;
  if (HasPreview(s.kind)) preview = engine::CreateGameObject("Preview", go->transform())->transform();
  BubbleDragAndDropBaseOutline* outline = nullptr;
  if (HasOutline(s.kind)) outline = BuildOutline(go->transform())->GetComponent<BubbleDragAndDropBaseOutline>();
  BubbleDragAndDropBaseItem* item = nullptr;
  // Preview and outline are set through the concrete pointer before it is narrowed to the base. A
  // new Kind needs a case of its own here, since `item` starts as null and is used right after the
  // switch.
  switch (s.kind) {
    case Kind::PreviewAndOutline: {
      auto* i = AddItem<BubbleDragAndDropItemSample>(go, s.id);
      i->_preview = preview;
      i->_outline = outline;
      item = i;
      break;
    }
    case Kind::Outline: {
      auto* i = AddItem<BubbleDragAndDropItemSample2>(go, s.id);
      i->_outline = outline;
      item = i;
      break;
    }
    case Kind::Preview: {
      auto* i = AddItem<BubbleDragAndDropItemSample3>(go, s.id);
      i->_preview = preview;
      item = i;
      break;
    }
    case Kind::Plain: item = AddItem<BubbleDragAndDropItemSample4>(go, s.id); break;
  }
  // Lets a built item serve as a template itself: the ones in a preset are inactive, and fresh
  // copies are built from this with the same setup.
  item->Template = ItemTemplate(s);
  item->_item = engine::CreateGameObject("Picture", go->transform())->transform();
  auto* decor = engine::CreateGameObject("Decor", go->transform())->AddComponent<engine::SpriteRenderer>();
  item->_decor = {decor};
  item->_returnToBubble = s.returnToBubble;
  item->_hideBubbleAtDrag = s.hideBubble;
  return go;
}

class BubbleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(100, 100);
    engine::Input::Install(world);
    engine::UIManager::Install(world);
    GameObject* cam = world.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 0, -50});
    // Half the height of the view, so 10 units fill the 100 pixels. ScreenOf has these numbers
    // written in; change the camera, the screen size and ScreenOf together.
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;

    executor = world.CreateGameObject("Executor")->AddComponent<DranAndDropFromBubbleWrongDragExecutor>();
    // The container must know the executor before any item is made through it.
    DranAndDropFromBubbleWrongDragExecutorInstaller::Install(container, executor);

    GameObject* b = world.CreateGameObject("BubbleController");
    b->transform()->SetPosition(kBubbleAt);
    bubble = b->AddComponent<BubbleController>();
    bubble->_bubble = world.CreateGameObject("Bubble", b->transform())->transform();
    bubble->_previewWP = world.CreateGameObject("PreviewWP", bubble->_bubble)->transform();

    // Puts the plates at x -2, 0 and 2. They are 1.6 wide, which leaves a gap of 0.4 between
    // neighbours.
    for (int id = 1; id <= 3; ++id) targets.push_back(MakeTarget(id, {-4.0f + 2.0f * id, 3, 0}));
    // Gives the new components their first frame before the test body runs.
    Frames(1);
  }

  // Does not add the plate to `targets`; the caller does that.
  BubbleDragAndDropTargetSample* MakeTarget(int id, Vec3 at) {
    GameObject* go = world.CreateGameObject("Target" + std::to_string(id));
    go->transform()->SetPosition(at);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->size = {1.6f, 1.6f, 0.5f};
    auto* target = go->AddComponent<BubbleDragAndDropTargetSample>();
    target->_id = id;
    target->_collider = collider;
    target->_outlineWP = world.CreateGameObject("OutlineWP", go->transform())->transform();
    target->_rightPlaceFX = world.CreateGameObject("FX", go->transform())->AddComponent<engine::ParticleSystem>();
    target->_rightPlaceFX->settings.bursts = {{0, 3}};
    return target;
  }

  // An item made as the game makes one, given to the bubble and shown in it.
  BubbleDragAndDropBaseItem* ServeItem(ItemSetup s) {
    // Made through the container so that its dependencies are injected, then tied to the bubble
    // before the bubble receives it.
    auto* item = container.InstantiatePrefabForComponent<BubbleDragAndDropBaseItem>(ItemTemplate(s));
    item->Initialize(bubble);
    bubble->Initialize(item, item->Preview());
    bubble->ShowBubble(0);
    // 48 frames for the bubble to come in, so the item can be dragged when this returns.
    Seconds(0.8);
    return item;
  }

  // Drops z and shifts the origin to the lower left corner: the plate at (-2, 3) lands on pixel
  // (30, 80).
  static Vec2 ScreenOf(Vec3 w) { return {(w.x + 5) * 10, (w.y + 5) * 10}; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Adding a half rounds to the nearest frame, where a bare cast would lose one if the product
  // fell just short. Meant for times that are not negative.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Down on the bubble, along to `to` over six frames, up there.
  void DragTo(Vec3 to) {
    const Vec3 from = kBubbleAt;
    // The press is always on the bubble, so an item has to be in it already. A frame follows each
    // input, which lets the game see the press, every step of the way and the release one by one;
    // a drag takes eight frames.
    engine::Input::PointerDown(0, ScreenOf(from));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      // The cast matters: with whole numbers i / 6 would be 0 until the last step, and the drag
      // would be a single jump.
      engine::Input::PointerMove(0, ScreenOf(from + (to - from) * (static_cast<float>(i) / 6)));
      Frames(1);
    }
    engine::Input::PointerUp(0, ScreenOf(to));
    // This is the first frame after the release, so tests that count frames from the drop must
    // include it.
    Frames(1);
  }

  // Declared first and so destroyed last, after the container. The component pointers below belong
  // to objects in this world and are not deleted here.
  engine::World world;
  engine::di::Container container;
  DranAndDropFromBubbleWrongDragExecutor* executor = nullptr;
  BubbleController* bubble = nullptr;
  std::vector<BubbleDragAndDropTarget*> targets;
};

}  // namespace bubble_test
