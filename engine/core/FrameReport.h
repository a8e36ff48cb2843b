// What the longest frames of a run were doing: the frame loop opens and closes each frame, and
// the systems that do heavy main-thread work (scene builds, image decodes, uploads, popup builds)
// time it under a short label. Off unless a run asks for it; then a label costs a clock read.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class FrameReport {
 public:
  // One kind of work in a frame: how often it ran and its total time (nested work overlaps).
  struct Work {
    std::string label;
    int count = 0;
    double ms = 0;
  };
  struct Frame {
    long index = 0;  // 1 is the first frame of the run
    double ms = 0;
    std::string scene;
    std::vector<Work> work;  // longest first
  };

  static void Enable(bool on);
  static bool enabled();
  // Kept: the first frame and the `count` longest after it.
  static void SetKept(size_t count);

  static void BeginFrame();
  static void EndFrame(const std::string& scene);
  // Ends the frame as if it took `ms` (for checks that must not depend on the clock).
  static void EndFrame(const std::string& scene, double ms);
  // Adds work done outside a Scope (e.g. timed by someone else) to this frame.
  static void Add(const std::string& label, double ms);

  // Times a block of main-thread work under `label`; nothing when the report is off.
  class Scope {
   public:
    explicit Scope(const char* label);
    Scope(const char* label, const std::string& name);  // "label name"
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::string label_;
    double start_ = -1;
  };

  static long frames();
  static const Frame* first();
  static std::vector<Frame> Longest();  // longest first, the first frame left out
  // The report as text: the first frame, then the longest, one line each.
  static std::string Text();
  // Writes Text() to `file`; logs and returns false when it cannot.
  static bool Write(const std::filesystem::path& file);
};

}  // namespace engine
