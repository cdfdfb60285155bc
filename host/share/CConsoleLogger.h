// The process logger of the stand-in host: keeps the most recent lines in memory for tests and
// can echo lines to standard error for programs. A host runs for hours and logs on every pointer
// move, so what it keeps is bounded: a ring of recent lines, or none when a program reads none.
#pragma once

#include <cstddef>
#include <deque>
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
  // Lines kept by default: far more than a test reads back after clearing.
  static constexpr std::size_t kDefaultRecordCapacity = 1024;
  // Characters kept for each line of capacity: a run of long lines shortens the record
  // instead of growing it (the newest line is always kept whole).
  static constexpr std::size_t kRecordCharsPerLine = 256;
  static constexpr int kEchoEveryLevel = 0x7FFFFFFF;

  explicit CConsoleLogger(bool echo = false) : m_echo(echo) {}

  // Keeps the line (a null text as empty) when recording, dropping the oldest beyond the
  // capacity, and echoes it when asked; the text is not formatted.
  void Log(const wchar_t* text, int level) override;
  // 1 while lines are recorded or the level is echoed; 0 lets a caller skip building the line.
  BOOL WantsLevel(int level) override;

  // Whether lines also go to standard error (as UTF-8, with a line feed added when missing),
  // and up to which level (0 errors ... 3 the event trace); recording is set apart.
  void SetEcho(bool echo, int maxLevel = kEchoEveryLevel);
  // How many recent lines are kept for GetLines and Contains; 0 keeps none, for a program that
  // never reads them. Lowering it drops the oldest lines at once.
  void SetRecordCapacity(std::size_t lines);

  // Copies of the lines kept now, oldest first.
  std::vector<LoggedLine> GetLines() const;
  std::size_t GetLineCount() const;
  // True when a kept line contains the fragment (at the level, or at any level for -1).
  bool Contains(std::wstring_view fragment, int level = -1) const;
  void Clear();

 private:
  // Drops the oldest lines until the record fits its capacity; the caller holds the lock.
  void TrimRecord();

  mutable std::mutex m_mutex;
  bool m_echo = false;
  int m_echoMaxLevel = kEchoEveryLevel;
  std::size_t m_recordCapacity = kDefaultRecordCapacity;
  std::deque<LoggedLine> m_lines;
  std::size_t m_recordedChars = 0;
};

}  // namespace Orvic::Host
