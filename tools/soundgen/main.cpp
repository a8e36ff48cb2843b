// soundgen: makes every clip of the app at build time.
//   soundgen effect <key> <out.ogg>
//   soundgen tune <file.tune> <out.ogg>
//   soundgen voice <espeak-ng> <voices.tsv> <speakers.tsv> <key> <language> <out.ogg> [--cache <entry.ogg>]
//                                    with a cache entry (named by the build after everything that
//                                    shapes the clip), a sound entry is copied instead of speaking
//   soundgen stats <file.ogg>...     length, peak and RMS of each file, for checking levels by eye
//   soundgen effects                 the effect keys it knows
#include <vorbis/vorbisfile.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "Effects.h"
#include "OggWriter.h"
#include "Synth.h"
#include "Tune.h"
#include "Voice.h"

namespace {

constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.3f;
constexpr float kVoiceQuality = 0.4f;

int Usage() {
  std::fprintf(stderr,
               "usage: soundgen effect <key> <out.ogg> | tune <file> <out.ogg> | "
               "voice <espeak> <voices.tsv> <speakers.tsv> <key> <lang> <out.ogg> [--cache <entry.ogg>] | "
               "stats <files> | effects\n");
  return 2;
}

// A cache entry is used only when it decodes from end to end into as many samples as it claims,
// so a torn or foreign file regenerates instead of shipping.
bool IsSoundOgg(const std::string& file) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return false;
  const ogg_int64_t claimed = ov_pcm_total(&vf, -1);
  ogg_int64_t decoded = 0;
  float** pcm;
  int section;
  long n;
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) decoded += n;
  ov_clear(&vf);
  return n == 0 && claimed > 0 && decoded == claimed;
}

// Copies through a temporary file in the target's folder and renames it over the target, so a
// reader (or a parallel build sharing the cache) never sees half a file.
bool CopyAtomically(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(to);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".tmp" + std::to_string(getpid());
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

int Voice(int argc, char** argv) {
  const std::string outFile = argv[7];
  std::string cacheEntry;
  if (argc == 10 && std::strcmp(argv[8], "--cache") == 0) cacheEntry = argv[9];
  else if (argc != 8) return Usage();
  if (!cacheEntry.empty() && std::filesystem::exists(cacheEntry)) {
    if (IsSoundOgg(cacheEntry) && CopyAtomically(cacheEntry, outFile)) return 0;
    std::fprintf(stderr, "soundgen: cache entry %s is broken; speaking %s/%s again\n", cacheEntry.c_str(), argv[6],
                 argv[5]);
  }
  soundgen::VoiceRequest r{argv[2], argv[3], argv[4], argv[5], argv[6], outFile + ".wav"};
  int rate = 0;
  soundgen::Buffer out;
  if (!soundgen::SpeakVoice(r, out, rate)) return 1;
  const std::string temp = outFile + ".tmp.ogg";
  if (!soundgen::WriteOgg(temp, out, rate, kVoiceQuality)) return 1;
  std::error_code ec;
  std::filesystem::rename(temp, outFile, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", outFile.c_str());
    return 1;
  }
  // A cache that cannot be written only costs the next build time.
  if (!cacheEntry.empty() && !CopyAtomically(outFile, cacheEntry))
    std::fprintf(stderr, "soundgen: cannot store %s in the cache\n", cacheEntry.c_str());
  return 0;
}

int Stats(int argc, char** argv) {
  // "high dB": level of what lies above kHarshHz relative to the whole, to catch shrill sounds.
  constexpr double kHarshHz = 5000;
  std::printf("%-44s %7s %8s %8s %8s %8s\n", "file", "seconds", "peak dB", "rms dB", "high dB", "bytes");
  int bad = 0;
  for (int i = 2; i < argc; ++i) {
    OggVorbis_File vf;
    if (ov_fopen(argv[i], &vf) != 0) {
      std::fprintf(stderr, "soundgen: cannot read %s\n", argv[i]);
      ++bad;
      continue;
    }
    soundgen::Buffer all;
    float** pcm;
    int section;
    long n;
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) all.insert(all.end(), pcm[0], pcm[0] + n);
    double seconds = ov_time_total(&vf, -1);
    const int rate = static_cast<int>(ov_info(&vf, -1)->rate);
    soundgen::OnePole a, b;
    a.SetCutoff(kHarshHz, rate);
    b.SetCutoff(kHarshHz, rate);
    soundgen::Buffer high(all.size());
    for (size_t k = 0; k < all.size(); ++k) high[k] = b.High(a.High(all[k]));
    FILE* f = std::fopen(argv[i], "rb");
    long bytes = 0;
    if (f) {
      std::fseek(f, 0, SEEK_END);
      bytes = std::ftell(f);
      std::fclose(f);
    }
    ov_clear(&vf);
    const char* name = std::strrchr(argv[i], '/');
    std::printf("%-44s %7.2f %8.1f %8.1f %8.1f %8ld\n", name ? name + 1 : argv[i], seconds,
                soundgen::ToDb(soundgen::Peak(all)), soundgen::ToDb(soundgen::Rms(all)),
                soundgen::ToDb(soundgen::Rms(high)) - soundgen::ToDb(soundgen::Rms(all)), bytes);
  }
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  soundgen::Buffer out;
  if (cmd == "effects") {
    for (auto& n : soundgen::EffectNames()) std::printf("%s\n", n.c_str());
    return 0;
  }
  if (cmd == "stats") return Stats(argc, argv);
  if (cmd == "effect" && argc == 4) {
    if (!soundgen::RenderEffect(argv[2], out)) {
      std::fprintf(stderr, "soundgen: no effect named %s\n", argv[2]);
      return 1;
    }
    return soundgen::WriteOgg(argv[3], out, soundgen::kRate, kEffectQuality) ? 0 : 1;
  }
  if (cmd == "tune" && argc == 4) {
    if (!soundgen::RenderTune(argv[2], out)) return 1;
    return soundgen::WriteOgg(argv[3], out, soundgen::kRate, kMusicQuality) ? 0 : 1;
  }
  if (cmd == "voice" && argc >= 8) return Voice(argc, argv);
  return Usage();
}
