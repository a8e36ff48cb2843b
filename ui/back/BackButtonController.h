// The platform's back key, handled once per scene: the press goes to the first taker of the
// cross-promotion view, (nothing while a load screen is up), the top popup, the scene's back
// button and the scene's close-app button.
#pragma once
#include "app/scenes/LevelChanger.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/uikit/UIItem.h"

class PopupManager;

class IBackButtonListiner {
 public:
  virtual ~IBackButtonListiner() = default;
  virtual bool ActivateForBackButton() const = 0;
  virtual void BackButtonClick() = 0;
};

class BackButtonController : public engine::di::IInitializable,
                             public engine::di::ITickable,
                             public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::ITickable, engine::di::IDisposable>;
  static constexpr const char* CrosspromoAdViewId = "CrosspromoAdView";
  static constexpr const char* BackButtonId = "BackButton";
  static constexpr const char* CloseAppButtonId = "CloseAppButton";

  explicit BackButtonController(engine::di::Container& c);
  ~BackButtonController() override;

  void Initialize() override;
  void Dispose() override;
  void Tick() override;
  virtual void OnBackButtonPressed();
  bool IsSceneLoading() const { return _isSceneLoading; }

 private:
  LevelChanger* _levelChanger = nullptr;
  PopupManager* _popupManager = nullptr;
  engine::Ref<engine::UIItem> _backButton;
  engine::Ref<engine::UIItem> _closeAppButton;
  IBackButtonListiner* _crosspromoAdView = nullptr;
  bool _isSceneLoading = false;
  bool _subscribed = false;
};

// Publishes a scene's back and close-app buttons (either may be null) for the back key, and the
// controller itself.
namespace BackButtonInstaller {

void Install(engine::di::Container& c, engine::UIItem* backButton, engine::UIItem* closeAppButton = nullptr);

}  // namespace BackButtonInstaller
