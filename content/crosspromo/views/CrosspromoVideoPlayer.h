// The video player a cross-promotion video view plays through: prepare a clip, play it into a
// texture, stop, with its prepared, end and error notices on the main thread. A seam so the views
// and their tests do not wait on the decoder.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class Texture;
}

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

using VideoPlayerFactory = std::function<std::unique_ptr<ICrosspromoVideoPlayer>()>;

// Where no decoder is built in: every prepare answers with an error, so a rewarded ad goes on to
// its end card and a banner video stops.
class UnavailableVideoPlayer : public ICrosspromoVideoPlayer {
 public:
  static constexpr const char* kMessage = "video playback is not built into this app";
  void SetUrl(const std::string& path) override { url_ = path; }
  const std::string& url() const override { return url_; }
  void Prepare() override { OnError.Invoke(kMessage); }
  void Play() override {}
  void Stop() override {}
  std::shared_ptr<engine::Texture> texture() const override { return nullptr; }

 private:
  std::string url_;
};

}  // namespace ZLK::Crosspromo::AdsView
