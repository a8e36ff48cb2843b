// Turns a popup id into a popup screen: looks the id up in the popup configuration and builds the
// template at its resource path under the popup manager, through the scene's container. One per
// scene; the most recently initialised one serves the manager.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"
#include "ui/popups/AbstractPopupScreen.h"
#include "ui/popups/PopupArgument.h"
#include "ui/popups/PopupData.h"

class PopupManager;

class PopupFactory : public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;

  explicit PopupFactory(engine::di::Container& c);
  ~PopupFactory() override;
  PopupFactory(const PopupFactory&) = delete;
  PopupFactory& operator=(const PopupFactory&) = delete;

  void Initialize() override;
  // The first configured entry for the id, or none (with a warning).
  const PopupData* GetPopupData(PopupId popupId) const;
  // The new screen, or none (with a warning) when the template has no popup screen.
  virtual AbstractPopupScreen* Create(const PopupData& popupData, const PopupArguments& args);

  const std::vector<PopupData>& Data() const { return _data; }

 private:
  engine::di::Container& _diContainer;
  PopupManager* _popupManager = nullptr;
  engine::Ref<PopupManager> _popupManagerRef;
  const std::vector<PopupData> _data;
};
