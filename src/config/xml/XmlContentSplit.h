// Finds the one long run of small sibling elements in a text (a layout's list of objects), so
// that a reader that takes each child once, in order, can have the children parsed one at a
// time instead of the whole tree first.
//
// The pass is strict: it answers a run only for a text made of nothing but what it knows in
// full (a leading declaration, comments, elements with quoted attributes, blanks between
// them), where it can tell exactly where TinyXML would see each element start and end and that
// TinyXML takes every child of the run without an error. Anything else (text between elements,
// CDATA, entities by number, unusual names or blanks, anything TinyXML might refuse) answers no
// run, and the text is parsed whole as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvic {

struct XmlContentRun {
  bool found = false;
  // The element's content: from just past its start tag's '>' to its end tag's "</".
  std::size_t begin = 0;
  std::size_t end = 0;
  // The element's place: at each level from the document down, its index among the element
  // children (comments and the declaration not counted).
  std::vector<std::uint32_t> path;
};

// The largest content of at least minBytes whose largest child element takes at most a
// quarter of it; none when the text is not one the pass knows in full.
XmlContentRun FindSmallChildrenRun(std::string_view text, std::size_t minBytes);

}  // namespace Orvic
