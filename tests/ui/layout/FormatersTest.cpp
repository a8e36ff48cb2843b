/*
 * Checks the layout helpers for texts and plain objects by comparing positions with sums worked
 * out from the labels' measured sizes. The text formaters lay out at the end of a frame, so a test
 * fills in the fields, steps the world once and then reads the positions; the fixture counts the
 * rebuild events to show how often that happened. The row of plain objects is different: its two
 * rebuild calls take effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/TextLabel.h"
#include "support/LogCapture.h"
#include "ui/layout/HorizontalCenteringTextFormater.h"
#include "ui/layout/SidePivotFormater.h"
#include "ui/layout/TransformHorizontalCentering.h"
#include "ui/layout/VerticalListFormater.h"

using engine::GameObject;
using engine::TextLabel;
using engine::Vec3;
using namespace Common::Formating;
using namespace Common::Formating::Text;

namespace {
constexpr double kFrame = 1.0 / 60;
// Three scripts, so that the layouts have to rely on measured sizes and not on the number of
// characters or bytes.
constexpr const char* kLatin = "Paint the cat";
constexpr const char* kCyrillic = "Раскрась кота";
constexpr const char* kArabic = "لون القطة";

class FormaterTest : public ::testing::Test {
 protected:
  TextLabel* Label(const std::string& text, engine::Transform* parent = nullptr,
                   engine::TextAlignment alignment = engine::TextAlignment::Center) {
    GameObject* go = world.CreateGameObject("Label", parent);
    // An arbitrary start, unlike the results expected later, so a test can tell which coordinate a
    // formater left alone.
    go->transform()->SetLocalPosition({0.25f, 7, 0});
    auto* label = go->AddComponent<TextLabel>();
    label->SetFontSize(0.3f);
    label->SetAlignment(alignment);
    label->SetText(text);
    return label;
  }
  template <typename T>
  T* Formater() {
    T* f = world.CreateGameObject("Formater")->AddComponent<T>();
    // Every formater made here adds to the same counter, so with several in a test it holds their
    // total.
    f->OnRebuild.Add([this] { ++rebuilds; });
    return f;
  }
  engine::World world;
  int rebuilds = 0;
};
}  // namespace

TEST_F(FormaterTest, AVerticalListStacksTextsByTheirMeasuredHeightsAfterTheFirstFrame) {
  auto* list = Formater<VerticalListFormater>();
  list->_offset = 0.5f;
  std::vector<TextLabel*> labels = {Label(kLatin), Label(""), Label(kCyrillic),
                                    Label(kArabic + std::string("\n") + kArabic)};
  list->_list = labels;
  EXPECT_EQ(rebuilds, 0);
  world.Step(kFrame);
  ASSERT_EQ(rebuilds, 1);
  float y = 0;
  for (TextLabel* l : {labels[0], labels[2], labels[3]}) {
    EXPECT_FLOAT_EQ(l->transform()->localPosition().y, y) << l->text();
    EXPECT_FLOAT_EQ(l->transform()->localPosition().x, 0.25f);  // only y is laid out
    // The next text starts one height plus the gap lower. With heights 1, 1 and 2 the three sit at
    // 0, -1.5 and -3, and y ends at -5.5.
    y -= l->renderedHeight() + 0.5f;
  }
  EXPECT_FLOAT_EQ(labels[1]->transform()->localPosition().y, 7);  // an empty text is skipped
  EXPECT_GT(labels[3]->renderedHeight(), 1.5f * labels[2]->renderedHeight());
  // Height is negative, as the list grows downwards. The gap after the last text is already in y
  // and is taken off once more: -5.5 gives -6. With nothing to show only that one gap remains,
  // hence the -0.5 below.
  EXPECT_FLOAT_EQ(list->Height(), y - 0.5f);

  for (TextLabel* l : labels) l->SetText("");
  // Only asks for a rebuild; the new height is there after the next frame.
  list->StartRebuild();
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(list->Height(), -0.5f);
}

TEST_F(FormaterTest, ALanguageChangeRelaysOutEveryEnabledFormaterOnceAtTheEndOfThatFrame) {
  engine::Event<std::string> onLocalizationChange;
  auto* a = Formater<VerticalListFormater>();
  auto* b = Formater<HorizontalCenteringTextFormater>();
  auto* off = Formater<VerticalListFormater>();
  TextLabel* label = Label("Cat");
  a->_list = {label};
  for (AbstractTextFormater* f : std::vector<AbstractTextFormater*>{a, b, off})
    f->SetLocalizationChange(&onLocalizationChange);
  world.Step(kFrame);
  EXPECT_EQ(rebuilds, 3);  // each one's first frame
  off->SetEnabled(false);

  label->SetText("");
  onLocalizationChange.Invoke("ru");
  // The labels get their new text during the frame: the layout waits for its end.
  label->SetText(kCyrillic);
  // Moved away from its place: a layout done inside Invoke, when the text was still empty, would
  // have skipped this label and left y at 3 instead of 0.
  label->transform()->SetLocalPosition({0, 3, 0});
  EXPECT_EQ(rebuilds, 3);
  world.Step(kFrame);
  // 3 plus one each for the two enabled formaters; the disabled one does not react.
  EXPECT_EQ(rebuilds, 5);
  EXPECT_FLOAT_EQ(label->transform()->localPosition().y, 0);
  // A further frame adds nothing, so one change gives one rebuild and not one every frame.
  world.Step(kFrame);
  EXPECT_EQ(rebuilds, 5);

  // A formater gone before the controller leaves no handler behind.
  world.DestroyImmediate(a->gameObject());
  world.DestroyImmediate(b->gameObject());
  // The event outlives the two destroyed formaters here, so a handler left behind would be called
  // on a dead object. The third is still disabled, so the count stays at 5.
  onLocalizationChange.Invoke("en");
  world.Step(kFrame);
  EXPECT_EQ(rebuilds, 5);
}

TEST_F(FormaterTest, HorizontalCentringSpacesActiveTextsAroundZeroAndSizesTheirColliders) {
  auto* row = Formater<HorizontalCenteringTextFormater>();
  row->_offset = 0.4f;
  std::vector<TextLabel*> labels = {Label(kLatin), Label("hidden"), Label(kArabic), Label(kCyrillic)};
  for (TextLabel* l : labels) {
    l->gameObject()->AddComponent<engine::BoxCollider>()->size = {1, 2, 3};
    row->_list.push_back({l->transform(), l});
  }
  labels[1]->gameObject()->SetActive(false);
  world.Step(kFrame);
  float w0 = labels[0]->renderedWidth(), w2 = labels[2]->renderedWidth(), w3 = labels[3]->renderedWidth();
  // The hidden label counts neither by its width nor by a gap, which leaves three widths and two
  // gaps. With widths 2, 1 and 3 the total is 6.8, the left edge is -3.4 and the centres are at
  // -2.4, -0.5 and 1.9.
  float left = -(w0 + w2 + w3 + 2 * 0.4f) / 2;
  EXPECT_NEAR(labels[0]->transform()->localPosition().x, left + w0 / 2, 1e-4);
  EXPECT_NEAR(labels[2]->transform()->localPosition().x, left + w0 + 0.4f + w2 / 2, 1e-4);
  EXPECT_NEAR(labels[3]->transform()->localPosition().x, -left - w3 / 2, 1e-4);
  EXPECT_FLOAT_EQ(labels[1]->transform()->localPosition().x, 0.25f);
  // Only the collider's x takes the text's width; y and z keep the 2 and 3 set above.
  EXPECT_EQ(labels[2]->gameObject()->GetComponent<engine::BoxCollider>()->size, (Vec3{w2, 2, 3}));

  // With a single label left there is no gap, so its centre must be exactly 0.
  for (TextLabel* l : {labels[0], labels[2]}) l->gameObject()->SetActive(false);
  row->StartRebuild();
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(labels[3]->transform()->localPosition().x, 0);
}

TEST_F(FormaterTest, SidePivotsSitTheirGapBeyondTheRenderedTextForEachAlignment) {
  struct Case {
    engine::TextAlignment alignment;
    float shift;  // where the text sits in its rectangle: -1 left, 0 centre, +1 right
  };
  for (Case c : {Case{engine::TextAlignment::Center, 0}, Case{engine::TextAlignment::TopLeft, -1},
                 Case{engine::TextAlignment::Right, 1}}) {
    auto* sides = Formater<SidePivotFormater>();
    GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetPosition({2, 0, 0});
    sides->_textMesh = Label(kLatin, parent->transform(), c.alignment);
    // A rectangle wider than the text leaves free space, and only then does the alignment decide
    // where the text's edge is.
    sides->_textMesh->SetSize({6, 0});
    GameObject* icon = world.CreateGameObject("Icon");
    icon->transform()->SetPosition({0, 1, 5});
    sides->_rightPivot = {icon->transform(), 0.3f};
    sides->_leftPivot = {nullptr, 0.3f};  // a side without an object is skipped
    world.Step(kFrame);
    float x = sides->_textMesh->transform()->position().x, w = sides->_textMesh->renderedWidth();
    ASSERT_LT(w, 6);
    // The text's right edge plus the gap, moved by half the free space according to the alignment.
    // With x = 2.25 and w = 2 the icon is at 3.55 when centred, 1.55 for left and 5.55 for right.
    EXPECT_NEAR(icon->transform()->position().x, x + w / 2 + 0.3f + (6 - w) / 2 * c.shift, 1e-4)
        << engine::ToString(c.alignment);
    EXPECT_EQ(icon->transform()->position().y, 1);
  }
}

TEST_F(FormaterTest, ARowOfObjectsSpreadsBetweenExtremesOrAtAnOffset) {
  GameObject* go = world.CreateGameObject("Row");
  auto* row = go->AddComponent<TransformHorizontalCentering>();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    objects.push_back(world.CreateGameObject("Item", go->transform()));
    row->_objects.push_back(objects.back()->transform());
  }
  // Rows placed by local x would come out 5 units further right in the checks below.
  go->transform()->SetPosition({5, 0, 0});  // world x, whatever the parent
  auto xs = [&] {
    std::vector<float> out;
    for (GameObject* o : objects) out.push_back(o->transform()->position().x);
    return out;
  };
  // With the default spacing of 1, three objects stand at -1, 0 and 1.
  row->RebuildWithOffset();
  EXPECT_EQ(xs(), (std::vector<float>{-1, 0, 1}));
  row->RebuildWithExtremeValue();
  EXPECT_EQ(xs(), (std::vector<float>{-8, 0, 8}));
  // The two fields are changed together, so each call below shows which one it uses: the extremes
  // go to 3 either side, the offset gives steps of 2.5.
  row->_extremeValue = 3;
  row->_offset = 2.5f;
  row->RebuildWithExtremeValue();
  EXPECT_EQ(xs(), (std::vector<float>{-3, 0, 3}));
  row->RebuildWithOffset();
  EXPECT_EQ(xs(), (std::vector<float>{-2.5f, 0, 2.5f}));

  test_support::LogCapture warnings;
  // One object cannot be spread between two extremes: it stays at -2.5, where the call before put
  // it, and one line is logged.
  row->_objects.resize(1);
  row->RebuildWithExtremeValue();
  EXPECT_EQ(objects[0]->transform()->position().x, -2.5f);
  ASSERT_EQ(warnings.size(), 1u);
}
