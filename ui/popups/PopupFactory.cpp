/*
 * Builds popup screens from a configuration list read once, at construction. Initialize registers
 * the factory with the popup manager, which asks GetPopupData for an entry and passes it to
 * Create. The manager is reached through a Ref, so that a use after its destruction finds null.
 */
#include "ui/popups/PopupFactory.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupsConfigLoader.h"

PopupFactory::PopupFactory(engine::di::Container& c)
    : _diContainer(c),
      _popupManager(c.TryResolve<PopupManager>()),
      _popupManagerRef(_popupManager),
      _data(PopupsConfigLoader::LoadConfig()) {}

// The scene's container dies with its scene; a manager still pointing here would reach freed memory.
PopupFactory::~PopupFactory() {
  // Withdraws only its own registration: if another scene's factory has registered meanwhile,
  // clearing the pointer would leave that scene without popups.
  if (PopupManager* m = _popupManagerRef.get(); m && m->Factory() == this) m->RegisterFactory(nullptr);
}

void PopupFactory::Initialize() {
  if (PopupManager* m = _popupManagerRef.get()) m->RegisterFactory(this);
}

const PopupData* PopupFactory::GetPopupData(PopupId popupId) const {
  // The result points into the constant list, so it is good only as long as this factory lives.
  for (const PopupData& d : _data)
    if (d.PopupId == popupId) return &d;
  engine::Log::Warning("Popup with id: " + PopupIdName(popupId) + " not found in dictionary");
  return nullptr;
}

AbstractPopupScreen* PopupFactory::Create(const PopupData& popupData, const PopupArguments& args) {
  PopupManager* manager = _popupManagerRef.get();
  engine::Prefab prefab = engine::Prefabs::Get(popupData.ResourcesPath);
  engine::GameObject* go = nullptr;
  if (prefab.IsSet()) {
    // The arguments live in a container of their own over the scene's, for this one build.
    engine::di::Container withArgs(&_diContainer);
    // Bound before the build, because the screen's Inject looks for them while the template is
    // instantiated.
    for (const PopupArgument& a : args) a.BindInto(withArgs);
    go = withArgs.InstantiatePrefab(prefab, manager ? manager->transform() : nullptr);
  }
  AbstractPopupScreen* screen = go ? go->GetComponent<AbstractPopupScreen>() : nullptr;
  if (!screen) {
    engine::Log::Warning("Popup with id: " + PopupIdName(popupData.PopupId) +
                         " AbstractPopupScreen component not found with path: " + popupData.ResourcesPath);
    // The template has already been instantiated here, so it is destroyed rather than left under
    // the manager.
    if (go) engine::CurrentWorld::Destroy(go);
    return nullptr;
  }
  return screen;
}
