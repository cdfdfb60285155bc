/*
 * Swaps its own callbacks into the platform's debug hooks for the object's lifetime, with one
 * mutex guarding what they record against reads from other threads.
 */
#include "DebugCapture.h"

#include <utility>

namespace OrvicTest {

DebugCapture::DebugCapture() {
  m_previousSink = plat::SetDebugSink([this](const std::wstring& line) { Record(line); });
  m_previousBreakHandler = plat::SetDebugBreakHandler([this] { CountBreak(); });
}

DebugCapture::~DebugCapture() {
  // Both callbacks hold this object's address, so they must be replaced before its members are
  // destroyed.
  plat::SetDebugBreakHandler(std::move(m_previousBreakHandler));
  plat::SetDebugSink(std::move(m_previousSink));
}

std::vector<std::wstring> DebugCapture::lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

int DebugCapture::breaks() const {
  std::lock_guard lock(m_mutex);
  return m_breaks;
}

void DebugCapture::clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
  m_breaks = 0;
}

void DebugCapture::Record(const std::wstring& line) {
  std::lock_guard lock(m_mutex);
  m_lines.push_back(line);
}

void DebugCapture::CountBreak() {
  std::lock_guard lock(m_mutex);
  ++m_breaks;
}

}  // namespace OrvicTest
