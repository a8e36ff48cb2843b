/*
 * Replaces a file by filling a hidden temporary beside it, syncing it, renaming it over the target
 * and syncing the folder. A failure before the rename removes the temporary again; one left by a
 * killed process is found by its name and deleted by RemoveLeftovers. Write's name pattern and the
 * check in IsTemporaryName must therefore change together. No state is kept between calls.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A write may take fewer bytes than asked, so the loop goes on from `done`; one interrupted by a
// signal is tried again. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Without this the rename itself may not survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new file is already in place, so this does not turn the write into a failure.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // A path ending in a slash has no file name and is refused before any folder is made.
  if (path.filename().empty()) {
    SetError(error, "no file name in " + path.string());
    return false;
  }
  std::filesystem::path folder = path.parent_path();
  // A bare file name has an empty parent path, which could be neither created nor opened for the
  // sync.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
    return false;
  }
  // A unique temporary name, so no neighbour file (say "x.tmp" beside "x") is ever clobbered;
  // IsTemporaryName recognises it.
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkstemp fills in the Xs in place, so it needs a writable buffer ending in a null character.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    SetError(error, Errno("cannot create temporary file"));
    return false;
  }
  std::string tmp(name.data());
  bool ok = WriteAll(fd, bytes);
  // The text is built at once, because the close and unlink below may change errno.
  std::string why = ok ? "" : Errno("write failed");
  // The bytes must be on disk before the rename, or a power cut could leave the target's name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = Errno("fsync failed");
  }
  // Closes after a failure too, so the descriptor does not leak, but its own error counts only
  // when nothing failed earlier: the first reason is the one reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = Errno("close failed");
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = Errno("rename failed");
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    SetError(error, why);
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool AtomicFile::Read(const std::filesystem::path& path, std::string& out, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    SetError(error, "missing");
    return false;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, "not a regular file");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open");
    return false;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    SetError(error, "read failed");
    return false;
  }
  // Assigned only after the whole read worked, so a failed Read leaves the caller's string as it
  // was.
  out = std::move(data);
  return true;
}

bool AtomicFile::IsTemporaryName(std::string_view filename) {
  constexpr size_t kUnique = 6;  // the XXXXXX that mkstemp fills in
  // "." + at least one character of target name + "." + the unique part.
  if (filename.size() < 1 + 1 + 1 + kUnique || filename.front() != '.') return false;
  // For ".x.Ab12Cd", the shortest form at 9 characters, this is 9 - 6 - 1 = 2, the second dot.
  // Counting from the end lets the target name hold dots itself.
  const size_t dot = filename.size() - kUnique - 1;
  if (filename[dot] != '.') return false;
  for (size_t i = dot + 1; i < filename.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(filename[i]))) return false;
  return true;
}

// Must not run while a Write into the same folder is under way, since its temporary would match as
// well.
int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder, bool recursive) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  // Matches are collected first and deleted after the walk, so the folder does not change under
  // the iterator.
  std::vector<std::filesystem::path> found;
  const auto consider = [&](const std::filesystem::directory_entry& e) {
    std::error_code fileEc;
    if (e.is_regular_file(fileEc) && IsTemporaryName(e.path().filename().string())) found.push_back(e.path());
  };
  const auto options = std::filesystem::directory_options::skip_permission_denied;
  if (recursive) {
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      consider(*it);
  } else {
    for (auto it = std::filesystem::directory_iterator(folder, options, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      consider(*it);
  }
  int removed = 0;
  std::string failed;
  for (const auto& p : found) {
    std::error_code removeEc;
    // A false result without an error means the file was already gone; it is neither counted nor
    // reported.
    if (std::filesystem::remove(p, removeEc)) ++removed;
    else if (removeEc) failed += " " + p.filename().string() + " (" + removeEc.message() + ")";
  }
  if (!failed.empty())
    Log::Warning("storage: cannot remove temporary files left by interrupted writes in " + folder.string() + ":" +
                 failed);
  else if (removed > 0)
    Log::Info("storage: removed " + std::to_string(removed) + " temporary file(s) left by interrupted writes in " +
              folder.string());
  return removed;
}

}  // namespace engine
