/*
 * Builds readable device descriptions from uname and /etc/os-release. OperatingSystem feeds the
 * file's text to PrettyName and falls back on the kernel when that gives nothing.
 */
#include "engine/platform/DeviceSystem.h"

#include <sys/utsname.h>

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {
std::string Unquote(std::string v) {
  // Only a matching pair is removed; the size check keeps a lone quote from being taken as both
  // ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}
}  // namespace

std::string DeviceSystem::Model() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.machine;
}

std::string DeviceSystem::PrettyName(const std::string& osRelease) {
  std::map<std::string, std::string> fields;
  std::istringstream in(osRelease);
  for (std::string line; std::getline(in, line);) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || line.empty() || line[0] == '#') continue;
    fields[line.substr(0, eq)] = Unquote(line.substr(eq + 1));
  }
  // Indexing the map creates missing keys as empty strings, so an absent field and an empty one
  // are treated alike.
  if (!fields["PRETTY_NAME"].empty()) return fields["PRETTY_NAME"];
  std::string name = fields["NAME"], version = fields["VERSION"];
  return version.empty() ? name : name + " " + version;
}

std::string DeviceSystem::OperatingSystem() {
  std::ifstream file("/etc/os-release");
  std::stringstream text;
  // An unreadable file leaves the text empty, so os ends up empty and the kernel stands alone.
  text << file.rdbuf();
  std::string os = PrettyName(text.str());
  utsname u{};
  std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "";
  if (os.empty()) return kernel.empty() ? "unknown" : kernel;
  // A non-empty kernel means uname succeeded, so u.release is filled in here.
  return kernel.empty() ? os : os + ", kernel " + u.release;
}

}  // namespace engine
