// Null-or-empty test for any collection.
#pragma once

namespace Common {

class CollectionExtensions {
 public:
  template <typename C>
  static bool IsNullOrEmpty(const C* collection) {
    return !collection || collection->empty();
  }
  template <typename C>
  static bool IsNullOrEmpty(const C& collection) {
    return collection.empty();
  }
};

}  // namespace Common
