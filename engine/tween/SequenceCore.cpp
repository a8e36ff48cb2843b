/*
 * Plays a sorted list of timed entries as one tween. Insert, Shift and Extend lay out the
 * timeline; in playback RenderBody cuts the move from a to b into passes over single loops, and
 * RenderChildren carries the playhead through the entries for each pass. A false result from
 * RenderChildren means a callback or a dead link cut the render short, and RenderBody then has to
 * stop at once.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::tween {
namespace {
// A loop shorter than a frame would otherwise replay many times in one frame.
constexpr int64_t kMaxLoopsPerRender = 1000;
}  // namespace

void SequenceCore::Startup() {
  if (duration_ <= kTimeEpsilon && loops == kInfiniteLoops) {
    Log::Warning("tween: an endless sequence of zero length would never end a frame; playing it once");
    loops = 1;
  }
}

// One dead link anywhere in the tree makes the whole sequence count as dead.
bool SequenceCore::LinksAlive() const {
  if (!TweenCore::LinksAlive()) return false;
  for (const auto& e : entries_)
    if (e.core && !e.core->LinksAlive()) return false;
  return true;
}

// Searches depth first but does not match the sequence itself, so Adoptable tests for that
// separately.
bool SequenceCore::Contains(const TweenCore* c) const {
  for (const auto& e : entries_) {
    if (e.core.get() == c) return true;
    if (e.core && e.core->IsSequence() && static_cast<const SequenceCore*>(e.core.get())->Contains(c)) return true;
  }
  return false;
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child, CallbackPtr callback) {
  // Written as a negation to catch NaN too, which would break the sorted order.
  if (!(at >= 0)) {
    Log::Warning("tween: sequence position " + std::to_string(at) + " is before the start, using 0");
    at = 0;
  }
  double length = 0;
  // Noted now because child is moved away before the answer is needed.
  const bool isTween = child != nullptr;
  if (child) {
    child->parent = this;
    length = child->FullDuration();
  }
  // Goes behind entries with the same start, so equals play in insertion order. RenderChildren
  // relies on the sorting to stop early.
  auto pos =
      std::upper_bound(entries_.begin(), entries_.end(), at, [](double t, const Entry& e) { return t < e.start; });
  entries_.insert(pos, Entry{at, std::move(child), std::move(callback)});
  Extend(at + length);
  if (isTween) lastInsert = at;  // callbacks are not something to join
  return true;
}

void SequenceCore::Shift(double by) {
  // Moving all entries by the same amount keeps them sorted.
  for (auto& e : entries_) e.start += by;
  duration_ += by;
  lastInsert += by;
}

void SequenceCore::MarkChildrenKilled() {
  for (auto& e : entries_)
    if (e.core) e.core->KillNow(false);
}

bool SequenceCore::RenderChildren(double pa, double pb, bool silent) {
  const uint64_t ep = Root()->epoch;
  if (pb >= pa) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& en = entries_[i];
      // Everything later in the list lies ahead of the playhead as well. The tolerance lets an
      // entry start on time despite rounding.
      if (pb + kTimeEpsilon < en.start) break;
      if (en.core) {
        if (!en.core->LinksAlive()) {
          Root()->KillNow(false);
          return false;
        }
        // Local time of the child, held at its end once passed: playhead 5, start 2 and length 1.5
        // give 1.5.
        en.core->Render(std::clamp(pb - en.start, 0.0, en.core->FullDuration()), silent);
      } else if (!en.fired) {
        // Set on a silent pass too, which uses the callback up without running it.
        en.fired = true;
        if (!silent) Fire(en.callback);
      }
      if (Aborted(ep)) return false;
    }
  } else {
    // Runs last to first, so where two tweens drive the same value the earlier one has the final
    // word.
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& en = entries_[i];
      if (en.core) {
        if (!en.core->started) continue;  // going back never starts anything
        if (!en.core->LinksAlive()) {
          Root()->KillNow(false);
          return false;
        }
        en.core->Render(std::clamp(pb - en.start, 0.0, en.core->FullDuration()), silent);
        if (Aborted(ep)) return false;
      } else if (en.fired && pb <= en.start + kTimeEpsilon) {
        en.fired = false;  // re-armed: fires again the next time the playhead passes forward
      }
    }
  }
  return true;
}

void SequenceCore::RenderBody(double a, double b, bool silent) {
  const double d = duration_;
  if (d <= kTimeEpsilon) {
    // Nothing but instants: one pass plays them all.
    if (b >= a) RenderChildren(0, 0, silent);
    return;
  }
  const bool yoyo = loopType == LoopType::Yoyo;
  // Loop index for a time, with the very end counted in the last loop. For d = 2 and 3 loops, t =
  // 4 gives 2, and t = 6 gives 2 as well, not 3.
  auto loopOf = [&](double t) -> int64_t {
    if (loops != kInfiniteLoops && t + kTimeEpsilon >= d * loops) return loops - 1;
    return static_cast<int64_t>(std::floor((t + kTimeEpsilon) / d));
  };
  auto within = [&](double t, int64_t L) { return std::clamp(t - static_cast<double>(L) * d, 0.0, d); };
  // Odd yoyo loops run backward: d = 2 and w = 0.5 give 1.5. There the playhead falls while time
  // rises, so RenderChildren takes its backward branch.
  auto head = [&](int64_t L, double w) { return yoyo && (L & 1) ? d - w : w; };

  int64_t la = loopOf(a), lb = loopOf(b);
  if (std::llabs(lb - la) > kMaxLoopsPerRender) {
    Log::Warning("tween: sequence loop of " + std::to_string(d) + " s is too short to play every pass");
    // Drops the loops farthest from b, so the render still ends in the right place.
    la = b >= a ? lb - kMaxLoopsPerRender : lb + kMaxLoopsPerRender;
  }
  if (b >= a) {
    // For d = 2 without yoyo, going from 1 to 5 plays 1 to 2, then 0 to 2, then 0 to 1.
    for (int64_t L = la; L <= lb; ++L) {
      double wa = L == la ? within(a, la) : 0.0;
      double wb = L == lb ? within(b, lb) : d;
      // The silent rewind returns started tweens to their beginning and re-arms the callbacks.
      // Yoyo needs none, as the next loop begins where this one ended.
      if (L > la && !yoyo && !RenderChildren(d, 0, true)) return;  // back to the start of the timeline
      if (!RenderChildren(head(L, wa), head(L, wb), silent)) return;
    }
  } else {
    for (int64_t L = la; L >= lb; --L) {
      double wa = L == la ? within(a, la) : d;
      double wb = L == lb ? within(b, lb) : 0.0;
      // Jumps silently to the end of the earlier loop, which also marks its callbacks as fired so
      // that the backward pass can re-arm them.
      if (L < la && !yoyo && !RenderChildren(0, d, true)) return;
      if (!RenderChildren(head(L, wa), head(L, wb), silent)) return;
    }
  }
}

}  // namespace engine::tween
