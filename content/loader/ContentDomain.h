// The domain under which the content servers live: cdn.D, zlk.D and the regional ones. A setting
// of the run (--content-domain), so tests can point it at the local server's names.
#pragma once
#include <string>

namespace ZLK::Loader {

class ContentDomain {
 public:
  static constexpr const char* kDefault = "content.vantrel.example";
  static const std::string& Get();
  static void Set(std::string domain);
};

}  // namespace ZLK::Loader
