// Base of keyed factories: a derived factory fills itself and hands out objects by key.
#pragma once
#include <memory>

namespace Common {

template <typename T, typename U>
class AbstractFactory {
 public:
  virtual ~AbstractFactory() = default;
  virtual void Filling() {}
  virtual std::shared_ptr<T> GetObject() { return nullptr; }
  virtual std::shared_ptr<T> GetObject(const U& key) { return nullptr; }
  // The object for `key` as a V, or null when it is not one.
  template <typename V>
  std::shared_ptr<V> GetObject(const U& key) {
    return std::dynamic_pointer_cast<V>(GetObject(key));
  }
};

}  // namespace Common
