/*
 * Builds the push request popup and the rate popup in code and registers each builder under its
 * prefab path. Both builders put the popup component on a root object and the visible parts under
 * a child named Window, then set the layer for the finished tree. The buttons, pages and popup are
 * joined by plain pointers set here, so a new part must be wired as well as drawn. The rate popup
 * holds two pages in one window, and the second starts inactive. Register has to run before either
 * path is asked for.
 */
#include "analytics/popups/EngagementPopupTemplates.h"

#include <tuple>

#include "analytics/push/PushController.h"
#include "analytics/rate/RatePopup.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/Prefabs.h"
#include "ui/popups/PopupCloseButton.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/textinput/TextLabelInput.h"

namespace Analytics::EngagementPopupTemplates {
namespace {
using namespace PopupTemplateParts;
using engine::Color32;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

const Color32 kWindowBlue{200, 235, 255, 255};

// A face on a round button: two eyes and a mouth cut from a disc, curved up or down. The cut stays
// inside the face and under the eyes.
void Face(Transform* parent, Color32 fill, bool happy, int order) {
  const int mouth = happy ? 100 : 80;
  const float y = happy ? -0.25f : -0.5f;
  // The cut is a disc of the mouth's size in the button's own colour, so what remains visible is a
  // crescent. The happy cut moves up from -0.25 to -0.07 and leaves the lower edge, a smile; the
  // sad one moves down from -0.5 to -0.67 and leaves the upper edge. `fill` must therefore equal
  // the colour of the button behind it.
  const float cut = happy ? 0.18f : -0.17f;
  Shape("Mouth", ui::Circle(mouth, {kInk, kInk, 0}), {0, y, 0}, parent, order);
  Shape("MouthCut", ui::Circle(mouth, {fill, fill, 0}), {0, y + cut, 0}, parent, order + 1);
  // The eyes take the highest order of the face, so the cut cannot cover them.
  Shape("EyeL", ui::Circle(30, {kInk, kInk, 0}), {-0.36f, 0.35f, 0}, parent, order + 2);
  Shape("EyeR", ui::Circle(30, {kInk, kInk, 0}), {0.36f, 0.35f, 0}, parent, order + 2);
}

// A bell: the body, its rim and the clapper.
void Bell(Transform* parent, int order) {
  Shape("Body", ui::RoundedRect(150, 170, 70, {kYellow, kInk, 8}), {0, 0.15f, 0}, parent, order);
  // Lies on the body's lower edge: 170 pixels are 1.7 units, and 0.15 - 0.85 is -0.7. Its higher
  // order covers the joins with both the body and the clapper.
  Shape("Rim", ui::RoundedRect(210, 44, 22, {kYellow, kInk, 8}), {0, -0.7f, 0}, parent, order + 1);
  Shape("Clapper", ui::Circle(56, {kYellow, kInk, 8}), {0, -1.0f, 0}, parent, order);
}

GameObject* BuildPushPopup(Transform* parent) {
  using namespace Common::PushNotifications;
  GameObject* root = engine::CreateGameObject("PushRequestPopup", parent);
  GameObject* window = engine::CreateGameObject("Window", root->transform());
  auto* popup = root->AddComponent<PopupScreenWindow>();
  // Phones of 2:1 and taller are narrower than the reference picture: fit its width there.
  popup->_settings._cameraFit2x1 = CameraFit::FitWidth;
  popup->_window = window->transform();
  popup->_isShowSound = true;
  popup->_isHideSound = true;
  popup->_closeButtonShowTime = 0;

  Shape("Frame", ui::RoundedRect(900, 900, 70, {kPaper, kInk, kOutlinePx}), {0, 0.4f, 0}, window->transform(), 0);
  GameObject* bell = engine::CreateGameObject("Bell", window->transform());
  bell->transform()->SetLocalPosition({0, 2.8f, 0});
  // The bell has an object of its own, so the offsets in Bell count from y 2.8. Starting at order
  // 1 keeps its parts above the frame at 0.
  Bell(bell->transform(), 1);
  LocalizedText("Popup.Push.Title", "Remind you to come back and paint?", {0, 0.6f, 0}, {7.6f, 1.6f}, 0.55f,
                window->transform(), 1);
  auto* yes = RoundButton<SubmitPushRequestButton>("SubmitButton", kGreen, {-1.9f, -1.7f, 0}, window->transform(), 1);
  Shape("Go", ui::PlayArrow(120, {kPaper, kInk, 0}), {0.08f, 0, 0}, yes->transform(), 2);
  auto* no = RoundButton<RefusalPushRequestButton>("RefusalButton", kRed, {1.9f, -1.7f, 0}, window->transform(), 1);
  Cross(no->transform(), 130, 2);

  SetLayerRecursively(root, PopupTemplates::kPopupLayer);
  return root;
}

GameObject* BuildRatePopup(Transform* parent) {
  using namespace Feedback::Rate;
  GameObject* root = engine::CreateGameObject("RatePopup", parent);
  GameObject* window = engine::CreateGameObject("Window", root->transform());
  auto* popup = root->AddComponent<BaseRatePopup>();
  // Phones of 2:1 and taller are narrower than the reference picture: fit its width there.
  popup->_settings._cameraFit2x1 = CameraFit::FitWidth;
  popup->_window = window->transform();
  popup->_isShowSound = true;
  popup->_isHideSound = true;
  popup->_closeButtonShowTime = 0;

  Shape("Frame", ui::RoundedRect(960, 1000, 80, {kPaper, kInk, kOutlinePx}), {0, 0, 0}, window->transform(), 0);
  auto* close = RoundButton<RatePopupCloseButton>("CloseButton", kRed, {4.0f, 4.5f, 0}, window->transform(), 3);
  // Links the button to its popup; the popup receives the button's transform in return near the
  // end of the builder.
  close->_ratePopup = popup;
  Cross(close->transform(), 130, 4);

  // The first page: the question and the two smiles.
  GameObject* rateGo = engine::CreateGameObject("RatePage", window->transform());
  auto* ratePage = rateGo->AddComponent<RatePage>();
  // The page reaches its parts through lists such as `_labels` and `_scaledObjects`, so an element
  // added to a page must also join the fitting list. The close button is in none of them, since it
  // belongs to the window and is shared by both pages.
  ratePage->_labels.push_back(LocalizedText("Popup.Rate.Title", "Do you like the app?", {-0.45f, 2.7f, 0}, {6.5f, 1.9f},
                                            0.7f, rateGo->transform(), 2));
  const Color32 kHappy = kGreen, kSad{120, 150, 230, 255};
  for (auto [rate, fill, x] : {std::tuple{RatePopupSmileButton::Rate::Good, kHappy, -1.9f},
                               std::tuple{RatePopupSmileButton::Rate::Bad, kSad, 1.9f}}) {
    auto* smile =
        RoundButton<RatePopupSmileButton>(rate == RatePopupSmileButton::Rate::Good ? "HappySmile" : "SadSmile", fill,
                                          {x, -0.9f, 0}, rateGo->transform(), 1, false);
    // Scales the whole button, including the face added below, because the face's shapes are its
    // children.
    smile->transform()->SetLocalScale({1.25f, 1.25f, 1});
    smile->_ratePage = ratePage;
    smile->_rate = rate;
    // Passes the button's own fill on, which the mouth's cut needs to blend in.
    Face(smile->transform(), fill, rate == RatePopupSmileButton::Rate::Good, 2);
    ratePage->_scaledObjects.push_back(smile->transform());
  }

  // The second page, hidden until the sad smile: what could be better, a field and a send button.
  GameObject* feedbackGo = engine::CreateGameObject("FeedbackPage", window->transform());
  auto* feedbackPage = feedbackGo->AddComponent<FeedbackPage>();
  feedbackPage->_labels.push_back(LocalizedText("Popup.Rate.Feedback.Title", "What could we do better?",
                                                {-0.45f, 3.45f, 0}, {6.5f, 1.5f}, 0.6f, feedbackGo->transform(), 2));
  auto* panel =
      Shape("Field", ui::RoundedRect(800, 360, 40, {kWindowBlue, kInk, 6}), {0, 0.45f, 0}, feedbackGo->transform(), 1);
  feedbackPage->_sprites.push_back(panel);
  GameObject* fieldGo = panel->gameObject();
  // Matches the panel drawn above: 800 by 360 pixels at 100 pixels to a unit. Change both
  // together, and the text box too, whose 7.4 by 3.2 leaves a margin of 0.3 at the sides and 0.2
  // above and below.
  fieldGo->AddComponent<engine::BoxCollider>()->size = {8.0f, 3.6f, 1};
  fieldGo->AddComponent<engine::UIItem>();
  engine::TextLabel* typed = Text("Text", "", {0, 0, 0}, {7.4f, 3.2f}, 0.42f, fieldGo->transform(), 2);
  // The typed text starts at size 0.42 and may not shrink below 0.3.
  typed->SetFontSizeMin(0.3f);
  feedbackPage->_labels.push_back(typed);
  auto* field = fieldGo->AddComponent<Common::Ui::TextLabelInput>();
  field->_inputField = typed;
  engine::TextLabel* hint = LocalizedText("Popup.Rate.Feedback.Hint", "Tap here to write", {0, 0, 0}, {7.4f, 1.0f},
                                          0.4f, fieldGo->transform(), 2);
  hint->SetColor(Color32{110, 120, 140, 255}.ToColor());
  // The hint lies in the same spot as the typed text, so the two would overlap if shown together.
  // The input gets the hint's whole object and not just its label.
  field->_emptyDisplayText = hint->gameObject();
  feedbackPage->_textLabelInput = field;
  auto* send = RoundButton<RatePopupSendButton>("SendButton", kGreen, {0, -2.9f, 0}, feedbackGo->transform(), 1, false);
  send->_feedbackPage = feedbackPage;
  Shape("Go", ui::PlayArrow(120, {kPaper, kInk, 0}), {0.08f, 0, 0}, send->transform(), 2);
  feedbackPage->_scaledObjects.push_back(send->transform());
  // Done after the page is fully wired, so the popup starts on the question. The popup keeps a
  // pointer to the page, so it can still reach it while inactive.
  feedbackGo->SetActive(false);

  popup->_ratePage = ratePage;
  popup->_feedbackPage = feedbackPage;
  popup->_closeButton = close->transform();
  // Comes last because it has to cover the complete tree; a part added after it would not get the
  // popup layer.
  SetLayerRecursively(root, PopupTemplates::kPopupLayer);
  return root;
}
}  // namespace

// Each path is paired with a function that takes the parent and returns the new root. A further
// popup needs a builder of that shape and its own line here.
void Register() {
  engine::Prefabs::Register(kPushPopupPath, BuildPushPopup);
  engine::Prefabs::Register(kRatePopupPath, BuildRatePopup);
}

}  // namespace Analytics::EngagementPopupTemplates
