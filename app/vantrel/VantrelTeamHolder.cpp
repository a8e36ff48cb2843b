/*
 * Matches the running app's id against the team data and keeps the team and app it finds, from
 * which the support address is made. Initialize loads the data and passes it to Select; until a
 * match is stored, or when none is found, GetSupportEmail returns the general address.
 */
#include "app/vantrel/VantrelTeamHolder.h"

#include <algorithm>
#include <cctype>

#include "app/platform/AppPlatform.h"
#include "engine/core/Log.h"

namespace Common::Vantrel {
namespace {
bool IsMailTag(const std::string& tag) {
  if (tag.empty()) return false;
  for (char ch : tag)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.')) return false;
  return true;
}
}  // namespace

void VantrelTeamHolder::Initialize() {
  std::string error;
  std::optional<Data::VantrelData> data = LoadVantrelData(error);
  if (!data) {
    engine::Log::Error(std::string("VantrelTeamHolder: the team data \"") + VantrelConfigName + "\" does not read (" +
                       error + "); support mail goes to " + DefaultSupportEmail);
    return;
  }
  Select(*data);
}

void VantrelTeamHolder::Select(const Data::VantrelData& data) {
  // Cleared first, so selecting again without a match cannot leave the previous team in place.
  _teamData.reset();
  _applicationData.reset();
  const std::string id = ApplicationId();
  for (const Data::VantrelTeamData& team : data.Teams) {
    for (const Data::VantrelApplicationData& app : team.Applications) {
      if (std::find(app.BundleIds.begin(), app.BundleIds.end(), id) == app.BundleIds.end()) continue;
      if (!IsMailTag(team.Tag)) {
        engine::Log::Error("VantrelTeamHolder: team tag \"" + team.Tag +
                           "\" cannot be part of a mail address; support mail goes to " + DefaultSupportEmail);
        // Ends the search as well: a later team listing the same id is not considered.
        return;
      }
      // Stored as copies, because Initialize passes in a local that is gone once it returns.
      _teamData = team;
      _applicationData = app;
      return;
    }
  }
}

std::string VantrelTeamHolder::GetSupportEmail() const {
  if (!_teamData) return DefaultSupportEmail;
  std::string address = SupportEmailFormat;
  // The placeholder is 3 characters long, so the tag "abc" turns "support-{0}" into "support-abc".
  address.replace(address.find("{0}"), 3, _teamData->Tag);
  return address;
}

std::string VantrelTeamHolder::ApplicationId() const {
  return _applicationId ? *_applicationId : AppPlatform::ApplicationIdentifier();
}

}  // namespace Common::Vantrel
