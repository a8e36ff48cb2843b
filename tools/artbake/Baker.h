// Rasterizes one SVG picture into the images of both art sets and writes its manifest.
#pragma once
#include <string>

namespace artbake {

// The picture's images go to <outRoot>/<folder>/x1/ and x2/ (both emptied first), its manifest to
// <outRoot>/<folder>/manifest.json, written last so that an interrupted bake is done again. Each set
// also gets its atlas record, <outRoot>/GraphicPlatforms/AtlasesData/<atlas>.<set>.asset, where
// <atlas> is <folder> below its first folder with dots for slashes (the manifest's "atlas").
// Throws std::runtime_error with a message naming the file and the fault.
void BakePicture(const std::string& svgPath, const std::string& outRoot, const std::string& folder);

}  // namespace artbake
