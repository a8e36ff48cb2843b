/*
 * Chooses a regional server by language code from a constant table, built on the first call and
 * shared by later ones.
 */
#include "content/loader/Consts.h"

namespace ZLK::Loader {

const std::map<std::string, ServerId, std::less<>>& Consts::RegionsServer() {
  static const std::map<std::string, ServerId, std::less<>> table = {
      {"ru", ServerId::Cis},   {"uk", ServerId::Cis}, {"tr", ServerId::Ar},     {"ar", ServerId::Ar},
      {"fa-ir", ServerId::Ar}, {"en", ServerId::Usa}, {"es-mx", ServerId::Usa}, {"pt-br", ServerId::La},
      {"fr", ServerId::Eu},    {"es", ServerId::Eu},  {"de", ServerId::Eu},     {"pt", ServerId::Eu},
      {"it", ServerId::Eu},    {"pl", ServerId::Eu},  {"zh", ServerId::Id},     {"zh-tw", ServerId::Id},
      {"ko", ServerId::Id},    {"ja", ServerId::Id},  {"vi", ServerId::Id},     {"ms", ServerId::Id},
      {"hi", ServerId::Id},    {"id", ServerId::Id},  {"th", ServerId::Id},
  };
  return table;
}

std::optional<ServerId> Consts::RegionFor(const std::string& rawLanguageCode) {
  const auto& table = RegionsServer();
  // The whole code must match, in lower case: "pt-br" gives La and "pt" gives Eu, but "PT-BR" and
  // "en-us" give nullopt, so the caller must handle a language without a region.
  if (auto it = table.find(rawLanguageCode); it != table.end()) return it->second;
  return std::nullopt;
}

}  // namespace ZLK::Loader
