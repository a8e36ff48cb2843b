// Asset bundles: archives opened only when they are the pinned bundle (hash and CRC), cached by
// name and hash, and the dormant holder's caches and serving.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/debug/DebugService.h"
#include "app/graphicplatforms/GraphicPlatformController.h"
#include "app/graphicplatforms/PlatformsAtlasesHolder.h"
#include "content/ZlkDataHolder.h"
#include "content/assetbundles/AssetBundle.h"
#include "content/assetbundles/AssetBundlesHolder.h"
#include "content/assetbundles/Consts.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/di/Container.h"
#include "engine/render/Screen.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/Resources.h"
#include "tests/content/ContentFixture.h"

namespace {

using namespace Zlk::AssetBundles;
using test_support::ContentServer;

// The bundles of the served tree, with their hashes and CRCs as md5sum and zlib's crc32 give them.
struct Pinned {
  // Path below the content root, handed to the loader as it stands.
  const char* url;
  // The name under which the bundle is cached. It need not be the last part of the path: the HD
  // bundle's path ends in "hd-graphics_2".
  const char* name;
  const char* hash;
  uint32_t crc;
};
const Pinned kVoice{"Android/Creativity/AppsInfo/com.vantrel.toddlepaint/Resources/AssetBundles/voice/en", "en",
                    "b94d610a294965767e31afe66527e7d4", 1147499284u};
const Pinned kHd{"Android/Creativity/AppsInfo/com.vantrel.toddlepaint/Resources/AssetBundles/graphics/hd-graphics_2",
                 "hd-graphics", "4ad272c9b663479811574fcec0ed2bc0", 3187621882u};

// A tar archive in the ustar layout.
std::string Tar(const std::map<std::string, std::string>& files) {
  // Builds the archive in memory, entry by entry: a 512-byte header, the file's bytes, then zeros
  // up to the next multiple of 512. The map hands out the paths sorted, so the same files give the
  // same bytes.
  std::string out;
  for (const auto& [path, bytes] : files) {
    // Starting from zeros leaves the unused header fields empty and ends the shorter strings.
    char h[512] = {};
    // The name field holds 100 bytes and a longer path would be cut, so test paths have to stay
    // below that.
    std::memcpy(h, path.data(), std::min<size_t>(path.size(), 100));
    std::snprintf(h + 100, 8, "%07o", 0644);
    // The size is written as eleven octal digits and a closing NUL: 700 bytes become 00000001274.
    std::snprintf(h + 124, 12, "%011zo", bytes.size());
    std::snprintf(h + 136, 12, "%011o", 0);
    h[156] = '0';
    // Six bytes take in the NUL after "ustar"; the two version digits follow with no NUL of their
    // own.
    std::memcpy(h + 257, "ustar", 6);
    std::memcpy(h + 263, "00", 2);
    // The checksum is taken over the header with its own field filled with spaces, so this must
    // come before the sum and after all the other fields are set. The bytes are added as unsigned
    // values.
    std::memset(h + 148, ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    // Six octal digits and a NUL fill seven of the eight bytes; the last one keeps its space, as
    // the format expects.
    std::snprintf(h + 148, 8, "%06o", sum);
    out.append(h, 512);
    out += bytes;
    // For 700 bytes the remainder is 188, so 324 zeros follow and the entry fills two blocks. The
    // outer remainder keeps a size that is already a multiple of 512 from getting a whole block of
    // padding.
    out.append((512 - bytes.size() % 512) % 512, '\0');
  }
  // Two blocks of zeros mark the end of a tar archive. The tests of cut archives rely on these
  // being absent.
  out.append(1024, '\0');
  return out;
}

TEST(AssetBundleArchive, TheFilesOfAWholeArchiveAreReadByPath) {
  std::string error;
  // The second file has 700 bytes and so runs over a block boundary, while the first is padded
  // from 3 bytes to 512. Reading both checks the step over the padding as well as the size.
  auto bundle =
      AssetBundle::FromArchive("b", Tar({{"Voice/a.wav", "AAA"}, {"x/y/z.asset", std::string(700, 'z')}}), error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->Paths(), (std::vector<std::string>{"Voice/a.wav", "x/y/z.asset"}));
  ASSERT_TRUE(bundle->Find("Voice/a.wav"));
  EXPECT_EQ(*bundle->Find("Voice/a.wav"), "AAA");
  EXPECT_EQ(bundle->Find("x/y/z.asset")->size(), 700u);
  EXPECT_FALSE(bundle->Find("Voice/b.wav"));
  // Unload drops the files while the bundle object itself lives on, so a later Find has to come
  // back empty.
  bundle->Unload();
  EXPECT_FALSE(bundle->Find("Voice/a.wav"));
}

TEST(AssetBundleArchive, ABrokenOrEscapingArchiveIsRefusedWithWhy) {
  const std::string good = Tar({{"a.txt", "hello"}});
  // Changing the first letter of the name from a to b raises the true sum by one while the stored
  // checksum stays, so the header is sound in everything but its sum.
  std::string badSum = good;
  badSum[0] = 'b';
  // The good archive has 2048 bytes: header, one block for "hello", two end blocks. Its first 600
  // bytes hold the whole text but no end mark; its first 512 hold only a header promising five
  // bytes that do not follow. Each row names a fragment of the expected reason, so a refusal on
  // other grounds does not pass.
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"cut short", good.substr(0, 600), "no end"},
      {"a file past the end", good.substr(0, 512), "runs past the end"},
      {"a bad checksum", badSum, "checksum"},
      {"a climbing path", Tar({{"a/../../etc/x", "1"}}), "leaves the bundle"},
      {"an absolute path", Tar({{"/etc/x", "1"}}), "leaves the bundle"},
      {"no archive at all", std::string(2048, 'x'), "not a tar header"},
      {"nothing", "", "no end"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AssetBundle::FromArchive("b", c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.what << ": " << error;
  }
}

TEST(AssetBundleArchive, OnlyThePinnedHashAndCrcPass) {
  const std::string bytes = "The quick brown fox jumps over the lazy dog";
  // MD5 and CRC-32 of that sentence as every tool gives them.
  const std::string hash = "9e107d9d372bb6826bd81d3542a419d6";
  const uint32_t crc = 0x414FA339u;
  EXPECT_EQ(BundleHash(bytes), hash);
  EXPECT_EQ(BundleCrc(bytes), crc);
  EXPECT_EQ(BundleMismatch(bytes, hash, crc), "");
  // The hash is compared without regard to letter case, so a record may give it in capitals.
  EXPECT_EQ(BundleMismatch(bytes, "9E107D9D372BB6826BD81D3542A419D6", crc), "");
  // Only the last digit differs, which is enough for a refusal that names the hash.
  EXPECT_NE(BundleMismatch(bytes, "9e107d9d372bb6826bd81d3542a419d7", crc).find("hash"), std::string::npos);
  // Here the hash is right and the CRC is off by one, so the second check has to work by itself.
  EXPECT_NE(BundleMismatch(bytes, hash, crc + 1).find("CRC"), std::string::npos);
  EXPECT_NE(BundleMismatch(bytes + ".", hash, crc).find("hash"), std::string::npos);
}

class BundleDownloadTest : public content_test::ContentFixture {
 protected:
  // The world, the localization and the log of problems come from the content fixture; only the
  // loader is added here.
  BundleDownloadTest() {
    loader = world.CreateGameObject("ZlkWebLoader")->AddComponent<ZLK::Loader::ZlkWebLoader>();
    loader->SetLocalizationController(&localization);
  }
  struct Outcome {
    int successes = 0, failures = 0;
    std::shared_ptr<AssetBundle> bundle;
  };
  // Loads one bundle and runs frames until an answer is in. Hash and CRC are given apart from the
  // pinned record so that tests can ask for wrong ones, and an empty name means the record's own.
  Outcome Load(const Pinned& p, const std::string& hash, uint32_t crc, const std::string& name = "") {
    Outcome o;
    // The callbacks write into the local outcome, which is why this method waits for the answer
    // before it returns a copy.
    loader->LoadAssetBundle(
        p.url, name.empty() ? p.name : name, hash, crc,
        [&o](std::shared_ptr<AssetBundle> b) {
          ++o.successes;
          o.bundle = std::move(b);
        },
        [&o] { ++o.failures; });
    RunUntil([&o] { return o.successes + o.failures > 0; });
    return o;
  }
  // The path is made of name and hash, so another hash of the same bundle has its own file.
  std::string CachePath(const Pinned& p) const {
    return ZLK::Loader::ZlkWebLoader::GetAssetBundleCachePath(p.name, p.hash);
  }
  ZLK::Loader::ZlkWebLoader* loader = nullptr;
};

TEST_F(BundleDownloadTest, APinnedBundleIsDownloadedOnceThenOpenedFromTheCache) {
  ContentServer server;
  Point(server);
  Outcome first = Load(kVoice, kVoice.hash, kVoice.crc);
  ASSERT_EQ(first.successes, 1) << problems.Text();
  EXPECT_EQ(first.failures, 0);
  ASSERT_TRUE(first.bundle);
  EXPECT_TRUE(first.bundle->Contains("Voice/hello.wav"));
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{CachePath(kVoice)});
  // The cache holds the archive exactly as served, which lets the same hash and CRC be checked
  // again when it is opened later.
  EXPECT_EQ(ReadBytes(Cache(CachePath(kVoice))),
            ReadBytes(std::filesystem::path(ContentServer::TreeRoot()) / "vantrel" / kVoice.url));
  ASSERT_EQ(server.Requests().size(), 1u);

  // The same server stays up, so only the unchanged number of requests tells that this answer came
  // from the cache.
  Outcome second = Load(kVoice, kVoice.hash, kVoice.crc);
  ASSERT_EQ(second.successes, 1);
  EXPECT_TRUE(second.bundle->Contains("Voice/hello.wav"));
  EXPECT_EQ(server.Requests().size(), 1u) << "the cached copy was fetched again";
  EXPECT_TRUE(problems.Lines().empty()) << problems.Text();
}

TEST_F(BundleDownloadTest, ABundleThatIsNotThePinnedOneIsNeitherUsedNorCached) {
  ContentServer server;
  Point(server);
  // In the last row both hash and CRC are wrong and the hash is named, so it is checked first.
  // Flipping the lowest bit of the CRC in the second row leaves the hash right, so that only the
  // CRC can refuse the bundle.
  struct Case {
    const char* what;
    std::string hash;
    uint32_t crc;
    const char* why;
  } cases[] = {
      {"another hash", "00000000000000000000000000001234", kVoice.crc, "hash"},
      {"another CRC", kVoice.hash, kVoice.crc ^ 1u, "CRC"},
      {"the other bundle's pins", kHd.hash, kHd.crc, "hash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so a line logged by an earlier one cannot satisfy this check.
    test_support::LogCapture log(engine::LogLevel::Warning);
    Outcome o = Load(kVoice, c.hash, c.crc);
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failures, 1);
    // The refused download must leave no file behind, or the next load would find it under the
    // asked name and hash.
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_TRUE(log.Contains(std::string("not the pinned one (its ") + c.why)) << log.Text();
  }
}

TEST_F(BundleDownloadTest, ACachedCopyThatNoLongerMatchesIsFetchedAgainAndOtherHashesGo) {
  ContentServer server;
  Point(server);
  const std::string path = CachePath(kVoice);
  // The planted copy is a well-formed archive with the expected path inside, so only the
  // comparison with the pins can tell it from the real one.
  WriteBytes(Cache(path), Tar({{"Voice/hello.wav", "tampered"}}));
  // This is the same bundle name under another hash. After a successful load its file must be
  // gone, which leaves one cached copy per bundle.
  const std::string older =
      ZLK::Loader::ZlkWebLoader::GetAssetBundleCachePath(kVoice.name, "0123456789abcdef0123456789abcdef");
  WriteBytes(Cache(older), "an older bundle");
  Outcome o = Load(kVoice, kVoice.hash, kVoice.crc);
  ASSERT_EQ(o.successes, 1) << problems.Text();
  EXPECT_EQ(server.Requests().size(), 1u);
  // The file at the same path has been replaced by the fetched bundle, not merely skipped.
  EXPECT_EQ(BundleHash(ReadBytes(Cache(path))), kVoice.hash);
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{path});
  EXPECT_EQ(problems.Count("the cached bundle en is not the pinned one"), 1) << problems.Text();
}

TEST_F(BundleDownloadTest, NoServerAnUnreadableArchiveOrAnUnsafeNameFailsOnceWithALine) {
  {
    // With no server to reach, the load still has to end in one failure and a log line.
    PointNowhere();
    test_support::LogCapture log(engine::LogLevel::Warning);
    Outcome o = Load(kVoice, kVoice.hash, kVoice.crc);
    EXPECT_EQ(o.failures, 1);
    EXPECT_TRUE(log.Contains("could not be downloaded")) << log.Text();
  }
  ContentServer server({"*:/vantrel/*=html"});
  Point(server);
  {
    test_support::LogCapture log(engine::LogLevel::Warning);
    // This text has to match the page the server sends for the html fault byte for byte. Its own
    // hash and CRC are used as the pins, so the comparison passes and the failure comes from
    // opening the archive.
    const std::string html = "<!DOCTYPE html><html><body><h1>Maintenance</h1></body></html>\n";
    Outcome o = Load(kVoice, BundleHash(html), BundleCrc(html));
    EXPECT_EQ(o.failures, 1);
    EXPECT_TRUE(log.Contains("is unreadable")) << log.Text();
    // Matching the pins is not enough to be cached; the bytes must open as an archive too.
    EXPECT_TRUE(CacheFiles().empty());
  }
  const size_t asked = server.Requests().size();
  // Load reads an empty name as the record's own, so the empty entry is replaced by "a b", a name
  // with a space. The others climb out of the folder or hold a separator.
  for (const std::string name : {"../en", "", "en/x"}) {
    test_support::LogCapture log(engine::LogLevel::Warning);
    Outcome o = Load(kVoice, kVoice.hash, kVoice.crc, name.empty() ? "a b" : name);
    EXPECT_EQ(o.failures, 1) << name;
    EXPECT_TRUE(log.Contains("has no plain path")) << log.Text();
  }
  // The count is unchanged, so a refused name is turned down before any server is asked.
  EXPECT_EQ(server.Requests().size(), asked);
}

// Serves no assets and keeps the logged lines in order, so the cache's messages can be compared as
// a list.
class RecordingHolder : public Common::AssetBundles::IAssetBundleHolder {
 public:
  std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
  std::shared_ptr<engine::SpriteAtlas> LoadSpriteAtlas(const std::string&) override { return nullptr; }
  void Log(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

TEST(AssetBundleCacheTest, AnswersAreKeptWhileEnabledAndIgnoredOnceUnloaded) {
  RecordingHolder holder;
  std::string error;
  auto bundle = AssetBundle::FromArchive("en", Tar({{"a", "1"}}), error);
  AssetBundleCache cache("en", &holder);
  EXPECT_TRUE(cache.Enabled());
  // A failure does not close the cache: the success that follows is still taken and its bundle
  // kept.
  cache.OnLoadFail();
  cache.OnLoadSuccess(bundle);
  EXPECT_EQ(cache.Bundle(), bundle);
  EXPECT_EQ(holder.lines, (std::vector<std::string>{"Bundle load fail en", "Bundle load success en"}));
  cache.Unload();
  // Unloading disables the cache for good as far as late answers go, which covers a download that
  // finishes after its bundle was given up.
  EXPECT_FALSE(cache.Enabled());
  EXPECT_FALSE(cache.Bundle());
  EXPECT_FALSE(bundle->Find("a"));  // its assets go with it
  // The late answers are dropped without a log line, so the holder still has the two lines from
  // before.
  cache.OnLoadSuccess(AssetBundle::FromArchive("en", Tar({{"b", "2"}}), error));
  cache.OnLoadFail();
  EXPECT_FALSE(cache.Bundle());
  EXPECT_EQ(holder.lines.size(), 2u);
}

// Installed by hand (nothing in the app does): the voice bundle of the current language comes
// when the dataset updates, replaces the last one on a language change, and serves its clips.
class InstalledBundlesTest : public content_test::ContentFixture {};

TEST_F(InstalledBundlesTest, TheVoiceBundleOfTheLanguageIsLoadedOnADatasetUpdateAndServesItsClips) {
  ContentServer server;
  Point(server);
  engine::di::Container c;
  c.Bind<Localization::ILocalizationController>().FromInstance(&localization);
  c.Bind<ZLK::ZlkDataHolder>();
  auto* web = world.CreateGameObject("ZlkWebLoader")->AddComponent<ZLK::Loader::ZlkWebLoader>();
  web->SetLocalizationController(&localization);
  c.Bind<ZLK::Loader::ZlkWebLoader>().FromInstance(web);
  AssetBundlesInstaller::Install(c);
  auto& data = c.Resolve<ZLK::ZlkDataHolder>();
  // Platform, bundle id and category are set before the container is initialized, so they are in
  // place when the dataset update needs them to find the bundle.
  data.SetPlatform(ZLK::Platform::Android);
  data.BundleId = kOwnApp;
  data.CategoryId = kOwnCategory;
  c.CreateEagerInstances();
  c.InitializeAll();
  auto& holder = c.Resolve<AssetBundlesHolder>();
  // The voice part exists from the start, but with no bundle loaded a clip request gives null.
  ASSERT_TRUE(holder.Voice());
  EXPECT_FALSE(holder.LoadAudioClip("Voice/hello.wav"));

  // Setting this data is what starts the download. The record pins the served voice bundle, and
  // the second list is left empty.
  data.SetAssetBundlesData(std::make_shared<ZLK::Data::AssetBundlesData>(
      std::vector<ZLK::Data::AssetBundleData>{{"en", kVoice.hash, kVoice.crc}},
      std::vector<ZLK::Data::AssetBundleData>{}));
  // The current cache is unset until a load begins, so it is tested before its bundle is asked
  // for.
  RunUntil([&] { return holder.Voice()->CurrentBundleCache && holder.Voice()->CurrentBundleCache->Bundle(); });
  auto clip = holder.LoadAudioClip("Voice/hello.wav");
  ASSERT_TRUE(clip) << problems.Text();
  EXPECT_NEAR(clip->length(), 0.05f, 0.01f);
  EXPECT_FALSE(holder.LoadAudioClip("Voice/missing.wav"));

  // A language without a bundle record: the old bundle is unloaded and nothing is asked.
  const size_t asked = server.Requests().size();
  // The raw code is changed before the event is raised, so listeners that ask the localization and
  // those that use the event's argument see the same language.
  localization.raw = "de";
  localization.OnLocalizationChange.Invoke("de");
  // The condition is never true, so the full number of frames runs and a stray request would have
  // time to show up.
  RunUntil([] { return false; }, 5, 1.0 / 60, 10);
  // A new cache named after the language replaces the old one even though no bundle will come for
  // it.
  EXPECT_EQ(holder.Voice()->CurrentBundleCache->Name, "de");
  EXPECT_FALSE(holder.LoadAudioClip("Voice/hello.wav"));
  EXPECT_EQ(server.Requests().size(), asked);
  // Without an HD record shipped, nothing of the HD bundle is asked either.
  EXPECT_FALSE(holder.LoadSpriteAtlas("Characters.Vorlo.x2"));
  c.DisposeAll();
}

// The HD bundle: only an x2 device asks for it, with the record the app ships (not the server's
// list); its atlas records then serve the finer set's atlases the app itself lacks.
TEST_F(InstalledBundlesTest, AnX2DeviceLoadsTheShippedHdRecordsBundleAndItsAtlasesServeTheFinerSet) {
  ContentServer server;
  Point(server);
  test_support::TempFolder res("bundles-res");
  // The record list is keyed by platform, and the iOS row must be passed over on Android. Of the
  // two Android rows the second, with version 2, is the one expected below. It carries the real
  // hash and CRC of the served bundle, so the download passes the comparison.
  WriteBytes(res / "HdGraphicsAssetBundlesDictionary.json",
             std::string(R"({"IPhonePlayer": [{"Name": "ios-only", "Version": 1, "Hash": "x", "Crc": 1}],
                "Android": [{"Name": "old", "Version": 1, "Hash": "y", "Crc": 2},
                            {"Name": "hd-graphics", "Version": 2, "Hash": ")") +
                 kHd.hash + R"(", "Crc": )" + std::to_string(kHd.crc) + "}]}");
  // The resource root is global, so it is set back to the default at the end of the test.
  engine::Resources::SetRoot(res.path());
  engine::PrefsStore prefs(Data());

  // The two widths sit on either side of the border: 1600 by 900 counts as x2, one pixel less does
  // not.
  for (const auto& [width, asksHd] : {std::pair{1600, true}, std::pair{1599, false}}) {
    SCOPED_TRACE(width);
    // Stored preferences are cleared so that the second round does not start from what the first
    // may have saved.
    prefs.DeleteAll();
    // The size has to be set before the platform controller is resolved further down.
    engine::Screen::SetSize(width, 900);
    const size_t asked = server.Requests().size();
    engine::di::Container c;
    Common::DebugService debug;
    c.Bind<Common::IDebugService>().FromInstance(&debug);
    c.Bind<Localization::ILocalizationController>().FromInstance(&localization);
    c.Bind<ZLK::ZlkDataHolder>();
    auto* web = world.CreateGameObject("ZlkWebLoader")->AddComponent<ZLK::Loader::ZlkWebLoader>();
    web->SetLocalizationController(&localization);
    c.Bind<ZLK::Loader::ZlkWebLoader>().FromInstance(web);
    AssetBundlesInstaller::Install(c);
    c.BindInterfacesAndSelfTo<GraphicPlatforms::GraphicPlatformController>();
    c.Bind<GraphicPlatforms::PlatformsAtlasesHolder>();
    auto& data = c.Resolve<ZLK::ZlkDataHolder>();
    data.SetPlatform(ZLK::Platform::Android);
    data.BundleId = kOwnApp;
    data.CategoryId = kOwnCategory;
    c.Resolve<GraphicPlatforms::GraphicPlatformController>();
    c.Resolve<AssetBundlesHolder>();
    c.CreateEagerInstances();
    c.InitializeAll();
    auto& holder = c.Resolve<AssetBundlesHolder>();
    // The shipped record is found at both widths; the device decides only whether its bundle is
    // asked for.
    ASSERT_TRUE(c.Resolve<AssetBundlesLoader>().HdGraphicsRecord());
    EXPECT_EQ(c.Resolve<AssetBundlesLoader>().HdGraphicsRecord()->Name, "hd-graphics");

    // The dataset update starts the loading, but its lists are empty. A request for the HD bundle
    // can therefore only come from the shipped record.
    data.SetAssetBundlesData(std::make_shared<ZLK::Data::AssetBundlesData>());
    // For the narrower screen the condition holds at once, since there is nothing to wait for. For
    // the wider one the cache may still be unset and is checked first.
    RunUntil([&] {
      auto cache = holder.HdGraphics()->CurrentBundleCache;
      return !asksHd || (cache && cache->Bundle());
    });
    if (asksHd) {
      // Exactly one more request, and its path is that of the HD bundle, so the voice part has
      // asked for nothing.
      ASSERT_EQ(server.Requests().size(), asked + 1);
      EXPECT_EQ(server.Requests().back().path, std::string("/vantrel/") + kHd.url);
      auto atlas = holder.LoadSpriteAtlas("Characters.Vorlo.x2");
      ASSERT_TRUE(atlas) << problems.Text();
      EXPECT_EQ(atlas->folder(), "Art/Characters/Vorlo/x2");
      // The app's own records are not there (another resource root): the bundle's atlas serves x2.
      auto& atlases = c.Resolve<GraphicPlatforms::PlatformsAtlasesHolder>();
      // The atlas is asked for by its plain name with the platform given apart, while the holder
      // above took the full name ending in ".x2".
      auto served = atlases.GetSpriteAtlas(GraphicPlatforms::GraphicPlatform::x2, "Characters.Vorlo");
      ASSERT_TRUE(served);
      EXPECT_FLOAT_EQ(served->pixelsPerUnit(), 200);
      // An atlas the bundle does not contain gives null, even with the bundle loaded.
      EXPECT_FALSE(holder.LoadSpriteAtlas("Characters.Plinn.x2"));
    } else {
      EXPECT_EQ(server.Requests().size(), asked);
      // Not even an empty cache is made when the device does not want the HD set.
      EXPECT_FALSE(holder.HdGraphics()->CurrentBundleCache);
    }
    // Each round disposes its own container before the next one binds new objects to the same
    // world and localization.
    c.DisposeAll();
  }
  engine::Resources::SetRoot({});
}

}  // namespace
