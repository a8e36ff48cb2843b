/*
 * Checks the reading of the authors list, first from the shipped resource and then from files
 * written into a temporary resource root. The holder reads on request and keeps a list that could
 * be read, while a failed read gives an empty list and is tried again on the next call.
 */
#include "app/authors/AuthorsListHolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using Common::AuthorsList::AuthorsListHolder;

namespace {

// Makes the folders on the way and replaces an existing file. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the holder reads.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(AuthorsListHolder, TheShippedListReadsWithCategoriesPostsAndMembers) {
  AuthorsListHolder holder;
  const auto& list = holder.GetAuthorsList();
  // Stops here on an empty list, since the loops below would otherwise pass without checking
  // anything.
  ASSERT_FALSE(list.empty());
  for (const auto& category : list) {
    EXPECT_FALSE(category.CategoryName.empty()) << category.CategoryId;
    ASSERT_FALSE(category.Posts.empty()) << category.CategoryId;
    for (const auto& post : category.Posts) EXPECT_FALSE(post.Members.empty()) << post.PostId;
  }
}

TEST(AuthorsListHolder, AMissingOrBrokenFileGivesAnEmptyListThatIsReadAgainNextTime) {
  struct Case {
    const char* what;
    const char* text;  // null: no file
    const char* logged;
  };
  // The third text is valid JSON but an object where a list is expected, so it is logged in the
  // same words as text that does not parse.
  const Case cases[] = {
      {"missing", nullptr, "is missing"},
      {"not JSON", "[{", "does not read"},
      {"not a list of categories", "{\"CategoryName\": 3}", "does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder root("authors");
    engine::Resources::SetRoot(root.path());
    if (c.text) Write(root / AuthorsListHolder::kFilePath, c.text);
    // One new holder per case, because a list kept from the case before would hide the failure.
    AuthorsListHolder holder;
    test_support::LogCapture log;
    EXPECT_TRUE(holder.GetAuthorsList().empty());
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();

    // Not kept: once the file reads, the next call has it, and keeps it.
    Write(root / AuthorsListHolder::kFilePath,
          R"([{"CategoryId": "a", "CategoryName": "Team", "Posts": [{"PostName": "Code", "Members": ["Ann"]}]}])");
    ASSERT_EQ(holder.GetAuthorsList().size(), 1u);
    EXPECT_EQ(holder.GetAuthorsList()[0].Posts[0].Members, std::vector<std::string>{"Ann"});
    EXPECT_EQ(holder.GetAuthorsList()[0].Posts[0].PostId, "") << "a missing key reads as empty";
    // The file now holds an empty list, yet the holder still gives one category, so it answers
    // from memory and does not read again.
    Write(root / AuthorsListHolder::kFilePath, "[]");
    EXPECT_EQ(holder.GetAuthorsList().size(), 1u);
    // The root is shared by the whole process, so it is taken off the temporary folder before the
    // next case or test.
    engine::Resources::SetRoot({});
  }
}

}  // namespace
