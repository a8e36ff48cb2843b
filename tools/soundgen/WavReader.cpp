/*
 * Loads a whole WAV file into memory and walks its chunks until the samples are found. The format
 * chunk must come before the data chunk, which is decoded with the channel count it gave.
 */
#include "WavReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace soundgen {
namespace {
// Little-endian; the top byte is widened to unsigned first so that its shift cannot run into an
// int's sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
}  // namespace

bool ReadWav(const std::string& file, Buffer& out, int& rate) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
    std::fprintf(stderr, "soundgen: %s is not a WAV file\n", file.c_str());
    return false;
  }
  int channels = 0, bits = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    uint32_t len = U32(&b[pos + 4]);
    const unsigned char* body = &b[pos + 8];
    // espeak writes 0x7fffffff-ish sizes when it streams; clamp to what is there.
    size_t avail = std::min<size_t>(len, b.size() - pos - 8);
    if (!std::memcmp(&b[pos], "fmt ", 4) && avail >= 16) {
      if (U16(body) != 1) break;
      channels = U16(body + 2);
      rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
    } else if (!std::memcmp(&b[pos], "data", 4)) {
      // Zero channels here means no usable format chunk came first.
      if (channels <= 0 || bits != 16) break;
      size_t frames = avail / (2 * channels);
      out.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        // Channels are averaged, so two at 0.5 and 0.1 give 0.3.
        for (int c = 0; c < channels; ++c) sum += static_cast<int16_t>(U16(body + (i * channels + c) * 2)) / 32768.0f;
        out[i] = sum / channels;
      }
      return true;
    }
    // Chunks are padded to even length: one of 5 bytes advances 8 + 5 + 1.
    pos += 8 + avail + (avail & 1);
  }
  std::fprintf(stderr, "soundgen: %s is not 16-bit PCM\n", file.c_str());
  return false;
}

}  // namespace soundgen
