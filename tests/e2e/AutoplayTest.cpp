// The built-in player run by the executable: from the logo, whose windows it answers, through one
// character and one of its items to the interaction scene and on to the next character's colouring,
// with every coloured part saved, the names voiced in order and the play cycle counted; a second run
// goes from the logo straight to the menu.
#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "engine/storage/Resources.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ManifestPicture.h"
#include "game/interaction/CharacterInteractionScene.h"
#include "main/AppOptions.h"

namespace {
namespace fs = std::filesystem;
using game::AutoPlayer;

// The values of the player's log lines "autoplay: <what> '<value>'", in order.
std::vector<std::string> Logged(const std::string& output, const std::string& what) {
  std::vector<std::string> values;
  std::istringstream lines(output);
  const std::string prefix = "autoplay: " + what + " '";
  for (std::string line; std::getline(lines, line);) {
    auto at = line.find(prefix);
    if (at == std::string::npos) continue;
    auto start = at + prefix.size();
    values.push_back(line.substr(start, line.rfind('\'') - start));
  }
  return values;
}

size_t IndexOf(const std::vector<std::string>& v, const std::string& key) {
  return static_cast<size_t>(std::find(v.begin(), v.end(), key) - v.begin());
}

std::vector<std::string> SavePaths(const std::string& artFolder) {
  std::vector<std::string> paths;
  if (std::optional<game::content::Manifest> m = game::content::LoadManifest(artFolder))
    for (const auto& part : m->parts) paths.push_back(part.savePath);
  return paths;
}

TEST(Autoplay, ColoursOneCharacterAndOneItemPlaysWithItAndStopsAtTheNextCharacter) {
  if (const char* res = std::getenv("TP_RESOURCES")) engine::Resources::SetRoot(res);
  fs::path dir = fs::temp_directory_path() / ("tp-e2e-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--autoplay --size 270x480 --data-dir " + (dir / "data").string(), out), 0)
      << out;

  const std::vector<std::string> scenes{
      "Logo", "MainMenu", "SelectCharacter", "Coloring", "Coloring", "CharacterInteraction", "Coloring"};
  EXPECT_EQ(Logged(out, "scene"), scenes) << out;
  // In the Logo scene a parent's answers: the age typed on the keyboard and accepted, the terms.
  EXPECT_EQ(Logged(out, "age window: type"), std::vector<std::string>{AutoPlayer::kParentAge}) << out;
  EXPECT_EQ(Logged(out, "age window: tap"), std::vector<std::string>{"AcceptAge"}) << out;
  EXPECT_EQ(Logged(out, "terms window: tap"), std::vector<std::string>{"Accept"}) << out;
  const std::string prefs = test_support::ReadBytes(dir / "data" / "prefs.json");
  EXPECT_TRUE(std::regex_search(prefs, std::regex(R"("USER_AGE"\s*:\s*\{\s*"int"\s*:\s*35)"))) << prefs;
  EXPECT_TRUE(std::regex_search(prefs, std::regex(R"("TERMSOFUSE_ANSWERED"\s*:\s*\{\s*"int"\s*:\s*0)"))) << prefs;
  // In the interaction scene: a drag onto each hot-spot, the play button, then the next character.
  const std::vector<std::string> drags{"SunTarget", "ItemTarget"};
  EXPECT_EQ(Logged(out, "drag onto"), drags) << out;
  const std::vector<std::string> taps = Logged(out, "tap");
  EXPECT_LT(IndexOf(taps, "AnimationButton"), taps.size()) << out;
  ASSERT_FALSE(taps.empty());
  EXPECT_EQ(taps.back(), "NextCharacterButton") << out;
  EXPECT_NE(out.find("tap 'NextCharacterButton' (" +
                     game::content::NameOf(CharacterInteractionScene::NextCharacter(AutoPlayer::kCharacter)) + ")"),
            std::string::npos)
      << out;
  // The one opening of the interaction scene counted one play cycle.
  EXPECT_EQ(test_support::ReadBytes(dir / "data" / "AppCache" / "Saves"), "ewogICJfY3ljbGVOdW1iZXIiOiAxCn0=");

  // Every part of both pictures was saved as a real picture.
  const CharacterID c = AutoPlayer::kCharacter;
  const ItemId i = AutoPlayer::kItem;
  std::vector<std::string> parts = SavePaths(game::content::CharacterArtFolder(c));
  const std::vector<std::string> itemParts = SavePaths(game::content::ItemArtFolder(c, i));
  ASSERT_FALSE(parts.empty());
  ASSERT_FALSE(itemParts.empty());
  parts.insert(parts.end(), itemParts.begin(), itemParts.end());
  for (const std::string& part : parts) {
    fs::path saved = dir / "data" / "AppCache" / part;
    std::vector<engine::Color32> px;
    int w = 0, h = 0;
    EXPECT_TRUE(engine::Png::ReadFile(saved.string(), px, w, h) && w * h > 0) << saved;
  }

  // The choice greets first, then the character's name; the hub greets before the item's name.
  const std::vector<std::string> voices = Logged(out, "voice");
  ASSERT_GE(voices.size(), 2u) << out;
  EXPECT_TRUE(voices[0] == "v_SelectCharacter.Start_1" || voices[0] == "v_SelectCharacter.Start_2") << out;
  EXPECT_EQ(voices[1], game::content::CharacterNameVoice(c)) << out;
  const size_t item = IndexOf(voices, game::content::ItemNameVoice(c, i));
  const size_t hub = std::min(IndexOf(voices, "v_Coloring.Hub.Start_1"), IndexOf(voices, "v_Coloring.Hub.Start_2"));
  EXPECT_LT(hub, voices.size()) << out;
  EXPECT_LT(item, voices.size()) << out;
  EXPECT_LT(hub, item) << out;

  // A second run on the same folder: the logo alone, then the menu by itself (up at about 2.2 s,
  // its button tapped half a second later).
  std::string again;
  ASSERT_EQ(
      test_support::RunHeadless("--autoplay --seconds 2.6 --size 270x480 --data-dir " + (dir / "data").string(), again),
      0)
      << again;
  EXPECT_EQ(Logged(again, "scene"), (std::vector<std::string>{"Logo", "MainMenu"})) << again;
  EXPECT_EQ(again.find("age window"), std::string::npos) << again;
  EXPECT_EQ(again.find("terms window"), std::string::npos) << again;
  EXPECT_EQ(again.find("keyboard: opened"), std::string::npos) << again;
  fs::remove_all(dir);
}

TEST(Autoplay, IsRefusedWithoutHeadlessOrBesideAScript) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--autoplay"}, {"--headless", "--autoplay", "--script", "demo.txt"}}) {
    std::string error;
    EXPECT_FALSE(ParseAppOptions(args, error)) << args.size();
    EXPECT_NE(error.find("--autoplay"), std::string::npos) << error;
  }
  std::string error;
  auto ok = ParseAppOptions({"--headless", "--autoplay"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_TRUE(ok->autoplay);
}

}  // namespace
