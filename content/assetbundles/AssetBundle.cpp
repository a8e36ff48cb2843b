/*
 * Opens a tar archive held in memory and checks downloaded bytes against a pinned hash and CRC.
 * FromArchive walks the archive header by header, copies the regular files into a map, and gives
 * up on the first malformed entry, so a caller gets the whole bundle or null with a reason.
 * BundleMismatch is a separate step that FromArchive does not run; a caller who needs the pinned
 * content calls it first.
 */
#include "content/assetbundles/AssetBundle.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Zlk::AssetBundles {
namespace {
constexpr size_t kBlock = 512;

// An octal field of a tar header; false when it holds anything else.
bool Octal(const char* field, size_t width, uint64_t& out) {
  out = 0;
  size_t i = 0;
  while (i < width && field[i] == ' ') ++i;
  bool any = false;
  for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
    // Twelve digits, the widest field read here, make 36 bits, so the sum cannot overflow.
    // "0000644" gives 6*64 + 4*8 + 4 = 420.
    out = out * 8 + static_cast<uint64_t>(field[i] - '0');
    any = true;
  }
  for (; i < width; ++i)
    if (field[i] != '\0' && field[i] != ' ') return false;
  // A blank field has no digit and is refused, not read as zero.
  return any;
}

std::string Field(const char* field, size_t width) {
  size_t n = 0;
  while (n < width && field[n] != '\0') ++n;
  return std::string(field, n);
}

bool SafePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Compares whole segments: "a/../b" is refused, while "a..b" passes.
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromArchive(std::string name, const std::string& bytes, std::string& error) {
  auto bundle = std::make_shared<AssetBundle>();
  bundle->name_ = std::move(name);
  if (bytes.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return nullptr;
  }
  size_t at = 0;
  bool ended = false;
  while (at + kBlock <= bytes.size()) {
    const char* h = bytes.data() + at;
    // One zero block is enough to end the walk; bytes after it are not looked at.
    if (std::all_of(h, h + kBlock, [](char c) { return c == '\0'; })) {
      ended = true;
      break;
    }
    uint64_t size = 0, sum = 0;
    if (!Octal(h + 124, 12, size) || !Octal(h + 148, 8, sum)) {
      error = "a header at byte " + std::to_string(at) + " is not a tar header";
      return nullptr;
    }
    uint64_t computed = 0;
    // The checksum covers the header with its own eight bytes counted as spaces, and the bytes
    // must be added unsigned or names beyond ASCII would fail.
    for (size_t i = 0; i < kBlock; ++i) computed += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
    if (computed != sum) {
      error = "the header at byte " + std::to_string(at) + " fails its checksum";
      return nullptr;
    }
    const size_t dataAt = at + kBlock;
    // The loop condition keeps dataAt within the bytes, so the subtraction cannot wrap; adding
    // size to dataAt instead could.
    if (size > bytes.size() - dataAt) {
      error = "a file runs past the end of the archive";
      return nullptr;
    }
    const char type = h[156];
    std::string path = Field(h, 100);
    // Long paths are split in two: the front part sits in the prefix field and is joined back with
    // a slash.
    if (Field(h + 257, 6).rfind("ustar", 0) == 0 && h[345] != '\0') path = Field(h + 345, 155) + "/" + path;
    if (type == '0' || type == '\0') {
      if (!SafePath(path)) {
        error = "the path \"" + path + "\" leaves the bundle";
        return nullptr;
      }
      // A path that occurs twice keeps the later file.
      bundle->files_[path] = bytes.substr(dataAt, size);
    }
    // Data is padded to whole blocks: 700 bytes advance by 1024, 512 by 512, and 0 by nothing.
    // Skipped entry types are stepped over in the same way.
    at = dataAt + (size + kBlock - 1) / kBlock * kBlock;
  }
  if (!ended) {
    error = "the archive has no end";
    return nullptr;
  }
  return bundle;
}

const std::string* AssetBundle::Find(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetBundle::Paths() const {
  std::vector<std::string> out;
  for (const auto& [path, bytes] : files_) out.push_back(path);
  return out;
}

std::string BundleHash(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  std::string out;
  char hex[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", digest[i]);
    out += hex;
  }
  return out;
}

uint32_t BundleCrc(const std::string& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t at = 0;
  while (at < bytes.size()) {
    // zlib takes the length as a uInt, which can be narrower than size_t, so large input goes in
    // pieces of at most 1 GiB with the running CRC carried along.
    const uInt n = static_cast<uInt>(std::min<size_t>(bytes.size() - at, 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), n);
    at += n;
  }
  return static_cast<uint32_t>(crc);
}

std::string BundleMismatch(const std::string& bytes, const std::string& hash, uint32_t crc) {
  std::string pinned = hash;
  for (char& c : pinned) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string actual = BundleHash(bytes);
  if (actual != pinned) return "its hash is " + actual + ", not " + hash;
  const uint32_t actualCrc = BundleCrc(bytes);
  if (actualCrc != crc) return "its CRC is " + std::to_string(actualCrc) + ", not " + std::to_string(crc);
  return "";
}

}  // namespace Zlk::AssetBundles
