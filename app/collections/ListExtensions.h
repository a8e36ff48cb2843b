// Random picks from lists, removal by predicate and an in-place shuffle.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "app/random/Random.h"

namespace Common {

class ListExtensions {
 public:
  // The default value (0, null) for an empty list, and then nothing is drawn.
  template <typename T>
  static T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
  }
  template <typename T>
  static T GetRandomItem(const std::vector<T>* list) {
    return list ? GetRandomItem(*list) : T{};
  }

  template <typename T>
  static T RemoveRandomItem(std::vector<T>& list) {
    T item = GetRandomItem(list);
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
    return item;
  }

  template <typename T, typename Predicate>
  static bool RemoveFirst(std::vector<T>& list, Predicate predicate) {
    auto it = std::find_if(list.begin(), list.end(), predicate);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }

  // Fisher-Yates from the end, on the shared generator.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n > 1; --n) {
      size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(SharedGenerator());
      std::swap(list[k], list[n - 1]);
    }
  }

  static std::mt19937& SharedGenerator() {
    static std::mt19937 generator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
  }
};

}  // namespace Common
