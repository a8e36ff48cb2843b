/*
 * Builds the popup camera and three popups in code and registers each build function as a prefab
 * under its path. A builder creates a tree under the given parent, adds components, links them by
 * pointer and sets the popup layer last, when the children exist. Parts that the settings page
 * animates are put into its _mainBG, _elems and _sprites lists, while the other two popups hand
 * over a single Window object that moves as a whole. Shape sizes are in pixels, but positions,
 * colliders and text boxes are in world units, 100 pixels to a unit.
 */
#include "ui/popups/PopupTemplates.h"

#include "ui/popups/PopupTemplateParts.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Prefabs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIScrollableArea.h"
#include "engine/uikit/UITweenItem.h"
#include "ui/authors/AuthorsScrollableArea.h"
#include "ui/buttons/SwitchSoundGroupButton.h"
#include "ui/localization/LanguageNames.h"
#include "ui/localization/LocalizationChangerButton.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/parental/MathParentalControlCanvasButton.h"
#include "ui/parental/ParentalControlPopup.h"
#include "ui/parental/ParentalControlQuestionLabel.h"
#include "ui/popups/ConfirmExitButton.h"
#include "ui/popups/ConfirmExitPopup.h"
#include "ui/popups/ExitQuestionButton.h"
#include "ui/popups/PopupCamera.h"
#include "ui/popups/PopupCloseButton.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupOpenButton.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/scroll/AutoScrolling.h"
#include "ui/shapes/ShapeSprites.h"
#include "ui/sprites/SpriteRendererUniversalSprite.h"
#include "ui/urls/OpenUrlButtons.h"

namespace {
using Common::UniversalSprites::SpriteRendererUniversalSprite;
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using namespace PopupTemplateParts;

// One pill per language a parent can pick, in the languages' fixed order, row by row; a short
// last row is centred. Each shows its language's own name and is green while it is the current one.
void LanguageGrid(float top, Transform* parent) {
  // Four narrow columns leave the lower part of the panel to the credits.
  constexpr int kColumns = 4;
  // A pill is 2 by 0.62 units, so these pitches leave gaps of 0.12 between columns and 0.1 between
  // rows.
  constexpr float kPitchX = 2.12f, kPitchY = 0.72f;
  constexpr int kPillW = 200, kPillH = 62;
  const auto& languages = Localization::SelectableLanguages();
  const int count = static_cast<int>(languages.size());
  for (int i = 0; i < count; ++i) {
    int row = i / kColumns, col = i % kColumns;
    // Ten languages leave min(4, 10 - 8) = 2 pills for the third row, at x = -1.06 and 1.06; a
    // full row runs from -3.18 to 3.18.
    int inRow = std::min(kColumns, count - row * kColumns);
    float x = (col - (inRow - 1) / 2.0f) * kPitchX;
    const auto& language = languages[static_cast<size_t>(i)];
    auto* pill = Shape("Language_" + language.code, ui::RoundedRect(kPillW, kPillH, kPillH / 2.0f, {kPaper, kInk, 6}),
                       {x, top - row * kPitchY, 0}, parent, 2);
    pill->color = engine::Color32{195, 201, 188, 255}.ToColor();
    GameObject* go = pill->gameObject();
    // Pixels over 100 give a collider of 2 by 0.62 units, the drawn size of the pill. The float
    // divisor matters, since the pill sizes are integers and 62 / 100 would be 0.
    go->AddComponent<engine::BoxCollider>()->size = {kPillW / 100.0f, kPillH / 100.0f, 1};
    go->AddComponent<engine::UIItem>();
    auto* tint = go->AddComponent<SpriteRendererUniversalSprite>();
    tint->_spriteRenderer = pill;
    auto* button = go->AddComponent<Localization::LocalizationChangerButton>();
    button->_localizationCode = language.code;
    button->_stateSprite = tint;
    // A long name shrinks on one line rather than breaking in two.
    Text("Name", language.nativeName, {0, 0, 0}, {(kPillW - 30) / 100.0f, (kPillH - 14) / 100.0f}, 0.34f,
         go->transform(), 3)
        ->SetWordWrap(false);
  }
}

// A sound switch: the icon in colour while its group is on, greyed and struck through while off.
void SoundSwitch(Common::Sounds::SoundGroup group, Color32 fill, Vec3 pos, Transform* parent,
                 PopupScreenFullscreen* popup) {
  auto* button = RoundButton<Common::Sounds::SwitchSoundGroupButton>(
      std::string("Switch") + Common::Sounds::SoundGroupName(group), fill, pos, parent, 2, false);
  button->_groups = {group};
  Transform* t = button->transform();
  // Being in _elems, the button is set to zero scale on Awake and grown to 1 on show, hence the
  // missing press feedback above.
  popup->_elems.push_back(t);
  // Both looks are built once as children of the button, which gets them in separate lists for its
  // on and off states.
  for (bool on : {true, false}) {
    GameObject* look = engine::CreateGameObject(on ? "On" : "Off", t);
    Color32 ink = on ? kPaper : kGrey;
    // A group without a case here would get no icon, only the red slash in its off look.
    switch (group) {
      case Common::Sounds::SoundGroup::Music:  // a note
        Shape("Head", ui::Circle(70, {ink, kInk, 6}), {-0.2f, -0.35f, 0}, look->transform(), 3);
        Shape("Stem", ui::RoundedRect(18, 110, 8, {ink, kInk, 0}), {0.08f, 0.15f, 0}, look->transform(), 3);
        break;
      case Common::Sounds::SoundGroup::Sfx: {  // a speaker
        auto* cone = Shape("Cone", ui::PlayArrow(100, {ink, kInk, 6}), {0.05f, 0, 0}, look->transform(), 3);
        // Mirrored, the play arrow narrows towards the box on its left and reads as a speaker
        // cone.
        cone->flipX = true;
        Shape("Box", ui::RoundedRect(40, 50, 8, {ink, kInk, 6}), {-0.35f, 0, 0}, look->transform(), 3);
        break;
      }
      case Common::Sounds::SoundGroup::Voice:  // a smiling mouth
        Shape("Mouth", ui::RoundedRect(110, 60, 30, {ink, kInk, 6}), {0, -0.1f, 0}, look->transform(), 3);
        // The eyes are dark in both looks; only the mouth takes the on or off colour.
        Shape("Eye", ui::Circle(26, {kInk, kInk, 0}), {-0.3f, 0.4f, 0}, look->transform(), 3);
        Shape("Eye", ui::Circle(26, {kInk, kInk, 0}), {0.3f, 0.4f, 0}, look->transform(), 3);
        break;
    }
    if (on) {
      button->_activatedSprite.push_back(look);
    } else {
      // Order 4 draws the slash over the icon, whose parts are at order 3.
      auto* slash = Shape("Slash", ui::RoundedRect(200, 22, 11, {kRed, kInk, 0}), {}, look->transform(), 4);
      slash->transform()->SetLocalEulerAngles({0, 0, -45});
      button->_deactivatedSprite.push_back(look);
      // Starts hidden, so that the two looks do not overlap before the button first sets its
      // state.
      look->SetActive(false);
    }
  }
}

// The pages for a parent, small beside the child's buttons: each asks the parental gate first.
template <typename TButton>
void LinkPill(const std::string& name, const std::string& key, const std::string& fallback, float x, float y,
              Transform* parent, PopupScreenFullscreen* popup) {
  // TButton needs a _tmp field that takes the caption label, besides being a component.
  constexpr int kPillW = 300, kPillH = 92;
  auto* pill = Shape(name, ui::RoundedRect(kPillW, kPillH, kPillH / 2.0f, {kPaper, kInk, 5}), {x, y, 0}, parent, 2);
  GameObject* go = pill->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {kPillW / 100.0f, kPillH / 100.0f, 1};
  go->AddComponent<engine::UIItem>();
  auto* button = go->AddComponent<TButton>();
  // Text alone would let the caption shrink to 0.15, half of 0.3; the minimum is raised to 0.2
  // below.
  engine::TextLabel* caption =
      Text(key, fallback, {0, 0, 0}, {(kPillW - 30) / 100.0f, (kPillH - 12) / 100.0f}, 0.3f, go->transform(), 3);
  // A long caption takes two lines before it shrinks.
  caption->SetFontSizeMin(0.2f);
  caption->SetColor(kLinkInk.ToColor());
  auto* localized = caption->gameObject()->AddComponent<Localization::LocalizationLabel>();
  localized->_labels = {caption};
  localized->_key = key;
  button->_tmp = caption;
  // The page grows the pill from zero scale, so it has no UITweenItem, like the sound switches.
  popup->_elems.push_back(go->transform());
}

void LinkRow(float y, Transform* parent, PopupScreenFullscreen* popup) {
  using namespace Common::Network::Urls;
  // Pills are 3 units wide, so 0.2 is left between them and the row spans -4.7 to 4.7, inside the
  // background's 5.5 on either side.
  constexpr float kPitch = 3.2f;
  LinkPill<PrivacyPolicyUrlButton>("PrivacyPolicyButton", "Popup.Settings.PrivacyPolicy", "Privacy policy", -kPitch, y,
                                   parent, popup);
  LinkPill<TermsOfUseUrlButton>("TermsOfUseButton", "Popup.Settings.TermsOfUse", "Terms of use", 0, y, parent, popup);
  LinkPill<SupportMailUrlButton>("ContactUsButton", "Popup.Settings.ContactUs", "Contact us", kPitch, y, parent, popup);
}

GameObject* BuildPopupsCamera(Transform* parent) {
  GameObject* root = engine::CreateGameObject("PopupsCamera", parent);
  // Set in world space, so the popup layer stands at kLayerX wherever the parent is.
  root->transform()->SetPosition({PopupTemplates::kLayerX, 0, 0});
  auto* manager = root->AddComponent<PopupManager>();

  GameObject* camObj = engine::CreateGameObject("PopupCamera", root->transform());
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = PopupCamera::kReferenceHalfHeight;
  cam->depth = PopupTemplates::kCameraDepth;
  // Leaving the colour buffer alone keeps what was drawn before this camera, so popups appear on
  // top of the picture instead of replacing it.
  cam->clearColorBuffer = false;
  // Only the popup layer is drawn, so an object that misses SetLayerRecursively does not appear
  // through this camera.
  cam->cullingMask = 1u << PopupTemplates::kPopupLayer;
  auto* popupCamera = camObj->AddComponent<PopupCamera>();
  popupCamera->camera = cam;

  // The dim: a black sheet far larger than any screen, see-through until a window shows.
  auto* dim = Shape("Dummy", ui::RoundedRect(64, 64, 0, {{0, 0, 0, 255}, {0, 0, 0, 0}, 0}),
                    {0, 0, PopupTemplates::kDimDistance}, camObj->transform(), -100);
  // The 64-pixel sheet is 0.64 units wide, so a scale of 200 makes it 128 units on each side.
  dim->transform()->SetLocalScale({200, 200, 1});
  dim->color = engine::Color::White().WithAlpha(0);
  auto* dimSprite = dim->gameObject()->AddComponent<SpriteRendererUniversalSprite>();
  dimSprite->_spriteRenderer = dim;
  auto* block = dim->gameObject()->AddComponent<engine::BoxCollider>();
  // Given in the sheet's own space, before the scale of 200, so it has the same 0.64 as the
  // sprite.
  block->size = {0.64f, 0.64f, 0.01f};
  // Off while the sheet is see-through, or an invisible sheet would catch touches. The popup
  // camera gets both the sprite and the collider.
  block->SetEnabled(false);
  popupCamera->dummySprite = dimSprite;
  popupCamera->dummyCollider = block;

  manager->_popupCamera = popupCamera;
  SetLayerRecursively(root, PopupTemplates::kPopupLayer);
  return root;
}

// A credits line of one kind: centred, wrapping inside the panel, its top at its object's origin.
engine::Prefab CreditsLabelTemplate(const std::string& name, float size, Color32 colour) {
  // The name, size and colour are captured by value because the function is kept in the prefab and
  // runs after this call has returned.
  return {"Popups/SettingsPopup/" + name, [name, size, colour](Transform* parent) {
            engine::TextLabel* text = Text(name, "", {}, {7.8f, 0}, size, parent, 2, colour);
            text->SetAlignment(engine::TextAlignment::Top);
            // With the pivot at the top centre, a label hangs down from its position, so a longer
            // text grows downwards and its top stays put.
            text->SetPivot({0.5f, 1});
            // Text turned fitting on, but this box has no height to fit into, so the font keeps
            // its given size.
            text->SetAutoSize(false);
            auto* label = text->gameObject()->AddComponent<Common::AuthorsList::AuthorsLabel>();
            label->_label = text;
            // The template sets the layer itself, since a label made after the settings page has
            // set its own tree would miss that pass.
            SetLayerRecursively(text->gameObject(), PopupTemplates::kPopupLayer);
            return text->gameObject();
          }};
}

// The credits in the lower part of the panel: a window between two borders that scrolls by itself
// a moment after the page opens, until a finger goes down on it.
void CreditsWindow(float top, float bottom, Transform* parent, PopupScreenFullscreen* popup) {
  using Common::AuthorsList::AuthorsScrollableArea;
  constexpr float kWidth = 8.4f;
  // The borders hang from the page and not from the scrolled content, so they stay put while the
  // credits move.
  GameObject* upper = engine::CreateGameObject("UpperScrollBorder", parent);
  upper->transform()->SetLocalPosition({0, top, 0});
  GameObject* lower = engine::CreateGameObject("LowerScrollBorder", parent);
  lower->transform()->SetLocalPosition({0, bottom, 0});

  GameObject* area = engine::CreateGameObject("AuthorsScrollableArea", parent);
  area->transform()->SetLocalPosition({0, top, 0});
  GameObject* background = engine::CreateGameObject("Background", area->transform());
  // The area's origin is at the top border, so the centre lies half the height below it: for -3.3
  // and -6.05 that is -1.375, with a collider 2.75 high.
  background->transform()->SetLocalPosition({0, (bottom - top) / 2, 0});
  background->AddComponent<engine::BoxCollider>()->size = {kWidth, top - bottom, 1};
  auto* item = background->AddComponent<engine::UIItem>();
  // Two nested objects keep two movements apart: scrolling acts on Content, while the page scales
  // Labels from zero as it opens.
  GameObject* content = engine::CreateGameObject("Content", area->transform());
  GameObject* labels = engine::CreateGameObject("Labels", content->transform());
  labels->transform()->SetLocalPosition({0, -0.15f, 0});
  popup->_elems.push_back(labels->transform());

  // Created before the credits and the auto-scroll because both are given this same area to work
  // on.
  auto* scroll = area->AddComponent<engine::UIScrollableArea>();
  scroll->contentContainer = content->transform();
  scroll->backgroundUIItem = item;
  scroll->scrollAxis = engine::UIScrollableArea::Axis::Y;

  auto* credits = area->AddComponent<AuthorsScrollableArea>();
  credits->_scrollableArea = scroll;
  credits->_upperScrollBorder = upper->transform();
  credits->_lowerScrollBorder = lower->transform();
  credits->_labelsParent = labels->transform();
  // All three label buffers create under Labels, the same parent the credits are given, so every
  // line scrolls and grows with it.
  credits->_categoryLabelBuffer = {CreditsLabelTemplate("CategoryLabel", 0.46f, kLinkInk), labels->transform(), {}};
  credits->_postLabelBuffer = {
      CreditsLabelTemplate("PostLabel", 0.3f, Color32{110, 110, 130, 255}), labels->transform(), {}};
  credits->_membersLabelBuffer = {CreditsLabelTemplate("MembersLabel", 0.38f, kInk), labels->transform(), {}};
  credits->_offsets = {0.18f, 0.06f, 0.5f, 0.3f};

  auto* autoScroll = area->AddComponent<UI::AutoScrolling>();
  autoScroll->_scrollableArea = scroll;
}

GameObject* BuildSettingsPopup(Transform* parent) {
  GameObject* root = engine::CreateGameObject("SettingsPopup", parent);
  auto* popup = root->AddComponent<SettingsPopup>();
  // Phones of 2:1 and taller are narrower than the reference picture: fit its width there.
  popup->_settings._cameraFit2x1 = CameraFit::FitWidth;
  popup->_settings._popupType = PopupType::fullscreen;
  popup->_closeButtonShowTime = 0;

  auto* bg = Shape("Background", ui::RoundedRect(1100, 2000, 80, {{200, 235, 255, 255}, kInk, kOutlinePx}), {},
                   root->transform(), 0);
  auto* bgSprite = bg->gameObject()->AddComponent<SpriteRendererUniversalSprite>();
  bgSprite->_spriteRenderer = bg;
  // In _mainBG the background fades in during the first half of the show, before the contents
  // grow.
  popup->_mainBG.push_back(bgSprite);

  LocalizedText("Popup.Settings.Title", "Settings", {-0.75f, 8.6f, 0}, {7.2f, 1.5f}, 0.9f, root->transform(), 2);

  // Each button is 2.4 units wide, so centres 3 apart leave gaps of 0.6.
  SoundSwitch(Common::Sounds::SoundGroup::Music, kBlue, {-3.0f, 5.6f, 0}, root->transform(), popup);
  SoundSwitch(Common::Sounds::SoundGroup::Sfx, kYellow, {0, 5.6f, 0}, root->transform(), popup);
  SoundSwitch(Common::Sounds::SoundGroup::Voice, kGreen, {3.0f, 5.6f, 0}, root->transform(), popup);

  // The panel the language buttons sit on, stretched between the two masks.
  constexpr float kMaskTop = 4.0f, kMaskBottom = -6.2f;
  GameObject* top = engine::CreateGameObject("TopMask", root->transform());
  top->transform()->SetLocalPosition({0, kMaskTop, 0});
  GameObject* bottom = engine::CreateGameObject("BottomMask", root->transform());
  bottom->transform()->SetLocalPosition({0, kMaskBottom, 0});
  popup->_topMask = top->transform();
  popup->_bottomMask = bottom->transform();
  // The panel sprites are drawn 1 unit high, while the masks are 10.2 apart. Centred at (4 - 6.2)
  // / 2 = -1.1, they stay between the masks when stretched evenly both ways.
  const Vec3 panelAt{0, (kMaskTop + kMaskBottom) / 2, 0};
  auto* panel = Shape("AuthorsBG", ui::RoundedRect(900, 100, 40, {kPaper, kInk, 0}), panelAt, root->transform(), 1);
  auto* dotted = Shape("AuthorsBGDotted", ui::RoundedRect(860, 100, 36, {{255, 240, 210, 255}, kInk, 0}), panelAt,
                       root->transform(), 1);
  popup->_authorsBG = panel;
  popup->_authorsBGDotted = dotted;
  // Listed here, both panel sprites fade in with the second half of the show; their alpha is taken
  // on Awake, so it has to be set before that.
  popup->_sprites = {panel, dotted};

  LocalizedText("Popup.Settings.Language", "Language", {0, 3.25f, 0}, {8.0f, 0.9f}, 0.55f, root->transform(), 2);
  // Rows go down by 0.72 from 2.35. The eighth ends at -3.0, just above the credits at -3.3, and a
  // ninth would run into them, so the space holds up to 32 languages.
  LanguageGrid(2.35f, root->transform());
  // The lower border ends 0.15 above the bottom mask, which keeps the scrolling window inside the
  // panel.
  CreditsWindow(-3.3f, -6.05f, root->transform(), popup);

  // The pills reach from -6.34 to -7.26, between the panel's end at -6.2 and the exit button's top
  // at -7.3, so there is hardly any room to move this row.
  LinkRow(-6.8f, root->transform(), popup);

  // Leaving the app is asked again, over this page.
  auto* exit = RoundButton<ExitQuestionButton>("ExitButton", kRed, {0, -8.5f, 0}, root->transform(), 2, false);
  Shape("Door", ui::PlayArrow(120, {kPaper, kInk, 0}), {0.08f, 0, 0}, exit->transform(), 3);
  popup->_elems.push_back(exit->transform());

  // The close button is not in _elems, so it keeps its press feedback; the popup gets it through
  // _closeButton instead.
  auto* close = RoundButton<PopupCloseButton>("CloseButton", kRed, {4.2f, 8.6f, 0}, root->transform(), 2);
  Cross(close->transform(), 130, 3);
  popup->_closeButton = close->transform();

  SetLayerRecursively(root, PopupTemplates::kPopupLayer);
  return root;
}

GameObject* BuildConfirmExitPopup(Transform* parent) {
  using namespace Common::Ui::Popup::ConfirmExit;
  GameObject* root = engine::CreateGameObject("ConfirmExitPopup", parent);
  // Only Window slides while the root stays in place, so whatever should move with the popup has
  // to hang from Window.
  GameObject* window = engine::CreateGameObject("Window", root->transform());
  auto* popup = root->AddComponent<ConfirmExitPopup>();
  // Phones of 2:1 and taller are narrower than the reference picture: fit its width there.
  popup->_settings._cameraFit2x1 = CameraFit::FitWidth;
  popup->_window = window->transform();
  popup->_isShowSound = true;
  popup->_isHideSound = true;
  popup->_closeButtonShowTime = 0.5f;

  Shape("Frame", ui::RoundedRect(900, 760, 70, {kPaper, kInk, kOutlinePx}), {0, 0.75f, 0}, window->transform(), 0);
  Shape("Question", ui::Circle(150, {kYellow, kInk, 8}), {0, 2.7f, 0}, window->transform(), 1);
  LocalizedText("Popup.ConfirmExit.Title", "Leave the app?", {0, 1.35f, 0}, {7.6f, 1.0f}, 0.6f, window->transform(), 1);
  // A window slides in at full scale instead of growing, so its buttons can keep their press
  // feedback.
  auto* yes = RoundButton<ConfirmExitButton>("YesButton", kGreen, {-1.9f, -0.9f, 0}, window->transform(), 1);
  // The button needs to know the popup it answers for, so it is linked by hand.
  yes->_confirmExitPopup = popup;
  Shape("Go", ui::PlayArrow(120, {kPaper, kInk, 0}), {0.08f, 0, 0}, yes->transform(), 2);
  auto* no = RoundButton<PopupCloseButton>("NoButton", kRed, {1.9f, -0.9f, 0}, window->transform(), 1);
  Cross(no->transform(), 130, 2);
  // "No" is an ordinary close button and also serves as the popup's close button, so there is no
  // separate one in the corner.
  popup->_closeButton = no->transform();

  SetLayerRecursively(root, PopupTemplates::kPopupLayer);
  return root;
}
// Laid out for a parent: the question large on a panel of its own, four large answers in a square,
// the right one at a random place among near sums.
GameObject* BuildParentalControlPopup(Transform* parent) {
  using namespace ParentalControl;
  GameObject* root = engine::CreateGameObject("ParentalControlPopup", parent);
  GameObject* window = engine::CreateGameObject("Window", root->transform());
  auto* popup = root->AddComponent<ParentalControlPopup>();
  // Phones of 2:1 and taller are narrower than the reference picture: fit its width there.
  popup->_settings._cameraFit2x1 = CameraFit::FitWidth;
  popup->_window = window->transform();
  popup->_isShowSound = true;
  popup->_isHideSound = true;
  popup->_closeButtonShowTime = 0;

  Shape("Frame", ui::RoundedRect(1000, 1340, 80, {kPaper, kInk, kOutlinePx}), {0, 0, 0}, window->transform(), 0);
  LocalizedText("Popup.ParentalControl.Title", "For parents", {-0.5f, 5.3f, 0}, {7.4f, 1.3f}, 0.75f,
                window->transform(), 1);

  Shape("QuestionPanel", ui::RoundedRect(820, 260, 60, {{200, 235, 255, 255}, kInk, 8}), {0, 2.9f, 0},
        window->transform(), 1);
  // Created empty; the question label component added below holds this text and is what a question
  // is shown through.
  engine::TextLabel* questionText = Text("Question", "", {0, 2.9f, 0}, {7.6f, 2.2f}, 1.6f, window->transform(), 2);
  // A sum stays on one line and shrinks, down to 0.8, instead of breaking in two.
  questionText->SetWordWrap(false);
  auto* question = questionText->gameObject()->AddComponent<ParentalControlQuestionLabel>();
  question->_label = questionText;

  constexpr float kAnswerPx = 300, kPitchX = 3.7f, kPitchY = 3.6f, kGridTop = -0.5f;
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the integer division the row: answers 0 and 1 are at y =
    // -0.5 and 2 and 3 at -4.1, with x = -1.85 or 1.85. Squares of 3 units leave gaps of 0.7
    // across and 0.6 down.
    const Vec3 at{(i % 2 == 0 ? -0.5f : 0.5f) * kPitchX, kGridTop - (i / 2) * kPitchY, 0};
    auto* shape = Shape(
        "Answer" + std::to_string(i),
        ui::RoundedRect(static_cast<int>(kAnswerPx), static_cast<int>(kAnswerPx), 70, {kYellow, kInk, kOutlinePx}), at,
        window->transform(), 1);
    GameObject* go = shape->gameObject();
    // kAnswerPx is a float, so dividing by a plain 100 still gives 3.0.
    go->AddComponent<engine::BoxCollider>()->size = {kAnswerPx / 100, kAnswerPx / 100, 1};
    auto* item = go->AddComponent<engine::UIItem>();
    go->AddComponent<engine::UITweenItem>();
    auto* button = go->AddComponent<MathParentalControlCanvasButton>();
    // The click is wired by hand here. The button is also passed as the handler's owner, the key
    // by which an event's handlers can be removed.
    item->OnClick.Add([button] { button->Click(); }, button);
    engine::TextLabel* label = Text("Number", "", {0, 0, 0}, {2.6f, 2.2f}, 1.5f, go->transform(), 2);
    label->SetWordWrap(false);
    // Button and label are stored as a pair, so the popup can match the number shown to the button
    // that was pressed.
    popup->_answers.push_back({button, label});
  }

  auto* close = RoundButton<PopupCloseButton>("CloseButton", kRed, {4.3f, 6.1f, 0}, window->transform(), 2);
  Cross(close->transform(), 130, 3);
  popup->_closeButton = close->transform();

  SetLayerRecursively(root, PopupTemplates::kPopupLayer);
  return root;
}
}  // namespace

// Ties each path to its build function. PopupsCameraPrefab calls this every time, so it can run
// more than once, with the same pairs each time.
void PopupTemplates::Register() {
  engine::Prefabs::Register(kPopupsCameraTemplate, BuildPopupsCamera);
  engine::Prefabs::Register(kSettingsPopupPath, BuildSettingsPopup);
  engine::Prefabs::Register(kConfirmExitPopupPath, BuildConfirmExitPopup);
  engine::Prefabs::Register(kParentalControlPopupPath, BuildParentalControlPopup);
}

engine::Prefab PopupTemplates::PopupsCameraPrefab() {
  // Registering first makes sure the lookup below finds the camera, and the three popups become
  // known by their paths in the same step.
  Register();
  return engine::Prefabs::Get(kPopupsCameraTemplate);
}
