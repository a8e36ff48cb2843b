/*
 * Couples a decoding thread to the main thread's clock through the one-slot Shared struct. Work
 * fills the slot and sleeps until it is emptied; after the clip's end it also sleeps until rewind
 * is set. Update takes the frames whose time has come, uploads the last of them, and handles
 * looping and failure. Open and Close bracket a worker's life: Close raises stop, joins the thread
 * and invalidates the events still queued.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/core/BackgroundJobs.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace engine {

namespace {
enum EventKind { kPrepared, kLoopEnd, kError };
}  // namespace

// What the worker and the main thread share; everything but `stop` under `mutex`.
struct VideoPlayer::Shared {
  std::mutex mutex;
  std::condition_variable toMain, toWorker;
  enum class Opening { Pending, Ready, Failed } opening = Opening::Pending;
  VideoInfo info;
  enum class Slot { Empty, Frame, End, Error } slot = Slot::Empty;
  DecodedFrame frame;
  std::string error;
  bool rewind = false;
  std::atomic<bool> stop{false};
};

VideoPlayer::~VideoPlayer() { Close(); }

// Runs on the worker thread. It is static and reaches the player's data through `s` alone, holding
// its own share of it.
void VideoPlayer::Work(std::shared_ptr<Shared> s, std::string path, int64_t maxPixels) {
  VideoDecoder decoder;
  std::string error;
  const bool opened = decoder.Open(path, maxPixels, error, &s->stop);
  {
    std::lock_guard lock(s->mutex);
    if (opened) {
      s->info = decoder.info();
      s->opening = Shared::Opening::Ready;
    } else {
      s->error = error;
      s->opening = Shared::Opening::Failed;
    }
  }
  s->toMain.notify_all();
  if (!opened) return;
  DecodedFrame frame;
  for (;;) {
    // Decoded before waiting for the slot, so a finished frame is in hand while the previous one
    // still waits to be taken.
    const VideoDecoder::Result result = decoder.Next(frame, error);
    std::unique_lock lock(s->mutex);
    s->toWorker.wait(lock, [&] { return s->slot == Shared::Slot::Empty || s->stop.load(); });
    if (s->stop.load()) return;
    if (result == VideoDecoder::Result::Frame) {
      // Swapping hands the slot's old pixel buffer back to the worker, which decodes the next
      // frame into it.
      std::swap(s->frame, frame);
      s->slot = Shared::Slot::Frame;
    } else if (result == VideoDecoder::Result::End) {
      s->slot = Shared::Slot::End;
    } else {
      s->error = error;
      s->slot = Shared::Slot::Error;
    }
    lock.unlock();
    s->toMain.notify_all();
    if (result == VideoDecoder::Result::Error) return;
    if (result == VideoDecoder::Result::End) {
      lock.lock();
      // The thread stays alive at the end for a loop or a replay. Whoever sets rewind empties the
      // slot under the same lock, so the End mark is gone before the first new frame arrives.
      s->toWorker.wait(lock, [&] { return s->rewind || s->stop.load(); });
      if (s->stop.load()) return;
      s->rewind = false;
      lock.unlock();
      if (!decoder.Rewind(error)) {
        lock.lock();
        s->toWorker.wait(lock, [&] { return s->slot == Shared::Slot::Empty || s->stop.load(); });
        s->error = error;
        s->slot = Shared::Slot::Error;
        lock.unlock();
        s->toMain.notify_all();
        return;
      }
    }
  }
}

void VideoPlayer::Open(const std::string& path) {
  Close();
  path_ = path;
  shared_ = std::make_shared<Shared>();
  state_ = State::Opening;
  worker_ = std::thread(&VideoPlayer::Work, shared_, path, maxPixels_);
}

void VideoPlayer::Close() {
  if (shared_) {
    shared_->stop.store(true);
    {
      // Taken so a worker between its check and its wait cannot miss the wake-up.
      std::lock_guard lock(shared_->mutex);
    }
    shared_->toWorker.notify_all();
  }
  // The stop flag also interrupts a blocking read inside the decoder, so the join does not have to
  // wait for that read to complete.
  if (worker_.joinable()) worker_.join();
  shared_.reset();
  // Events of this clip still in the dispatcher's queue are dropped.
  alive_ = std::make_shared<int>(0);
  state_ = State::Closed;
  texture_.reset();
  info_ = {};
  position_ = 0;
  presented_ = 0;
  playing_ = false;
  ended_ = false;
}

void VideoPlayer::Play() {
  playing_ = true;
  if (ended_ && shared_) {
    ended_ = false;
    position_ = 0;
    {
      std::lock_guard lock(shared_->mutex);
      // The slot still holds End here. Clearing it and setting rewind together is the same
      // hand-over that Update uses for looping.
      shared_->slot = Shared::Slot::Empty;
      shared_->rewind = true;
    }
    shared_->toWorker.notify_all();
  }
}

void VideoPlayer::Pause() { playing_ = false; }

bool VideoPlayer::WaitsForDecoder() const { return BackgroundJobs::Current().waitsForResults(); }

// The posted closure holds a raw `this`, so it tests the token first. Close replaces alive_, which
// expires the weak pointer held by events of the old clip.
void VideoPlayer::PostEvent(int kind, std::string error) {
  std::weak_ptr<int> alive = alive_;
  MainThreadDispatcher::Instance().Post([this, alive, kind, error = std::move(error)] {
    if (alive.expired()) return;
    if (kind == kPrepared) OnPrepared();
    else if (kind == kLoopEnd) OnLoopEnd();
    else OnError(error);
  });
}

// The shared state and the thread object stay until Close; the Failed state makes Update return
// early from now on.
void VideoPlayer::Fail(const std::string& error) {
  Log::Warning("video: cannot play " + Log::Echo(path_, 200) + ": " + error);
  state_ = State::Failed;
  playing_ = false;
  PostEvent(kError, error);
}

void VideoPlayer::Update(double unscaledDelta) {
  if (!shared_ || state_ == State::Closed || state_ == State::Failed) return;
  const bool wait = WaitsForDecoder();
  Shared& s = *shared_;
  if (state_ == State::Opening) {
    std::unique_lock lock(s.mutex);
    if (wait) s.toMain.wait(lock, [&] { return s.opening != Shared::Opening::Pending; });
    if (s.opening == Shared::Opening::Pending) return;
    if (s.opening == Shared::Opening::Failed) {
      // Copied so that the lock can be released before Fail logs and posts.
      std::string error = s.error;
      lock.unlock();
      Fail(error);
      return;
    }
    info_ = s.info;
    lock.unlock();
    texture_ = Texture::Create(info_.width, info_.height, Color32(0, 0, 0, 255));
    state_ = State::Prepared;
    PostEvent(kPrepared);
    unscaledDelta = 0;  // the clip starts at the frame it is prepared on
  }
  if (playing_ && !ended_) position_ += std::max(0.0, unscaledDelta);
  bool fresh = false;
  std::vector<Color32> shown;
  // Takes due frames one after another until the next lies in the future, so a slow main thread
  // catches up. Just the last one is uploaded, though presented_ counts them all.
  for (;;) {
    std::unique_lock lock(s.mutex);
    if (wait && !ended_) s.toMain.wait(lock, [&] { return s.slot != Shared::Slot::Empty; });
    if (s.slot == Shared::Slot::Frame) {
      // The first frame shows as soon as the clip is prepared, playing or not.
      if (s.frame.time > position_ && presented_ > 0) break;
      // Pixels alone are swapped out; s.frame.time stays behind and serves the end calculation
      // below.
      std::swap(shown, s.frame.pixels);
      s.slot = Shared::Slot::Empty;
      lock.unlock();
      s.toWorker.notify_all();
      fresh = true;
      ++presented_;
      continue;
    }
    if (s.slot == Shared::Slot::End) {
      if (ended_) break;
      // The last frame is shown for its full length even if the file states no duration: a last
      // frame at 2.96 s lasting 0.04 s ends the clip at 3 s.
      const double end = std::max(info_.duration, std::max(s.frame.time, 0.0) + info_.frameDuration);
      if (position_ < end) break;
      PostEvent(kLoopEnd);
      if (!looping_) {
        ended_ = true;
        playing_ = false;
        position_ = end;
        break;
      }
      // The overshoot carries into the next round, so looping does not drift: position 3.05 with
      // an end of 3 continues at 0.05.
      position_ = std::max(0.0, position_ - end);
      s.slot = Shared::Slot::Empty;
      s.rewind = true;
      lock.unlock();
      s.toWorker.notify_all();
      continue;
    }
    if (s.slot == Shared::Slot::Error) {
      std::string error = s.error;
      lock.unlock();
      Fail(error);
      break;
    }
    break;  // the worker has not delivered yet (a run that does not wait)
  }
  if (fresh && texture_) texture_->SetPixels(std::move(shown));
}

}  // namespace engine
