/*
 * Turns sound bytes into an AudioClip in stages. A loader fetches the bytes, LoadFromMemory picks
 * a decoder by the leading bytes, the decoder yields interleaved 16-bit samples at the source's
 * own rate and channel count, and Build has Convert bring them to the output form. Raw samples
 * enter directly at Build. A stage that refuses its input logs a warning and the caller gets
 * nullptr.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioResources.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Longest clip we agree to decode; a corrupt header must not make us allocate gigabytes.
constexpr double kMaxClipSeconds = 600.0;
// Ogg, WAV and raw samples alike are refused above this rate, before the rate enters any
// arithmetic.
constexpr int kMaxSourceRate = 384000;

// A cursor over bytes that the caller owns. pos must not pass size: ReadMem subtracts the two as
// unsigned numbers, and a larger pos would wrap to a huge remainder.
struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

// Follows fread: hands out whole items and returns their count, 0 at the end. With 10 bytes left,
// a request for 3 items of 4 bytes copies min(12, 10) / 4 * 4 = 8 bytes and returns 2.
size_t ReadMem(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  size_t want = size * count;
  size_t left = r->size - r->pos;
  size_t n = std::min(want, left) / size * size;
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
  return n / size;
}

// A target equal to size is allowed, because vorbisfile seeks to the end and asks TellMem for the
// length. A refused target leaves pos where it was.
int SeekMem(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                          : static_cast<ogg_int64_t>(r->size);
  ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(r->size)) return -1;
  r->pos = static_cast<size_t>(target);
  return 0;
}

long TellMem(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// Mixes down to at most two channels and resamples linearly to the output rate.
std::vector<int16_t> Convert(const int16_t* in, int64_t frames, int inChannels, int outChannels, int rate) {
  // Mixing and interpolation stay in float, so values are rounded to 16 bits once, on the way out.
  std::vector<float> mixed(static_cast<size_t>(frames) * outChannels);
  for (int64_t f = 0; f < frames; ++f) {
    const int16_t* s = in + f * inChannels;
    // Build asks for one output channel only when the source has one, so there is nothing to
    // average here.
    if (outChannels == 1) {
      mixed[f] = s[0];
    } else if (inChannels == 2) {
      mixed[f * 2] = s[0];
      mixed[f * 2 + 1] = s[1];
    } else {
      // More than two channels: odd ones to the left, even ones to the right.
      float l = 0, r = 0;
      int nl = 0, nr = 0;
      for (int c = 0; c < inChannels; ++c) {
        if (c % 2 == 0) l += s[c], ++nl;
        else r += s[c], ++nr;
      }
      // Averages instead of sums, so the mix cannot outgrow the 16-bit range: six channels give
      // (s0 + s2 + s4) / 3 on the left and (s1 + s3 + s5) / 3 on the right.
      mixed[f * 2] = l / nl;
      mixed[f * 2 + 1] = r / std::max(nr, 1);
    }
  }
  std::vector<int16_t> out;
  if (rate == AudioClip::kOutputRate) {
    out.resize(mixed.size());
    // Needs no clamp: each value is a source sample or an average of several.
    for (size_t i = 0; i < mixed.size(); ++i) out[i] = static_cast<int16_t>(std::lround(mixed[i]));
    return out;
  }
  const double step = static_cast<double>(rate) / AudioClip::kOutputRate;
  // Rounds up so that the tail of the source is kept: 5 frames at 88200 Hz have step 2 and give
  // ceil(2.5) = 3 frames, read from source positions 0, 2 and 4.
  const int64_t outFrames = static_cast<int64_t>(std::ceil(frames / step));
  out.resize(static_cast<size_t>(outFrames) * outChannels);
  for (int64_t f = 0; f < outFrames; ++f) {
    double srcPos = f * step;
    int64_t i0 = static_cast<int64_t>(srcPos);
    // The last source frame has no successor and is blended with itself. For 3 frames at 22050 Hz,
    // output frame 5 sits at 2.5, so i0 = 2 and i1 = min(3, 2) = 2.
    int64_t i1 = std::min(i0 + 1, frames - 1);
    float t = static_cast<float>(srcPos - i0);
    for (int c = 0; c < outChannels; ++c) {
      float v = mixed[i0 * outChannels + c] * (1 - t) + mixed[i1 * outChannels + c] * t;
      out[f * outChannels + c] = static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    }
  }
  return out;
}

// Appends to pcm, which must come in empty because the length check below counts its whole size.
// The outputs are meant for use only when this returns true.
bool DecodeOgg(const unsigned char* bytes, size_t size, const std::string& name, std::vector<int16_t>& pcm,
               int& channels, int& rate) {
  MemoryReader reader{bytes, size, 0};
  // No close callback: the reader is a local and the bytes are the caller's. The seek callback
  // makes the stream seekable, which ov_pcm_total needs to give a length.
  ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) {
    Log::Warning("Audio clip '" + name + "': not a readable Ogg Vorbis stream");
    return false;
  }
  vorbis_info* info = ov_info(&vf, -1);
  channels = info ? info->channels : 0;
  rate = info ? static_cast<int>(info->rate) : 0;
  if (channels <= 0 || rate <= 0 || rate > kMaxSourceRate) {
    Log::Warning("Audio clip '" + name + "': bad Ogg stream parameters");
    ov_clear(&vf);
    return false;
  }
  // Negative when the length is unknown; decoding then goes ahead and relies on the check inside
  // the loop.
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0 && total / rate > kMaxClipSeconds) {
    Log::Warning("Audio clip '" + name + "': longer than the longest clip we decode");
    ov_clear(&vf);
    return false;
  }
  if (total > 0) pcm.reserve(static_cast<size_t>(total) * channels);
  char buffer[16384];
  int section = 0;
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  for (;;) {
    // Asks for signed 16-bit samples in the machine's own byte order, so the buffer can be read as
    // int16_t. The result is a count of bytes, hence n / 2 samples below.
    long n = ov_read(&vf, buffer, sizeof buffer, bigEndian, 2, 1, &section);
    if (n == 0) break;
    if (n < 0) {
      if (n == OV_HOLE) continue;  // a gap in the data: keep what follows
      Log::Warning("Audio clip '" + name + "': Ogg data is corrupt");
      ov_clear(&vf);
      return false;
    }
    vorbis_info* now = ov_info(&vf, section);
    // A chained stream may change its format between sections, but pcm is interleaved with a
    // single channel count.
    if (now && now->channels != channels) {
      Log::Warning("Audio clip '" + name + "': channel count changes inside the stream");
      ov_clear(&vf);
      return false;
    }
    const auto* s = reinterpret_cast<const int16_t*>(buffer);
    pcm.insert(pcm.end(), s, s + n / 2);
    // Measures what was really decoded, whatever length the stream announced. The quotient is in
    // whole seconds, so 601 is the first value refused.
    if (pcm.size() / channels / rate > kMaxClipSeconds) {
      Log::Warning("Audio clip '" + name + "': longer than the longest clip we decode");
      ov_clear(&vf);
      return false;
    }
  }
  ov_clear(&vf);
  return true;
}

bool DecodeWav(const unsigned char* bytes, size_t size, const std::string& name, std::vector<int16_t>& pcm,
               int& channels, int& rate) {
  // Clips decode on workers too; SDL keeps its error text in storage of the calling thread, which
  // only threads SDL made free by themselves.
  static const bool cleansWorkers = (BackgroundJobs::AtWorkerExit(SDL_TLSCleanup), true);
  (void)cleansWorkers;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw, on failure as well. From here on buf belongs to SDL and each exit
  // must free it until its bytes are copied.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buf, &len)) {
    Log::Warning("Audio clip '" + name + "': not a readable WAV file (" + SDL_GetError() + ")");
    return false;
  }
  channels = format.channels;
  rate = format.freq;
  if (channels <= 0 || rate <= 0 || rate > kMaxSourceRate) {
    Log::Warning("Audio clip '" + name + "': bad WAV parameters");
    SDL_FreeWAV(buf);
    return false;
  }
  if (len == 0) {
    Log::Warning("Audio clip '" + name + "': has no samples");
    SDL_FreeWAV(buf);
    return false;
  }
  SDL_AudioCVT cvt;
  // Rate and channel count are the same on both sides, so only the sample format changes;
  // resampling and mixing down are left to Convert.
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels, format.freq) <
      0) {
    Log::Warning("Audio clip '" + name + "': unsupported WAV sample format");
    SDL_FreeWAV(buf);
    return false;
  }
  // SDL converts in place and may need more room on the way than the source takes; len_mult says
  // how much.
  std::vector<Uint8> work(static_cast<size_t>(len) * std::max(cvt.len_mult, 1));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Warning("Audio clip '" + name + "': WAV conversion failed");
    return false;
  }
  // Byte length after conversion: 1000 bytes of 8-bit sound become 2000 bytes, that is 1000
  // samples.
  const int outLen = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
  const auto* s = reinterpret_cast<const int16_t*>(work.data());
  pcm.assign(s, s + outLen / 2);
  return true;
}

}  // namespace

// The name is moved only after the empty check, whose warning still needs it.
std::shared_ptr<AudioClip> AudioClip::Build(std::string name, int frequency, int sourceChannels, const int16_t* samples,
                                            int64_t frames) {
  if (frames <= 0) {
    Log::Warning("Audio clip '" + name + "': has no samples");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->frequency_ = frequency;
  clip->sourceFrames_ = frames;
  // Taken from the source frames because Convert rounds up: 5 frames at 88200 Hz last 5/88200 s,
  // while their 3 output frames would claim 6/88200 s.
  clip->lengthSeconds_ = static_cast<double>(frames) / frequency;
  clip->channels_ = sourceChannels == 1 ? 1 : 2;
  clip->data_ = Convert(samples, frames, sourceChannels, clip->channels_, frequency);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  const std::vector<int16_t>& samples) {
  if (channels < 1 || channels > 2 || frequency <= 0 || frequency > kMaxSourceRate) {
    Log::Warning("Audio clip '" + name + "': bad sample parameters");
    return nullptr;
  }
  // An incomplete last frame is dropped: 5 stereo samples count as 2 frames.
  return Build(std::move(name), frequency, channels, samples.data(), static_cast<int64_t>(samples.size()) / channels);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const void* data, size_t size, std::string name) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The RIFF test below reads bytes 8 to 11, so 12 is the least it can work with.
  if (!bytes || size < 12) {
    Log::Warning("Audio clip '" + name + "': too short to be a sound file");
    return nullptr;
  }
  FrameReport::Scope work("sound decode");
  std::vector<int16_t> pcm;
  int channels = 0, rate = 0;
  if (std::memcmp(bytes, "OggS", 4) == 0) {
    if (!DecodeOgg(bytes, size, name, pcm, channels, rate)) return nullptr;
  } else if (std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0) {
    if (!DecodeWav(bytes, size, name, pcm, channels, rate)) return nullptr;
  } else {
    Log::Warning("Audio clip '" + name + "': unknown format (only WAV and Ogg Vorbis are read)");
    return nullptr;
  }
  if (pcm.empty() || channels <= 0) {
    Log::Warning("Audio clip '" + name + "': has no samples");
    return nullptr;
  }
  return Build(std::move(name), rate, channels, pcm.data(), static_cast<int64_t>(pcm.size()) / channels);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Audio clip file not found: " + file);
    return nullptr;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto slash = file.find_last_of('/');
  std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
  // Only the last extension goes: "a.b.ogg" becomes "a.b". A name whose only dot comes first, such
  // as ".ogg", stays whole instead of becoming empty.
  if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return LoadFromMemory(bytes.data(), bytes.size(), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromResources(const std::string& path) {
  if (!AudioResources::IsSafePath(path)) {
    Log::Warning("Audio clip resource path refused: '" + path + "'");
    return nullptr;
  }
  std::string file = AudioResources::Resolve(path, {".ogg", ".wav"});
  if (file.empty()) {
    Log::Warning("Audio clip resource not found: " + path);
    return nullptr;
  }
  return LoadFromFile(file);
}

}  // namespace engine
