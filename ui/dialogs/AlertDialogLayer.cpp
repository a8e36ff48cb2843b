/*
 * Runs a queue of modal dialogs, one on screen at a time, each drawn from sprites and labels built
 * in code. Show appends to the queue, and ShowNext moves its front into current_, which Build
 * turns into a panel with tappable buttons. A tap goes through Answer, the back key or a scene
 * change through Dismiss, and both end in Finish, which tears the view down, runs the callback and
 * shows the next dialog. The camera is enabled only while a view is up.
 */
#include "ui/dialogs/AlertDialogLayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "ui/shapes/ShapeSprites.h"

namespace Common::Dialogs {
namespace {
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

const Color32 kInk{40, 40, 60, 255};
const Color32 kPaper{255, 250, 240, 255};
const Color32 kDim{0, 0, 0, 150};
// Answers in the app's bright colours, told apart at a glance.
const Color32 kButtonFills[] = {{90, 200, 110, 255}, {90, 160, 240, 255}, {255, 205, 80, 255}};
constexpr float kOutlinePx = 12;
constexpr float kButtonOutlinePx = 8;
constexpr float kMaxPanelWidth = 11;
constexpr float kSideMargin = 0.6f;
constexpr float kPadding = 0.6f;
constexpr float kTitleHeight = 1.3f, kTitleFont = 0.7f;
constexpr float kBodyHeight = 3.2f, kBodyFont = 0.5f;
constexpr float kGap = 0.4f;
constexpr float kButtonHeight = 1.5f, kButtonGap = 0.3f, kButtonFont = 0.55f;
// Distances along the camera's view: the answers nearest, so a touch meets them before the sheet.
constexpr float kCameraZ = -10, kButtonZ = -1, kSheetZ = 5;

struct LayerState {
  engine::Ref<AlertDialogLayer> layer;
  uint64_t worldId = 0;
};

// Converts world units to sprite pixels at 100 per unit, rounding to the nearest and never going
// below 1: a 1.5 unit button gives 150.
int Px(float units) { return std::max(1, static_cast<int>(units * 100 + 0.5f)); }

engine::SpriteRenderer* Shape(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 pos,
                              Transform* parent, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->SetLayer(AlertDialogLayer::kLayer);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

engine::TextLabel* Text(const std::string& name, const std::string& text, Vec3 pos, Vec2 box, float size,
                        Transform* parent, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->SetLayer(AlertDialogLayer::kLayer);
  go->transform()->SetLocalPosition(pos);
  auto* label = go->AddComponent<engine::TextLabel>();
  label->sortingOrder = order;
  label->SetColor(kInk.ToColor());
  label->SetAlignment(engine::TextAlignment::Center);
  label->SetSize(box);
  label->SetWordWrap(true);
  label->SetFontSize(size);
  label->SetFontSizeMin(size * 0.5f);
  label->SetFontSizeMax(size);
  label->SetAutoSize(true);
  label->SetText(text);
  return label;
}

std::string Quoted(const AlertDialog& d) { return "'" + d.title + "'"; }
}  // namespace

AlertDialogLayer* AlertDialogLayer::Get() {
  if (!engine::World::Exists()) return nullptr;
  engine::World& world = engine::World::Get();
  auto& s = engine::RunContext::Current().get<LayerState>();
  // The cached layer counts only for the world it was made in. After a new world replaces that one
  // the ids differ, so a fresh layer is made.
  if (AlertDialogLayer* layer = s.layer.get(); layer && s.worldId == world.id()) return layer;
  GameObject* root = world.CreateGameObject("SystemDialogs");
  world.DontDestroyOnLoad(root);
  root->SetLayer(kLayer);
  root->transform()->SetPosition({kLayerX, 0, 0});
  s.layer = root->AddComponent<AlertDialogLayer>();
  s.worldId = world.id();
  return s.layer.get();
}

void AlertDialogLayer::Awake() {
  GameObject* camObj = engine::CreateGameObject("SystemDialogCamera", transform());
  camObj->SetLayer(kLayer);
  camObj->transform()->SetLocalPosition({0, 0, kCameraZ});
  camera_ = camObj->AddComponent<engine::Camera>();
  camera_->orthographicSize = kHalfHeight;
  camera_->depth = kCameraDepth;
  // The colour buffer is left uncleared so that the scene stays visible beneath the
  // half-transparent sheet.
  camera_->clearColorBuffer = false;
  camera_->cullingMask = 1u << kLayer;
  camera_->SetEnabled(false);
  // Registered with this as owner, because the lambda holds a raw pointer; OnDestroy removes it by
  // that owner.
  engine::World::Get().OnSceneUnloading.Add([this](const std::string&) { DismissAllForSceneChange(); }, this);
}

void AlertDialogLayer::OnDestroy() {
  if (engine::World::Exists()) engine::World::Get().OnSceneUnloading.RemoveOwner(this);
}

void AlertDialogLayer::Show(AlertDialog dialog) {
  if (dialog.actions.size() > kMaxButtons) {
    engine::Log::Warning("SystemDialog: " + Quoted(dialog) + " has " + std::to_string(dialog.actions.size()) +
                         " answers; only the first " + std::to_string(kMaxButtons) + " are shown");
    // The callbacks of the dropped answers go with them and cannot run.
    dialog.actions.resize(kMaxButtons);
  }
  if (current_ || !queue_.empty())
    engine::Log::Info("SystemDialog: " + Quoted(dialog) + " waits for the dialog before it");
  queue_.push_back(std::move(dialog));
  // While a callback runs, current_ is already empty, so inCallback_ is what holds the new dialog
  // back. Finish calls ShowNext afterwards: if A's callback shows C while B waits, B comes up
  // first and then C.
  if (!current_ && !inCallback_) ShowNext();
}

void AlertDialogLayer::ShowNext() {
  if (current_ || queue_.empty()) return;
  current_ = std::move(queue_.front());
  queue_.pop_front();
  // Build copies this number into each button's click handler. A rebuild after a resize keeps the
  // number, so the new buttons still answer the same dialog.
  ++serial_;
  engine::Log::Info("SystemDialog: shown " + Quoted(*current_));
  Build();
}

void AlertDialogLayer::Answer(size_t index) {
  if (!current_ || index >= current_->actions.size()) return;
  engine::Log::Info("SystemDialog: " + Quoted(*current_) + " answered '" + current_->actions[index].label + "'");
  // The callback is moved out into Finish's by-value parameter, since Finish destroys current_
  // before calling it.
  Finish(std::move(current_->actions[index].callback));
}

void AlertDialogLayer::Dismiss() {
  if (!current_) return;
  engine::Log::Info("SystemDialog: " + Quoted(*current_) + " dismissed");
  Finish(std::move(current_->onDismiss));
}

void AlertDialogLayer::Finish(std::function<void()> callback) {
  // The dialog is gone before its callback runs: the callback may show the next one.
  current_.reset();
  ClearView();
  inCallback_ = true;
  if (callback) callback();
  inCallback_ = false;
  ShowNext();
}

void AlertDialogLayer::DismissAllForSceneChange() {
  if (!current_ && queue_.empty()) return;
  // Counted before the loop because dismissal callbacks may add to the queue. With one dialog up
  // and two waiting the loop runs three times, and a dialog added meanwhile sits behind those and
  // survives.
  size_t count = (current_ ? 1 : 0) + queue_.size();
  engine::Log::Info("SystemDialog: the scene changes; " + std::to_string(count) + " dialog(s) dismissed");
  // Those up and waiting now; a dialog their dismissals show belongs to the next scene.
  for (size_t i = 0; i < count && current_; ++i) Dismiss();
}

void AlertDialogLayer::Update() {
  if (!current_) return;
  // The layout depends on the screen size, so a resize rebuilds the whole view of the same dialog;
  // its answers and callbacks stay in current_.
  if (builtWidth_ != engine::Screen::width() || builtHeight_ != engine::Screen::height()) Build();
  bool back = engine::Input::GetKeyUp(engine::KeyCode::Escape);
  // The key is the dialog's while it is up, both its press and its release.
  engine::Input::UseKey(engine::KeyCode::Escape);
  if (back) Dismiss();
}

// Safe to call with no view up. The raw button pointers are dropped first, as they point into the
// view about to be destroyed.
void AlertDialogLayer::ClearView() {
  buttons_.clear();
  if (GameObject* view = view_.get()) {
    // Out of sight and out of reach now; gone at the end of the frame.
    view->SetActive(false);
    engine::Destroy(view);
  }
  view_ = {};
  if (camera_) camera_->SetEnabled(false);
}

void AlertDialogLayer::Build() {
  ClearView();
  if (!current_) return;
  const AlertDialog& d = *current_;
  builtWidth_ = engine::Screen::width();
  builtHeight_ = engine::Screen::height();
  // Enabled again here because ClearView has just switched it off.
  camera_->SetEnabled(true);
  const float halfWidth = camera_->HalfWidth();

  GameObject* view = engine::CreateGameObject("Dialog", transform());
  view_ = view;
  view->SetLayer(kLayer);
  Transform* root = view->transform();

  // The sheet over the whole screen: dims what is beneath and takes every touch meant for it.
  auto* sheet = Shape("Sheet", ui::RoundedRect(64, 64, 0, {kDim, kDim, 0}), {0, 0, kSheetZ}, root, 0);
  // The 64 pixel sprite is 0.64 units wide, so a scale of 200 makes the sheet 128 units across,
  // far beyond the 20 units of visible height. The collider size is given before scaling and grows
  // with it.
  sheet->transform()->SetLocalScale({200, 200, 1});
  sheet->gameObject()->AddComponent<engine::BoxCollider>()->size = {0.64f, 0.64f, 0.01f};

  // On a narrow screen the side margins set the width: a half width of 5.625 gives 11.25 - 1.2 =
  // 10.05. A wide one stops at 11.
  const float width = std::min(kMaxPanelWidth, 2 * halfWidth - 2 * kSideMargin);
  const float inner = width - 2 * kPadding;
  const size_t count = d.actions.size();
  // Rounds up, so 4 answers make (4 + 2) / 3 = 2 rows and none makes 0.
  const size_t rows = (count + kButtonsPerRow - 1) / kButtonsPerRow;
  // The test for zero rows also keeps the unsigned rows - 1 from wrapping. Two rows take 3 + 0.3 +
  // 0.4 = 3.7, which makes the panel 9.8 high.
  const float buttonsHeight = rows ? rows * kButtonHeight + (rows - 1) * kButtonGap + kGap : 0;
  const float height = 2 * kPadding + kTitleHeight + kGap + kBodyHeight + buttonsHeight;
  const float top = height / 2;

  Shape("Panel", ui::RoundedRect(Px(width), Px(height), 60, {kPaper, kInk, kOutlinePx}), {}, root, 1);
  Text("Title", d.title, {0, top - kPadding - kTitleHeight / 2, 0}, {inner, kTitleHeight}, kTitleFont, root, 2);
  const float bodyTop = top - kPadding - kTitleHeight - kGap;
  Text("Body", d.message, {0, bodyTop - kBodyHeight / 2, 0}, {inner, kBodyHeight}, kBodyFont, root, 2);

  float rowY = bodyTop - kBodyHeight - kGap - kButtonHeight / 2;
  for (size_t row = 0; row < rows; ++row, rowY -= kButtonHeight + kButtonGap) {
    const size_t first = row * kButtonsPerRow;
    const size_t inRow = std::min(kButtonsPerRow, count - first);
    // Buttons share the row evenly, so a last row with fewer answers has wider ones. With an inner
    // width of 9.8, two buttons are (9.8 - 0.3) / 2 = 4.75 wide, centred at x = -2.525 and 2.525.
    const float w = (inner - (inRow - 1) * kButtonGap) / inRow;
    for (size_t k = 0; k < inRow; ++k) {
      const size_t index = first + k;
      const float x = -inner / 2 + w / 2 + k * (w + kButtonGap);
      // The colours repeat after the third answer, so the fourth is filled like the first.
      Color32 fill = kButtonFills[index % std::size(kButtonFills)];
      auto* button =
          Shape("Button" + std::to_string(index + 1),
                ui::RoundedRect(Px(w), Px(kButtonHeight), Px(kButtonHeight) / 2.0f, {fill, kInk, kButtonOutlinePx}),
                {x, rowY, kButtonZ}, root, 3);
      GameObject* go = button->gameObject();
      go->AddComponent<engine::BoxCollider>()->size = {w, kButtonHeight, 1};
      auto* item = go->AddComponent<engine::UIItem>();
      go->AddComponent<engine::UITweenItem>();
      item->OnClick.Add([this, serial = serial_, index] {
        // Both values were captured at build time, so a click that arrives after the dialog has
        // changed is ignored instead of answering the new one.
        if (serial == serial_) Answer(index);
      });
      // An answer shrinks on one line rather than breaking in two.
      Text("Label", d.actions[index].label, {}, {w - 0.3f, kButtonHeight - 0.3f}, kButtonFont, go->transform(), 4)
          ->SetWordWrap(false);
      buttons_.push_back(go);
    }
  }
}

}  // namespace Common::Dialogs
