/*
 * Reads an SVG and turns its element ids into a checked layout of parts, sprites and points,
 * throwing at the first thing that doesn't fit. The ids are gathered in document order with their
 * line numbers and then walked twice: the first pass creates a part for each mask, the second
 * attaches the other roles to those parts. This way a role may stand before its mask in the file.
 * The root's attributes then set the colouring order and the trick parts, and the parts are copied
 * out in that order.
 */
#include "ArtLayout.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace artbake {
namespace {

// Lets the document be freed on every way out, including the exceptions thrown by fail.
struct DocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// xmlGetProp returns a copy that the caller must free. A missing attribute and an empty one both
// come back as an empty string.
std::string Attr(xmlNode* node, const char* name) {
  xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!v) return {};
  std::string s(reinterpret_cast<char*>(v));
  xmlFree(v);
  return s;
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

struct IdSite {
  std::string id;
  int line;
};

// Visits an element before its children and those before its next sibling, which gives document
// order; draw order and the default colouring order rest on it.
void CollectIds(xmlNode* node, std::vector<IdSite>& out) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    std::string id = Attr(n, "id");
    if (!id.empty()) out.push_back({id, static_cast<int>(xmlGetLineNo(n))});
    CollectIds(n->children, out);
  }
}

}  // namespace

ArtLayout ReadArtLayout(const std::string& svgPath) {
  // Always throws, and the code after a call relies on that, for instance when it uses an iterator
  // just checked against end(). A line of 0 means no known place and is left out of the message.
  auto fail = [&](int line, const std::string& what) {
    throw std::runtime_error(svgPath + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what);
  };
  std::unique_ptr<xmlDoc, DocDeleter> doc(
      xmlReadFile(svgPath.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    std::string msg = e && e->message ? e->message : "unreadable file";
    while (!msg.empty() && msg.back() == '\n') msg.pop_back();
    fail(e ? e->line : 0, "not well-formed XML: " + msg);
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || std::string(reinterpret_cast<const char*>(root->name)) != "svg")
    fail(0, "the root element is not <svg>");

  std::vector<IdSite> ids;
  CollectIds(root, ids);

  static const std::regex kPartRole(R"(^([A-Z][A-Za-z0-9]*)-(mask|outline|background|pivot)$)");
  static const std::regex kPartNamed(R"(^([A-Z][A-Za-z0-9]*)-(detail|tutorial|point)-([A-Za-z0-9]+)$)");
  static const std::regex kPicture(R"(^(point|sprite)-([A-Za-z0-9]+)$)");
  // Tried last, so it catches what the patterns above refused: "Body-outlin" fails, while
  // "layer-1" is ignored for its small first letter.
  static const std::regex kMisspelt(R"(^[A-Z][^-]*-.*$)");

  ArtLayout layout;
  std::map<std::string, PartLayout> parts;
  std::vector<std::string> docOrder;
  std::set<std::string> seen;
  // Masks first, so that a role of a part without a mask can be told apart from a part's role.
  for (const auto& [id, line] : ids) {
    // Applies to ids without a meaning here too, and spares the second pass any check for repeats.
    if (!seen.insert(id).second) fail(line, "id \"" + id + "\" is used twice");
    std::smatch m;
    if (std::regex_match(id, m, kPartRole) && m[2] == "mask") {
      PartLayout p;
      p.name = m[1];
      // Taken before the name is added, so the first mask gets 0 and the next 1.
      p.drawIndex = static_cast<int>(docOrder.size());
      docOrder.push_back(p.name);
      parts[p.name] = p;
    }
  }
  for (const auto& [id, line] : ids) {
    std::smatch m;
    if (std::regex_match(id, m, kPartRole) || std::regex_match(id, m, kPartNamed)) {
      auto it = parts.find(m[1]);
      if (it == parts.end())
        fail(line, "\"" + id + "\" belongs to a part with no \"" + std::string(m[1]) + "-mask\" group");
      PartLayout& p = it->second;
      // A mask id comes through here as well and matches no branch, since the first pass has dealt
      // with it.
      std::string role = m[2];
      if (role == "outline") p.hasOutline = true;
      else if (role == "background") p.hasBackground = true;
      else if (role == "pivot") p.hasPivot = true;
      else if (role == "detail") p.details.push_back(m[3]);
      else if (role == "point") p.points.push_back(m[3]);
      else if (role == "tutorial") {
        std::string n = m[3];
        if (n.find_first_not_of("0123456789") != std::string::npos)
          fail(line, "\"" + id + "\": a tutorial marker ends in its step number");
        p.tutorial.emplace_back(std::stoi(n), id);
      }
    } else if (std::regex_match(id, m, kPicture)) {
      (m[1] == "point" ? layout.points : layout.sprites).push_back(m[2]);
    } else if (id == "pivot") {
      layout.hasPivot = true;
    } else if (std::regex_match(id, kMisspelt)) {
      fail(line,
           "id \"" + id + "\" is not a part role (mask, outline, background, pivot, detail-X, tutorial-N, point-X)");
    }
  }
  for (auto& [name, p] : parts) {
    // Sorted by number, so step 10 follows step 2 and equal steps become neighbours. Comparing
    // numbers also catches "1" and "01", which are different ids.
    std::sort(p.tutorial.begin(), p.tutorial.end());
    for (size_t i = 1; i < p.tutorial.size(); ++i)
      if (p.tutorial[i].first == p.tutorial[i - 1].first)
        fail(0, "part " + name + " has two tutorial markers numbered " + std::to_string(p.tutorial[i].first));
  }
  if (parts.empty() && layout.sprites.empty())
    fail(0, "no \"<Part>-mask\" or \"sprite-<Name>\" group: nothing to bake");

  std::vector<std::string> order = Words(Attr(root, "data-order"));
  if (order.empty()) order = docOrder;
  std::set<std::string> listed;
  // Together with the loop after it, this makes order hold each part exactly once.
  for (const auto& n : order) {
    if (!parts.count(n)) fail(0, "data-order names \"" + n + "\", which has no \"" + n + "-mask\" group");
    if (!listed.insert(n).second) fail(0, "data-order names \"" + n + "\" twice");
  }
  for (const auto& n : docOrder)
    if (!listed.count(n)) fail(0, "data-order leaves out the part \"" + n + "\"");
  for (const auto& n : Words(Attr(root, "data-trick"))) {
    if (!parts.count(n)) fail(0, "data-trick names \"" + n + "\", which has no \"" + n + "-mask\" group");
    parts[n].trick = true;
  }
  // The colouring order leaves drawIndex alone: with masks A, B and data-order "B A", the list is
  // B with index 1, then A with index 0.
  for (const auto& n : order) layout.parts.push_back(parts[n]);
  return layout;
}

}  // namespace artbake
