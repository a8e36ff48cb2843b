// A list with a cursor that wraps around at both ends: the next or previous of several choices.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Common {

template <typename T>
class CircularList {
 public:
  CircularList() = default;
  explicit CircularList(std::vector<T> items) : _list(std::move(items)) {}

  int Index() const { return _index; }
  // Past the end wraps to the first item, below 0 to the last.
  void SetIndex(int value) {
    int count = Count();
    if (value >= count) value = 0;
    else if (value < 0) value = count - 1;
    _index = value;
  }

  // The default value (with a log line) for an empty list.
  T GetCurrent() const {
    if (_list.empty() || _index < 0 || _index >= Count()) {
      engine::Log::Error("CircularList: no current item in a list of " + std::to_string(_list.size()));
      return T{};
    }
    return _list[static_cast<size_t>(_index)];
  }
  T GetNext() {
    SetIndex(_index + 1);
    return GetCurrent();
  }
  T GetPrevios() {
    SetIndex(_index - 1);
    return GetCurrent();
  }

  // List operations: they leave the cursor where it is.
  T& operator[](int i) { return _list.at(static_cast<size_t>(i)); }
  const T& operator[](int i) const { return _list.at(static_cast<size_t>(i)); }
  int IndexOf(const T& item) const {
    auto it = std::find(_list.begin(), _list.end(), item);
    return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
  }
  void Insert(int index, T item) { _list.insert(_list.begin() + index, std::move(item)); }
  void RemoveAt(int index) { _list.erase(_list.begin() + index); }
  int Count() const { return static_cast<int>(_list.size()); }
  bool IsReadOnly() const { return false; }
  void Add(T item) { _list.push_back(std::move(item)); }
  void Clear() { _list.clear(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    if (array.size() < static_cast<size_t>(arrayIndex) + _list.size()) array.resize(arrayIndex + _list.size());
    std::copy(_list.begin(), _list.end(), array.begin() + arrayIndex);
  }
  bool Remove(const T& item) {
    auto it = std::find(_list.begin(), _list.end(), item);
    if (it == _list.end()) return false;
    _list.erase(it);
    return true;
  }
  auto begin() { return _list.begin(); }
  auto end() { return _list.end(); }
  auto begin() const { return _list.begin(); }
  auto end() const { return _list.end(); }

 private:
  std::vector<T> _list;
  int _index = 0;
};

}  // namespace Common
