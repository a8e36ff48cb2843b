// The gate that asks a small sum: one of four fixed questions, a sum of two single digits. A wrong
// answer moves on to another of them; a right one keeps it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/parental/AbstractParentalControl.h"

namespace ParentalControl {

struct MathQuestion {
  std::string Question;
  int Answer = 0;
};

class MathParentalControl : public AbstractParentalControl {
 public:
  using Interfaces = engine::di::Types<IParentalControl, AbstractParentalControl>;
  // The lock table: the whole set a question is drawn from.
  static const std::vector<MathQuestion>& Questions();
  // Every answer a sum of two single digits can have.
  static constexpr int kLowestSum = 0;
  static constexpr int kHighestSum = 18;

  using AbstractParentalControl::AbstractParentalControl;

  // "" until a question was chosen.
  std::string Question() const override;
  // The current answer, none until a question was chosen.
  std::optional<int> CurrentAnswer() const;
  // An answer from a screen piece.
  void PickNumber(int number);

  // `count` distinct sums, the answer among them at a random place, the others near it so that
  // none stands out; fewer when the range holds fewer.
  static std::vector<int> AnswerChoices(int answer, int count);

 protected:
  void PrepareToControl() override;

 private:
  std::optional<size_t> _currentQuestion;
};

}  // namespace ParentalControl
