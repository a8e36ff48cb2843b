/*
 * Builds a drop-down from ordinary canvas parts: an image, a button and a caption, plus a list
 * made anew at each opening and destroyed at each closing. The list hangs under the canvas's root
 * inside a full-size catcher, so destroying the catcher removes it all. Value changes pass through
 * SetValue or ClearOptions, which keep the index valid for the caption.
 */
#include "engine/canvas/CanvasDropdown.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/TextLabel.h"

namespace engine {
namespace {
// The list's rows are as tall as the drop-down itself.
constexpr float kCaptionInset = 16;

TextLabel* AddCaption(CanvasRect* parent, const std::string& name, Color color, float size) {
  CanvasRect* r = CanvasRect::Create(name, parent);
  r->Stretch({kCaptionInset, 0}, {kCaptionInset, 0});
  auto* label = r->gameObject()->AddComponent<TextLabel>();
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(TextAlignment::Left);
  return label;
}
}  // namespace

CanvasDropdown* CanvasDropdown::Create(const std::string& name, CanvasRect* parent) {
  CanvasRect* r = CanvasRect::Create(name, parent);
  // The image and button must be there before the drop-down, whose Awake looks them up to colour
  // and connect them.
  r->gameObject()->AddComponent<CanvasImage>();
  r->gameObject()->AddComponent<CanvasButton>();
  return r->gameObject()->AddComponent<CanvasDropdown>();
}

void CanvasDropdown::Awake() {
  if (auto* image = gameObject()->GetComponent<CanvasImage>()) image->color = background;
  caption_ = AddCaption(gameObject()->GetComponent<CanvasRect>(), "Caption", textColor, fontSize);
  if (auto* button = gameObject()->GetComponent<CanvasButton>()) button->OnClick += [this] { Open(); };
  RefreshCaption();
}

void CanvasDropdown::AddOption(const std::string& text) {
  options_.push_back(text);
  RefreshCaption();
}

void CanvasDropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshCaption();
}

void CanvasDropdown::SetValue(int value, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0. The empty case is apart because std::clamp
  // needs its upper bound not below the lower, and here it would be -1.
  int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  bool changed = clamped != value_;
  value_ = clamped;
  // The caption is refreshed before the event, so listeners read the new text.
  RefreshCaption();
  if (changed && notify) OnValueChanged.Invoke(value_);
}

const std::string& CanvasDropdown::captionText() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kEmpty;
  return caption_ ? caption_->text() : kEmpty;
}

void CanvasDropdown::RefreshCaption() {
  if (!caption_) return;
  // The marker is part of the label's text, so captionText returns "Low  v" for the option "Low".
  caption_->SetText(options_.empty() ? "" : options_[static_cast<size_t>(value_)] + "  v");
}

bool CanvasDropdown::isOpen() const { return list_.get() != nullptr; }

void CanvasDropdown::Open() {
  if (isOpen() || options_.empty()) return;
  auto* canvas = gameObject()->GetComponentInParent<Canvas>();
  auto* self = gameObject()->GetComponent<CanvasRect>();
  if (!canvas || !self) return;
  // Brings the drop-down's rectangle up to date, since the list is placed from it.
  canvas->Layout();
  const Rect at = self->rect();
  // A catcher over the whole canvas: a tap beside the list closes it.
  CanvasRect* catcher = CanvasRect::Create(gameObject()->name() + " list", canvas->root());
  catcher->Stretch();
  auto* shade = catcher->gameObject()->AddComponent<CanvasImage>();
  shade->color = Color(0, 0, 0, 0.15f);
  catcher->gameObject()->AddComponent<CanvasButton>()->OnClick += [this] { Close(); };
  list_ = catcher;

  const float rowH = at.height;
  const float listH = rowH * static_cast<float>(options_.size());
  // Below the drop-down when it fits, else above it.
  float top = at.y;
  // The y axis points up. With the drop-down at y 300, 80 tall, and four options, the list needs
  // 320 and would end at -20, so its top goes to 380 + 320 = 700 and its bottom rests on the
  // drop-down's upper edge. The canvas height caps the top.
  if (top - listH < 0) top = std::min(at.yMax() + listH, canvas->size().y);
  CanvasRect* box = CanvasRect::Create("Options", catcher);
  // Anchored to the catcher's lower left corner, which is the canvas's own, so canvas coordinates
  // can be used directly; the pivot makes `top` the upper edge.
  box->anchorMin = box->anchorMax = {0, 0};
  box->pivot = {0, 1};
  box->anchoredPosition = {at.x, top};
  box->sizeDelta = {at.width, listH};
  box->gameObject()->AddComponent<CanvasImage>()->color = listBackground;
  for (size_t i = 0; i < options_.size(); ++i) {
    CanvasRect* row = CanvasRect::Create("Option " + std::to_string(i), box);
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot = {0.5f, 1};
    // Rows hang from the box's top edge: with rows of 80, row 2 starts 160 below it.
    row->anchoredPosition = {0, -rowH * static_cast<float>(i)};
    // Four units less than the row step leave a gap between rows.
    row->sizeDelta = {0, rowH - 4};
    auto* image = row->gameObject()->AddComponent<CanvasImage>();
    image->color = static_cast<int>(i) == value_ ? background : listBackground;
    row->gameObject()->AddComponent<CanvasButton>()->OnClick += [this, i] { Pick(static_cast<int>(i)); };
    AddCaption(row, "Text", textColor, fontSize)->SetText(options_[i]);
  }
}

void CanvasDropdown::Close() {
  CanvasRect* list = list_.get();
  // Cleared before the destroy, so isOpen is false at once and a repeated Close does nothing.
  list_ = Ref<CanvasRect>();
  if (list && World::Exists() && !list->gameObject()->IsDestroyed()) World::Get().Destroy(list->gameObject());
}

void CanvasDropdown::Pick(int index) {
  // The list closes first, so a listener to the change finds it closed and may open it again.
  Close();
  SetValue(index, true);
}

}  // namespace engine
