/*
 * Each widget is built in the same steps: Row makes the row object, child rects under it carry the
 * graphics and text, and the widget component is added to the row's own object and handed the
 * parts it drives. Because the component sits on the row, a caller that gets back a widget can
 * move or destroy the whole row through its gameObject(). The two button kinds share ButtonOn, and
 * text goes through AddText. Rows come back without a position, so stacking them is left to
 * whoever owns the list.
 */
#include "debug/DebugFactory.h"

#include "debug/DebugWidgets.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasDropdown.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"

namespace Common::Debug {
namespace {
// The gap between a row's edge and what is drawn in it; kTextInset is the further gap from a
// button's face to its text.
constexpr float kInset = 8;
constexpr float kTextInset = 24;

// T is the widget class and must offer SetLabelComponent and Click. The face, a child of the row,
// carries the image and the canvas button, while T itself goes on the row. `imageOut` is for
// callers that recolour the face later; null skips it.
template <typename T>
T* ButtonOn(engine::CanvasRect* row, engine::CanvasImage** imageOut = nullptr) {
  engine::CanvasRect* face = engine::CanvasRect::Create("Button", row);
  face->Stretch({kInset, kInset}, {kInset, kInset});
  auto* image = face->gameObject()->AddComponent<engine::CanvasImage>();
  image->color = DebugFactory::kButtonColor;
  auto* canvasButton = face->gameObject()->AddComponent<engine::CanvasButton>();
  engine::CanvasRect* text = engine::CanvasRect::Create("Label", face);
  text->Stretch({kTextInset, 0}, {kTextInset, 0});
  auto* label = DebugFactory::AddText(text);
  label->SetAlignment(engine::TextAlignment::Left);
  // A long name shrinks to its button rather than running past it.
  label->SetAutoSize(true);
  // Sizes run from 20 to 40 at the default kFontSize of 40.
  label->SetFontSizeMin(DebugFactory::kFontSize / 2);
  label->SetFontSizeMax(DebugFactory::kFontSize);
  auto* button = row->gameObject()->AddComponent<T>();
  button->SetLabelComponent(label);
  // The handler calls Click rather than a stored action, so an action given to the widget after
  // creation is still the one that runs.
  canvasButton->OnClick += [button] { button->Click(); };
  if (imageOut) *imageOut = image;
  return button;
}
}  // namespace

// The label is added to the object of `rect` itself, not to a child, so the rect's bounds are the
// text's bounds. Wrapping is off by default; a caller wanting several lines turns it on
// afterwards.
engine::TextLabel* DebugFactory::AddText(engine::CanvasRect* rect, float fontSize, engine::Color color) {
  auto* label = rect->gameObject()->AddComponent<engine::TextLabel>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetWordWrap(false);
  return label;
}

engine::CanvasRect* DebugFactory::Row(const std::string& name, engine::CanvasRect* parent, float height) {
  engine::CanvasRect* row = engine::CanvasRect::Create(name, parent);
  // Both anchors lie on the parent's top edge and span its width, so a sizeDelta of 0 across means
  // exactly the parent's width, and the second number is the height itself.
  row->anchorMin = {0, 1};
  row->anchorMax = {1, 1};
  row->pivot = {0.5f, 1};
  row->sizeDelta = {0, height};
  return row;
}

DebugLabel* DebugFactory::CreateLabel(engine::CanvasRect* parent, const std::string& title, const std::string& text) {
  engine::CanvasRect* row = Row("DebugLabel", parent);
  engine::CanvasRect* box = engine::CanvasRect::Create("Text", row);
  // The left inset is 24 + 8 = 32, the same as a button's text, whose face starts 8 in and whose
  // label starts 24 further.
  box->Stretch({kTextInset + kInset, 0}, {kInset, 0});
  auto* text_ = AddText(box);
  text_->SetAlignment(engine::TextAlignment::Left);
  auto* label = row->gameObject()->AddComponent<DebugLabel>();
  // This precedes the title and text because both setters write straight through to the text
  // component and skip that write when there is none.
  label->SetLabelComponent(text_);
  label->SetTitle(title);
  label->SetText(text);
  return label;
}

DebugSeparatorLabel* DebugFactory::CreateSeparator(engine::CanvasRect* parent, const std::string& title) {
  engine::CanvasRect* row = Row("DebugSeparatorLabel", parent);
  engine::CanvasRect* box = engine::CanvasRect::Create("Text", row);
  box->Stretch({kInset, 0}, {kInset, 0});
  auto* text = AddText(box, kFontSize, kSeparatorColor);
  text->SetAlignment(engine::TextAlignment::Center);
  // The title is set into a separator line of fixed length, so even a short title gives a long
  // text; it may shrink to a third of kFontSize, about 13, to fit.
  text->SetAutoSize(true);
  text->SetFontSizeMin(kFontSize / 3);
  text->SetFontSizeMax(kFontSize);
  auto* label = row->gameObject()->AddComponent<DebugSeparatorLabel>();
  label->SetLabelComponent(text);
  label->SetTitle(title);
  return label;
}

DebugModuleButton* DebugFactory::CreateModuleButton(engine::CanvasRect* parent) {
  engine::CanvasImage* image = nullptr;
  // The face's image is fetched here because the module button recolours it as its module is shown
  // and hidden.
  auto* button = ButtonOn<DebugModuleButton>(Row("DebugModuleButton", parent), &image);
  button->SetImage(image);
  return button;
}

DebugBaseButton* DebugFactory::CreateBaseButton(engine::CanvasRect* parent) {
  return ButtonOn<DebugBaseButton>(Row("DebugBaseButton", parent));
}

DebugBaseDropDown* DebugFactory::CreateBaseDropDown(engine::CanvasRect* parent) {
  engine::CanvasRect* row = Row("DebugBaseDropDown", parent);
  auto* dropdown = engine::CanvasDropdown::Create("Dropdown", row);
  if (auto* r = dropdown->gameObject()->GetComponent<engine::CanvasRect>())
    r->Stretch({kInset, kInset}, {kInset, kInset});
  auto* widget = row->gameObject()->AddComponent<DebugBaseDropDown>();
  // Starts with no options. Init can be called again with the real values, and the change listener
  // is still added only once.
  widget->Init(dropdown, {});
  return widget;
}

}  // namespace Common::Debug
