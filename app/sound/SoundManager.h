// The app-wide player of every sound: effects, music and voices by catalogue key, each on a
// pooled player routed into its group of the master mixer; clips cached per record, preloaded for
// the scene that opens and dropped when a scene no longer lists them.
#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/LevelId.h"
#include "app/sound/EventSubscription.h"
#include "app/sound/SoundGroup.h"
#include "app/sound/SoundItem.h"
#include "app/sound/SoundKeyType.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class AudioClip;
class AudioMixer;
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace Common::Sounds {
class SoundSavedSettings;
}
namespace Localization {
class ILocalizationController;
}
class LevelChanger;
class SoundItemPoolObject;

class SoundManager : public engine::Component {
 public:
  static constexpr const char* kMasterMixerPath = "Sounds/MasterMixer";
  static constexpr int kPoolInitCapacity = 5;
  static constexpr const char* kMusicTag = "music";
  // The folder catalogue paths name for spoken clips; the current language's folder replaces it.
  static constexpr const char* kLanguageFolder = "/ru/";
  // Also the language a clip falls back to when the current one has none.
  static constexpr const char* kDefaultLanguageCode = "en";
  static constexpr const char* kLanguagesSettingsPath = "Localization/Settings/LanguagesSettings.json";
  static constexpr const char* kStopVoiceGroupError =
      "Для остановки группы звуков Voice используейте функционал VoiceManager";

  engine::Event<> OnStopAllSounds;
  engine::Event<Common::Sounds::SoundGroup> OnStopSoundGroup;
  engine::Event<Common::Sounds::SoundKeyType, std::string, float> OnStopSound;
  engine::Event<Common::Sounds::SoundGroup, bool> OnChangeSoundGroupState;
  engine::Event<Common::Sounds::SoundKeyType, std::string, float, float> OnChangeSoundVolume;

  std::shared_ptr<engine::AudioMixer> MasterMixer;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void PlaySfx(const std::string& key, const std::string& tag = "", std::function<void()> callback = {},
                       bool isLoop = false, bool keepAcrossScenes = false);
  // For VoiceManager only: every other voice goes through its queue.
  virtual void PlayVoice(const std::string& key, const std::string& tag, std::function<void()> callback);
  virtual void PlayMusic(const std::string& key);
  void PlaySound(const std::string& key, Common::Sounds::SoundGroup group, const std::string& tag, bool isLoop,
                 bool keepAcrossScenes, std::function<void()> callback);

  void StopAll();
  void StopSoundGroup(Common::Sounds::SoundGroup group);
  void StopSound(Common::Sounds::SoundKeyType type, const std::string& key, float time);
  void ChangeSoundVolume(Common::Sounds::SoundKeyType type, const std::string& key, float volume, float time);

  bool SwitchSoundGroupState(Common::Sounds::SoundGroup group);
  bool GetSoundGroupState(Common::Sounds::SoundGroup group) const;
  bool SoundsEnabled() const;
  void SetSoundsEnabled(bool value);
  bool MusicEnabled() const;
  void SetMusicEnabled(bool value);
  bool VoiceEnabled() const;
  void SetVoiceEnabled(bool value);

  bool IsPlayed(const std::string& key) const;
  bool IsPlayedTag(const std::string& tag) const;
  bool IsPlayedGroup(Common::Sounds::SoundGroup group) const;
  float GetClipLength(const std::string& key) const;
  bool IsClipExists(const std::string& key);
  std::shared_ptr<engine::AudioClip> GetClip(const std::string& key);
  void ReleaseSound(SoundItemPoolObject* player);

  // The players in use, in hand-out order, and the idle ones.
  const std::vector<SoundItemPoolObject*>& ActiveSounds() const { return _inUsePool; }
  size_t FreeSoundsCount() const { return _freePool.size(); }
  bool IsClipCached(const std::string& key) const;
  // The resource path a cached clip was loaded from ("Sounds/Voices/de/v_..."); "" when not cached.
  std::string CachedClipPath(const std::string& key) const;

  // The language whose folder replaces kLanguageFolder in clip paths: the localization
  // controller's current code when one is bound, else the last accepted change (kDefaultLanguageCode
  // at first).
  const std::string& CurrentLanguageCode() const { return _languageCode; }
  // A language change: stops the voices (running their callbacks) and reloads the cached clips
  // from the new folder. With a bound controller this follows its change event and takes the
  // controller's current code; without one the code given must be a supported language of the
  // languages settings. A refused code leaves kDefaultLanguageCode.
  void OnLocalizationChange(const std::string& code);
  bool IsLanguageSupported(const std::string& code) const;

 private:
  const Common::Sounds::SoundItem* FindItem(const std::string& key) const;
  size_t IndexOf(const Common::Sounds::SoundItem& item) const;
  // `path`, when given, gets the resource path the clip came from (the English one after a fallback).
  std::shared_ptr<engine::AudioClip> LoadAudioClip(const Common::Sounds::SoundItem& item,
                                                   std::string* path = nullptr) const;
  void LoadSound(const Common::Sounds::SoundItem& item);
  std::string LocalizedPath(const std::string& path, const std::string& code) const;
  void LoadSupportedLanguages();
  void SetLanguage(const std::string& code, bool fromController);

  void Subscribe();
  void OnPreload(LevelId level, engine::JobBatch& batch);
  void OnStartLoad(LevelId level);
  void OnEndLoad(LevelId level);

  // The player pool: idle players on a stack (last released first out), the rest in use.
  SoundItemPoolObject* CreatePoolObject();
  SoundItemPoolObject* GetObjectFromPool();
  void ReleasePoolObject(SoundItemPoolObject* player);
  bool IsObjectInUse(const SoundItemPoolObject* player) const;

  bool _created = false;
  engine::di::Container* _container = nullptr;
  LevelChanger* _levelChanger = nullptr;
  Common::Sounds::SoundSavedSettings* _soundSavedSettings = nullptr;
  Localization::ILocalizationController* _localization = nullptr;

  std::vector<Common::Sounds::SoundItem> _soundsDictionary;
  // By catalogue index: with duplicate keys only the first record is ever used.
  std::map<size_t, std::shared_ptr<engine::AudioClip>> _clipsData;
  std::map<size_t, std::string> _clipPaths;
  // Clips of the level being switched to, decoding on a worker; taken by LoadSound.
  std::map<size_t, std::shared_future<std::shared_ptr<engine::AudioClip>>> _pendingClips;

  engine::Transform* _poolParent = nullptr;
  std::vector<SoundItemPoolObject*> _freePool;
  std::vector<SoundItemPoolObject*> _inUsePool;

  std::string _languageCode = kDefaultLanguageCode;
  std::vector<std::string> _supportedLanguages;
  // (catalogue index, language) pairs whose English fallback was already logged: one line each.
  mutable std::set<std::pair<size_t, std::string>> _fallbackLogged;

  Common::Sounds::EventSubscription<LevelId> _startLoadSubscription;
  Common::Sounds::EventSubscription<LevelId> _endLoadSubscription;
  Common::Sounds::EventSubscription<std::string> _localizationSubscription;
  Common::Sounds::EventSubscription<LevelId, engine::JobBatch&> _preloadSubscription;
};
