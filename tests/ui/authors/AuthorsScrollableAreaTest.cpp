/*
 * Lays out credits lists in a bare world and checks which labels appear, in what order, where they
 * stand and how long the scrolled content becomes. Build wires an AuthorsScrollableArea to a fixed
 * list, activates it and steps the world; the tests then read the labels and the scroll area.
 * Expected positions are summed from the labels' own heights and kGaps, so they do not depend on
 * font measurements written into the tests.
 */
#include "ui/authors/AuthorsScrollableArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/authors/AuthorsListHolder.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIScrollableArea.h"
#include "tests/support/LogCapture.h"

using namespace Common::AuthorsList;

namespace {

constexpr double kDt = 1.0 / 60;

// Stands in for the real list source. It returns a reference to its own list, so Build must fill
// that list before the area is activated.
class FixedList : public AuthorsListHolder {
 public:
  std::vector<CategoryData> list;
  int calls = 0;
  const std::vector<CategoryData>& GetAuthorsList() override {
    ++calls;
    return list;
  }
};

// Gaps far apart from each other and from any text height, so every sum tells its gaps apart.
constexpr AuthorsScrollableArea::Offsets kGaps{0.1f, 0.02f, 1.0f, 0.4f};

class AuthorsScrollableAreaTest : public ::testing::Test {
 protected:
  // The builder makes one object with a text and an AuthorsLabel that points to it. The lambda
  // keeps only the name pointer, so pass a string literal or something else that outlives the
  // prefab.
  engine::Prefab Template(const char* name) {
    return {name, [name](engine::Transform* parent) {
              engine::GameObject* go = engine::CreateGameObject(name, parent);
              auto* text = go->AddComponent<engine::TextLabel>();
              text->SetFontSize(0.4f);
              auto* label = go->AddComponent<AuthorsLabel>();
              label->_label = text;
              return go;
            }};
  }
  // Makes a complete area with `endings` extra closing lines and returns it after two frames. It
  // may be called repeatedly in one test: every call adds new objects to the same world, while
  // holder.list, scroll, labels and pool are overwritten and then belong to the latest area.
  AuthorsScrollableArea* Build(std::vector<CategoryData> list, int endings = 0) {
    holder.list = std::move(list);
    engine::GameObject* go = world.CreateGameObject("credits");
    // Kept inactive while its parts are added, so the area does not come alive before its fields
    // are set.
    go->SetActive(false);
    engine::GameObject* upper = world.CreateGameObject("upper");
    // The borders at y 3 and y -2 give a window 5 units high, which the tests expect as visible
    // length and clip height.
    upper->transform()->SetPosition({0, 3, 0});
    engine::GameObject* lower = world.CreateGameObject("lower");
    lower->transform()->SetPosition({0, -2, 0});
    auto* item = world.CreateGameObject("bg", go->transform())->AddComponent<engine::UIItem>();
    scroll = go->AddComponent<engine::UIScrollableArea>();
    scroll->backgroundUIItem = item;
    engine::Transform* content = world.CreateGameObject("content", go->transform())->transform();
    scroll->contentContainer = content;
    labels = world.CreateGameObject("labels", content)->transform();
    pool = world.CreateGameObject("pool", go->transform())->transform();
    auto* area = go->AddComponent<AuthorsScrollableArea>();
    area->_authorsListHolder = &holder;
    area->_scrollableArea = scroll;
    area->_upperScrollBorder = upper->transform();
    area->_lowerScrollBorder = lower->transform();
    area->_labelsParent = labels;
    // The buffers start without pre-made labels, so every label comes from its template. Their
    // parent is the pool, while shown labels are expected under `labels`, which proves that they
    // were moved.
    area->_categoryLabelBuffer = {Template("Category"), pool, {}};
    area->_postLabelBuffer = {Template("Post"), pool, {}};
    area->_membersLabelBuffer = {Template("Members"), pool, {}};
    area->_offsets = kGaps;
    // The ending lines already sit under the labels parent; the area has to place them, not create
    // them.
    for (int i = 0; i < endings; ++i) {
      auto* ending = world.CreateGameObject("ending", labels)->AddComponent<engine::TextLabel>();
      ending->SetText("Thanks " + std::to_string(i));
      area->_endingAdditionalLabels.push_back(ending);
    }
    go->SetActive(true);
    world.Step(kDt);
    world.Step(kDt);
    return area;
  }
  // The id is built before the name is moved away: a braced list is evaluated from left to right,
  // so this order matters.
  static CategoryData Category(std::string name, std::vector<PostData> posts) {
    return {"id-" + name, std::move(name), std::move(posts)};
  }
  // Flattens the labels to "Kind:text" in list order, so one comparison covers type, text and
  // sequence. The label type's number is the index into names, which must therefore follow the
  // order of LabelType.
  static std::vector<std::string> Kinds(const AuthorsScrollableArea* area) {
    std::vector<std::string> out;
    const char* names[] = {"Category", "Post", "Members"};
    for (const AuthorsLabel* l : area->Labels())
      out.push_back(std::string(names[static_cast<int>(l->labelType())]) + ":" + l->_label->text());
    return out;
  }

  engine::World world;
  FixedList holder;
  // This pointer and the two below are set by Build and null until then.
  engine::UIScrollableArea* scroll = nullptr;
  engine::Transform* labels = nullptr;
  engine::Transform* pool = nullptr;
};

TEST_F(AuthorsScrollableAreaTest, OneCategoryOfTwoPostsStacksDownwardsWithTheGapsOfEachPair) {
  AuthorsScrollableArea* area =
      Build({Category("Studio", {{"p1", "Art", {"Ann", "Bo"}}, {"p2", "Code", {"Cy", "Di", "Ed"}}})});
  EXPECT_EQ(Kinds(area), (std::vector<std::string>{"Category:Studio", "Post:Art", "Members:Ann\nBo", "Post:Code",
                                                   "Members:Cy\nDi\nEd"}));
  const auto& l = area->Labels();
  // Entry i is the gap between label i and label i + 1: five labels, four gaps.
  const float gaps[] = {kGaps.CategoryToPost, kGaps.PostToMembers, kGaps.MembersToPost, kGaps.PostToMembers};
  float sum = 0;
  // sum is the distance from the top to the current label, so label 1 is expected at minus (height
  // of label 0 + CategoryToPost). The last label adds its height but no gap, which leaves sum as
  // the full height of the stack.
  for (size_t i = 0; i < l.size(); ++i) {
    EXPECT_NEAR(l[i]->transform()->localPosition().y, -sum, 1e-4) << i;
    EXPECT_EQ(l[i]->transform()->parent(), labels);
    sum += l[i]->GetHeight() + (i < 4 ? gaps[i] : 0);
  }
  EXPECT_GT(l[4]->GetHeight(), l[2]->GetHeight()) << "three lines are taller than two";
  // The content is one unit longer than the stack itself.
  EXPECT_NEAR(scroll->contentLength(), sum + 1, 1e-4);
  EXPECT_NEAR(scroll->visibleAreaLength(), 5, 1e-5);
}

TEST_F(AuthorsScrollableAreaTest, WhatIsEmptyIsLeftOut) {
  struct Case {
    const char* what;
    std::vector<CategoryData> list;
    std::vector<std::string> kinds;
  };
  // The third and fourth cases together pin down the heading rule. In "Studio" one post has
  // members and another has a name, and that is enough for a heading although neither post is
  // shown. "A" has no post with a name and "B" none with members, so both vanish. In the last case
  // the two leading empty names disappear, while the one between Ann and Bo becomes the blank line
  // in "Ann\n\nBo".
  const Case cases[] = {
      {"a category without a name keeps its posts, without a heading",
       {Category("", {{"p", "Art", {"Ann"}}})},
       {"Post:Art", "Members:Ann"}},
      {"posts without a name or without members are skipped; the heading stays when some post has each",
       {Category("Studio", {{"a", "", {"Ann"}}, {"b", "Code", {}}, {"c", "Sound", {"Bo"}}})},
       {"Category:Studio", "Post:Sound", "Members:Bo"}},
      {"the heading even stays alone when no post has both",
       {Category("Studio", {{"a", "", {"Ann"}}, {"b", "Code", {}}})},
       {"Category:Studio"}},
      {"no heading when every post lacks a name, or has no members, or there are none",
       {Category("A", {{"a", "", {"Ann"}}}), Category("B", {{"b", "Code", {}}}), Category("C", {})},
       {}},
      {"leading empty names leave no blank line, later ones do",
       {Category("", {{"p", "Art", {"", "", "Ann", "", "Bo"}}})},
       {"Post:Art", "Members:Ann\n\nBo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Build takes its list by value, so the const case is copied. Areas from earlier rounds stay
    // in the world, but Kinds reads only the new one.
    EXPECT_EQ(Kinds(Build(c.list)), c.kinds);
  }
}

TEST_F(AuthorsScrollableAreaTest, TwoCategoriesAndTheEndingLinesAreKeptApartByTheCategoryGap) {
  AuthorsScrollableArea* area =
      Build({Category("One", {{"p", "Art", {"Ann"}}}), Category("Two", {{"q", "Code", {"Bo"}}})}, 2);
  const auto& l = area->Labels();
  // Three labels per category: 0 to 2 belong to "One", 3 to 5 to "Two". The checks below index by
  // this, so a wrong count must stop the test.
  ASSERT_EQ(l.size(), 6u);
  // A label's position is its top edge and y falls downwards, so y minus height is its bottom
  // edge.
  float afterMembers = l[2]->transform()->localPosition().y - l[2]->GetHeight();
  EXPECT_NEAR(l[3]->transform()->localPosition().y, afterMembers - kGaps.MembersToCategory, 1e-4);
  // The ending lines come after the list's last label, each followed by the post-to-members gap.
  const auto& endings = area->_endingAdditionalLabels;
  float end = l[5]->transform()->localPosition().y - l[5]->GetHeight();
  // The first ending line is set off from the last members label as a new category would be.
  EXPECT_NEAR(endings[0]->transform()->localPosition().y, end - kGaps.MembersToCategory, 1e-4);
  float second = endings[0]->transform()->localPosition().y - endings[0]->renderedHeight() - kGaps.PostToMembers;
  EXPECT_NEAR(endings[1]->transform()->localPosition().y, second, 1e-4);
  // The gap after the last ending line counts too. Positions are negative, so the sign is turned
  // to get a length, and the same extra unit is added as for a list without endings.
  float total = -(second - endings[1]->renderedHeight() - kGaps.PostToMembers);
  EXPECT_NEAR(scroll->contentLength(), total + 1, 1e-4);
}

TEST_F(AuthorsScrollableAreaTest, PooledLabelsGoFirstAndAnEmptyListShowsOnlyTheEndingLines) {
  // Two pre-made labels go first, then fresh ones from the template.
  std::vector<AuthorsLabel*> premade;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* go = Template("Premade").Build(nullptr);
    premade.push_back(go->GetComponent<AuthorsLabel>());
  }
  // The buffer hands out its pre-made labels from the front and builds from the template, under
  // the given parent, once they run out.
  AuthorsScrollableArea::Buffer buffer{Template("Post"), labels, premade};
  EXPECT_EQ(buffer.GetLabel(), premade[0]);
  EXPECT_EQ(buffer.GetLabel(), premade[1]);
  AuthorsLabel* fresh = buffer.GetLabel();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->transform()->parent(), labels);

  test_support::LogCapture log;
  // An empty prefab cannot yield a label: the caller gets null and a log line, which is why the
  // capture starts before this call.
  AuthorsScrollableArea::Buffer broken{{}, labels, {}};
  EXPECT_EQ(broken.GetLabel(), nullptr);
  EXPECT_NE(log.Text().find("makes no label"), std::string::npos);

  AuthorsScrollableArea* area = Build({}, 1);
  EXPECT_TRUE(area->Labels().empty());
  // With no list above it the first ending line still keeps the category gap, so it starts below
  // 0.
  EXPECT_NEAR(area->_endingAdditionalLabels[0]->transform()->localPosition().y, -kGaps.MembersToCategory, 1e-5);
}

TEST_F(AuthorsScrollableAreaTest, LabelsAreDrawnOnlyInsideTheWindowAndBackgroundsFitTheirText) {
  AuthorsScrollableArea* area = Build({Category("Studio", {{"p", "Art", {"Ann"}}})});
  for (const AuthorsLabel* l : area->Labels()) {
    ASSERT_TRUE(l->_label->worldClip.has_value());
    // The clip starts at the lower border, -2, and reaches 5 units up to the upper one at 3.
    EXPECT_FLOAT_EQ(l->_label->worldClip->y, -2);
    EXPECT_FLOAT_EQ(l->_label->worldClip->height, 5);
  }
  // A background 2 units wide at scale 1 widens to the text plus 1.5.
  engine::GameObject* go = world.CreateGameObject("label");
  auto* label = go->AddComponent<AuthorsLabel>();
  label->_label = go->AddComponent<engine::TextLabel>();
  label->Init(LabelType::Post, "Programming");
  auto texture = std::make_shared<engine::Texture>(200, 50);
  auto* bg = world.CreateGameObject("bg", go->transform())->AddComponent<engine::SpriteRenderer>();
  // 200 pixels at 100 per unit make the 2 units. The scale expected after the refresh is (text
  // width + 1.5) / 2, so a text 2.5 wide would give 2.
  bg->sprite = engine::Sprite::Create(texture, {0, 0, 200, 50}, {0.5f, 0.5f}, 100);
  // The starting x scale of 3 must be replaced, not multiplied; the y scale of 2 must survive.
  bg->transform()->SetLocalScale({3, 2, 1});
  label->_bg = bg;
  // Init ran before there was a background, so this call is what fits it to the text.
  label->Refresh();
  EXPECT_NEAR(bg->sprite->size().x * bg->transform()->localScale().x, label->_label->renderedWidth() + 1.5f, 1e-4);
  EXPECT_EQ(bg->transform()->localScale().y, 2);
  EXPECT_EQ(label->labelType(), LabelType::Post);
}

}  // namespace
