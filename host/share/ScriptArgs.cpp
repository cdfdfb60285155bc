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

int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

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
    if (!results && c == 'o') {
      kinds.push_back(ScriptArgKind::Object);
    } else if (c == 'i') {
      kinds.push_back(results ? ScriptArgKind::OutInteger : ScriptArgKind::Integer);
    } else if (c == 's') {
      kinds.push_back(results ? ScriptArgKind::OutString : ScriptArgKind::String);
    } else if (c == 'b') {
      kinds.push_back(results ? ScriptArgKind::OutBoolean : ScriptArgKind::Boolean);
    } else {
      problem = std::string("unknown letter '") + c + "'" + (results ? " among the results" : "");
      return false;
    }
  }
  return true;
}

bool ScriptArgsMatchSignature(const char* signature, const ScriptArg* args, std::size_t count, std::string& problem) {
  std::vector<ScriptArgKind> kinds;
  if (!ParseScriptSignature(signature, kinds, problem)) return false;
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
  std::size_t n = Utf8PrefixLength(text, result.outTextCapacity - 1);
  if (n > 0) std::memcpy(result.outText, text.data(), n);
  result.outText[n] = '\0';
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t n = limit;
  // Step back over continuation bytes (10xxxxxx) to the start of the character that was cut.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace Orvic::Host
