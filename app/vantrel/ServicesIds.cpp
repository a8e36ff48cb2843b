/*
 * Builds the app's links from settings kept in the current run context. The first getter called in
 * a run loads the data file through S(), and later calls reuse the stored result. If loading
 * fails, default settings take its place, so every getter still returns an address.
 */
#include "app/vantrel/ServicesIds.h"

#include <optional>

#include "app/platform/AppPlatform.h"
#include "app/vantrel/VantrelData.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace Common {
namespace {
struct ServicesIdsState {
  std::optional<Vantrel::Data::VantrelServicesData> services;
  std::string votingUrl;
};

ServicesIdsState& S() {
  ServicesIdsState& s = engine::RunContext::Current().get<ServicesIdsState>();
  // The optional doubles as the loaded flag. The fallback fills it too, so a failed load is logged
  // once and not retried in that run.
  if (!s.services) {
    std::string error;
    std::optional<Vantrel::Data::VantrelData> data = Vantrel::LoadVantrelData(error);
    s.services = data ? data->Services : Vantrel::Data::VantrelServicesData{};
    if (!data)
      engine::Log::Error("ServicesIds: the maker's data does not read (" + error + "); built-in hosts are used");
    s.votingUrl = "market://details?id=" + AppPlatform::ApplicationIdentifier();
  }
  return s;
}
}  // namespace

std::string ServicesIds::VotingURL() { return S().votingUrl; }
std::string ServicesIds::PublucherURL() {
  return S().services->StoreHost + "/store/apps/dev?id=" + S().services->DeveloperId;
}
std::string ServicesIds::PrivacyPolicyUrl() { return S().services->WebHost + "/privacy-policy.html"; }
std::string ServicesIds::TermOfUseUrl() { return S().services->WebHost + "/terms-of-use.html"; }

}  // namespace Common
