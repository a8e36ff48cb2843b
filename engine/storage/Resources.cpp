/*
 * Turns a resource path into file contents. The loaders all pass through Find, which vets the
 * path, walks the folders given by Roots in order and takes the first hit; LoadBytes and LoadJson
 * are built on LoadText. The only state is the root set by SetRoot, kept per run context behind a
 * mutex. No result is remembered here, so each call searches the disk again.
 */
#include "engine/storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SafePath.h"

namespace engine {
namespace {
// The run's root; empty for the default search.
struct ResourcesState {
  std::mutex mutex;
  std::filesystem::path root;
};
ResourcesState& S() { return RunContext::Current().get<ResourcesState>(); }

std::optional<std::filesystem::path> FindIn(const std::filesystem::path& root, std::string_view path) {
  std::error_code ec;
  // A default root need not exist; giving nothing here lets Find go on to the next one.
  if (!std::filesystem::is_directory(root, ec)) return std::nullopt;
  auto full = SafePath::Resolve(root, path, "resources");
  if (!full) return std::nullopt;
  if (std::filesystem::is_regular_file(*full, ec)) return full;
  // No exact file, so the last segment is tried as a name without extension: "Configs/Version"
  // looks in "Configs" for "Version.json" or "Version.txt". Only the last extension is dropped
  // from an entry, so "a.b" matches "a.b.json".
  std::filesystem::path folder = full->parent_path();
  std::string stem = full->filename().string();
  if (stem.empty() || !std::filesystem::is_directory(folder, ec)) return std::nullopt;
  std::vector<std::filesystem::path> matches;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().stem().string() == stem) matches.push_back(entry.path());
  }
  if (matches.empty()) return std::nullopt;
  // Directory iteration has no defined order; sorting makes the choice repeatable when several
  // extensions share a name.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
  ResourcesState& s = S();
  std::lock_guard lock(s.mutex);
  s.root = root;
}

std::vector<std::filesystem::path> Resources::Roots() {
  {
    // The lock is held just long enough to copy the root; the default search below needs no shared
    // state.
    ResourcesState& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.root.empty()) return {s.root};
  }
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("TP_RESOURCES"); env && *env) roots.emplace_back(env);
#ifdef TP_BUILD_RESOURCES
  roots.emplace_back(TP_BUILD_RESOURCES);
#endif
#ifdef TP_SOURCE_RESOURCES
  roots.emplace_back(TP_SOURCE_RESOURCES);
#endif
  return roots;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
  // FindIn would refuse the path too, but once per root; checking first gives a single log line.
  if (auto problem = SafePath::Problem(path)) {
    Log::Warning("resources: refused path \"" + std::string(path) + "\": " + *problem);
    return std::nullopt;
  }
  for (const auto& root : Roots())
    if (auto found = FindIn(root, path)) return found;
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::string text, error;
  if (!AtomicFile::Read(*file, text, &error)) {
    Log::Warning("resources: cannot read " + file->string() + ": " + error);
    return std::nullopt;
  }
  return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, std::string_view who, LogLevel level) {
  const std::string prefix = std::string(who) + ": resource " + std::string(path);
  auto text = LoadText(path);
  if (!text) {
    Log::Write(level, prefix + " is missing");
    return std::nullopt;
  }
  // The `false` turns exceptions off, so bad input comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    Log::Write(level, prefix + " is not valid JSON");
    return std::nullopt;
  }
  return doc;
}

}  // namespace engine
