/*
 * Reads and writes files under the cache folder, reporting failures by log line and return value.
 * Each file operation first passes its path through Resolve, which also creates the folder and,
 * once per run, clears leftovers. Text is stored as Base64 and byte files as they are, so a file
 * must be read back by the counterpart of the call that wrote it.
 */
#include "app/files/FileManager.h"

#include <fstream>
#include <system_error>

#include "app/strings/Base64.h"
#include "engine/core/RunContext.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SafePath.h"
#include "engine/text/Utf8.h"

namespace Common::Utils {
namespace {
constexpr const char* kLogTag = "FileManager";

// Gives nothing for a refused path, which each caller must check before use. Going through
// CacheFolderPath means that even a mere existence check creates the folder.
std::optional<std::filesystem::path> Resolve(const std::string& path) {
  return engine::SafePath::Resolve(FileManager::CacheFolderPath(), path, kLogTag);
}

// The cache folder this run has swept for leftovers of interrupted writes.
struct SweptCache {
  std::string folder;
};
}  // namespace

std::string FileManager::CacheFolderPath() {
  std::string folder = engine::DataFolder::Path().string() + "/" + kCacheFolderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) engine::Log::Error(std::string(kLogTag) + ": cannot create " + folder + ": " + ec.message());
  // Once per run, before the first file of the run is touched.
  SweptCache& swept = engine::RunContext::Current().get<SweptCache>();
  // Comparing the folder, not a flag, makes a changed data folder get its own sweep. Sweeping
  // later in the run could remove the temporary file of a write still in progress.
  if (swept.folder != folder) {
    swept.folder = folder;
    engine::AtomicFile::RemoveLeftovers(folder, true);
  }
  return folder;
}

std::string FileManager::GetFileFullPath(const std::string& path) {
  auto full = Resolve(path);
  return full ? full->string() : "";
}

bool FileManager::IsFileExists(const std::string& path) {
  auto full = Resolve(path);
  std::error_code ec;
  return full && std::filesystem::is_regular_file(*full, ec);
}

void FileManager::DeleteFile(const std::string& path) {
  auto full = Resolve(path);
  std::error_code ec;
  if (!full || !std::filesystem::is_regular_file(*full, ec)) return;
  // remove also returns false when the file vanished after the check above; only a set error code
  // is worth logging.
  if (!std::filesystem::remove(*full, ec) && ec)
    engine::Log::Error(std::string(kLogTag) + ": cannot delete " + full->string() + ": " + ec.message());
}

// Builds the path itself, since CacheFolderPath would first create the folder. A folder that does
// not exist is no error, and the next resolved path creates it again.
void FileManager::DeleteCache() {
  std::string folder = engine::DataFolder::Path().string() + "/" + kCacheFolderName;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (ec) engine::Log::Error(std::string(kLogTag) + ": cannot delete " + folder + ": " + ec.message());
}

bool FileManager::Save(const std::string& path, const std::string& text) {
  auto full = Resolve(path);
  if (!full) return false;
  std::string error;
  if (!engine::AtomicFile::Write(*full, Base64::Encode(engine::Utf8::Sanitize(text)), &error)) {
    engine::Log::Error(std::string(kLogTag) + ": cannot write " + full->string() + ": " + error);
    return false;
  }
  return true;
}

// The result separates "nothing stored" from "damaged": a missing file gives true with empty text,
// while a refused path, a failed read or bad Base64 gives false. The saves service relies on this
// to set aside only files that exist but cannot be read.
bool FileManager::LoadChecked(const std::string& path, std::string& text) {
  text.clear();
  auto full = Resolve(path);
  if (!full) return false;
  std::error_code ec;
  if (!std::filesystem::exists(*full, ec)) return true;
  std::string raw, error;
  if (!engine::AtomicFile::Read(*full, raw, &error)) {
    engine::Log::Error(std::string(kLogTag) + ": cannot read " + full->string() + ": " + error);
    return false;
  }
  auto bytes = Base64::Decode(raw);
  if (!bytes) {
    engine::Log::Error(std::string(kLogTag) + ": " + full->string() + " is not Base64 text");
    return false;
  }
  text = engine::Utf8::Sanitize(*bytes);
  return true;
}

std::string FileManager::Load(const std::string& path) {
  std::string text;
  LoadChecked(path, text);
  return text;
}

bool FileManager::SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  auto full = Resolve(path);
  if (!full) return false;
  std::string error;
  // The view borrows the vector's memory without copying, so the bytes go to the file unencoded.
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!engine::AtomicFile::Write(*full, view, &error)) {
    engine::Log::Error(std::string(kLogTag) + ": cannot write " + full->string() + ": " + error);
    return false;
  }
  return true;
}

// A refused, missing or unreadable file gives an empty vector, just as an empty file does, so
// callers cannot tell these cases apart.
std::vector<uint8_t> FileManager::LoadBytes(const std::string& path) {
  auto full = Resolve(path);
  std::error_code ec;
  if (!full || !std::filesystem::exists(*full, ec)) return {};
  std::string raw, error;
  if (!engine::AtomicFile::Read(*full, raw, &error)) {
    engine::Log::Error(std::string(kLogTag) + ": cannot read " + full->string() + ": " + error);
    return {};
  }
  return std::vector<uint8_t>(raw.begin(), raw.end());
}

std::string FileManager::ResourcePathWithoutExtension(const std::string& resourcePath) {
  size_t dot = resourcePath.rfind('.');
  // Cuts at the last dot only: "a.b.json" becomes "a.b", and a path without a dot stays whole.
  return dot == std::string::npos ? resourcePath : resourcePath.substr(0, dot);
}

std::optional<std::string> FileManager::LoadResourceText(const std::string& resourcePath) {
  return engine::Resources::LoadText(ResourcePathWithoutExtension(resourcePath));
}

}  // namespace Common::Utils
