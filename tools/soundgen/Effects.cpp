#include "Effects.h"

#include <cmath>
#include <functional>
#include <map>

namespace soundgen {
namespace {

// Effects peak a little under full scale; taps are quieter than rewards.
constexpr float kEffectRmsDb = -16.0f;
constexpr float kEffectPeakDb = -3.0f;
constexpr float kTapRmsDb = -20.0f;
// Length of the pencil loop: whole strokes fit it, so the seam falls on a stroke boundary.
constexpr double kPencilLoopSeconds = 1.2;
constexpr int kPencilStrokes = 6;

int Midi(const char* n) { return ParseNote(n); }

// Pitch-gliding sine with a soft attack and an exponential tail: the "bloop" of taps and popups.
Buffer Glide(double seconds, double fromHz, double toHz, double attack, double decay, double overtone) {
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  double phase = 0;
  OnePole soft;
  soft.SetCutoff(5000);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate, u = t / seconds;
    double hz = fromHz * std::pow(toHz / fromHz, std::sin(u * kPi / 2));
    phase += 2 * kPi * hz / kRate;
    double env = (t < attack ? t / attack : 1.0) * std::exp(-t / decay);
    b[i] = soft.Low(static_cast<float>((std::sin(phase) + overtone * std::sin(2 * phase)) * env));
  }
  return b;
}

Buffer Notes(double seconds, const std::vector<std::pair<double, const char*>>& notes, Instrument inst, double gate) {
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  uint32_t seed = 7;
  for (auto& [at, n] : notes) PlayNote(b, Samples(at), gate, NoteFrequency(Midi(n)), 0.5f, inst, false, ++seed);
  return b;
}

Buffer Click() {
  // A soft wooden "tock": a falling sine over a breath of filtered noise.
  Buffer b = Glide(0.09, 1100, 620, 0.002, 0.022, 0.15);
  Noise noise(3);
  OnePole lp;
  lp.SetCutoff(2500);
  for (size_t i = 0; i < b.size() && i < static_cast<size_t>(Samples(0.012)); ++i)
    b[i] += 0.15f * lp.Low(noise.Next()) * static_cast<float>(1.0 - i / (0.012 * kRate));
  Fade(b, 0.0015, 0.02);
  Normalize(b, kTapRmsDb, kEffectPeakDb);
  return b;
}

Buffer PopupShow() {
  Buffer b = Glide(0.32, 330, 880, 0.012, 0.14, 0.25);
  Buffer ding = Notes(0.32, {{0.1, "E6"}}, Instrument::Bell, 0.05);
  Mix(b, ding, 0, 0.35f);
  Fade(b, 0.004, 0.06);
  Normalize(b, kTapRmsDb, kEffectPeakDb);
  return b;
}

Buffer PopupHide() {
  Buffer b = Glide(0.28, 820, 300, 0.01, 0.12, 0.2);
  Fade(b, 0.004, 0.06);
  Normalize(b, kTapRmsDb, kEffectPeakDb);
  return b;
}

Buffer Pencil() {
  // Crayon on paper: a band of noise swelling with each back-and-forth stroke. The noise and the
  // filter run round the loop twice and the second round is kept, so the seam has no step.
  const int64_t n = Samples(kPencilLoopSeconds);
  Buffer noise(static_cast<size_t>(n));
  Noise gen(99);
  for (auto& x : noise) x = gen.Next();
  Buffer b(static_cast<size_t>(n), 0.0f);
  StateVariable band;
  OnePole soft, soft2;
  soft.SetCutoff(2600);
  soft2.SetCutoff(2600);
  for (int pass = 0; pass < 2; ++pass)
    for (int64_t i = 0; i < n; ++i) {
      double u = static_cast<double>(i) / n;
      double stroke = std::fmod(u * kPencilStrokes, 1.0);
      // Each stroke: pressure rises and falls, never quite to zero.
      double pressure = 0.35 + 0.65 * std::pow(std::sin(stroke * kPi), 2);
      double hz = 1300 + 500 * std::sin(stroke * kPi);
      float grain = 0.7f + 0.3f * static_cast<float>(std::sin(2 * kPi * 37 * u * kPencilStrokes));
      float y = soft2.Low(soft.Low(band.Band(noise[static_cast<size_t>(i)], hz, 1.4))) * grain;
      if (pass == 1) b[static_cast<size_t>(i)] = static_cast<float>(y * pressure);
    }
  Normalize(b, -19.0f, kEffectPeakDb);
  return b;
}

Buffer StartColoring() {
  // A rising sparkle: four quick bell notes up the major chord.
  Buffer b = Notes(0.9, {{0, "C5"}, {0.07, "E5"}, {0.14, "G5"}, {0.21, "C6"}}, Instrument::Bell, 0.08);
  Fade(b, 0.002, 0.15);
  Normalize(b, kEffectRmsDb, kEffectPeakDb);
  return b;
}

Buffer CompleteOnePart() {
  Buffer b = Notes(0.8, {{0, "G5"}, {0.12, "C6"}}, Instrument::MusicBox, 0.2);
  Buffer under = Notes(0.8, {{0.12, "E5"}, {0.12, "C5"}}, Instrument::Marimba, 0.2);
  Mix(b, under, 0, 0.5f);
  Fade(b, 0.002, 0.15);
  Normalize(b, kEffectRmsDb, kEffectPeakDb);
  return b;
}

Buffer CompleteColoring() {
  // A little fanfare: up the chord, then the whole chord rings with a high sparkle.
  Buffer b = Notes(2.0, {{0, "C5"}, {0.11, "E5"}, {0.22, "G5"}, {0.36, "C6"}, {0.36, "G5"}, {0.36, "E5"}, {0.36, "C4"}},
                   Instrument::Bell, 0.9);
  Buffer marimba = Notes(2.0, {{0, "C4"}, {0.11, "E4"}, {0.22, "G4"}, {0.36, "C5"}}, Instrument::Marimba, 0.3);
  Buffer sparkle = Notes(2.0, {{0.5, "G6"}, {0.58, "E6"}, {0.66, "C7"}}, Instrument::MusicBox, 0.1);
  Mix(b, marimba, 0, 0.6f);
  Mix(b, sparkle, 0, 0.18f);
  Fade(b, 0.002, 0.4);
  Normalize(b, kEffectRmsDb, kEffectPeakDb);
  return b;
}

Buffer MoveCharacter() {
  // A cartoon hop: up and down again with a wobble.
  const double seconds = 0.42;
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate, u = t / seconds;
    double hz = 260 + 340 * std::sin(u * kPi) + 25 * std::sin(2 * kPi * 18 * t);
    phase += 2 * kPi * hz / kRate;
    double env = Adsr(t, seconds - 0.12, 0.015, 0.1, 0.7, 0.12);
    b[i] = static_cast<float>((std::sin(phase) + 0.2 * std::sin(2 * phase)) * env);
  }
  Fade(b, 0.002, 0.03);
  Normalize(b, kTapRmsDb + 2, kEffectPeakDb);
  return b;
}

Buffer DrawScene() {
  // A magic swish: noise through a band that sweeps up and back, with a soft chime on top.
  const double seconds = 1.0;
  Buffer b(static_cast<size_t>(Samples(seconds)), 0.0f);
  Noise gen(5);
  StateVariable band;
  OnePole soft, soft2;
  soft.SetCutoff(2800);
  soft2.SetCutoff(2800);
  for (size_t i = 0; i < b.size(); ++i) {
    double u = static_cast<double>(i) / b.size();
    double hz = 400 + 1600 * std::sin(u * kPi);
    double env = std::sin(u * kPi) * std::sin(u * kPi);
    b[i] = static_cast<float>(soft2.Low(soft.Low(band.Band(gen.Next(), hz, 2.5))) * env);
  }
  Normalize(b, -22.0f, -6.0f);
  Buffer chime = Notes(seconds, {{0.25, "E6"}, {0.35, "G6"}, {0.45, "C7"}}, Instrument::Bell, 0.1);
  Mix(b, chime, 0, 0.25f);
  Fade(b, 0.01, 0.15);
  Normalize(b, kEffectRmsDb - 2, kEffectPeakDb);
  return b;
}

const std::map<std::string, std::function<Buffer()>>& Recipes() {
  static const std::map<std::string, std::function<Buffer()>> kRecipes = {
      {"ui_click", Click},
      {"ui_popupShow", PopupShow},
      {"ui_popupHide", PopupHide},
      {"s_Coloring.Pencil1", Pencil},
      {"s_Coloring.StartColoring", StartColoring},
      {"s_Coloring.CompleteOnePart", CompleteOnePart},
      {"s_Coloring.CompleteColoring", CompleteColoring},
      {"s_Interaction.MoveCharacter", MoveCharacter},
      {"s_Interaction.DrawScene", DrawScene},
  };
  return kRecipes;
}

}  // namespace

std::vector<std::string> EffectNames() {
  std::vector<std::string> out;
  for (auto& [name, fn] : Recipes()) out.push_back(name);
  return out;
}

bool RenderEffect(const std::string& name, Buffer& out) {
  auto it = Recipes().find(name);
  if (it == Recipes().end()) return false;
  out = it->second();
  return true;
}

}  // namespace soundgen
