/*
 * Builds the mediation test screen in code and binds it in the container. Build lays out fixed
 * rows from the top down, gives the rest to the zone grid and the log, collects the widgets in
 * Parts and passes them to the controller. Template registers that builder under its path the
 * first time it is needed, and Install binds the controller from a new copy. The result is left
 * inactive, so nothing is seen until the controller's Show.
 */
#include "debug/mediation/MediationTestSuiteInstaller.h"

#include "debug/DebugFactory.h"
#include "debug/mediation/MediationTestSuite.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasClip.h"
#include "engine/canvas/CanvasDropdown.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"

namespace ZLK::Mediation::TestSuite::MediationTestSuiteInstaller {
namespace {
using Common::Debug::DebugFactory;
using engine::CanvasRect;
using engine::Color;
using engine::Vec2;

constexpr float kMargin = 24;
constexpr float kRow = 100;
constexpr Color kBack{0.16f, 0.18f, 0.23f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Creates a rect with all its placement values at once. Where the anchors span the parent, the
// size is added to that span, which is why widths below are negative: on a canvas 1080 wide the
// title gets 1080 - 48 - 140 = 892.
CanvasRect* Box(const std::string& name, CanvasRect* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 at, Vec2 size) {
  CanvasRect* r = CanvasRect::Create(name, parent);
  r->anchorMin = amin;
  r->anchorMax = amax;
  r->pivot = pivot;
  r->anchoredPosition = at;
  r->sizeDelta = size;
  return r;
}

engine::TextLabel* Text(CanvasRect* r, float size, Color color, engine::TextAlignment align) {
  auto* label = DebugFactory::AddText(r, size, color);
  label->SetAlignment(align);
  return label;
}

// Makes the rect itself the button's face and puts the caption in a stretched child. The button is
// returned so that the caller can attach the action.
engine::CanvasButton* Button(CanvasRect* r, const std::string& text, Color face) {
  r->gameObject()->AddComponent<engine::CanvasImage>()->color = face;
  auto* button = r->gameObject()->AddComponent<engine::CanvasButton>();
  CanvasRect* t = CanvasRect::Create("Label", r);
  t->Stretch();
  Text(t, DebugFactory::kFontSize, DebugFactory::kTextColor, engine::TextAlignment::Center)->SetText(text);
  return button;
}

engine::GameObject* Build(engine::Transform* parent) {
  engine::Canvas* canvas = engine::Canvas::Create("MediationTestSuite", kCanvasDepth);
  // Set on the canvas itself, so the block covers the whole screen and not just its widgets.
  canvas->blocksAllInput = true;
  if (parent) canvas->transform()->SetParent(parent, false);
  CanvasRect* top = canvas->root();
  auto* controller = canvas->gameObject()->AddComponent<MediationTestSuiteController>();
  MediationTestSuiteController::Parts parts;

  CanvasRect* back = CanvasRect::Create("Background", top);
  back->Stretch();
  back->gameObject()->AddComponent<engine::CanvasImage>()->color = kBack;

  // Title and close.
  CanvasRect* title = Box("Title", top, {0, 1}, {1, 1}, {0, 1}, {kMargin, -kMargin}, {-2 * kMargin - 140, kRow});
  Text(title, 52, kWhite, engine::TextAlignment::Left)->SetText("Mediation test");
  CanvasRect* close = Box("Close", top, {1, 1}, {1, 1}, {1, 1}, {-kMargin, -kMargin}, {kRow, kRow});
  // The lambda holds a bare controller pointer; the controller sits on the canvas that also
  // contains this button.
  Button(close, "X", Color(0.93f, 0.42f, 0.42f, 1))->OnClick += [controller] { controller->Hide(); };

  // The picker, the version and the language.
  const float row2 = -kMargin - kRow - 12;
  CanvasRect* picker = Box("AdType", top, {0, 1}, {0, 1}, {0, 1}, {kMargin, row2}, {420, kRow - 10});
  auto* dropdown = engine::CanvasDropdown::Create("Picker", picker);
  dropdown->gameObject()->GetComponent<CanvasRect>()->Stretch();
  // The order of the options is the index SwitchAdType uses for the grids, so a new or moved
  // option needs the same change there.
  for (const char* option : {"Banner", "Interstitial", "Rewarded"}) dropdown->AddOption(option);
  parts.adTypePicker = dropdown;
  // Starts at 470, which is 26 past the picker's right edge at 24 + 420. Version and language take
  // half a row each, one above the other.
  CanvasRect* version = Box("Version", top, {0, 1}, {1, 1}, {0, 1}, {470, row2}, {-470 - kMargin, kRow / 2});
  parts.versionLabel = Text(version, 34, kWhite, engine::TextAlignment::Left);
  CanvasRect* language =
      Box("Language", top, {0, 1}, {1, 1}, {0, 1}, {470, row2 - kRow / 2}, {-470 - kMargin, kRow / 2});
  parts.localizationLabel = Text(language, 34, kWhite, engine::TextAlignment::Left);

  // The two starts and the status line.
  const float row3 = row2 - kRow - 12;
  // Each button is half the width less 36. The left one runs from 24 to 12 before the middle and
  // the right one from 12 past it to 24 before the edge, so the gap of 24 equals the margins.
  CanvasRect* waterfall =
      Box("StartWaterfall", top, {0, 1}, {0.5f, 1}, {0, 1}, {kMargin, row3}, {-kMargin * 1.5f, kRow - 10});
  Button(waterfall, "Start waterfall", kWhite)->OnClick += [controller] { controller->StartWaterfall(); };
  CanvasRect* rotation =
      Box("StartRotation", top, {0.5f, 1}, {1, 1}, {0, 1}, {kMargin / 2, row3}, {-kMargin * 1.5f, kRow - 10});
  Button(rotation, "Start banners rotation", kWhite)->OnClick += [controller] { controller->StartBannersRotation(); };
  const float row4 = row3 - kRow - 12;
  // Taller than one line needs, because the status gets a second line while banner rotation is on.
  CanvasRect* status = Box("Status", top, {0, 1}, {1, 1}, {0, 1}, {kMargin, row4}, {-2 * kMargin, kRow});
  parts.cacheTimeLabel = Text(status, 36, kWhite, engine::TextAlignment::Left);

  // The grid and the log share what is left, side by side or one above the other.
  const float bodyTop = -row4 + kRow + 12;
  CanvasRect* body = CanvasRect::Create("Body", top);
  // The top inset is everything used above: row4 is -360, so bodyTop is 360 + 100 + 12 = 472.
  body->Stretch({kMargin, kMargin}, {kMargin, bodyTop});
  CanvasRect* gridArea = CanvasRect::Create("Grid", body);
  // This right inset and the log's left one of 12 make a gap of 24 when the areas stand side by
  // side. Relayout later replaces the anchors only.
  gridArea->Stretch({0, 0}, {12, 0});
  gridArea->gameObject()->AddComponent<engine::CanvasImage>()->color = Color(0.24f, 0.27f, 0.33f, 1);
  gridArea->gameObject()->AddComponent<engine::CanvasClip>();
  auto* gridScroll = gridArea->gameObject()->AddComponent<engine::CanvasScrollArea>();
  // Starts 3 columns wide, 1390, until SwitchAdType sets the width for the picked type. The
  // height, 7 * 100 + 40 = 740, stays, as a column never holds more than 7 buttons.
  CanvasRect* gridContent =
      Box("Content", gridArea, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0},
          {MediationTestSuiteController::ButtonOffsetX * 3 + 40,
           -MediationTestSuiteController::ButtonOffsetY * MediationTestSuiteController::CountInColumn + 40});
  gridScroll->content = gridContent;
  parts.gridScroll = gridScroll;
  const char* names[3] = {"BannerParent", "InterstitialParent", "RewardParent"};
  for (int i = 0; i < 3; ++i) {
    // The grids have no size of their own and lie on the same spot; buttons hang from the top
    // centre and one grid is active at a time. The 20 down is half of the content's spare 40.
    CanvasRect* grid = Box(names[i], gridContent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {0, 0});
    parts.grids[i] = grid;
  }
  CanvasRect* logArea = CanvasRect::Create("Log", body);
  logArea->Stretch({12, 0}, {0, 0});
  logArea->gameObject()->AddComponent<engine::CanvasImage>()->color = Color(0.93f, 0.94f, 0.96f, 1);
  logArea->gameObject()->AddComponent<engine::CanvasClip>();
  auto* logScroll = logArea->gameObject()->AddComponent<engine::CanvasScrollArea>();
  logScroll->horizontal = false;
  // The height of 10 is what LogHandler's formula gives for no lines.
  CanvasRect* logContent = DebugFactory::Row("Content", logArea, 10);
  logScroll->content = logContent;
  CanvasRect* logText = CanvasRect::Create("Text", logContent);
  // Stretched over the content, so the text area grows when the content does.
  logText->Stretch({16, 0}, {16, 0});
  auto* logLabel = Text(logText, 28, DebugFactory::kTextColor, engine::TextAlignment::TopLeft);
  logLabel->SetWordWrap(true);
  auto* logPanel = logArea->gameObject()->AddComponent<MediationTestSuiteLogPanel>();
  // The content is passed as the rect to resize, not the text's own, because the scroll area goes
  // by the content's height.
  logPanel->SetUp(logLabel, logContent);
  parts.logPanel = logPanel;
  parts.gridArea = gridArea;
  parts.logArea = logArea;

  // SetParts copies the struct, so every part has to be filled in by now.
  controller->SetParts(parts);
  canvas->gameObject()->SetActive(false);
  return canvas->gameObject();
}
}  // namespace

// Registers the builder once; later calls find the path taken and just fetch the template.
engine::Prefab Template() {
  if (!engine::Prefabs::Has(kTemplatePath)) engine::Prefabs::Register(kTemplatePath, Build);
  return engine::Prefabs::Get(kTemplatePath);
}

void Install(engine::di::Container& c) {
  // Bound under its own type, by which the show button resolves it, and as IInitializable, since
  // Initialize connects the log, the cache events and the picker.
  c.BindAs<MediationTestSuiteController, MediationTestSuiteController, engine::di::IInitializable>()
      .FromComponentInNewPrefab(Template())
      .NonLazy();
}

}  // namespace ZLK::Mediation::TestSuite::MediationTestSuiteInstaller
