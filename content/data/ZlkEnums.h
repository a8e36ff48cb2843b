// The enumerations of the content documents. Platform, ad type, network and icon type read a name
// or number that is no value as Unknown instead of failing the document; the banner's content
// type has no such fallback.
#pragma once
#include <array>

#include "app/enums/DefaultUnknownEnumConverter.h"
#include "app/enums/StringEnumConverter.h"
// The ad kinds of the documents are the app's own, Advertisment::AdType.
#include "app/ads/IAdvertismentEvents.h"

namespace ZLK {

enum class Platform { Unknown = 0, Android = 1, iOS = 2 };
constexpr auto EnumNamesOf(Platform) {
  using E = Common::Utils::EnumName<Platform>;
  return std::array{E{Platform::Unknown, "Unknown"}, E{Platform::Android, "Android"}, E{Platform::iOS, "iOS"}};
}
constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(Platform) { return {}; }

enum class BannerPosition { Top = 0, Bottom = 1 };
constexpr auto EnumNamesOf(BannerPosition) {
  using E = Common::Utils::EnumName<BannerPosition>;
  return std::array{E{BannerPosition::Top, "Top"}, E{BannerPosition::Bottom, "Bottom"}};
}

}  // namespace ZLK

namespace ZLK::Crosspromo::AdsView {

enum class CrosspromoAdContentType { Image = 0, Video = 1 };
constexpr auto EnumNamesOf(CrosspromoAdContentType) {
  using E = Common::Utils::EnumName<CrosspromoAdContentType>;
  return std::array{E{CrosspromoAdContentType::Image, "Image"}, E{CrosspromoAdContentType::Video, "Video"}};
}

}  // namespace ZLK::Crosspromo::AdsView

namespace ZLK::Crosspromo::Icon {

enum class CrosspromoIconType { Unknown = 0, Small = 1, Big = 2, WinPopup = 3 };
constexpr auto EnumNamesOf(CrosspromoIconType) {
  using E = Common::Utils::EnumName<CrosspromoIconType>;
  return std::array{E{CrosspromoIconType::Unknown, "Unknown"}, E{CrosspromoIconType::Small, "Small"},
                    E{CrosspromoIconType::Big, "Big"}, E{CrosspromoIconType::WinPopup, "WinPopup"}};
}
constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(CrosspromoIconType) { return {}; }

}  // namespace ZLK::Crosspromo::Icon

namespace ZLK::Loader {

enum class ServerId { Cdn = 0, Zlk = 1, Cis = 10, La = 11, Id = 12, Ar = 13, Usa = 14, Eu = 15 };
constexpr auto EnumNamesOf(ServerId) {
  using E = Common::Utils::EnumName<ServerId>;
  return std::array{E{ServerId::Cdn, "Cdn"}, E{ServerId::Zlk, "Zlk"}, E{ServerId::Cis, "Cis"}, E{ServerId::La, "La"},
                    E{ServerId::Id, "Id"},   E{ServerId::Ar, "Ar"},   E{ServerId::Usa, "Usa"}, E{ServerId::Eu, "Eu"}};
}

}  // namespace ZLK::Loader

// The mediation's networks, as the documents name them. The numbers are the documents' own (a
// number is accepted in place of a name), so they keep their gaps.
namespace ZLK::Mediation {

enum class MediationNetwork {
  Unknown = 0,
  CrosspromoBackFill = 1,
  CrosspromoFeatured = 2,
  Yandex = 10,
  AdMob = 11,
  OrvelAds = 12,
  IronSource = 13,
  Kidoz = 14,
  Vungle = 15,
  IronSourceMediation = 100
};
constexpr auto EnumNamesOf(MediationNetwork) {
  using E = Common::Utils::EnumName<MediationNetwork>;
  return std::array{E{MediationNetwork::Unknown, "Unknown"},
                    E{MediationNetwork::CrosspromoBackFill, "CrosspromoBackFill"},
                    E{MediationNetwork::CrosspromoFeatured, "CrosspromoFeatured"},
                    E{MediationNetwork::Yandex, "Yandex"},
                    E{MediationNetwork::AdMob, "AdMob"},
                    E{MediationNetwork::OrvelAds, "OrvelAds"},
                    E{MediationNetwork::IronSource, "IronSource"},
                    E{MediationNetwork::Kidoz, "Kidoz"},
                    E{MediationNetwork::Vungle, "Vungle"},
                    E{MediationNetwork::IronSourceMediation, "IronSourceMediation"}};
}
constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(MediationNetwork) { return {}; }

}  // namespace ZLK::Mediation
