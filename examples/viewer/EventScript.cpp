/*
 * Turns the text of an events file into a list of ViewerEvent records. LoadEventScript reads the
 * bytes and passes them to ParseEventScript, which splits them into lines, skips blanks and
 * comments, and gives each remaining line to ParseLine. That function looks the first word up in a
 * table, then checks the arguments for that kind of event. Parsing stops at the first bad line,
 * and the error text grows on the way out: the reason, then the line number, then the path.
 */
#include "EventScript.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "ViewerFiles.h"
#include "platform/Kernel.h"
#include "platform/User.h"

namespace Orvic::Viewer {

namespace {

struct KeyName {
  const char* name;
  UINT key;
};

// Names here must be lower case, because ParseKey lowers the typed word before comparing. Several
// names may share one key.
constexpr KeyName kKeyNames[] = {
    {"backspace", plat::VK_BACK}, {"back", plat::VK_BACK},     {"tab", plat::VK_TAB},       {"enter", plat::VK_RETURN},
    {"return", plat::VK_RETURN},  {"shift", plat::VK_SHIFT},   {"ctrl", plat::VK_CONTROL},  {"control", plat::VK_CONTROL},
    {"alt", plat::VK_MENU},       {"escape", plat::VK_ESCAPE}, {"esc", plat::VK_ESCAPE},    {"space", plat::VK_SPACE},
    {"pageup", plat::VK_PRIOR},   {"pagedown", plat::VK_NEXT}, {"end", plat::VK_END},       {"home", plat::VK_HOME},
    {"left", plat::VK_LEFT},      {"up", plat::VK_UP},         {"right", plat::VK_RIGHT},   {"down", plat::VK_DOWN},
    {"insert", plat::VK_INSERT},  {"delete", plat::VK_DELETE},
};
// F1 .. F24 follow each other.
constexpr int kFunctionKeys = 24;
// The largest wait one line may ask for: ten minutes of UI clock.
constexpr long kMaxWaitMs = 600000;
// Coordinates stay in a range the window layer's 16-bit message points can carry.
constexpr long kMaxCoordinate = 32767;

std::string Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 0x7F become where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Accepts text only if the whole of it is a number within low..high, both ends included; value is
// left untouched on failure. Base 0 lets strtol pick the base from the prefix, so "13" and "0x0D"
// both give 13, while "010" is octal and gives 8.
bool ParseLong(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(text.c_str(), &end, 0);
  // errno catches numbers too large for long, and a leftover character at end rejects text such as
  // "12x".
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

// Tries the forms in order: table name, function key, single letter or digit, then number. The
// order decides clashes: "5" is the digit key, not virtual key 5, whereas "13" has two characters
// and is read as a number.
bool ParseKey(const std::string& word, UINT& key) {
  const std::string lower = Lower(word);
  for (const KeyName& k : kKeyNames) {
    if (lower == k.name) {
      key = k.key;
      return true;
    }
  }
  // A lone "f" fails the length test and goes on to be the letter key. "F5" gives n = 5 and so
  // VK_F1 + 4.
  if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
    long n = 0;
    if (ParseLong(lower.substr(1), 1, kFunctionKeys, n)) {
      key = plat::VK_F1 + static_cast<UINT>(n - 1);
      return true;
    }
    // Something like "f25" ends here; it is neither a single character nor a number, so no later
    // form could match.
    return false;
  }
  // A letter or digit is its own virtual key (letters in upper case).
  if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
    key = static_cast<UINT>(std::toupper(static_cast<unsigned char>(word[0])));
    return true;
  }
  long n = 0;
  if (ParseLong(word, 1, 0xFE, n)) {
    key = static_cast<UINT>(n);
    return true;
  }
  return false;
}

// Leaves button unchanged when the word is unknown.
bool ParseButton(const std::string& word, ViewerButton& button) {
  const std::string lower = Lower(word);
  if (lower == "left") button = ViewerButton::Left;
  else if (lower == "right") button = ViewerButton::Right;
  else if (lower == "middle") button = ViewerButton::Middle;
  else return false;
  return true;
}

struct EventWord {
  const char* word;
  ViewerEventKind kind;
};

// Words must be lower case to match the lowered input. A new kind needs an entry here and a case
// in ParseLine's switch.
constexpr EventWord kEventWords[] = {
    {"move", ViewerEventKind::Move},   {"down", ViewerEventKind::Down},       {"up", ViewerEventKind::Up},
    {"click", ViewerEventKind::Click}, {"wheel", ViewerEventKind::Wheel},     {"key", ViewerEventKind::Key},
    {"keydown", ViewerEventKind::KeyDown}, {"keyup", ViewerEventKind::KeyUp}, {"char", ViewerEventKind::Char},
    {"wait", ViewerEventKind::Wait},   {"shot", ViewerEventKind::Shot},
};

// Reads one non-blank, non-comment line into event; false with a reason.
bool ParseLine(const std::string& line, ViewerEvent& event, std::string& reason) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  // Only the lowered copy is used for lookup; word keeps its spelling for the messages and for
  // finding the text after "char".
  const std::string lower = Lower(word);
  bool known = false;
  for (const EventWord& w : kEventWords) {
    if (lower == w.word) {
      event.kind = w.kind;
      known = true;
    }
  }
  if (!known) {
    reason = "unknown event \"" + word + "\"";
    return false;
  }
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);

  // Checks the argument count, then stores the first two arguments as the point. A third argument
  // is left to the caller, and the count test must come first because args[0] and args[1] are read
  // unchecked after it.
  auto point = [&](std::size_t least, std::size_t most) {
    if (args.size() < least || args.size() > most) {
      reason = word + " takes X Y" + (most > 2 ? std::string(" and one more value") : std::string());
      return false;
    }
    long x = 0;
    long y = 0;
    if (!ParseLong(args[0], -kMaxCoordinate, kMaxCoordinate, x) ||
        !ParseLong(args[1], -kMaxCoordinate, kMaxCoordinate, y)) {
      reason = "bad point \"" + args[0] + " " + args[1] + "\"";
      return false;
    }
    event.x = static_cast<int>(x);
    event.y = static_cast<int>(y);
    return true;
  };

  switch (event.kind) {
    case ViewerEventKind::Move:
      return point(2, 2);
    case ViewerEventKind::Down:
    case ViewerEventKind::Up:
    case ViewerEventKind::Click:
      if (!point(2, 3)) return false;
      // Without a third argument the button keeps the Left default from ViewerEvent.
      if (args.size() == 3 && !ParseButton(args[2], event.button)) {
        reason = "unknown button \"" + args[2] + "\" (left, right or middle)";
        return false;
      }
      return true;
    case ViewerEventKind::Wheel: {
      // Counted before calling point so that a missing delta gets a message naming all three
      // arguments.
      if (args.size() != 3) {
        reason = "wheel takes X Y DELTA";
        return false;
      }
      if (!point(3, 3)) return false;
      long delta = 0;
      if (!ParseLong(args[2], -kMaxCoordinate, kMaxCoordinate, delta)) {
        reason = "bad wheel delta \"" + args[2] + "\"";
        return false;
      }
      event.amount = static_cast<int>(delta);
      return true;
    }
    case ViewerEventKind::Key:
    case ViewerEventKind::KeyDown:
    case ViewerEventKind::KeyUp: {
      UINT key = 0;
      // The count test short-circuits, so args[0] is read only when it exists.
      if (args.size() != 1 || !ParseKey(args[0], key)) {
        reason = word + " takes one key (a name, a letter or digit, or a number from 1 to 0xFE)";
        return false;
      }
      event.amount = static_cast<int>(key);
      return true;
    }
    case ViewerEventKind::Char: {
      // Everything after the word, blanks inside kept.
      const std::size_t start = line.find_first_not_of(" \t", line.find(word) + word.size());
      if (start == std::string::npos) {
        reason = "char takes the text to type";
        return false;
      }
      event.text = plat::Utf8ToWide(line.substr(start));
      return true;
    }
    case ViewerEventKind::Wait: {
      long ms = 0;
      if (args.size() != 1 || !ParseLong(args[0], 0, kMaxWaitMs, ms)) {
        // The limit is spelled out in this message, so it has to change together with kMaxWaitMs.
        reason = "wait takes milliseconds from 0 to 600000";
        return false;
      }
      event.amount = static_cast<int>(ms);
      return true;
    }
    case ViewerEventKind::Shot:
      if (args.size() > 1) {
        reason = "shot takes at most a name";
        return false;
      }
      // With no name given, text stays empty.
      if (!args.empty()) {
        for (char c : args[0]) {
          if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
            reason = "a shot's name holds letters, digits, \"-\" and \"_\" only";
            return false;
          }
        }
        event.text = plat::Utf8ToWide(args[0]);
      }
      return true;
  }
  // Every kind returns inside the switch; this only gives the function a result on the remaining
  // path.
  return false;
}

}  // namespace

// Appends to events without clearing it, so entries the caller already had stay in front.
bool ParseEventScript(const std::string& text, std::vector<ViewerEvent>& events, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before the skip below, so blank and comment lines still count and the numbers match
    // the file.
    ++number;
    // getline removes only the "\n". In a file with "\r\n" endings the "\r" would otherwise become
    // part of the text of a char event.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    // A fresh event for each line, so no button, amount or text carries over from the line before.
    ViewerEvent event;
    event.line = number;
    std::string reason;
    if (!ParseLine(line, event, reason)) {
      error = std::to_string(number) + ": " + reason;
      return false;
    }
    events.push_back(event);
  }
  return true;
}

bool LoadEventScript(const std::wstring& path, std::vector<ViewerEvent>& events, std::string& error) {
  std::vector<std::uint8_t> bytes;
  const std::string shown = plat::WideToUtf8(path);
  const std::string problem = UnreadableReason(path);
  // The read is tried only if UnreadableReason found no problem; if the read itself then fails,
  // the message falls back to "read error".
  if (!problem.empty() || !plat::ReadWholeFile(path, bytes)) {
    error = shown + ": cannot read the events file: " + (problem.empty() ? "read error" : problem);
    return false;
  }
  std::string reason;
  if (!ParseEventScript(std::string(bytes.begin(), bytes.end()), events, reason)) {
    // No blank after the colon, because reason already starts with the line number, as in "path:7:
    // reason".
    error = shown + ":" + reason;
    return false;
  }
  return true;
}

}  // namespace Orvic::Viewer
