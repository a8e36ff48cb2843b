/*
 * Builds a small button column with its own camera and turns each press into a request to the
 * injected dialog service. Enabling the component builds the view, disabling it clears it, and
 * Update rebuilds it whenever the screen size differs from the one last built for. Build always
 * starts with Clear, so at most one view is current.
 */
#include "ui/dialogs/SystemDialogDemo.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "ui/shapes/ShapeSprites.h"

namespace Common::Dialogs {
namespace {
const char* const kCaptions[] = {"Dialog with one\npossible answer", "Dialog with two\npossible answers",
                                 "Dialog with three\npossible answers"};
// Screen fractions: each button's width and height, its left edge and its top edges from the top.
constexpr float kFontOfWidth = 0.035f;
constexpr float kWidthOfWidth = 0.35f, kHeightOfHeight = 0.15f;
constexpr float kLeftOfWidth = 0.1f;
// The tops are 0.175 apart, which is the button height of 0.15 plus a gap of 0.025.
constexpr float kTopsOfHeight[] = {0.05f, 0.225f, 0.4f};
constexpr float kPixelsPerUnit = 100;
}  // namespace

void SystemDialogDemo::Inject(engine::di::Container& c) { _systemDialogService = &c.Resolve<ISystemDialogService>(); }

void SystemDialogDemo::OnEnable() { Build(); }
void SystemDialogDemo::OnDisable() { Clear(); }

void SystemDialogDemo::Update() {
  if (_builtWidth != engine::Screen::width() || _builtHeight != engine::Screen::height()) Build();
}

void SystemDialogDemo::ShowDialog(int answers) {
  if (!_systemDialogService) {
    engine::Log::Warning("SystemDialogDemo: no dialog service; nothing shown");
    return;
  }
  std::vector<MobileSystemDialogButton> buttons;
  for (int i = 1; i <= answers; ++i) {
    std::string label = "Answer " + std::to_string(i);
    // The label is captured by value, since the loop's string is gone by the time an answer is
    // tapped.
    buttons.emplace_back(label, [label] { engine::Log::Info(label + " click"); });
  }
  _systemDialogService->Show(
      MobileSystemDialog("Dialog title", "Dialog body", std::move(buttons), [] { engine::Log::Info("dissmis"); }));
}

void SystemDialogDemo::Clear() {
  _buttons.clear();
  if (engine::GameObject* view = _view.get()) {
    // Hidden at once, so the old buttons do not show or take touches beside a view built in the
    // same frame.
    view->SetActive(false);
    engine::Destroy(view);
  }
  _view = {};
  _builtWidth = _builtHeight = 0;
}

void SystemDialogDemo::Build() {
  Clear();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Recorded before the early return below, so that with an empty screen Update waits for a size
  // change instead of rebuilding every frame.
  _builtWidth = engine::Screen::width();
  _builtHeight = engine::Screen::height();
  if (w <= 0 || h <= 0) return;
  // One world unit is 100 screen pixels, the camera's lower-left corner on the view's origin.
  engine::GameObject* view = engine::CreateGameObject("SystemDialogDemoView", transform());
  _view = view;
  view->SetLayer(kLayer);
  view->transform()->SetPosition({kLayerX, 0, 0});
  engine::GameObject* camObj = engine::CreateGameObject("SystemDialogDemoCamera", view->transform());
  camObj->SetLayer(kLayer);
  // Placing the camera half a screen right and up puts the view's origin in the lower-left corner.
  // A 1080 by 1920 screen gives (5.4, 9.6) and a half height of 9.6.
  camObj->transform()->SetLocalPosition({w / 2 / kPixelsPerUnit, h / 2 / kPixelsPerUnit, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = h / 2 / kPixelsPerUnit;
  cam->depth = kCameraDepth;
  cam->clearColorBuffer = false;
  cam->cullingMask = 1u << kLayer;

  const float bw = kWidthOfWidth * w / kPixelsPerUnit, bh = kHeightOfHeight * h / kPixelsPerUnit;
  const float font = kFontOfWidth * w / kPixelsPerUnit;
  for (int i = 0; i < 3; ++i) {
    const float cx = kLeftOfWidth * w / kPixelsPerUnit + bw / 2;
    // The fractions count down from the top while world y grows upwards, hence the subtraction. On
    // a height of 1920 the second button's top is at (1920 - 432) / 100 = 14.88, and its centre
    // lies half of 2.88 lower, at 13.44.
    const float cy = (h - kTopsOfHeight[i] * h) / kPixelsPerUnit - bh / 2;
    engine::GameObject* go = engine::CreateGameObject("DialogButton" + std::to_string(i + 1), view->transform());
    go->SetLayer(kLayer);
    go->transform()->SetLocalPosition({cx, cy, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // The shape is sized in pixels, so the world size is multiplied back by the same factor.
    r->sprite = ui::RoundedRect(static_cast<int>(bw * kPixelsPerUnit), static_cast<int>(bh * kPixelsPerUnit), 24,
                                {{235, 235, 240, 255}, {40, 40, 60, 255}, 6});
    go->AddComponent<engine::BoxCollider>()->size = {bw, bh, 1};
    // The answer count is captured by value, as i changes with the loop.
    go->AddComponent<engine::UIItem>()->OnClick.Add([this, answers = i + 1] { ShowDialog(answers); });
    engine::GameObject* text = engine::CreateGameObject("Caption", go->transform());
    text->SetLayer(kLayer);
    auto* label = text->AddComponent<engine::TextLabel>();
    label->sortingOrder = 1;
    label->SetColor(engine::Color32{40, 40, 60, 255}.ToColor());
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetSize({bw, bh});
    label->SetFontSize(font);
    label->SetText(kCaptions[i]);
    _buttons.push_back(go);
  }
}

}  // namespace Common::Dialogs
