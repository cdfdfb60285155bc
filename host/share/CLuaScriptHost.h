// The script host on Lua 5.4: loads script files and calls their global functions with the
// typed arguments a signature describes.
//
// How values travel: 'o' becomes a table {ptr = <address as integer>, type = "<type name>"}
// (nil for a null record), 'i' an integer, 's' a string (nil for a null text), 'b' a boolean.
// Results after '>' are taken from the function's return values in order: for 'i' an integer
// (a float is truncated toward zero, a boolean gives 1 or 0, a numeric string is converted),
// for 'b' a boolean (a number is true unless 0, nil leaves the output alone, any other value is
// true), for 's' a string or number (a boolean gives "true"/"false"), copied with truncation at
// a UTF-8 character boundary and terminated. A missing result leaves its output unchanged.
//
// Errors never leave the host: every Lua step runs protected; failures are written to the
// logger at level 0 and answered with 0.
#pragma once

#include <mutex>
#include <string>

#include "orvic/SharedServices.h"

struct lua_State;

namespace Orvic::Host {

class CLuaScriptHost final : public IScriptHost {
 public:
  // The logger receives the failure lines (it may be null: failures are then silent).
  explicit CLuaScriptHost(ILogger* logger);
  // Closes the Lua state.
  ~CLuaScriptHost();
  CLuaScriptHost(const CLuaScriptHost&) = delete;
  CLuaScriptHost& operator=(const CLuaScriptHost&) = delete;

  // Runs a text script file (UTF-8 path, "\" or "/"); 1 on success. A missing file, a syntax
  // error or a run-time error is logged and answers 0, and the file leaves no globals behind.
  // Precompiled chunks are refused.
  int LoadScript(const char* path) override;
  // Calls a global function; 1 when it ran, 0 (logged) when it is missing, the arguments do not
  // fit the signature or it raised an error.
  int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override;
  // Always CP_UTF8: script texts are UTF-8.
  UINT GetCodePage() override;

  // Changes the logger that receives failure lines.
  void SetLogger(ILogger* logger);

 private:
  void LogFailure(const std::string& text);
  // Takes the error object from the top of the stack as text and pops it.
  std::string PopErrorText();

  std::recursive_mutex m_mutex;
  lua_State* m_state = nullptr;
  ILogger* m_logger = nullptr;
};

}  // namespace Orvic::Host
