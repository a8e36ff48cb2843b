/*
 * Supplies the addresses for the base class's press sequence, which asks for them again at each
 * use, error messages included.
 */
#include "ui/urls/OpenUrlButtons.h"

#include "app/vantrel/ServicesIds.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "engine/core/Log.h"

namespace Common::Network::Urls {

std::string PrivacyPolicyUrlButton::_transitionUrl() const { return Common::ServicesIds::PrivacyPolicyUrl(); }
std::string TermsOfUseUrlButton::_transitionUrl() const { return Common::ServicesIds::TermOfUseUrl(); }

void SupportMailUrlButton::Inject(engine::di::Container& c) {
  // Without the base call the gate pointer stays null and each press is refused.
  AbstractOpenUrlButton::Inject(c);
  _teamHolder = c.TryResolve<Common::Vantrel::VantrelTeamHolder>();
}

std::string SupportMailUrlButton::_transitionUrl() const {
  if (_teamHolder) return "mailto:" + _teamHolder->GetSupportEmail();
  // Logged on every request for the address, so one press can repeat it.
  engine::Log::Warning("SupportMailUrlButton: no team data service; the general support address is used");
  return std::string("mailto:") + Common::Vantrel::VantrelTeamHolder::DefaultSupportEmail;
}

}  // namespace Common::Network::Urls
