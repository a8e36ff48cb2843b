// The maker's product teams and their apps, as the built-in "Vantrel" file lists them, and the
// outside hosts and ids the app links to.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/enums/StringEnumConverter.h"

namespace Common::Vantrel {

enum class VantrelTeamId { PassiveAndBuffer = 0, VT1 = 1, VT2 = 2, VT3 = 3 };
constexpr auto EnumNamesOf(VantrelTeamId) {
  using Common::Utils::EnumName;
  return std::array{EnumName{VantrelTeamId::PassiveAndBuffer, "PassiveAndBuffer"}, EnumName{VantrelTeamId::VT1, "VT1"},
                    EnumName{VantrelTeamId::VT2, "VT2"}, EnumName{VantrelTeamId::VT3, "VT3"}};
}

namespace Data {

struct VantrelApplicationData {
  std::string Tag;
  std::vector<std::string> BundleIds;
};

struct VantrelTeamData {
  std::string Tag;
  VantrelTeamId TeamId = VantrelTeamId::PassiveAndBuffer;  // not read by the app
  std::vector<VantrelApplicationData> Applications;
};

// Settings of the build: where the policy pages and the maker's store page are.
struct VantrelServicesData {
  std::string WebHost = "https://www.vantrel.example";
  std::string StoreHost = "https://play.google.com";
  std::string DeveloperId = "Vantrel";
};

struct VantrelData {
  std::vector<VantrelTeamData> Teams;
  VantrelServicesData Services;
};

// The file's text read as the records; nothing (with the reason in `error`) when it does not read.
// A host that is not https, or a developer id with characters a URL would need escaped, is logged
// and replaced by the built-in one.
std::optional<VantrelData> ParseVantrelData(const std::string& text, std::string& error);

}  // namespace Data

// The built-in file; nothing when it is missing or unreadable (the caller logs it).
std::optional<Data::VantrelData> LoadVantrelData(std::string& error);

}  // namespace Common::Vantrel
