// What the device says about itself for support mails and event parameters: its model (from
// uname: system and machine) and its operating system with version (/etc/os-release's pretty
// name and the kernel release).
#pragma once
#include <string>

namespace engine {

class DeviceSystem {
 public:
  // "Linux x86_64"; "unknown" when uname fails.
  static std::string Model();
  // "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64".
  static std::string OperatingSystem();
  // The PRETTY_NAME of an os-release text (quotes removed), else its NAME and VERSION, else "".
  static std::string PrettyName(const std::string& osRelease);
};

}  // namespace engine
