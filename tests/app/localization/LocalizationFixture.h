// Fixture for the localization controller: a resource folder of its own with a languages settings
// file and small text tables, a fresh preference store that can be reopened as after a restart,
// a device locale of the test's choosing, and a debug service that records its coloured lines.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/debug/IDebugService.h"
#include "app/localization/GoogleSheetsLocalizationController.h"
#include "app/platform/AppPlatform.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/storage/Resources.h"
#include "tests/app/files/AppStorageFixture.h"

namespace localization_test {

class RecordingDebugService : public Common::IDebugService {
 public:
  struct Line {
    std::string message;
    engine::Color color;
  };
  std::vector<Line> lines;

  void Initialize() override {}
  void Dispose() override {}
  void Log(const std::string& message) override { lines.push_back({message, engine::Color::White()}); }
  void Log(const std::string& message, engine::Color color) override { lines.push_back({message, color}); }
  void Log(const std::string& tag, const std::string& message) override { Log(tag + ": " + message); }
  void Log(const std::string& tag, const std::string& message, engine::Color color) override {
    Log(tag + ": " + message, color);
  }
};

inline std::string QuotedList(const std::vector<std::string>& codes) {
  std::string out;
  for (const auto& c : codes) out += (out.empty() ? "\"" : ", \"") + c + "\"";
  return out;
}

class LocalizationFixture : public app_test::AppStorageFixture {
 protected:
  void SetUp() override {
    AppStorageFixture::SetUp();
    res_ = dir_ / "res";
    std::filesystem::create_directories(res_);
    engine::Resources::SetRoot(res_);
  }

  void WriteSettings(const std::string& defaultCode, bool autoDetect, const std::vector<std::string>& supported) {
    WriteRaw(res_ / "Localization/Settings/LanguagesSettings.json",
             "{\"DefaultLanguageCode\": \"" + defaultCode + "\", \"AutoDetectLanguage\": " +
                 (autoDetect ? "true" : "false") + ", \"SupportedLanguages\": [" + QuotedList(supported) + "]}");
  }
  // A table whose one text names its language, so a test can tell which table is loaded.
  void WriteTable(const std::string& code, const std::string& extra = "") {
    WriteRaw(res_ / ("Localization/Text/" + code + ".json"),
             "{\"LanguageCode\": \"" + code + "\", \"TextValues\": {\"Hello\": \"hello-" + code + "\"" + extra + "}}");
  }
  void WriteTables(const std::vector<std::string>& codes) {
    for (const auto& c : codes) WriteTable(c);
  }

  std::unique_ptr<Localization::GoogleSheetsLocalizationController> Make() {
    return std::make_unique<Localization::GoogleSheetsLocalizationController>(&debug_);
  }
  std::string Saved() const {
    return engine::PrefsStore::Get().GetString(Localization::GoogleSheetsLocalizationController::kSavedLanguageCodeKey,
                                               "<none>");
  }

  std::filesystem::path res_;
  RecordingDebugService debug_;
};

}  // namespace localization_test
