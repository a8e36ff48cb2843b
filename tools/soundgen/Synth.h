// The synthesizer's building blocks: mono float buffers at one rate, oscillators, envelopes,
// filters, a small reverb, the instruments the tunes and effects are played on, and level tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

int Samples(double seconds);
double NoteFrequency(int midi);
// "C5", "F#4", "Bb3" -> MIDI number; -1 when unreadable.
int ParseNote(const std::string& name);

// Deterministic noise, so a build makes the same bytes every time.
class Noise {
 public:
  explicit Noise(uint32_t seed = 12345) : state_(seed) {}
  float Next();  // white, in [-1, 1]
 private:
  uint32_t state_;
};

// Attack-decay-sustain-release over a gate of `gate` seconds; value at time t after note start.
float Adsr(double t, double gate, double a, double d, double s, double r);

class OnePole {  // low-pass; High() gives the complementary high-pass
 public:
  void SetCutoff(double hz, int rate = kRate);
  float Low(float x);
  float High(float x) { return x - Low(x); }

 private:
  float a_ = 1, z_ = 0;
};

class StateVariable {  // band-pass with a cutoff that may move per sample
 public:
  float Band(float x, double hz, double q);

 private:
  float low_ = 0, band_ = 0;
};

// Small room: four combs and two all-passes; wet signal only.
class Reverb {
 public:
  Reverb();
  float Process(float x);

 private:
  std::vector<std::vector<float>> combs_, allpasses_;
  std::vector<size_t> ci_, ai_;
  std::vector<float> damp_;
};

enum class Instrument { Bell, Marimba, MusicBox, Flute, Ocarina, Pluck, SoftBass, Pad, Kalimba, Shaker };
bool ParseInstrument(const std::string& name, Instrument& out);

// Adds one note into `out` starting at sample `start` (wrapped into the buffer when `wrap`).
void PlayNote(Buffer& out, int64_t start, double gate, double hz, float gain, Instrument inst, bool wrap,
              uint32_t seed = 1);

void Mix(Buffer& out, const Buffer& in, int64_t at, float gain);
float Peak(const Buffer& b);
float Rms(const Buffer& b);
float ToDb(float linear);
void Scale(Buffer& b, float gain);
void Fade(Buffer& b, double inSeconds, double outSeconds);
// Scales to the RMS target, then down further if the peak would pass the ceiling.
void Normalize(Buffer& b, float rmsDb, float peakCeilingDb);

}  // namespace soundgen
