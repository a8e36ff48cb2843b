/*
 * Assembles the panel's whole object tree in code and registers the builder as a prefab. Build
 * works from the canvas down: the activation spot, then the panel object holding the overlay,
 * metre, open tab and window, and inside the window the header, list, view and strip. Components
 * are wired together by pointer as they are made, and the ones the panel needs are handed over in
 * one Parts value at the end. The small helpers above Build create a rect and put an image, text,
 * scroll area or button on it.
 */
#include "debug/DebugPanelTemplate.h"

#include "debug/DebugActivationButton.h"
#include "debug/DebugFactory.h"
#include "debug/DebugGameActions.h"
#include "debug/DebugPanel.h"
#include "debug/DebugWidgets.h"
#include "debug/mediation/MediationTestSuite.h"
#include "debug/modules/AnalyticsDebugModule.h"
#include "debug/modules/FpsMetre.h"
#include "debug/modules/InfoDebugModules.h"
#include "debug/modules/SettingsDebugModule.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasClip.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/TextLabel.h"

namespace Common::Debug::DebugPanelTemplate {
namespace {
using engine::CanvasRect;
using engine::Color;
using engine::Vec2;

constexpr Color kWindowColor{0.2f, 0.23f, 0.29f, 0.97f};
constexpr Color kPaneColor{0.9f, 0.92f, 0.95f, 1};
constexpr Color kHeaderText{1, 1, 1, 1};
constexpr Color kTabColor{0.2f, 0.23f, 0.29f, 0.55f};
constexpr float kMargin = 24;
constexpr float kHeaderHeight = 110;
constexpr float kStripHeight = 130;
// The module list takes 34% of the body's width and the module view the rest.
constexpr float kListFraction = 0.34f;

// `offMin` is the inset from the left and bottom, `offMax` from the right and top, both positive
// inwards. For a rect of fixed size, pass the same point as both anchors and set pivot, sizeDelta
// and anchoredPosition afterwards.
CanvasRect* Rect(const std::string& name, CanvasRect* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 offMin = {},
                 Vec2 offMax = {}) {
  CanvasRect* r = CanvasRect::Create(name, parent);
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->Stretch(offMin, offMax);
  // The anchors are set again so that the requested ones hold whatever Stretch leaves in them.
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  return r;
}

// An image with `raycast` false is drawn but lets touches through to what lies beneath.
engine::CanvasImage* Fill(CanvasRect* r, Color c, bool raycast = true) {
  auto* image = r->gameObject()->AddComponent<engine::CanvasImage>();
  image->color = c;
  image->raycastTarget = raycast;
  return image;
}

engine::TextLabel* Text(CanvasRect* r, const std::string& text, float size, Color color,
                        engine::TextAlignment align = engine::TextAlignment::Center) {
  auto* label = DebugFactory::AddText(r, size, color);
  label->SetAlignment(align);
  label->SetText(text);
  return label;
}

// A scroll area filling `r` (clipped, vertical) with content hung from its top.
engine::CanvasScrollArea* Scroll(CanvasRect* r) {
  r->gameObject()->AddComponent<engine::CanvasClip>();
  auto* scroll = r->gameObject()->AddComponent<engine::CanvasScrollArea>();
  scroll->horizontal = false;
  // The content starts with no height; the list and the module view give it one through their
  // ScrollRectBuilder once they know how tall their items are.
  scroll->content = DebugFactory::Row("Content", r, 0);
  return scroll;
}

// The face image and the button share the object of `r`, with the text on a child that fills it.
// The caller attaches its own click handler to the returned button.
engine::CanvasButton* Button(CanvasRect* r, const std::string& text, Color face, float size = DebugFactory::kFontSize,
                             Color ink = DebugFactory::kTextColor) {
  Fill(r, face);
  auto* button = r->gameObject()->AddComponent<engine::CanvasButton>();
  CanvasRect* t = Rect("Label", r, {0, 0}, {1, 1});
  Text(t, text, size, ink);
  return button;
}

// Each module is a component on an object of its own under `holder`, apart from the view its
// widgets appear in.
template <typename M>
M* Module(engine::GameObject* holder, const std::string& name) {
  engine::GameObject* go = engine::World::Get().CreateGameObject(name, holder->transform());
  return go->AddComponent<M>();
}

// Returns the canvas object as the root. Everything is created active, and the parts that must
// start hidden are switched off once they are wired.
engine::GameObject* Build(engine::Transform* parent) {
  engine::Canvas* canvas = engine::Canvas::Create("DebugPanel", engine::Canvas::kOverLoadScreenDepth);
  engine::GameObject* root = canvas->gameObject();
  if (parent) root->transform()->SetParent(parent, false);
  CanvasRect* top = canvas->root();

  // The hidden spot at the top edge's middle: nothing is drawn there.
  CanvasRect* spot = Rect("ActivationButton", top, {0.5f, 1}, {0.5f, 1});
  spot->pivot = {0.5f, 1};
  // Hung from its top middle, the spot reaches 60 to each side of the centre and 90 down.
  spot->sizeDelta = {120, 90};
  // Fully transparent but still a raycast target, which is what lets an unseen spot take taps.
  Fill(spot, Color(1, 1, 1, 0));
  spot->gameObject()->AddComponent<engine::CanvasButton>();
  auto* activation = spot->gameObject()->AddComponent<DebugPanelActivationButton>();

  // The panel's object is a sibling of the spot, not its parent. Disabling the panel deactivates
  // this object and all under it, and the spot has to stay active to bring it back.
  CanvasRect* panelObject = Rect("Panel", top, {0, 0}, {1, 1});
  auto* panel = panelObject->gameObject()->AddComponent<DebugPanel>();
  activation->SetPanel(panel);

  // The overlay log over the game's upper third: drawn only, never touched.
  CanvasRect* overlay = Rect("AnalyticsOverlay", panelObject, {0, 0.62f}, {1, 1}, {kMargin, 0}, {kMargin, 110});
  auto* overlayBg = Fill(overlay, Color(1, 1, 1, AnalyticsDebugModule::kDefaultOverlayAlpha), false);
  overlay->gameObject()->AddComponent<engine::CanvasClip>();
  CanvasRect* overlayContent = DebugFactory::Row("Content", overlay, 0);
  CanvasRect* overlayText = Rect("Text", overlayContent, {0, 0}, {1, 1}, {16, 8}, {16, 8});
  auto* overlayLabel =
      Text(overlayText, "", DebugFactory::kFontSize * 0.7f, DebugFactory::kTextColor, engine::TextAlignment::TopLeft);
  overlayLabel->SetWordWrap(true);
  // Row was given no height, so the text gets 2000 units here; the clip on the overlay cuts off
  // what runs past its edge.
  overlayContent->sizeDelta.y = 2000;
  auto* overlayView = overlay->gameObject()->AddComponent<AnalyticsLogView>();
  overlayView->SetUp(overlayLabel, nullptr);

  // The frame-time metre, top right, off until switched on.
  CanvasRect* metreRect = Rect("FpsMetre", panelObject, {1, 1}, {1, 1});
  metreRect->pivot = {1, 1};
  metreRect->sizeDelta = {420, 70};
  // With the pivot in the top right corner, this leaves a margin of 24 from both screen edges.
  metreRect->anchoredPosition = {-kMargin, -kMargin};
  Fill(metreRect, kTabColor, false);
  CanvasRect* metreText = Rect("Text", metreRect, {0, 0}, {1, 1});
  auto* metre = metreRect->gameObject()->AddComponent<FpsMetre>();
  metre->SetLabel(Text(metreText, "", DebugFactory::kFontSize * 0.9f, kHeaderText));
  // Only the object is switched off; the metre already has its label, and the settings module
  // receives the pointer further down.
  metreRect->gameObject()->SetActive(false);

  // The open tab, beside the hidden spot.
  CanvasRect* openRect = Rect("OpenButton", panelObject, {0.5f, 1}, {0.5f, 1});
  openRect->pivot = {0, 1};
  openRect->sizeDelta = {170, 64};
  // The tab's left edge is 90 right of the centre, while the spot ends at 60, so the two stay 30
  // apart and do not take each other's taps.
  openRect->anchoredPosition = {90, 0};
  engine::CanvasButton* open = Button(openRect, "DEBUG", kTabColor, 34, kHeaderText);
  open->OnClick += [panel] { panel->SetState(true); };

  // The window: a backdrop that keeps every touch from the game while it is open.
  CanvasRect* window = Rect("Window", panelObject, {0, 0}, {1, 1});
  Fill(window, Color(0, 0, 0, 0.35f));
  CanvasRect* frame = Rect("Frame", window, {0, 0}, {1, 1}, {kMargin, kMargin}, {kMargin, kMargin});
  Fill(frame, kWindowColor);

  CanvasRect* header = Rect("Header", frame, {0, 1}, {1, 1});
  header->pivot = {0.5f, 1};
  header->sizeDelta = {0, kHeaderHeight};
  // The right inset of 110 + 340 = 450 keeps the title clear of the two header buttons, which
  // reach 434 in from the right.
  CanvasRect* title = Rect("Title", header, {0, 0}, {1, 1}, {kMargin, 0}, {kHeaderHeight + 340, 0});
  Text(title, "Debug panel", 52, kHeaderText, engine::TextAlignment::Left);
  CanvasRect* closeRect = Rect("CloseButton", header, {1, 0.5f}, {1, 0.5f});
  closeRect->pivot = {1, 0.5f};
  closeRect->sizeDelta = {kHeaderHeight - 20, kHeaderHeight - 20};
  closeRect->anchoredPosition = {-kMargin / 2, 0};
  engine::CanvasButton* close = Button(closeRect, "X", Color(0.93f, 0.42f, 0.42f, 1), 52, kHeaderText);
  close->OnClick += [panel] { panel->SetState(false); };
  CanvasRect* adsRect = Rect("MediationTestSuiteButton", header, {1, 0.5f}, {1, 0.5f});
  adsRect->pivot = {1, 0.5f};
  adsRect->sizeDelta = {300, kHeaderHeight - 20};
  // The right edge lies 24 + 110 = 134 in. The close button covers 12 to 102 from that side, so 32
  // stays free between them.
  adsRect->anchoredPosition = {-kMargin - kHeaderHeight, 0};
  Button(adsRect, "Ads test", Color(0.99f, 0.84f, 0.4f, 1), 40);
  adsRect->gameObject()->AddComponent<ZLK::Mediation::TestSuite::MediationTestSuiteShowButton>();

  // The strip below ends 130 above the frame's bottom and the body starts at 154, leaving one
  // margin of 24. The top inset equals the header's height.
  CanvasRect* body = Rect("Body", frame, {0, 0}, {1, 1}, {kMargin, kStripHeight + kMargin}, {kMargin, kHeaderHeight});
  // The list gives up 12 at its right edge and the view 12 at its left, which together make a gap
  // of 24.
  CanvasRect* listRect = Rect("ModulesList", body, {0, 0}, {kListFraction, 1}, {}, {kMargin / 2, 0});
  Fill(listRect, kPaneColor);
  auto* listScroll = Scroll(listRect);
  auto* modulesList = listRect->gameObject()->AddComponent<ModulesListScrollableObject>();
  // No factory is known while the template is built; DebugPanel::Initialize calls SetUp again with
  // the injected one and this same scroll.
  modulesList->SetUp(nullptr, ScrollRectBuilder(listScroll));

  CanvasRect* viewRect = Rect("ModuleView", body, {kListFraction, 0}, {1, 1}, {kMargin / 2, 0}, {});
  Fill(viewRect, kPaneColor);
  // The pane stays while no module is shown; the view inside it comes and goes.
  CanvasRect* viewInner = Rect("View", viewRect, {0, 0}, {1, 1});
  CanvasRect* viewTitle = Rect("Title", viewInner, {0, 1}, {1, 1});
  viewTitle->pivot = {0.5f, 1};
  viewTitle->sizeDelta = {0, DebugFactory::kRowHeight};
  Fill(viewTitle, Color(0.78f, 0.82f, 0.88f, 1), false);
  auto* viewTitleLabel = Text(viewTitle, "", 46, DebugFactory::kTextColor);
  // Starts one row height down, so the content scrolls beneath the title bar without covering it.
  CanvasRect* viewArea = Rect("Scroll", viewInner, {0, 0}, {1, 1}, {}, {0, DebugFactory::kRowHeight});
  auto* viewScroll = Scroll(viewArea);
  auto* moduleView = viewInner->gameObject()->AddComponent<DebugModuleView>();
  moduleView->SetUp(ScrollRectBuilder(viewScroll), viewTitleLabel);

  CanvasRect* strip = Rect("GameActions", frame, {0, 0}, {1, 0});
  strip->pivot = {0.5f, 0};
  // The anchors span the frame's width, so -48 takes 24 off each side. The height is 130 - 24 =
  // 106, and with the 24 it is raised by, the strip's top is at 130.
  strip->sizeDelta = {-2 * kMargin, kStripHeight - kMargin};
  strip->anchoredPosition = {0, kMargin};
  Fill(strip, Color(0.3f, 0.34f, 0.42f, 1), false);
  auto* gameActions = strip->gameObject()->AddComponent<DebugGameActions>();
  gameActions->SetStrip(strip);

  // The modules, in the order of their buttons.
  engine::GameObject* modules = engine::World::Get().CreateGameObject("Modules", window->transform());
  auto* settings = Module<SettingsDebugModule>(modules, "Settings");
  settings->SetFpsMetre(metre);
  auto* analytics = Module<AnalyticsDebugModule>(modules, "Analytics");
  analytics->SetOverlay({overlayView, overlayBg, false});
  auto* appInfo = Module<AppInfoDebugModule>(modules, "AppInfo");
  auto* popups = Module<PopupsDebugModule>(modules, "Popups");
  auto* scenes = Module<ScenesDebugModule>(modules, "Scenes");
  auto* custom = Module<CustomExampleModule>(modules, "CustomExample");
  // The example's own holder: its value between a minus and a plus.
  CanvasRect* customHolder = Rect("CustomExampleParent", viewScroll->content, {0, 0}, {1, 1});
  // The three parts are anchored by fractions, 30%, 40% and 30% of the width, so they follow the
  // holder when it is resized below.
  CanvasRect* minus = Rect("Dec", customHolder, {0, 0}, {0.3f, 1}, {8, 8}, {8, 8});
  Button(minus, "-1", DebugFactory::kButtonColor, 48)->OnClick += [custom] { custom->DecValue(); };
  CanvasRect* value = Rect("Value", customHolder, {0.3f, 0}, {0.7f, 1});
  custom->SetLabel(Text(value, "0", 48, DebugFactory::kTextColor));
  CanvasRect* plus = Rect("Inc", customHolder, {0.7f, 0}, {1, 1}, {8, 8}, {8, 8});
  Button(plus, "+1", DebugFactory::kButtonColor, 48)->OnClick += [custom] { custom->IncValue(); };
  // Turns the stretched holder into a bar hung from the content's top, 100 high. Only the lower
  // anchor needs to move, as the upper one is already at the top.
  customHolder->anchorMin = {0, 1};
  customHolder->pivot = {0.5f, 1};
  customHolder->sizeDelta = {0, 100};
  custom->SetParent(customHolder);

  DebugPanel::Parts parts;
  parts.panelRoot = window->gameObject();
  // This order, not the order of creation, decides both the order of the buttons and the order in
  // which the modules are initialised.
  parts.modules = {settings, analytics, appInfo, popups, scenes, custom};
  parts.modulesList = modulesList;
  parts.moduleView = moduleView;
  // The same content the example's holder hangs in, so all module holders share the view's one
  // scroll area.
  parts.moduleHolderParent = viewScroll->content;
  parts.gameActions = gameActions;
  // The parts must be in place before the panel's Initialize, which reads them to set up the list
  // and the strip.
  panel->SetParts(std::move(parts));
  // Closed from the start, so a panel enabled later does not come up open without its input block.
  viewInner->gameObject()->SetActive(false);
  window->gameObject()->SetActive(false);
  return root;
}
}  // namespace

// Hands over the builder function under kPath; a path already taken is left as it is, so repeated
// calls are harmless.
void Register() {
  if (!engine::Prefabs::Has(kPath)) engine::Prefabs::Register(kPath, Build);
}

// Registers on demand, so a caller need not have called Register before.
engine::Prefab Get() {
  Register();
  return engine::Prefabs::Get(kPath);
}

}  // namespace Common::Debug::DebugPanelTemplate
