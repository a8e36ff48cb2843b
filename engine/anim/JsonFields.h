// Typed reads of optional JSON fields that never throw: a missing field or one of the wrong type
// gives the default, and `wrongType` (when given) tells the caller so it can log.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine::json_fields {

inline std::string String(const nlohmann::json& j, const char* key, const std::string& def, bool* wrongType = nullptr) {
  if (!j.is_object() || !j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_string()) return v.get<std::string>();
  if (wrongType) *wrongType = true;
  return def;
}

inline float Number(const nlohmann::json& j, const char* key, float def, bool* wrongType = nullptr) {
  if (!j.is_object() || !j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_number()) return v.get<float>();
  if (wrongType) *wrongType = true;
  return def;
}

inline bool Bool(const nlohmann::json& j, const char* key, bool def, bool* wrongType = nullptr) {
  if (!j.is_object() || !j.contains(key)) return def;
  const auto& v = j[key];
  if (v.is_boolean()) return v.get<bool>();
  if (wrongType) *wrongType = true;
  return def;
}

}  // namespace engine::json_fields
