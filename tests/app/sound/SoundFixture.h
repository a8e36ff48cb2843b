// Fixture for the sound services: a resource folder of its own (catalogue, mixer, languages and
// WAV clips of chosen lengths), a fresh preference store, and an app context with LevelChanger
// and the sound bindings, driven frame by frame at 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/LevelChanger.h"
#include "app/sound/BGMusicController.h"
#include "app/sound/RightWrongVoices.h"
#include "app/sound/SoundInstaller.h"
#include "app/sound/SoundItemPoolObject.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundSavedSettings.h"
#include "app/sound/VoiceManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/storage/Resources.h"
#include "tests/app/files/AppStorageFixture.h"

namespace sound_test {

// Matches the factor of 60 in Seconds, so half a second is 30 frames.
inline constexpr double kFrame = 1.0 / 60;

// A small mixer with one group per kind of sound. The exposed names are the ones MixerDb can be
// asked for, and every group starts at volume 0.
inline const char* kMixerJson = R"({
  "name": "MasterMixer",
  "groups": [{"name": "Master", "volume": 0, "children": [
    {"name": "Sfx", "volume": 0}, {"name": "Music", "volume": 0}, {"name": "Voice", "volume": 0}]}],
  "exposed": {"SfxVolume": "Master/Sfx", "MusicVolume": "Master/Music", "VoiceVolume": "Master/Voice"}
})";

// Clip lengths in seconds, by resource path. Voice folders differ in length so a test can tell
// which language folder a clip came from.
struct ClipFile {
  // Relative to the resource root and without the .wav ending, which SetUp adds. The catalogue
  // names clips in the same form.
  std::string path;
  double seconds;
};
// Only v_a exists in three languages, at 1.0, 1.5 and 2.0 s; the other voices are in the English
// folder alone, so they exercise the fallback. The music tracks last 1 s each to keep the rotation
// easy to count. Changing a length here changes the frame counts the tests expect.
inline const std::vector<ClipFile> kClips = {
    {"Sounds/Sfx/sfx", 0.5},
    {"Sounds/Sfx/other", 0.25},
    {"Sounds/Sfx/loop", 0.2},
    {"Sounds/Sfx/ui_click", 0.1},
    {"Sounds/Voices/en/v_a", 1.0},
    {"Sounds/Voices/ru/v_a", 1.5},
    {"Sounds/Voices/de/v_a", 2.0},
    {"Sounds/Voices/en/v_b", 0.5},
    {"Sounds/Voices/en/v_c", 0.5},
    {"Sounds/Voices/en/v_d", 0.5},
    {"Sounds/Music/melody.start", 1},
    {"Sounds/Music/melody", 1},
    {"Sounds/Music/melody2", 1},
    {"Sounds/Music/melody3", 1},
    {"Sounds/Music/melody4", 1},
    {"Sounds/Voices/en/v_Common.Possitive_1", 0.5},
    {"Sounds/Voices/en/v_Common.Possitive_2", 0.5},
    {"Sounds/Voices/en/v_Common.Possitive_3", 0.5},
    {"Sounds/Voices/en/v_Common.Negative_1", 0.5},
    {"Sounds/Voices/en/v_Common.Negative_2", 0.5},
    {"Sounds/Voices/en/v_Common.Negative_3", 0.5},
};

// Voice paths are written with the ru folder, which the manager replaces with the current
// language. Two records share the key sfx, to show that the first one wins. The keys missing,
// pathless and bundled each fail in their own way: a file that SetUp never writes, no path at all,
// and only a bundle path. The scene lists decide what is preloaded: sfx, other and v_a for
// Coloring, but only other for MainMenu.
inline const char* kCatalogue = R"([
  {"SoundId": "sfx", "Volume": 0.5, "ClipResourcesPath": "Sounds/Sfx/sfx", "_scenes": ["Coloring"]},
  {"SoundId": "sfx", "Volume": 1, "ClipResourcesPath": "Sounds/Sfx/other"},
  {"SoundId": "other", "ClipResourcesPath": "Sounds/Sfx/other", "_scenes": ["MainMenu", "Coloring"]},
  {"SoundId": "loop", "Volume": 0.8, "ClipResourcesPath": "Sounds/Sfx/loop"},
  {"SoundId": "ui_click", "ClipResourcesPath": "Sounds/Sfx/ui_click"},
  {"SoundId": "missing", "ClipResourcesPath": "Sounds/Sfx/none"},
  {"SoundId": "pathless"},
  {"SoundId": "bundled", "ClipAssetBundlePath": "voice/ru/v_a"},
  {"SoundId": "v_a", "ClipResourcesPath": "Sounds/Voices/ru/v_a", "_scenes": ["Coloring"]},
  {"SoundId": "v_b", "ClipResourcesPath": "Sounds/Voices/ru/v_b"},
  {"SoundId": "v_c", "ClipResourcesPath": "Sounds/Voices/ru/v_c"},
  {"SoundId": "v_d", "ClipResourcesPath": "Sounds/Voices/ru/v_d"},
  {"SoundId": "melody.start", "ClipResourcesPath": "Sounds/Music/melody.start"},
  {"SoundId": "melody", "ClipResourcesPath": "Sounds/Music/melody"},
  {"SoundId": "melody2", "ClipResourcesPath": "Sounds/Music/melody2"},
  {"SoundId": "melody3", "ClipResourcesPath": "Sounds/Music/melody3"},
  {"SoundId": "melody4", "ClipResourcesPath": "Sounds/Music/melody4"},
  {"SoundId": "v_Common.Possitive_1", "ClipResourcesPath": "Sounds/Voices/ru/v_Common.Possitive_1"},
  {"SoundId": "v_Common.Possitive_2", "ClipResourcesPath": "Sounds/Voices/ru/v_Common.Possitive_2"},
  {"SoundId": "v_Common.Possitive_3", "ClipResourcesPath": "Sounds/Voices/ru/v_Common.Possitive_3"},
  {"SoundId": "v_Common.Negative_1", "ClipResourcesPath": "Sounds/Voices/ru/v_Common.Negative_1"},
  {"SoundId": "v_Common.Negative_2", "ClipResourcesPath": "Sounds/Voices/ru/v_Common.Negative_2"},
  {"SoundId": "v_Common.Negative_3", "ClipResourcesPath": "Sounds/Voices/ru/v_Common.Negative_3"}
])";

// Builds a complete mono 16-bit PCM file in memory: 44 header bytes, then two bytes per frame. For
// 0.5 s that is 4000 frames, 8000 data bytes and a RIFF size of 8036.
inline std::vector<unsigned char> Wav(double seconds) {
  const int rate = 8000;
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
  // not lose one.
  const auto frames = static_cast<uint32_t>(seconds * rate + 0.5);
  std::vector<unsigned char> b;
  // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out the 8 bytes of the tag and this field: 44 - 8 = 36, plus the samples.
  put32(36 + frames * 2);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // Size of the PCM format block; the fields up to the data tag add up to these 16 bytes.
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  // Bytes per second: 8000 frames of 2 bytes each.
  put32(rate * 2);
  put16(2);
  put16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(frames * 2);
  // A square wave with a period of 40 frames, which is 200 Hz. The cast stores -3000 as 62536, its
  // two's complement form.
  for (uint32_t i = 0; i < frames; ++i) put16(static_cast<uint16_t>((i % 40) < 20 ? 3000 : -3000));
  return b;
}

class SoundFixture : public app_test::AppStorageFixture {
 protected:
  void SetUp() override {
    // The base goes first, since the resource folder is placed under its dir_.
    AppStorageFixture::SetUp();
    res_ = dir_ / "res";
    for (const ClipFile& clip : kClips) {
      auto bytes = Wav(clip.seconds);
      WriteRaw(res_ / (clip.path + ".wav"), std::string(bytes.begin(), bytes.end()));
    }
    WriteRaw(res_ / "Sounds/MasterMixer.json", kMixerJson);
    WriteRaw(res_ / "Sounds/SoundsConfig.json", kCatalogue);
    WriteRaw(res_ / "Localization/Settings/LanguagesSettings.json",
             R"({"DefaultLanguageCode": "en", "AutoDetectLanguage": true, "SupportedLanguages": ["en", "ru", "de"]})");
    // Both loaders are pointed at the folder before Boot, so that the services built there find
    // the files just written.
    engine::Resources::SetRoot(res_);
    engine::AudioResources::SetRoot(res_.string());
  }
  void TearDown() override {
    // The context is detached before the base fixture is taken down, the reverse of the order in
    // which they were set up.
    engine::di::ContextRunner::Detach();
    AppStorageFixture::TearDown();
  }

  // Builds the app context at the first scene (Logo). `extra` adds bindings after the sound ones.
  void Boot(std::function<void(engine::di::Container&)> extra = {}) {
    // Every level gets an empty scene, so a test can load any of them by name.
    for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
    // extra is captured by value, because the runner holds on to this function and must not refer
    // to a parameter of Boot.
    engine::di::ContextRunner::Attach([extra](engine::di::Container& c) {
      c.Bind<LevelChanger>();
      SoundInstaller::Install(c);
      if (extra) extra(c);
    });
    world.LoadScene("Logo");
    // The load completes in this frame, so the container is fetched only afterwards. It also
    // leaves frame at 1, which is why callbacks made right after Boot are noted as "@1".
    Frame();
    container = engine::di::ContextRunner::AppContainer();
    // These pointers refer to objects of the container and must not be used once TearDown has
    // detached it.
    sounds = &container->Resolve<SoundManager>();
    voices = &container->Resolve<Common::Sounds::VoiceManager>();
    levels = &container->Resolve<LevelChanger>();
  }
  void Frame() {
    // Counted before the step, so a callback made during the step notes the number of the frame it
    // runs in.
    ++frame;
    world.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps whole frames until `seconds` more have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Switches without the load screen; the load completes at the end of the next frame.
  void Load(LevelId level) {
    levels->StartLoadLevel(level, false);
    Frame();
  }
  // Gives the first active player with the key, even if several play it, and null if none does.
  SoundItemPoolObject* Player(const std::string& key) const {
    for (auto* p : sounds->ActiveSounds())
      if (p->SoundKey == key) return p;
    return nullptr;
  }
  // Makes a callback that adds a label and the frame to events, such as "end@31". It keeps a copy
  // of the label but points to the fixture.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(frame)); };
  }
  float MixerDb(const char* parameter) const {
    // A value no group of this mixer has, so a parameter that was not filled in stands out.
    float db = 1234;
    sounds->MasterMixer->GetFloat(parameter, db);
    return db;
  }

  std::filesystem::path res_;
  engine::World world;
  // This pointer and the three below are null until Boot has run.
  engine::di::Container* container = nullptr;
  SoundManager* sounds = nullptr;
  Common::Sounds::VoiceManager* voices = nullptr;
  LevelChanger* levels = nullptr;
  std::vector<std::string> events;
  int frame = 0;
};

}  // namespace sound_test
