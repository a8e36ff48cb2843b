// Every test case starts clean: a gtest listener opens a fresh run (engine::RunScope) before the
// fixture is made and ends it after the fixture is gone, so no facade state (input, screen,
// folders, settings...) leaks from one case into the next. Linked into every test program.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/RunContext.h"

namespace {

class FreshRunPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { run_.emplace(); }
  void OnTestEnd(const ::testing::TestInfo&) override { run_.reset(); }

 private:
  std::optional<engine::RunScope> run_;
};

// The listeners own what is appended.
const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunPerTest);
  return true;
}();

}  // namespace
