// The ad SDK stand-in's own view, drawn by our engine over everything the app draws, as a network's
// ad activity and banner view sit over a phone game: while a full-screen ad shows, a card over the
// whole screen naming its network, ad type and placement, with the seconds left for a rewarded ad;
// while a banner is shown, a strip along the bottom naming its network and placement. It follows
// the SDK's state (engine/sdk/AdSdk.h) in every frame's late update, before the frame is drawn, so
// the window and headless screenshots both show it. Its objects are made when an ad first shows.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Color32.h"

namespace engine {
class World;
}

namespace engine::adview {

class AdPlaceholder {
 public:
  static constexpr int kLayer = 31;
  static constexpr float kLayerX = 6000;
  // Over every camera of the app, the system dialogs' (1000) too: the ad is another activity.
  static constexpr float kCameraDepth = 2000;
  static constexpr float kHalfHeight = 10;  // world units from the screen's centre to its top
  // A phone banner is 50 density-independent pixels tall; a strip stays within these shares of the screen.
  static constexpr float kBannerHeightDp = 50;
  static constexpr float kBannerMinShare = 0.05f, kBannerMaxShare = 0.15f;
  static constexpr float kDpPerInch = 160;

  // The look, in the app's family: bright flat fills under thick dark rounded outlines.
  static constexpr Color32 kBackdrop{90, 160, 240, 255};
  static constexpr Color32 kCardFill{255, 250, 240, 255};
  static constexpr Color32 kInk{40, 40, 60, 255};
  static constexpr Color32 kBadgeFill{255, 205, 80, 255};
  static constexpr Color32 kStripFill{90, 200, 110, 255};

  // Adds the view to `world` (one late-update hook).
  static void Install(World& world);

  // What the view shows now.
  struct Shown {
    bool card = false;
    std::vector<std::string> cardLines;  // network, ad type, placement
    std::string countdown;               // seconds left of a rewarded ad; empty for other ads
    bool strip = false;
    std::string stripLine;
  };
  static Shown Current();
};

}  // namespace engine::adview
