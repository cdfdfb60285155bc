// The process logger of the stand-in host: keeps every line in memory for tests and can echo
// them to standard error for programs.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/SharedServices.h"

namespace Orvic::Host {

struct LoggedLine {
  std::wstring text;
  int level = 0;
};

class CConsoleLogger final : public ILogger {
 public:
  explicit CConsoleLogger(bool echo = false) : m_echo(echo) {}

  // Records the line (a null text as empty) and echoes it when asked; the text is not formatted.
  void Log(const wchar_t* text, int level) override;

  // Whether lines also go to standard error (as UTF-8, with a line feed added when missing),
  // and up to which level (0 errors ... 3 the event trace); every line is recorded either way.
  void SetEcho(bool echo, int maxLevel = kEchoEveryLevel);

  static constexpr int kEchoEveryLevel = 0x7FFFFFFF;
  // Copies of the lines recorded so far, oldest first.
  std::vector<LoggedLine> GetLines() const;
  std::size_t GetLineCount() const;
  // True when a recorded line contains the fragment (at the level, or at any level for -1).
  bool Contains(std::wstring_view fragment, int level = -1) const;
  void Clear();

 private:
  mutable std::mutex m_mutex;
  bool m_echo = false;
  int m_echoMaxLevel = kEchoEveryLevel;
  std::vector<LoggedLine> m_lines;
};

}  // namespace Orvic::Host
