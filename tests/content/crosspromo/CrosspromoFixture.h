// A load manager over a real web loader and a data holder that knows the catalogue of the served
// tree, for the cross-promotion tests; the lists are stored by the test.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "content/ZlkDataHolder.h"
#include "content/ZlkLoadersFactory.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/data/RecordJson.h"
#include "engine/di/Container.h"

namespace crosspromo_test {

inline const std::string kRoot = "/vantrel/Android/";
// Joins without adding a slash after `kRoot`, which already ends in one: "Learning", "a", "x.png"
// gives "/vantrel/Android/Learning/AppsInfo/a/x.png".
inline std::string AppPath(const std::string& category, const std::string& app, const std::string& file) {
  return kRoot + category + "/AppsInfo/" + app + "/" + file;
}

class CrosspromoFixture : public content_test::ContentFixture {
 protected:
  // The loader is bound before the factory is built on the container. The manager is not made
  // here, so a test can fill `holder` first.
  CrosspromoFixture() {
    web = world.CreateGameObject("ZlkWebLoader")->AddComponent<ZLK::Loader::ZlkWebLoader>();
    web->SetLocalizationController(&localization);
    container.Bind<ZLK::Loader::ZlkWebLoader>().FromInstance(web);
    factory = std::make_unique<ZLK::ZlkLoadersFactory>(container);
    holder.SetPlatform(ZLK::Platform::Android);
    std::string error;
    holder.SetPlatformData(ZLK::Data::ParseDocument<ZLK::Data::PlatformData>(
        ReadBytes(std::string(test_support::ContentServer::TreeRoot()) + kRoot + "PlatformData.json"), error));
  }

  // Set hands over the collaborators before Initialize starts the manager; keep that order.
  void StartManager() {
    manager = world.CreateGameObject("CrosspromoLoadManager")->AddComponent<ZLK::Crosspromo::CrosspromoLoadManager>();
    manager->Set(&holder, &localization, factory.get(), web);
    manager->Initialize();
  }

  // Fills just the Default entry; `others` is taken by value and moved in.
  static std::shared_ptr<ZLK::Data::BackFillData> BackFill(const std::string& main, std::vector<std::string> others,
                                                           const std::string& language = "en") {
    auto data = std::make_shared<ZLK::Data::BackFillData>();
    data->Default = std::make_shared<ZLK::Data::BackFillLocalizationData>();
    data->Default->LanguageCode = language;
    data->Default->MainApp = main;
    data->Default->OtherApps = std::move(others);
    return data;
  }

  // The media the manager is done with: both queues idle.
  bool Idle() const {
    // Needs StartManager first, as `manager` is dereferenced. Requests in flight are counted too,
    // so one outside both queues still reads as busy.
    return !manager->AppInfos()->Active() && !manager->Resources()->Active() && engine::net::Http::InFlight() == 0;
  }

  // Declared before `factory`, which is built on it and so is destroyed first.
  engine::di::Container container;
  ZLK::Loader::ZlkWebLoader* web = nullptr;
  std::unique_ptr<ZLK::ZlkLoadersFactory> factory;
  ZLK::ZlkDataHolder holder;
  // Null until StartManager; the object belongs to the world, not to this fixture.
  ZLK::Crosspromo::CrosspromoLoadManager* manager = nullptr;
};

}  // namespace crosspromo_test
