/*
 * Matches a script call's arguments to the letters of its signature, and converts an answer to the
 * type the receiving argument asks for. LetterKind holds the letter table for both checks:
 * FitsInPlace settles a good call without building anything, and ScriptArgsMatchSignature goes on
 * to ParseScriptSignature only to word the problem. The writers switch on the argument's own kind,
 * not on a signature, and integer or boolean answers bound for text pass through WriteScriptText,
 * which cuts them to the buffer.
 */
#include "share/ScriptArgs.h"

#include <cstring>
#include <limits>

namespace Orvic::Host {

namespace {

const char* KindName(ScriptArgKind kind) {
  switch (kind) {
    case ScriptArgKind::Object: return "object";
    case ScriptArgKind::Integer: return "integer";
    case ScriptArgKind::String: return "string";
    case ScriptArgKind::Boolean: return "boolean";
    case ScriptArgKind::OutInteger: return "integer result";
    case ScriptArgKind::OutBoolean: return "boolean result";
    case ScriptArgKind::OutString: return "string result";
  }
  return "?";
}

// Compares in 64 bits before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The kind a signature letter calls for before or after the '>'; false for a letter that is
// none ('o' only before it).
bool LetterKind(char c, bool results, ScriptArgKind& kind) {
  switch (c) {
    case 'o':
      kind = ScriptArgKind::Object;
      // kind is already set when this answers false, so callers must look at the answer before
      // using it.
      return !results;
    case 'i':
      kind = results ? ScriptArgKind::OutInteger : ScriptArgKind::Integer;
      return true;
    case 's':
      kind = results ? ScriptArgKind::OutString : ScriptArgKind::String;
      return true;
    case 'b':
      kind = results ? ScriptArgKind::OutBoolean : ScriptArgKind::Boolean;
      return true;
    default:
      return false;
  }
}

// Every call checks its arguments: those that fit are told so walking the letters once, with
// no list of kinds made; only a misfit is parsed again to say why.
bool FitsInPlace(const char* signature, const ScriptArg* args, std::size_t count) {
  if (!signature) return count == 0;
  bool results = false;
  std::size_t i = 0;
  for (const char* p = signature; *p; ++p) {
    if (*p == '>') {
      if (results) return false;
      results = true;
      continue;
    }
    ScriptArgKind kind{};
    // The order matters: i == count and the null test come before args[i] is read, so a signature
    // longer than the argument list never reads past its end.
    if (!LetterKind(*p, results, kind) || i == count || !args || args[i].kind != kind) return false;
    ++i;
  }
  // Catches surplus arguments: "is" with three arguments leaves i at 2, which is not 3.
  return i == count;
}

}  // namespace

// After a failure kinds still holds what came before the bad letter. problem is written only on
// failure, so a success leaves its old text in place.
bool ParseScriptSignature(const char* signature, std::vector<ScriptArgKind>& kinds, std::string& problem) {
  kinds.clear();
  if (!signature) return true;
  bool results = false;
  for (const char* p = signature; *p; ++p) {
    char c = *p;
    if (c == '>') {
      if (results) {
        problem = "'>' appears twice";
        return false;
      }
      results = true;
      continue;
    }
    ScriptArgKind kind{};
    if (!LetterKind(c, results, kind)) {
      problem = std::string("unknown letter '") + c + "'" + (results ? " among the results" : "");
      return false;
    }
    kinds.push_back(kind);
  }
  return true;
}

bool ScriptArgsMatchSignature(const char* signature, const ScriptArg* args, std::size_t count, std::string& problem) {
  if (FitsInPlace(signature, args, count)) return true;
  std::vector<ScriptArgKind> kinds;
  if (!ParseScriptSignature(signature, kinds, problem)) return false;
  // The count is settled before any kind is compared, so the loop below can index both lists with
  // one i.
  if (count != kinds.size()) {
    problem = "the signature has " + std::to_string(kinds.size()) + " letters but " + std::to_string(count) +
              " arguments were given";
    return false;
  }
  if (count > 0 && !args) {
    problem = "no argument array";
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (args[i].kind != kinds[i]) {
      // Positions count from 1 and '>' takes none: in "i>b" the boolean result is argument 2.
      problem = "argument " + std::to_string(i + 1) + " is a " + KindName(args[i].kind) + ", the signature wants a " +
                KindName(kinds[i]);
      return false;
    }
  }
  return true;
}

void WriteScriptInteger(const ScriptArg& result, std::int64_t value) {
  switch (result.kind) {
    case ScriptArgKind::OutInteger:
      if (result.outInt) *result.outInt = ClampToInt(value);
      break;
    case ScriptArgKind::OutBoolean:
      if (result.outInt) *result.outInt = value != 0 ? 1 : 0;
      break;
    case ScriptArgKind::OutString:
      WriteScriptText(result, std::to_string(value));
      break;
    default:
      break;
  }
}

void WriteScriptBoolean(const ScriptArg& result, bool value) {
  switch (result.kind) {
    case ScriptArgKind::OutInteger:
    case ScriptArgKind::OutBoolean:
      if (result.outInt) *result.outInt = value ? 1 : 0;
      break;
    case ScriptArgKind::OutString:
      WriteScriptText(result, value ? "true" : "false");
      break;
    default:
      break;
  }
}

void WriteScriptText(const ScriptArg& result, std::string_view text) {
  if (result.kind != ScriptArgKind::OutString || !result.outText || result.outTextCapacity == 0) return;
  // One byte is kept for the terminator. The zero capacity refused above would otherwise turn into
  // a huge limit here.
  std::size_t n = Utf8PrefixLength(text, result.outTextCapacity - 1);
  if (n > 0) std::memcpy(result.outText, text.data(), n);
  result.outText[n] = '\0';
}

// For "aé" (61 C3 A9) and a limit of 2, text[2] is a continuation byte, so n drops to 1, where C3
// starts a character, and only "a" is kept. Reading text[limit] is in range because the text is
// longer than limit.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t n = limit;
  // Step back over continuation bytes (10xxxxxx) to the start of the character that was cut.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace Orvic::Host
