// The encryption that leaves text as it is.
#pragma once
#include "app/files/IEncryptionService.h"

namespace Common::Utils::Encryption {

class NoEncryptionService : public IEncryptionService {
 public:
  std::string EncryptString(const std::string& text) override { return text; }
  std::string DecryptString(const std::string& text) override { return text; }
};

}  // namespace Common::Utils::Encryption
