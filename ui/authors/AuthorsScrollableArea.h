// The credits: one label per category, per post and per post's member list, built from the
// holder's list out of pooled label templates, laid out top to bottom with the configured gaps
// once the texts are measured, in a vertical scrollable area sized to them. Labels outside the
// window between the two borders are not drawn.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Prefabs.h"
#include "ui/authors/AuthorsLabel.h"

namespace engine {
class TextLabel;
class Transform;
class UIScrollableArea;
}  // namespace engine

namespace Common::AuthorsList {

class AuthorsListHolder;

class AuthorsScrollableArea : public engine::Component {
 public:
  struct Offsets {
    float CategoryToPost = 0;
    float PostToMembers = 0;
    float MembersToCategory = 0;
    float MembersToPost = 0;
  };

  // A label pool: pre-made labels first, then fresh copies of the template under the root.
  struct Buffer {
    engine::Prefab _originalPrefab;
    engine::Transform* _root = nullptr;
    std::vector<AuthorsLabel*> _labels;

    // Null (with a log line) when the pool is empty and the template makes no label.
    AuthorsLabel* GetLabel();
  };

  AuthorsListHolder* _authorsListHolder = nullptr;
  engine::UIScrollableArea* _scrollableArea = nullptr;
  engine::Transform* _upperScrollBorder = nullptr;
  engine::Transform* _lowerScrollBorder = nullptr;
  engine::Transform* _labelsParent = nullptr;
  Buffer _categoryLabelBuffer;
  Buffer _postLabelBuffer;
  Buffer _membersLabelBuffer;
  Offsets _offsets;
  std::vector<engine::TextLabel*> _endingAdditionalLabels;

  const std::vector<AuthorsLabel*>& Labels() const { return _authorsList; }
  // The gap below a label of type `self` when `next` follows it.
  float Gap(LabelType self, LabelType next) const;

  void Inject(engine::di::Container& c) override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Build();
  void AddLabel(Buffer& buffer, LabelType type, const std::string& text);
  engine::Coroutine LayoutAtEndOfFrame();
  void Layout();

  std::vector<AuthorsLabel*> _authorsList;
};

}  // namespace Common::AuthorsList
