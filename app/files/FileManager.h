// Gateway to the app's own files, all inside the "AppCache" folder of the persistent-data folder,
// and to the built-in JSON resources. Text files hold Base64 of their UTF-8 bytes, byte files their
// bytes, objects Base64 of their indented JSON. Paths that would leave AppCache are refused.
#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/enums/EnumJsonSerializer.h"
#include "app/files/JsonTypeTable.h"
#include "app/files/SerializerSettings.h"
#include "engine/core/Log.h"

namespace Common::Utils {

template <typename T>
concept JsonRecord = !std::is_convertible_v<const T&, std::string_view>;

class FileManager {
 public:
  static constexpr const char* kCacheFolderName = "AppCache";
  // Indented JSON, as the files have always been written.
  static constexpr int kJsonIndent = 2;

  static inline const SerializerSettings DefaultSerializerSettings{TypeNameHandling::Auto};

  // "{data folder}/AppCache", created when missing; the first call of a run removes the temporary
  // files interrupted writes left in it.
  static std::string CacheFolderPath();
  // "" (and a log line) for a path that would leave AppCache.
  static std::string GetFileFullPath(const std::string& path);
  static bool IsFileExists(const std::string& path);
  static void DeleteFile(const std::string& path);
  static void DeleteCache();

  // Writes Base64 of the UTF-8 bytes of `text`, replacing the file at once (never half-written).
  static bool Save(const std::string& path, const std::string& text);
  // "" for a missing file; a file that is not Base64 logs and reads as "".
  static std::string Load(const std::string& path);

  template <JsonRecord T>
  static bool Save(const std::string& path, const T& data, const SerializerSettings* settings = nullptr) {
    std::string json;
    try {
      SerializerSettings::Scope scope(settings ? *settings : DefaultSerializerSettings);
      json = nlohmann::json(data).dump(kJsonIndent, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
      engine::Log::Error("FileManager: cannot serialize " + path + ": " + e.what());
      return false;
    }
    return Save(path, json);
  }

  // False (with a log line) when the file exists but does not read as a T; `out` is then empty.
  // A missing or empty file, or JSON null, is no error and gives no object.
  template <JsonRecord T>
  static bool TryLoad(const std::string& path, std::optional<T>& out, const SerializerSettings* settings = nullptr) {
    out.reset();
    std::string text;
    if (!LoadChecked(path, text)) return false;
    return Parse(path, text, out, settings);
  }

  template <JsonRecord T>
  static std::optional<T> Load(const std::string& path, const SerializerSettings* settings = nullptr) {
    std::optional<T> out;
    TryLoad(path, out, settings);
    return out;
  }

  static bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> LoadBytes(const std::string& path);

  // Drops everything from the last "." on, then reads the built-in text resource of that path.
  template <JsonRecord T>
  static std::optional<T> LoadFromResources(const std::string& resourcePath,
                                            const SerializerSettings* settings = nullptr) {
    std::optional<std::string> text = LoadResourceText(resourcePath);
    std::optional<T> out;
    if (text) Parse(resourcePath, *text, out, settings);
    return out;
  }

  static std::string ResourcePathWithoutExtension(const std::string& resourcePath);

 private:
  static std::optional<std::string> LoadResourceText(const std::string& resourcePath);
  // False when the file exists but is unreadable or not Base64.
  static bool LoadChecked(const std::string& path, std::string& text);

  template <typename T>
  static bool Parse(const std::string& what, const std::string& text, std::optional<T>& out,
                    const SerializerSettings* settings) {
    if (text.empty()) return true;
    try {
      SerializerSettings::Scope scope(settings ? *settings : DefaultSerializerSettings);
      nlohmann::json j = nlohmann::json::parse(text);
      if (j.is_null()) return true;
      out = j.get<T>();
      return true;
    } catch (const std::exception& e) {
      engine::Log::Error("FileManager: " + what + " does not read as a record: " + e.what());
      out.reset();
      return false;
    }
  }
};

}  // namespace Common::Utils
