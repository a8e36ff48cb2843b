// The older file facade for code that names files without extension ("{name}.dat" in AppCache);
// it forwards to Common::Utils::FileManager.
#pragma once
#include <optional>
#include <string>

#include "app/files/FileManager.h"

namespace Common::Obsolete {

// A stateless layer of forwarding calls. The JSON and record calls turn a bare name into a file
// name through DataName, so SaveData("progress", r) writes "progress.dat"; the resource calls pass
// their path on without adding an extension.
class FileManager {
 public:
  static constexpr const char* kDataFileFormatExtension = ".dat";
  static constexpr const char* kConfigsFolder = "Configs/";

  static inline const Utils::SerializerSettings& DefaultSerializerSettings =
      Utils::FileManager::DefaultSerializerSettings;
  static std::string CacheFolderPath() { return Utils::FileManager::CacheFolderPath(); }
  static void DeleteCache() { Utils::FileManager::DeleteCache(); }
  static void DeleteFile(const std::string& name) { Utils::FileManager::DeleteFile(name); }
  static bool IsFileExists(const std::string& name) { return Utils::FileManager::IsFileExists(DataName(name)); }
  // Hands over the file's text unparsed; LoadData is the typed counterpart for the same name.
  static std::string LoadJson(const std::string& name) { return Utils::FileManager::Load(DataName(name)); }
  static bool SaveJson(const std::string& name, const std::string& text) {
    return Utils::FileManager::Save(DataName(name), text);
  }
  // A null `settings` is passed on as it is, here and in the other record calls, so what null
  // means is decided by Utils::FileManager.
  template <Utils::JsonRecord T>
  static std::optional<T> LoadData(const std::string& name, const Utils::SerializerSettings* settings = nullptr) {
    return Utils::FileManager::Load<T>(DataName(name), settings);
  }
  template <Utils::JsonRecord T>
  static bool SaveData(const std::string& name, const T& data, const Utils::SerializerSettings* settings = nullptr) {
    return Utils::FileManager::Save<T>(DataName(name), data, settings);
  }
  template <Utils::JsonRecord T>
  static std::optional<T> LoadFromResources(const std::string& resourcePath,
                                            const Utils::SerializerSettings* settings = nullptr) {
    return Utils::FileManager::LoadFromResources<T>(resourcePath, settings);
  }
  // With isConfig, "ads" is looked up as "Configs/ads"; without it, `name` is the whole resource
  // path.
  template <Utils::JsonRecord T>
  static std::optional<T> LoadConfigFromResources(const std::string& name, bool isConfig,
                                                  const Utils::SerializerSettings* settings = nullptr) {
    return Utils::FileManager::LoadFromResources<T>((isConfig ? kConfigsFolder : "") + name, settings);
  }

 private:
  // Appends without looking at the name: "progress" gives "progress.dat", but "progress.dat" would
  // give "progress.dat.dat", so callers pass bare names.
  static std::string DataName(const std::string& name) { return name + kDataFileFormatExtension; }
};

}  // namespace Common::Obsolete
