// The loader and the command-line tool against the local content server's spreadsheet endpoint:
// one code per failure, the sheet on success, and the spreadsheet id in no line they print.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SpreadsheetLoader.h"
#include "engine/core/Component.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "support/ContentServer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using test_support::ContentServer;

// Letters, digits and an underscore, so percent-encoding leaves the id as it is and one plain
// search finds it in either form.
constexpr const char* kId = "1TextsSheet_test";
const std::string kHost = "https://sheets.content.test";
// Steps of the loop that waits for an answer: far past the loader's time limit.
constexpr int kMaxSteps = 20000;

// Gives the load a component to run on, as LoaderHost does in the tool.
class Host : public engine::Component {};

// Both callbacks add to answers, so a second call, or one of each kind, shows as 2 instead of
// replacing the first unnoticed.
struct Outcome {
  int answers = 0;
  std::optional<std::string> code;
  std::optional<GSImporter::Spreadsheet> sheet;
  std::string name;
};

// Runs one load to its end, the way the tool does: a frame at a time on the main thread.
Outcome Load(const std::string& connectTo, const std::string& id, const std::string& sheet) {
  engine::net::Http::Configure({connectTo, ContentServer::CaFile()});
  engine::World world;
  engine::net::Http::Install(world);
  auto* host = engine::CreateGameObject("Host")->AddComponent<Host>();
  world.Step(1.0 / 60);
  Outcome out;
  // The loader is a temporary gone at the end of this statement while the sequence runs on in the
  // loop below, so the sequence must not depend on it. The callbacks write to out by reference.
  host->StartCoroutine(GSImporter::SpreadsheetLoader(kHost).Load(
      id, sheet,
      [&](const std::string& name, const GSImporter::Spreadsheet& s) {
        ++out.answers;
        out.name = name;
        out.sheet = s;
      },
      [&](const std::string& code) {
        ++out.answers;
        out.code = code;
      }));
  // A load that gives no answer leaves answers at 0 and fails the caller's checks instead of
  // hanging. 20000 steps of 1/60 second are about 333 seconds of world time, against a limit of
  // 30.
  for (int i = 0; i < kMaxSteps && out.answers == 0; ++i) {
    engine::net::Http::Poll(5);
    world.Step(1.0 / 60);
  }
  world.Step(1.0 / 60);  // nothing more may come
  return out;
}

TEST(ImporterServer, TheSheetIsReadWithItsCellsAndTheNameIsEncoded) {
  ContentServer server;
  ASSERT_TRUE(server.running());
  test_support::LogCapture log;
  Outcome texts = Load(server.connectTo(), kId, "Texts");
  // Stops the test when no sheet came, since the lines below dereference the optional.
  ASSERT_TRUE(texts.sheet) << log.Text();
  EXPECT_EQ(texts.answers, 1);
  EXPECT_EQ(texts.name, "Texts");
  EXPECT_EQ(texts.sheet->status, "ok");
  EXPECT_EQ(texts.sheet->sig, "1824731935");
  ASSERT_EQ(texts.sheet->table.cols.size(), 3u);
  EXPECT_EQ(texts.sheet->table.cols[2].label, "ru");
  ASSERT_EQ(texts.sheet->table.rows.size(), 2u);
  EXPECT_EQ(texts.sheet->table.rows[0].c[2].v, "Играть");
  EXPECT_EQ(texts.sheet->table.rows[1].c[1].f, "3");

  // A space could not travel unencoded: the answer is the sheet named "a b" itself.
  Outcome spaced = Load(server.connectTo(), kId, "a b");
  ASSERT_TRUE(spaced.sheet) << log.Text();
  EXPECT_EQ(spaced.sheet->table.rows.at(0).c.at(0).v, "a b");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].host, "sheets");
  // The server's record shows the query decoded and without tqx: sheet=a%20b was sent, and "a b"
  // is compared.
  EXPECT_EQ(requests[1].path, std::string("/spreadsheets/d/") + kId + "/gviz/tq?sheet=a b");
  EXPECT_EQ(requests[1].status, 200);
}

TEST(ImporterServer, EachFailureGivesOneCodeAndRedLinesWithoutTheId) {
  // A fault reads service:path=fault, and line is text the log must hold besides the reported
  // code. The cut answer gives 02 and not 03, because without the closing ");" there is no JSON to
  // hand to the parser.
  struct Case {
    const char* what;
    std::vector<std::string> faults;
    bool closedPort;
    const char* sheet;
    const char* code;
    const char* line;
  } cases[] = {
      {"an HTML page", {"sheets:/spreadsheets/*=html"}, false, "Texts", "02", "Responce format error"},
      {"a closed port",
       {},
       true,
       "Texts",
       "01",
       "Spreadsheet with URL: https://sheets.content.test/spreadsheets/d/"
       "<spreadsheet id>/gviz/tq?tqx=out:json&sheet=Texts"},
      {"a missing sheet", {}, false, "Nope", "01", "failed to load with error: status 404"},
      {"a server error", {"sheets:/spreadsheets/*=500"}, false, "Texts", "01", "failed to load with error"},
      {"bad JSON in the wrapper", {}, false, "Broken", "03", "Responce deserialize error"},
      {"a cut answer", {"sheets:/spreadsheets/*=broken-json"}, false, "Texts", "02", "Responce format error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContentServer server(c.faults);
    ASSERT_TRUE(server.running());
    test_support::LogCapture log;
    // For the closed port the server still runs, but the load is sent to port 1 instead, where the
    // connection is expected to fail.
    Outcome out = Load(c.closedPort ? "127.0.0.1:1" : server.connectTo(), kId, c.sheet);
    EXPECT_EQ(out.answers, 1);
    EXPECT_FALSE(out.sheet);
    // An empty optional equals no code, so a load that reported no error fails here too.
    EXPECT_EQ(out.code, c.code);
    EXPECT_TRUE(log.Contains(c.line)) << log.Text();
    EXPECT_TRUE(log.Contains("<color=#FF0000>GSImporter error")) << log.Text();
    // The engine's own lines too: nothing below the tool may print the id.
    EXPECT_EQ(log.Count(kId), 0) << log.Text();
  }
}

// The tool's output and exit code; `args` follow the host and the server's connection.
int RunTool(const ContentServer& server, const std::string& args, std::string& output) {
  // args reaches the shell unquoted, so its values must hold no spaces; the sheet named "a b"
  // therefore comes from the settings file. The streams are merged because usage errors go to
  // stderr.
  const std::string cmd = std::string(GSIMPORTER) + " --host " + kHost + " --connect-to " + server.connectTo() +
                          " --ca " + ContentServer::CaFile() + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  // A tool ended by a signal has no exit code; the -1 given then matches none of the expected
  // ones.
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ImporterServer, TheToolExitsWithTheCodeAndNeverPrintsTheId) {
  // The last = sets off the fault, so only the sheet Html is answered with an HTML page and the
  // other cases can share this server.
  ContentServer server({std::string("sheets:/spreadsheets/d/") + kId + "/gviz/tq?sheet=Html=html"});
  ASSERT_TRUE(server.running());
  test_support::TempFolder dir("gsimporter");
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the tool reads it.
  std::ofstream(dir / "ConnectionSettings.json")
      << R"({"BaseSpreadsheet": {"SpreadsheetApiKey": ")" << kId
      << R"(", "SpreadsheetSheetName": "a b"}, "AppSpreadsheet": {}, "AuthorsSpreadsheet": {}})";
  // The loader's code becomes the exit code through std::stoi, so 02 exits with 2. The two cases
  // with 64 stop before any request is made.
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
  } cases[] = {
      {std::string("--id ") + kId + " --sheet Texts --out " + (dir / "texts.json").string(), 0,
       "sheet Texts: 3 columns, 2 rows"},
      {"--settings " + (dir / "ConnectionSettings.json").string() + " --entry BaseSpreadsheet", 0, "sheet=a%20b"},
      {std::string("--id ") + kId + " --sheet Html", 2, "error 02: Ошибка формата Google таблицы"},
      {std::string("--id ") + kId + " --sheet Broken", 3, "error 03: Ошибка десериализации Google таблицы"},
      {std::string("--id ") + kId + " --sheet Nope", 1, "error 01: Ошибка загрузки Google таблицы"},
      {"--settings " + (dir / "ConnectionSettings.json").string() + " --entry AppSpreadsheet", 64,
       "names no spreadsheet"},
      {"--sheet Texts", 64, "give --id and --sheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(RunTool(server, c.args, out), c.exitCode) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(out.find(kId), std::string::npos) << out;
  }
  // Written by the first case's --out. The space after the colon in the searched text comes from
  // the indented dump.
  std::ifstream written(dir / "texts.json");
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"label\": \"ru\""), std::string::npos) << text;
}

}  // namespace
