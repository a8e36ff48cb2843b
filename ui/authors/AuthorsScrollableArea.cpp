/*
 * Turns the credits data into labels in reading order, then stacks them by measured height. Start
 * runs Build, which appends to _authorsList, and starts a coroutine that calls Layout at the end
 * of the frame, when the text heights are known. Layout reads the list in that order to choose
 * gaps, places the ending lines below it and gives the scroll area its lengths. LateUpdate walks
 * the same labels to renew their clip window. A null label is never added, so both loops use the
 * entries unchecked.
 */
#include "ui/authors/AuthorsScrollableArea.h"

#include <string>

#include "app/authors/AuthorsListHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIScrollableArea.h"

namespace Common::AuthorsList {

namespace {
// The window is cut only above and below; across, it lets everything through.
constexpr float kClipHalfWidth = 1000;

bool Blank(const std::string& s) { return s.empty(); }
}  // namespace

// Takes from the front, so pre-made labels are used in their listed order. A null entry is used up
// too, and a fresh copy is built in its place.
AuthorsLabel* AuthorsScrollableArea::Buffer::GetLabel() {
  if (!_labels.empty()) {
    AuthorsLabel* label = _labels.front();
    _labels.erase(_labels.begin());
    if (label) return label;
  }
  engine::GameObject* go = _originalPrefab.IsSet() ? _originalPrefab.Build(_root) : nullptr;
  AuthorsLabel* label = go ? go->GetComponent<AuthorsLabel>() : nullptr;
  if (!label)
    engine::Log::Warning("AuthorsScrollableArea: the label template '" + _originalPrefab.path +
                         "' makes no label; a credits line is left out");
  return label;
}

void AuthorsScrollableArea::Inject(engine::di::Container& c) {
  if (!_authorsListHolder) _authorsListHolder = c.TryResolve<AuthorsListHolder>();
}

void AuthorsScrollableArea::Start() {
  Build();
  StartCoroutine(LayoutAtEndOfFrame());
}

void AuthorsScrollableArea::AddLabel(Buffer& buffer, LabelType type, const std::string& text) {
  AuthorsLabel* label = buffer.GetLabel();
  if (!label) return;
  label->Init(type, text);
  if (_labelsParent) label->transform()->SetParent(_labelsParent, false);
  _authorsList.push_back(label);
}

void AuthorsScrollableArea::Build() {
  if (!_authorsListHolder) {
    engine::Log::Warning("AuthorsScrollableArea: no credits list holder; only the ending lines show");
    return;
  }
  // A category without a name gets no heading, but its posts are still added, since the inner loop
  // does not look at the name.
  for (const CategoryData& category : _authorsListHolder->GetAuthorsList()) {
    const auto& posts = category.Posts;
    bool anyNamed = false, anyMembers = false;
    for (const PostData& post : posts) {
      anyNamed = anyNamed || !Blank(post.PostName);
      anyMembers = anyMembers || !post.Members.empty();
    }
    if (!Blank(category.CategoryName) && !posts.empty() && anyNamed && anyMembers)
      AddLabel(_categoryLabelBuffer, LabelType::Category, category.CategoryName);
    for (const PostData& post : posts) {
      // Tested before either label is made, so an incomplete post adds neither.
      if (Blank(post.PostName) || post.Members.empty()) continue;
      AddLabel(_postLabelBuffer, LabelType::Post, post.PostName);
      // Empty names before the first one leave no blank line; later ones do.
      std::string members;
      // The names "", "Ann", "", "Bob" give "Ann", an empty line, then "Bob".
      for (const std::string& member : post.Members) members = members.empty() ? member : members + "\n" + member;
      AddLabel(_membersLabelBuffer, LabelType::Members, members);
    }
  }
}

float AuthorsScrollableArea::Gap(LabelType self, LabelType next) const {
  if (self == LabelType::Category && next == LabelType::Post) return _offsets.CategoryToPost;
  if (self == LabelType::Post && next == LabelType::Members) return _offsets.PostToMembers;
  if (self == LabelType::Members && next == LabelType::Post) return _offsets.MembersToPost;
  // Members before a category get this gap, and so does a pair not named above, such as two
  // categories in a row.
  return _offsets.MembersToCategory;
}

engine::Coroutine AuthorsScrollableArea::LayoutAtEndOfFrame() {
  // The text renderer measures the new texts within the frame; lay out once it has.
  co_await engine::WaitForEndOfFrame{};
  Layout();
}

void AuthorsScrollableArea::Layout() {
  float sum = 0;
  for (size_t i = 0; i < _authorsList.size(); ++i) {
    AuthorsLabel* label = _authorsList[i];
    label->Refresh();
    engine::Vec3 p = label->transform()->localPosition();
    // Positions run downward from 0: with heights 2 and 1 and a gap of 0.5, the labels sit at 0
    // and -2.5 and the sum ends at 3.5.
    p.y = -sum;
    label->transform()->SetLocalPosition(p);
    float gap = i + 1 == _authorsList.size() ? 0 : Gap(label->labelType(), _authorsList[i + 1]->labelType());
    sum += gap + label->GetHeight();
  }
  if (!_endingAdditionalLabels.empty()) {
    // The last label added no gap after itself, so the ending block is set apart here.
    sum += _offsets.MembersToCategory;
    for (engine::TextLabel* ending : _endingAdditionalLabels) {
      if (!ending) continue;
      engine::Vec3 p = ending->transform()->localPosition();
      p.y = -sum;
      ending->transform()->SetLocalPosition(p);
      sum += ending->renderedHeight() + _offsets.PostToMembers;
    }
  }
  if (!_scrollableArea) return;
  _scrollableArea->SetContentLength(sum + 1);
  if (_upperScrollBorder && _lowerScrollBorder)
    _scrollableArea->SetVisibleAreaLength(_upperScrollBorder->position().y - _lowerScrollBorder->position().y);
}

void AuthorsScrollableArea::LateUpdate() {
  if (!_upperScrollBorder || !_lowerScrollBorder) return;
  float top = _upperScrollBorder->position().y, bottom = _lowerScrollBorder->position().y;
  float x = transform()->position().x;
  // Taken from the borders' world positions: with x 0, top 4 and bottom -3, the window starts at
  // -1000, -3 and is 2000 wide and 7 high.
  engine::Rect window{x - kClipHalfWidth, bottom, 2 * kClipHalfWidth, top - bottom};
  for (AuthorsLabel* label : _authorsList) {
    if (label->_label) label->_label->worldClip = window;
    if (label->_bg) label->_bg->worldClip = window;
  }
  for (engine::TextLabel* ending : _endingAdditionalLabels)
    if (ending) ending->worldClip = window;
}

}  // namespace Common::AuthorsList
