// The link buttons of the pages a parent may want: a set address, the maker's privacy policy and
// terms of use, and a mail to the app's support team.
#pragma once
#include <string>

#include "ui/urls/AbstractOpenUrlButton.h"

namespace Common::Vantrel {
class VantrelTeamHolder;
}

namespace Common::Network::Urls {

class OpenUrlButton : public AbstractOpenUrlButton {
 public:
  std::string _url;

 protected:
  std::string _transitionUrl() const override { return _url; }
};

class PrivacyPolicyUrlButton : public AbstractOpenUrlButton {
 protected:
  std::string _transitionUrl() const override;
};

class TermsOfUseUrlButton : public AbstractOpenUrlButton {
 protected:
  std::string _transitionUrl() const override;
};

// A mail to the product team's support address (the general one when the team is unknown).
class SupportMailUrlButton : public AbstractOpenUrlButton {
 public:
  void Inject(engine::di::Container& c) override;

 protected:
  std::string _transitionUrl() const override;

 private:
  Common::Vantrel::VantrelTeamHolder* _teamHolder = nullptr;
};

}  // namespace Common::Network::Urls
