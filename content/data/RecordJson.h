// Reading and writing the content records: each record lists its keys once (kFields) and both
// directions follow that list. Keys are found in any letter case (an exact match first) and written
// as listed, in that order; keys not listed are skipped; a missing key or null leaves the field at
// its default. A value of the wrong kind throws, so the whole document is refused by its caller.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/enums/EnumJsonSerializer.h"

namespace ZLK::Data {

template <typename Record, typename Member>
struct Field {
  const char* key;
  Member Record::*member;
};
template <typename Record, typename Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

template <typename T>
concept JsonRecord = requires {
  T::kFields;
};

class RecordJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value under `key`, looked up in any letter case; null when there is none.
const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view key);

template <typename T>
void ReadValue(const nlohmann::json& j, T& out, std::string_view key);

template <JsonRecord T>
void ReadRecord(const nlohmann::json& j, T& record) {
  if (!j.is_object()) throw RecordJsonError("a record is not an object");
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              if (const nlohmann::json* v = FindKey(j, field.key); v && !v->is_null())
                ReadValue(*v, record.*(field.member), field.key);
            }(),
            ...);
      },
      T::kFields);
}

template <typename T>
void ReadValue(const nlohmann::json& j, T& out, std::string_view key) {
  auto wrong = [&](const char* what) {
    throw RecordJsonError("\"" + std::string(key) + "\" is not " + what + ": " + j.dump());
  };
  if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) wrong("a text");
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) wrong("true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    try {
      out = j.get<T>();
    } catch (const Common::Utils::EnumJsonError& e) {
      throw RecordJsonError("\"" + std::string(key) + "\": " + e.what());
    }
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) wrong("a whole number");
    if (j.is_number_unsigned()) {
      auto n = j.get<uint64_t>();
      if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) wrong("in range");
      out = static_cast<T>(n);
    } else {
      auto n = j.get<int64_t>();
      if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          n > static_cast<int64_t>(std::numeric_limits<T>::max()))
        wrong("in range");
      out = static_cast<T>(n);
    }
  } else if constexpr (JsonRecord<T>) {
    ReadRecord(j, out);
  } else if constexpr (requires { typename T::element_type; }) {  // std::shared_ptr of a record
    auto record = std::make_shared<typename T::element_type>();
    ReadRecord(j, *record);
    out = std::move(record);
  } else {  // std::vector
    if (!j.is_array()) wrong("a list");
    T list;
    for (const auto& item : j) {
      typename T::value_type value{};
      if (!item.is_null()) ReadValue(item, value, key);
      list.push_back(std::move(value));
    }
    out = std::move(list);
  }
}

template <typename T>
nlohmann::ordered_json WriteValue(const T& value);

template <JsonRecord T>
nlohmann::ordered_json WriteRecord(const T& record) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  std::apply([&](const auto&... field) { ((j[field.key] = WriteValue(record.*(field.member))), ...); }, T::kFields);
  return j;
}

template <typename T>
nlohmann::ordered_json WriteValue(const T& value) {
  if constexpr (JsonRecord<T>) {
    return WriteRecord(value);
  } else if constexpr (requires { typename T::element_type; }) {
    return value ? WriteRecord(*value) : nlohmann::ordered_json(nullptr);
  } else if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return nlohmann::ordered_json(value);
  } else {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : value) list.push_back(WriteValue(item));
    return list;
  }
}

// A whole document into a root record; null (and the reason in `error`) when it is not JSON, not
// an object, or any value in it cannot be read. The text "null" gives null with no error.
template <JsonRecord T>
std::shared_ptr<T> ParseDocument(std::string_view text, std::string& error) {
  error.clear();
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not JSON";
    return nullptr;
  }
  if (root.is_null()) return nullptr;
  try {
    auto record = std::make_shared<T>();
    ReadRecord(root, *record);
    return record;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

// Indented JSON, keys as listed, enums as names.
template <JsonRecord T>
std::string WriteDocument(const T& record) {
  return WriteRecord(record).dump(2);
}

}  // namespace ZLK::Data
