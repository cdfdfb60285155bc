// The process-wide service object and its services. Another module of the process creates
// it and publishes it under the name "<pid>ZUB_Share_Mem" in the platform's registry of named
// objects; this module only looks it up.
#pragma once

#include "orvic/WinTypes.h"

// Levels of the process logger's lines.
constexpr int kLogLevelFailure = 0;
constexpr int kLogLevelNote = 1;
constexpr int kLogLevelTiming = 2;
constexpr int kLogLevelDebug = 3;

// The process logger: writes the text unchanged, without formatting.
struct ILogger {
  // Writes one line at a level (0 failures, 1 notes, 2 timings, 3 debug lines).
  virtual void Log(const wchar_t* text, int level) = 0;
  // Whether a line at the level would be kept or shown anywhere; 0 tells a caller it may skip
  // building the line. A logger that does not say takes every line, as loggers written before
  // the question do: they are handed lines of every level, the event trace included. The body
  // keeps the slot where it is, after Log.
  virtual BOOL WantsLevel(int /*level*/) { return 1; }

 protected:
  ~ILogger() = default;
};

// The record passed for the signature letter 'o'.
struct ScriptObjectArg {
  void* pObject = nullptr;
  char szTypeName[64] = {};
};

// One argument of a script call. The letters of a signature map to kinds in order; the
// letters after '>' name results, written through the pointers the caller passes.
enum class ScriptArgKind : std::uint8_t {
  Object,      // 'o': record pointer
  Integer,     // 'i': 64-bit integer
  String,      // 's': 8-bit text (UTF-8)
  Boolean,     // 'b': true or false
  OutInteger,  // 'i' after '>': int written by the script's answer
  OutBoolean,  // 'b' after '>': BOOL written by the script's answer
  OutString,   // 's' after '>': 8-bit text copied into a caller buffer
};

struct ScriptArg {
  ScriptArgKind kind = ScriptArgKind::Integer;
  const ScriptObjectArg* object = nullptr;  // Object
  std::int64_t integer = 0;                 // Integer
  const char* text = nullptr;               // String
  bool boolean = false;                     // Boolean
  int* outInt = nullptr;                    // OutInteger, OutBoolean
  char* outText = nullptr;                  // OutString: buffer
  std::size_t outTextCapacity = 0;          // OutString: buffer size in bytes

  static ScriptArg Obj(const ScriptObjectArg* o) { ScriptArg a; a.kind = ScriptArgKind::Object; a.object = o; return a; }
  static ScriptArg Int(std::int64_t v) { ScriptArg a; a.kind = ScriptArgKind::Integer; a.integer = v; return a; }
  static ScriptArg Str(const char* s) { ScriptArg a; a.kind = ScriptArgKind::String; a.text = s; return a; }
  static ScriptArg Bool(bool v) { ScriptArg a; a.kind = ScriptArgKind::Boolean; a.boolean = v; return a; }
  static ScriptArg OutInt(int* p) { ScriptArg a; a.kind = ScriptArgKind::OutInteger; a.outInt = p; return a; }
  static ScriptArg OutBool(int* p) { ScriptArg a; a.kind = ScriptArgKind::OutBoolean; a.outInt = p; return a; }
  static ScriptArg OutStr(char* buf, std::size_t cap) {
    ScriptArg a; a.kind = ScriptArgKind::OutString; a.outText = buf; a.outTextCapacity = cap; return a;
  }
};

// Loads script files and calls their global functions.
struct IScriptHost {
  // Loads and runs a script file (UTF-8 path); 1 on success, 0 when it is missing or has an
  // error (reported through the logger).
  virtual int LoadScript(const char* path) = 0;
  // Calls a global function with the arguments the signature describes ("oiiiibbb", "oi>b");
  // answers 1 when the function ran, 0 when it is missing, the arguments do not fit the
  // signature or it raised an error (reported through the logger, never thrown).
  virtual int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) = 0;
  // The code page in which 8-bit script results are converted to wide text.
  virtual UINT GetCodePage() = 0;

 protected:
  ~IScriptHost() = default;
};

// The host's virtual file system: files the host added, looked up before the disk.
struct IVirtualFileSystem {
  // Opens a file; answers a handle or -1 when the file is not there.
  virtual std::intptr_t Open(const wchar_t* path) = 0;
  // Reads up to count bytes from the current position; answers the bytes read.
  virtual std::uint32_t Read(std::intptr_t handle, void* buffer, std::uint32_t count) = 0;
  // The size of the open file in bytes (0 for an unknown handle).
  virtual std::uint32_t GetSize(std::intptr_t handle) = 0;
  // Closes the handle.
  virtual void Close(std::intptr_t handle) = 0;

 protected:
  ~IVirtualFileSystem() = default;
};

// The process allocator behind the module allocator's large blocks and chunks.
struct IProcessAllocator {
  // Returns a block of at least size bytes (16-byte aligned) and may raise size to what it
  // handed out; null when it has none.
  virtual void* Alloc(std::uint32_t& size) = 0;
  // Takes back a block with the size Alloc reported.
  virtual void Free(void* block, std::uint32_t size) = 0;

 protected:
  ~IProcessAllocator() = default;
};

// The host's cursor service.
struct ICursorHost {
  // Reserved; does nothing.
  virtual void Reserved1() = 0;
  // The cursor last set through this host, or null.
  virtual HCURSOR GetCurrentCursor() = 0;
  // Shows a cursor for a window (or owner); answers the previous cursor.
  virtual HCURSOR SetCursor(HCURSOR cursor, HWND window) = 0;

 protected:
  ~ICursorHost() = default;
};

// The host's sound player.
struct ISoundPlayer {
  // Plays the sound with a numeric id (the host decides what the id means).
  virtual void PlaySoundId(int soundId) = 0;
  // Plays a sound by name.
  virtual void Play(const wchar_t* name) = 0;

 protected:
  ~ISoundPlayer() = default;
};

// The process-wide service object; each getter answers its service or null.
struct ISharedServiceHost {
  virtual ILogger* GetLogger() = 0;
  virtual IScriptHost* GetScriptHost() = 0;
  virtual IVirtualFileSystem* GetFileSystem() = 0;
  virtual IProcessAllocator* GetAllocator() = 0;
  virtual ICursorHost* GetCursorHost() = 0;
  virtual ISoundPlayer* GetSoundPlayer() = 0;

 protected:
  ~ISharedServiceHost() = default;
};

// Suffix of the name under which the service object is published: "<pid>ZUB_Share_Mem".
inline constexpr const wchar_t* kSharedServiceNameSuffix = L"ZUB_Share_Mem";
