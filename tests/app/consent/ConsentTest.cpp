#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/age/COPPA.h"
#include "app/consent/AskForConsent.h"
#include "app/consent/WithOutConsent.h"
#include "engine/platform/DeviceLocale.h"
#include "tests/app/files/AppStorageFixture.h"

namespace {

using Advertisment::AskForConsent;

class ConsentTest : public app_test::AppStorageFixture {
 protected:
  COPPA coppa;
};

// What the ad networks are told, by region, stored age and stored answer. Outside the listed
// regions nobody is asked; without an age the user is taken for a child there too.
TEST_F(ConsentTest, AskForConsentByRegionAgeAndStoredAnswer) {
  struct Case {
    const char* locale;
    std::optional<int> age;
    std::optional<bool> answer;  // recorded with SetConsentResult
    bool exists;
    bool result;
  };
  const Case cases[] = {
      {"fr_FR", 15, true, true, false},         // a child: "no", whatever was answered
      {"fr_FR", 0, std::nullopt, true, false},  // a stored 0 is an age
      {"de_DE", std::nullopt, std::nullopt, false, false},
      {"de_DE", std::nullopt, true, true, true},
      {"de_DE", std::nullopt, false, true, false},
      {"el_GR", 16, std::nullopt, false, false},  // exactly 16: the stored answer decides
      {"el_GR", 16, true, true, true},
      {"en_US", 30, false, true, false},
      {"ja_JP", 30, std::nullopt, true, true},  // not listed: no question, consent
      {"ja_JP", 15, std::nullopt, true, false},
      {"ja_JP", std::nullopt, std::nullopt, true, false},  // no age yet: not given
      {"ja_JP", std::nullopt, true, true, false},
      {"de", 30, std::nullopt, true, true},  // no region is no listed region
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " age " + (c.age ? std::to_string(*c.age) : "none") + " answer " +
                 (c.answer ? (*c.answer ? "yes" : "no") : "none"));
    store_->DeleteAll();
    ASSERT_TRUE(engine::DeviceLocale::Set(c.locale));
    if (c.age) coppa.SetAge(*c.age);
    AskForConsent consent(&coppa);
    if (c.answer) consent.SetConsentResult(*c.answer);
    EXPECT_EQ(consent.ConsentExists(), c.exists);
    EXPECT_EQ(consent.ConsentResult(), c.result);
  }
}

TEST_F(ConsentTest, AnAnswerIsRaisedKeptAndCleared) {
  ASSERT_TRUE(engine::DeviceLocale::Set("de_DE"));
  AskForConsent consent(&coppa);
  std::vector<bool> heard;
  consent.OnConsentAnswer.Add([&](bool given) { heard.push_back(given); });
  consent.SetConsentResult(true);
  EXPECT_EQ(heard, std::vector<bool>{true});
  OpenStore();
  EXPECT_TRUE(AskForConsent(&coppa).ConsentResult()) << "kept across a restart";
  consent.ClearValues();
  EXPECT_FALSE(consent.ConsentExists());
  EXPECT_FALSE(consent.ConsentResult());
  // An age entered later counts at once.
  consent.SetConsentResult(true);
  coppa.SetAge(9);
  EXPECT_FALSE(consent.ConsentResult());
}

TEST_F(ConsentTest, WithoutAStoredAgeServiceConsentIsNotGiven) {
  ASSERT_TRUE(engine::DeviceLocale::Set("ja_JP"));
  AskForConsent consent(static_cast<COPPA*>(nullptr));
  EXPECT_FALSE(consent.ConsentResult());
}

TEST_F(ConsentTest, WithOutConsentAlwaysHasTheAnswerNo) {
  Advertisment::WithOutConsent consent;
  int raised = 0;
  consent.OnConsentAnswer.Add([&](bool) { ++raised; });
  consent.SetConsentResult(true);
  EXPECT_TRUE(consent.ConsentExists());
  EXPECT_FALSE(consent.ConsentResult());
  consent.ClearValues();
  EXPECT_TRUE(consent.ConsentExists());
  EXPECT_EQ(raised, 0);
}

}  // namespace
