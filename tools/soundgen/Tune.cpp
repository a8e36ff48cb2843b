/*
 * Parses a tune line by line into parts, melody events and chords, all timed in beats, and then
 * renders them. Settings come before the first section header, and the meter must be known by then
 * because bars are checked and divided as they are read. Once melody and harmony prove equally
 * long, each part is played through PlayNote into one dry buffer of exactly the loop's length,
 * with tails wrapping to its start. Reverb, low-pass and levelling then work on the whole mix. A
 * failure anywhere returns before the caller's buffer is touched.
 */
#include "Tune.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace soundgen {
namespace {

// Music sits well below the effects and voices; the catalogue lowers it further.
constexpr float kMusicRmsDb = -21.0f;
// About 0.63 of full scale; a tune with sharp peaks ends up quieter than the RMS target to stay
// under it.
constexpr float kMusicPeakDb = -4.0f;
constexpr float kReverbWet = 0.22f;
constexpr double kMasterLowpassHz = 6500.0;

// Start and length in beats, with the start counted from the beginning of the tune.
struct Event {
  double beat, beats;
  int midi;
};

// The defaults stand when a part line leaves out its gain and octave. For the lead, octave 4 means
// the melody as written.
struct Part {
  std::string role;  // "lead" or a pattern name
  Instrument inst = Instrument::Bell;
  float gain = 0.5f;
  int octave = 4;
};

struct Chord {
  double beat, beats;
  int root;  // pitch class
  std::vector<int> intervals;
};

// Splits the root from the quality: "F#m7" becomes "F#" and "m7", giving root 6 and intervals 0,
// 3, 7, 10. The appended "4" only satisfies ParseNote and drops out in the remainder by 12. An
// empty name fails at the root.
bool ParseChord(const std::string& s, int& root, std::vector<int>& intervals) {
  int midi = ParseNote(s.substr(0, s.size() > 1 && (s[1] == '#' || s[1] == 'b') ? 2 : 1) + "4");
  if (midi < 0) return false;
  root = midi % 12;
  std::string q = s.substr(s.size() > 1 && (s[1] == '#' || s[1] == 'b') ? 2 : 1);
  if (q.empty()) intervals = {0, 4, 7};
  else if (q == "m") intervals = {0, 3, 7};
  else if (q == "7") intervals = {0, 4, 7, 10};
  else if (q == "m7") intervals = {0, 3, 7, 10};
  else if (q == "maj7") intervals = {0, 4, 7, 11};
  else if (q == "sus4") intervals = {0, 5, 7};
  else return false;
  return true;
}

// Places the pitch class in the given octave without searching for a closer one: 9 in octave 3 is
// 57.
int Nearest(int pitchClass, int octave) { return (octave + 1) * 12 + pitchClass; }

// Returns false so that a caller can report and leave in one statement.
bool Fail(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "soundgen: %s: %s\n", file.c_str(), message.c_str());
  return false;
}

}  // namespace

bool RenderTune(const std::string& file, Buffer& out) {
  std::ifstream in(file);
  if (!in) return Fail(file, "cannot open");
  double tempo = 100;
  int meter = 4;
  std::vector<Part> parts;
  std::vector<Event> melody;
  std::vector<Chord> chords;
  std::string section, line;
  double beat = 0, barStart = 0, harmonyBar = 0;
  int lineNo = 0;
  std::vector<std::string> bar;  // chords of the harmony bar being read
  while (std::getline(in, line)) {
    ++lineNo;
    // A '#' starts a comment only at the line start or after a space, so sharps such as F#4
    // survive.
    if (auto hash = line.find('#'); hash != std::string::npos && (hash == 0 || line[hash - 1] == ' '))
      line.resize(hash);
    std::istringstream words(line);
    std::string w;
    if (!(words >> w)) continue;
    const std::string where = "line " + std::to_string(lineNo);
    // Words after a header on the same line are ignored. The beat counters run on, so a section
    // may be reopened later.
    if (w == "melody:" || w == "harmony:") {
      section = w;
      continue;
    }
    if (section.empty()) {
      if (w == "tempo") words >> tempo;
      else if (w == "meter") words >> meter;
      else if (w == "title") continue;
      else if (w == "part") {
        Part p;
        std::string inst;
        words >> p.role >> inst >> p.gain >> p.octave;
        if (!ParseInstrument(inst, p.inst)) return Fail(file, where + ": unknown instrument " + inst);
        parts.push_back(p);
      } else {
        return Fail(file, where + ": unknown setting " + w);
      }
      continue;
    }
    std::vector<std::string> tokens{w};
    while (words >> w) tokens.push_back(w);
    for (const auto& t : tokens) {
      if (section == "melody:") {
        if (t == "|") {
          // The tolerance absorbs rounding in lengths such as 0.333. A '|' with no notes since the
          // last one counts as a bar of 0 beats and is refused.
          if (std::fabs(beat - barStart - meter) > 1e-9)
            return Fail(file, where + ": a bar holds " + std::to_string(beat - barStart) + " beats");
          barStart = beat;
          continue;
        }
        auto colon = t.find(':');
        if (colon == std::string::npos) return Fail(file, where + ": expected note:beats, got " + t);
        std::string name = t.substr(0, colon);
        double beats = std::atof(t.c_str() + colon + 1);
        // atof gives 0 for text it cannot read, so this catches unreadable lengths as well as zero
        // and negative ones.
        if (beats <= 0) return Fail(file, where + ": bad length in " + t);
        // A rest, "r", stores no event but still moves the beat on.
        if (name != "r") {
          int midi = ParseNote(name);
          if (midi < 0) return Fail(file, where + ": bad note " + name);
          melody.push_back({beat, beats, midi});
        }
        beat += beats;
      } else {
        // One bar per '|'-separated group; its chords share the bar evenly.
        if (t != "|") bar.push_back(t);
        // The end of a line closes a bar just as '|' does. The last token is recognised by
        // address, because the same chord name may occur earlier in the line. Empty groups add
        // nothing, so leading or doubled bar lines are harmless here.
        if (t == "|" || &t == &tokens.back()) {
          if (!bar.empty()) {
            // In a meter of 4, "C F | G" puts C at beat 0 and F at 2 for 2 beats each, then G at 4
            // for 4.
            double each = static_cast<double>(meter) / bar.size();
            for (size_t i = 0; i < bar.size(); ++i) {
              Chord c{harmonyBar + i * each, each, 0, {}};
              if (!ParseChord(bar[i], c.root, c.intervals)) return Fail(file, where + ": bad chord " + bar[i]);
              chords.push_back(c);
            }
            harmonyBar += meter;
            bar.clear();
          }
        }
      }
    }
  }
  if (melody.empty() || chords.empty() || parts.empty()) return Fail(file, "needs parts, melody and harmony");
  // Both must span the same beats, since the melody's length alone sets the size of the loop.
  if (std::fabs(beat - harmonyBar) > 1e-9)
    return Fail(file, "melody has " + std::to_string(beat) + " beats, harmony " + std::to_string(harmonyBar));
  if (std::fmod(beat, meter) != 0) return Fail(file, "the melody does not end on a bar line");

  const double secondsPerBeat = 60.0 / tempo;
  const int64_t loop = Samples(beat * secondsPerBeat);
  // Each start is rounded from its absolute beat, so rounding errors do not add up along the tune.
  auto at = [&](double b) { return static_cast<int64_t>(std::llround(b * secondsPerBeat * kRate)); };
  Buffer dry(static_cast<size_t>(loop), 0.0f);
  uint32_t seed = 1;
  for (const Part& p : parts) {
    auto note = [&](double b, double beats, int midi, float g) {
      // The gate closes at 92 percent of the written length, so repeated notes are heard apart. A
      // new seed per note varies the noise, yet the same file always renders alike.
      PlayNote(dry, at(b), beats * secondsPerBeat * 0.92, NoteFrequency(midi), p.gain * g, p.inst, true, ++seed);
    };
    if (p.role == "lead") {
      for (const Event& e : melody) note(e.beat, e.beats, e.midi + (p.octave - 4) * 12, 1.0f);
      continue;
    }
    for (const Chord& c : chords) {
      const int root = Nearest(c.root, p.octave);
      const int fifth = root + 7;
      std::vector<int> tones;
      // Chord tones sit an octave above the part's root: C in octave 3 has root 48 and tones 60,
      // 64, 67.
      for (int i : c.intervals) tones.push_back(Nearest(c.root, p.octave + 1) + i);
      if (p.role == "pad") {
        for (int m : tones) note(c.beat, c.beats, m, 0.5f);
      } else if (p.role == "roots") {
        note(c.beat, c.beats, root, 1.0f);
      } else if (p.role == "root-fifth") {
        note(c.beat, c.beats / 2, root, 1.0f);
        // A chord shorter than 2 beats keeps only its root.
        if (c.beats >= 2) note(c.beat + c.beats / 2, c.beats / 2, fifth, 0.85f);
      } else if (p.role == "walk") {
        const int steps[] = {root, fifth, root + 12, fifth};
        // Whole beats only: a chord of 1.5 beats gets one note, and one under a beat gets none.
        for (int i = 0; i < static_cast<int>(c.beats); ++i) note(c.beat + i, 1, steps[i % 4], i ? 0.8f : 1.0f);
      } else if (p.role == "oompah") {
        for (int i = 0; i < static_cast<int>(c.beats); ++i) {
          // Over four beats this plays root, chord, fifth, chord.
          if (i % 2 == 0) note(c.beat + i, 1, i % 4 ? fifth : root, 1.0f);
          else
            for (int m : tones) note(c.beat + i, 0.5, m, 0.35f);
        }
      } else if (p.role == "waltz") {
        note(c.beat, 1, root, 1.0f);
        for (int i = 1; i < static_cast<int>(c.beats); ++i)
          for (int m : tones) note(c.beat + i, 0.8, m, 0.3f);
      } else if (p.role == "arp") {
        std::vector<int> up = tones;
        up.push_back(tones.front() + 12);
        const int n = static_cast<int>(up.size());
        for (int i = 0; i < static_cast<int>(c.beats * 2); ++i) {
          // Runs up and back without repeating either end. A triad plus its octave has n = 4, so k
          // cycles through 6 steps and picks notes 0, 1, 2, 3, 2, 1.
          int k = i % (2 * n - 2);
          note(c.beat + i * 0.5, 0.5, up[k < n ? k : 2 * n - 2 - k], i % 2 ? 0.7f : 1.0f);
        }
      } else if (p.role == "tick") {
        // The pitch is a placeholder as far as the shaker goes, since it ignores both frequency
        // and gate.
        for (int i = 0; i < static_cast<int>(c.beats * 2); ++i) note(c.beat + i * 0.5, 0.1, 60, i % 2 ? 0.5f : 1.0f);
      } else {
        return Fail(file, "unknown part role " + p.role);
      }
    }
  }
  // Two passes through the reverb and filter, keeping the second, so the loop's seam carries
  // the same tail and filter state as every other point.
  Reverb reverb;
  OnePole lowA, lowB;
  lowA.SetCutoff(kMasterLowpassHz);
  lowB.SetCutoff(kMasterLowpassHz);
  out.assign(static_cast<size_t>(loop), 0.0f);
  for (int pass = 0; pass < 2; ++pass)
    for (int64_t i = 0; i < loop; ++i) {
      float x = dry[static_cast<size_t>(i)];
      // Reverb returns only the wet signal, so it is added to the dry one before both low-passes.
      float y = lowB.Low(lowA.Low(x + kReverbWet * reverb.Process(x)));
      if (pass == 1) out[static_cast<size_t>(i)] = y;
    }
  // Levelling comes last because reverb and filtering change both RMS and peak.
  Normalize(out, kMusicRmsDb, kMusicPeakDb);
  return true;
}

}  // namespace soundgen
