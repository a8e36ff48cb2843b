#include "Voice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "WavReader.h"

extern char** environ;

namespace soundgen {
namespace {

// Voices sit above the music and level with the effects.
constexpr float kVoiceRmsDb = -17.0f;
constexpr float kVoicePeakDb = -1.5f;
constexpr float kSilenceBelowPeakDb = -42.0f;
constexpr double kKeepAround = 0.06;  // seconds of air kept before and after the words
constexpr double kHighpassHz = 90.0;
constexpr double kSoftenHz = 6000.0;

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream s(line);
  while (std::getline(s, cell, '\t')) out.push_back(cell);
  return out;
}

// First row whose first cells equal the keys; header and '#' lines are skipped.
bool FindRow(const std::string& file, const std::vector<std::string>& keys, std::vector<std::string>& row) {
  std::ifstream in(file);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    auto cells = SplitTabs(line);
    if (cells.size() < keys.size() + 1) continue;
    bool match = true;
    for (size_t i = 0; i < keys.size(); ++i) match = match && cells[i] == keys[i];
    if (match) {
      row = cells;
      return true;
    }
  }
  return false;
}

bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool SpeakVoice(const VoiceRequest& r, Buffer& out, int& rate) {
  std::vector<std::string> row, speaker;
  if (!FindRow(r.table, {r.key, r.language}, row) || row[2].empty()) {
    std::fprintf(stderr, "soundgen: no text for %s/%s in %s\n", r.key.c_str(), r.language.c_str(), r.table.c_str());
    return false;
  }
  if (!FindRow(r.speakers, {r.language}, speaker) || speaker.size() < 4) {
    std::fprintf(stderr, "soundgen: no speaker for language %s in %s\n", r.language.c_str(), r.speakers.c_str());
    return false;
  }
  // An optional fourth cell says how espeak-ng should read the line where its rules for the
  // script fall short (its own phonemes in [[ ]]); the third cell stays the real text.
  const std::string& spoken = row.size() > 3 && !row[3].empty() ? row[3] : row[2];
  const std::string textFile = r.workFile + ".txt";
  {
    std::ofstream t(textFile, std::ios::binary);
    t << spoken << "\n";
  }
  // The text goes through a file, never the command line, so no text can become an option.
  if (!Run({r.espeak, "-b", "1", "-v", speaker[1], "-s", speaker[2], "-p", speaker[3], "-f", textFile, "-w",
            r.workFile})) {
    std::fprintf(stderr, "soundgen: espeak-ng failed for %s/%s\n", r.key.c_str(), r.language.c_str());
    return false;
  }
  std::remove(textFile.c_str());
  Buffer raw;
  bool ok = ReadWav(r.workFile, raw, rate);
  std::remove(r.workFile.c_str());
  if (!ok || raw.empty()) return false;

  OnePole high, soft1, soft2;
  high.SetCutoff(kHighpassHz, rate);
  soft1.SetCutoff(kSoftenHz, rate);
  soft2.SetCutoff(kSoftenHz, rate);
  for (float& x : raw) x = soft2.Low(soft1.Low(high.High(x)));

  const float threshold = Peak(raw) * std::pow(10.0f, kSilenceBelowPeakDb / 20.0f);
  size_t first = 0, last = raw.size();
  while (first < raw.size() && std::fabs(raw[first]) < threshold) ++first;
  while (last > first && std::fabs(raw[last - 1]) < threshold) --last;
  const size_t keep = static_cast<size_t>(kKeepAround * rate);
  first = first > keep ? first - keep : 0;
  last = std::min(raw.size(), last + keep);
  out.assign(raw.begin() + static_cast<long>(first), raw.begin() + static_cast<long>(last));
  const size_t fadeIn = std::min(out.size(), static_cast<size_t>(0.01 * rate));
  const size_t fadeOut = std::min(out.size(), static_cast<size_t>(0.03 * rate));
  for (size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
  Normalize(out, kVoiceRmsDb, kVoicePeakDb);
  return true;
}

}  // namespace soundgen
