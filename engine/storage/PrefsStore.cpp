/*
 * Keeps typed preferences in memory and commits them to one JSON file. The constructor loads the
 * file and makes the store current; a setter that changes something marks the store dirty and sets
 * a deadline. Once attached to a world, the store saves at the first frame end past the deadline,
 * or at once on pause and quit, and the destructor saves what is still dirty. When no store is
 * open, Get opens one owned by the run, which is closed before another store reads its file.
 */
#include "engine/storage/PrefsStore.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

constexpr const char* kEntriesKey = "entries";
// Each entry names its type, as in "a": {"int": 3}, so an int 3 and a float 3 stay apart after a
// reload.
constexpr const char* kIntKey = "int";
constexpr const char* kFloatKey = "float";
constexpr const char* kStringKey = "string";
// JSON has no numbers for these.
constexpr const char* kNaN = "nan";
constexpr const char* kInfinity = "inf";
constexpr const char* kNegativeInfinity = "-inf";

// The run's stores: the current one, and the one Get() opened when nobody had, which the run
// commits and closes when it ends.
struct PrefsState {
  // Not owned: a store enters itself here when built and clears the pointer when destroyed, if it
  // is still the current one.
  PrefsStore* current = nullptr;
  std::unique_ptr<PrefsStore> lazy;
};
PrefsState& S() { return RunContext::Current().get<PrefsState>(); }

void CloseLazyStore() {
  // Moved out first, so the run's slot is already empty while the store's destructor saves.
  std::unique_ptr<PrefsStore> lazy = std::move(S().lazy);
  lazy.reset();
}

nlohmann::json FloatToJson(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kNegativeInfinity;
  return value;
}

// Takes a number or one of the three words FloatToJson writes; for anything else it returns false
// and leaves `out` alone.
bool FloatFromJson(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == kNaN) out = std::numeric_limits<float>::quiet_NaN();
  else if (s == kInfinity) out = std::numeric_limits<float>::infinity();
  else if (s == kNegativeInfinity) out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

}  // namespace

PrefsStore::PrefsStore(const std::filesystem::path& folder) : path_(folder / kFileName) {
  // The lazy store may hold changes for the same file: commit them before reading it.
  CloseLazyStore();
  AtomicFile::RemoveLeftovers(folder, false);
  Load();
  // The store built last is the current one. When it goes, an older store still open does not
  // become current again.
  S().current = this;
}

PrefsStore::~PrefsStore() {
  // Comes first, so no hook holding `this` is left in the world while the store is torn down.
  Detach();
  if (dirty_) Save();
  // Found, not made: the run may be ending and this its lazy store.
  if (PrefsState* s = RunContext::Current().find<PrefsState>(); s && s->current == this) s->current = nullptr;
}

PrefsStore& PrefsStore::Get() {
  if (PrefsStore* current = S().current) return *current;
  auto folder = DataFolder::Path();
  Log::Warning("prefs: no store was opened, opening one in " + folder.string());
  // The constructor already makes the store current, so later calls return at the first line.
  auto store = std::make_unique<PrefsStore>(folder);
  // Without a world there is no frame hook, and changes reach the disk only through an explicit
  // Save or when the store closes.
  if (World::Exists()) store->AttachTo(World::Get());
  PrefsStore& opened = *store;
  S().lazy = std::move(store);
  return opened;
}

void PrefsStore::Load() {
  std::string text, error;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    Log::Info("prefs: no file at " + path_.string() + ", starting from defaults");
    return;
  }
  if (!AtomicFile::Read(path_, text, &error)) {
    SetAside("cannot be read (" + error + ")");
    return;
  }
  // The last argument turns exceptions off: bad text gives a discarded value, which the next check
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains(kEntriesKey) || !doc[kEntriesKey].is_object()) {
    SetAside("is not a preference file");
    return;
  }
  std::map<std::string, Value> loaded;
  for (const auto& [key, entry] : doc[kEntriesKey].items()) {
    // Exactly one member is allowed, so an entry with both an int and a float is malformed.
    bool ok = entry.is_object() && entry.size() == 1;
    if (ok && entry.contains(kIntKey)) {
      const auto& v = entry[kIntKey];
      // With a 32-bit int, 2147483648 is one past the range and makes the entry malformed instead
      // of wrapping to a negative number.
      ok = v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
           v.get<int64_t>() <= std::numeric_limits<int>::max();
      if (ok) loaded[key] = v.get<int>();
    } else if (ok && entry.contains(kFloatKey)) {
      float f = 0;
      ok = FloatFromJson(entry[kFloatKey], f);
      if (ok) loaded[key] = f;
    } else if (ok && entry.contains(kStringKey)) {
      ok = entry[kStringKey].is_string();
      if (ok) loaded[key] = entry[kStringKey].get<std::string>();
    } else {
      ok = false;
    }
    // One bad entry must not cost the others.
    if (!ok) Log::Warning("prefs: " + path_.string() + " has a malformed entry \"" + key + "\"; skipped it");
  }
  values_ = std::move(loaded);
}

// Moves the file out of the way so that the next Save does not overwrite it. The rename replaces a
// file set aside earlier, so only the latest is kept.
void PrefsStore::SetAside(const std::string& why) {
  std::filesystem::path aside = path_;
  aside += kCorruptSuffix;
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Error("prefs: " + path_.string() + " " + why +
               "; starting from defaults (could not move it aside: " + ec.message() + ")");
  } else {
    Log::Error("prefs: " + path_.string() + " " + why + "; starting from defaults, the file was kept as " +
               aside.string());
  }
}

void PrefsStore::AttachTo(World& world) {
  // Drops the hooks in the former world, so a store is hooked into one world at most.
  Detach();
  world_ = &world;
  hookId_ = world.AddFrameHook(FramePhase::EndOfFrame, [this] { OnFrameEnd(); });
  // The trailing `this` is the owner key by which Detach removes the handler again.
  world.OnApplicationPause.Add(
      [this](bool paused) {
        if (paused && dirty_) Save();
      },
      this);
  world.OnQuit.Add(
      [this] {
        if (dirty_) Save();
      },
      this);
  // A deadline set before attaching was measured from 0 or on another world's clock, so the delay
  // starts afresh on this one.
  if (dirty_) deadline_ = Now() + kCommitDelaySeconds;
}

void PrefsStore::Detach() {
  if (!world_) return;
  // The world may already be gone (tests make one per case).
  if (World::Exists() && &World::Get() == world_) {
    world_->RemoveFrameHook(hookId_);
    world_->OnApplicationPause.RemoveOwner(this);
    world_->OnQuit.RemoveOwner(this);
  }
  world_ = nullptr;
  hookId_ = 0;
}

// Without a world time stands at 0, which does no harm because OnFrameEnd is then not hooked up
// either.
double PrefsStore::Now() const { return world_ ? world_->clock().unscaledTime() : 0.0; }

void PrefsStore::OnFrameEnd() {
  if (dirty_ && Now() >= deadline_) {
    // A failed write is retried a delay later, not every frame.
    if (!Save()) deadline_ = Now() + kCommitDelaySeconds;
  }
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

// A key stored with another type counts as absent: after SetFloat("a", 1), GetInt("a", 7) gives 7.
// The other getters do the same.
int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

// Storing an equal value leaves the store clean, so repeated sets cause no writes. A change of
// type counts as a change, and so does 0.0f to -0.0f, whose bits differ.
void PrefsStore::Put(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // NaN never equals itself; comparing the bits keeps it from dirtying the store every time.
    bool same = it->second.index() == value.index() &&
                (std::holds_alternative<float>(value) ? std::bit_cast<uint32_t>(std::get<float>(it->second)) ==
                                                            std::bit_cast<uint32_t>(std::get<float>(value))
                                                      : it->second == value);
    if (same) return;
    it->second = std::move(value);
  } else {
    values_.emplace(key, std::move(value));
  }
  MarkDirty();
}

void PrefsStore::SetInt(const std::string& key, int value) { Put(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void PrefsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) MarkDirty();
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  MarkDirty();
}

// The deadline runs from the first unsaved change and later ones do not move it, so a steady
// stream of changes cannot put the commit off.
void PrefsStore::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  deadline_ = Now() + kCommitDelaySeconds;
}

bool PrefsStore::Save() {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // The value holds one of three types, so what is neither int nor float must be a string. A new
    // type needs its own branch here and in Load.
    if (const int* i = std::get_if<int>(&value)) entries[key] = {{kIntKey, *i}};
    else if (const float* f = std::get_if<float>(&value)) entries[key] = {{kFloatKey, FloatToJson(*f)}};
    else entries[key] = {{kStringKey, std::get<std::string>(value)}};
  }
  nlohmann::json doc = {{kEntriesKey, std::move(entries)}};
  std::string error;
  // Strings set from outside may hold bad UTF-8; replace rather than fail the whole commit.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!AtomicFile::Write(path_, text + "\n", &error)) {
    Log::Error("prefs: cannot write " + path_.string() + ": " + error);
    return false;
  }
  // Cleared only after a successful write, so changes that failed to reach the disk stay due for
  // the next attempt.
  dirty_ = false;
  return true;
}

}  // namespace engine
