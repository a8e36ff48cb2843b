/*
 * Checks what the freemium and premium services answer through their common interface, and that
 * the installer binds the freemium one. After eager creation the container is asked by interface
 * and by class, and both must lead to the same object.
 */
#include <gtest/gtest.h>

#include "app/content/ContentServiceInstaller.h"
#include "app/content/PremiumContentService.h"
#include "engine/core/World.h"

using namespace Common::ContentService;

TEST(ContentService, VariantsAnswerForTheWholeRun) {
  struct Row {
    const IContentService& service;
    BuildType type;
    bool ads;
  };
  FreemiumContentService freemium;
  FreemiumContentService freemiumWithoutAds(false);
  PremiumContentService premium;
  for (const Row& r : {Row{freemium, BuildType::Freemium, true}, Row{freemiumWithoutAds, BuildType::Freemium, false},
                       Row{premium, BuildType::Premium, false}}) {
    EXPECT_EQ(r.service.BuildType(), r.type);
    EXPECT_TRUE(r.service.IsUnlockAll());
    EXPECT_EQ(r.service.AdsEnabled(), r.ads);
  }
  EXPECT_TRUE(FreemiumContentService::kAdsEnabled) << "advertising is on in this build";
}

TEST(ContentService, InstallerBindsTheFreemiumVariantEagerlyUnderItsInterface) {
  engine::World world;
  engine::di::Container c;
  ContentServiceInstaller::Install(c);
  c.CreateEagerInstances();
  auto& byInterface = c.Resolve<IContentService>();
  auto& bySelf = c.Resolve<FreemiumContentService>();
  // The upcast gives both pointers one type, since a base part need not share the address of the
  // whole object.
  EXPECT_EQ(&byInterface, static_cast<IContentService*>(&bySelf));
  EXPECT_EQ(byInterface.BuildType(), BuildType::Freemium);
  // Subscribers are allowed and never called.
  int heard = 0;
  byInterface.OnUnlockAll.Add([&] { ++heard; });
  byInterface.OnAdsDisabled.Add([&] { ++heard; });
  // The handlers are added first, so an event raised during initialization or in the first frame
  // would be counted.
  c.InitializeAll();
  world.Step(1.0 / 60);
  EXPECT_EQ(heard, 0);
}
