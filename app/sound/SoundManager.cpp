/*
 * Turns a request for a catalogue key into a playing sound: the record is looked up, its clip
 * loaded or taken from the cache, and a pooled player handed out to play it. Stops, volume changes
 * and group switches go out as events rather than as calls on players. Clip caches are keyed by a
 * record's position in _soundsDictionary, which is filled once at injection and must not be
 * reordered. On a scene change OnPreload decodes ahead, OnStartLoad drops what the new scene does
 * not keep, and OnEndLoad loads the rest. A language change reloads the cache.
 */
#include "app/sound/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/localization/ILocalizationController.h"
#include "app/scenes/LevelChanger.h"
#include "app/sound/SoundConfigLoader.h"
#include "app/sound/SoundItemPoolObject.h"
#include "app/sound/SoundSavedSettings.h"
#include "app/sound/VoiceManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"
#include "engine/storage/Resources.h"

using Common::Sounds::SoundGroup;
using Common::Sounds::SoundItem;
using Common::Sounds::SoundKeyType;

// Everything is set up at injection rather than at wake: the app context is built while the first
// scene builds, when waking waits until every service has initialised, and by then the saved
// settings need the mixer and the voice queue needs this manager to hear scene changes first.
void SoundManager::Inject(engine::di::Container& c) {
  _container = &c;
  _levelChanger = &c.Resolve<LevelChanger>();
  _soundSavedSettings = &c.Resolve<Common::Sounds::SoundSavedSettings>();
  _localization = c.TryResolve<Localization::ILocalizationController>();
  // A repeated injection only refreshes the pointers above; the catalogue, pool and mixer are
  // built once.
  if (_created) return;
  _created = true;

  _soundsDictionary = Common::Sounds::SoundConfigLoader::LoadConfig();
  // The controller owns the language choice; without one the settings name the languages.
  if (_localization) SetLanguage(_localization->CurrentLanguageCode(), true);
  else LoadSupportedLanguages();

  engine::GameObject* holder = engine::CreateGameObject("SoundItemPoolObjectPool", transform());
  _poolParent = holder->transform();
  // Without the template both pools stay empty, CreatePoolObject keeps returning null and
  // PlaySound gives up at its player check.
  if (engine::Prefabs::Has(SoundItemPoolObject::kTemplatePath)) {
    for (int i = 0; i < kPoolInitCapacity; ++i)
      if (SoundItemPoolObject* player = CreatePoolObject()) _freePool.push_back(player);
  } else {
    engine::Log::Error(std::string("SoundManager: no player template ") + SoundItemPoolObject::kTemplatePath +
                       "; no sound will play");
  }

  MasterMixer = engine::AudioMixer::LoadFromResources(kMasterMixerPath);
  if (!MasterMixer)
    engine::Log::Error(std::string("SoundManager: no mixer ") + kMasterMixerPath + "; sound switches are not applied");
  Subscribe();
}

// Does nothing for subscriptions already made at injection; it matters after OnDisable has dropped
// them. Before injection both sources are null, so nothing is subscribed.
void SoundManager::OnEnable() { Subscribe(); }

void SoundManager::OnDisable() {
  _startLoadSubscription.Unsubscribe();
  _endLoadSubscription.Unsubscribe();
  _localizationSubscription.Unsubscribe();
  _preloadSubscription.Unsubscribe();
}

void SoundManager::Subscribe() {
  if (_localization && !_localizationSubscription.IsSubscribed())
    _localizationSubscription.Subscribe(_localization->OnLocalizationChange,
                                        [this](std::string code) { OnLocalizationChange(code); });
  // Kept when already made: a fresh subscription would queue behind the voice queue's.
  if (!_levelChanger || _startLoadSubscription.IsSubscribed()) return;
  // The three level subscriptions are made and dropped together, so the check on this one stands
  // for all of them.
  _startLoadSubscription.Subscribe(_levelChanger->OnStartLoad, [this](LevelId level) { OnStartLoad(level); });
  _endLoadSubscription.Subscribe(_levelChanger->OnEndLoad, [this](LevelId level) { OnEndLoad(level); });
  _preloadSubscription.Subscribe(_levelChanger->OnPreload,
                                 [this](LevelId level, engine::JobBatch& batch) { OnPreload(level, batch); });
}

// --- playing -------------------------------------------------------------------------------

void SoundManager::PlaySfx(const std::string& key, const std::string& tag, std::function<void()> callback, bool isLoop,
                           bool keepAcrossScenes) {
  PlaySound(key, SoundGroup::Sfx, tag, isLoop, keepAcrossScenes, std::move(callback));
}

void SoundManager::PlayVoice(const std::string& key, const std::string& tag, std::function<void()> callback) {
  PlaySound(key, SoundGroup::Voice, tag, false, false, std::move(callback));
}

// The shared tag lets a stop or volume request by tag reach music whatever its key. The loop is
// not kept across scenes, so OnStartLoad cuts it.
void SoundManager::PlayMusic(const std::string& key) { PlaySound(key, SoundGroup::Music, kMusicTag, true, false, {}); }

// The common path for all three groups. When the key is empty or unknown, or no player can be had,
// it returns without running the callback, so a caller must not count on the callback to continue.
void SoundManager::PlaySound(const std::string& key, SoundGroup group, const std::string& tag, bool isLoop,
                             bool keepAcrossScenes, std::function<void()> callback) {
  if (key.empty()) return;
  const SoundItem* item = FindItem(key);
  if (!item) {
    engine::Log::Warning("SoundManager: no sound \"" + key + "\" in the catalogue");
    return;
  }
  // Loaded before a player is taken, so that a clip decoded ahead or cached is already in
  // _clipsData when Play starts.
  LoadSound(*item);
  SoundItemPoolObject* player = GetObjectFromPool();
  if (!player) return;
  player->Play(*item, group, tag, isLoop, keepAcrossScenes, std::move(callback));
}

void SoundManager::StopAll() { OnStopAllSounds.Invoke(); }

// Voices are refused here because they belong to VoiceManager's queue, which must be stopped
// there.
void SoundManager::StopSoundGroup(SoundGroup group) {
  if (group == SoundGroup::Voice) {
    engine::Log::Error(kStopVoiceGroupError);
    return;
  }
  OnStopSoundGroup.Invoke(group);
}

void SoundManager::StopSound(SoundKeyType type, const std::string& key, float time) {
  OnStopSound.Invoke(type, key, time);
}

void SoundManager::ChangeSoundVolume(SoundKeyType type, const std::string& key, float volume, float time) {
  OnChangeSoundVolume.Invoke(type, key, volume, time);
}

// --- switches ------------------------------------------------------------------------------

bool SoundManager::SwitchSoundGroupState(SoundGroup group) {
  switch (group) {
    case SoundGroup::Sfx: SetSoundsEnabled(!SoundsEnabled()); return SoundsEnabled();
    case SoundGroup::Music: SetMusicEnabled(!MusicEnabled()); return MusicEnabled();
    case SoundGroup::Voice: SetVoiceEnabled(!VoiceEnabled()); return VoiceEnabled();
  }
  return true;
}

bool SoundManager::GetSoundGroupState(SoundGroup group) const {
  switch (group) {
    case SoundGroup::Sfx: return SoundsEnabled();
    case SoundGroup::Music: return MusicEnabled();
    case SoundGroup::Voice: return VoiceEnabled();
  }
  return true;
}

bool SoundManager::SoundsEnabled() const { return !_soundSavedSettings || _soundSavedSettings->SfxEnabled(); }
bool SoundManager::MusicEnabled() const { return !_soundSavedSettings || _soundSavedSettings->MusicEnabled(); }
bool SoundManager::VoiceEnabled() const { return !_soundSavedSettings || _soundSavedSettings->VoiceEnabled(); }

// The choice is saved before the event goes out, so a listener that asks SoundsEnabled() gets the
// new value. The event is raised even when the value did not change. Music and voice follow the
// same order.
void SoundManager::SetSoundsEnabled(bool value) {
  if (_soundSavedSettings) _soundSavedSettings->SetSfxEnabled(value);
  OnChangeSoundGroupState.Invoke(SoundGroup::Sfx, value);
}

void SoundManager::SetMusicEnabled(bool value) {
  if (_soundSavedSettings) _soundSavedSettings->SetMusicEnabled(value);
  OnChangeSoundGroupState.Invoke(SoundGroup::Music, value);
}

void SoundManager::SetVoiceEnabled(bool value) {
  if (_soundSavedSettings) _soundSavedSettings->SetVoiceEnabled(value);
  OnChangeSoundGroupState.Invoke(SoundGroup::Voice, value);
}

// --- queries -------------------------------------------------------------------------------

bool SoundManager::IsPlayed(const std::string& key) const {
  // A player counts from its hand-out until its release, since only _inUsePool is searched; the
  // tag and group queries work the same way.
  return std::any_of(_inUsePool.begin(), _inUsePool.end(), [&](auto* p) { return p->SoundKey == key; });
}

bool SoundManager::IsPlayedTag(const std::string& tag) const {
  return std::any_of(_inUsePool.begin(), _inUsePool.end(), [&](auto* p) { return p->SoundTag == tag; });
}

bool SoundManager::IsPlayedGroup(SoundGroup group) const {
  return std::any_of(_inUsePool.begin(), _inUsePool.end(), [&](auto* p) { return p->SoundGroup == group; });
}

// Answers only for sounds in use: a catalogued clip that nobody is playing gives 0. With several
// players on one key the earliest handed out answers.
float SoundManager::GetClipLength(const std::string& key) const {
  for (auto* p : _inUsePool)
    if (p->SoundKey == key) return p->ClipLength();
  return 0.0f;
}

// A clip that exists only in English also counts, because LoadAudioClip falls back to it. The clip
// decoded for the answer is not cached, so a later play loads it again.
bool SoundManager::IsClipExists(const std::string& key) {
  const SoundItem* item = FindItem(key);
  if (!item) return false;
  // A cached clip was loaded from the current folder: no need to decode it again to know.
  if (_clipsData.count(IndexOf(*item))) return true;
  return LoadAudioClip(*item) != nullptr;
}

// Loads on demand and caches the result. The returned pointer shares ownership, so the clip stays
// alive for the caller even after a scene change drops it from the cache.
std::shared_ptr<engine::AudioClip> SoundManager::GetClip(const std::string& key) {
  const SoundItem* item = FindItem(key);
  if (!item) return nullptr;
  LoadSound(*item);
  auto it = _clipsData.find(IndexOf(*item));
  return it == _clipsData.end() ? nullptr : it->second;
}

bool SoundManager::IsClipCached(const std::string& key) const {
  const SoundItem* item = FindItem(key);
  return item && _clipsData.count(IndexOf(*item)) > 0;
}

// The check makes a second release harmless: without it the same player would enter _freePool
// twice and could be handed to two sounds at once.
void SoundManager::ReleaseSound(SoundItemPoolObject* player) {
  if (IsObjectInUse(player)) ReleasePoolObject(player);
}

// --- catalogue and clips -------------------------------------------------------------------

const SoundItem* SoundManager::FindItem(const std::string& key) const {
  if (key.empty()) return nullptr;
  // The first match wins. The pointer refers into _soundsDictionary itself, which IndexOf depends
  // on.
  for (const SoundItem& item : _soundsDictionary)
    if (item.SoundId == key) return &item;
  return nullptr;
}

// Works by pointer distance, so the item must be a reference to an element of _soundsDictionary; a
// copy of a record would give a meaningless index.
size_t SoundManager::IndexOf(const SoundItem& item) const {
  return static_cast<size_t>(&item - _soundsDictionary.data());
}

std::string SoundManager::LocalizedPath(const std::string& path, const std::string& code) const {
  const std::string folder = kLanguageFolder;
  const std::string replacement = "/" + code + "/";
  std::string out;
  size_t from = 0;
  // With "Sounds/Voices/ru/v_01" and "de" the match is at 13: "Sounds/Voices" and "/de/" are
  // appended, the search resumes at 17, and the tail "v_01" gives "Sounds/Voices/de/v_01". A path
  // without the folder comes back unchanged.
  for (size_t at = path.find(folder); at != std::string::npos; at = path.find(folder, from)) {
    out.append(path, from, at - from).append(replacement);
    from = at + folder.size();
  }
  return out.append(path, from, std::string::npos);
}

// Tries the current language's file first and the English one second. It leaves the clip caches
// alone, so LoadSound and OnLocalizationChange decide what to keep.
std::shared_ptr<engine::AudioClip> SoundManager::LoadAudioClip(const SoundItem& item, std::string* path) const {
  // No asset-bundle holder is bound in this build, so bundle paths never load.
  if (item.ClipResourcesPath.empty()) return nullptr;
  const std::string localized = LocalizedPath(item.ClipResourcesPath, _languageCode);
  // A fallback makes sense only when the English path would differ: the language is not already
  // English and the path holds the language folder. Otherwise the loader is called without a check
  // ahead, and its own report of a missing file is the only one.
  const bool canFallBack =
      _languageCode != kDefaultLanguageCode && item.ClipResourcesPath.find(kLanguageFolder) != std::string::npos;
  // A clip that is simply not there in this language is not worth the loader's own line too.
  const bool present = !canFallBack || !engine::AudioResources::Resolve(localized, {".ogg", ".wav"}).empty();
  if (present)
    if (auto clip = engine::AudioClip::LoadFromResources(localized)) {
      if (path) *path = localized;
      return clip;
    }
  // Also reached when a localized file was found but did not load, so a broken translation falls
  // back just like an absent one.
  if (!canFallBack) return nullptr;
  // A line not yet spoken in this language is better heard in English than not at all.
  const std::string englishPath = LocalizedPath(item.ClipResourcesPath, kDefaultLanguageCode);
  auto english = engine::AudioClip::LoadFromResources(englishPath);
  if (english && path) *path = englishPath;
  // insert reports true only for a new pair, so repeated plays of one record in one language log
  // once.
  if (english && _fallbackLogged.insert({IndexOf(item), _languageCode}).second)
    engine::Log::Warning("SoundManager: no \"" + _languageCode + "\" clip for \"" + item.SoundId +
                         "\"; playing the English one");
  return english;
}

// Makes sure the record's clip is cached, from the cheapest source first: the cache, then a decode
// begun by OnPreload, then a load on the spot. A failure is not remembered, so the next request
// tries again.
void SoundManager::LoadSound(const SoundItem& item) {
  size_t index = IndexOf(item);
  if (_clipsData.count(index)) return;
  if (auto it = _pendingClips.find(index); it != _pendingClips.end()) {
    // The job leaves the map before its result is read, so a failed decode is not met again on the
    // next request.
    auto job = std::move(it->second);
    _pendingClips.erase(it);
    std::shared_ptr<engine::AudioClip> clip;
    try {
      // Waits if the worker is still decoding, and rethrows here whatever the job threw.
      clip = job.get();  // the same clip whenever it arrives
    } catch (const std::exception& e) {
      engine::Log::Warning("SoundManager: decoding " + item.SoundId + " ahead failed (" + e.what() +
                           "); loading it now");
    }
    // A clip that failed ahead is loaded here again, which logs what is wrong with it.
    if (clip) {
      _clipsData[index] = std::move(clip);
      // The localized path is right without asking: OnPreload queues only files found in the
      // current language's folder, and a language change clears the pending jobs.
      _clipPaths[index] = LocalizedPath(item.ClipResourcesPath, _languageCode);
      return;
    }
  }
  std::string path;
  if (auto clip = LoadAudioClip(item, &path)) {
    _clipsData[index] = std::move(clip);
    _clipPaths[index] = std::move(path);
  }
}

std::string SoundManager::CachedClipPath(const std::string& key) const {
  const SoundItem* item = FindItem(key);
  if (!item) return {};
  auto it = _clipPaths.find(IndexOf(*item));
  // A path entry can outlive its clip, because OnStartLoad erases from _clipsData alone, so the
  // clip is checked as well.
  return it == _clipPaths.end() || !_clipsData.count(it->first) ? std::string() : it->second;
}

// --- language ------------------------------------------------------------------------------

void SoundManager::LoadSupportedLanguages() {
  _supportedLanguages.clear();
  // The settings are optional: without them only the default language is offered, quietly.
  std::optional<nlohmann::json> doc;
  if (engine::Resources::Exists(kLanguagesSettingsPath))
    doc = engine::Resources::LoadJson(kLanguagesSettingsPath, "SoundManager", engine::LogLevel::Warning);
  if (doc) {
    const nlohmann::json& settings = *doc;
    auto list = settings.is_object() ? settings.find("SupportedLanguages") : settings.end();
    if (!settings.is_object() || list == settings.end() || !list->is_array()) {
      engine::Log::Warning(std::string("SoundManager: ") + kLanguagesSettingsPath + " names no supported languages");
    } else {
      // Entries that are not strings are skipped, and the rest of the list still counts.
      for (const auto& code : *list)
        if (code.is_string()) _supportedLanguages.push_back(code.get<std::string>());
    }
  }
  // The default language is added when the list lacks it, so the code SetLanguage falls back to is
  // a listed one too.
  if (std::find(_supportedLanguages.begin(), _supportedLanguages.end(), kDefaultLanguageCode) ==
      _supportedLanguages.end())
    _supportedLanguages.push_back(kDefaultLanguageCode);
}

bool SoundManager::IsLanguageSupported(const std::string& code) const {
  return std::find(_supportedLanguages.begin(), _supportedLanguages.end(), code) != _supportedLanguages.end();
}

namespace {

// A language code as the tables spell it ("de", "pt-br", "zh-tw"): nothing that could leave the
// voices folder once it is part of a path.
bool IsPlainLanguageCode(const std::string& code) {
  size_t letters = 0;
  while (letters < code.size() && code[letters] >= 'a' && code[letters] <= 'z') ++letters;
  // Only lowercase a to z were counted, so "DE" stops at 0 letters and is refused, as is any code
  // starting with a slash or a dot.
  if (letters < 2 || letters > 3) return false;
  if (letters == code.size()) return true;
  if (code[letters] != '-' || letters + 1 == code.size()) return false;
  // For "pt-br" two letters are counted, the hyphen follows and "br" passes. "pt-" was refused
  // above for its empty tail, and "zh-tw-x" fails here on its second hyphen.
  return std::all_of(code.begin() + static_cast<long>(letters) + 1, code.end(),
                     [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; });
}

}  // namespace

// Leaves a usable code in _languageCode whatever comes in. It changes only the code; clips already
// loaded are the business of OnLocalizationChange.
void SoundManager::SetLanguage(const std::string& code, bool fromController) {
  // The code becomes part of a file path: only a plain code may, and without a controller only a
  // listed language.
  const bool accepted = fromController ? IsPlainLanguageCode(code) : IsLanguageSupported(code);
  if (accepted) {
    _languageCode = code;
    return;
  }
  engine::Log::Warning("SoundManager: language \"" + code + "\" is not " +
                       (fromController ? "a plain language code" : "supported") + "; voices use \"" +
                       kDefaultLanguageCode + "\"");
  _languageCode = kDefaultLanguageCode;
}

void SoundManager::OnLocalizationChange(const std::string& code) {
  // With a controller its current table decides; the event's code is the same one.
  if (_localization) SetLanguage(_localization->CurrentLanguageCode(), true);
  else SetLanguage(code, false);
  // Voices are stopped after the new code is set, so a callback that asks for a clip not yet
  // loaded or pending gets it in the new language.
  if (_container)
    if (auto* voices = _container->TryResolve<Common::Sounds::VoiceManager>()) voices->StopCurrentVoiceAndQueue(true);
  // Jobs begun for the old language must go, or LoadSound would file their clips under the new
  // language's path.
  _pendingClips.clear();
  // Built aside so that _clipsData is not altered while it is walked. A clip that cannot be loaded
  // again is left out and so drops from the cache.
  std::map<size_t, std::shared_ptr<engine::AudioClip>> reloaded;
  std::map<size_t, std::string> paths;
  for (const auto& [index, clip] : _clipsData) {
    std::string path;
    if (auto fresh = LoadAudioClip(_soundsDictionary[index], &path)) {
      reloaded[index] = std::move(fresh);
      paths[index] = std::move(path);
    }
  }
  _clipsData = std::move(reloaded);
  _clipPaths = std::move(paths);
  engine::Log::Info("SoundManager: voices in \"" + _languageCode + "\" (" + std::to_string(_clipsData.size()) +
                    " cached clips reloaded)");
}

// --- scene changes -------------------------------------------------------------------------

void SoundManager::OnPreload(LevelId level, engine::JobBatch& batch) {
  // Clips asked ahead for an earlier switch and never taken are not needed any more.
  _pendingClips.clear();
  // Decodes the coming level's clips on workers while the manager's own maps are touched only
  // here.
  engine::BackgroundJobs& jobs = engine::BackgroundJobs::Current();
  for (const SoundItem& item : _soundsDictionary) {
    const size_t index = IndexOf(item);
    // A clip already cached and listed for this level survives OnStartLoad, so decoding it again
    // would gain nothing.
    if (!item.HasScene(level) || _clipsData.count(index) || _pendingClips.count(index)) continue;
    if (item.ClipResourcesPath.empty()) continue;
    const std::string path = LocalizedPath(item.ClipResourcesPath, _languageCode);
    // Checked and resolved here: the resource roots belong to the main thread's run; a missing
    // clip (or one heard in English instead) is left to the scene's own load, which logs it.
    if (!engine::AudioResources::IsSafePath(path)) continue;
    std::string file = engine::AudioResources::Resolve(path, {".ogg", ".wav"});
    if (file.empty()) continue;
    // The job captures the resolved path by value and nothing of the manager, so it shares no
    // state with it.
    auto job = jobs.Submit([file] { return engine::AudioClip::LoadFromFile(file); });
    // The map and the batch hold the same job: LoadSound takes the clip through the one, and the
    // caller can follow the work through the other.
    _pendingClips[index] = job;
    batch.Add(job);
  }
}

void SoundManager::OnStartLoad(LevelId level) {
  // Collected first because releasing a player through ReleaseSound erases it from _inUsePool,
  // which would invalidate a loop over that vector.
  std::vector<SoundItemPoolObject*> cut;
  for (auto* p : _inUsePool)
    if (!p->KeepAcrossScenes) cut.push_back(p);
  for (auto* p : cut) p->ReleaseObject();
  // Clips the new level also lists stay cached and need no new load. An erased clip lives on while
  // someone else still holds it, such as a player kept across scenes.
  for (auto it = _clipsData.begin(); it != _clipsData.end();) {
    if (_soundsDictionary[it->first].HasScene(level)) ++it;
    else it = _clipsData.erase(it);
  }
}

void SoundManager::OnEndLoad(LevelId level) {
  // Takes the clips decoded ahead and loads the others now, including those OnPreload skipped
  // because only the English file exists.
  for (const SoundItem& item : _soundsDictionary)
    if (item.HasScene(level)) LoadSound(item);
}

// --- pool ----------------------------------------------------------------------------------

SoundItemPoolObject* SoundManager::CreatePoolObject() {
  // Returns an inactive player that is in neither pool list; the caller must file it in one.
  engine::Prefab poolTemplate = engine::Prefabs::Get(SoundItemPoolObject::kTemplatePath);
  if (!poolTemplate.IsSet() || !_container || !_poolParent) return nullptr;
  engine::GameObject* go = _container->InstantiatePrefab(poolTemplate, _poolParent);
  SoundItemPoolObject* player = go ? go->GetComponentInChildren<SoundItemPoolObject>(true) : nullptr;
  if (!player) {
    engine::Log::Error(std::string("SoundManager: template ") + SoundItemPoolObject::kTemplatePath +
                       " has no SoundItemPoolObject");
    // The instance is destroyed so that a template lacking the component leaves no stray object
    // under the pool.
    if (go) engine::CurrentWorld::Destroy(go);
    return nullptr;
  }
  player->_soundManager = this;
  go->SetActive(false);
  return player;
}

// The pool grows on demand: with five idle players a sixth simultaneous sound creates a new one,
// which joins the idle stack on release. Null comes back only when that creation fails.
SoundItemPoolObject* SoundManager::GetObjectFromPool() {
  SoundItemPoolObject* player = nullptr;
  if (!_freePool.empty()) {
    player = _freePool.back();
    _freePool.pop_back();
  } else {
    player = CreatePoolObject();
    if (!player) return nullptr;
  }
  player->gameObject()->SetActive(true);
  _inUsePool.push_back(player);
  return player;
}

// The caller must know the player is in use, since it is pushed onto the idle stack
// unconditionally.
void SoundManager::ReleasePoolObject(SoundItemPoolObject* player) {
  _inUsePool.erase(std::remove(_inUsePool.begin(), _inUsePool.end(), player), _inUsePool.end());
  _freePool.push_back(player);
  // The lists are updated before the object is switched off, so a ReleaseSound arriving during the
  // switch finds the player no longer in use and does nothing.
  player->gameObject()->SetActive(false);
  // Brings back a player that was moved under another parent while it played.
  player->transform()->SetParent(_poolParent);
}

bool SoundManager::IsObjectInUse(const SoundItemPoolObject* player) const {
  return std::find(_inUsePool.begin(), _inUsePool.end(), player) != _inUsePool.end();
}
