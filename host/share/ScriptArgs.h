// Checking a script call's typed arguments against its signature, and writing results back
// through the caller's pointers. Shared by every script host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/SharedServices.h"

namespace Orvic::Host {

// The kinds a signature's letters call for, in order ('o' 'i' 's' 'b' before '>', 'i' 'b' 's'
// after it). False, with a reason, when a letter is unknown or '>' appears twice. A null
// signature has no letters.
bool ParseScriptSignature(const char* signature, std::vector<ScriptArgKind>& kinds, std::string& problem);

// True for the kinds that carry a result back (the letters after '>').
inline bool IsScriptResult(ScriptArgKind kind) {
  return kind == ScriptArgKind::OutInteger || kind == ScriptArgKind::OutBoolean || kind == ScriptArgKind::OutString;
}

// True when the arguments are exactly what the signature calls for; otherwise false with a reason.
bool ScriptArgsMatchSignature(const char* signature, const ScriptArg* args, std::size_t count, std::string& problem);

// Writes an integer answer: OutInteger gets it clamped to int, OutBoolean 1 or 0, OutString its
// decimal text. Other kinds and null pointers are left alone.
void WriteScriptInteger(const ScriptArg& result, std::int64_t value);
// Writes a boolean answer: OutInteger and OutBoolean get 1 or 0, OutString "true" or "false".
void WriteScriptBoolean(const ScriptArg& result, bool value);
// Writes a text answer into an OutString buffer, cut to capacity - 1 bytes at a UTF-8 character
// boundary and terminated. Other kinds are left alone.
void WriteScriptText(const ScriptArg& result, std::string_view text);

// The longest prefix of text that fits in limit bytes without cutting a UTF-8 sequence.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit);

}  // namespace Orvic::Host
