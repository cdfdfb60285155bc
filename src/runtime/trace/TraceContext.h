// A component's log channel. Each component that logs embeds one, bound to its component id;
// at construction the channel asks the factory (only when its module is already loaded) which
// categories it may emit to the debugger output and to the log file, and receives the file,
// the lock and the size limit. The file, its lock and its limit stay the factory's.
//
// Debugger line: "[T<thread id>][M<component id>][<category>]<message>\n"
// File line:     "<line number>\t<hh>:<mm>:<ss>\t[P<process id>]<debugger line>"
// File lines are UTF-16LE without a byte-order mark. Both lines stop at 1,023 characters.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "orvic/IComponent.h"
#include "platform/Kernel.h"

namespace Orvic {

class TraceContext {
 public:
  // Category bits of both masks.
  static constexpr std::uint32_t kErrorBit = 1;
  static constexpr std::uint32_t kTraceBit = 2;
  static constexpr const wchar_t* kErrorCategory = L"Error";
  static constexpr const wchar_t* kTraceCategory = L"Trace";
  // Bytes the module writes to log files before it asks the factory for a new file (40 MiB).
  static constexpr std::uint32_t kDefaultSizeLimit = 0x2800000;
  // Every line is built in buffers of this many characters, the last one kept for the terminator.
  static constexpr std::size_t kLineChars = 1024;
  static constexpr std::size_t kTextFieldChars = 16;
  // Prefix of the debugger line: thread id, component id, category.
  static constexpr const wchar_t* kTraceLinePrefixFormat = L"[T%d][M%d][%ls]";
  // Prefix of the file line: line number, local hour, minute, second, process id.
  static constexpr const wchar_t* kFileLinePrefixFormat = L"%d\t%02d:%02d:%02d\t[P%d]";
  static constexpr const wchar_t* kSeekFailedFormat = L"Set log file pointer at end fail , error id = %d !\n";

  // Registers with the factory when its module is loaded; without it the channel stays silent
  // for its whole life.
  explicit TraceContext(std::uint32_t componentId);
  TraceContext(const TraceContext&) = delete;
  TraceContext& operator=(const TraceContext&) = delete;

  // Emits a line in the category "Trace" where the masks allow; printf-style wide format (wide
  // text arguments use %ls). Costs two mask tests when both outputs are off.
  void Trace(const wchar_t* format, ...);
  // Emits a line in the category "Error" where the masks allow.
  void Error(const wchar_t* format, ...);
  // The path behind Trace and Error: formats once, sends to the debugger output and/or the file.
  void Output(bool toDebugger, bool toFile, const wchar_t* category, const wchar_t* format, va_list args);
  // Builds the debugger line into buffer (at most bufferSize - 1 characters, cut beyond) and
  // answers buffer; the caller's arguments are expanded before the line is joined, so a cut never
  // splits a conversion.
  wchar_t* FormatTraceLine(wchar_t* buffer, std::size_t bufferSize, const wchar_t* category, const wchar_t* format,
                           va_list args) const;
  // Builds the file line for text into buffer (at most bufferSize - 1 characters) with the
  // module's next line number, which it uses up; answers buffer.
  static wchar_t* FormatLogFileLine(const wchar_t* text, wchar_t* buffer, std::size_t bufferSize = kLineChars);
  // Appends one file line under the factory's lock, asking the factory for a new file when the
  // module's byte counter would pass this channel's size limit.
  void WriteLine(const wchar_t* text);

  // The id the channel prints and registered under.
  std::uint32_t GetComponentId() const { return m_componentId; }
  std::uint32_t GetDebugMask() const { return m_debugMask; }
  std::uint32_t GetFileMask() const { return m_fileMask; }
  // The file this channel appends to (the factory's), or INVALID_HANDLE_VALUE.
  HANDLE GetFileHandle() const { return m_hFile; }
  std::uint32_t GetSizeLimit() const { return m_sizeLimit; }

  // The number the module's next file line carries.
  static int GetLineNumber();
  // Bytes written to log files by this module since the last renewal.
  static std::uint32_t GetByteCounter();

  // Test seam: replaces the lookup of the loaded factory (FindLoadedFactory) for channels
  // constructed and files renewed afterwards, so a test can show a process without the factory
  // module or hand in a factory double. Null restores the real lookup; answers the previous one.
  using FactoryFinder = IComponentFactory* (*)();
  static FactoryFinder SetFactoryFinderForTest(FactoryFinder finder);

 private:
  // The factory writes the debug mask through the channel's address: it stays the first word.
  std::uint32_t m_debugMask = 0;
  std::uint32_t m_fileMask = 0;
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
  plat::CRITICAL_SECTION* m_pLock = nullptr;
  std::uint32_t m_sizeLimit = kDefaultSizeLimit;
  // Written by the factory at will; nothing in this module reads them.
  [[maybe_unused]] wchar_t m_szText1[kTextFieldChars] = {};
  [[maybe_unused]] wchar_t m_szText2[kTextFieldChars] = {};
  const std::uint32_t m_componentId;
};

}  // namespace Orvic
