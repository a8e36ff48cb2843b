/*
 * Runs the bubble game round by round: pick a random free target, make an item that fits it, load
 * the item into the bubble and show it. The callback given to the target books the next round
 * after a delay, so placements drive the loop, and OnCompleteGameplay fires when no target is
 * available. With all outlines on, targets get their outlines and callbacks up front; otherwise
 * each round sets up its own target. Initialize must come before StartGameplay, since the rounds
 * draw on the stored lists.
 */
#include "game/mechanics/bubble/example/BubbleDragAndDropGameController.h"

#include <algorithm>
#include <string>

#include "app/collections/ListExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/bubble/BubbleController.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseItem.h"
#include "game/mechanics/bubble/BubbleDragAndDropBaseOutline.h"
#include "game/mechanics/bubble/BubbleDragAndDropTarget.h"

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

namespace {
const char* kWho = "BubbleDragAndDropGameController: ";

// List order decides when several items fit. Null items are skipped, but the target itself must
// not be null.
BubbleDragAndDropBaseItem* FirstAccepted(const std::vector<BubbleDragAndDropBaseItem*>& items,
                                         BubbleDragAndDropTarget* target) {
  for (BubbleDragAndDropBaseItem* item : items)
    if (item && target->Compare(item->Id())) return item;
  return nullptr;
}

std::string Named(BubbleDragAndDropTarget* target) { return "'" + target->gameObject()->name() + "'"; }
}  // namespace

void BubbleDragAndDropGameController::Initialize(std::vector<BubbleDragAndDropBaseItem*> items,
                                                 std::vector<BubbleDragAndDropTarget*> targets, bool plaseAllOutlines) {
  _items = std::move(items);
  _targets = std::move(targets);
  // Nulls are dropped once here, because the later loops call methods on each target without
  // checking it.
  _targets.erase(std::remove(_targets.begin(), _targets.end(), nullptr), _targets.end());
  _plaseAllOutlines = plaseAllOutlines;
}

void BubbleDragAndDropGameController::StartGameplay() {
  // Previews go first: in this mode PlaceNewItem relies on the target already having its outline
  // and callback.
  if (_plaseAllOutlines) PlaceAllPreviews();
  PlaceNewItem();
}

BubbleDragAndDropBaseItem* BubbleDragAndDropGameController::TemplateFor(BubbleDragAndDropTarget* target) const {
  if (BubbleDragAndDropBaseItem* item = FirstAccepted(_items, target)) return item;
  if (BubbleDragAndDropBaseItem* item = FirstAccepted(_fallbackItems, target)) {
    engine::Log::Warning(kWho + std::string("no item in play fits target ") + Named(target) +
                         "; it takes the first preset's");
    return item;
  }
  engine::Log::Error(kWho + std::string("no item template fits target ") + Named(target) + "; it is left out");
  return nullptr;
}

void BubbleDragAndDropGameController::PlaceAllPreviews() {
  for (BubbleDragAndDropTarget* target : _targets) {
    BubbleDragAndDropBaseItem* templ = TemplateFor(target);
    // A target whose template has no outline is left without a callback here; PlaceNewItem
    // supplies it when that target's turn comes.
    if (!templ || !templ->Outline()) continue;
    BubbleDragAndDropBaseOutline* outline = templ->Outline();
    // Each target gets its own copy, because one template may fit several targets and an outline
    // can sit under only one parent.
    BubbleDragAndDropBaseOutline* copy =
        _container ? _container->InstantiatePrefabForComponent<BubbleDragAndDropBaseOutline>(outline->Template)
                   : nullptr;
    if (!copy) {
      engine::Log::Error(kWho + std::string("could not copy the outline for target ") + Named(target));
      continue;
    }
    target->Initialize(copy, [this] { PlaceNewItemWithDelay(kNextItemDelay); });
    target->ShowPreviewImmediate();
  }
}

void BubbleDragAndDropGameController::PlaceNewItem() {
  BubbleDragAndDropBaseItem* item = nullptr;
  BubbleDragAndDropTarget* target = nullptr;
  // A target that no template fits is taken out of play, so the game never waits on it.
  while (!item) {
    // Rebuilt on each pass, since a failed pass switches one target's collider off. With three
    // free targets of which two cannot be served, at most two passes fail before an item is made.
    std::vector<BubbleDragAndDropTarget*> available;
    for (BubbleDragAndDropTarget* t : _targets)
      if (t->Available()) available.push_back(t);
    target = Common::ListExtensions::GetRandomItem(available);
    // No pick means no free target is left, which is how the game ends, also when the last ones
    // were taken out of play in this loop.
    if (!target) {
      OnCompleteGameplay.Invoke();
      return;
    }
    BubbleDragAndDropBaseItem* templ = TemplateFor(target);
    if (templ && _container)
      item = _container->InstantiatePrefabForComponent<BubbleDragAndDropBaseItem>(templ->Template);
    if (!item) {
      engine::Log::Error(kWho + std::string("no item could be made for target ") + Named(target) + "; it is left out");
      target->_collider->SetEnabled(false);  // it was available, so it has one
    }
  }
  item->gameObject()->SetActive(true);
  item->Initialize(_bubbleController);

  // The target takes the new item's outline when outlines come one at a time. It is also set up
  // here when the item has none, as PlaceAllPreviews passed over such a target and it still needs
  // its callback.
  if (!_plaseAllOutlines || !item->Outline()) {
    target->Initialize(item->Outline(), [this] { PlaceNewItemWithDelay(kNextItemDelay); });
  } else {
    // The target already shows its own copy, so the item's outline would be a second one.
    item->Outline()->gameObject()->SetActive(false);
  }

  // The bubble may still be showing from the previous round. The new item stays inactive until the
  // bubble has gone, and the round goes on from the hide callback.
  if (_bubbleController && _bubbleController->IsShowing()) {
    engine::Ref<BubbleDragAndDropBaseItem> itemRef = item;
    engine::Ref<BubbleDragAndDropTarget> targetRef = target;
    item->gameObject()->SetActive(false);
    _bubbleController->HideBubble([this, itemRef, targetRef] {
      BubbleDragAndDropBaseItem* i = itemRef.get();
      BubbleDragAndDropTarget* t = targetRef.get();
      // Either object may be destroyed while the bubble hides, hence the references; the round
      // then stops here.
      if (!i || !t) return;
      i->gameObject()->SetActive(true);
      ContinuePlaceNewItem(i, t);
    });
    return;
  }
  ContinuePlaceNewItem(item, target);
}

void BubbleDragAndDropGameController::ContinuePlaceNewItem(BubbleDragAndDropBaseItem* item,
                                                           BubbleDragAndDropTarget* target) {
  if (!_bubbleController) {
    engine::Log::Error(kWho + std::string("no bubble; the item stays where it was made"));
    return;
  }
  // The bubble is given its item before either branch below asks for it to be shown.
  _bubbleController->Initialize(item, item->Preview());
  if (_plaseAllOutlines) {
    // The outline has been visible since the start, so only the indicator tells the player which
    // target is meant.
    target->EnableIndicator();
    _bubbleController->ShowBubble(kBubbleShowDelay);
  } else {
    // The bubble is asked for when the outline begins to grow, so the outline leads and the bubble
    // follows 0.2 s later.
    target->ShowPreview([this] { _bubbleController->ShowBubble(kBubbleShowDelay); });
  }
}

void BubbleDragAndDropGameController::PlaceNewItemWithDelay(float delay) {
  // Checked before the delay, so the last placement completes the game at once, not a second
  // later. PlaceItem has already switched off the collider of the target just filled, so it does
  // not count as free.
  const bool anyFree = std::any_of(_targets.begin(), _targets.end(), [](auto* t) { return t->Available(); });
  if (!anyFree) {
    OnCompleteGameplay.Invoke();
    return;
  }
  engine::tween::DelayedCall(delay, [this] { PlaceNewItem(); }).SetId(kPlaceNewItemId).SetLink(this);
}

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
