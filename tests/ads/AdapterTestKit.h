// What the network adapter tests share: one network's adapter over the real ad behaviour, every
// app-level event and zone event written down in the order it reached the main thread, and the
// stand-in SDK's call log read back without its times and threads.
#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/MediationAdBehavior.h"
#include "ads/MediationAdapters.h"
#include "engine/core/RunContext.h"
#include "engine/sdk/AdSdk.h"
#include "tests/ads/AdsFakes.h"
#include "tests/support/TempFolder.h"

namespace ads_test {

inline ZLK::Data::MediationZoneData ZoneRecord(MediationNetwork network, const std::string& id) {
  ZLK::Data::MediationZoneData record;
  record.Network = network;
  record.DefaultZoneId = id;
  return record;
}

struct NetworkKit {
  NetworkKit() {
    engine::sdk::AdSdk::SetLogFile((folder / "sdk.log").string());
    auto& b = behavior;
    b.OnLoaded.Add([this](std::string id, AdType t) { Note("Loaded " + id + " " + ValueName(t)); });
    b.OnFailedLoad.Add(
        [this](std::string id, AdType t, std::string e) { Note("FailedLoad " + id + " " + ValueName(t) + " " + e); });
    b.OnShowed.Add([this](std::string id, AdType t, std::string) { Note("Showed " + id + " " + ValueName(t)); });
    b.OnClosed.Add([this](std::string id, AdType t) { Note("Closed " + id + " " + ValueName(t)); });
    b.OnFailedShowed.Add([this](std::string id, AdType t) { Note("FailedShowed " + id + " " + ValueName(t)); });
    b.OnClicked.Add([this](std::string id, AdType t) { Note("Clicked " + id + " " + ValueName(t)); });
    b.OnRewardRecieved.Add([this](std::string id, std::string) { Note("Reward " + id); });
  }
  ~NetworkKit() { engine::sdk::AdSdk::WaitIdle(); }

  template <typename A>
  std::unique_ptr<A> Adapter(ZLK::ZlkDataHolder* holder = nullptr, Advertisment::IAskForConsent* consent = nullptr) {
    auto adapter = std::make_unique<A>();
    Adapters::AdapterServices services;
    services.debugService = &debug;
    services.askForConsent = consent;
    services.zlkDataHolder = holder;
    services.mediationAdBehavior = &behavior;
    adapter->Attach(services);
    return adapter;
  }

  // Writes the zone's own events down beside the app-level ones.
  void Watch(IAdsZone& zone) {
    const std::string id = zone.ZoneData().ZoneId;
    zone.OnLoad.Add([this, id] { Note("OnLoad " + id); });
    zone.OnFailedLoad.Add([this, id] { Note("OnFailedLoad " + id); });
  }

  // What the SDK threads handed over, run on the main thread.
  void Settle() {
    engine::sdk::AdSdk::WaitIdle();
    Drain(3);
  }

  // "kind what network type placement [detail]" per log line, optionally only one kind.
  std::vector<std::string> SdkLog(const std::string& kind = "") const {
    std::vector<std::string> out;
    std::ifstream in(folder / "sdk.log");
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields{""};
      for (char ch : line) {
        if (ch == '\t') fields.emplace_back();
        else fields.back() += ch;
      }
      if (fields.size() < 7 || (!kind.empty() && fields[2] != kind)) continue;
      std::string text = fields[2];
      for (size_t i = 3; i < fields.size(); ++i)
        if (!fields[i].empty()) text += " " + fields[i];
      out.push_back(text);
    }
    return out;
  }
  // The threads of the log's lines of `kind`.
  std::vector<std::string> SdkThreads(const std::string& kind) const {
    std::vector<std::string> out;
    std::ifstream in(folder / "sdk.log");
    for (std::string line; std::getline(in, line);) {
      std::stringstream ss(line);
      std::string time, thread, k;
      std::getline(ss, time, '\t');
      std::getline(ss, thread, '\t');
      std::getline(ss, k, '\t');
      if (k == kind) out.push_back(thread);
    }
    return out;
  }

  void Note(const std::string& line) {
    mainOnly = mainOnly && engine::MainThreadDispatcher::Instance().IsMainThread();
    events.push_back(line);
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  engine::RunScope run;  // first: every kit is a run of its own, SDK stand-ins included
  test_support::TempFolder folder{"adapters"};
  FakeDebug debug;
  MediationAdBehavior behavior;
  std::vector<std::string> events;
  bool mainOnly = true;
};

using Strings = std::vector<std::string>;

}  // namespace ads_test
