/*
 * Fills four debug panel pages, three of them from services looked up in the container. Inject
 * stores what TryResolve gives, and later code tests each pointer before using it, so a page still
 * builds when a service is absent. InitInner then creates the widgets, and the popup and scene
 * buttons call back into their module, which opens the popup or level and closes the panel. Labels
 * whose values can change are written by a refresh method, not by the code that creates them.
 */
#include "debug/modules/InfoDebugModules.h"

#include "ads/IAdBehavior.h"
#include "analytics/core/IAnalyticsService.h"
#include "app/graphicplatforms/GraphicPlatformController.h"
#include "app/graphicplatforms/GraphicPlatformUtils.h"
#include "app/localization/ILocalizationController.h"
#include "app/scenes/LevelChanger.h"
#include "debug/DebugPanel.h"
#include "debug/DebugWidgets.h"
#include "engine/core/Log.h"
#include "engine/text/TextLabel.h"
#include "ui/popups/PopupManager.h"

namespace Common::Debug {

void AppInfoDebugModule::Inject(engine::di::Container& c) {
  _graphicPlatform = c.TryResolve<GraphicPlatforms::GraphicPlatformController>();
  _localization = c.TryResolve<Localization::ILocalizationController>();
  _analytics = c.TryResolve<Analytics::IAnalyticsService>();
  _adsVersions = c.TryResolve<Advertisment::IAdvertismentVersionHolder>();
}

void AppInfoDebugModule::InitInner() {
  CreateSeparator("Common");
  _platformLabel = CreateLabel("Graphic platform", "");
  _languageLabel = CreateLabel("Language", "");
  _rawLanguageLabel = CreateLabel("Raw language", "");
  // Written once and not touched by Refresh, so it keeps the name and version read when the page
  // was built.
  CreateLabel("Analytics", _analytics ? _analytics->Name() + " " + _analytics->Version() : "none");
  if (_adsVersions) {
    CreateSeparator("Advertisment");
    for (const auto& [name, version] : _adsVersions->GetAdaptersVersions()) CreateLabel(name, version);
  }
  Refresh();
}

// Rewrites the labels before the base class shows the page, so a language changed since the last
// visit is picked up.
void AppInfoDebugModule::Show() {
  Refresh();
  AbstractDebugModule::Show();
}

void AppInfoDebugModule::Refresh() {
  // The label pointers are null until InitInner has run, so an earlier refresh skips them.
  if (_platformLabel)
    _platformLabel->SetText(
        _graphicPlatform ? GraphicPlatforms::GraphicPlatformUtils::PlatformName(_graphicPlatform->GraphicPlatform())
                         : "unknown");
  if (_languageLabel) _languageLabel->SetText(_localization ? _localization->CurrentLanguageCode() : "unknown");
  if (_rawLanguageLabel)
    _rawLanguageLabel->SetText(_localization ? _localization->CurrentRawLanguageCode() : "unknown");
}

void PopupsDebugModule::Inject(engine::di::Container& c) {
  _popupManager = c.TryResolve<PopupManager>();
  _params = c.TryResolve<PopupsDefaultParams>();
}

void PopupsDebugModule::InitInner() {
  // The id is captured by value because the loop variable is gone by the time the button is
  // pressed.
  for (PopupId id : kAllPopupIds) CreateButton(PopupIdName(id), [this, id] { ShowPopup(id); });
}

void PopupsDebugModule::ShowPopup(PopupId id) {
  // Returns before the panel is closed, so the page stays open when nothing can be shown.
  if (!_popupManager) {
    engine::Log::Warning("debug panel: no popup manager to open " + PopupIdName(id));
    return;
  }
  PopupArguments args;
  // Without a parameter set, or without an entry for this id, the popup opens with
  // default-constructed arguments.
  if (_params)
    if (auto it = _params->Params.find(id); it != _params->Params.end()) args = it->second;
  _popupManager->ShowPopup(id, {}, args);
  // Closed, so the popup is not hidden behind the panel.
  if (_debugPanel) _debugPanel->SetState(false);
}

void ScenesDebugModule::Inject(engine::di::Container& c) { _levelChanger = c.TryResolve<LevelChanger>(); }

void ScenesDebugModule::InitInner() {
  for (LevelId id : kAllLevels) CreateButton(LevelName(id), [this, id] { LoadScene(id); });
}

void ScenesDebugModule::LoadScene(LevelId id) {
  // The load is requested first; the panel then closes whether or not a level changer was found.
  if (_levelChanger) _levelChanger->StartLoadLevel(id, false);
  if (_debugPanel) _debugPanel->SetState(false);
}

void CustomExampleModule::InitInner() { RefreshLabel(); }

void CustomExampleModule::IncValue() {
  ++_value;
  RefreshLabel();
}

void CustomExampleModule::DecValue() {
  --_value;
  RefreshLabel();
}

void CustomExampleModule::RefreshLabel() {
  if (_label) _label->SetText(std::to_string(_value));
}

}  // namespace Common::Debug
