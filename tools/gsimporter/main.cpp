// gsimporter: fetches one sheet of the texts' online spreadsheet and writes it as JSON records.
//
//   gsimporter --host URL (--id ID --sheet NAME | --settings FILE --entry NAME)
//              [--out FILE] [--connect-to HOST:PORT] [--ca FILE]
//
// --host is the query endpoint's scheme and host. --settings reads the id and sheet name of one
// entry (BaseSpreadsheet, AppSpreadsheet, AuthorsSpreadsheet) of the app's connection settings.
// Exit codes: 0 done, 1, 2 or 3 the loader's error code, 64 bad arguments. The spreadsheet id
// never appears in what the tool prints.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "SpreadsheetLoader.h"
#include "app/localization/LocalizationConnectionSettings.h"
#include "engine/core/Component.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"

namespace {

constexpr int kUsage = 64;
constexpr double kFrame = 1.0 / 60;
constexpr int kFrameWaitMs = 16;

struct Options {
  std::string host, id, sheet, settings, entry, out, connectTo, ca;
};

// Runs the loader's sequence.
class LoaderHost : public engine::Component {};

bool Parse(int argc, char** argv, Options& o, std::string& error) {
  std::map<std::string, std::string*> fields = {
      {"--host", &o.host},   {"--id", &o.id},   {"--sheet", &o.sheet},          {"--settings", &o.settings},
      {"--entry", &o.entry}, {"--out", &o.out}, {"--connect-to", &o.connectTo}, {"--ca", &o.ca},
  };
  for (int i = 1; i < argc; ++i) {
    auto it = fields.find(argv[i]);
    if (it == fields.end()) {
      error = std::string("unknown argument ") + argv[i];
      return false;
    }
    if (i + 1 >= argc) {
      error = std::string(argv[i]) + " needs a value";
      return false;
    }
    *it->second = argv[++i];
  }
  if (o.host.rfind("https://", 0) != 0) error = "--host is the endpoint's https address, like https://sheets.example";
  else if (o.settings.empty() != o.entry.empty()) error = "--settings and --entry go together";
  else if (o.settings.empty() && (o.id.empty() || o.sheet.empty()))
    error = "give --id and --sheet, or --settings and --entry";
  else if (!o.settings.empty() && (!o.id.empty() || !o.sheet.empty()))
    error = "give --id and --sheet, or --settings and --entry, not both";
  return error.empty();
}

// The id and sheet of one entry of the connection settings; nothing (with `error`) when unusable.
bool ReadSettings(Options& o, std::string& error) {
  std::ifstream in(o.settings);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!in.is_open() || doc.is_discarded() || !doc.is_object()) {
    error = "cannot read the settings file " + o.settings;
    return false;
  }
  Localization::LocalizationConnectionSettingsData data;
  try {
    data = doc.get<Localization::LocalizationConnectionSettingsData>();
  } catch (const nlohmann::json::exception&) {
    error = "the settings file " + o.settings + " is not of the connection settings' shape";
    return false;
  }
  const std::map<std::string, const Localization::SpreadsheetConnectionData*> entries = {
      {"BaseSpreadsheet", &data.BaseSpreadsheet},
      {"AppSpreadsheet", &data.AppSpreadsheet},
      {"AuthorsSpreadsheet", &data.AuthorsSpreadsheet}};
  auto it = entries.find(o.entry);
  if (it == entries.end()) {
    error = "--entry is BaseSpreadsheet, AppSpreadsheet or AuthorsSpreadsheet, not " + o.entry;
    return false;
  }
  o.id = it->second->SpreadsheetApiKey;
  o.sheet = it->second->SpreadsheetSheetName;
  if (o.id.empty() || o.sheet.empty()) {
    error = o.entry + " of " + o.settings + " names no spreadsheet or no sheet";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!Parse(argc, argv, o, error) || (!o.settings.empty() && !ReadSettings(o, error))) {
    std::cerr << "gsimporter: " << error << "\n";
    return kUsage;
  }
  engine::net::HttpSettings http;
  http.connectTo = o.connectTo;
  http.caFile = o.ca;
  if (!engine::net::Http::Configure(http)) return kUsage;

  engine::World world;
  engine::net::Http::Install(world);
  auto* host = engine::CreateGameObject("GSImporter")->AddComponent<LoaderHost>();
  world.Step(kFrame);  // wakes the host

  GSImporter::SpreadsheetLoader loader(o.host);
  std::optional<int> exitCode;
  std::string output;
  std::cout << "gsimporter: loading " << GSImporter::SpreadsheetLoader::HideId(loader.GetUrl(o.id, o.sheet), o.id)
            << "\n";
  host->StartCoroutine(loader.Load(
      o.id, o.sheet,
      [&](const std::string& name, const GSImporter::Spreadsheet& sheet) {
        output = nlohmann::json(sheet).dump(2) + "\n";
        std::cout << "gsimporter: sheet " << name << ": " << sheet.table.cols.size() << " columns, "
                  << sheet.table.rows.size() << " rows\n";
        exitCode = 0;
      },
      [&](const std::string& code) {
        std::cout << "gsimporter: error " << code << ": " << GSImporter::Errors::GetErrorText(code) << "\n";
        exitCode = std::stoi(code);
      }));
  while (!exitCode) {
    engine::net::Http::Poll(kFrameWaitMs);
    world.Step(kFrame);
  }
  if (*exitCode == 0) {
    if (o.out.empty()) {
      std::cout << output;
    } else {
      std::ofstream f(o.out, std::ios::binary);
      f << output;
      if (!f) {
        std::cerr << "gsimporter: cannot write " << o.out << "\n";
        return 1;
      }
    }
  }
  std::cout.flush();
  return *exitCode;
}
