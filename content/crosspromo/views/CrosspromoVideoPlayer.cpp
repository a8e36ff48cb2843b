/*
 * Wraps the engine's video component on the owner's object, reusing one already there. The
 * constructor forwards the engine's prepared, loop-end and error events to the wrapper's own, and
 * every later call goes through Player(), which is null without a living component. SetUrl only
 * stores the path and Prepare opens it, so the URL must be set first.
 */
#include "content/crosspromo/views/CrosspromoVideoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/video/VideoPlayerComponent.h"

namespace ZLK::Crosspromo::AdsView {

EngineVideoPlayer::EngineVideoPlayer(engine::GameObject* owner, bool looping) {
  if (!owner) {
    engine::Log::Warning("crosspromo: a video player without an object; its clips report an error");
    return;
  }
  component_ = owner->GetComponent<engine::VideoPlayerComponent>();
  if (!component_) component_ = owner->AddComponent<engine::VideoPlayerComponent>();
  life_ = component_->LifeToken();
  engine::VideoPlayer& p = component_->player();
  p.SetLooping(looping);
  p.OnPrepared.Add([this] { OnPrepareCompleted.Invoke(); }, this);
  p.OnLoopEnd.Add([this] { OnEndReached.Invoke(); }, this);
  p.OnError.Add([this](const std::string& m) { OnError.Invoke(m); }, this);
}

EngineVideoPlayer::~EngineVideoPlayer() {
  if (engine::VideoPlayer* p = Player()) {
    // The handlers capture this, so they must go before the wrapper does; the component may live
    // on.
    p->OnPrepared.RemoveOwner(this);
    p->OnLoopEnd.RemoveOwner(this);
    p->OnError.RemoveOwner(this);
  }
}

engine::VideoPlayer* EngineVideoPlayer::Player() const {
  // component_ does not own its target, so the life token is tested before the pointer is used.
  return component_ && !life_.expired() ? &component_->player() : nullptr;
}

void EngineVideoPlayer::Prepare() {
  engine::VideoPlayer* p = Player();
  if (!p) {
    OnError.Invoke("no video player");
    return;
  }
  p->Open(url_);
}

void EngineVideoPlayer::Play() {
  if (engine::VideoPlayer* p = Player()) p->Play();
}

void EngineVideoPlayer::Stop() {
  if (engine::VideoPlayer* p = Player()) p->Close();
}

std::shared_ptr<engine::Texture> EngineVideoPlayer::texture() const {
  engine::VideoPlayer* p = Player();
  return p ? p->texture() : nullptr;
}

}  // namespace ZLK::Crosspromo::AdsView
