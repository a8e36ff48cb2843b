// The example game's rules: items come into the bubble one at a time, each for a free target
// picked at random, until every target holds its item.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::di {
class Container;
}

namespace GameMechanicsStorage::DragAndDropFromBubble {
class BubbleController;
class BubbleDragAndDropBaseItem;
class BubbleDragAndDropTarget;
}  // namespace GameMechanicsStorage::DragAndDropFromBubble

namespace GameMechanicsStorage::DragAndDropFromBubble::Example {

class BubbleDragAndDropGameController : public engine::Component {
 public:
  static constexpr float kNextItemDelay = 1.0f;
  static constexpr float kBubbleShowDelay = 0.2f;
  static constexpr const char* kPlaceNewItemId = "PlaceNewItem";

  BubbleController* _bubbleController = nullptr;
  engine::Event<> OnCompleteGameplay;

  void Inject(engine::di::Container& c) override { _container = &c; }

  void Initialize(std::vector<BubbleDragAndDropBaseItem*> items, std::vector<BubbleDragAndDropTarget*> targets,
                  bool plaseAllOutlines);
  virtual void StartGameplay();
  virtual void PlaceNewItem();
  void PlaceNewItemWithDelay(float delay);
  void PlaceAllPreviews();

  // Templates searched when the chosen preset has none for a target (the first preset's).
  std::vector<BubbleDragAndDropBaseItem*> _fallbackItems;

 private:
  // The first template whose identifier the target takes: from the items in play, else (logged)
  // from `_fallbackItems`; none (logged) when neither has one.
  BubbleDragAndDropBaseItem* TemplateFor(BubbleDragAndDropTarget* target) const;
  void ContinuePlaceNewItem(BubbleDragAndDropBaseItem* item, BubbleDragAndDropTarget* target);

  engine::di::Container* _container = nullptr;
  std::vector<BubbleDragAndDropBaseItem*> _items;
  std::vector<BubbleDragAndDropTarget*> _targets;
  bool _plaseAllOutlines = false;
};

}  // namespace GameMechanicsStorage::DragAndDropFromBubble::Example
