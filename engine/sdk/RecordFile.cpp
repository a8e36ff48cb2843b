/*
 * Each call opens, writes and closes the file itself, so nothing stays open or buffered between
 * calls.
 */
#include "engine/sdk/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine::sdk {

bool AppendRecordLine(const std::string& fileName, const std::string& line) {
  std::filesystem::path path = DataFolder::Path() / fileName;
  // O_APPEND puts the write at the current end of the file, so earlier lines are kept.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("sdk record: cannot open " + path.string() + ": " + std::strerror(errno) + "; line dropped");
    return false;
  }
  std::string bytes = line + "\n";
  ssize_t written = ::write(fd, bytes.data(), bytes.size());
  // Saved before close, which may overwrite errno; it has meaning only when the write returned a
  // negative count.
  int writeErrno = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(bytes.size())) {
    Log::Error("sdk record: cannot write " + path.string() + ": " +
               (written < 0 ? std::strerror(writeErrno) : "short write"));
    return false;
  }
  return true;
}

}  // namespace engine::sdk
