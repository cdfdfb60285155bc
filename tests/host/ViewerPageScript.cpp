/*
 * Turns the text of a page script into what a viewer run needs and what its result is checked
 * against, and reads back the tips a run printed. ParsePageScript goes through the script once and
 * stops at the first bad line: event lines are checked by the viewer's own ParseEventScript and
 * passed on as text, shots and printed lines become marks in script order, and the remaining
 * checks become expectations through ReadExpectation. An expectation may name only a shot taken
 * above it, so the order of lines matters. ReadShownTips works on the viewer's output instead, and
 * the contrast functions on plain pixel colours.
 */
#include "ViewerPageScript.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "EventScript.h"

namespace OrvicTest::Pages {

namespace {

// "shot" is missing here because ParsePageScript handles it itself, with stricter rules for its
// name.
const std::set<std::string> kEventWords{"move", "down", "up", "click", "wheel", "key", "keydown", "keyup", "char", "wait"};

// A whole decimal number, possibly negative.
bool ReadInt(const std::string& text, int& value) {
  // Without this an empty text would pass as 0, since strtol then stops at the terminator at once.
  if (text.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // "12x" stops at the x and is refused. The range also catches a number too large for long, which
  // strtol returns as its limit, and keeps the cast to int exact.
  if (*end != '\0' || parsed < -100000 || parsed > 100000) return false;
  value = static_cast<int>(parsed);
  return true;
}

// "a,b,c[,d]" into two to four numbers.
bool ReadNumbers(const std::string& text, std::vector<int>& numbers) {
  numbers.clear();
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    int value = 0;
    if (!ReadInt(piece, value)) return false;
    numbers.push_back(value);
  }
  // getline gives no piece after a last comma, so "1,2," would otherwise read like "1,2". How many
  // numbers are right is left to the callers.
  return !text.empty() && text.back() != ',';
}

bool ReadColour(const std::string& text, Colour& colour) {
  std::vector<int> n;
  if (!ReadNumbers(text, n) || (n.size() != 3 && n.size() != 4)) return false;
  for (int v : n) {
    if (v < 0 || v > 255) return false;
  }
  // An alpha of -1 marks a colour written without one.
  colour = Colour{n[0], n[1], n[2], n.size() == 4 ? n[3] : -1};
  return true;
}

bool ReadRect(const std::string& text, Rect& rect) {
  std::vector<int> n;
  // Right and bottom must lie beyond left and top, so "10,10,10,20" is refused and a rectangle is
  // never empty.
  if (!ReadNumbers(text, n) || n.size() != 4 || n[0] < 0 || n[1] < 0 || n[2] <= n[0] || n[3] <= n[1]) return false;
  rect = Rect{n[0], n[1], n[2], n[3]};
  return true;
}

ShotRef ReadShot(const std::string& text) {
  const std::size_t at = text.find('@');
  if (at == std::string::npos) return ShotRef{text, {}};
  return ShotRef{text.substr(0, at), text.substr(at + 1)};
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::stringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The text after the first count words and the blanks behind them.
std::string AfterWords(const std::string& text, int count) {
  // Once the words run out, at is npos and stays so through the later searches, which gives an
  // empty text. With a count of 2, "menu 1,2,3,4  Save  as" gives "Save  as", both inner blanks
  // kept.
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = text.find_first_not_of(" \t", at);
    at = text.find_first_of(" \t", at);
  }
  at = text.find_first_not_of(" \t", at);
  return at == std::string::npos ? std::string() : text.substr(at);
}

// Checks one expectation line (its words after the keyword); false with the reason.
bool ReadExpectation(const std::string& keyword, const std::vector<std::string>& w, Expectation& e,
                     std::string& reason) {
  if (keyword == "windows") {
    e.kind = ExpectKind::Windows;
    // The comma sets the reason and makes the return value false. The size is tested first, here
    // and below, so that no missing word is read.
    if (w.size() != 2 || !ReadInt(w[1], e.number) || e.number < 0) return reason = "windows takes SHOT N", false;
    e.shot = ReadShot(w[0]);
    return true;
  }
  if (keyword == "pixel") {
    // The colour is the last word with or without "not", which is why w.back() reads it below.
    const bool negated = w.size() == 5 && w[3] == "not";
    e.kind = negated ? ExpectKind::PixelNot : ExpectKind::Pixel;
    if ((w.size() != 4 && !negated) || !ReadInt(w[1], e.x) || !ReadInt(w[2], e.y) || e.x < 0 || e.y < 0 ||
        !ReadColour(w.back(), e.colour))
      return reason = "pixel takes SHOT X Y [not] R,G,B[,A]", false;
    e.shot = ReadShot(w[0]);
    return true;
  }
  if (keyword == "count") {
    e.kind = ExpectKind::Count;
    const std::string op = w.size() == 5 ? w[3] : std::string();
    // An unknown operator lands on Exactly here and is refused by the test that follows.
    e.op = op == ">=" ? CountOp::AtLeast : op == "<=" ? CountOp::AtMost : CountOp::Exactly;
    if (w.size() != 5 || (op != ">=" && op != "<=" && op != "=") || !ReadRect(w[1], e.rect) ||
        !ReadColour(w[2], e.colour) || !ReadInt(w[4], e.number) || e.number < 0)
      return reason = "count takes SHOT L,T,R,B R,G,B[,A] >=|<=|= N", false;
    e.shot = ReadShot(w[0]);
    return true;
  }
  if (keyword == "tip") {
    e.kind = ExpectKind::Tip;
    // Only the presence of a text is checked; ParsePageScript fills it in from the raw line,
    // because the words have lost their spacing.
    if (w.size() < 3 || !ReadRect(w[1], e.rect)) return reason = "tip takes SHOT L,T,R,B TEXT", false;
    e.shot = ReadShot(w[0]);
    return true;
  }
  if (keyword == "contrast") {
    e.kind = ExpectKind::Contrast;
    char* end = nullptr;
    const std::string ratio = w.size() == 4 ? w[3] : std::string();
    e.ratio = ratio.empty() ? 0 : std::strtod(ratio.c_str(), &end);
    // end is still null when there is no ratio, so ratio.empty() must come before *end. The
    // negated range also refuses "nan", which strtod accepts. The bounds are those of
    // ContrastRatio: 1 for equal colours, 21 for black on white.
    if (w.size() != 4 || !ReadRect(w[1], e.rect) || w[2] != ">=" || ratio.empty() || *end != '\0' ||
        !(e.ratio >= 1 && e.ratio <= 21))
      return reason = "contrast takes SHOT L,T,R,B >= RATIO", false;
    e.shot = ReadShot(w[0]);
    return true;
  }
  // same, differs
  e.kind = keyword == "same" ? ExpectKind::Same : ExpectKind::Differs;
  if (w.size() != 3 || !ReadRect(w[2], e.rect)) return reason = keyword + " takes SHOT SHOT L,T,R,B", false;
  e.shot = ReadShot(w[0]);
  e.other = ReadShot(w[1]);
  return true;
}

}  // namespace

double ContrastRatio(const Colour& a, const Colour& b) {
  // Relative luminance of an sRGB colour: each channel made linear, then weighted.
  const auto luminance = [](const Colour& c) {
    const auto linear = [](int channel) {
      const double v = channel / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. Black on white
  // gives 1.05 / 0.05 = 21. Alpha plays no part.
  return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

// Takes the most frequent colour as the ground and the colour that contrasts most with it as the
// text, so the blended edge pixels of letters do not lower the result. No pixels give a ratio of
// 1.
double TextContrast(const std::vector<Colour>& pixels, Colour& ground, Colour& text) {
  ground = text = pixels.empty() ? Colour{} : pixels.front();
  std::map<std::tuple<int, int, int>, int> counts;
  int most = 0;
  for (const Colour& pixel : pixels) {
    const int n = ++counts[{pixel.r, pixel.g, pixel.b}];
    // On a tie the colour that reached the count first stays the ground.
    if (n > most) {
      most = n;
      ground = pixel;
    }
  }
  double best = 1;
  for (const Colour& pixel : pixels) {
    const double ratio = ContrastRatio(ground, pixel);
    if (ratio > best) {
      best = ratio;
      text = pixel;
    }
  }
  // Nothing stood out from the ground, so text still holds the first pixel.
  if (best == 1) text = ground;
  return best;
}

bool ParseTipLine(const std::string& line, ShownTip& tip) {
  const std::string prefix = "Tip shown at ";
  if (line.rfind(prefix, 0) != 0) return false;
  // The first ": " ends the numbers, so the tip's own text may hold another. "Tip shown at
  // 10,20,90,40: Save" gives that place and "Save".
  const std::size_t colon = line.find(": ", prefix.size());
  if (colon == std::string::npos) return false;
  std::vector<int> n;
  if (!ReadNumbers(line.substr(prefix.size(), colon - prefix.size()), n) || n.size() != 4) return false;
  tip.place = Rect{n[0], n[1], n[2], n[3]};
  tip.text = line.substr(colon + 2);
  return true;
}

std::map<std::string, std::vector<ShownTip>> ReadShownTips(const std::string& output) {
  const std::string rendered = "Rendered window \"";
  std::map<std::string, std::vector<ShownTip>> tips;
  std::string picture;  // the file of the "Rendered window" line just read
  std::stringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    ShownTip tip;
    // Tips belong to a picture only while they follow its "Rendered window" line directly; any
    // other line ends the run.
    if (!picture.empty() && ParseTipLine(line, tip)) {
      tips[picture].push_back(tip);
      continue;
    }
    picture.clear();
    const std::size_t to = line.rfind(" to ");
    if (line.rfind(rendered, 0) != 0 || to == std::string::npos) continue;
    const std::size_t slash = line.rfind('/');
    // A slash counts only behind the " to ", so one in the window's title is ignored. A path of
    // out/a.png gives "a.png", and a bare file name starts 4 characters after the " to " was
    // found.
    picture = line.substr(slash != std::string::npos && slash > to ? slash + 1 : to + 4);
  }
  return tips;
}

bool ParsePageScript(const std::string& text, const std::string& defaultLayout, PageScript& page, std::string& error) {
  page = PageScript{};
  page.layout = defaultLayout;
  std::set<std::string> shots;
  std::stringstream in(text);
  std::string raw;
  // Blank and comment lines are skipped but still counted, so the number in an error is the one an
  // editor shows.
  for (int number = 1; std::getline(in, raw); ++number) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    const std::string line = raw.substr(first);
    const std::size_t space = line.find_first_of(" \t");
    const std::string keyword = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(line.find_first_not_of(" \t", space));
    const std::vector<std::string> words = Words(rest);
    auto fail = [&](const std::string& reason) {
      error = std::to_string(number) + ": " + reason;
      return false;
    };
    if (keyword == "layout") {
      if (words.size() != 1) return fail("layout takes one file name");
      page.layout = words[0];
    } else if (kEventWords.count(keyword) != 0) {
      std::vector<Orvic::Viewer::ViewerEvent> parsed;
      std::string reason;
      if (!Orvic::Viewer::ParseEventScript(line, parsed, reason)) return fail(reason.substr(reason.find(' ') + 1));
      page.events += line + "\n";
    } else if (keyword == "shot") {
      if (words.size() != 1 || words[0].find('@') != std::string::npos) return fail("shot takes one NAME");
      // Expectations find a picture by its name, so a name must stand for one shot only.
      if (!shots.insert(words[0]).second) return fail("shot \"" + words[0] + "\" is taken twice");
      page.events += line + "\n";
      page.marks.push_back(OrderedMark{true, words[0], number});
    } else if (keyword == "prints") {
      if (rest.empty()) return fail("prints takes the line's text");
      page.marks.push_back(OrderedMark{false, rest, number});
    } else if (keyword == "never") {
      if (rest.empty()) return fail("never takes a text");
      Expectation e;
      e.kind = ExpectKind::Never;
      e.line = number;
      e.text = rest;
      page.expectations.push_back(e);
    } else if (keyword == "windows" || keyword == "pixel" || keyword == "count" || keyword == "same" ||
               keyword == "differs" || keyword == "tip" || keyword == "contrast") {
      Expectation e;
      e.line = number;
      std::string reason;
      if (!ReadExpectation(keyword, words, e, reason)) return fail(reason);
      // A tip's text is the rest of the line as it stands, its spaces kept.
      if (e.kind == ExpectKind::Tip) e.text = AfterWords(rest, 2);
      // Kinds that look at one shot leave e.other empty, and only that one may be skipped.
      for (const ShotRef* ref : {&e.shot, &e.other}) {
        if (ref->shot.empty() && ref == &e.other) continue;
        if (shots.count(ref->shot) == 0) return fail("no shot \"" + ref->shot + "\" above this line");
      }
      page.expectations.push_back(e);
    } else {
      return fail("unknown word \"" + keyword + "\"");
    }
  }
  return true;
}

}  // namespace OrvicTest::Pages
