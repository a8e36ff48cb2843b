// The framework's fixed words: folder names and extensions of every content path, and the regional
// server of each raw language code.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "content/data/ZlkEnums.h"

namespace ZLK::Loader {

struct Consts {
  static constexpr const char* ZlkFolder = "ZLK";
  static constexpr const char* CrosspromoFolder = "Crosspromo";
  static constexpr const char* BackFillPreCacheFolder = "BackFillPreCache";
  static constexpr const char* JsonExtension = ".json";
  static constexpr const char* DataExtension = ".dat";
  static constexpr const char* PngExtension = ".png";
  static constexpr const char* Mp4Extension = ".mp4";

  // Images from a server are decoded only up to this side (64 MiB of RGBA).
  static constexpr int kRemoteImageMaxSide = 4096;

  // Raw language code (compared exactly) to regional server.
  static const std::map<std::string, ServerId, std::less<>>& RegionsServer();
  static std::optional<ServerId> RegionFor(const std::string& rawLanguageCode);
};

}  // namespace ZLK::Loader
