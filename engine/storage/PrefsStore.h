// The key-value preference store (int, float, string): kept in memory, committed atomically to
// one file in the data folder on application pause, on quit, and a few seconds after a change.
// Main thread only.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class World;

class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  // A bad file is moved here instead of being overwritten by the next commit.
  static constexpr const char* kCorruptSuffix = ".corrupt";
  // Seconds of real time from the first uncommitted change to its commit. Measured from the first
  // change, not the last: some values change every frame and would otherwise never be committed.
  static constexpr double kCommitDelaySeconds = 3.0;

  // Loads `folder`/prefs.json and becomes the current store.
  explicit PrefsStore(const std::filesystem::path& folder);
  // Commits what is pending, so a normal shutdown loses nothing.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The store the app's typed preferences use: the newest one alive, else one opened lazily in
  // DataFolder::Path().
  static PrefsStore& Get();

  // Commits on the world's pause and quit, and after kCommitDelaySeconds of its unscaled clock.
  void AttachTo(World& world);
  void Detach();

  bool HasKey(const std::string& key) const;
  // A key absent or holding another type gives `defaultValue`.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // A key holds one type at a time; a set replaces whatever it held.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes now; false (with a log line) when the file cannot be written, the changes stay pending.
  bool Save();
  bool HasUnsavedChanges() const { return dirty_; }
  const std::filesystem::path& filePath() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void SetAside(const std::string& why);
  void Put(const std::string& key, Value value);
  void MarkDirty();
  void OnFrameEnd();
  double Now() const;

  std::filesystem::path path_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  double deadline_ = 0;
  World* world_ = nullptr;
  int hookId_ = 0;
};

}  // namespace engine
