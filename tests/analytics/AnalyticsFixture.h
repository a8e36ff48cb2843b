// A fresh run for the analytics layer's tests: a world stepped at the headless rate, a data folder
// and preference store of its own, and a container with the analytics bindings of the app over a
// recording debug service and in-memory texts. Tests read what reached the SDK stand-in from
// analytics.jsonl.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/core/FirebaseService.h"
#include "analytics/events/AnalyticsInstaller.h"
#include "app/files/SavesService.h"
#include "app/session/SessionService.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/localization/FakeLocalization.h"

namespace analytics_test {

inline test_support::FakeLocalizationController::Table EnglishTexts() {
  return {{"Common.AppName", "Toddle Paint"},
          {"Feedback.Mail.Title", "{0}: {1} {2} ({3})"},
          {"Feedback.Mail.Feedback", "Feedback"},
          {"Feedback.Mail.Rate", "Rating"},
          {"Feedback.Mail.Body", "{0}\n---\nDevice: {1}\nNetwork: {2}\nSystem: {3}\nLanguage: {4}\nDate: {5}"},
          {"Common.Allert.Attention", "Attention"},
          {"Popup.Rate.CloseWarning", "Close without rating?"},
          {"Popup.Rate.CloseWarning.NoButton", "Stay"},
          {"Popup.Rate.CloseWarning.YesButton", "Close"},
          {"Service.Push.Day01_var1", "d1a"},
          {"Service.Push.Day01_var2", "d1b"},
          {"Service.Push.Day03_var1", "d3a"},
          {"Service.Push.Day03_var2", "d3b"},
          {"Service.Push.Day07_var1", "d7a"},
          {"Service.Push.Day07_var2", "d7b"},
          {"Service.Push.Day14_var1", "d14a"},
          {"Service.Push.Day14_var2", "d14b"},
          {"Service.Push.Day21_var1", "d21a"},
          {"Service.Push.Day21_var2", "d21b"}};
}

class AnalyticsFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60;

  void SetUp() override {
    std::filesystem::create_directories(Data());
    engine::DataFolder::SetPath(Data());
    store = std::make_unique<engine::PrefsStore>(Data());
  }
  void TearDown() override {
    container.reset();
    store.reset();
  }
  std::filesystem::path Data() const { return folder.path() / "data"; }

  // The app's analytics bindings and what they lean on, then the initialisation pass.
  virtual void BindMore(engine::di::Container&) {}
  void Start(int cycle = 0) {
    if (cycle > 0) {
      Common::Architecture::SavesService saves({});
      saves.Initialize();
      saves.SetCycleNumber(cycle);
    }
    container = std::make_unique<engine::di::Container>();
    auto& c = *container;
    c.BindAs<test_support::RecordingDebugService, Common::IDebugService>().FromInstance(&debug);
    c.BindAs<test_support::FakeLocalizationController, Localization::ILocalizationController>().FromInstance(&texts);
    c.BindAs<SessionService, SessionService, engine::di::IInitializable>().FromNew([] { return false; });
    c.BindAs<Common::Architecture::SavesService, Common::Architecture::SavesService, engine::di::IInitializable>()
        .FromNew([&c](const std::string& v) {
          if (auto* p = c.TryResolve<Analytics::IAnalyticsUserProperties>())
            p->SetPropertyValue(Analytics::AnalyticsUserPropertyId::CycleNumber, v);
        });
    BindMore(c);
    Analytics::AnalyticsInstaller::Install<Analytics::FirebaseService>(c);
    c.CreateEagerInstances();
    c.InitializeAll();
  }
  // A restart: everything of the run goes, the preferences and files stay.
  void Restart() {
    container.reset();
    store.reset();
    store = std::make_unique<engine::PrefsStore>(Data());
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

  // Every record line the SDK stand-in wrote.
  std::vector<nlohmann::json> Records() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(Data() / engine::sdk::AnalyticsSdk::kLogFileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The values of the events' parameters, "Group=value", in order.
  std::vector<std::string> EventValues() const {
    std::vector<std::string> out;
    for (const auto& r : Records()) {
      if (r["kind"] != "event") continue;
      for (const auto& p : r["parameters"])
        out.push_back(p["name"].get<std::string>() + "=" +
                      (p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump()));
    }
    return out;
  }
  std::vector<std::string> PropertyValues() const {
    std::vector<std::string> out;
    for (const auto& r : Records())
      if (r["kind"] == "user_property")
        out.push_back(r["name"].get<std::string>() + "=" + r["value"].get<std::string>());
    return out;
  }
  template <typename T>
  T& Get() {
    return container->Resolve<T>();
  }

  test_support::TempFolder folder{"analytics"};
  test_support::LogCapture problems{engine::LogLevel::Warning};
  std::unique_ptr<engine::PrefsStore> store;
  test_support::RecordingDebugService debug;
  test_support::FakeLocalizationController texts{
      {{"en", EnglishTexts()},
       {"de",
        {{"Common.AppName", "Malen"}, {"Feedback.Mail.Rate", "Bewertung"}, {"Feedback.Mail.Title", "{0}: {1} {7}"}}}}};
  // Goes before the services above, which its objects still reach while they go.
  engine::World world;
  std::unique_ptr<engine::di::Container> container;
};

}  // namespace analytics_test
