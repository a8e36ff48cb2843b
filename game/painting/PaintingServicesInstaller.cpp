/*
 * Two thin adapters put the app's popup and sound managers behind the painting interfaces, and
 * Install binds them in the container it is given. Each adapter resolves its manager once, in its
 * constructor, and tests the pointer before using it, so a missing manager turns the calls into
 * no-ops. Popup openings are passed on through an event of the adapter's own.
 */
#include "game/painting/PaintingServicesInstaller.h"

#include "app/sound/SoundKeyType.h"
#include "app/sound/SoundManager.h"
#include "game/painting/IPaintingPopups.h"
#include "game/painting/IPaintingSound.h"
#include "ui/popups/PopupManager.h"

namespace GameMechanicsStorage::NewShapeColoring {
namespace {

class PopupManagerAdapter : public IPaintingPopups {
 public:
  explicit PopupManagerAdapter(engine::di::Container& c) : manager_(c.TryResolve<PopupManager>()) {
    // The adapter is also the owner tag of this subscription. The destructor removes it by that
    // tag, because the lambda captures this and must not outlive the adapter.
    if (manager_) manager_->OnPopupShow.Add([this](PopupId) { shown_.Invoke(); }, this);
  }
  ~PopupManagerAdapter() override {
    if (PopupManager* m = manager_.get()) m->OnPopupShow.RemoveOwner(this);
  }
  bool HasOpenPopup() const override {
    PopupManager* m = manager_.get();
    return m && m->IsAnyPopupsOpened();
  }
  engine::Event<>& PopupShown() override { return shown_; }

 private:
  engine::Ref<PopupManager> manager_;
  engine::Event<> shown_;
};

class SoundManagerAdapter : public IPaintingSound {
 public:
  explicit SoundManagerAdapter(engine::di::Container& c) : manager_(c.TryResolve<SoundManager>()) {}
  void PlayLoop(const std::string& key) override {
    if (SoundManager* m = manager_.get()) m->PlaySfx(key, "", nullptr, true, false);
  }
  void Stop(const std::string& key) override {
    if (SoundManager* m = manager_.get()) m->StopSound(Common::Sounds::SoundKeyType::key, key, 0);
  }

 private:
  engine::Ref<SoundManager> manager_;
};

}  // namespace

namespace PaintingServicesInstaller {

void Install(engine::di::Container& c) {
  c.BindAs<PopupManagerAdapter, IPaintingPopups>();
  c.BindAs<SoundManagerAdapter, IPaintingSound>();
}

}  // namespace PaintingServicesInstaller

}  // namespace GameMechanicsStorage::NewShapeColoring
