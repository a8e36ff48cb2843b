// The outside addresses the app links to, built once a run from the hosts and ids of the maker's
// data file. They open only through the URL opener, which refuses any scheme it does not allow.
#pragma once
#include <string>

namespace Common {

class ServicesIds {
 public:
  // This app's page in the store app.
  static std::string VotingURL();
  // The store's web page of the maker's developer account.
  static std::string PublucherURL();
  static std::string PrivacyPolicyUrl();
  static std::string TermOfUseUrl();
};

}  // namespace Common
