// Whole-app runs for tests: start the executable headless, collect what it printed, and give each
// run a fresh folder of its own.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

namespace test_support {

// The built executable (tests/support/AppExecutable.cpp).
std::filesystem::path AppExecutable();

// Runs `toddlepaint --headless ARGS`; returns its exit code (-1 when it did not exit normally).
// Unless ARGS say where content connections go, they go to a closed loopback port: a test run
// looks up no host name and reaches nothing outside this machine.
inline int RunHeadlessOnce(const std::string& cmd, std::string& output) {
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True when the leak checker itself broke down at exit (its tracer thread crashed), which says
// nothing about the app: no leak and no memory error was reported.
inline bool LeakCheckerBrokeDown(const std::string& output) {
  return output.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
         output.find("ERROR: LeakSanitizer: detected memory leaks") == std::string::npos &&
         output.find("ERROR: AddressSanitizer") == std::string::npos;
}

inline int RunHeadless(const std::string& args, std::string& output) {
  const std::string contained =
      args.find("--content-connect-to") == std::string::npos ? " --content-connect-to 127.0.0.1:1" : "";
  std::string cmd = AppExecutable().string() + " --headless " + args + contained + " 2>&1";
  std::string first;
  int rc = RunHeadlessOnce(cmd, first);
  // Seen only on a loaded machine; the run is made again, in full, up to twice.
  for (int again = 0; again < 2 && rc != 0 && LeakCheckerBrokeDown(first); ++again) {
    std::fprintf(stderr, "RunHeadless: the leak checker broke down at the app's exit; running it again\n");
    first.clear();
    rc = RunHeadlessOnce(cmd, first);
  }
  output += first;
  return rc;
}

// An empty folder for one run, unique to this process. The test removes it once the run passed, so
// a failed run's screenshots stay to look at.
inline std::filesystem::path FreshRunFolder(const std::string& name) {
  TempFolder folder("run-" + name);
  folder.Keep();
  return folder.path();
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// A file's bytes as they are; "" when it can't be read.
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
