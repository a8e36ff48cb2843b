// Where built-in sound resources live on disk, and the check that keeps a resource path inside
// that folder (catalogue paths are data, so they must not be able to reach other files).
#pragma once
#include <initializer_list>
#include <string>

namespace engine {

class AudioResources {
 public:
  // The folder set by SetRoot, else $TP_RESOURCES, else the build tree's resources folder.
  static std::string Root();
  static void SetRoot(std::string dir);
  // A relative path of plain segments: no "..", ".", empty segments, backslashes or leading '/'.
  static bool IsSafePath(const std::string& path);
  // The first existing file "<root>/<path><ext>" for the given extensions; "" when none or unsafe.
  static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace engine
