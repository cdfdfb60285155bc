// Every Lua step that can raise an error (including running out of memory) runs inside a
// protected C function. Lua unwinds with longjmp, so those functions hold no C++ objects with
// destructors: they work on plain frames that the caller prepares and reads back.
#include "share/CLuaScriptHost.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "platform/Kernel.h"
#include "share/ScriptArgs.h"

namespace Orvic::Host {

namespace {

// Longest type name of an object record, as the record's buffer holds it.
constexpr std::size_t kMaxTypeNameBytes = sizeof(ScriptObjectArg::szTypeName);

int OpenLibraries(lua_State* L) {
  luaL_openlibs(L);
  return 0;
}

struct LoadFrame {
  const char* nativePath = nullptr;
};

// Runs the file's chunk with globals of its own that fall back to the real ones; only when the
// whole chunk ran are its globals moved into the real global table and the chunk's functions
// rebound to it, so a failing file leaves nothing behind.
int ProtectedLoad(lua_State* L) {
  auto* frame = static_cast<LoadFrame*>(lua_touserdata(L, 1));
  if (luaL_loadfilex(L, frame->nativePath, "t") != LUA_OK) return lua_error(L);
  int chunk = lua_gettop(L);

  lua_newtable(L);  // the chunk's own globals
  int env = lua_gettop(L);
  lua_newtable(L);
  lua_pushglobaltable(L);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, env);
  lua_pushvalue(L, env);
  // _ENV, the first upvalue of every text chunk; functions the chunk defines share it.
  if (!lua_setupvalue(L, chunk, 1)) lua_pop(L, 1);

  lua_pushvalue(L, chunk);
  lua_call(L, 0, 0);

  lua_pushglobaltable(L);
  int globals = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, env) != 0) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, globals);
  }
  lua_pushvalue(L, globals);
  if (!lua_setupvalue(L, chunk, 1)) lua_pop(L, 1);
  return 0;
}

enum class CallOutcome { Pending, Missing, Ran };

struct CallFrame {
  const char* name = nullptr;
  const ScriptArg* args = nullptr;
  std::size_t count = 0;
  CallOutcome outcome = CallOutcome::Pending;
};

void PushArgument(lua_State* L, const ScriptArg& arg) {
  switch (arg.kind) {
    case ScriptArgKind::Object:
      if (!arg.object) {
        lua_pushnil(L);
        break;
      }
      lua_createtable(L, 0, 2);
      lua_pushinteger(L, static_cast<lua_Integer>(reinterpret_cast<std::intptr_t>(arg.object->pObject)));
      lua_setfield(L, -2, "ptr");
      lua_pushlstring(L, arg.object->szTypeName, strnlen(arg.object->szTypeName, kMaxTypeNameBytes));
      lua_setfield(L, -2, "type");
      break;
    case ScriptArgKind::Integer:
      lua_pushinteger(L, static_cast<lua_Integer>(arg.integer));
      break;
    case ScriptArgKind::String:
      if (arg.text) {
        lua_pushstring(L, arg.text);
      } else {
        lua_pushnil(L);
      }
      break;
    case ScriptArgKind::Boolean:
      lua_pushboolean(L, arg.boolean ? 1 : 0);
      break;
    default:
      break;
  }
}

// A float as an integer, truncated toward zero and clamped; false for NaN.
bool FloatToInteger(lua_Number value, std::int64_t& out) {
  if (std::isnan(value)) return false;
  lua_Number t = std::trunc(value);
  if (t >= 9.2233720368547758e18) {
    out = std::numeric_limits<std::int64_t>::max();
  } else if (t <= -9.2233720368547758e18) {
    out = std::numeric_limits<std::int64_t>::min();
  } else {
    out = static_cast<std::int64_t>(t);
  }
  return true;
}

bool NumberAt(lua_State* L, int index, std::int64_t& out) {
  int isInteger = 0;
  lua_Integer i = lua_tointegerx(L, index, &isInteger);
  if (isInteger) {
    out = i;
    return true;
  }
  int isNumber = 0;
  lua_Number n = lua_tonumberx(L, index, &isNumber);
  return isNumber && FloatToInteger(n, out);
}

void WriteResult(lua_State* L, int index, const ScriptArg& result) {
  int type = lua_type(L, index);
  if (type == LUA_TNIL || type == LUA_TNONE) return;
  std::int64_t number = 0;
  switch (result.kind) {
    case ScriptArgKind::OutInteger:
      if (type == LUA_TBOOLEAN) {
        WriteScriptBoolean(result, lua_toboolean(L, index) != 0);
      } else if ((type == LUA_TNUMBER || type == LUA_TSTRING) && NumberAt(L, index, number)) {
        WriteScriptInteger(result, number);
      }
      break;
    case ScriptArgKind::OutBoolean:
      if (type == LUA_TNUMBER) {
        WriteScriptBoolean(result, lua_tonumber(L, index) != 0);
      } else {
        WriteScriptBoolean(result, lua_toboolean(L, index) != 0);
      }
      break;
    case ScriptArgKind::OutString:
      if (type == LUA_TBOOLEAN) {
        WriteScriptBoolean(result, lua_toboolean(L, index) != 0);
      } else if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);  // converts a number in place
        WriteScriptText(result, std::string_view(text, length));
      }
      break;
    default:
      break;
  }
}

int ProtectedCall(lua_State* L) {
  auto* frame = static_cast<CallFrame*>(lua_touserdata(L, 1));
  lua_settop(L, 1);
  if (lua_getglobal(L, frame->name) != LUA_TFUNCTION) {
    frame->outcome = CallOutcome::Missing;
    return 0;
  }
  int argCount = 0;
  int resultCount = 0;
  for (std::size_t i = 0; i < frame->count; ++i) {
    if (IsScriptResult(frame->args[i].kind)) {
      ++resultCount;
    } else {
      ++argCount;
    }
  }
  luaL_checkstack(L, argCount + resultCount + 2, "too many script arguments");
  for (std::size_t i = 0; i < frame->count; ++i) {
    if (!IsScriptResult(frame->args[i].kind)) PushArgument(L, frame->args[i]);
  }
  lua_call(L, argCount, resultCount);
  frame->outcome = CallOutcome::Ran;

  int index = 2;  // the results follow the frame pointer
  for (std::size_t i = 0; i < frame->count; ++i) {
    if (IsScriptResult(frame->args[i].kind)) WriteResult(L, index++, frame->args[i]);
  }
  return 0;
}

}  // namespace

CLuaScriptHost::CLuaScriptHost(ILogger* logger) : m_logger(logger) {
  m_state = luaL_newstate();
  if (!m_state) return;
  lua_pushcfunction(m_state, OpenLibraries);
  if (lua_pcall(m_state, 0, 0, 0) != LUA_OK) {
    LogFailure("[Lua] Cannot open the standard libraries: " + PopErrorText());
  }
}

CLuaScriptHost::~CLuaScriptHost() {
  if (m_state) lua_close(m_state);
}

void CLuaScriptHost::SetLogger(ILogger* logger) {
  std::lock_guard lock(m_mutex);
  m_logger = logger;
}

void CLuaScriptHost::LogFailure(const std::string& text) {
  if (!m_logger) return;
  std::wstring line = plat::Utf8ToWide(text);
  m_logger->Log(line.c_str(), 0);
}

std::string CLuaScriptHost::PopErrorText() {
  std::string text;
  switch (lua_type(m_state, -1)) {
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* s = lua_tolstring(m_state, -1, &length);
      text.assign(s, length);
      break;
    }
    case LUA_TNUMBER: {
      // Formatting here, not by Lua: converting in place could fail outside protection.
      int isInteger = 0;
      lua_Integer i = lua_tointegerx(m_state, -1, &isInteger);
      text = isInteger ? std::to_string(i) : std::to_string(lua_tonumber(m_state, -1));
      break;
    }
    default:
      text = std::string("(error object is a ") + lua_typename(m_state, lua_type(m_state, -1)) + " value)";
      break;
  }
  lua_pop(m_state, 1);
  return text;
}

int CLuaScriptHost::LoadScript(const char* path) {
  std::lock_guard lock(m_mutex);
  std::string shown = path ? path : "";
  if (shown.empty()) {
    LogFailure("[Lua] Cannot load script \"\": no file name");
    return 0;
  }
  if (!m_state) {
    LogFailure("[Lua] Cannot load script \"" + shown + "\": no Lua state");
    return 0;
  }
  std::string native = plat::ToNativePath(plat::Utf8ToWide(shown));
  LoadFrame frame;
  frame.nativePath = native.c_str();
  int top = lua_gettop(m_state);
  lua_pushcfunction(m_state, ProtectedLoad);
  lua_pushlightuserdata(m_state, &frame);
  int status = lua_pcall(m_state, 1, 0, 0);
  if (status != LUA_OK) {
    LogFailure("[Lua] Cannot load script \"" + shown + "\": " + PopErrorText());
  }
  lua_settop(m_state, top);
  return status == LUA_OK ? 1 : 0;
}

int CLuaScriptHost::CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) {
  std::lock_guard lock(m_mutex);
  // Named in failure lines only: not copied for a call that runs.
  const std::string_view shownName = name ? name : "";
  if (shownName.empty()) {
    LogFailure("[Lua] No script function \"\"");
    return 0;
  }
  std::string problem;
  if (!ScriptArgsMatchSignature(signature, args, count, problem)) {
    LogFailure("[Lua] Arguments of \"" + std::string(shownName) + "\" do not fit signature \"" +
               std::string(signature ? signature : "") + "\": " + problem);
    return 0;
  }
  if (!m_state) {
    LogFailure("[Lua] Cannot call \"" + std::string(shownName) + "\": no Lua state");
    return 0;
  }

  CallFrame frame;
  frame.name = name;
  frame.args = args;
  frame.count = count;
  int top = lua_gettop(m_state);
  lua_pushcfunction(m_state, ProtectedCall);
  lua_pushlightuserdata(m_state, &frame);
  int status = lua_pcall(m_state, 1, 0, 0);
  int answer = 0;
  if (status != LUA_OK) {
    LogFailure("[Lua] Script function \"" + std::string(shownName) + "\" failed: " + PopErrorText());
  } else if (frame.outcome == CallOutcome::Missing) {
    LogFailure("[Lua] No script function \"" + std::string(shownName) + "\"");
  } else {
    answer = 1;
  }
  lua_settop(m_state, top);
  return answer;
}

UINT CLuaScriptHost::GetCodePage() { return plat::CP_UTF8; }

}  // namespace Orvic::Host
