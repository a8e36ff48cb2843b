/*
 * Builds the cross-promotion canvas in code: a tree of rectangles, images, labels and buttons,
 * plus the view components that drive them. BuildCrosspromoAdsCanvas makes the canvas and its
 * controller, then calls one builder for each ad group and one for the gate, and stores the
 * results in the controller. The builders hand their views raw pointers to the controller and to
 * the parts they drive, tie buttons to view methods, and leave the single views inactive. Siblings
 * made later stand over earlier ones, so the order of the calls is the stacking order: banner,
 * interstitial, rewarded video, end card, gate.
 */
#include "content/crosspromo/views/CrosspromoAdsCanvas.h"

#include "content/crosspromo/views/AdViews.h"
#include "content/crosspromo/views/CrosspromoAdsViewController.h"
#include "content/crosspromo/views/CrosspromoFitToCanvas.h"
#include "content/crosspromo/views/CrosspromoSafeArea.h"
#include "content/parental/ZlkParentalControlView.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/TextLabel.h"
#include "ui/shapes/ShapeSprites.h"

namespace ZLK::Crosspromo::AdsView {
namespace {

using engine::CanvasButton;
using engine::CanvasImage;
using engine::CanvasRect;
using engine::Color;
using engine::Color32;
using engine::Vec2;

// One family with the app: bright fills, thick dark rounded outlines.
constexpr Color32 kOutline{40, 40, 60, 255};
constexpr Color32 kCloseFill{255, 255, 255, 255};
constexpr Color32 kGiftRed{235, 70, 80, 255};
constexpr Color32 kGiftLid{200, 45, 60, 255};
constexpr Color32 kRibbon{255, 205, 60, 255};
constexpr Color32 kStar{255, 220, 70, 255};
constexpr Color32 kDownload{80, 200, 110, 255};
constexpr Color kDim{0, 0, 0, 0.78f};
constexpr Vec2 kCloseSize{150, 150};

// A factory, when given, decides the player; an empty one falls back to the engine's. The banner
// asks for a looping player, the rewarded video for one that plays once.
std::unique_ptr<ICrosspromoVideoPlayer> MakePlayer(const VideoPlayerFactory& players, engine::GameObject* owner,
                                                   bool looping) {
  if (players) return players(owner, looping);
  return std::make_unique<EngineVideoPlayer>(owner, looping);
}

CanvasRect* Child(const char* name, CanvasRect* parent) { return CanvasRect::Create(name, parent); }

CanvasRect* Stretched(const char* name, CanvasRect* parent) {
  CanvasRect* r = Child(name, parent);
  r->Stretch();
  return r;
}

// `offset` runs from the anchor point on the parent to the pivot of the new rectangle, so the
// pivot decides which edge gets placed: with both at {1, 1}, an offset of {-24, -24} puts the top
// right corner 24 units inside the parent's.
CanvasRect* At(const char* name, CanvasRect* parent, Vec2 anchor, Vec2 size, Vec2 offset = {},
               Vec2 pivot = {0.5f, 0.5f}) {
  CanvasRect* r = Child(name, parent);
  r->pivot = pivot;
  r->SetAnchor(anchor, size);
  r->anchoredPosition = offset;
  return r;
}

CanvasImage* Fill(CanvasRect* r, Color c) {
  auto* img = r->gameObject()->AddComponent<CanvasImage>();
  img->color = c;
  return img;
}

CanvasImage* Shape(CanvasRect* r, std::shared_ptr<engine::Sprite> sprite) {
  auto* img = r->gameObject()->AddComponent<CanvasImage>();
  img->sprite = std::move(sprite);
  return img;
}

engine::TextLabel* Label(CanvasRect* r, const std::string& text, float size, Color c) {
  auto* label = r->gameObject()->AddComponent<engine::TextLabel>();
  label->SetFontSize(size);
  label->SetColor(c);
  label->SetAlignment(engine::TextAlignment::Center);
  label->SetText(text);
  return label;
}

// What a finger must reach on a full-screen view stands inside the device's safe area.
CanvasRect* SafeArea(CanvasRect* parent, CanvasRect* canvasRoot) {
  CanvasRect* r = Stretched("SafeArea", parent);
  r->gameObject()->AddComponent<CrosspromoSafeArea>()->_canvasRect = canvasRoot;
  return r;
}

template <typename F>
CanvasButton* Button(CanvasRect* r, F onClick) {
  // Handlers capture a bare view pointer, so a button belongs on the view's own object or below
  // it, where the two go away together.
  auto* b = r->gameObject()->AddComponent<CanvasButton>();
  b->OnClick += onClick;
  return b;
}

// The round close button: a white disc with a dark rim and a bold cross of two rounded bars.
CanvasRect* CloseButton(CanvasRect* parent, const char* name, Vec2 offset) {
  // Only the look is made here; the caller adds the Button and its handler. With the pivot in the
  // top right corner, a negative offset keeps the disc inside the parent and a positive one lets
  // it poke out.
  CanvasRect* r = At(name, parent, {1, 1}, kCloseSize, offset, {1, 1});
  Shape(r, ui::Circle(160, {kCloseFill, kOutline, 12}));
  for (float angle : {45.0f, -45.0f}) {
    CanvasRect* bar = At("Bar", r, {0.5f, 0.5f}, {96, 22});
    Shape(bar, ui::RoundedRect(96, 22, 11, {kOutline, kOutline, 0}))->raycastTarget = false;
    bar->transform()->SetLocalEulerAngles({0, 0, angle});
  }
  return r;
}

// The image view and the video view fill the same strip. Both start inactive, so neither covers
// the other until one is switched on.
CrosspromoBannerGroupView* BuildBanner(CanvasRect* root, CrosspromoAdsViewController* controller,
                                       engine::Canvas* canvas, const VideoPlayerFactory& players) {
  CanvasRect* groupRect = Stretched("BannerGroup", root);
  auto* group = groupRect->gameObject()->AddComponent<CrosspromoBannerGroupView>();
  group->_adsViewController = controller;
  group->_canvasRect = root;
  group->_canvasScaler = canvas;
  group->_bannersRoot = At("Banners", groupRect, {0.5f, 0.5f}, {1456, 180}, {}, {0.5f, 0});

  CanvasRect* imageRect = Stretched("BannerImage", group->_bannersRoot);
  auto* image = imageRect->gameObject()->AddComponent<CrosspromoBannerImageView>();
  image->_adsViewController = controller;
  image->_image = Fill(imageRect, Color::White());
  image->_image->preserveAspect = true;
  Button(imageRect, [image] { image->Click(); });
  imageRect->gameObject()->SetActive(false);
  group->_bannerImageView = image;

  CanvasRect* videoRect = Stretched("BannerVideo", group->_bannersRoot);
  auto* video = videoRect->gameObject()->AddComponent<CrosspromoBannerVideoView>();
  video->_adsViewController = controller;
  video->_videoImage = videoRect->gameObject()->AddComponent<engine::CanvasRawImage>();
  video->_videoImage->preserveAspect = true;
  video->_videoPlayer = MakePlayer(players, videoRect->gameObject(), true);
  Button(videoRect, [video] { video->Click(); });
  videoRect->gameObject()->SetActive(false);
  group->_bannerVideoView = video;
  return group;
}

// The dim lies on the view itself and so reaches the screen's edges, while the picture and the
// close button keep to the safe area inside it.
CrosspromoInterstitialGroupView* BuildInterstitial(CanvasRect* root, CrosspromoAdsViewController* controller) {
  CanvasRect* groupRect = Stretched("InterstitialGroup", root);
  auto* group = groupRect->gameObject()->AddComponent<CrosspromoInterstitialGroupView>();
  CanvasRect* viewRect = Stretched("InterstitialImage", groupRect);
  auto* view = viewRect->gameObject()->AddComponent<CrosspromoInterstitialImageView>();
  view->_adsViewController = controller;
  Fill(viewRect, kDim);
  CanvasRect* safe = SafeArea(viewRect, root);
  CanvasRect* picture = Stretched("Picture", safe);
  picture->Stretch({60, 60}, {60, 60});
  // A landscape picture on a portrait phone is letterboxed, never stretched.
  view->_image = Fill(picture, Color::White());
  view->_image->preserveAspect = true;
  Button(picture, [view] { view->Click(); });
  CanvasRect* close = CloseButton(safe, "Close", {-24, -24});
  Button(close, [view] { view->Hide(); });
  view->_closeButton = close->transform();
  viewRect->gameObject()->SetActive(false);
  group->interstitialImageView = view;
  return group;
}

// One card holds both states, the closed gift and the opened icon with its name. The view takes
// the clicks; the animation component gets the transforms it works on.
CrosspromoIconGroupView* BuildIcon(CanvasRect* root, CrosspromoAdsViewController* controller) {
  CanvasRect* groupRect = Stretched("IconGroup", root);
  auto* group = groupRect->gameObject()->AddComponent<CrosspromoIconGroupView>();
  CanvasRect* viewRect = Stretched("BigIcon", groupRect);
  auto* view = viewRect->gameObject()->AddComponent<BigIconSingleView>();
  view->_adsViewController = controller;
  Fill(viewRect, kDim);
  auto* anim = viewRect->gameObject()->AddComponent<CrosspromoBigIconShowAnimation>();

  // The card: tapping anywhere on it taps the gift, or once open, follows the promoted app.
  CanvasRect* card = At("Card", viewRect, {0.5f, 0.5f}, {900, 900});
  // Invisible at alpha 0, yet it gives the card a surface for taps. The gift, icon and stars drawn
  // over it have their raycast targets off, so they don't take the taps themselves.
  auto* cardHit = Fill(card, Color{1, 1, 1, 0});
  (void)cardHit;
  // BuildCrosspromoAdsCanvas reaches the card through this button's transform to scale it, so the
  // button must stay on the card.
  view->_button = Button(card, [view] { view->Click(); });

  // The parts stand on the holder's bottom edge and are made back to front. The lid starts at 350,
  // overlapping the 360 tall body by 10, and ends at 350 + 130 = 480, the ribbon's height; the
  // bows start at 470 to cover the ribbon's top.
  CanvasRect* gift = At("Gift", card, {0.5f, 0.5f}, {520, 520});
  CanvasRect* body = At("Body", gift, {0.5f, 0}, {460, 360}, {0, 0}, {0.5f, 0});
  Shape(body, ui::RoundedRect(460, 360, 36, {kGiftRed, kOutline, 12}))->raycastTarget = false;
  CanvasRect* lid = At("Lid", gift, {0.5f, 0}, {520, 130}, {0, 350}, {0.5f, 0});
  Shape(lid, ui::RoundedRect(520, 130, 36, {kGiftLid, kOutline, 12}))->raycastTarget = false;
  CanvasRect* ribbon = At("Ribbon", gift, {0.5f, 0}, {90, 480}, {0, 0}, {0.5f, 0});
  Shape(ribbon, ui::RoundedRect(90, 480, 20, {kRibbon, kOutline, 10}))->raycastTarget = false;
  for (float dx : {-70.0f, 70.0f}) {
    CanvasRect* bow = At("Bow", gift, {0.5f, 0}, {130, 110}, {dx, 470}, {0.5f, 0});
    Shape(bow, ui::Circle(130, {kRibbon, kOutline, 10}))->raycastTarget = false;
  }
  anim->_gift = gift->transform();

  // The icon and its name stay clear of the download button below them.
  CanvasRect* iconParent = At("IconHolder", card, {0.5f, 0.5f}, {440, 440}, {0, 120});
  view->_image = Fill(iconParent, Color::White());
  view->_image->raycastTarget = false;
  // Hangs from the icon's bottom edge, 130 to 260 units below the card's centre. On a canvas 1152
  // units tall it ends at 576 - 260 = 316, above the download button's top at 90 + 170 = 260 when
  // the safe area has no bottom inset.
  CanvasRect* labelRect = At("Description", iconParent, {0.5f, 0}, {900, 130}, {0, -30}, {0.5f, 1});
  view->_label = Label(labelRect, "", 70, Color::White());
  anim->_iconParent = iconParent->transform();

  const Vec2 starSpots[] = {{-420, 300}, {420, 300}, {-360, -260}, {360, -260}, {0, 470}};
  for (Vec2 spot : starSpots) {
    CanvasRect* star = At("Star", card, {0.5f, 0.5f}, {90, 90}, spot);
    Shape(star, ui::Circle(90, {kStar, kOutline, 8}))->raycastTarget = false;
    anim->_stars.push_back(star->transform());
  }

  // Beside the card rather than in it: these buttons keep their size when the card is scaled down,
  // and being made later they stand over it.
  CanvasRect* safe = SafeArea(viewRect, root);
  CanvasRect* download = At("Download", safe, {0.5f, 0}, {520, 170}, {0, 90}, {0.5f, 0});
  Shape(download, ui::RoundedRect(520, 170, 60, {kDownload, kOutline, 12}));
  CanvasRect* arrow = At("Arrow", download, {0.5f, 0.5f}, {90, 90});
  Shape(arrow, ui::PlayArrow(90, {kCloseFill, kOutline, 6}))->raycastTarget = false;
  arrow->transform()->SetLocalEulerAngles({0, 0, -90});  // pointing down: get it
  Button(download, [view] { view->TransitionClick(); });
  anim->_buttonDownload = download->transform();

  CanvasRect* close = CloseButton(safe, "Close", {-24, -24});
  Button(close, [view] { view->CloseClick(); });
  anim->_buttonClose = close->transform();

  view->_animation = anim;
  viewRect->gameObject()->SetActive(false);
  group->bigIconSingleView = view;
  return group;
}

// `endCard` may be null here: BuildCrosspromoAdsCanvas passes nullptr and sets the field itself
// once the icon group exists.
CrosspromoRewardGroupView* BuildReward(CanvasRect* root, CrosspromoAdsViewController* controller,
                                       CrosspromoIconGroupView* endCard, const VideoPlayerFactory& players) {
  CanvasRect* groupRect = Stretched("RewardGroup", root);
  auto* group = groupRect->gameObject()->AddComponent<CrosspromoRewardGroupView>();
  CanvasRect* viewRect = Stretched("RewardedVideo", groupRect);
  auto* view = viewRect->gameObject()->AddComponent<CrosspromoRewardedVideoView>();
  view->_adsViewController = controller;
  Fill(viewRect, Color{0, 0, 0, 1});
  CanvasRect* video = Stretched("Video", viewRect);
  view->_videoImage = video->gameObject()->AddComponent<engine::CanvasRawImage>();
  view->_videoImage->preserveAspect = true;
  view->_videoPlayer = MakePlayer(players, video->gameObject(), false);
  Button(video, [view] { view->Click(); });
  // The countdown sits in the close button's disc until the button can be pressed.
  CanvasRect* close = CloseButton(SafeArea(viewRect, root), "Close", {-24, -24});
  // Hides the cross to make room for the countdown. The loop covers all children of the button, so
  // it must run before the timer is added, or it would hide that as well.
  for (engine::Transform* bar : close->transform()->children()) bar->gameObject()->SetActive(false);
  view->_closeVideoButton = Button(close, [view] { view->SkipRewardButtonClick(); });
  CanvasRect* timer = Stretched("Timer", close);
  view->_videoTimerLabel = Label(timer, "", 70, Color{0.16f, 0.16f, 0.24f, 1});
  view->_endCard = endCard;
  viewRect->gameObject()->SetActive(false);
  group->rewardedVideoView = view;
  return group;
}

// The controller takes this object's active flag as the sign that the gate is up, so it has to
// start inactive.
ParentalControl::ZlkParentalControlView* BuildGate(CanvasRect* root, CrosspromoAdsViewController* controller) {
  constexpr Color kInk{0.16f, 0.16f, 0.24f, 1};
  CanvasRect* viewRect = Stretched("ZlkParentalControl", root);
  auto* view = viewRect->gameObject()->AddComponent<ParentalControl::ZlkParentalControlView>();
  view->_crosspromoAdsViewController = controller;
  Fill(viewRect, kDim);
  // The panel keeps the gate popup's proportions, its answers a two-by-two grid in the same spots.
  CanvasRect* panel = At("Panel", viewRect, {0.5f, 0.5f}, {1000, 1340});
  // On a landscape canvas (1152 units tall) the panel shrinks, its close button included.
  auto* fit = panel->gameObject()->AddComponent<CrosspromoFitToCanvas>();
  fit->_canvasRect = root;
  // The close button pokes out 40 units at the top right; the allowance is doubled to keep the
  // extent centred on the panel. On a 2048 by 1152 canvas the scale is 1152 * 0.94 / 1420, about
  // 0.76; on 1152 by 2048 it stays 1.
  fit->_size = {1000 + 2 * 40, 1340 + 2 * 40};
  Shape(panel, ui::RoundedRect(500, 670, 40, {{255, 250, 240, 255}, kOutline, 6}));
  // Shifted left to clear the close button: the title ends 380 - 40 = 340 units right of the
  // centre, and the button begins at 500 + 40 - 150 = 390.
  view->_titleLabel = Label(At("Title", panel, {0.5f, 1}, {760, 140}, {-40, -50}, {0.5f, 1}), "", 70, kInk);
  CanvasRect* question = At("Question", panel, {0.5f, 0.5f}, {820, 260}, {0, 330});
  Shape(question, ui::RoundedRect(410, 130, 30, {{200, 235, 255, 255}, kOutline, 4}))->raycastTarget = false;
  view->_questionLabel = Label(Stretched("Text", question), "", 150, kInk);
  constexpr float kAnswer = 300, kPitchX = 368, kPitchY = 360, kTopRow = -41;
  for (int i = 0; i < ParentalControl::ZlkParentalControlView::kAnswerCount; ++i) {
    // Fills row by row from the left: index 3 lands at (184, -401). The panel's bottom is at -670,
    // so a third row, centred on -761, would fall outside it.
    Vec2 at{(i % 2 == 0 ? -0.5f : 0.5f) * kPitchX, kTopRow - static_cast<float>(i / 2) * kPitchY};
    CanvasRect* answer = At("Answer", panel, {0.5f, 0.5f}, {kAnswer, kAnswer}, at);
    Shape(answer, ui::RoundedRect(300, 300, 70, {kRibbon, kOutline, 10}));
    size_t index = static_cast<size_t>(i);
    // Buttons and labels are pushed in step, so one index names the same answer in both lists and
    // in Answer. The handler takes the index by value, as the loop's locals are gone when it runs.
    view->_answerButtons.push_back(Button(answer, [view, index] { view->Answer(index); }));
    view->_answerLabels.push_back(Label(Stretched("Number", answer), "", 150, kInk));
  }
  CanvasRect* close = CloseButton(panel, "Close", {40, 40});
  Button(close, [view] { view->Cancel(); });
  viewRect->gameObject()->SetActive(false);
  return view;
}

}  // namespace

// Returns nullptr, with nothing built, when the canvas cannot be created. The controller's group
// accessors dereference their pointers, so all four groups must be set before anyone uses them.
engine::GameObject* BuildCrosspromoAdsCanvas(engine::Transform* parent, const VideoPlayerFactory& videoPlayers) {
  engine::Canvas* canvas = engine::Canvas::Create("CrosspromoAdsCanvas", engine::Canvas::kOverLoadScreenDepth);
  if (!canvas) return nullptr;
  engine::GameObject* go = canvas->gameObject();
  if (parent) go->transform()->SetParent(parent, false);
  auto* controller = go->AddComponent<CrosspromoAdsViewController>();
  CanvasRect* root = canvas->root();
  controller->_canvasRect = root;
  controller->_canvasScaler = canvas;
  controller->_bannerGroupView = BuildBanner(root, controller, canvas, videoPlayers);
  controller->_interstitialGroupView = BuildInterstitial(root, controller);
  controller->_rewardGroupView = BuildReward(root, controller, nullptr, videoPlayers);
  // Built after the video, so the end card stands over the video it follows.
  CrosspromoIconGroupView* icon = BuildIcon(root, controller);
  controller->_rewardGroupView->rewardedVideoView->_endCard = icon;
  controller->_iconGroupView = icon;
  controller->_parentalControlView = BuildGate(root, controller);
  // The gift card shrinks on portrait screens narrower than 9:16.
  controller->_scaledObjects.push_back({icon->bigIconSingleView->_button->transform(), 1152, 1});
  return go;
}

// The lambda keeps its own copy of the factory, so the prefab can be instantiated after the
// caller's argument is gone; nothing is built until then.
engine::Prefab CrosspromoAdsCanvasPrefab(VideoPlayerFactory videoPlayers) {
  return {kCrosspromoAdsCanvasPath,
          [videoPlayers](engine::Transform* parent) { return BuildCrosspromoAdsCanvas(parent, videoPlayers); }};
}

}  // namespace ZLK::Crosspromo::AdsView
