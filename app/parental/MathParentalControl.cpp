/*
 * Asks one question from a fixed table and judges the number picked. PrepareToControl draws an
 * index into the table, Question and CurrentAnswer read through that index, and PickNumber
 * compares the pick with the entry's answer and reports through Result. AnswerChoices uses none of
 * that state: it builds a set of numbers around whatever answer it is given.
 */
#include "app/parental/MathParentalControl.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/random/Random.h"
#include "engine/core/Log.h"

namespace ParentalControl {
namespace {
// How far from the answer the other choices may lie.
constexpr int kChoiceSpread = 4;

void ShuffleInPlace(std::vector<int>& values) {
  for (int n = static_cast<int>(values.size()); n > 1; --n)
    std::swap(values[static_cast<size_t>(Common::Random::Range(0, n))], values[static_cast<size_t>(n - 1)]);
}
}  // namespace

const std::vector<MathQuestion>& MathParentalControl::Questions() {
  static const std::vector<MathQuestion> questions = {
      {"3 + 4", 7},
      {"6 + 2", 8},
      {"5 + 4", 9},
      {"2 + 9", 11},
  };
  return questions;
}

std::string MathParentalControl::Question() const {
  return _currentQuestion ? Questions()[*_currentQuestion].Question : std::string();
}

std::optional<int> MathParentalControl::CurrentAnswer() const {
  if (!_currentQuestion) return std::nullopt;
  return Questions()[*_currentQuestion].Answer;
}

void MathParentalControl::PrepareToControl() {
  _currentQuestion = static_cast<size_t>(Common::Random::Range(0, static_cast<int>(Questions().size())));
}

void MathParentalControl::PickNumber(int number) {
  if (!_currentQuestion) {
    engine::Log::Warning("Parental control: answer " + std::to_string(number) + " before any question; ignored");
    return;
  }
  if (number == Questions()[*_currentQuestion].Answer) {
    Result(true);
    return;
  }
  // Another entry than the current one, each as likely.
  const int count = static_cast<int>(Questions().size());
  // With a single entry there is no other to move to, so the same question stays.
  if (count > 1) {
    int pick = Common::Random::Range(0, count - 1);
    // Drawing from one fewer and stepping over the current index avoids a retry loop. With four
    // entries and index 1 current, draws 0, 1, 2 become 0, 2, 3.
    if (pick >= static_cast<int>(*_currentQuestion)) ++pick;
    _currentQuestion = static_cast<size_t>(pick);
  }
  // The index has already moved, so code run from Result reads the new question.
  Result(false);
}

std::vector<int> MathParentalControl::AnswerChoices(int answer, int count) {
  if (answer < kLowestSum || answer > kHighestSum) {
    engine::Log::Warning("Parental control: answer " + std::to_string(answer) + " is no sum of two digits; clamped");
    answer = std::clamp(answer, kLowestSum, kHighestSum);
  }
  std::vector<int> near;
  // Cut to the legal range: answer 7 gives 3 to 11 without 7, while 18 gives only 14 to 17.
  for (int v = std::max(kLowestSum, answer - kChoiceSpread); v <= std::min(kHighestSum, answer + kChoiceSpread); ++v)
    if (v != answer) near.push_back(v);
  // This shuffle decides which neighbours are taken; the later one hides where the answer sits.
  ShuffleInPlace(near);
  std::vector<int> choices{answer};
  for (int v : near) {
    if (static_cast<int>(choices.size()) >= count) break;
    choices.push_back(v);
  }
  // The list starts with the answer already in it, so a count of zero or less needs this.
  if (count < 1) choices.clear();
  ShuffleInPlace(choices);
  return choices;
}

}  // namespace ParentalControl
