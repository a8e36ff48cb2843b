/*
 * Checks which URLs the opener accepts and what each attempt leaves behind: a captured log line,
 * and for an accepted URL also a line in a file under the data folder. The fixture gives each test
 * its own temporary folder and points the data folder at it, so a test can prepare that file
 * beforehand or read it back afterwards. The return value, the refusal reason and both records
 * have to agree.
 */
#include "engine/app/UrlOpener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/DataFolder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::UrlOpener;

namespace {

struct UrlCase {
  const char* what;
  std::string url;
  bool opens;
};

// A missing file reads as an empty string, just like an empty file, so a test that must tell the
// two apart checks for existence instead.
std::string ReadLog(const test_support::TempFolder& dir) {
  std::ifstream f(dir / UrlOpener::kLogFileName);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class UrlOpenerTest : public ::testing::Test {
 protected:
  // The opener member is built before SetUp runs, so these tests rely on it looking up the data
  // folder when Open is called, not at construction.
  void SetUp() override { engine::DataFolder::SetPath(dir.path()); }
  test_support::TempFolder dir{"urls"};
  UrlOpener opener;
};

}  // namespace

TEST_F(UrlOpenerTest, OpensOnlyAllowedSchemesAndRecordsEachOnItsOwnLine) {
  const UrlCase cases[] = {
      {"https page", "https://vantrel.example/privacy", true},
      {"https with query and fragment", "https://vantrel.example/a?b=c&d=%20e#top", true},
      {"upper-case scheme", "HTTPS://vantrel.example/", true},
      {"mail", "mailto:support-kids@vantrel.example?subject=Hello", true},
      {"store page", "market://details?id=com.vantrel.toddlepaint", true},
      {"longest allowed", "https://vantrel.example/" + std::string(UrlOpener::kMaxUrlBytes - 24, 'a'), true},
      {"plain http", "http://vantrel.example/", false},
      {"script", "javascript:alert(1)", false},
      {"local file", "file:///etc/passwd", false},
      {"android intent", "intent://scan/#Intent;scheme=zxing;end", false},
      {"one byte too long", "https://vantrel.example/" + std::string(UrlOpener::kMaxUrlBytes - 23, 'a'), false},
      {"newline injects a second line", "https://vantrel.example/\nhttps://evil.example/", false},
      {"tab", "https://vantrel.example/\tx", false},
      {"delete character", "https://vantrel.example/\x7f", false},
      {"space", "https://vantrel.example/a b", false},
      {"shell quote", "https://vantrel.example/\"$(reboot)\"", false},
      {"backtick", "https://vantrel.example/`id`", false},
      {"non-ASCII host", "https://v\xc3\xa4ntrel.example/", false},
      {"no scheme", "vantrel.example/privacy", false},
      {"empty scheme", "://vantrel.example", false},
      {"scheme starting with a digit", "1https://vantrel.example", false},
      {"scheme with a bad character", "ht_tps://vantrel.example", false},
      {"https without slashes", "https:vantrel.example", false},
      {"https without a host", "https:///privacy", false},
      {"user name before the host", "https://vantrel.example@evil.example/", false},
      {"nothing after mailto", "mailto:", false},
      {"empty", "", false},
  };
  std::string expected;
  for (const UrlCase& c : cases) {
    // A new capture per case makes the count of one line belong to this URL alone.
    test_support::LogCapture log;
    EXPECT_EQ(opener.Open(c.url), c.opens) << c.what;
    ASSERT_EQ(log.size(), 1u) << c.what << "\n" << log.Text();
    EXPECT_NE(log.front().find(c.opens ? "UrlOpener: opened " : "UrlOpener: refused "), std::string::npos)
        << c.what << ": " << log.front();
    EXPECT_EQ(UrlOpener::Refusal(c.url).empty(), c.opens) << c.what;
    // The file is shared by the whole loop, so a refused URL that got written, or a lost or
    // reordered line, breaks the comparison at the end.
    if (c.opens) expected += c.url + "\n";
  }
  EXPECT_EQ(ReadLog(dir), expected);
}

TEST_F(UrlOpenerTest, ARefusedUrlIsEchoedShortAndReadableAndNothingIsRecorded) {
  test_support::LogCapture log;
  // This makes 5013 bytes: 11 of scheme, 5000 of filler, then a newline and a control byte.
  std::string url = "javascript:" + std::string(5000, 'x') + "\n\x01";
  EXPECT_FALSE(opener.Open(url));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_LT(log.front().size(), 300u);
  EXPECT_EQ(log.front().find('\n'), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / UrlOpener::kLogFileName));
}

TEST_F(UrlOpenerTest, AnUnwritableLogReportsTheUrlAsNotOpened) {
  // The log's place is taken by a folder: the open fails, the caller hears so, the run goes on.
  std::filesystem::create_directories(dir / UrlOpener::kLogFileName);
  test_support::LogCapture log;
  EXPECT_FALSE(opener.Open("https://vantrel.example/"));
  EXPECT_TRUE(log.Contains("not recorded")) << log.Text();
}

TEST_F(UrlOpenerTest, RecordedLinesAppendToWhatEarlierRunsLeft) {
  { std::ofstream(dir / UrlOpener::kLogFileName) << "https://earlier.example/\n"; }
  // The temporary stream above is closed at the end of its statement, so the earlier line is on
  // disk before Open appends.
  EXPECT_TRUE(opener.Open("mailto:a@vantrel.example"));
  EXPECT_EQ(ReadLog(dir), "https://earlier.example/\nmailto:a@vantrel.example\n");
}
