/*
 * Checks that clips decode to the right length and level, that unusable input gives a null clip
 * plus a log line, and that the shipped sounds are present and audible. WAV input is built in
 * memory byte by byte, so its rate, channels and samples are known exactly, while OGG input comes
 * from the resource folder. The catalogue tests read the shipped JSON and load what it names, so
 * they fail on a missing or silent asset as well as on a code change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "support/LogCapture.h"

using namespace engine;

using test_support::LogCapture;

namespace {
// Writes the low byte first, as WAV files require, whatever the byte order of the machine:
// 0x01020304 becomes 04 03 02 01.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

// Builds a 16-bit PCM file: a 44-byte header, then the interleaved samples. 100 mono samples give
// 200 data bytes and a file of 244 bytes.
std::vector<unsigned char> Wav(int rate, int channels, const std::vector<int16_t>& samples) {
  std::vector<unsigned char> b;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out the 8 bytes of the tag and the size itself: 4 for WAVE, 24 for the
  // fmt chunk and 8 for the data chunk header make 36.
  Put32(b, 36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(channels));
  Put32(b, static_cast<uint32_t>(rate));
  // Bytes per second, then further down bytes per frame; both follow from 2 bytes per sample and
  // must match the rate and channels above.
  Put32(b, static_cast<uint32_t>(rate * channels * 2));
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, data);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

std::vector<unsigned char> ReadAll(const std::string& file) {
  // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
  // empty vector, which the caller has to check.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float PeakOf(const AudioClip& c) {
  int peak = 0;
  // Covers the interleaved samples of all channels. Widening to int before abs lets -32768 count
  // as 32768, a peak of exactly 1.0, where 16 bits could not hold the result.
  for (int64_t i = 0; i < c.frames() * c.channels(); ++i) peak = std::max(peak, std::abs(int{c.data()[i]}));
  return peak / 32768.0f;
}
}  // namespace

TEST(AudioClip, WavLengthComesFromItsOwnRateAndFrames) {
  struct Case {
    int rate, channels, frames;
    double length;
  };
  const Case cases[] = {
      {22050, 1, 11025, 0.5}, {44100, 2, 44100, 1.0}, {48000, 2, 12000, 0.25}, {8000, 1, 1, 1.0 / 8000}};
  for (const auto& c : cases) {
    // The sample count is frames times channels: 44100 stereo frames need 88200 values but still
    // last 1.0 s.
    std::vector<int16_t> s(static_cast<size_t>(c.frames * c.channels), 1000);
    auto bytes = Wav(c.rate, c.channels, s);
    auto clip = AudioClip::LoadFromMemory(bytes.data(), bytes.size(), "w");
    ASSERT_TRUE(clip) << c.rate;
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), c.length);
    EXPECT_EQ(clip->frequency(), c.rate);
    // samples() counts frames at the file's own rate, while frames() counts them after resampling
    // to the output rate.
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->channels(), c.channels);
    // Resampled to the output rate without changing its duration by more than a sample.
    EXPECT_NEAR(static_cast<double>(clip->frames()) / AudioClip::kOutputRate, c.length, 1.0 / c.rate + 1e-9);
    // The input is constant, so the very last resampled value must still be 1000; reading past the
    // end of the input or fading out there would change it.
    EXPECT_EQ(clip->data()[clip->frames() * clip->channels() - 1], 1000);
  }
}

TEST(AudioClip, OggClipsDecodeWithTheirExactLength) {
  // A generated effect: soundgen writes it at the output rate, so samples = length × rate.
  auto clip = AudioClip::LoadFromResources("Sounds/Sfx/ui_click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency(), AudioClip::kOutputRate);
  EXPECT_EQ(clip->frames(), clip->samples());
  EXPECT_NEAR(clip->length(), 0.09, 1e-3);
  // Length alone would also pass for a decoder that returned silence.
  EXPECT_GT(PeakOf(*clip), 0.1f);
}

TEST(AudioClip, BadDataGivesNullAndALogLineNeverACrash) {
  auto ogg = ReadAll(AudioResources::Resolve("Sounds/Sfx/ui_click", {".ogg"}));
  // Guards the cut and the garbling below, which need a real file of more than 60 bytes.
  ASSERT_GT(ogg.size(), 200u);
  std::vector<unsigned char> truncatedOgg(ogg.begin(), ogg.begin() + 60);
  std::vector<unsigned char> garbledOgg = ogg;
  // Starting at byte 4 leaves the leading "OggS" mark intact, so the data still looks like Ogg at
  // first sight and is damaged only further in.
  for (size_t i = 4; i < garbledOgg.size(); i += 3) garbledOgg[i] ^= 0x5a;
  auto wav = Wav(22050, 1, std::vector<int16_t>(100, 5));
  // 36 bytes is the RIFF header (12) plus the fmt chunk (24), so the cut falls just before the
  // data chunk. The next case has that chunk, but with zero bytes in it.
  std::vector<unsigned char> wavNoData(wav.begin(), wav.begin() + 36);
  std::vector<unsigned char> wavNoSamples = Wav(22050, 1, {});
  std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'};
  const std::vector<unsigned char>* cases[] = {&truncatedOgg, &garbledOgg, &wavNoData, &wavNoSamples, &text};
  for (const auto* bytes : cases) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::LoadFromMemory(bytes->data(), bytes->size(), "bad"));
    EXPECT_FALSE(log.empty());
  }
  LogCapture log;
  EXPECT_FALSE(AudioClip::LoadFromMemory(nullptr, 0, "none"));
  // Three samples fill exactly one frame of three channels, so the channel count is what gets
  // refused here.
  EXPECT_FALSE(AudioClip::FromSamples("x", 44100, 3, {1, 2, 3}));
  EXPECT_FALSE(AudioClip::LoadFromFile("/no/such/file.ogg"));
  EXPECT_EQ(log.size(), 3u);
}

TEST(AudioClip, ResourcePathsCannotLeaveTheResourceFolder) {
  const char* refused[] = {"../Sounds/Sfx/ui_click",
                           "Sounds/../Sounds/Sfx/ui_click",
                           "/etc/passwd",
                           "Sounds//Sfx/ui_click",
                           "Sounds\\Sfx\\ui_click",
                           "./Sounds/Sfx/ui_click",
                           ""};
  // Some of these would lead to a real clip if they were followed, so a null clip shows that the
  // path itself was refused. One log line per path means the refusal is reported once.
  for (const char* path : refused) {
    LogCapture log;
    EXPECT_FALSE(AudioResources::IsSafePath(path)) << path;
    EXPECT_FALSE(AudioClip::LoadFromResources(path)) << path;
    EXPECT_EQ(log.size(), 1u) << path;
  }
  // Dots inside a name are allowed; the shipped voice keys contain them.
  EXPECT_TRUE(AudioResources::IsSafePath("Sounds/Voices/en/v_Common.Possitive_1"));
}

// Every record of the built-in catalogue, in every language the voice table speaks, has a real
// clip: it loads, lasts, and is audible.
TEST(SoundCatalogue, EveryKeyHasAnAudibleClipInEveryLanguage) {
  std::ifstream in(AudioResources::Root() + "/Sounds/SoundsConfig.json");
  ASSERT_TRUE(in);
  auto catalogue = nlohmann::json::parse(in);
  ASSERT_TRUE(catalogue.is_array());
  std::set<std::string> keys;
  for (const auto& record : catalogue) {
    // at() throws when the field is missing, which ends the test as a failure.
    const std::string key = record.at("SoundId");
    EXPECT_TRUE(keys.insert(key).second) << "duplicate " << key;
    const std::string path = record.at("ClipResourcesPath");
    for (const char* lang : {"en", "ru"}) {
      std::string p = path;
      // The search resumes 4 characters on, past the text just written. For "ru" the replacement
      // is "/ru/" again, so resuming at the same place would never end. A path without a language
      // folder stays as it is and is simply loaded twice.
      for (size_t at = p.find("/ru/"); at != std::string::npos; at = p.find("/ru/", at + 4))
        p.replace(at, 4, std::string("/") + lang + "/");
      auto clip = AudioClip::LoadFromResources(p);
      ASSERT_TRUE(clip) << key << " " << p;
      EXPECT_GT(clip->length(), 0.05f) << key;
      EXPECT_GT(PeakOf(*clip), 0.1f) << key << " is nearly silent";
      EXPECT_LT(PeakOf(*clip), 0.999f) << key << " clips";
    }
  }
  // Keys that must exist in the catalogue. The check is not fatal, so one run names every missing
  // key.
  for (const char* key : {"ui_click",
                          "ui_popupShow",
                          "ui_popupHide",
                          "s_Coloring.Pencil1",
                          "s_Coloring.StartColoring",
                          "s_Coloring.CompleteOnePart",
                          "s_Coloring.CompleteColoring",
                          "s_Interaction.MoveCharacter",
                          "s_Interaction.DrawScene",
                          "melody.start",
                          "melody",
                          "melody2",
                          "melody3",
                          "melody4",
                          "v_Common.Possitive_1",
                          "v_Common.Possitive_2",
                          "v_Common.Possitive_3",
                          "v_Common.Negative_1",
                          "v_Common.Negative_2",
                          "v_Common.Negative_3",
                          "v_Coloring.Hub.Start_1",
                          "v_Coloring.Hub.Start_2",
                          "v_SelectCharacter.Start_1",
                          "v_SelectCharacter.Start_2",
                          "v_CharacterInteraction.Start",
                          "v_Coloring.Tutorial_1",
                          "v_Coloring.Tutorial_2"})
    EXPECT_TRUE(keys.count(key)) << key << " has no record";
}

// The pencil loops while the finger moves, and every tune is made to loop as well.
TEST(SoundCatalogue, LoopingClipsHaveNoStepAtTheirSeam) {
  for (const char* path : {"Sounds/Sfx/s_Coloring.Pencil1", "Sounds/Music/melody.start", "Sounds/Music/melody",
                           "Sounds/Music/melody2", "Sounds/Music/melody3", "Sounds/Music/melody4"}) {
    auto clip = AudioClip::LoadFromResources(path);
    ASSERT_TRUE(clip) << path;
    const int16_t* d = clip->data();
    const int64_t n = clip->frames();
    // Despite its name this ends up as the largest step between neighbouring samples, not an
    // average. With a largest step of 2000 the seam must stay below 1000.
    double typical = 0;
    for (int64_t i = 1; i < n; ++i) typical = std::max(typical, std::fabs(static_cast<double>(d[i]) - d[i - 1]));
    const double seam = std::fabs(static_cast<double>(d[0]) - d[n - 1]);
    EXPECT_LT(seam, typical * 0.5) << path << ": the jump from the last sample to the first is a click";
  }
}
