/*
 * Feeds attribution JSON to the iOS plugin helper and watches both exits: a parsed record reaches
 * ProcessResult, and a failure reaches the error log. A derived helper counts and keeps the
 * results, and the fixture sets the platform before creating it on a game object.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/ios/IadPluginHelper.h"
#include "app/platform/AppPlatform.h"
#include "tests/app/AppWorldFixture.h"

using namespace Native::iOS::IadPlugin;
using Common::AppPlatform;
using Common::RuntimePlatform;

namespace {

// Overrides the result hook, so results tells whether parsing got as far as handing over a record.
class RecordingHelper : public IadPluginHelper {
 public:
  int results = 0;
  IadData last;

 protected:
  void ProcessResult(const IadData& data) override {
    ++results;
    last = data;
  }
};

class IadPluginHelperTest : public app_test::AppWorldFixture {
 protected:
  IadPluginHelperTest() {
    AppPlatform::Set(RuntimePlatform::IPhonePlayer);
    helper = world.CreateGameObject("iad")->AddComponent<RecordingHelper>();
  }
  RecordingHelper* helper = nullptr;
};

}  // namespace

TEST_F(IadPluginHelperTest, ReadsTheAttributionRecord) {
  helper->OnResult(R"({"Version3.1": {
      "iad-attribution": "true", "iad-org-name": "Org", "iad-campaign-id": "1234",
      "iad-keyword-matchtype": "Broad", "iad-click-date": "2020-04-08T17:18:29Z",
      "iad-purchase-date": "2020-04-08T17:20:00.500+02:00", "iad-conversion-date": null}})");
  ASSERT_EQ(helper->results, 1);
  EXPECT_TRUE(problems.empty());
  ASSERT_TRUE(helper->last.Attributes);
  const IadAttributes& a = *helper->last.Attributes;
  EXPECT_EQ(a.IadAttribution, "true");
  EXPECT_EQ(a.IadOrgName, "Org");
  EXPECT_EQ(a.IadCampaignId, "1234");
  EXPECT_EQ(a.IadKeywordMatchtype, "Broad");
  // This key is absent from the JSON and reads as an empty string, while the null conversion date
  // below stays unset.
  EXPECT_EQ(a.IadKeyword, "");
  EXPECT_FALSE(a.IadConversionDate);
  using namespace std::chrono;
  ASSERT_TRUE(a.IadClickDate);
  EXPECT_EQ(duration_cast<seconds>(a.IadClickDate->time_since_epoch()).count(), 1586366309);
  ASSERT_TRUE(a.IadPurchaseDate);
  // The offset is applied: 17:20:00.500 at +02:00 is 15:20:00.500 UTC, and the half second
  // survives as 500 ms.
  EXPECT_EQ(duration_cast<milliseconds>(a.IadPurchaseDate->time_since_epoch()).count(), 1586359200500);
}

TEST_F(IadPluginHelperTest, FailuresGoToTheErrorLog) {
  struct Row {
    const char* json;
    const char* logged;
  };
  // A number is not turned into text, and 30 February is refused although it has the right shape.
  const Row rows[] = {
      {"null", "IadPlugin error: IadData is null after deserialization"},
      {"{not json", "IadPlugin error: "},
      {R"({"Version3.1": {"iad-click-date": "yesterday"}})", "IadPlugin error: 'yesterday' is not a date-time"},
      {R"({"Version3.1": {"iad-keyword": 12}})", "IadPlugin error: \"iad-keyword\" is not a string"},
      {R"({"Version3.1": {"iad-click-date": "2020-02-30T00:00:00Z"}})", "is not a date-time"},
  };
  for (const Row& r : rows) {
    problems.clear();
    helper->OnResult(r.json);
    EXPECT_TRUE(Logged(r.logged)) << r.json;
  }
  // None of the bad rows may reach ProcessResult, not even with a partly filled record.
  EXPECT_EQ(helper->results, 0);
  helper->OnError("denied");
  EXPECT_TRUE(Logged("IadPlugin error: denied"));
}

TEST_F(IadPluginHelperTest, StaysSilentOnAndroid) {
  // The helper already exists when the platform changes, so the check has to happen at each call.
  // The valid record in the last call is dropped too.
  AppPlatform::Set(RuntimePlatform::Android);
  helper->OnResult("{not json");
  helper->OnError("denied");
  helper->OnResult(R"({"Version3.1": {}})");
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(helper->results, 0);
}
