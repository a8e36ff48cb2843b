// A downloaded asset bundle: a data archive (POSIX tar) of files by path, checked against the
// 128-bit hash (MD5, hexadecimal) and CRC-32 its record pins before it is opened.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zlk::AssetBundles {

class AssetBundle {
 public:
  // Archives larger than this are not taken (the download's limit too).
  static constexpr size_t kMaxBytes = 128u << 20;

  // The regular files of a tar archive; nothing (with `error`) when the bytes are no whole
  // archive, or a path in it is absolute or climbs out with "..".
  static std::shared_ptr<AssetBundle> FromArchive(std::string name, const std::string& bytes, std::string& error);

  const std::string& name() const { return name_; }
  bool Contains(const std::string& path) const { return files_.count(path) > 0; }
  // The bytes of the file at `path`; null when there is none or the bundle was unloaded.
  const std::string* Find(const std::string& path) const;
  std::vector<std::string> Paths() const;
  // Drops every file: what was loaded from it stays, nothing more comes.
  void Unload() { files_.clear(); }

 private:
  std::string name_;
  std::map<std::string, std::string> files_;
};

// Lower-case hexadecimal MD5 of `bytes`.
std::string BundleHash(const std::string& bytes);
uint32_t BundleCrc(const std::string& bytes);
// Why `bytes` are not the pinned bundle ("" when they are). A hash is compared in any case.
std::string BundleMismatch(const std::string& bytes, const std::string& hash, uint32_t crc);

}  // namespace Zlk::AssetBundles
