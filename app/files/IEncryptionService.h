// Reversible text encryption, for files that need it (the save file does not use it).
#pragma once
#include <string>

namespace Common::Utils::Encryption {

class IEncryptionService {
 public:
  virtual ~IEncryptionService() = default;
  virtual std::string EncryptString(const std::string& text) = 0;
  virtual std::string DecryptString(const std::string& text) = 0;
};

}  // namespace Common::Utils::Encryption
