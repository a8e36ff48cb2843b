/*
 * Gives both settings records their upper-case type name, e.g. WinPopup becomes "WINPOPUP".
 */
#include "content/data/ZlkData.h"

#include <cctype>

namespace ZLK::Data {
namespace {
template <typename E>
std::string UpperName(E value) {
  auto name = Common::Utils::StringEnumConverter::NameOf(value);
  // A value without a listed name falls back to its number, so the text is not empty.
  std::string text = name ? std::string(*name) : std::to_string(static_cast<int>(value));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

std::string AdTypeSettingsData::AdvertismentType() const { return UpperName(AdType); }
std::string IconTypeSettingsData::AdvertismentType() const { return UpperName(IconType); }

}  // namespace ZLK::Data
