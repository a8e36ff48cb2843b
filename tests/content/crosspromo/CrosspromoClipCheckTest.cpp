// A downloaded clip is kept only when the player's decoder opens it and finds a video stream: the
// box check before it lets through bodies that are shaped like a clip but hold none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/crosspromo/CrosspromoFixture.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "support/TempFolder.h"

namespace ZLK::Crosspromo {
namespace {

TEST(CrosspromoClipCheck, OnlyAClipTheDecoderOpensIsKept) {
  test_support::TempFolder folder{"clips"};
  std::ifstream in(
      test_support::ContentServer::MediaRoot() +
          crosspromo_test::AppPath("Learning", "com.vantrel.countingtrain", "Resources/Rewarded/Rewarded_en.mp4"),
      std::ios::binary);
  const std::string served{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(served.empty());
  const std::string ftyp(
      "\0\0\0\x18"
      "ftypmp42\0\0\0\0mp42isom",
      24);
  const std::string mdat(
      "\0\0\0\x10"
      "mdat12345678",
      16);
  struct Case {
    const char* name;
    std::string bytes;
    bool boxesPass, kept;
  } cases[] = {
      {"the served clip", served, true, true},
      {"a file-type box and data but no movie", ftyp + mdat, true, false},
      {"the served clip's boxes with their data zeroed", std::string(served.size(), '\0'), false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder.path() / ("clip" + std::to_string(n++) + ".mp4");
    std::ofstream(file, std::ios::binary) << c.bytes;
    EXPECT_EQ(!RefuseMedia(MediaKind::Video, c.bytes).has_value(), c.boxesPass);
    EXPECT_EQ(!RefuseClipFile(file.string()).has_value(), c.kept);
  }
  EXPECT_TRUE(RefuseClipFile((folder.path() / "missing.mp4").string()).has_value());
}

}  // namespace
}  // namespace ZLK::Crosspromo

namespace ZLK::Crosspromo {
namespace {

class KeepClipTest : public crosspromo_test::CrosspromoFixture {
 protected:
  // Keeps `body` as the banner clip and steps until the answer is in.
  bool Keep(const std::string& body) {
    std::optional<bool> answer;
    ResourceLoadOperation operation;
    operation.Url = "/banner.mp4";
    operation.SavePath = kSavePath;
    CrosspromoLoadManager::KeepClip(operation, body, [&](bool kept, const ResourceLoadOperation&) { answer = kept; });
    for (int i = 0; i < 10 && !answer; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(false);
  }
  const std::string kSavePath = "ZLK/Crosspromo/com.vantrel.dinodraw/en/Banner.mp4";
};

// A clip the decoder opens is kept; a body shaped like a clip that holds none is not, and it never
// takes the place of the clip kept before; no trial file is left behind.
TEST_F(KeepClipTest, OnlyAnOpeningClipIsSavedAndItIsNeverReplacedByOneThatDoesNot) {
  const std::string served =
      ReadBytes(test_support::ContentServer::MediaRoot() +
                crosspromo_test::AppPath("Creativity", "com.vantrel.dinodraw", "Resources/Banner/Banner_en.mp4"));
  ASSERT_FALSE(served.empty());
  const std::string hollow = std::string("\0\0\0\x10mdat12345678", 16);
  EXPECT_FALSE(Keep(std::string("\0\0\0\x18"
                                "ftypmp42\0\0\0\0mp42isom",
                                24) +
                    hollow));
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_TRUE(Keep(served));
  EXPECT_EQ(ReadBytes(Cache(kSavePath)), served);
  EXPECT_FALSE(Keep(std::string(served.size(), '\0')));
  EXPECT_EQ(ReadBytes(Cache(kSavePath)), served);
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{kSavePath});
}

}  // namespace
}  // namespace ZLK::Crosspromo
