// The video player a cross-promotion video view plays through: prepare a clip, play it into a
// texture, stop, with its prepared, end and error notices on the main thread. The app's is the
// engine's player; tests drive the notices themselves.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Texture;
class VideoPlayer;
class VideoPlayerComponent;
}  // namespace engine

namespace ZLK::Crosspromo::AdsView {

class ICrosspromoVideoPlayer {
 public:
  virtual ~ICrosspromoVideoPlayer() = default;
  engine::Event<> OnPrepareCompleted;
  engine::Event<> OnEndReached;
  engine::Event<std::string> OnError;

  virtual void SetUrl(const std::string& path) = 0;
  virtual const std::string& url() const = 0;
  virtual void Prepare() = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // The frame being shown; null before the clip is prepared.
  virtual std::shared_ptr<engine::Texture> texture() const = 0;
};

// A player for the video view on `owner`; `looping` as the view's clip wants (a banner loops).
using VideoPlayerFactory =
    std::function<std::unique_ptr<ICrosspromoVideoPlayer>(engine::GameObject* owner, bool looping)>;

// The engine's player on a component of the view's object, stepped by the unscaled clock.
class EngineVideoPlayer : public ICrosspromoVideoPlayer {
 public:
  EngineVideoPlayer(engine::GameObject* owner, bool looping);
  ~EngineVideoPlayer() override;
  void SetUrl(const std::string& path) override { url_ = path; }
  const std::string& url() const override { return url_; }
  void Prepare() override;
  void Play() override;
  void Stop() override;
  std::shared_ptr<engine::Texture> texture() const override;

 private:
  engine::VideoPlayer* Player() const;

  engine::VideoPlayerComponent* component_ = nullptr;
  std::weak_ptr<void> life_;
  std::string url_;
};

}  // namespace ZLK::Crosspromo::AdsView
