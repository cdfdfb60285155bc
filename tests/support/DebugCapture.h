// Captures the platform's debug output for a test: every debug line is recorded and every
// debug break counted, instead of reaching standard error or stopping the process. The sink
// and break handler that were installed before come back when the capture ends.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Kernel.h"

namespace OrvicTest {

class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  // The lines written so far, in order, exactly as the sink received them.
  std::vector<std::wstring> lines() const;
  // The number of debug breaks so far.
  int breaks() const;
  // Forgets the lines and breaks recorded so far.
  void clear();

 private:
  void Record(const std::wstring& line);
  void CountBreak();

  mutable std::mutex m_mutex;
  std::vector<std::wstring> m_lines;
  int m_breaks = 0;
  plat::DebugSink m_previousSink;
  plat::DebugBreakHandler m_previousBreakHandler;
};

}  // namespace OrvicTest
