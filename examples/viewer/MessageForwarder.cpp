#include "MessageForwarder.h"

#include <cstdint>

#include "orvic/IMessageSink.h"

namespace Orvic::Viewer {

namespace {

// The message set's keys, as the library's message sinks read them.
constexpr std::uint32_t kSetMessage = 0;
constexpr std::uint32_t kSetWParam = 1;
constexpr std::uint32_t kSetLParam = 2;
constexpr std::uint32_t kSetResult = 3;

}  // namespace

bool MessageForwarder::Forward(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The library keeps its sink while a message it routes runs, even when a handler lets the
  // library go meanwhile; the next message then finds no sink.
  IMessageSink* sink = m_sink;
  if (sink == nullptr) return false;
  if (m_depth == m_sets.size()) m_sets.push_back(std::make_unique<MessageSet>());
  MessageSet& set = *m_sets[m_depth];
  set.Clear();
  set.SetInt(kSetMessage, static_cast<int>(msg));
  set.SetDWord(kSetWParam, static_cast<DWORD_PTR>(wParam));
  set.SetDWord(kSetLParam, static_cast<DWORD_PTR>(lParam));
  set.SetDWord(kSetResult, 0);
  struct Nested {
    std::size_t& depth;
    explicit Nested(std::size_t& d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
  } nested(m_depth);
  if (sink->OnMessage(&set) == 0) return false;
  result = static_cast<LRESULT>(set.GetDWord(kSetResult, 0));
  return true;
}

}  // namespace Orvic::Viewer
