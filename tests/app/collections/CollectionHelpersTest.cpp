/*
 * Tests the list, array, enum and circular-list helpers on small literal collections. The random
 * helpers are checked both by what they return and by the state of two generators, the one behind
 * Random and the one ListExtensions shares, so that a needless draw shows even when the result is
 * right. The fixture supplies the log lines that tell whether a helper complained about its input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/collections/ArrayExtensions.h"
#include "app/collections/CircularList.h"
#include "app/collections/CollectionExtensions.h"
#include "app/collections/ListExtensions.h"
#include "app/enums/EnumUtil.h"
#include "app/session/CharacterID.h"
#include "tests/app/AppWorldFixture.h"

using namespace Common;

namespace {
class CollectionHelpersTest : public app_test::AppWorldFixture {};
}  // namespace

TEST_F(CollectionHelpersTest, RandomPicksOfEmptyListsGiveDefaultsAndDrawNothing) {
  // mt19937 compares by its whole state, so a single draw below would make the copies differ from
  // the live generators.
  const std::mt19937 engineBefore = Random::Generator();
  const std::mt19937 sharedBefore = ListExtensions::SharedGenerator();
  EXPECT_EQ(ListExtensions::GetRandomItem(std::vector<int>{}), 0);
  EXPECT_EQ(ListExtensions::GetRandomItem(std::vector<std::string*>{}), nullptr);
  // The cast gives the null a list type, from which the element type is deduced; a bare nullptr
  // has none.
  EXPECT_EQ(ListExtensions::GetRandomItem(static_cast<const std::vector<int>*>(nullptr)), 0);
  std::vector<int> empty;
  EXPECT_EQ(ListExtensions::RemoveRandomItem(empty), 0);
  std::vector<int> one{7};
  ListExtensions::Shuffle(one);
  ListExtensions::Shuffle(empty);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_TRUE(Random::Generator() == engineBefore);
  EXPECT_TRUE(ListExtensions::SharedGenerator() == sharedBefore);
}

TEST_F(CollectionHelpersTest, RandomPicksCoverTheListAndRemoveWhatTheyPick) {
  Random::InitState(12345);
  std::vector<int> list{1, 2, 3, 4};
  std::vector<int> seen;
  // With 200 even draws from four values, the chance that one value never comes up is about 4 ×
  // 0.75^200, practically zero.
  for (int i = 0; i < 200; ++i) seen.push_back(ListExtensions::GetRandomItem(list));
  for (int v : list) EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v;

  std::vector<int> bag{5, 5, 6};
  int picked = ListExtensions::RemoveRandomItem(bag);
  EXPECT_EQ(bag.size(), 2u);
  // Only one copy goes: picking 5 leaves one 5 in the bag, picking 6 leaves no 6.
  EXPECT_EQ(std::count(bag.begin(), bag.end(), picked), picked == 5 ? 1 : 0);

  std::vector<int> deck{1, 2, 3, 4, 5, 6, 7, 8};
  ListExtensions::Shuffle(deck);
  std::vector<int> sorted = deck;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  std::vector<int> numbers{1, 4, 6, 8};
  EXPECT_TRUE(ListExtensions::RemoveFirst(numbers, [](int v) { return v % 2 == 0; }));
  EXPECT_EQ(numbers, (std::vector<int>{1, 6, 8}));
  EXPECT_FALSE(ListExtensions::RemoveFirst(numbers, [](int v) { return v > 10; }));
}

TEST_F(CollectionHelpersTest, CircularListCursorWrapsBothWays) {
  CircularList<std::string> list({"a", "b", "c"});
  EXPECT_EQ(list.GetCurrent(), "a");
  list.SetIndex(2);
  EXPECT_EQ(list.GetNext(), "a");
  EXPECT_EQ(list.Index(), 0);
  EXPECT_EQ(list.GetPrevios(), "c");
  list.SetIndex(3);
  EXPECT_EQ(list.Index(), 0);
  // A negative index lands on the last item, not on a wrapped remainder: -5 modulo 3 would be 1,
  // but the cursor goes to 2.
  list.SetIndex(-5);
  EXPECT_EQ(list.Index(), 2);
  list.Add("d");
  list.Insert(0, "z");
  // The list is now z, a, b, c, d, so the unchanged index 2 means "b" where it meant "c" before.
  EXPECT_EQ(list.Index(), 2) << "list operations leave the cursor alone";
  EXPECT_EQ(list.GetCurrent(), "b");
  EXPECT_TRUE(list.Remove("z"));
  EXPECT_EQ(list.IndexOf("d"), 3);
  EXPECT_EQ(list.Count(), 4);

  CircularList<int> empty;
  EXPECT_EQ(empty.GetCurrent(), 0);
  EXPECT_EQ(empty.GetNext(), 0);
  EXPECT_TRUE(Logged("no current item"));
}

TEST_F(CollectionHelpersTest, SmallCollectionHelpers) {
  EXPECT_EQ(EnumUtil::GetValues<CharacterID>(),
            (std::vector<CharacterID>{CharacterID::None, CharacterID::Vorlo, CharacterID::Tumik, CharacterID::Plinn,
                                      CharacterID::Reeva, CharacterID::Gobbi}));
  const std::vector<int> data{0, 1, 2, 3, 4};
  EXPECT_EQ(ArrayExtensions::SubArray(data, 1, 3), (std::vector<int>{1, 2, 3}));
  // This has to come before the next two calls, which reach past the five elements and log that
  // they were cut.
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(ArrayExtensions::SubArray(data, 3, 5), (std::vector<int>{3, 4}));
  EXPECT_EQ(ArrayExtensions::SubArray(data, 9, 1), std::vector<int>{});
  EXPECT_TRUE(Logged("cut to the data"));
  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(none));
  EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(std::vector<int>{}));
  EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(&data));
}
