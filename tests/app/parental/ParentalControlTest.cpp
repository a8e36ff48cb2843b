/*
 * Drives the gates that stand in front of an action: one asks a sum, one asks for digits given as
 * words, and one lets everything through. ControlTransition stores the action and shows a
 * presenter, PickNumber judges the input and reports through OnParentalControlResult, and
 * RunTransition runs the action that waits, at most once. GateRig joins a gate to counting
 * presenters and collects its results, so each test can follow that path without any screen. The
 * captured log shows why an input or an action was turned away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/parental/MathParentalControl.h"
#include "app/parental/NumericParentalControl.h"
#include "app/parental/ParentalControlSettings.h"
#include "app/parental/WithoutParentalControl.h"
#include "app/random/Random.h"
#include "support/LogCapture.h"
#include "tests/ui/localization/FakeLocalization.h"

using namespace ParentalControl;

namespace {

// Puts nothing on screen; it counts the calls, so a test can tell which presenter was asked and
// how often.
class CountingPresenter : public IParentalControlShowMode {
 public:
  void Show() override { ++shows; }
  int shows = 0;
};

// The gate with a popup presenter (and a cross-promotion one when asked), counting the results and
// the runs of whatever action was handed in.
template <typename Gate>
struct GateRig {
  // Extra takes the arguments a gate needs ahead of the three pointers they share: rig(false,
  // &words) builds gate(&words, nullptr, &popup, nullptr), while the arithmetic gate needs no
  // extra ones.
  template <typename... Extra>
  explicit GateRig(bool withZlk, Extra... extra) : gate(extra..., nullptr, &popup, withZlk ? &zlk : nullptr) {
    // The listener captures this, so a rig must stay where it was built; a copy's gate would still
    // report into the old object.
    gate.OnParentalControlResult.Add([this](bool passed) { results.push_back(passed); });
  }
  // The returned function refers to the caller's counter, which must stay alive for as long as the
  // action may still be run.
  std::function<void()> Counted(int& counter) {
    return [&counter] { ++counter; };
  }
  // Declared before gate, so the presenters exist when their addresses are passed to its
  // constructor and are destroyed after it.
  CountingPresenter popup, zlk;
  Gate gate;
  std::vector<bool> results;
};

class ParentalControlTest : public ::testing::Test {
 protected:
  // Reseeds before each test, so draws from Common::Random do not depend on which tests ran
  // earlier.
  void SetUp() override { Common::Random::SetSeed(7); }
  test_support::LogCapture log{engine::LogLevel::Info};
};

// Holds only for a character from '0' to '9' at a valid index: for "3 + 8", index 0 gives 3 and
// index 4 gives 8.
int Digits(const std::string& s, size_t at) { return s[at] - '0'; }

}  // namespace

TEST_F(ParentalControlTest, TheLockTableHoldsFourDifferentSumsOfTwoSingleDigits) {
  const auto& questions = MathParentalControl::Questions();
  ASSERT_EQ(questions.size(), 4u);
  std::set<std::string> texts;
  for (const MathQuestion& q : questions) {
    // Stops the test on any other length, because the checks below index up to position 4.
    ASSERT_EQ(q.Question.size(), 5u) << q.Question;
    // The cast is needed because std::isdigit is undefined for a negative char.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(q.Question[0])) && q.Question.substr(1, 3) == " + " &&
                std::isdigit(static_cast<unsigned char>(q.Question[4])))
        << q.Question;
    EXPECT_EQ(q.Answer, Digits(q.Question, 0) + Digits(q.Question, 4)) << q.Question;
    texts.insert(q.Question);
  }
  EXPECT_EQ(texts.size(), 4u);
  EXPECT_TRUE(ParentalControlSettings::IsParentalControlForcedOn);
  EXPECT_EQ(ParentalControlSettings::AppParentalControlShowMode, ParentalControlShowMode::Zlk);
  EXPECT_EQ(ParentalControlSettings::ZlkParentalControlShowMode, ParentalControlShowMode::Zlk);
}

TEST_F(ParentalControlTest, ActionsWaitForARightAnswerAndRunOnceNeverAgain) {
  GateRig<MathParentalControl> rig(false);
  int runs = 0;
  rig.gate.ControlTransition(rig.Counted(runs), ParentalControlShowMode::Popup);
  EXPECT_EQ(runs, 0) << "an action that leaves the app never runs before the question";
  EXPECT_EQ(rig.popup.shows, 1);
  // CurrentAnswer is dereferenced below, so the test must not go on without one.
  ASSERT_TRUE(rig.gate.CurrentAnswer());
  EXPECT_FALSE(rig.gate.Question().empty());
  rig.gate.PickNumber(*rig.gate.CurrentAnswer());
  EXPECT_EQ(rig.results, std::vector<bool>{true});
  rig.gate.RunTransition();
  EXPECT_EQ(runs, 1);

  // Nothing left to replay: another right answer, another run, a take.
  rig.gate.PickNumber(*rig.gate.CurrentAnswer());
  // The first run used up the action, so this call finds nothing, logs that, and the counter stays
  // at one.
  rig.gate.RunTransition();
  EXPECT_FALSE(rig.gate.TakeTransition());
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.Contains("no action waits behind the gate")) << log.Text();

  // The next action is asked again, on its own.
  int second = 0;
  rig.gate.ControlTransition(rig.Counted(second), ParentalControlShowMode::Popup);
  EXPECT_EQ(rig.popup.shows, 2);
  EXPECT_EQ(second, 0);
}

TEST_F(ParentalControlTest, AWrongAnswerFailsAndMovesToAnotherQuestionARightOneKeepsIt) {
  GateRig<MathParentalControl> rig(false);
  int runs = 0;
  rig.gate.ControlTransition(rig.Counted(runs), ParentalControlShowMode::Popup);
  std::set<std::string> seen{rig.gate.Question()};
  // Near misses, a far one and numbers no sum of two digits gives.
  const std::vector<std::function<int(int)>> wrongs = {[](int a) { return a + 1; }, [](int a) { return a - 1; },
                                                       [](int a) { return a + 10; }, [](int) { return -5; },
                                                       [](int) { return 99; }};
  // Twenty rounds of five wrong answers make a hundred moves between questions, plenty to visit
  // the whole table of four.
  for (int round = 0; round < 20; ++round) {
    for (const auto& wrongFor : wrongs) {
      const std::string asked = rig.gate.Question();
      // Worked out anew for each pick, because the previous wrong answer changed the question. For
      // an answer of 11 the five picks are 12, 10, 21, -5 and 99; the last two can never be right,
      // as sums of two digits run from 0 to 18.
      const int wrong = wrongFor(*rig.gate.CurrentAnswer());
      // Cleared before each pick, so the comparison below also proves that one pick reports
      // exactly one result.
      rig.results.clear();
      rig.gate.PickNumber(wrong);
      EXPECT_EQ(rig.results, std::vector<bool>{false}) << wrong;
      EXPECT_NE(rig.gate.Question(), asked) << "a wrong answer asks another question";
      seen.insert(rig.gate.Question());
    }
  }
  EXPECT_EQ(seen.size(), MathParentalControl::Questions().size()) << "every other question can come next";
  EXPECT_EQ(runs, 0);

  const std::string asked = rig.gate.Question();
  rig.results.clear();
  rig.gate.PickNumber(*rig.gate.CurrentAnswer());
  EXPECT_EQ(rig.results, std::vector<bool>{true});
  EXPECT_EQ(rig.gate.Question(), asked);
}

TEST_F(ParentalControlTest, AnAnswerBeforeAnyQuestionIsIgnoredAndSaysSo) {
  GateRig<MathParentalControl> math(false);
  math.gate.PickNumber(7);
  EXPECT_TRUE(math.results.empty());
  EXPECT_EQ(math.gate.Question(), "");
  EXPECT_TRUE(log.Contains("answer 7 before any question; ignored")) << log.Text();

  // An empty table is enough, since no question is asked here and no digit word is needed.
  test_support::FakeLocalizationController words({{"en", test_support::FakeLocalizationController::Table{}}});
  GateRig<NumericParentalControl> numeric(false, &words);
  numeric.gate.PickNumber(3);
  EXPECT_TRUE(numeric.results.empty());
  EXPECT_TRUE(numeric.gate.UserSequence().empty());
  EXPECT_TRUE(log.Contains("digit 3 before any question; ignored")) << log.Text();
}

// Which presenter asks: the popup unless the cross-promotion one is asked for and is there.
TEST_F(ParentalControlTest, ThePresenterIsThePopupUnlessTheCrossPromotionOneIsAskedForAndBound) {
  struct Case {
    ParentalControlShowMode mode;
    bool zlkBound;
    int popupShows, zlkShows;
  };
  // Each row gives the mode, whether the cross-promotion presenter is bound, and the expected
  // shows. Zlk without its presenter falls back to the popup, hence 1 and 0. The two counts add up
  // to one in every row, so one action never opens two questions.
  for (const Case& c :
       {Case{ParentalControlShowMode::Popup, false, 1, 0}, Case{ParentalControlShowMode::Popup, true, 1, 0},
        Case{ParentalControlShowMode::Zlk, false, 1, 0}, Case{ParentalControlShowMode::Zlk, true, 0, 1}}) {
    // A new rig for each row starts both counters at zero and leaves no action waiting from the
    // row before.
    GateRig<MathParentalControl> rig(c.zlkBound);
    int runs = 0;
    rig.gate.ControlTransition(rig.Counted(runs), c.mode);
    const std::string what = ShowModeId(c.mode) + (c.zlkBound ? " with zlk" : " without zlk");
    EXPECT_EQ(rig.popup.shows, c.popupShows) << what;
    EXPECT_EQ(rig.zlk.shows, c.zlkShows) << what;
    EXPECT_EQ(runs, 0) << what;
    EXPECT_TRUE(rig.gate.HasTransition()) << what;
  }
}

TEST_F(ParentalControlTest, WithNoPresenterOrNoActionNothingIsAskedAndNothingRuns) {
  // With every presenter null even the fallback to the popup is impossible. The action is then
  // dropped rather than kept, and the RunTransition below has nothing to run.
  MathParentalControl bare(nullptr, nullptr, nullptr);
  int runs = 0;
  bare.ControlTransition([&runs] { ++runs; }, ParentalControlShowMode::Zlk);
  EXPECT_TRUE(log.Contains("no presenter bound for mode Zlk; the action is dropped")) << log.Text();
  bare.RunTransition();
  EXPECT_EQ(runs, 0);

  GateRig<MathParentalControl> rig(false);
  // nullptr becomes an empty std::function; the gate turns it away before it shows anything, so
  // the popup count stays at zero.
  rig.gate.ControlTransition(nullptr, ParentalControlShowMode::Popup);
  EXPECT_EQ(rig.popup.shows, 0);
  EXPECT_FALSE(rig.gate.HasTransition());
  EXPECT_TRUE(log.Contains("no action to guard")) << log.Text();
}

TEST_F(ParentalControlTest, ADroppedActionIsNeverRunByALaterRightAnswer) {
  GateRig<MathParentalControl> rig(false);
  int old = 0, fresh = 0;
  rig.gate.ControlTransition(rig.Counted(old), ParentalControlShowMode::Popup);
  rig.gate.DropTransition();
  EXPECT_TRUE(log.Contains("the waiting action is dropped")) << log.Text();
  // Dropping removes the action but not the question: there is still a current answer to pick, yet
  // the run that follows finds nothing.
  rig.gate.PickNumber(*rig.gate.CurrentAnswer());
  rig.gate.RunTransition();
  EXPECT_EQ(old, 0);

  rig.gate.ControlTransition(rig.Counted(fresh), ParentalControlShowMode::Popup);
  rig.gate.PickNumber(*rig.gate.CurrentAnswer());
  rig.gate.RunTransition();
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 1);
}

// A second tap while the question is on screen keeps that question (the adult is reading it) and
// only the newer action waits.
TEST_F(ParentalControlTest, ASecondActionWhileAskingKeepsTheQuestionAndReplacesTheAction) {
  GateRig<MathParentalControl> rig(false);
  int first = 0, second = 0;
  rig.gate.ControlTransition(rig.Counted(first), ParentalControlShowMode::Popup);
  const std::string asked = rig.gate.Question();
  // Each further tap replaces the waiting action, so after ten of them one is left and the run
  // below raises second to 1, not 10.
  for (int i = 0; i < 10; ++i) rig.gate.ControlTransition(rig.Counted(second), ParentalControlShowMode::Popup);
  EXPECT_EQ(rig.gate.Question(), asked);
  // No answer has been given at this point. RunTransition runs whatever waits without checking for
  // one, so its caller has to wait for a passing result.
  rig.gate.RunTransition();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ParentalControlTest, AnswerChoicesAreDistinctNearbySumsWithTheAnswerAtAnyPlace) {
  // Includes both ends of the range, where choices can lie on one side only: for 18 the allowed
  // values are 14 to 18, five candidates for four places.
  for (int answer : {0, 1, 7, 11, 17, 18}) {
    std::set<size_t> places;
    // If the four places are equally likely, the chance that a given one is missed in eighty draws
    // is 0.75 to the power of 80, about one in ten billion.
    for (int round = 0; round < 80; ++round) {
      std::vector<int> choices = MathParentalControl::AnswerChoices(answer, 4);
      ASSERT_EQ(choices.size(), 4u) << answer;
      EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 4u) << answer;
      auto at = std::find(choices.begin(), choices.end(), answer);
      // The position is computed from this iterator on the next line, so a missing answer has to
      // stop the test.
      ASSERT_NE(at, choices.end()) << answer;
      places.insert(static_cast<size_t>(at - choices.begin()));
      for (int v : choices) {
        EXPECT_GE(v, MathParentalControl::kLowestSum) << answer;
        EXPECT_LE(v, MathParentalControl::kHighestSum) << answer;
        EXPECT_LE(std::abs(v - answer), 4) << answer;
      }
    }
    EXPECT_EQ(places.size(), 4u) << "the right answer may stand in every place, answer " << answer;
  }
  // Emptied here, so the line looked for below can only come from the call with 40.
  log.clear();
  // 40 is above the highest sum and is brought down to 18, which must then be among the choices.
  std::vector<int> clamped = MathParentalControl::AnswerChoices(40, 4);
  EXPECT_NE(std::find(clamped.begin(), clamped.end(), 18), clamped.end());
  EXPECT_TRUE(log.Contains("is no sum of two digits")) << log.Text();
}

namespace {
// Builds the keys "Popup.ParentalControl.0" to "Popup.ParentalControl.9", under which the numeric
// gate looks up the word for each digit.
std::map<std::string, std::string> EnglishDigits() {
  const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  std::map<std::string, std::string> table;
  for (int d = 0; d < 10; ++d) table["Popup.ParentalControl." + std::to_string(d)] = words[d];
  return table;
}
// Indexed by digit to build the expected text, so the order and spelling must match the list in
// EnglishDigits.
const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}  // namespace

TEST_F(ParentalControlTest, NumericGateAsksThreeDifferentDigitsInLocalizedWords) {
  test_support::FakeLocalizationController words({{"en", EnglishDigits()}});
  GateRig<NumericParentalControl> rig(false, &words);
  for (int round = 0; round < 30; ++round) {
    // Removes the action of the previous round first, since an action that arrives while another
    // waits keeps the question already asked. It also discards the reference to that round's runs,
    // which no longer exists.
    rig.gate.DropTransition();
    int runs = 0;
    rig.gate.ControlTransition(rig.Counted(runs), ParentalControlShowMode::Popup);
    const auto& asked = rig.gate.OriginalSequence();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 3u);
    // For the digits 4, 0, 7 this expects "four, zero, seven". The first word is made a
    // std::string because two plain char pointers cannot be added.
    EXPECT_EQ(rig.gate.Question(), std::string(kWords[asked[0]]) + ", " + kWords[asked[1]] + ", " + kWords[asked[2]]);
  }
}

TEST_F(ParentalControlTest, NumericGatePassesOnlyTheAskedOrderAndResetsOnAnyOther) {
  test_support::FakeLocalizationController words({{"en", EnglishDigits()}});
  GateRig<NumericParentalControl> rig(false, &words);
  int runs = 0;
  rig.gate.ControlTransition(rig.Counted(runs), ParentalControlShowMode::Popup);
  // Every other order of the asked digits, then a digit that was not asked.
  for (std::vector<int> order : {std::vector<int>{0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}, {0, 1, -1}}) {
    // A copy, because the gate replaces its own sequence once the third pick fails.
    const std::vector<int> asked = rig.gate.OriginalSequence();
    std::vector<int> picks;
    // Ends as the smallest digit outside the sequence; with three digits asked it is at most 3.
    int notAsked = 0;
    while (std::find(asked.begin(), asked.end(), notAsked) != asked.end()) ++notAsked;
    // order holds positions in asked, and -1 stands for the digit that was not asked. With 4, 0, 7
    // asked, {1, 2, 0} picks 0, 7, 4, and {0, 1, -1} picks 4, 0, 1.
    for (int i : order) picks.push_back(i >= 0 ? asked[static_cast<size_t>(i)] : notAsked);
    rig.results.clear();
    rig.gate.PickNumber(picks[0]);
    rig.gate.PickNumber(picks[1]);
    EXPECT_TRUE(rig.results.empty()) << "nothing is told before the third digit";
    EXPECT_EQ(rig.gate.UserSequence().size(), 2u);
    rig.gate.PickNumber(picks[2]);
    EXPECT_EQ(rig.results, std::vector<bool>{false});
    EXPECT_TRUE(rig.gate.UserSequence().empty()) << "the keypad starts over";
    EXPECT_EQ(rig.gate.OriginalSequence().size(), 3u);
  }
  EXPECT_EQ(runs, 0);

  rig.results.clear();
  // Loops over a copy, so the picks do not depend on what PickNumber does to the gate's own
  // vector.
  for (int d : std::vector<int>(rig.gate.OriginalSequence())) rig.gate.PickNumber(d);
  EXPECT_EQ(rig.results, std::vector<bool>{true});
  rig.gate.PickNumber(5);
  EXPECT_EQ(rig.results, std::vector<bool>{true}) << "a complete sequence takes no more digits";
  // The sequence is already complete, yet a number outside 0 to 9 is still reported in the log.
  rig.gate.PickNumber(12);
  EXPECT_TRUE(log.Contains("12 is no digit")) << log.Text();
  rig.gate.RunTransition();
  EXPECT_EQ(runs, 1);
}

TEST_F(ParentalControlTest, ANewSequenceIsAskedAfterAFailureAndDiffersOverTime) {
  test_support::FakeLocalizationController words({{"en", EnglishDigits()}});
  GateRig<NumericParentalControl> rig(false, &words);
  int runs = 0;
  rig.gate.ControlTransition(rig.Counted(runs), ParentalControlShowMode::Popup);
  std::set<std::vector<int>> sequences{rig.gate.OriginalSequence()};
  for (int i = 0; i < 20; ++i) {
    std::vector<int> asked = rig.gate.OriginalSequence();
    // The digits differ from one another, so swapping the first two always gives a wrong order: 4,
    // 0, 7 is entered as 0, 4, 7 and fails on the third pick.
    std::swap(asked[0], asked[1]);
    for (int d : asked) rig.gate.PickNumber(d);
    sequences.insert(rig.gate.OriginalSequence());
  }
  // At most 21 sequences can be collected, out of 10 * 9 * 8 = 720 possible ones, so asking for
  // more than ten leaves ample room for chance repeats.
  EXPECT_GT(sequences.size(), 10u) << "a failure asks new digits, not the same again";
}

TEST_F(ParentalControlTest, AMissingDigitWordShowsTheDigitAndSaysSo) {
  auto table = EnglishDigits();
  // Takes away the words of the even digits and keeps the odd ones, so most sequences mix both
  // cases.
  for (int d = 0; d < 10; d += 2) table.erase("Popup.ParentalControl." + std::to_string(d));
  test_support::FakeLocalizationController words({{"en", table}});
  GateRig<NumericParentalControl> rig(false, &words);
  int runs = 0;
  for (int round = 0; round < 40; ++round) {
    rig.gate.DropTransition();
    rig.gate.ControlTransition(rig.Counted(runs), ParentalControlShowMode::Popup);
    std::string expected;
    bool anyEven = false;
    for (int d : rig.gate.OriginalSequence()) {
      if (!expected.empty()) expected += ", ";
      // Odd digits are expected as words and even ones as numerals: 4, 1, 7 gives "4, one, seven"
      // and sets anyEven.
      expected += d % 2 ? kWords[d] : std::to_string(d);
      anyEven |= d % 2 == 0;
    }
    // Cleared just before Question(), which shows that building the text is what logs a missing
    // word, and that it does so again in later rounds.
    log.clear();
    EXPECT_EQ(rig.gate.Question(), expected);
    EXPECT_EQ(log.Contains("no word for"), anyEven) << log.Text();
  }
}

TEST_F(ParentalControlTest, WithoutAGateEveryActionRunsAtOnceAndNothingIsAsked) {
  WithoutParentalControl none;
  std::vector<bool> results;
  none.OnParentalControlResult.Add([&](bool passed) { results.push_back(passed); });
  int runs = 0;
  none.ControlTransition([&runs] { ++runs; }, ParentalControlShowMode::Zlk);
  // A null action is skipped; calling an empty std::function would throw std::bad_function_call.
  none.ControlTransition(nullptr, ParentalControlShowMode::Popup);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(none.Question(), "");
  // This gate sends no result even when it runs the action, so code that waits for
  // OnParentalControlResult hears nothing from it.
  EXPECT_TRUE(results.empty());
}
