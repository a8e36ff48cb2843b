#include "engine/core/FrameReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::FrameReport;

namespace {
// One frame of `ms` that did `work` (label, ms) pairs.
void Frame(const std::string& scene, double ms, const std::vector<std::pair<std::string, double>>& work = {}) {
  FrameReport::BeginFrame();
  for (const auto& [label, workMs] : work) FrameReport::Add(label, workMs);
  FrameReport::EndFrame(scene, ms);
}

std::vector<long> Indexes(const std::vector<FrameReport::Frame>& frames) {
  std::vector<long> out;
  for (const auto& f : frames) out.push_back(f.index);
  return out;
}
}  // namespace

// The first frame (building the first scene) is kept apart; of the rest only the longest stay,
// longest first, and a shorter frame never pushes one of them out.
TEST(FrameReport, KeepsTheFirstFrameApartAndTheLongestAfterItLongestFirst) {
  FrameReport::Enable(true);
  FrameReport::SetKept(3);
  const double ms[] = {500, 10, 80, 20, 90, 5, 80, 70, 95};
  for (double m : ms) Frame("Menu", m);
  ASSERT_NE(FrameReport::first(), nullptr);
  EXPECT_EQ(FrameReport::first()->index, 1);
  EXPECT_EQ(FrameReport::first()->ms, 500);
  // Of the two 80 ms frames the earlier stays.
  EXPECT_EQ(Indexes(FrameReport::Longest()), (std::vector<long>{9, 5, 3}));
  EXPECT_EQ(FrameReport::frames(), 9);
}

// Work of one kind in a frame is one entry with its count and total, and the frame lists its
// work longest first; the next frame starts with none.
TEST(FrameReport, MergesAFramesWorkByLabelAndListsItLongestFirst) {
  FrameReport::Enable(true);
  Frame("Logo", 1);
  Frame("Coloring", 120, {{"png decode", 10}, {"scene load Coloring", 90}, {"png decode", 15}});
  Frame("Coloring", 30);
  auto longest = FrameReport::Longest();
  ASSERT_EQ(longest.size(), 2u);
  const FrameReport::Frame& f = longest[0];
  EXPECT_EQ(f.scene, "Coloring");
  ASSERT_EQ(f.work.size(), 2u);
  EXPECT_EQ(f.work[0].label, "scene load Coloring");
  EXPECT_EQ(f.work[1].label, "png decode");
  EXPECT_EQ(f.work[1].count, 2);
  EXPECT_EQ(f.work[1].ms, 25);
  EXPECT_TRUE(longest[1].work.empty());
  const std::string text = FrameReport::Text();
  EXPECT_NE(text.find("frame 2: 120.0 ms, scene Coloring: scene load Coloring 90.0 ms; png decode x2 25.0 ms"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("frame 3: 30.0 ms, scene Coloring: drawing only"), std::string::npos) << text;
}

// Off (the default), frames and work leave nothing behind.
TEST(FrameReport, RecordsNothingWhileOff) {
  {
    FrameReport::Scope work("scene load", "Menu");
    Frame("Menu", 100, {{"png decode", 50}});
  }
  EXPECT_FALSE(FrameReport::enabled());
  EXPECT_EQ(FrameReport::frames(), 0);
  EXPECT_TRUE(FrameReport::Longest().empty());
}

TEST(FrameReport, WritesItsTextAndLogsAFileItCannotWrite) {
  FrameReport::Enable(true);
  Frame("Logo", 1);
  Frame("Menu", 60, {{"popup build Settings", 40}});
  test_support::TempFolder dir;
  ASSERT_TRUE(FrameReport::Write(dir.path() / "frames.txt"));
  std::ifstream in(dir.path() / "frames.txt");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, FrameReport::Text());

  test_support::LogCapture log;
  EXPECT_FALSE(FrameReport::Write(dir.path() / "no-such-folder" / "frames.txt"));
  EXPECT_TRUE(log.Contains("frame report: cannot write")) << log.Text();
}
