// Plays one clip into an engine texture. A worker thread of the player's own decodes ahead into a
// one-frame slot; Update, on the main thread, moves the playback position by the unscaled clock
// and presents the frame that is due. The prepared, loop-end and error events are posted through
// the MainThreadDispatcher, so their handlers run at the start of a later frame, never inside
// Update. A run that waits for its results (headless runs and tests, see BackgroundJobs) makes
// Update wait for the worker, so the same frames are presented at the same steps every run.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class VideoPlayer {
 public:
  // Frames bigger than full HD are refused: a promoted app's clip is far smaller.
  static constexpr int64_t kMaxVideoPixels = 1920 * 1080;

  VideoPlayer() = default;
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Read by the next Open.
  void SetMaxPixels(int64_t maxPixels) { maxPixels_ = maxPixels; }
  // Starts preparing `path` (any clip open before is closed); OnPrepared or OnError follows.
  void Open(const std::string& path);
  void Close();

  // Play before the clip is prepared starts it once it is; Play after a clip ended without
  // looping starts it again from the beginning.
  void Play();
  void Pause();
  void SetLooping(bool looping) { looping_ = looping; }
  bool looping() const { return looping_; }

  // One frame: `unscaledDelta` seconds pass while playing.
  void Update(double unscaledDelta);

  bool isPrepared() const { return state_ == State::Prepared; }
  bool isPlaying() const { return playing_ && state_ == State::Prepared; }
  bool failed() const { return state_ == State::Failed; }
  // Null until prepared; holds the frame presented last (the first frame once prepared).
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const VideoInfo& info() const { return info_; }
  double time() const { return position_; }
  int presentedFrames() const { return presented_; }
  const std::string& path() const { return path_; }

  Event<> OnPrepared;
  Event<> OnLoopEnd;
  Event<std::string> OnError;

 private:
  enum class State { Closed, Opening, Prepared, Failed };
  struct Shared;
  static void Work(std::shared_ptr<Shared> shared, std::string path, int64_t maxPixels);
  void Fail(const std::string& error);
  void PostEvent(int kind, std::string error = {});
  bool WaitsForDecoder() const;

  int64_t maxPixels_ = kMaxVideoPixels;
  State state_ = State::Closed;
  std::string path_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // dispatched events check it
  std::shared_ptr<Texture> texture_;
  VideoInfo info_;
  double position_ = 0;
  int presented_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  bool ended_ = false;
};

}  // namespace engine
