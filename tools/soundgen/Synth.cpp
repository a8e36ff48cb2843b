/*
 * Renders single notes into mono float buffers and supplies the filters, reverb and level tools
 * around them. PlayNote is the centre: it sizes a note by instrument, builds a waveform sample by
 * sample, shapes it with Struck or Adsr, filters it and adds it to the output, so overlapping
 * notes sum. Filters, noise and reverb carry state from one call to the next, so samples must go
 * through them in time order, with one object per signal. Levels are not limited while mixing;
 * Normalize brings a finished buffer to its target.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace soundgen {

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Equal temperament around MIDI 69 at 440 Hz: 12 steps up doubles the frequency, so 81 gives 880.
double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Steps count from C, where the octave number changes, although the table runs from A. "Bb3" gives
// 11 - 1 + (3 + 1) * 12 = 58. The letter may be in either case, but a flat is a lowercase b only.
int ParseNote(const std::string& name) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (name.size() < 2) return -1;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semis = kSteps[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++semis, ++i;
  else if (name[i] == 'b') --semis, ++i;
  if (i >= name.size()) return -1;
  int octave = 0;
  bool neg = name[i] == '-';
  if (neg) ++i;
  if (i >= name.size()) return -1;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  if (neg) octave = -octave;
  return (octave + 1) * 12 + semis;
}

// The unsigned state wraps modulo 2^32 by design. Reading it as signed and dividing by 2^31
// centres the noise on zero.
float Noise::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(static_cast<int32_t>(state_)) / 2147483648.0f;
}

float Adsr(double t, double gate, double a, double d, double s, double r) {
  if (t < 0) return 0;
  auto held = [&](double x) {
    if (x < a) return x / a;
    if (x < a + d) return 1.0 - (1.0 - s) * (x - a) / d;
    return s;
  };
  if (t < gate) return static_cast<float>(held(t));
  double level = held(gate);
  double after = t - gate;
  if (after >= r) return 0;
  return static_cast<float>(level * (1.0 - after / r));
}

// Sets how far the state moves towards the input per sample: about 0.57 for 6000 Hz at 44100. The
// state itself is kept, and until this is called the filter passes its input unchanged.
void OnePole::SetCutoff(double hz, int rate) { a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / rate)); }

float OnePole::Low(float x) {
  z_ += a_ * (x - z_);
  return z_;
}

float StateVariable::Band(float x, double hz, double q) {
  // Capping the cutoff at a sixth of the rate, 7350 Hz, keeps f at or below 2 * sin(pi / 6) = 1,
  // since this feedback form goes unstable when f grows too large.
  float f = static_cast<float>(2.0 * std::sin(kPi * std::min(hz, kRate / 6.0) / kRate));
  float damping = static_cast<float>(1.0 / q);
  float high = x - low_ - damping * band_;
  band_ += f * high;
  low_ += f * band_;
  return band_;
}

Reverb::Reverb() {
  // The unequal lengths, about 25 to 31 ms for the combs, keep their echoes from falling together.
  for (int len : {1116, 1188, 1277, 1356}) combs_.emplace_back(len, 0.0f);
  for (int len : {556, 441}) allpasses_.emplace_back(len, 0.0f);
  ci_.assign(combs_.size(), 0);
  ai_.assign(allpasses_.size(), 0);
  damp_.assign(combs_.size(), 0.0f);
}

float Reverb::Process(float x) {
  constexpr float kFeedback = 0.78f, kDamp = 0.35f;
  float out = 0;
  for (size_t i = 0; i < combs_.size(); ++i) {
    // Read before write: the slot still holds what was stored one full delay length ago. The
    // low-pass inside the loop makes high frequencies die away sooner, and feedback below 1 makes
    // the tail decay.
    float y = combs_[i][ci_[i]];
    damp_[i] = y * (1 - kDamp) + damp_[i] * kDamp;
    combs_[i][ci_[i]] = x * 0.25f + damp_[i] * kFeedback;
    ci_[i] = (ci_[i] + 1) % combs_[i].size();
    out += y;
  }
  for (size_t i = 0; i < allpasses_.size(); ++i) {
    float b = allpasses_[i][ai_[i]];
    allpasses_[i][ai_[i]] = out + b * 0.5f;
    ai_[i] = (ai_[i] + 1) % allpasses_[i].size();
    out = b - out;
  }
  return out;
}

// Names match exactly, in lowercase; on failure out is left as it was.
bool ParseInstrument(const std::string& name, Instrument& out) {
  static const std::map<std::string, Instrument> kNames = {
      {"bell", Instrument::Bell},         {"marimba", Instrument::Marimba}, {"musicbox", Instrument::MusicBox},
      {"flute", Instrument::Flute},       {"ocarina", Instrument::Ocarina}, {"pluck", Instrument::Pluck},
      {"softbass", Instrument::SoftBass}, {"pad", Instrument::Pad},         {"kalimba", Instrument::Kalimba},
      {"shaker", Instrument::Shaker}};
  auto it = kNames.find(name);
  if (it == kNames.end()) return false;
  out = it->second;
  return true;
}

namespace {

// ratio multiplies the note's frequency, so a value such as 4.2 gives an inharmonic overtone.
struct Partial {
  double ratio, level, decay;  // decay: time constant in seconds
};

// Struck sounds: partials with their own exponential decays, a soft few-ms attack, and a short
// fade after the gate so long notes still stop.
double Struck(double t, double gate, double hz, const std::vector<Partial>& partials, double attack) {
  double v = 0;
  for (const auto& p : partials) {
    // Partials above 17640 Hz are dropped before they can reach half the sample rate and fold back
    // as false tones.
    if (hz * p.ratio > kRate * 0.4) continue;
    v += p.level * std::exp(-t / p.decay) * std::sin(2 * kPi * hz * p.ratio * t);
  }
  double env = t < attack ? t / attack : 1.0;
  constexpr double kTail = 0.25;
  // The fade ends at gate + 0.6 + 0.25, which is the gate + 0.85 that Length returns for struck
  // instruments; change them together.
  double hold = gate + 0.6;
  if (t > hold) env *= std::max(0.0, 1.0 - (t - hold) / kTail);
  return v * env;
}

// Each length must outlast the release PlayNote uses, or the note is cut off with a click: the pad
// releases in 0.42 s and gets 0.45. The shaker ignores the gate, as its envelope is over after
// 0.02 + 0.06 s.
double Length(Instrument inst, double gate) {
  switch (inst) {
    case Instrument::Bell:
    case Instrument::Marimba:
    case Instrument::MusicBox:
    case Instrument::Kalimba: return gate + 0.85;
    case Instrument::Flute: return gate + 0.15;
    case Instrument::Ocarina: return gate + 0.1;
    case Instrument::Pluck: return gate + 0.1;
    case Instrument::SoftBass: return gate + 0.12;
    case Instrument::Pad: return gate + 0.45;
    case Instrument::Shaker: return 0.09;
  }
  return gate;
}

}  // namespace

// Oscillator phases, filters and noise start afresh for each note, so a note depends on its
// arguments alone and equal seeds give equal noise.
void PlayNote(Buffer& out, int64_t start, double gate, double hz, float gain, Instrument inst, bool wrap,
              uint32_t seed) {
  const int64_t n = Samples(Length(inst, gate));
  const int64_t size = static_cast<int64_t>(out.size());
  // An empty buffer has to leave here, because wrapping takes a remainder by size.
  if (size == 0) return;
  Noise noise(seed);
  OnePole tone, tone2;
  // Flute, ocarina and bass count phase in radians, pluck and pad in whole cycles.
  double phase = 0, phase2 = 0;
  switch (inst) {
    case Instrument::Pad:
      tone.SetCutoff(1100);
      tone2.SetCutoff(1100);
      break;
    case Instrument::Pluck: tone.SetCutoff(900); break;
    case Instrument::Flute:
      tone.SetCutoff(2500);
      tone2.SetCutoff(1800);
      break;
    case Instrument::Shaker:
      tone.SetCutoff(5000);
      tone2.SetCutoff(2500);
      break;
    default: tone.SetCutoff(6000); break;
  }
  for (int64_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    switch (inst) {
      case Instrument::Bell:
        v = Struck(t, gate, hz, {{1, 1, 1.1}, {2, 0.22, 0.45}, {3, 0.07, 0.22}, {4.2, 0.03, 0.12}}, 0.004);
        break;
      case Instrument::Marimba:
        v = Struck(t, gate, hz, {{1, 1, 0.32}, {4, 0.1, 0.05}, {10, 0.02, 0.012}}, 0.003);
        break;
      case Instrument::MusicBox:
        v = Struck(t, gate, hz, {{1, 1, 0.8}, {2, 0.28, 0.35}, {3, 0.1, 0.18}, {5.4, 0.025, 0.05}}, 0.002);
        break;
      case Instrument::Kalimba: v = Struck(t, gate, hz, {{1, 1, 0.55}, {5.9, 0.06, 0.04}}, 0.003); break;
      case Instrument::Flute: {
        // Vibrato waits 0.2 s, then grows over 0.3 s to 0.4 percent either way, so short notes
        // stay straight. Phase is accumulated because the frequency moves; multiplying it by t
        // would make the pitch swing widen as the note goes on.
        double vib = t > 0.2 ? 0.004 * std::min(1.0, (t - 0.2) / 0.3) * std::sin(2 * kPi * 5.0 * t) : 0;
        phase += 2 * kPi * hz * (1 + vib) / kRate;
        v = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        // Breath noise joins before the envelope so that it fades with the tone.
        v += 0.03 * tone2.Low(noise.Next());
        v *= Adsr(t, gate, 0.06, 0.12, 0.85, 0.13);
        break;
      }
      case Instrument::Ocarina: {
        double vib = 0.003 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
        phase += 2 * kPi * hz * (1 + vib) / kRate;
        v = std::sin(phase) + 0.1 * std::sin(3 * phase);
        v *= Adsr(t, gate, 0.03, 0.06, 0.9, 0.09);
        break;
      }
      case Instrument::Pluck: {
        phase += hz / kRate;
        // Distance to the nearest whole cycle makes a triangle: phase 0 gives -1, 0.25 gives 0 and
        // 0.5 gives 1.
        double tri = 4.0 * std::fabs(phase - std::floor(phase + 0.5)) - 1.0;
        v = tone.Low(static_cast<float>(tri)) * std::exp(-t / 0.45) * Adsr(t, gate, 0.005, 0, 1, 0.09);
        break;
      }
      case Instrument::SoftBass:
        phase += 2 * kPi * hz / kRate;
        v = (std::sin(phase) + 0.3 * std::sin(2 * phase)) * Adsr(t, gate, 0.012, 0.25, 0.6, 0.11);
        break;
      case Instrument::Pad: {
        // Two sawtooths 0.35 percent either side of the pitch drift against each other; at 220 Hz
        // they beat about 1.5 times a second.
        phase += hz * 1.0035 / kRate;
        phase2 += hz * 0.9965 / kRate;
        double s1 = 2 * (phase - std::floor(phase)) - 1, s2 = 2 * (phase2 - std::floor(phase2)) - 1;
        float x = static_cast<float>(0.5 * (s1 + s2));
        v = tone2.Low(tone.Low(x)) * Adsr(t, gate, 0.22, 0.3, 0.75, 0.42);
        break;
      }
      case Instrument::Shaker: {
        float x = noise.Next();
        v = tone.Low(x) - tone2.Low(x);  // a band of noise
        v *= Adsr(t, 0.02, 0.004, 0.02, 0.3, 0.06);
        break;
      }
    }
    // The three excluded instruments have already run through tone above; a second call would
    // filter them twice and disturb its state.
    if (inst != Instrument::Pad && inst != Instrument::Pluck && inst != Instrument::Shaker)
      v = tone.Low(static_cast<float>(v));
    int64_t at = start + i;
    // The remainder of a negative number is negative in C++, hence the second step: -5 in a buffer
    // of 100 becomes 95. A tail past the end lands at the start, which is what closes a loop.
    if (wrap) at = ((at % size) + size) % size;
    else if (at < 0 || at >= size) continue;
    out[static_cast<size_t>(at)] += static_cast<float>(v) * gain;
  }
}

// Parts of in that fall before the start or past the end of out are dropped; out never grows.
void Mix(Buffer& out, const Buffer& in, int64_t at, float gain) {
  for (size_t i = 0; i < in.size(); ++i) {
    int64_t j = at + static_cast<int64_t>(i);
    if (j >= 0 && j < static_cast<int64_t>(out.size())) out[static_cast<size_t>(j)] += in[i] * gain;
  }
}

float Peak(const Buffer& b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

float Rms(const Buffer& b) {
  if (b.empty()) return 0;
  // Summed in double, as a long float sum would lose its small terms.
  double sum = 0;
  for (float x : b) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / b.size()));
}

// Half scale gives about -6 dB; silence gives -120 instead of minus infinity.
float ToDb(float linear) { return linear > 0 ? 20.0f * std::log10(linear) : -120.0f; }

void Scale(Buffer& b, float gain) {
  for (float& x : b) x *= gain;
}

// Fades are clamped to the buffer and multiply where they overlap. The first and last samples
// become exactly 0, and a zero length skips its loop.
void Fade(Buffer& b, double inSeconds, double outSeconds) {
  const size_t in = std::min(b.size(), static_cast<size_t>(Samples(inSeconds)));
  const size_t out = std::min(b.size(), static_cast<size_t>(Samples(outSeconds)));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

// With RMS 0.05, peak 0.6, target -20 dB and ceiling -6 dB, the gain starts at 2, but the peak
// would reach 1.2, so it drops to about 0.84 and the RMS ends below target. Silence is left alone,
// as no gain could raise it.
void Normalize(Buffer& b, float rmsDb, float peakCeilingDb) {
  float rms = Rms(b);
  if (rms <= 0) return;
  float gain = std::pow(10.0f, rmsDb / 20.0f) / rms;
  float peak = Peak(b) * gain;
  float ceiling = std::pow(10.0f, peakCeilingDb / 20.0f);
  if (peak > ceiling) gain *= ceiling / peak;
  Scale(b, gain);
}

}  // namespace soundgen
