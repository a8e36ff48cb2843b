// What one SVG picture holds, read from its element ids: the paintable parts with their outline,
// background, details and marker points, the picture's free sprites and points, and its pivot.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace artbake {

struct PartLayout {
  std::string name;
  int drawIndex = 0;  // position of its mask in the document: later parts are drawn on top
  bool trick = false;
  bool hasOutline = false;
  bool hasBackground = false;
  bool hasPivot = false;
  std::vector<std::string> details;                   // detail names in document order
  std::vector<std::pair<int, std::string>> tutorial;  // (step number, element id), sorted by step
  std::vector<std::string> points;                    // named points of the part
};

struct ArtLayout {
  std::vector<PartLayout> parts;     // in colouring order
  std::vector<std::string> sprites;  // free images in document order
  std::vector<std::string> points;   // picture-level named points
  bool hasPivot = false;
};

// Element ids that mean something to the bake (Name is a part name: a capital letter, then
// letters and digits):
//   Name-mask               the part's paintable region (required for every part)
//   Name-outline            its outline, drawn over it; baked clipped to its side of each join
//                           with a part drawn later (that part's region and outline win)
//   Name-background         its underlay, baked whole: a mask on the element itself (the cut
//                           by the parts over it) is dropped
//   Name-detail-Label       an always-on-top image that moves with the part (eyes, mouth, shine)
//   Name-pivot              marker: the joint the part turns around
//   Name-tutorial-N         markers: the hint path over the part, in order of N
//   Name-point-Label        marker: any other named point of the part
//   pivot                   marker: the picture's origin (the canvas centre when absent)
//   point-Label             marker: a named point of the picture (hub button spots, holders)
//   sprite-Label            an image of the picture that is not painted (hub backdrop)
// Root attributes: data-order (part names in colouring order; document order when absent) and
// data-trick (the parts after which the character plays its trick).
// Any other id that starts with a capital and holds a '-' is taken for a misspelt role and fails.
ArtLayout ReadArtLayout(const std::string& svgPath);

}  // namespace artbake
