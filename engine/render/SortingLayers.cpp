/*
 * Keeps the layer names in one process-wide vector whose positions are the draw order; adding only
 * appends, so an index holds until Reset.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{kDefaultSortingLayer};
  return names;
}
int g_version = 0;
}  // namespace

int SortingLayers::Add(const std::string& name) {
  // A known name leaves the version alone, so cached indices stay current.
  if (int i = IndexOf(name); i >= 0) return i;
  List().push_back(name);
  ++g_version;
  return static_cast<int>(List().size()) - 1;
}

int SortingLayers::IndexOf(const std::string& name) {
  auto& l = List();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

void SortingLayers::Reset() {
  List() = {kDefaultSortingLayer};
  // Counts on instead of restarting, so earlier versions never come round again.
  ++g_version;
}

int SortingLayers::version() { return g_version; }

}  // namespace engine
