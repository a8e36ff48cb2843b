/*
 * Exercises two parental gates: a maths question shown in a real popup, and a keypad whose digits
 * must be tapped in the asked order. The popup tests take the gate from the app container, hand it
 * a counting lambda as the guarded action, tap answers and look at how often the lambda ran. The
 * keypad tests build keys and a go-on button by hand around a gate the fixture owns. Both seed the
 * random source before the base set-up and read the expected answer from the gate, so no question
 * is hard-coded.
 */
#include <set>

#include "app/parental/MathParentalControl.h"
#include "app/parental/NumericParentalControl.h"
#include "app/parental/ParentalControlSettings.h"
#include "app/random/Random.h"
#include "engine/core/CurrentWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/ui/localization/FakeLocalization.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/parental/NumericParentalControlButton.h"
#include "ui/parental/ParentalControlInstaller.h"
#include "ui/parental/ParentalControlPopup.h"
#include "ui/parental/ParentalControlQuestionLabel.h"
#include "ui/parental/ParentalControlTransitionButton.h"
#include "ui/popups/PopupCloseButton.h"

using namespace ParentalControl;

namespace {

// The real popup layer with the app's gate bound as the composition root binds it.
class GatePopupTest : public PopupFixture {
 public:
  // PopupFixture::SetUp calls this while the app container is being filled, which is why the gate
  // can be resolved once that set-up has returned.
  void InstallAppServices(engine::di::Container& c) override {
    ParentalControlInstaller::Install<MathParentalControl>(c);
  }
  void SetUp() override {
    // Seeding comes first so that anything drawn while the app context is built already follows
    // the fixed sequence.
    Common::Random::SetSeed(11);
    PopupFixture::SetUp();
    gate = &engine::di::ContextRunner::AppContainer()->Resolve<MathParentalControl>();
  }

  // An action that leaves the app, as a link button hands it in.
  void Ask(int& runs) {
    // The action keeps a reference to the caller's counter, so the counter must live for as long
    // as the action can still run.
    gate->ControlTransition([&runs] { ++runs; }, ParentalControlSettings::AppParentalControlShowMode);
    Seconds(0.4);
  }
  // Null when nothing is open or when another popup is on top. The helpers below use the result
  // unchecked, so a test asserts it before calling them.
  ParentalControlPopup* Gate() const { return dynamic_cast<ParentalControlPopup*>(Top()); }
  std::vector<int> ShownAnswers() const {
    std::vector<int> shown;
    // Slots that are inactive in the hierarchy are skipped. For the others the label must show the
    // same number the button would submit, so each call also checks the pairing.
    for (auto& slot : Gate()->_answers)
      if (slot.button->gameObject()->activeInHierarchy()) {
        EXPECT_EQ(slot.label->text(), std::to_string(slot.button->_answer));
        shown.push_back(slot.button->_answer);
      }
    return shown;
  }
  void Tap(int answer) {
    for (auto& slot : Gate()->_answers)
      if (slot.button->_answer == answer && slot.button->gameObject()->activeInHierarchy()) {
        slot.button->gameObject()->GetComponent<engine::UIItem>()->SimulateClick();
        // Leaving right after the click matters: a wrong answer puts new numbers on the same
        // slots, and carrying on with the loop could tap a second one.
        return;
      }
    ADD_FAILURE() << "no answer button shows " << answer;
  }
  int WrongShownAnswer() const {
    for (int a : ShownAnswers())
      if (a != *gate->CurrentAnswer()) return a;
    ADD_FAILURE() << "no wrong answer on screen";
    // The failure is already recorded; the value only lets the function return.
    return -1;
  }
  std::string ShownQuestion() const {
    return Gate()->gameObject()->GetComponentInChildren<ParentalControlQuestionLabel>()->_label->text();
  }

  // Owned by the app container, not by the fixture.
  MathParentalControl* gate = nullptr;
};

}  // namespace

TEST_F(GatePopupTest, TheQuestionIsAskedInTheGatePopupAndARightAnswerClosesItThenRunsTheActionOnce) {
  int runs = 0;
  Ask(runs);
  ASSERT_NE(Gate(), nullptr) << "without a cross-promotion view the popup asks";
  EXPECT_EQ(manager->LastPopupId(), PopupId::PopupParentControlAge);
  EXPECT_EQ(ShownQuestion(), gate->Question());
  std::vector<int> shown = ShownAnswers();
  EXPECT_EQ(shown.size(), 4u);
  // A set drops duplicates, so equal sizes mean that the four answers all differ.
  EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
  EXPECT_NE(std::find(shown.begin(), shown.end(), *gate->CurrentAnswer()), shown.end());

  // A wrong answer: a new question, new answers with the new right one, nothing runs.
  const std::string first = gate->Question();
  Tap(WrongShownAnswer());
  // The popup stays open after a wrong answer and only its contents change, so there is no
  // animation to wait for.
  Frames(2);
  EXPECT_EQ(runs, 0);
  EXPECT_NE(gate->Question(), first);
  EXPECT_EQ(ShownQuestion(), gate->Question());
  shown = ShownAnswers();
  EXPECT_NE(std::find(shown.begin(), shown.end(), *gate->CurrentAnswer()), shown.end());

  // The answer is read from the gate again because the wrong tap replaced the question.
  Tap(*gate->CurrentAnswer());
  Seconds(0.4);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(manager->IsAnyPopupsOpened());
  EXPECT_EQ(std::count(events.begin(), events.end(), "close PopupParentControlAge"), 1);
  // The extra second would expose a late callback that runs the action again.
  Seconds(1);
  EXPECT_EQ(runs, 1);

  // The next action is asked again.
  Ask(runs);
  ASSERT_NE(Gate(), nullptr);
  EXPECT_EQ(runs, 1);
}

// However the popup goes without a right answer, the action it guarded is gone for good.
TEST_F(GatePopupTest, ClosingTheGateWithoutARightAnswerDropsTheAction) {
  enum class Way { CloseButton, BackKey, LevelChange };
  // The three passes share one gate and one world, so each starts from what the previous one left.
  // The name in the messages tells which way failed.
  for (Way way : {Way::CloseButton, Way::BackKey, Way::LevelChange}) {
    const char* name = way == Way::CloseButton ? "close button" : way == Way::BackKey ? "back key" : "level change";
    int old = 0, fresh = 0;
    Ask(old);
    ASSERT_NE(Gate(), nullptr) << name;
    switch (way) {
      case Way::CloseButton: Gate()->gameObject()->GetComponentInChildren<PopupCloseButton>()->SimulateClick(); break;
      // This pass calls the manager directly; no key press is simulated.
      case Way::BackKey: manager->ClosePopup(); break;
      case Way::LevelChange: levelChanger->StartLoadLevel(LevelId::MainMenu, false); break;
    }
    Seconds(0.5);
    EXPECT_FALSE(manager->IsAnyPopupsOpened()) << name;
    EXPECT_FALSE(gate->HasTransition()) << name;
    // The right answer and a direct run are both tried, to show that the action was really dropped
    // and not just left waiting behind a closed popup.
    gate->PickNumber(*gate->CurrentAnswer());
    gate->RunTransition();
    EXPECT_EQ(old, 0) << name;

    // A second action through the same gate shows that dropping the first did not leave the gate
    // unusable.
    Ask(fresh);
    ASSERT_NE(Gate(), nullptr) << name;
    Tap(*gate->CurrentAnswer());
    Seconds(0.5);
    EXPECT_EQ(old, 0) << name << ": an old action is never replayed";
    EXPECT_EQ(fresh, 1) << name;
  }
}

// The link buttons sit on the settings page: the gate comes over it and the page comes back.
TEST_F(GatePopupTest, OverTheSettingsPageTheGateAsksAndThePageComesBackAfterwards) {
  manager->ShowPopup(PopupId::Settings);
  Seconds(1);
  int runs = 0;
  Ask(runs);
  // Ask has already waited 0.4 s, but here the settings page hides first and only then does the
  // gate rise, so the opening takes longer.
  Seconds(0.4);
  ASSERT_NE(Gate(), nullptr);
  // Tapping the link again while the gate asks keeps the question on screen.
  const std::string asked = ShownQuestion();
  Ask(runs);
  EXPECT_EQ(manager->Stack().size(), 2u);
  EXPECT_EQ(ShownQuestion(), asked);
  EXPECT_EQ(gate->Question(), asked);

  Tap(*gate->CurrentAnswer());
  Seconds(1);
  // Two actions were handed in and both raise the same counter, so a count of one means that only
  // one of them ran.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(manager->LastPopupId(), PopupId::Settings);
  EXPECT_EQ(manager->Stack().size(), 1u);

  // Left open at the end: the gate goes before the popup at teardown, which must not reach it.
  Ask(runs);
  ASSERT_NE(Gate(), nullptr);
}

namespace {
// A keypad of the ten digits and the go-on button, over a numeric gate with a counting presenter.
class NumericKeypadTest : public PopupFixture {
 protected:
  // Counts the requests to show the gate and opens nothing, so the keypad test decides for itself
  // which popup is open.
  struct Presenter : IParentalControlShowMode {
    void Show() override { ++shows; }
    int shows = 0;
  };
  void SetUp() override {
    Common::Random::SetSeed(5);
    PopupFixture::SetUp();
    std::map<std::string, std::string> words;
    // Digit 3 becomes the word "d3", so a question for 3, 7 and 1 reads "d3, d7, d1". The test
    // below builds its comparison text in that form.
    for (int d = 0; d < 10; ++d) words["Popup.ParentalControl." + std::to_string(d)] = "d" + std::to_string(d);
    localization = std::make_unique<test_support::FakeLocalizationController>(
        std::map<std::string, test_support::FakeLocalizationController::Table>{{"en", words}});
    gate = std::make_unique<NumericParentalControl>(localization.get(), nullptr, &presenter, nullptr);
    for (int d = 0; d < 10; ++d) {
      engine::GameObject* go = engine::CreateGameObject("Key" + std::to_string(d));
      go->SetActive(false);  // wakes once the gate is set, as a built popup would
      go->AddComponent<engine::BoxCollider>();
      go->AddComponent<engine::UIItem>();
      auto* key = go->AddComponent<NumericParentalControlButton>();
      key->_number = d;
      key->_parentalControl = gate.get();
      key->_pickedObjects = {engine::CreateGameObject("Picked", go->transform())};
      key->_unpickedObjects = {engine::CreateGameObject("Unpicked", go->transform())};
      go->SetActive(true);
      // Keys are added in digit order, so the index of a key is its digit. Press and the checks
      // below rely on this.
      keys.push_back(key);
    }
    engine::GameObject* go = engine::CreateGameObject("GoOn");
    // As with the keys, the button sleeps until its gate, popup manager and state objects are set.
    go->SetActive(false);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::UIItem>();
    goOn = go->AddComponent<ParentalControlTransitionButton>();
    goOn->_parentalControl = gate.get();
    goOn->_popupManager = manager;
    goOn->_lockedObjects = {engine::CreateGameObject("Locked", go->transform())};
    goOn->_unlockedObjects = {engine::CreateGameObject("Unlocked", go->transform())};
    go->SetActive(true);
    Frames(1);
  }
  // The keys and the go-on button hold raw pointers to the gate, which dies with the fixture. They
  // are destroyed first, and the extra frame runs while the gate and the popup layer still exist.
  void TearDown() override {
    for (auto* key : keys) engine::CurrentWorld::Destroy(key->gameObject());
    engine::CurrentWorld::Destroy(goOn->gameObject());
    Frames(1);
    PopupFixture::TearDown();
  }
  void Press(int digit) {
    keys[static_cast<size_t>(digit)]->gameObject()->GetComponent<engine::UIItem>()->SimulateClick();
  }
  // Three signs have to agree: the collider is off, so the key cannot be tapped twice, the picked
  // object is shown and the unpicked one is hidden. A false result therefore means only that at
  // least one of them differs.
  static bool Picked(NumericParentalControlButton* key) {
    return !key->Collider()->enabled() && key->_pickedObjects[0]->activeSelf() &&
           !key->_unpickedObjects[0]->activeSelf();
  }
  bool Locked() const {
    return !goOn->Collider()->enabled() && goOn->_lockedObjects[0]->activeSelf() &&
           !goOn->_unlockedObjects[0]->activeSelf() && goOn->IsLocked();
  }

  // Members are destroyed in reverse order, so the gate goes before the localization and the
  // presenter it was given pointers to.
  Presenter presenter;
  std::unique_ptr<test_support::FakeLocalizationController> localization;
  std::unique_ptr<NumericParentalControl> gate;
  std::vector<NumericParentalControlButton*> keys;
  ParentalControlTransitionButton* goOn = nullptr;
};
}  // namespace

TEST_F(NumericKeypadTest, AWrongOrderResetsTheKeysAndTheAskedOrderUnlocksGoOnWhichRunsTheActionOnce) {
  EXPECT_TRUE(Locked()) << "the go-on button starts locked";
  int runs = 0;
  gate->ControlTransition([&runs] { ++runs; }, ParentalControlShowMode::Popup);
  EXPECT_EQ(presenter.shows, 1);

  std::vector<int> asked = gate->OriginalSequence();
  // The first two digits are swapped: if 4, 7, 2 is asked, the taps are 7, 4, 2. Both early keys
  // stay picked, because the order is judged only with the third tap.
  Press(asked[1]);
  Press(asked[0]);
  EXPECT_TRUE(Picked(keys[static_cast<size_t>(asked[1])]));
  EXPECT_TRUE(Picked(keys[static_cast<size_t>(asked[0])]));
  EXPECT_FALSE(Picked(keys[static_cast<size_t>(asked[2])]));
  Press(asked[2]);
  for (auto* key : keys) EXPECT_FALSE(Picked(key)) << "key " << key->_number << " is free again";
  // Checked separately because Picked is already false when just one of its three signs is off,
  // which would not prove that the key can be tapped again.
  for (auto* key : keys) EXPECT_TRUE(key->Collider()->enabled()) << key->_number;
  EXPECT_TRUE(Locked());
  EXPECT_NE(gate->Question(),
            "d" + std::to_string(asked[0]) + ", d" + std::to_string(asked[1]) + ", d" + std::to_string(asked[2]))
      << "three new digits are asked";

  // The click goes to the button component itself, so the lock has to hold there too and not only
  // through the disabled collider.
  goOn->SimulateClick();
  EXPECT_EQ(runs, 0) << "a locked go-on button runs nothing";

  // Stands in for the popup that a go-on button would sit in, since this one was created outside
  // any popup.
  manager->ShowPopup(PopupId::ExitConfirm);
  Seconds(0.5);
  // The failed attempt drew new digits, so the earlier sequence no longer applies.
  asked = gate->OriginalSequence();
  for (int d : asked) Press(d);
  for (int d : asked) EXPECT_TRUE(Picked(keys[static_cast<size_t>(d)])) << "a passed keypad stays as tapped";
  EXPECT_FALSE(Locked());

  goOn->gameObject()->GetComponent<engine::UIItem>()->SimulateClick();
  EXPECT_EQ(runs, 1);
  Seconds(0.5);
  EXPECT_FALSE(manager->IsAnyPopupsOpened()) << "go-on closes the popup it sits in";
  goOn->SimulateClick();
  EXPECT_EQ(runs, 1) << "the action is not replayed";
}

// A parent reads it on a phone held upright and on a tablet held sideways: every answer and the
// close button whole on screen, apart from each other and a fingertip wide at least.
TEST_F(GatePopupTest, TheGateFitsWholeOnPhoneAndTabletScreens) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1080, 1920}, Size{2048, 1536}, Size{1920, 1080}, Size{1536, 2048}}) {
    // The size is set before asking, so the gate opens with the new screen already in force.
    engine::Screen::SetSize(size.w, size.h);
    int runs = 0;
    Ask(runs);
    ASSERT_NE(Gate(), nullptr);
    engine::Camera* cam = camera->camera;
    const engine::Vec3 eye = cam->transform()->position();
    const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
    struct Box {
      engine::Vec3 centre;
      engine::Vec3 half;
    };
    std::vector<Box> boxes;
    // Turns a collider into a box in world units: size 4 at world scale 0.5 gives a half width of
    // 1. The depth is left at zero because only the screen plane is compared.
    auto boxOf = [](engine::Component* c) {
      auto* collider = c->gameObject()->GetComponent<engine::BoxCollider>();
      engine::Vec3 scale = c->transform()->lossyScale();
      return Box{c->transform()->position(), {collider->size.x * scale.x / 2, collider->size.y * scale.y / 2, 0}};
    };
    for (auto& slot : Gate()->_answers) boxes.push_back(boxOf(slot.button));
    boxes.push_back(boxOf(Gate()->gameObject()->GetComponentInChildren<PopupCloseButton>()));
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      EXPECT_GE(b.half.x * 2, 2.4f) << at << " box " << i;
      // The far edge is the distance from the camera plus the half width: a box 3 units off centre
      // and 2.4 wide reaches 4.2, which the camera's half width must cover.
      EXPECT_LE(std::abs(b.centre.x - eye.x) + b.half.x, cam->HalfWidth()) << at << " box " << i;
      EXPECT_LE(std::abs(b.centre.y - eye.y) + b.half.y, cam->HalfHeight()) << at << " box " << i;
      // Starting from j below i compares each pair once and never a box with itself.
      for (size_t j = 0; j < i; ++j) {
        const Box& o = boxes[j];
        // A gap along one axis is enough to keep two boxes apart, and boxes that just touch count
        // as apart.
        const bool apart = std::abs(b.centre.x - o.centre.x) >= b.half.x + o.half.x ||
                           std::abs(b.centre.y - o.centre.y) >= b.half.y + o.half.y;
        EXPECT_TRUE(apart) << at << " boxes " << j << " and " << i << " overlap";
      }
    }
    // Closing between sizes makes the next pass open a gate of its own.
    manager->ClosePopup();
    Seconds(0.5);
  }
}
