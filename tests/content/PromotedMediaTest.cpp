// The local content server's media for the promoted apps: every file an app's record points to
// (by its languages and banner type) is served, pictures that decode within the remote cap and
// mp4 clips, and the server answers with the very bytes the build made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/loader/LoadPath/LoadPaths.h"
#include "content/loader/RemoteImage.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "support/ContentServer.h"

namespace ZLK::Loader {
namespace {
namespace fs = std::filesystem;
using Advertisment::AdType;
using Crosspromo::Icon::CrosspromoIconType;
using test_support::ContentServer;

// Reads in binary mode so the bytes compare exactly with what the server sends. A file that cannot
// be opened gives an empty string, which the size checks in the tests then catch.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With exceptions turned off, text that does not parse gives a discarded value instead of a throw.
nlohmann::json Json(const fs::path& p) { return nlohmann::json::parse(Bytes(p), nullptr, false); }

struct Media {
  std::string url;  // relative to the content root
  bool clip;
};

// What the media queue asks for, per promoted app of the tree.
std::vector<Media> MediaOfTree(const std::string& platformName, Platform platform) {
  std::vector<Media> all;
  const fs::path root = fs::path(ContentServer::TreeRoot()) / "vantrel" / platformName;
  const nlohmann::json platformData = Json(root / "PlatformData.json");
  for (const auto& category : platformData["CategoriesData"]) {
    const std::string cat = category["CategoryId"];
    for (const auto& app : category["AppsList"]) {
      const std::string bundle = app["BundleId"];
      const nlohmann::json info = Json(root / cat / "AppsInfo" / bundle / "AppInfo.json");
      std::vector<nlohmann::json> localizations = info["AppLocalizationData"]["List"];
      // The default localization is kept outside the list, so it is appended here to have its
      // three files checked like the others.
      localizations.push_back(info["AppLocalizationData"]["Default"]);
      for (const auto& l : localizations) {
        const std::string lang = l["LanguageCode"];
        const bool video = l["BannerType"] == "Video";
        // Only the banner can be either kind, chosen by BannerType; an interstitial is a picture
        // and a rewarded ad a clip whatever the record says. A Video record in de thus gives
        // Banner_de.mp4, Interstitial_de.png and Rewarded_de.mp4.
        all.push_back(
            {LoadPaths::GetCrosspromoResourceUrl(platform, cat, bundle, AdType::Banner, lang, video ? ".mp4" : ".png"),
             video});
        all.push_back(
            {LoadPaths::GetCrosspromoResourceUrl(platform, cat, bundle, AdType::Interstitial, lang, ".png"), false});
        all.push_back(
            {LoadPaths::GetCrosspromoResourceUrl(platform, cat, bundle, AdType::Rewarded, lang, ".mp4"), true});
      }
      // Icons carry no language, so they are added once per app, outside the loop over
      // localizations.
      all.push_back({LoadPaths::GetCrosspromoIconUrl(platform, cat, bundle, CrosspromoIconType::Big), false});
      all.push_back({LoadPaths::GetCrosspromoIconUrl(platform, cat, bundle, CrosspromoIconType::Small), false});
    }
  }
  return all;
}

TEST(PromotedMedia, EveryFileARecordPointsToIsMadeAndUsable) {
  if (ContentServer::MediaRoot().empty()) GTEST_SKIP() << "built without the tools";
  struct Row {
    std::string name;
    Platform platform;
  } rows[] = {{"Android", Platform::Android}, {"iOS", Platform::iOS}};
  for (const Row& r : rows) {
    const std::vector<Media> media = MediaOfTree(r.name, r.platform);
    // 5 × 3 × 3 = 45 entries, before the icons. Without this floor an empty tree would let the
    // loop below pass with nothing checked.
    ASSERT_GE(media.size(), 5u * 3 * 3) << "five apps, three languages, three kinds at least";
    for (const Media& m : media) {
      SCOPED_TRACE(m.url);
      ASSERT_FALSE(m.url.empty());
      const std::string bytes = Bytes(fs::path(ContentServer::MediaRoot()) / "vantrel" / m.url);
      ASSERT_GT(bytes.size(), 100u);
      if (m.clip) {
        // An mp4 file opens with a four-byte box size followed by the box type, so ftyp stands at
        // bytes 4 to 7. The size check above also keeps substr within the string.
        EXPECT_EQ(bytes.substr(4, 4), "ftyp") << "an mp4 file";
      } else {
        // Starts at 1x1, so a width above 1 afterwards shows that the picture really replaced it.
        engine::Texture texture(1, 1);
        EXPECT_TRUE(DecodeRemoteImage(bytes, texture));
        EXPECT_GT(texture.width(), 1);
      }
    }
  }
}

TEST(PromotedMedia, TheServerAnswersWithTheMadeFiles) {
  ContentServer server;
  ASSERT_TRUE(server.running());
  // Comes after the server is up, because connectTo() is asked of the running instance.
  ASSERT_TRUE(engine::net::Http::Configure({server.connectTo(), ContentServer::CaFile()}));
  const std::string base = "/vantrel/Android/Creativity/AppsInfo/com.vantrel.dinodraw/Resources/";
  const char* files[] = {"Banner/Banner_de.mp4", "Rewarded/Rewarded_en.mp4", "Interstitial/Interstitial_ru.png",
                         "IconBig.png", "IconSmall.png"};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    std::vector<engine::net::HttpResponse> got;
    engine::net::HttpRequest request;
    request.url = ContentServer::Url("cdn", base + f);
    engine::net::Http::Get(request, [&](const engine::net::HttpResponse& r) { got.push_back(r); });
    // The callback fills got while requests are polled. The loop ends when nothing is in flight,
    // or after 600 rounds, so a stuck request fails the count below instead of hanging the test.
    for (int i = 0; i < 600 && engine::net::Http::InFlight() > 0; ++i) engine::net::Http::Poll(50);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].ok()) << got[0].message;
    const std::string made = Bytes(ContentServer::MediaRoot() + base + f);
    EXPECT_GT(made.size(), 100u);
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not the binary
    // contents.
    EXPECT_TRUE(got[0].body == made) << "served " << got[0].body.size() << " bytes, made " << made.size();
  }
  // One request per file: a retry or a doubled fetch would show up here.
  EXPECT_EQ(server.Requests().size(), std::size(files));
}

}  // namespace
}  // namespace ZLK::Loader
