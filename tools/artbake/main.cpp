// artbake: turns the SVG pictures under resources/art/ into the part images and manifests the
// scenes load.
//   artbake <picture.svg> <resources-dir> <resource-folder>
// e.g. artbake resources/art/Characters/Vorlo.svg build/resources Art/Characters/Vorlo
#include <cstdio>
#include <exception>

#include "Baker.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: artbake <picture.svg> <resources-dir> <resource-folder>\n");
    return 2;
  }
  try {
    artbake::BakePicture(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artbake: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
