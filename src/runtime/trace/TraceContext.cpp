#include "runtime/trace/TraceContext.h"

#include <atomic>
#include <cwchar>
#include <limits>
#include <string>
#include <type_traits>

#include "runtime/component/FactoryClient.h"

namespace Orvic {

namespace {

// Module-wide state, shared by every channel of the module. The line number and the byte
// counter change under a channel's lock; they are atomic as well because a channel may have
// been handed no lock at all.
std::atomic<int> g_processId{-1};
std::atomic<int> g_lineNumber{1};
std::atomic<std::uint32_t> g_byteCounter{0};

// The factory a channel registers with, found once: finding it walks every loaded module, and
// a component makes its channel each time one is created. The factory module answers the same
// process-wide object while it is loaded, and it stays loaded while the modules it loaded (this
// one among them) are. A search that finds nothing is not kept: the factory may load later.
std::atomic<IComponentFactory*> g_foundFactory{nullptr};

IComponentFactory* FindFactoryDefault() {
  if (IComponentFactory* kept = g_foundFactory.load(std::memory_order_acquire)) return kept;
  IComponentFactory* found = Orvic::FindLoadedFactory();
  if (found != nullptr) g_foundFactory.store(found, std::memory_order_release);
  return found;
}
std::atomic<TraceContext::FactoryFinder> g_findFactory{&FindFactoryDefault};

IComponentFactory* FindFactory() { return g_findFactory.load()(); }

bool IsValidFile(HANDLE file) { return file != INVALID_HANDLE_VALUE && file != nullptr; }

// Appends text after the first length characters of buffer, as far as it fits below
// capacity, and keeps the buffer terminated.
void AppendCut(wchar_t* buffer, std::size_t capacity, std::size_t& length, const wchar_t* text) {
  while (*text && length + 1 < capacity) buffer[length++] = *text++;
  buffer[length] = L'\0';
}

// Formats into buffer and keeps it terminated whatever the formatter answers: a result that
// does not fit, or an argument that cannot be converted, leaves what was written before it.
std::size_t FormatCut(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...) {
  buffer[0] = L'\0';
  va_list args;
  va_start(args, format);
  const int written = std::vswprintf(buffer, capacity, format, args);
  va_end(args);
  if (written < 0) buffer[capacity - 1] = L'\0';
  return std::wcslen(buffer);
}

class LockScope {
 public:
  explicit LockScope(plat::CRITICAL_SECTION* lock) : m_pLock(lock) {
    if (m_pLock) plat::EnterCriticalSection(m_pLock);
  }
  ~LockScope() {
    if (m_pLock) plat::LeaveCriticalSection(m_pLock);
  }
  LockScope(const LockScope&) = delete;
  LockScope& operator=(const LockScope&) = delete;

 private:
  plat::CRITICAL_SECTION* m_pLock = nullptr;
};

}  // namespace

TraceContext::TraceContext(std::uint32_t componentId) : m_componentId(componentId) {
  static_assert(std::is_standard_layout_v<TraceContext>);
  static_assert(offsetof(TraceContext, m_debugMask) == 0, "the factory writes the debug mask at the channel's address");

  int unknown = -1;
  g_processId.compare_exchange_strong(unknown, static_cast<int>(plat::GetCurrentProcessId()));

  IComponentFactory* factory = FindFactory();
  if (!factory) return;
  TraceContextInfo* info = nullptr;
  factory->RegisterTraceContext(L"", m_componentId, this, &m_fileMask, &info);
  if (info) {
    m_pLock = static_cast<plat::CRITICAL_SECTION*>(info->lock);
    m_hFile = info->file;
    m_sizeLimit = info->sizeLimit;
  }
}

void TraceContext::Trace(const wchar_t* format, ...) {
  const bool toDebugger = (m_debugMask & kTraceBit) != 0;
  const bool toFile = (m_fileMask & kTraceBit) != 0;
  if (!toDebugger && !toFile) return;
  va_list args;
  va_start(args, format);
  Output(toDebugger, toFile, kTraceCategory, format, args);
  va_end(args);
}

void TraceContext::Error(const wchar_t* format, ...) {
  const bool toDebugger = (m_debugMask & kErrorBit) != 0;
  const bool toFile = (m_fileMask & kErrorBit) != 0;
  if (!toDebugger && !toFile) return;
  va_list args;
  va_start(args, format);
  Output(toDebugger, toFile, kErrorCategory, format, args);
  va_end(args);
}

void TraceContext::Output(bool toDebugger, bool toFile, const wchar_t* category, const wchar_t* format,
                          va_list args) {
  if (!toDebugger && !toFile) return;
  wchar_t line[kLineChars];
  FormatTraceLine(line, kLineChars, category, format, args);
  if (toDebugger) plat::OutputDebugStringW(line);
  if (toFile) WriteLine(line);
}

wchar_t* TraceContext::FormatTraceLine(wchar_t* buffer, std::size_t bufferSize, const wchar_t* category,
                                       const wchar_t* format, va_list args) const {
  if (!buffer || bufferSize == 0) return buffer;
  // The caller's text is expanded on its own first: pasting the raw format into the prefix and
  // cutting that would let a cut land inside a conversion and read the wrong arguments.
  wchar_t message[kLineChars] = {};
  if (format && std::vswprintf(message, kLineChars, format, args) < 0) message[kLineChars - 1] = L'\0';

  std::size_t length = FormatCut(buffer, bufferSize, kTraceLinePrefixFormat,
                                 static_cast<int>(plat::GetCurrentThreadId()), static_cast<int>(m_componentId),
                                 category ? category : L"");
  AppendCut(buffer, bufferSize, length, message);
  AppendCut(buffer, bufferSize, length, L"\n");
  return buffer;
}

wchar_t* TraceContext::FormatLogFileLine(const wchar_t* text, wchar_t* buffer, std::size_t bufferSize) {
  if (!buffer || bufferSize == 0) return buffer;
  SYSTEMTIME now;
  plat::GetLocalTime(&now);
  std::size_t length = FormatCut(buffer, bufferSize, kFileLinePrefixFormat, g_lineNumber.fetch_add(1),
                                 static_cast<int>(now.wHour), static_cast<int>(now.wMinute),
                                 static_cast<int>(now.wSecond), g_processId.load());
  AppendCut(buffer, bufferSize, length, text ? text : L"");
  return buffer;
}

void TraceContext::WriteLine(const wchar_t* text) {
  LockScope lock(m_pLock);
  if (!IsValidFile(m_hFile)) return;

  if (!plat::SetFilePointerEx(m_hFile, 0, nullptr, plat::FILE_END)) {
    const DWORD code = plat::GetLastError();
    if (code != 0) {
      wchar_t message[kLineChars];
      FormatCut(message, kLineChars, kSeekFailedFormat, static_cast<int>(code));
      plat::OutputDebugStringW(message);
      return;
    }
  }

  wchar_t line[kLineChars];
  FormatLogFileLine(text, line, kLineChars);
  const std::string bytes = plat::WideToUtf16LeBytes(line);
  const std::uint64_t size = bytes.size();

  // Compared in 64 bits: a counter near the 32-bit top must not wrap below the limit.
  if (g_byteCounter.load() + size > m_sizeLimit) {
    if (IComponentFactory* factory = FindFactory()) {
      m_hFile = factory->RenewLogFile();
      g_byteCounter.store(0);
    }
  }
  if (!IsValidFile(m_hFile)) return;

  DWORD written = 0;
  if (!plat::WriteFile(m_hFile, bytes.data(), static_cast<DWORD>(size), &written, nullptr)) written = 0;
  const std::uint64_t total = std::uint64_t{g_byteCounter.load()} + written;
  g_byteCounter.store(static_cast<std::uint32_t>(
      total > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max() : total));
}

int TraceContext::GetLineNumber() { return g_lineNumber.load(); }

std::uint32_t TraceContext::GetByteCounter() { return g_byteCounter.load(); }

TraceContext::FactoryFinder TraceContext::SetFactoryFinderForTest(FactoryFinder finder) {
  g_foundFactory.store(nullptr, std::memory_order_release);
  return g_findFactory.exchange(finder ? finder : &FindFactoryDefault);
}

}  // namespace Orvic
