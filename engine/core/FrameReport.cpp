/*
 * Times main-thread work frame by frame and keeps the first frame plus the longest later ones.
 * BeginFrame empties the current work list, Scope and Add merge timings into it by label, and
 * EndFrame sorts that list and files the frame. Text and Write turn what was kept into lines. All
 * state hangs off the current RunContext, and nothing is recorded while the report is off.
 */
#include "engine/core/FrameReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {

constexpr size_t kDefaultKept = 10;

double NowMs() {
  using Clock = std::chrono::steady_clock;
  // The steady clock never steps back, so a difference of two readings is not negative; a single
  // reading means nothing by itself.
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

struct ReportState {
  bool on = false;
  size_t kept = kDefaultKept;
  long frames = 0;
  bool inFrame = false;
  double frameStart = 0;
  std::vector<FrameReport::Work> current;
  bool haveFirst = false;
  FrameReport::Frame firstFrame;
  std::vector<FrameReport::Frame> longest;  // longest first
};

ReportState& State() { return RunContext::Current().get<ReportState>(); }

// Merges by label: two decodes of 3 ms and 4 ms under one label become a single entry with count 2
// and 7 ms. The linear search suits a short list of labels.
void AddWork(ReportState& s, const std::string& label, double ms) {
  for (auto& w : s.current)
    if (w.label == label) {
      ++w.count;
      w.ms += ms;
      return;
    }
  s.current.push_back({label, 1, ms});
}

std::string Line(const FrameReport::Frame& f) {
  char head[96];
  std::snprintf(head, sizeof head, "frame %ld: %.1f ms, scene %s", f.index, f.ms,
                f.scene.empty() ? "(none)" : f.scene.c_str());
  std::string line = head;
  if (f.work.empty()) line += ": drawing only";
  for (size_t i = 0; i < f.work.size(); ++i) {
    const auto& w = f.work[i];
    char part[64];
    if (w.count > 1) std::snprintf(part, sizeof part, " x%d %.1f ms", w.count, w.ms);
    else std::snprintf(part, sizeof part, " %.1f ms", w.ms);
    line += (i == 0 ? ": " : "; ") + w.label + part;
  }
  return line;
}

}  // namespace

void FrameReport::Enable(bool on) { State().on = on; }
bool FrameReport::enabled() {
  // A context that holds no state yet counts as off.
  auto* s = RunContext::Current().find<ReportState>();
  return s && s->on;
}
void FrameReport::SetKept(size_t count) { State().kept = count; }

void FrameReport::BeginFrame() {
  ReportState& s = State();
  if (!s.on) return;
  s.inFrame = true;
  s.current.clear();
  s.frameStart = NowMs();
}

void FrameReport::EndFrame(const std::string& scene) {
  ReportState& s = State();
  // An EndFrame without a matching BeginFrame is ignored, so frameStart is never read before it
  // was set.
  if (!s.on || !s.inFrame) return;
  EndFrame(scene, NowMs() - s.frameStart);
}

void FrameReport::EndFrame(const std::string& scene, double ms) {
  ReportState& s = State();
  if (!s.on || !s.inFrame) return;
  s.inFrame = false;
  Frame f{++s.frames, ms, scene, std::move(s.current)};
  // A moved-from vector has an unspecified content, so it is emptied explicitly.
  s.current.clear();
  std::stable_sort(f.work.begin(), f.work.end(), [](const Work& a, const Work& b) { return a.ms > b.ms; });
  // The first frame is held apart and never competes with the others for a place in the list.
  if (!s.haveFirst) {
    s.haveFirst = true;
    s.firstFrame = std::move(f);
    return;
  }
  // Finds the first kept frame shorter than this one, so equal times stay in order of arrival.
  // With 30, 20 and 10 kept and a limit of 3, a new 20 goes in at index 2 and the 10 drops off the
  // end.
  auto at = std::upper_bound(s.longest.begin(), s.longest.end(), f.ms,
                             [](double ms, const Frame& other) { return ms > other.ms; });
  if (static_cast<size_t>(at - s.longest.begin()) >= s.kept) return;
  s.longest.insert(at, std::move(f));
  if (s.longest.size() > s.kept) s.longest.pop_back();
}

void FrameReport::Add(const std::string& label, double ms) {
  auto* s = RunContext::Current().find<ReportState>();
  if (!s || !s->on || !MainThreadDispatcher::Instance().IsMainThread()) return;
  AddWork(*s, label, ms);
}

FrameReport::Scope::Scope(const char* label) {
  if (!MainThreadDispatcher::Instance().IsMainThread() || !enabled()) return;
  label_ = label;
  start_ = NowMs();
}

FrameReport::Scope::Scope(const char* label, const std::string& name) {
  if (!MainThreadDispatcher::Instance().IsMainThread() || !enabled()) return;
  label_ = std::string(label) + " " + name;
  start_ = NowMs();
}

FrameReport::Scope::~Scope() {
  // start_ stays at -1 when the constructor found the report off or ran on another thread, so such
  // a scope adds nothing.
  if (start_ < 0) return;
  if (auto* s = RunContext::Current().find<ReportState>(); s && s->on) AddWork(*s, label_, NowMs() - start_);
}

long FrameReport::frames() { return State().frames; }
const FrameReport::Frame* FrameReport::first() {
  ReportState& s = State();
  return s.haveFirst ? &s.firstFrame : nullptr;
}
std::vector<FrameReport::Frame> FrameReport::Longest() { return State().longest; }

std::string FrameReport::Text() {
  ReportState& s = State();
  std::string out = std::to_string(s.frames) + " frames\n";
  if (s.haveFirst) out += "first " + Line(s.firstFrame) + "\n";
  out += "longest after the first:\n";
  for (const Frame& f : s.longest) out += Line(f) + "\n";
  return out;
}

bool FrameReport::Write(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << Text();
  // Tested after the write, so a failed open and a failed write both end here.
  if (!out) {
    Log::Error("frame report: cannot write " + file.string() + "; the report is lost");
    return false;
  }
  return true;
}

}  // namespace engine
