// A small localization controller over in-memory tables, and a debug service that keeps its lines,
// for the localized components' tests.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/debug/IDebugService.h"
#include "app/localization/ILocalizationController.h"
#include "app/strings/StringExtensions.h"
#include "engine/core/Prefabs.h"

namespace test_support {

// Text lookups use the table of the current language alone; English never fills a gap.
class FakeLocalizationController : public Localization::ILocalizationController {
 public:
  using Table = std::map<std::string, std::string>;
  explicit FakeLocalizationController(std::map<std::string, Table> tables, std::string start = "en")
      : tables_(std::move(tables)), current_(std::move(start)) {}

  std::string DefaultLanguageCode() const override { return "en"; }
  std::string CurrentRawLanguageCode() const override { return current_; }
  std::string CurrentLanguageCode() const override { return current_; }
  // Hebrew is left out although it runs right to left, so this does not tell the text direction.
  bool IsArabic() const override { return current_ == "ar" || current_ == "fa-ir"; }
  std::string GetLanguageCode() const override { return "en"; }
  // The code is stored before the event fires, so a listener that reads the controller back
  // already gets the new language. The current code is not compared: a change to the same language
  // is recorded and announced too, which the tests use as a refresh.
  void LocalizationChange(const std::string& code, bool isManual) override {
    loads.emplace_back(code, isManual);
    current_ = code;
    OnLocalizationChange.Invoke(code);
  }
  bool HasText(const std::string& key) const override {
    auto t = tables_.find(current_);
    return t != tables_.end() && t->second.count(key) > 0;
  }
  // A missing table and a missing key both give an empty string; the HasText check also keeps the
  // two at() calls from throwing.
  std::string GetText(const std::string& key) override {
    if (!HasText(key)) return "";
    return tables_.at(current_).at(key);
  }
  // With "de" current, the key "badge" is looked up as Localization/Prefabs/de/badge; an
  // unregistered path gives an empty Prefab.
  engine::Prefab GetSceneObject(const std::string& key) override {
    std::string path = "Localization/Prefabs/" + current_ + "/" + key;
    return engine::Prefabs::Has(path) ? engine::Prefabs::Get(path) : engine::Prefab{};
  }

  std::vector<std::pair<std::string, bool>> loads;  // every LocalizationChange, in order

 private:
  std::map<std::string, Table> tables_;
  std::string current_;
};

class RecordingDebugService : public Common::IDebugService {
 public:
  void Initialize() override {}
  void Dispose() override {}
  void Log(const std::string& message) override { lines.push_back(message); }
  // The colour is written into the line itself, so an expected line has to include the color tags.
  void Log(const std::string& message, engine::Color color) override {
    lines.push_back(Common::Utils::StringExtensions::Color(message, color));
  }
  void Log(const std::string& tag, const std::string& message) override { lines.push_back(tag + ": " + message); }
  // Joins the tag first and then takes the coloured overload, so the tag ends up inside the
  // colour.
  void Log(const std::string& tag, const std::string& message, engine::Color color) override {
    Log(tag + ": " + message, color);
  }
  std::vector<std::string> lines;
};

}  // namespace test_support
