/*
 * Mirrors the ad SDK's state as sprites and text on a layer with its own camera. A late-update
 * hook runs Sync, which asks the SDK for the full-screen ad and the banner and compares a text key
 * of each with the key of what is already built. Card or strip is dropped and built again only
 * when its key changes; the countdown text alone is rewritten in between. The objects and keys
 * live in a ViewState held by the run context, and Sync also leaves there the summary that Current
 * returns.
 */
#include "engine/adview/AdPlaceholder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/sdk/AdSdk.h"
#include "engine/text/TextLabel.h"

namespace engine::adview {
namespace {

using sdk::AdOnScreen;
using sdk::AdSdk;

constexpr float kCameraZ = -10;
// Sizes are in world units. The network, type, placement and badge heights below are offsets from
// kCardY, so moving the card moves its contents too.
constexpr float kCardMaxWidth = 10, kCardSideMargin = 0.6f, kCardHeight = 11, kCardY = 0.5f;
constexpr float kCardRadius = 0.9f, kOutlineUnits = 0.12f;
constexpr float kNetworkY = 3.6f, kNetworkFont = 1.0f;
constexpr float kTypeY = 2.1f, kTypeFont = 0.7f;
constexpr float kPlacementY = 0.4f, kPlacementFont = 0.55f, kPlacementHeight = 1.8f;
constexpr float kBadgeY = -2.6f, kBadgeSize = 3.2f, kBadgeFont = 1.4f;
constexpr float kStripFont = 0.7f, kStripPadding = 0.3f;
// The strip uses orders 0 and 1 and the card 10 to 13, so a full-screen ad covers a banner shown
// at the same time.
constexpr int kStripOrder = 0, kCardOrder = 10;

struct ViewState {
  // Tells Sync when the stored root belongs to a different world and must be made again.
  uint64_t worldId = 0;
  Ref<GameObject> root;
  Ref<Camera> camera;
  Ref<GameObject> card, strip;
  Ref<TextLabel> countdown;
  // Keys of the ads the present objects were built from; empty means nothing is built.
  std::string cardKey, stripKey;
  AdPlaceholder::Shown shown;
};
ViewState& State() { return RunContext::Current().get<ViewState>(); }

// The screen's height spans 20 units, so 1920 pixels give 96 per unit. A zero height counts as 1,
// which keeps the scale above zero.
float PixelsPerUnit() { return std::max(1, Screen::height()) / (2 * AdPlaceholder::kHalfHeight); }
// A 1080 x 1920 screen gives 10 * 1080 / 1920 = 5.625 units.
float HalfWidth() {
  return AdPlaceholder::kHalfHeight * std::max(1, Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

// A rounded rectangle `w` x `h` pixels: `fill` inside an `outline` band, edges smoothed over a pixel.
std::shared_ptr<Texture> RoundedRect(int w, int h, float radius, Color32 fill, Color32 outline, float outlinePx) {
  w = std::max(1, w);
  h = std::max(1, h);
  // A radius of half the shorter side is the limit; a square at that limit becomes a circle, which
  // is how the badge gets its shape.
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2.0f);
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  const float hx = w / 2.0f, hy = h / 2.0f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Signed distance from the rounded edge, negative inside.
      const float qx = std::abs(x + 0.5f - hx) - (hx - radius), qy = std::abs(y + 0.5f - hy) - (hy - radius);
      // The first term grows outside the box left after taking the radius off each side, the
      // second is negative within it. Subtracting the radius then moves the zero line out to the
      // rounded edge.
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
      const float d = outside - radius;
      // A pixel centre on the edge (d = 0) gets half coverage, and full coverage starts half a
      // pixel inside.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      // Blends from outline to fill around the band's inner edge: with a 4 pixel outline, d = -3.5
      // gives 0, -4 gives 0.5 and -4.5 gives 1.
      const float inner = std::clamp(-d - outlinePx + 0.5f, 0.0f, 1.0f);
      Color32 c{static_cast<uint8_t>(outline.r + (fill.r - outline.r) * inner),
                static_cast<uint8_t>(outline.g + (fill.g - outline.g) * inner),
                static_cast<uint8_t>(outline.b + (fill.b - outline.b) * inner),
                static_cast<uint8_t>(std::lround(255 * coverage))};
      px[static_cast<size_t>(y) * w + x] = c;
    }
  }
  auto t = Texture::Adopt(w, h, std::move(px));
  t->SetReadable(false);
  return t;
}

// Puts each object on the view's layer; the view's camera draws that layer only, so an object made
// without this would not appear.
GameObject* Make(const std::string& name, Transform* parent, Vec3 position = {}) {
  GameObject* go = World::Get().CreateGameObject(name, parent);
  go->SetLayer(AdPlaceholder::kLayer);
  go->transform()->SetLocalPosition(position);
  return go;
}

SpriteRenderer* Shape(const std::string& name, Transform* parent, Vec3 position, float widthUnits, float heightUnits,
                      float radiusUnits, Color32 fill, int order) {
  // The same scale sizes the texture and the sprite, so one texel covers one screen pixel. At 96
  // pixels per unit the 3.2 unit badge becomes a 307 pixel texture.
  const float ppu = PixelsPerUnit();
  auto* r = Make(name, parent, position)->AddComponent<SpriteRenderer>();
  auto texture =
      RoundedRect(static_cast<int>(std::lround(widthUnits * ppu)), static_cast<int>(std::lround(heightUnits * ppu)),
                  radiusUnits * ppu, fill, AdPlaceholder::kInk, std::max(2.0f, kOutlineUnits * ppu));
  r->sprite = Sprite::Create(std::move(texture), {0.5f, 0.5f}, ppu);
  r->sortingOrder = order;
  return r;
}

TextLabel* Text(const std::string& name, const std::string& text, Transform* parent, Vec3 position, Vec2 box,
                float size, int order) {
  auto* label = Make(name, parent, position)->AddComponent<TextLabel>();
  label->sortingOrder = order;
  label->SetColor(Color::FromRGBA8(AdPlaceholder::kInk.r, AdPlaceholder::kInk.g, AdPlaceholder::kInk.b));
  label->SetAlignment(TextAlignment::Center);
  label->SetSize(box);
  label->SetWordWrap(true);
  label->SetFontSize(size);
  // Long text may shrink to 40% of the asked size to fit its box, so a size of 1.0 goes down to
  // 0.4.
  label->SetFontSizeMin(size * 0.4f);
  label->SetFontSizeMax(size);
  label->SetAutoSize(true);
  label->SetText(text);
  return label;
}

void Drop(Ref<GameObject>& ref) {
  if (GameObject* go = ref.get()) {
    // Deactivated first, so nothing of it shows even if the destruction is carried out later.
    go->SetActive(false);
    World::Get().Destroy(go);
  }
  ref = {};
}

// The screen size is part of the key because sizes and textures depend on it, so a resize forces a
// rebuild. The closing time is left out, otherwise it could force one where a new countdown text
// is enough. A present ad has separators in its key and so never matches the empty one.
std::string Key(const std::optional<AdOnScreen>& ad) {
  if (!ad) return "";
  return ad->network + '\n' + ad->adType + '\n' + ad->placement + '\n' + std::to_string(Screen::width()) + 'x' +
         std::to_string(Screen::height());
}

int SecondsLeft(const AdOnScreen& ad, double now) {
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The small subtraction
  // stops rounding noise just above 5 from reading 6, and a passed closing time stays at 0.
  return std::max(0, static_cast<int>(std::ceil(ad.closesAt - now - 1e-6)));
}

void MakeRoot(ViewState& s, World& world) {
  GameObject* root = world.CreateGameObject("AdSdkView");
  // Keeps the root across scene loads, so an ad on screen survives a level change.
  world.DontDestroyOnLoad(root);
  root->SetLayer(AdPlaceholder::kLayer);
  root->transform()->SetPosition({AdPlaceholder::kLayerX, 0, 0});
  auto* camera = Make("AdSdkViewCamera", root->transform(), {0, 0, kCameraZ})->AddComponent<Camera>();
  camera->orthographicSize = AdPlaceholder::kHalfHeight;
  camera->depth = AdPlaceholder::kCameraDepth;
  // The app's picture must stay visible around a banner strip, so this camera draws over it
  // without clearing.
  camera->clearColorBuffer = false;
  // The unsigned literal matters: layer 31 is the top bit of a 32-bit mask.
  camera->cullingMask = 1u << AdPlaceholder::kLayer;
  s.root = root;
  s.camera = camera;
  s.worldId = world.id();
  // Forgets objects of an earlier root and clears the keys, so Sync builds whatever is showing
  // under the new one.
  s.card = s.strip = {};
  s.countdown = {};
  s.cardKey.clear();
  s.stripKey.clear();
}

void BuildCard(ViewState& s, const AdOnScreen& ad, double now) {
  GameObject* card = Make("AdSdkCard", s.root->transform());
  s.card = card;
  Transform* t = card->transform();
  const float halfWidth = HalfWidth();
  auto* backdrop = Make("Backdrop", t)->AddComponent<SpriteRenderer>();
  // One texel at one pixel per unit makes a unit square, which the scale below stretches half a
  // unit past every screen edge.
  backdrop->sprite = Sprite::Create(Texture::Create(1, 1, AdPlaceholder::kBackdrop), {0.5f, 0.5f}, 1);
  backdrop->sortingOrder = kCardOrder;
  backdrop->transform()->SetLocalScale({2 * halfWidth + 1, 2 * AdPlaceholder::kHalfHeight + 1, 1});
  // On a 1080 x 1920 screen 11.25 - 1.2 = 10.05 is capped to 10; at 900 pixels wide the card
  // narrows to 9.375 - 1.2 = 8.175.
  const float width = std::min(kCardMaxWidth, 2 * halfWidth - 2 * kCardSideMargin);
  const float inner = width - 1;
  Shape("Card", t, {0, kCardY, 0}, width, kCardHeight, kCardRadius, AdPlaceholder::kCardFill, kCardOrder + 1);
  Text("Network", ad.network, t, {0, kCardY + kNetworkY, 0}, {inner, 1.4f}, kNetworkFont, kCardOrder + 2);
  Text("Type", ad.adType, t, {0, kCardY + kTypeY, 0}, {inner, 1.0f}, kTypeFont, kCardOrder + 2);
  Text("Placement", ad.placement, t, {0, kCardY + kPlacementY, 0}, {inner, kPlacementHeight}, kPlacementFont,
       kCardOrder + 2);
  s.countdown = {};
  if (ad.adType == "Rewarded") {
    Shape("Badge", t, {0, kCardY + kBadgeY, 0}, kBadgeSize, kBadgeSize, kBadgeSize / 2, AdPlaceholder::kBadgeFill,
          kCardOrder + 2);
    s.countdown = Text("Countdown", std::to_string(SecondsLeft(ad, now)), t, {0, kCardY + kBadgeY, 0},
                       {kBadgeSize - 0.6f, kBadgeSize - 0.6f}, kBadgeFont, kCardOrder + 3);
  }
}

std::string StripLine(const AdOnScreen& ad) {
  if (ad.network.empty()) return ad.placement.empty() ? "Banner" : ad.placement;
  return ad.placement.empty() ? ad.network : ad.network + " \xc2\xb7 " + ad.placement;
}

void BuildStrip(ViewState& s, const AdOnScreen& ad) {
  const float ppu = PixelsPerUnit();
  const float screenHeight = 2 * AdPlaceholder::kHalfHeight;
  // At 320 dpi, 50 dp is 100 pixels, about 1.04 units on a 1920 pixel high screen. The clamp keeps
  // the strip between 1 and 3 units, so a dpi of 0 still gives a strip 1 unit high.
  const float dpPixels = AdPlaceholder::kBannerHeightDp * std::max(0.0f, Screen::dpi()) / AdPlaceholder::kDpPerInch;
  const float height = std::clamp(dpPixels / ppu, screenHeight * AdPlaceholder::kBannerMinShare,
                                  screenHeight * AdPlaceholder::kBannerMaxShare);
  const float width = 2 * HalfWidth();
  // Raised by half its height so that its lower edge lies on the screen's bottom.
  GameObject* strip = Make("AdSdkBanner", s.root->transform(), {0, -AdPlaceholder::kHalfHeight + height / 2, 0});
  s.strip = strip;
  Shape("Strip", strip->transform(), {}, width, height, height / 4, AdPlaceholder::kStripFill, kStripOrder);
  Text("Label", StripLine(ad), strip->transform(), {}, {width - 2 * kStripPadding, height - kStripPadding}, kStripFont,
       kStripOrder + 1)
      ->SetWordWrap(false);
}

void Sync(World& world) {
  ViewState& s = State();
  const std::optional<AdOnScreen> full = AdSdk::FullScreenAd();
  const std::optional<AdOnScreen> banner = AdSdk::ShownBanner();
  const bool alive = s.root.get() && s.worldId == world.id();
  // No objects are made until an ad or banner first shows.
  if (!full && !banner && !alive) return;
  if (!alive) MakeRoot(s, world);
  const double now = world.clock().unscaledTime();

  // The old card goes before the new one is built, and the key is stored last to match what now
  // exists.
  if (std::string key = Key(full); key != s.cardKey) {
    Drop(s.card);
    s.countdown = {};
    if (full) BuildCard(s, *full, now);
    s.cardKey = std::move(key);
  }
  if (std::string key = Key(banner); key != s.stripKey) {
    Drop(s.strip);
    if (banner) BuildStrip(s, *banner);
    s.stripKey = std::move(key);
  }
  // Only a rewarded card has this label, so for other ads the step does nothing.
  if (TextLabel* label = s.countdown.get(); label && full) label->SetText(std::to_string(SecondsLeft(*full, now)));
  // With nothing to show the camera is switched off, but the root stays for the next ad.
  if (Camera* camera = s.camera.get()) camera->SetEnabled(full || banner);

  s.shown = {};
  if (full) {
    s.shown.card = true;
    s.shown.cardLines = {full->network, full->adType, full->placement};
    if (TextLabel* label = s.countdown.get()) s.shown.countdown = label->text();
  }
  if (banner) {
    s.shown.strip = true;
    s.shown.stripLine = StripLine(*banner);
  }
}

}  // namespace

void AdPlaceholder::Install(World& world) {
  // The hook keeps a reference to the world, so the world must outlive it.
  world.AddFrameHook(FramePhase::LateUpdate, [&world] { Sync(world); });
}

// Gives the state as the last full Sync in this run context left it, not a fresh look at the SDK.
AdPlaceholder::Shown AdPlaceholder::Current() { return State().shown; }

}  // namespace engine::adview
