/*
 * Turns the built-in JSON text into team records and link settings. LoadVantrelData fetches the
 * text and ParseVantrelData reads it in two parts with different strictness. Any exception while
 * reading the teams rejects the whole file, while a refused service setting is logged and leaves
 * its default standing. Failures reach the caller as an empty optional plus a reason in the error
 * string.
 */
#include "app/vantrel/VantrelData.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Common::Vantrel {
namespace Data {
namespace {

// Both keys are required: at() throws when one is missing, and the catch in ParseVantrelData turns
// that into a failed read.
void from_json(const nlohmann::json& j, VantrelApplicationData& a) {
  a.Tag = j.at("Tag").get<std::string>();
  a.BundleIds = j.at("BundleIds").get<std::vector<std::string>>();
}

void from_json(const nlohmann::json& j, VantrelTeamData& t) {
  t.Tag = j.at("Tag").get<std::string>();
  // The id is not read; an unknown one must not cost the team its support address.
  if (auto id = Common::Utils::StringEnumConverter::Parse<VantrelTeamId>(j.value("TeamId", std::string())))
    t.TeamId = *id;
  for (const auto& a : j.at("Applications")) {
    VantrelApplicationData app;
    from_json(a, app);
    t.Applications.push_back(std::move(app));
  }
}

bool IsHttpsHost(const std::string& host) {
  return host.rfind("https://", 0) == 0 && host.size() > 8 && host.find_first_of("?#\"' \\") == std::string::npos;
}

bool IsPlainId(const std::string& id) {
  if (id.empty()) return false;
  // The cast matters because isalnum is undefined for negative char values, which bytes above 127
  // can be.
  for (char ch : id)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '.' || ch == '_' || ch == '-'))
      return false;
  return true;
}

// On entry the value holds the default, and it is overwritten only by a string that passes the
// check. An absent key is not an error and logs nothing.
void ReadSetting(const nlohmann::json& services, const char* key, std::string& value,
                 bool (*valid)(const std::string&)) {
  if (!services.contains(key)) return;
  const nlohmann::json& v = services[key];
  if (v.is_string() && valid(v.get<std::string>())) {
    value = v.get<std::string>();
    return;
  }
  engine::Log::Error(std::string("VantrelData: \"") + key + "\" " + v.dump() + " is refused; " + value + " is used");
}

}  // namespace

std::optional<VantrelData> ParseVantrelData(const std::string& text, std::string& error) {
  // With exceptions switched off by the last argument, malformed text comes back as a discarded
  // value, which the next test catches.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  VantrelData data;
  try {
    for (const auto& t : root.at("Teams")) {
      VantrelTeamData team;
      from_json(t, team);
      data.Teams.push_back(std::move(team));
    }
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  if (root.contains("Services") && root["Services"].is_object()) {
    const nlohmann::json& s = root["Services"];
    ReadSetting(s, "WebHost", data.Services.WebHost, IsHttpsHost);
    ReadSetting(s, "StoreHost", data.Services.StoreHost, IsHttpsHost);
    ReadSetting(s, "DeveloperId", data.Services.DeveloperId, IsPlainId);
  }
  return data;
}

}  // namespace Data

std::optional<Data::VantrelData> LoadVantrelData(std::string& error) {
  std::optional<std::string> text = engine::Resources::LoadText("Vantrel");
  if (!text) {
    error = "the file is missing";
    return std::nullopt;
  }
  return Data::ParseVantrelData(*text, error);
}

}  // namespace Common::Vantrel
