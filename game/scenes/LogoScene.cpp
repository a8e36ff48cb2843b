/*
 * Builds the logo scene: an animated wordmark over a sun, and the consent, age and terms windows
 * that belong to it. Two cameras share the screen, one for the logo at the world origin and one
 * for the windows in their far region, and a fitting component keeps the same layout box inside
 * the safe area for both. Small helpers make shapes, texts and buttons, and the window builders
 * combine them and link each button to its window. The scene builder then gives all the windows to
 * the logo controller as one list. The logo itself is built by a function outside the unnamed
 * namespace, so other scenes can use it too.
 */
#include "game/scenes/LogoScene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/device/DeviceInfo.h"
#include "app/device/SafeAreaUtils.h"
#include "app/scenes/LevelId.h"
#include "app/scenes/SceneFrame.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SpriteFrames.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "game/logo/ButtonAccept.h"
#include "game/logo/LogoController.h"
#include "game/logo/LogoSceneController.h"
#include "game/logo/WindowAskForConsent.h"
#include "game/logo/WindowLogoAnimation.h"
#include "game/logo/WindowVerifyAge.h"
#include "game/logo/WindowsTermsOfUse.h"
#include "game/logo/age/AgeButtons.h"
#include "game/logo/age/AgeInputView.h"
#include "game/logo/age/WindowVerifyAge.h"
#include "game/scenes/PlaceholderScenes.h"
#include "ui/back/BackButtonController.h"
#include "ui/layout/VerticalListFormater.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/shapes/ShapeSprites.h"
#include "ui/sprites/SpriteRendererUniversalSprite.h"
#include "ui/textinput/TextLabelAgeInput.h"

namespace game {
namespace {
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using namespace Logo;
using namespace Logo::DefaultScreens;

// Everything is laid out on a portrait box of 11.52 x 20.48 units (the popups' reference), which
// the cameras fit into the safe area whatever the screen's shape.
constexpr float kBoxHalfWidth = 5.76f;
constexpr float kBoxHalfHeight = 10.24f;
constexpr float kCameraZ = -10.0f;
constexpr int kUiLayer = engine::layers::kUI;
// The windows stand in a world region of their own under the UI camera, far from the logo.
constexpr Vec3 kUiOrigin{1000, 0, 0};

constexpr Color32 kBackground{255, 246, 226};
constexpr Color32 kInk{60, 50, 70, 255};
constexpr Color32 kPaper{255, 252, 245, 255};
constexpr Color32 kGreen{80, 195, 100, 255};
constexpr Color32 kBlue{90, 160, 240, 255};
constexpr Color32 kRed{240, 100, 100, 255};
constexpr Color32 kGrey{200, 200, 208, 255};
constexpr Color32 kFieldFill{255, 244, 214, 255};
constexpr float kOutlinePx = 12;

// The maker's wordmark: one round letter per colour of the palette, over a growing sun.
constexpr const char* kMakerName = "Vantrel";
// Letters take these colours by index and wrap round if there are more letters than colours. The
// rows of dots subtract 3 from the index to centre themselves, which fits exactly seven entries.
constexpr std::array<Color32, 7> kLetterColours{{{235, 70, 70, 255},
                                                 {255, 150, 40, 255},
                                                 {240, 200, 30, 255},
                                                 {70, 185, 80, 255},
                                                 {50, 130, 230, 255},
                                                 {150, 85, 210, 255},
                                                 {255, 110, 180, 255}}};
constexpr float kLetterSize = 2.5f;
constexpr float kLetterShadow = 0.1f;
constexpr Vec3 kWordmarkPos{0, 0.4f, 0};
// The sizes rise to 960 and then drop to 900, so in index order the sun swells slightly past its
// final size and settles back.
constexpr std::array<int, 7> kCircleFrames{{120, 300, 500, 680, 840, 960, 900}};
constexpr Color32 kSunFill{255, 226, 120, 255};
constexpr Color32 kSunRim{255, 190, 80, 255};
constexpr float kLogoDelay = 2.0f;

// Window panels and their pieces, in world units at 100 pixels each.
constexpr int kPanelW = 1040, kPanelH = 1400;
// Half the panel's height in units: 1400 pixels are 14 units, so the top edge is 7 above the
// centre.
constexpr float kPanelTop = kPanelH / 200.0f;
// The panel is 10.4 units wide, which leaves 0.6 free on each side of the text.
constexpr float kTextWidth = 9.2f;
constexpr float kTitleSize = 1.1f;
constexpr float kBodySize = 0.72f;
constexpr int kWideButtonW = 620, kWideButtonH = 230;
// A button is 2.3 units high, so here it reaches down to -5.75 and stays clear of the panel's
// lower edge at -7.
constexpr float kWideButtonY = -4.6f;
constexpr float kCaptionSize = 1.0f;

// Keeps the layout box inside the safe area: the camera's size grows until the box fits both ways,
// and the camera moves so the box sits in the middle of the safe area.
class LogoCameraFit : public engine::Component {
 public:
  engine::Camera* _camera = nullptr;
  // The world point the box is centred on. It stays zero for the logo camera and must be kUiOrigin
  // for the window camera.
  Vec3 _origin{};

  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

  // Runs every frame as well as on Awake, so a turned or resized screen is picked up without any
  // event. It overwrites the camera's size and position, so values set elsewhere do not last.
  void Apply() {
    if (!_camera) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A screen without a size would lead to a division by zero below, so the camera keeps its last
    // values.
    if (w <= 0 || h <= 0) return;
    // The whole screen stands in when no usable safe area is reported.
    engine::Rect safe{0, 0, w, h};
    if (auto usable = Common::SafeAreaUtils::UsableSafeArea()) safe = *usable;
    // The larger ratio wins, so the box fits in both directions. On a 1080 x 2400 screen without
    // insets, the width asks for 11.52 / 1080 = 0.0107 units per pixel and the height for 20.48 /
    // 2400 = 0.0085; 0.0107 is used and spare room is left above and below.
    const float unitsPerPixel = std::max(2 * kBoxHalfWidth / safe.width, 2 * kBoxHalfHeight / safe.height);
    // The size is half the height of the full screen, not of the safe area, because the camera
    // draws to the whole screen. In the 1080 x 2400 case this gives 12.8.
    _camera->orthographicSize = unitsPerPixel * h / 2;
    // The safe area's y counts from the top; world y counts up.
    const float dx = (safe.x + safe.width / 2 - w / 2) * unitsPerPixel;
    // With 100 pixels lost at the top of that screen, the safe centre lies 50 pixels below the
    // screen's centre and dy is about -0.53. Subtracting it moves the camera up, which makes the
    // box appear lower.
    const float dy = -(safe.y + safe.height / 2 - h / 2) * unitsPerPixel;
    _camera->transform()->SetPosition({_origin.x - dx, _origin.y - dy, kCameraZ});
  }
};

// Reaches only the children that exist at the time of the call, so it has to run after the last
// window is built.
void SetLayerRecursively(GameObject* go, int layer) {
  go->SetLayer(layer);
  for (Transform* c : go->transform()->children()) SetLayerRecursively(c->gameObject(), layer);
}

GameObject* Child(const std::string& name, Transform* parent, Vec3 local = {}) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

// A null sprite is accepted here; the logo's sun starts that way and takes its pictures from its
// frames.
engine::SpriteRenderer* Shape(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 local,
                              Transform* parent, int order) {
  auto* r = Child(name, parent, local)->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// The shared fitted text, in this scene's own ink unless told.
engine::TextLabel* Text(const std::string& name, const std::string& text, Vec3 local, Vec2 box, float size,
                        Transform* parent, int order, Color32 colour = kInk) {
  return PopupTemplateParts::Text(name, text, local, box, size, parent, order, colour);
}

// A text of the current language; the English text shows until the language is set.
engine::TextLabel* Localized(const std::string& key, const std::string& english, Vec3 local, Vec2 box, float size,
                             Transform* parent, int order, Color32 colour = kInk) {
  // The key doubles as the object's name, so the label can be found in the hierarchy by its text
  // key.
  engine::TextLabel* label = Text(key, english, local, box, size, parent, order, colour);
  auto* localized = label->gameObject()->AddComponent<Localization::LocalizationLabel>();
  localized->_labels = {label};
  localized->_key = key;
  return label;
}

// The size is in the object's local units and need not match the drawn shape. Collider and touch
// item go on the same object, where the callers also put their button component.
void MakeTouchable(GameObject* go, Vec2 size, bool pressFeedback = true) {
  go->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 1};
  go->AddComponent<engine::UIItem>();
  if (pressFeedback) go->AddComponent<engine::UITweenItem>();
}

// A window object holding the window component, with its panel as the shown and hidden part.
template <typename TWindow>
TWindow* Window(const std::string& name, Transform* parent, GameObject*& panel) {
  // The component sits on the holder and not on the panel, so hiding the panel does not switch the
  // window component off. The caller gets the panel through the reference and must store it in the
  // window's `_window` itself.
  GameObject* holder = Child(name, parent);
  auto* window = holder->AddComponent<TWindow>();
  panel = Child("Window", holder->transform());
  Shape("Panel", ui::RoundedRect(kPanelW, kPanelH, 90, {kPaper, kInk, kOutlinePx}), {0, 0, 0.5f}, panel->transform(),
        1);
  return window;
}

// Title and body stacked from the panel's top, so a long translation pushes the body down
// instead of running into it.
void Heading(const std::string& titleKey, const std::string& title, const std::string& bodyKey, const std::string& body,
             float bodyHeight, Transform* parent, float bodySize = kBodySize) {
  // Starts 0.7 below the panel's top edge, at y 6.3.
  GameObject* column = Child("Heading", parent, {0, kPanelTop - 0.7f, 0});
  engine::TextLabel* t =
      Localized(titleKey, title, {}, {kTextWidth, 1.6f}, kTitleSize, column->transform(), 3, {230, 90, 150, 255});
  // With the pivot at the top centre, a label grows downwards from its position, so extra lines
  // never push it up over the panel's edge or the text before it.
  t->SetPivot({0.5f, 1});
  t->SetAlignment(engine::TextAlignment::Top);
  engine::TextLabel* b = Localized(bodyKey, body, {}, {kTextWidth, bodyHeight}, bodySize, column->transform(), 3);
  b->SetPivot({0.5f, 1});
  b->SetAlignment(engine::TextAlignment::Top);
  auto* formatter = column->AddComponent<Common::Formating::Text::VerticalListFormater>();
  formatter->_offset = 0.35f;
  // The order counts: the title comes first, with the body under it.
  formatter->_list = {t, b};
}

// A wide pill button with a caption; returns the face.
template <typename TButton>
TButton* WideButton(const std::string& name, const std::string& key, const std::string& english, Color32 fill,
                    Vec3 local, Transform* parent, engine::SpriteRenderer** face = nullptr, int width = kWideButtonW) {
  // A corner radius of half the height makes the ends full half circles.
  engine::SpriteRenderer* r =
      Shape(name, ui::RoundedRect(width, kWideButtonH, kWideButtonH / 2.0f, {fill, kInk, 10}), local, parent, 4);
  GameObject* go = r->gameObject();
  // Pixels become units at 100 to one, so the default 620 x 230 face gets a touch area of 6.2 x
  // 2.3.
  MakeTouchable(go, {width / 100.0f, kWideButtonH / 100.0f});
  // A long caption shrinks on one line rather than breaking a word.
  Localized(key, english, {0, 0, -0.01f}, {(width - 70) / 100.0f, (kWideButtonH - 40) / 100.0f}, kCaptionSize,
            go->transform(), 5, kPaper)
      ->SetWordWrap(false);
  // Handed out only on request, for a caller that recolours the button later.
  if (face) *face = r;
  // The button comes back without its target; each caller has to set the window it reports to.
  return go->AddComponent<TButton>();
}

void ConnectLogo(GameObject* logo, WindowLogoAnimation* window) {
  window->_mainAnimation = logo->GetComponent<engine::Animator>();
  // The lookup goes by name, so the sun made in BuildLogoAnimation must stay a direct child called
  // "Circle" and keep its Animator.
  window->_spriteAnimation = logo->transform()->Find("Circle")->gameObject()->GetComponent<engine::Animator>();
  window->_logoDelay = kLogoDelay;
}

}  // namespace

// Builds the logo under `parent` and returns it inactive, so whoever plays it has to switch it on.
// Two animators are involved: one on the logo for the whole, one on the sun for its frames.
engine::GameObject* BuildLogoAnimation(engine::Transform* parent) {
  GameObject* logo = Child("Logo", parent);
  auto* animator = logo->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load(kLogoController));

  // Sits one unit further from the camera and has the lowest sorting order, so the letters are
  // drawn over it.
  engine::SpriteRenderer* sun = Shape("Circle", nullptr, {0, kWordmarkPos.y, 1}, logo->transform(), 0);
  auto* frames = sun->gameObject()->AddComponent<engine::SpriteFrames>();
  // Each picture is stored under the clip's name plus its index, 0 to 6, so renaming the clip or
  // changing the number of frames affects the names the animation can ask for.
  for (size_t i = 0; i < kCircleFrames.size(); ++i)
    frames->Add(WindowLogoAnimation::kCircleClip + std::to_string(i),
                ui::Circle(kCircleFrames[i], {kSunFill, kSunRim, 16}));
  sun->gameObject()->AddComponent<engine::Animator>()->SetController(
      engine::AnimatorController::Load(kLogoCircleController));

  GameObject* wordmark = Child("Wordmark", logo->transform(), kWordmarkPos);
  const std::string name = kMakerName;
  // Letters spaced by their own widths once the font has measured them.
  std::vector<engine::TextLabel*> letters;
  float total = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    // An empty parent per letter carries both face and shadow, so one move places the pair.
    GameObject* letter = Child("L" + std::to_string(i), wordmark->transform());
    engine::TextLabel* face = Text("Face", std::string(1, name[i]), {}, {}, kLetterSize, letter->transform(), 3,
                                   kLetterColours[i % kLetterColours.size()]);
    face->SetFontId(engine::kLogoFontId);
    // The label's box is empty and offers nothing to fit into, so automatic sizing is turned off
    // and kLetterSize applies as given.
    face->SetAutoSize(false);
    engine::TextLabel* shadow = Text("Shadow", std::string(1, name[i]), {kLetterShadow, -kLetterShadow, 0.01f}, {},
                                     kLetterSize, letter->transform(), 2, kInk);
    shadow->SetFontId(engine::kLogoFontId);
    shadow->SetAutoSize(false);
    letters.push_back(face);
    // Measured only after the font and the sizing mode are set, since both change the width.
    total += face->renderedWidth();
  }
  constexpr float kGap = 0.04f;
  // Seven letters have six gaps between them, which adds 0.24.
  total += kGap * static_cast<float>(name.size() - 1);
  // `x` walks along the left edges while letters are placed by their centres. Two letters of width
  // 1 give a total of 2.04, so `x` starts at -1.02 and the centres land at -0.52 and 0.52.
  float x = -total / 2;
  for (engine::TextLabel* face : letters) {
    const float w = face->renderedWidth();
    // Moves the parent rather than the face, so the shadow keeps its small offset.
    face->transform()->parent()->SetLocalPosition({x + w / 2, 0, 0});
    x += w + kGap;
  }
  // A row of paint dots under the name.
  for (size_t i = 0; i < kLetterColours.size(); ++i)
    Shape("Dot", ui::Circle(46, {kLetterColours[i], kInk, 6}), {(static_cast<float>(i) - 3) * 0.62f, -2.2f, 0},
          wordmark->transform(), 3);

  logo->SetActive(false);
  return logo;
}

namespace {

// One panel holds three pages: the question, and a reply for each answer. They overlap, and none
// is hidden here; the window receives them as lists so that it can switch between them.
WindowAskForConsent* BuildConsent(Transform* parent) {
  GameObject* panel = nullptr;
  auto* window = Window<WindowAskForConsent>("WindowAskForConsent", parent, panel);
  window->_window = panel;
  Transform* p = panel->transform();
  Localized("Logo.Consent.Title", "Your choice", {0, kPanelTop - 1.5f, 0}, {kTextWidth, 1.6f}, kTitleSize, p, 3,
            {230, 90, 150, 255});

  GameObject* start = Child("StartPage", p);
  Localized("Logo.Consent.Question", "May we show you ads picked for you?", {0, 1.2f, 0}, {kTextWidth, 4.5f},
            kBodySize * 1.2f, start->transform(), 3);
  // At 440 pixels wide and 2.55 off centre, each button spans 0.35 to 4.75, which leaves 0.7
  // between the two and keeps both inside the panel's half width of 5.2.
  auto* yes = WideButton<ButtonConsentResult>("Yes", "Logo.Consent.Yes", "Yes", kGreen, {-2.55f, kWideButtonY, 0},
                                              start->transform(), nullptr, 440);
  yes->_windowAskForConsent = window;
  // The two buttons share one type and differ only in this answer, so the flag must match the
  // caption.
  yes->_result = true;
  auto* no = WideButton<ButtonConsentResult>("No", "Logo.Consent.No", "No", kBlue, {2.55f, kWideButtonY, 0},
                                             start->transform(), nullptr, 440);
  no->_windowAskForConsent = window;
  no->_result = false;
  window->_startPageObjs = {start};

  // The replies differ only in name and text. Each has its own OK button, linked to the same
  // window, because a button shared with the question page would show there too.
  auto page = [&](const std::string& name, const std::string& key, const std::string& english) {
    GameObject* go = Child(name, p);
    Localized(key, english, {0, 1.2f, 0}, {kTextWidth, 4.5f}, kBodySize * 1.2f, go->transform(), 3);
    WideButton<ButtonAccept>("Accept", "Logo.Accept", "OK", kGreen, {0, kWideButtonY, 0}, go->transform())
        ->_logoWindow = window;
    return go;
  };
  window->_agreePageObjs = {page("AgreePage", "Logo.Consent.Agreed", "Thank you! Ads may be picked for you.")};
  window->_disagreePageObjs = {
      page("DisagreePage", "Logo.Consent.Disagreed", "Thank you! Ads will not be picked for you.")};
  return window;
}

// Shared by both age windows, which also use the same text key, so the English fallback cannot
// differ between them.
constexpr const char* kAgeQuestion = "How old are you? Please enter your age.";

// The age window with keyboard entry. Field and accept button are made separately and then linked
// to the window, which needs both.
DefaultScreens::WindowVerifyAge* BuildTextAge(Transform* parent) {
  GameObject* panel = nullptr;
  auto* window = Window<DefaultScreens::WindowVerifyAge>("WindowVerifyAge", parent, panel);
  window->_window = panel;
  Transform* p = panel->transform();
  Heading("Popup.ParentalControl.Title", "For parents", "Logo.Age.Question", kAgeQuestion, 3.2f, p);

  // The field: a tap opens the keyboard again after it was closed.
  engine::SpriteRenderer* box =
      Shape("AgeField", ui::RoundedRect(460, 260, 60, {kFieldFill, kInk, 10}), {0, -0.6f, 0}, p, 3);
  // Same measure as the drawn 460 x 260 box, so the whole field reacts to a tap.
  MakeTouchable(box->gameObject(), {4.6f, 2.6f});
  auto* field = box->gameObject()->AddComponent<Common::Ui::TextLabelAgeInput>();
  field->_touchSound = false;
  field->_touchScreenKeyboardType = engine::TouchScreenKeyboardType::NumberPad;
  field->_inputField = Text("Value", "", {0, 0, -0.01f}, {4.0f, 2.2f}, 1.8f, box->transform(), 4);
  // The question mark lies exactly where the value appears, so only one of the two can be readable
  // at a time. The field gets the whole object here, not the label, and can switch it on and off.
  field->_emptyDisplayText =
      Text("Empty", "?", {0, 0, -0.01f}, {4.0f, 2.2f}, 1.8f, box->transform(), 4, {180, 170, 160, 255})->gameObject();
  window->_textListener = field;

  engine::SpriteRenderer* face = nullptr;
  auto* accept = WideButton<ButtonAcceptAge>("AcceptAge", "Logo.Accept", "OK", kGreen, {0, kWideButtonY, 0}, p, &face);
  // Wraps the button's own face, so the accept button can change the look of the shape that is
  // already on screen.
  auto* tint = face->gameObject()->AddComponent<Common::UniversalSprites::SpriteRendererUniversalSprite>();
  tint->_spriteRenderer = face;
  accept->_sprite = tint;
  accept->_window = window;
  // The link runs both ways: the button knows the window it confirms, and the window can reach the
  // button.
  window->_buttonAcceptAge = accept;
  return window;
}

// A round pad button with an active and an inactive look (or one look for the digits).
GameObject* PadButton(const std::string& name, Vec3 local, Transform* parent) {
  GameObject* go = Child(name, parent, local);
  // The touch square is a little larger than the 1.8 unit face but smaller than the pad's row
  // pitch of 1.95, so neighbouring buttons do not overlap.
  MakeTouchable(go, {1.9f, 1.9f});
  return go;
}

// The age window with its own number pad. Digits and reset talk to the shared input view, while
// accept talks to the window.
Age::WindowVerifyAge* BuildDigitAge(Transform* parent) {
  GameObject* panel = nullptr;
  auto* window = Window<Age::WindowVerifyAge>("WindowVerifyAgeDigits", parent, panel);
  window->_window = panel;
  Transform* p = panel->transform();
  Heading("Popup.ParentalControl.Title", "For parents", "Logo.Age.Question", kAgeQuestion, 2.0f, p);

  engine::SpriteRenderer* box =
      Shape("AgeValue", ui::RoundedRect(400, 170, 50, {kFieldFill, kInk, 10}), {0, 2.35f, 0}, p, 3);
  auto* view = box->gameObject()->AddComponent<Age::AgeInputView>();
  view->_valueLabel = Text("Value", "", {0, 0, -0.01f}, {3.6f, 1.5f}, 1.3f, box->transform(), 4);
  window->_ageInputView = view;

  GameObject* pad = Child("Numbers", p, {0, 0.55f, 0});
  pad->AddComponent<Age::AgeNumbersScrollController>();
  constexpr float kPitchX = 2.2f, kPitchY = 1.95f;
  // Column 1 is the middle and rows count downwards from the pad's origin: row 3, column 2 gives
  // (2.2, -5.85), which is y -5.3 on the panel, still above its lower edge.
  auto spot = [&](int row, int col) { return Vec3{(static_cast<float>(col) - 1) * kPitchX, -row * kPitchY, 0}; };
  for (int n = 0; n <= 9; ++n) {
    // Digits 1 to 9 fill three rows as on a phone: 7 gives row 6 / 3 = 2 and column 6 % 3 = 0.
    // Zero goes to the middle of the last row, between reset and accept.
    const int row = n == 0 ? 3 : (n - 1) / 3;
    const int col = n == 0 ? 1 : (n - 1) % 3;
    GameObject* go = PadButton("Digit" + std::to_string(n), spot(row, col), pad->transform());
    Shape("Face", ui::Circle(180, {kPaper, kInk, 10}), {}, go->transform(), 4);
    Text("Digit", std::to_string(n), {0, 0, -0.01f}, {1.6f, 1.6f}, 1.1f, go->transform(), 5);
    auto* button = go->AddComponent<Age::AgeInputButton>();
    button->_ageInputView = view;
    button->_number = n;
  }
  // Makes two discs in the same spot, with only the coloured one showing at first. The pair is
  // returned so that the button can swap them; whatever is drawn on top at order 5 stays visible
  // in both states.
  auto looks = [&](GameObject* go, Color32 on) {
    GameObject* active = Shape("Active", ui::Circle(180, {on, kInk, 10}), {}, go->transform(), 4)->gameObject();
    GameObject* inactive = Shape("Inactive", ui::Circle(180, {kGrey, kInk, 10}), {}, go->transform(), 4)->gameObject();
    inactive->SetActive(false);
    return std::pair{active, inactive};
  };
  GameObject* resetGo = PadButton("Reset", spot(3, 0), pad->transform());
  auto [resetOn, resetOff] = looks(resetGo, kRed);
  // Two bars turned opposite ways cross in the middle and form an X.
  for (float angle : {45.0f, -45.0f})
    Shape("Bar", ui::RoundedRect(100, 22, 11, {kPaper, kInk, 0}), {0, 0, -0.01f}, resetGo->transform(), 5)
        ->transform()
        ->SetLocalEulerAngles({0, 0, angle});
  auto* reset = resetGo->AddComponent<Age::AgeResetButton>();
  reset->_ageInputView = view;
  reset->_active = resetOn;
  reset->_inactive = resetOff;

  GameObject* acceptGo = PadButton("Accept", spot(3, 2), pad->transform());
  auto [acceptOn, acceptOff] = looks(acceptGo, kGreen);
  Shape("Arrow", ui::PlayArrow(90, {kPaper, kInk, 0}), {0.06f, 0, -0.01f}, acceptGo->transform(), 5);
  auto* accept = acceptGo->AddComponent<Age::AgeAcceptButton>();
  accept->_windowVerifyAge = window;
  accept->_active = acceptOn;
  accept->_inactive = acceptOff;
  // Only accept is handed to the window; reset needs nothing but the view.
  window->_ageAcceptButton = accept;
  // Both age windows stand in the same place on the screen, and this one starts with its panel
  // off. The other builders leave their panels as they are.
  panel->SetActive(false);
  return window;
}

WindowsTermsOfUse* BuildTerms(Transform* parent) {
  GameObject* panel = nullptr;
  auto* window = Window<WindowsTermsOfUse>("WindowsTermsOfUse", parent, panel);
  window->_window = panel;
  Transform* p = panel->transform();
  Heading("Popup.Settings.TermsOfUse", "Terms of use", "Logo.Terms.Text",
          "Hello! Before you start, please accept our terms of use. Have fun painting!", 5.0f, p, kBodySize * 1.15f);
  // The logo's paint dots, a friendly row over the button.
  for (size_t i = 0; i < kLetterColours.size(); ++i)
    Shape("Dot", ui::Circle(56, {kLetterColours[i], kInk, 6}), {(static_cast<float>(i) - 3) * 0.75f, -2.1f, 0}, p, 3);
  // The accept button reports straight to this window, as the terms have a single page.
  WideButton<ButtonAccept>("Accept", "Logo.Terms.Accept", "Accept", kGreen, {0, kWideButtonY, 0}, p)->_logoWindow =
      window;
  return window;
}

void BuildLogoScene() {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, kCameraZ});
  auto* cam = camObj->AddComponent<engine::Camera>();
  // Only a starting value, since the fitting component replaces it.
  cam->orthographicSize = kBoxHalfHeight;
  cam->backgroundColor = kBackground.ToColor();
  // The logo camera leaves out the loading screen, the windows and the overlays. The window camera
  // below draws the window layer alone, so nothing of the windows is drawn twice.
  cam->cullingMask = ~((1u << kLoadscreenLayer) | (1u << kUiLayer) | kOverlayLayers);
  camObj->AddComponent<LogoCameraFit>()->_camera = cam;

  GameObject* uiCamObj = engine::CreateGameObject("UI Camera");
  uiCamObj->transform()->SetPosition({kUiOrigin.x, kUiOrigin.y, kCameraZ});
  auto* uiCam = uiCamObj->AddComponent<engine::Camera>();
  uiCam->orthographicSize = kBoxHalfHeight;
  uiCam->depth = 1;
  // The second camera draws after the first because of its higher depth. Clearing the colour here
  // would wipe out the logo and the background already drawn.
  uiCam->clearColorBuffer = false;
  uiCam->cullingMask = 1u << kUiLayer;
  auto* uiFit = uiCamObj->AddComponent<LogoCameraFit>();
  uiFit->_camera = uiCam;
  // Without this origin the fitting would pull the camera back to the logo, and the windows would
  // be out of view.
  uiFit->_origin = kUiOrigin;

  auto frame = BuildSceneFrame<LogoSceneController, BaseSceneUIController>(cam, uiCam);
  frame.context->installers.push_back(CommonPopupInstaller::Install);
  // The logo has no way back: the back key only reaches a popup, should one be up.
  frame.context->installers.push_back([](engine::di::Container& c) { BackButtonInstaller::Install(c, nullptr); });
  auto* logoController = frame.root->AddComponent<LogoController>();
  frame.controller->_logoController = logoController;

  GameObject* logoWindow = engine::CreateGameObject("WindowLogoAnimation");
  auto* logo = logoWindow->AddComponent<WindowLogoAnimation>();
  // The logo is built as a child of its window object and then linked to the window component that
  // plays it.
  ConnectLogo(BuildLogoAnimation(logoWindow->transform()), logo);

  GameObject* uiRoot = engine::CreateGameObject("UI");
  // Moves the whole window tree into its own region; the window builders use local positions only
  // and need not know about it.
  uiRoot->transform()->SetPosition(kUiOrigin);
  frame.ui->_uiRoot = uiRoot->transform();
  AbstractLogoWindow* consent = BuildConsent(uiRoot->transform());
  AbstractLogoWindow* textAge = BuildTextAge(uiRoot->transform());
  AbstractLogoWindow* digitAge = BuildDigitAge(uiRoot->transform());
  AbstractLogoWindow* terms = BuildTerms(uiRoot->transform());
  // Comes after the four builders, so every panel, label and button is on the window layer. The
  // logo is not under this root and stays with the main camera.
  SetLayerRecursively(uiRoot, kUiLayer);
  // Both age windows are in the list, so the controller has either kind of entry at hand.
  logoController->_logoWindows = {logo, consent, textAge, digitAge, terms};
}
}  // namespace

// Stores the builder under the level's name, which is the name the scene must be opened with.
void RegisterLogoScene() {
  engine::World::Get().RegisterScene(LevelName(LevelId::Logo), [] { BuildLogoScene(); });
}

}  // namespace game
