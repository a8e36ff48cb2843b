/*
 * Runs the file helper against a real folder and checks both the stored bytes and what a read
 * gives back. Text and records go through Base64 while byte arrays are stored raw, and the
 * fixture's ReadRaw and WriteRaw are used beside FileManager so that the stored form is tested
 * apart from the round trip. A small base and derived type, joined by a type table, exercise
 * records held through base pointers. Failures are counted in problems_, which the loops clear
 * before each round so a count belongs to one case. The closing tests read from a resource root
 * and through an older facade that shares the same cache.
 */
#include "app/files/FileManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/files/JsonTypeTable.h"
#include "app/files/obsolete/FileManager.h"
#include "app/session/CharacterID.h"
#include "app/strings/Base64.h"
#include "engine/storage/Resources.h"
#include "tests/app/files/AppStorageFixture.h"

using Common::Utils::Base64;
using Common::Utils::FileManager;

namespace file_test {

struct Shape {
  // The virtual destructor makes the type polymorphic, which the typeid and dynamic_cast checks
  // below depend on.
  virtual ~Shape() = default;
  int size = 0;
};
struct Circle : Shape {
  CharacterID owner = CharacterID::None;
};
// The inner braces hold a pair that starts with a string, so nlohmann::json builds an object here
// and not an array.
void to_json(nlohmann::json& j, const Shape& s) { j = {{"size", s.size}}; }
void from_json(const nlohmann::json& j, Shape& s) { s.size = j.at("size").get<int>(); }
void to_json(nlohmann::json& j, const Circle& c) { j = {{"size", c.size}, {"owner", c.owner}}; }
void from_json(const nlohmann::json& j, Circle& c) {
  c.size = j.at("size").get<int>();
  // at() throws on a missing key, so a circle without an owner cannot pass as one with the default
  // owner.
  c.owner = j.at("owner").get<CharacterID>();
}

}  // namespace file_test

// Declared before any code serializes a pointer to the base.
template <>
struct Common::Utils::JsonTypeTable<file_test::Shape> {
  // This string is what gets written under "$type", so changing it cuts off files saved under the
  // old name. Shape itself needs no entry because an element of exactly the declared type is
  // written without a name.
  static constexpr auto kTypes = std::tuple{JsonType<file_test::Circle>{"FileTest.Circle"}};
};

namespace file_test {

struct Drawing {
  std::vector<std::shared_ptr<Shape>> shapes;
};
void to_json(nlohmann::json& j, const Drawing& d) { j = {{"shapes", d.shapes}}; }
void from_json(const nlohmann::json& j, Drawing& d) {
  d.shapes = j.at("shapes").get<std::vector<std::shared_ptr<Shape>>>();
}

}  // namespace file_test

namespace {
using file_test::Circle;
using file_test::Drawing;
using file_test::Shape;

class FileManagerTest : public app_test::AppStorageFixture {};

TEST_F(FileManagerTest, TextIsStoredAsBase64OfItsUtf8AndComesBackUnchanged) {
  // Mixes two-, three- and four-byte UTF-8 characters with control characters and quotes.
  const std::string text = "Привет 🎨 مرحبا\n\t\"quoted\"";
  ASSERT_TRUE(FileManager::Save("texts/greeting", text));
  EXPECT_EQ(ReadRaw(CacheFile("texts/greeting")), Base64::Encode(text));
  EXPECT_EQ(FileManager::Load("texts/greeting"), text);
  EXPECT_TRUE(FileManager::IsFileExists("texts/greeting"));
  FileManager::DeleteFile("texts/greeting");
  EXPECT_FALSE(FileManager::IsFileExists("texts/greeting"));
  EXPECT_EQ(FileManager::Load("texts/greeting"), "");
  FileManager::DeleteFile("texts/greeting");  // already gone: nothing happens
  EXPECT_TRUE(problems_.empty());
}

TEST_F(FileManagerTest, BytesAreStoredAsTheyAre) {
  // The zero byte would end a C string early and 0x0A could be altered by a text-mode write, so
  // both have to survive.
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xFF, 0x0A};
  ASSERT_TRUE(FileManager::SaveBytes("ZLK/Crosspromo/app/en/Banner.png", png));
  EXPECT_EQ(ReadRaw(CacheFile("ZLK/Crosspromo/app/en/Banner.png")), std::string(png.begin(), png.end()));
  EXPECT_EQ(FileManager::LoadBytes("ZLK/Crosspromo/app/en/Banner.png"), png);
  EXPECT_TRUE(FileManager::LoadBytes("missing.png").empty());
}

TEST_F(FileManagerTest, ATextFileThatIsNotBase64ReadsEmptyWithALogLine) {
  WriteRaw(CacheFile("broken"), "this is not base64!");
  EXPECT_EQ(FileManager::Load("broken"), "");
  std::optional<Drawing> out;
  EXPECT_FALSE(FileManager::TryLoad("broken", out));
  // Load and TryLoad each report the bad Base64 once, which makes two.
  EXPECT_EQ(problems_.size(), 2u);
}

TEST_F(FileManagerTest, RecordsAreIndentedJsonWithTypeNamesOnlyWhereTheTypeDiffers) {
  // Three cases in one list: an element of the declared type, a derived one, and a null pointer
  // that must keep its place.
  Drawing drawing;
  drawing.shapes.push_back(std::make_shared<Shape>());
  auto circle = std::make_shared<Circle>();
  circle->size = 3;
  circle->owner = CharacterID::Reeva;
  drawing.shapes.push_back(circle);
  drawing.shapes.push_back(nullptr);
  ASSERT_TRUE(FileManager::Save("drawing", drawing));
  // The object keys come out sorted, not in the order to_json lists them: "$type" first, since '$'
  // sorts before letters, then "owner", then "size".
  const std::string expected =
      "{\n  \"shapes\": [\n    {\n      \"size\": 0\n    },\n    {\n      \"$type\": \"FileTest.Circle\",\n"
      "      \"owner\": \"Reeva\",\n      \"size\": 3\n    },\n    null\n  ]\n}";
  EXPECT_EQ(Base64::Decode(ReadRaw(CacheFile("drawing"))), expected);
  auto loaded = FileManager::Load<Drawing>("drawing");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->shapes.size(), 3u);
  // typeid on the dereferenced pointer gives the dynamic type, so this fails if the unnamed
  // element came back as a Circle.
  EXPECT_EQ(typeid(*loaded->shapes[0]), typeid(Shape));
  auto* back = dynamic_cast<Circle*>(loaded->shapes[1].get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->owner, CharacterID::Reeva);
  EXPECT_EQ(loaded->shapes[2], nullptr);

  // With type names off, even the circle must be written without one, though it differs from the
  // declared element type.
  Common::Utils::SerializerSettings plain{Common::Utils::TypeNameHandling::None};
  ASSERT_TRUE(FileManager::Save("plain", drawing, &plain));
  EXPECT_EQ(Base64::Decode(ReadRaw(CacheFile("plain")))->find("$type"), std::string::npos);
}

TEST_F(FileManagerTest, ATypeNameFromAFileOnlySelectsFromTheTable) {
  // Two names of unrelated types, the registered name with a lower-case c, and an empty name. The
  // match is exact, so none of them selects Circle, and a bad name fails the load instead of
  // falling back to Shape.
  for (const char* type : {"std::filesystem::path", "Common.Architecture.SavesService", "FileTest.circle", ""}) {
    std::string json = std::string("{\"shapes\": [{\"$type\": \"") + type + "\", \"size\": 1}]}";
    WriteRaw(CacheFile("hostile"), Base64::Encode(json));
    problems_.clear();
    std::optional<Drawing> out;
    EXPECT_FALSE(FileManager::TryLoad("hostile", out)) << type;
    EXPECT_FALSE(out);
    EXPECT_EQ(problems_.size(), 1u);
  }
}

TEST_F(FileManagerTest, EmptyOrNullFilesGiveNoRecordWithoutError) {
  // The same optional serves every step; since no step fills it, the later checks still mean
  // something.
  std::optional<Drawing> out;
  EXPECT_TRUE(FileManager::TryLoad("missing", out));
  EXPECT_FALSE(out);
  WriteRaw(CacheFile("empty"), "");
  EXPECT_TRUE(FileManager::TryLoad("empty", out));
  EXPECT_FALSE(out);
  // The string overload stores this as Base64 of the four letters, so the file decodes to valid
  // JSON that holds no record.
  FileManager::Save("null", std::string("null"));
  EXPECT_TRUE(FileManager::TryLoad("null", out));
  EXPECT_FALSE(out);
  FileManager::Save("notjson", std::string("{\"shapes\": [tru"));
  EXPECT_FALSE(FileManager::TryLoad("notjson", out));
  // The count covers the whole test: the missing, empty and null files add nothing, and the
  // cut-off JSON adds the one line.
  EXPECT_EQ(problems_.size(), 1u);
}

TEST_F(FileManagerTest, PathsThatLeaveAppCacheAreRefusedWithALogLine) {
  // Placed beside AppCache, exactly where "../outside" would land if it were followed.
  WriteRaw(dir_ / "data" / "outside", "keep me");
  // "a/../../outside" goes one folder down and two up, so it ends one level above the cache even
  // though it starts inside. The empty path names no file and is refused as well.
  const char* escapes[] = {"../outside", "/etc/passwd", "a/../../outside", "..", ""};
  for (const char* path : escapes) {
    problems_.clear();
    EXPECT_FALSE(FileManager::Save(path, std::string("x"))) << path;
    EXPECT_FALSE(FileManager::SaveBytes(path, {1, 2})) << path;
    EXPECT_EQ(FileManager::Load(path), "") << path;
    EXPECT_TRUE(FileManager::LoadBytes(path).empty()) << path;
    EXPECT_FALSE(FileManager::IsFileExists(path)) << path;
    EXPECT_EQ(FileManager::GetFileFullPath(path), "") << path;
    FileManager::DeleteFile(path);
    // Seven calls were made with this path, and each one, the existence check and the delete
    // included, writes its own line.
    EXPECT_EQ(problems_.size(), 7u) << path;
  }
  // Still the original content, so no save overwrote the file and no delete removed it.
  EXPECT_EQ(ReadRaw(dir_ / "data" / "outside"), "keep me");
}

TEST_F(FileManagerTest, CacheFolderIsRecreatedAfterDeleteCache) {
  FileManager::Save("a/b", std::string("x"));
  FileManager::DeleteCache();
  // Has to be checked before CacheFolderPath is called, because that call brings the folder back.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "AppCache"));
  EXPECT_EQ(FileManager::CacheFolderPath(), (dir_ / "data").string() + "/AppCache");
  // is_empty throws when the folder is missing, so this also proves that asking for the path
  // created it.
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "data" / "AppCache"));
  EXPECT_EQ(FileManager::GetFileFullPath("ZLK/AppInfo.dat"), (dir_ / "data" / "AppCache" / "ZLK/AppInfo.dat").string());
}

TEST_F(FileManagerTest, TheFirstUseOfARunRemovesLeftoversOfKilledWritesFromTheCache) {
  // A leftover is named with a dot, the target's file name, another dot and six characters. These
  // files are written raw so that FileManager has not been used yet when they appear.
  WriteRaw(CacheFile(".Saves.Ab12Cd"), "ewog");
  WriteRaw(CacheFile("Art/.Hands.png.x9Y8z7"), "\x89PN");
  WriteRaw(CacheFile("Art/Hands.png"), "kept");
  // This first use sets off the clean-up, also in subfolders, and the leftover of "Saves" is not
  // taken for the file itself.
  EXPECT_EQ(FileManager::Load("Saves"), "");
  EXPECT_FALSE(std::filesystem::exists(CacheFile(".Saves.Ab12Cd")));
  EXPECT_FALSE(std::filesystem::exists(CacheFile("Art/.Hands.png.x9Y8z7")));
  EXPECT_EQ(ReadRaw(CacheFile("Art/Hands.png")), "kept");
  EXPECT_TRUE(problems_.empty());
}

class FileManagerResourcesTest : public FileManagerTest {
 protected:
  void SetUp() override {
    FileManagerTest::SetUp();
    // One record sits in Configs and one directly under the root, so the tests can tell the two
    // places apart; the third is cut off after its first brace.
    WriteRaw(dir_ / "res" / "Configs" / "PopupsConfig.json", "{\"shapes\": [{\"size\": 4}]}");
    WriteRaw(dir_ / "res" / "Vantrel.json", "{\"shapes\": []}");
    WriteRaw(dir_ / "res" / "Configs" / "Broken.json", "{");
    engine::Resources::SetRoot(dir_ / "res");
  }
};

TEST_F(FileManagerResourcesTest, LoadFromResourcesDropsTheExtension) {
  EXPECT_EQ(FileManager::ResourcePathWithoutExtension("Configs/PopupsConfig.json"), "Configs/PopupsConfig");
  EXPECT_EQ(FileManager::ResourcePathWithoutExtension("Vantrel"), "Vantrel");
  auto config = FileManager::LoadFromResources<Drawing>("Configs/PopupsConfig.json");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->shapes.at(0)->size, 4);
  // A name without extension finds the same file, and a record with an empty list still counts as
  // a record.
  EXPECT_TRUE(FileManager::LoadFromResources<Drawing>("Vantrel"));
  EXPECT_FALSE(FileManager::LoadFromResources<Drawing>("Configs/Missing.json"));
  // Checked before the broken file is read: a missing resource is silent, so the single line
  // counted afterwards comes from the broken one.
  EXPECT_TRUE(problems_.empty());
  EXPECT_FALSE(FileManager::LoadFromResources<Drawing>("Configs/Broken.json"));
  EXPECT_EQ(problems_.size(), 1u);
}

TEST_F(FileManagerResourcesTest, TheObsoleteFacadeNamesFilesWithDat) {
  using Old = Common::Obsolete::FileManager;
  Old::SaveJson("settings", "hello");
  // Saved as "settings" through the facade, the text is found by FileManager under "settings.dat"
  // in the same cache.
  EXPECT_EQ(FileManager::Load("settings.dat"), "hello");
  EXPECT_TRUE(Old::IsFileExists("settings"));
  EXPECT_EQ(Old::LoadJson("settings"), "hello");
  // The file lies in Configs. With true the facade finds it there, and with false the same name
  // gives nothing.
  EXPECT_TRUE(Old::LoadConfigFromResources<Drawing>("PopupsConfig", true));
  EXPECT_FALSE(Old::LoadConfigFromResources<Drawing>("PopupsConfig", false));
}

}  // namespace
