// The app's one popup stack. Only the top popup is shown; opening one over another hides the one
// below first, and closing the top shows the one below again. Input is blocked while popups move,
// the music is ducked while any is open, and a level change destroys them all. The popups the
// scene's own buttons open are built hidden a moment after the scene loads, so the first tap
// only shows one.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "app/scenes/LevelChanger.h"
#include "app/sound/EventSubscription.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/popups/AbstractPopupScreen.h"
#include "ui/popups/PopupArgument.h"
#include "ui/popups/PopupCamera.h"
#include "ui/popups/PopupId.h"

class PopupFactory;
class SoundManager;

class PopupManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr float kDefaultPopupsOffset = 80;
  // Each popup sits this much nearer the camera than the one below it.
  static constexpr float kPopupDepthStep = 5;
  // The tag the background music plays under, and how it is ducked under popups.
  static constexpr const char* kMusicTag = "music";
  static constexpr float kMusicDuckedVolume = 0.5f;
  static constexpr float kMusicFullVolume = 1.0f;
  static constexpr float kMusicVolumeChangeTime = 0.1f;
  // How long after a scene has loaded (its load screen gone) its popups are built ahead.
  static constexpr float kPrebuildDelay = 0.5f;

  engine::Event<PopupId> OnPopupShow;
  engine::Event<PopupId> OnPopupHide;
  engine::Event<PopupId> OnPopupClose;

  float popupsOffset = kDefaultPopupsOffset;
  PopupCamera* _popupCamera = nullptr;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void StartLoad(LevelId levelId);
  virtual void ShowPopup(PopupId popupId, Action callback = {}, PopupArguments args = {});
  virtual void ClosePopup(Action callback = {});
  virtual void HidePopup(Action callback = {});
  virtual void RemovePopupFromStack(int index);
  virtual void RemovePenultPopupFromStack();
  virtual void RemoveAllFromStack();
  virtual void ComleteClosePopup();

  void RegisterFactory(PopupFactory* popupFactory);
  PopupFactory* Factory() const { return _popupFactory; }

  bool IsAnyPopupsOpened() const { return !_popupsStack.empty(); }
  // Id of the top popup; 0 when the stack is empty.
  PopupId LastPopupId() const;
  PopupCamera* GetPopupCamera() const { return _popupCamera; }
  // The stack, bottom first (entries of destroyed popups read as null).
  std::vector<AbstractPopupScreen*> Stack() const;
  // The hidden popup built ahead for `popupId`, or null.
  AbstractPopupScreen* Prebuilt(PopupId popupId) const;
  // Builds, hidden, the popups of the scene's open buttons that are not built ahead yet.
  void PrebuildPopups();

 private:
  void PopupShowEvent(PopupId id) { OnPopupShow.Invoke(id); }
  void PopupHideEvent(PopupId id) { OnPopupHide.Invoke(id); }
  void PopupCloseEvent(PopupId id) { OnPopupClose.Invoke(id); }
  void ChangeMusicVolume(float volume);
  void SetInput(bool enabled);
  void DestroyPopup(AbstractPopupScreen* popup);
  AbstractPopupScreen* Top() const;
  void PushAndShow(AbstractPopupScreen* screen, const PopupData& popupData, const Action& callback);
  // The popup to show for `popupId`: the one built ahead when the show has no arguments, else new.
  AbstractPopupScreen* TakeOrBuild(PopupId popupId, const PopupData& popupData, const PopupArguments& args);
  void PrebuildSoon();
  engine::Coroutine PrebuildAfterDelay();

  LevelChanger* _levelCanger = nullptr;
  // The level changer may be gone before this object at teardown.
  Common::Sounds::EventSubscription<LevelId> _startLoadSubscription;
  Common::Sounds::EventSubscription<LevelId> _endLoadSubscription;
  SoundManager* _soundManager = nullptr;
  std::vector<engine::Ref<AbstractPopupScreen>> _popupsStack;
  // Built, waiting for the popup below to hide.
  std::vector<engine::Ref<AbstractPopupScreen>> _pendingPopups;
  // Built ahead, inactive, for their first show.
  std::map<PopupId, engine::Ref<AbstractPopupScreen>> _prebuilt;
  engine::CoroutineId _prebuildRoutine = 0;
  PopupFactory* _popupFactory = nullptr;
  std::weak_ptr<void> _popupFactoryLife;
};
