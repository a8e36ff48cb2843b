/*
 * Looks up an object's member by name, trying the exact key before a linear scan that folds ASCII
 * letters only.
 */
#include "content/data/RecordJson.h"

namespace ZLK::Data {
namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
}  // namespace

const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  if (auto it = object.find(key); it != object.end()) return &*it;
  // nlohmann::json iterates in sorted key order, so looking for "AppId" among "APPID" and "appid"
  // finds "APPID", whatever their order in the text.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (SameIgnoringCase(it.key(), key)) return &*it;
  return nullptr;
}

}  // namespace ZLK::Data
