// The debug panel's "Win" in the colouring scene: offered once the game starts, it wins the scene
// at once (the praise and the hub follow as after the last part), and goes with the win.
#include <gtest/gtest.h>

#include "app/debug/IDebugGameActions.h"
#include "tests/game/coloring/ColoringSceneFixture.h"

namespace coloring_test {
namespace {

using Common::Scenes::GameState;

class RecordingStrip : public Common::Debug::IDebugGameActions {
 public:
  struct Entry {
    const void* owner;
    std::string name;
    std::function<void()> action;
  };
  void Register(const void* owner, const std::string& name, std::function<void()> action) override {
    entries.push_back({owner, name, std::move(action)});
  }
  void Unregister(const void* owner, const std::string& name) override {
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (it->owner == owner && it->name == name) {
        entries.erase(it);
        return;
      }
  }
  std::vector<Entry> entries;
};

class ColoringDebugWin : public ColoringSceneFixture {
 protected:
  void SetUp() override {
    ColoringSceneFixture::SetUp();
    extraBindings = [this](engine::di::Container& c) {
      c.BindAs<RecordingStrip, Common::Debug::IDebugGameActions>().FromInstance(&strip);
    };
  }
  RecordingStrip strip;
};

TEST_F(ColoringDebugWin, WinFromTheStripWinsTheSceneOnceAndLeavesTheStrip) {
  Open(DrawMode::Character);
  ASSERT_EQ(strip.entries.size(), 1u);
  EXPECT_EQ(strip.entries[0].name, "Win");
  EXPECT_EQ(strip.entries[0].owner, static_cast<const void*>(controller));
  EXPECT_EQ(controller->CurrentGameState(), GameState::Gameplay);
  EXPECT_FALSE(controller->Hub()->gameObject()->activeSelf());

  auto win = strip.entries[0].action;
  win();
  EXPECT_EQ(controller->CurrentGameState(), GameState::Win);
  EXPECT_TRUE(strip.entries.empty()) << "the win takes the action away";
  ASSERT_GT(FramesUntil([&] { return controller->Hub()->gameObject()->activeSelf(); }), 0) << "the hub follows";
  EXPECT_EQ(Count("sfx s_Coloring.CompleteColoring"), 1);

  // A press that outlived its button changes nothing.
  win();
  EXPECT_EQ(controller->CurrentGameState(), GameState::Win);
  Seconds(1);
  EXPECT_EQ(Count("sfx s_Coloring.CompleteColoring"), 1);
}

}  // namespace
}  // namespace coloring_test
