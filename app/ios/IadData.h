// Search-ads attribution as the native plugin sends it: the JSON form of the attribution
// dictionary, whose one member holds the attributes.
#pragma once
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Native::iOS::IadPlugin {

using IadDateTime = std::optional<std::chrono::system_clock::time_point>;

struct IadAttributes {
  IadDateTime IadPurchaseDate;
  std::string IadKeyword;
  std::string IadAdgroupId;
  std::string IadCreativesetId;
  std::string IadCreativesetName;
  std::string IadCampaignId;
  std::string IadLineitemId;
  std::string IadOrgId;
  IadDateTime IadConversionDate;
  std::string IadKeywordId;
  std::string IadConversionType;
  std::string IadCountryOrRegion;
  std::string IadOrgName;
  std::string IadCampaignName;
  IadDateTime IadClickDate;
  std::string IadAttribution;
  std::string IadAdgroupName;
  std::string IadKeywordMatchtype;
  std::string IadLineitemName;
};

struct IadData {
  std::optional<IadAttributes> Attributes;
};

// "2020-04-08T17:18:29Z", with optional fraction and a Z or +hh:mm offset. Throws
// std::invalid_argument for anything else.
std::chrono::system_clock::time_point ParseIadDateTime(const std::string& text);

// Missing or null members keep their defaults; a member of the wrong kind throws.
void from_json(const nlohmann::json& j, IadAttributes& a);
void from_json(const nlohmann::json& j, IadData& d);

}  // namespace Native::iOS::IadPlugin
