#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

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
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  if (path.filename().empty()) {
    SetError(error, "no file name in " + path.string());
    return false;
  }
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
    return false;
  }
  // A unique temporary name, so no neighbour file (say "x.tmp" beside "x") is ever clobbered.
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    SetError(error, Errno("cannot create temporary file"));
    return false;
  }
  std::string tmp(name.data());
  bool ok = WriteAll(fd, bytes);
  std::string why = ok ? "" : Errno("write failed");
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = Errno("fsync failed");
  }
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
  out = std::move(data);
  return true;
}

}  // namespace engine
