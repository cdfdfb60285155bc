// Debug output and debug breaks. Lines go to standard error unless a sink is installed; a
// break never stops the process here (no debugger is assumed), it is reported or handed to
// the installed handler. Sinks and handlers run outside the lock, so one may write debug
// lines itself or be replaced while another thread is inside it.
#include <wchar.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {

struct DebugState {
  std::mutex mutex;
  std::shared_ptr<const DebugSink> sink;
  std::shared_ptr<const DebugBreakHandler> breakHandler;
};

DebugState& State() { return detail::Immortal<DebugState>(); }

void WriteToStandardError(const std::wstring& line) {
  const std::string bytes = WideToUtf8(line);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

template <class T>
T SwapInstalled(std::shared_ptr<const T>& slot, T replacement) {
  auto next = replacement ? std::make_shared<const T>(std::move(replacement)) : nullptr;
  std::shared_ptr<const T> previous;
  {
    std::lock_guard lock(State().mutex);
    previous = std::exchange(slot, std::move(next));
  }
  return previous ? *previous : T();
}

template <class T>
std::shared_ptr<const T> Installed(const std::shared_ptr<const T>& slot) {
  std::lock_guard lock(State().mutex);
  return slot;
}

}  // namespace

void OutputDebugStringW(const wchar_t* text) {
  if (text == nullptr) return;
  const std::wstring line(text, ::wcsnlen(text, kMaxDebugLineChars));
  if (const auto sink = Installed(State().sink)) {
    (*sink)(line);
  } else {
    WriteToStandardError(line);
  }
}

DebugSink SetDebugSink(DebugSink sink) { return SwapInstalled(State().sink, std::move(sink)); }

void DebugBreak() {
  if (const auto handler = Installed(State().breakHandler)) {
    (*handler)();
  } else {
    OutputDebugStringW(L"DebugBreak\n");
  }
}

DebugBreakHandler SetDebugBreakHandler(DebugBreakHandler handler) {
  return SwapInstalled(State().breakHandler, std::move(handler));
}

}  // namespace plat
