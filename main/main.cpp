// Entry point: parses the command line and runs the app.
#include <cstdio>
#include <string>
#include <vector>

#include "main/AppRunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseAppOptions(args, error);
  if (!options) {
    // One line: the reason stays visible above whatever ran the app.
    std::fprintf(stderr, "toddlepaint: %s (--help lists the options)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(AppUsage(), stdout);
    return 0;
  }
  if (options->listScenes) return ListScenes();
  return RunApp(*options);
}
