/*
 * Checks how support mail addresses and legal and store links are derived from a JSON data file
 * and an application id. The mail tests go from parsed text through team selection to an address,
 * first on in-memory data, then through Initialize, which reads the data under the resource root.
 * The link test writes a data file for each case and compares the built addresses. The root and
 * the application id are set through static calls, so they must be in place before the code that
 * reads them runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/platform/AppPlatform.h"
#include "app/vantrel/ServicesIds.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "engine/core/RunContext.h"
#include "engine/storage/Resources.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Common::Vantrel::VantrelTeamHolder;
using Common::Vantrel::Data::ParseVantrelData;

const char* kTeams = R"({"Teams": [
  {"Tag": "art", "TeamId": "VT1", "Applications": [
    {"Tag": "paint", "BundleIds": ["com.maker.paint"]},
    {"Tag": "paint-again", "BundleIds": ["com.maker.paint", "com.maker.shared"]}]},
  {"Tag": "games", "TeamId": "NoSuchTeam", "Applications": [
    {"Tag": "puzzle", "BundleIds": ["com.maker.puzzle", "com.maker.shared"]}]},
  {"Tag": "bad@tag", "TeamId": "VT3", "Applications": [{"Tag": "odd", "BundleIds": ["com.maker.odd"]}]}
]})";

// The first team in file order with an app holding the id exactly; no match is the general address.
TEST(VantrelTeamHolder, MatchesTheFirstTeamWithTheExactApplicationId) {
  struct Case {
    const char* id;
    const char* team;  // "" for none
    const char* application;
    const char* mail;
  };
  // The near misses rule out loose matching: com.maker.Paint differs only in case, and
  // com.maker.pain is a prefix of a listed id.
  const Case cases[] = {
      {"com.maker.paint", "art", "paint", "support-art@vantrel.example"},
      {"com.maker.shared", "art", "paint-again", "support-art@vantrel.example"},
      {"com.maker.puzzle", "games", "puzzle", "support-games@vantrel.example"},
      {"com.maker.Paint", "", "", "support@vantrel.example"},
      {"com.maker.pain", "", "", "support@vantrel.example"},
      {"", "", "", "support@vantrel.example"},
      {"com.maker.odd", "", "", "support@vantrel.example"},  // a tag no mail address can hold
  };
  std::string error;
  auto data = ParseVantrelData(kTeams, error);
  ASSERT_TRUE(data) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A new holder for each case keeps one selection from carrying over into the next.
    VantrelTeamHolder holder(c.id);
    holder.Select(*data);
    // A null team reads as an empty string, which is how the table writes "none".
    EXPECT_EQ(holder.TeamData() ? holder.TeamData()->Tag : "", c.team);
    EXPECT_EQ(holder.ApplicationData() ? holder.ApplicationData()->Tag : "", c.application);
    EXPECT_EQ(holder.GetSupportEmail(), c.mail);
  }
}

TEST(VantrelTeamHolder, TheShippedDataKnowsThisApp) {
  VantrelTeamHolder holder;
  // Capturing starts before Initialize so that warnings logged while loading are counted.
  test_support::LogCapture log(engine::LogLevel::Warning);
  holder.Initialize();
  ASSERT_NE(holder.TeamData(), nullptr);
  EXPECT_EQ(holder.GetSupportEmail(), "support-" + holder.TeamData()->Tag + "@vantrel.example");
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

// Start-up goes on without the file: one line, and the general address.
TEST(VantrelTeamHolder, AMissingOrBrokenFileFallsBackToTheGeneralAddressWithOneLine) {
  // In order: no file at all, JSON cut short, an array where an object belongs, and a number as a
  // tag. The cast gives the null entry the same type as the literals, which the braced list needs
  // to deduce its element type.
  for (const char* content :
       {static_cast<const char*>(nullptr), "{\"Teams\": [", "[1, 2]", "{\"Teams\": [{\"Tag\": 3}]}"}) {
    SCOPED_TRACE(content ? content : "missing");
    test_support::TempFolder root("vantrel");
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // Initialize reads it.
    if (content) std::ofstream(root / "Vantrel.json") << content;
    engine::Resources::SetRoot(root.path());
    VantrelTeamHolder holder(Common::AppPlatform::kApplicationIdentifier);
    test_support::LogCapture log(engine::LogLevel::Warning);
    holder.Initialize();
    EXPECT_EQ(holder.TeamData(), nullptr);
    EXPECT_EQ(holder.GetSupportEmail(), VantrelTeamHolder::DefaultSupportEmail);
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_EQ(log.Count("support mail goes to support@vantrel.example"), 1);
    // Clears the root so that later tests don't look in this iteration's folder.
    engine::Resources::SetRoot({});
  }
}

// Hosts and ids are settings of the data file; one that is not a plain https host is refused.
TEST(ServicesIds, AddressesComeFromTheDataFileAndRefuseWhatIsNotHttps) {
  struct Case {
    const char* services;
    const char* privacy;
    const char* publisher;
    // Warning lines expected, one for each refused setting. The second case gives 2, for the http
    // host and the id containing "&"; its absent StoreHost takes the default without a warning.
    int refused;
  };
  const Case cases[] = {
      {R"({"WebHost": "https://legal.maker.example", "StoreHost": "https://store.example", "DeveloperId": "Maker+Co"})",
       "https://legal.maker.example/privacy-policy.html", "https://store.example/store/apps/dev?id=Maker+Co", 0},
      {R"({"WebHost": "http://legal.maker.example", "DeveloperId": "x&y=1"})",
       "https://www.vantrel.example/privacy-policy.html", "https://play.google.com/store/apps/dev?id=Vantrel", 2},
      {R"({"WebHost": "javascript:alert(1)//", "StoreHost": 7})", "https://www.vantrel.example/privacy-policy.html",
       "https://play.google.com/store/apps/dev?id=Vantrel", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.services);
    engine::RunScope run;
    test_support::TempFolder root("services");
    std::ofstream(root / "Vantrel.json") << R"({"Teams": [], "Services": )" << c.services << "}";
    engine::Resources::SetRoot(root.path());
    test_support::LogCapture log(engine::LogLevel::Warning);
    EXPECT_EQ(Common::ServicesIds::PrivacyPolicyUrl(), c.privacy);
    EXPECT_EQ(Common::ServicesIds::PublucherURL(), c.publisher);
    // Checked after both links are built, so a refusal from either one is in the count.
    EXPECT_EQ(log.Lines().size(), static_cast<size_t>(c.refused)) << log.Text();
  }
  // Must come before VotingURL, whose link carries this id.
  Common::AppPlatform::SetApplicationIdentifier("com.maker.paint");
  EXPECT_EQ(Common::ServicesIds::VotingURL(), "market://details?id=com.maker.paint");
  EXPECT_EQ(Common::ServicesIds::TermOfUseUrl(), "https://www.vantrel.example/terms-of-use.html");
}

}  // namespace
