/*
 * Writes log lines to standard error, keeps recent ones in a deque, or does both, as SetEcho and
 * SetRecordCapacity choose. One mutex guards the settings and the record, and is held while a line
 * is written. m_recordedChars is the sum of the kept text lengths: Log adds to it, TrimRecord
 * subtracts and Clear resets it.
 */
#include "share/CConsoleLogger.h"

#include <cstdint>
#include <cstdio>

#include "platform/Kernel.h"

namespace Orvic::Host {

void CConsoleLogger::Log(const wchar_t* text, int level) {
  std::lock_guard lock(m_mutex);
  const bool echo = m_echo && level <= m_echoMaxLevel;
  if (!echo && m_recordCapacity == 0) return;
  std::wstring line = text ? text : L"";
  if (echo) {
    std::string utf8 = plat::WideToUtf8(line);
    if (utf8.empty() || utf8.back() != '\n') utf8.push_back('\n');
    std::fprintf(stderr, "[log %d] %s", level, utf8.c_str());
  }
  if (m_recordCapacity == 0) return;
  // Has to come before the move below, which takes the text out of line.
  m_recordedChars += line.size();
  m_lines.push_back(LoggedLine{std::move(line), level});
  TrimRecord();
}

BOOL CConsoleLogger::WantsLevel(int level) {
  std::lock_guard lock(m_mutex);
  // The same conditions as in Log; change them together.
  return m_recordCapacity > 0 || (m_echo && level <= m_echoMaxLevel) ? 1 : 0;
}

void CConsoleLogger::SetEcho(bool echo, int maxLevel) {
  std::lock_guard lock(m_mutex);
  m_echo = echo;
  m_echoMaxLevel = maxLevel;
}

void CConsoleLogger::SetRecordCapacity(std::size_t lines) {
  std::lock_guard lock(m_mutex);
  m_recordCapacity = lines;
  TrimRecord();
}

void CConsoleLogger::TrimRecord() {
  // Counted in lines and in characters; the character budget never drops the newest line.
  const std::size_t chars = m_recordCapacity <= SIZE_MAX / kRecordCharsPerLine ? m_recordCapacity * kRecordCharsPerLine
                                                                               : SIZE_MAX;
  // With a capacity of 2 the budget is 512 characters, so two lines of 300 lose the older one. A
  // capacity of 0 empties the deque through the first test.
  while (m_lines.size() > m_recordCapacity || (m_lines.size() > 1 && m_recordedChars > chars)) {
    m_recordedChars -= m_lines.front().text.size();
    m_lines.pop_front();
  }
}

std::vector<LoggedLine> CConsoleLogger::GetLines() const {
  std::lock_guard lock(m_mutex);
  return {m_lines.begin(), m_lines.end()};
}

std::size_t CConsoleLogger::GetLineCount() const {
  std::lock_guard lock(m_mutex);
  return m_lines.size();
}

bool CConsoleLogger::Contains(std::wstring_view fragment, int level) const {
  std::lock_guard lock(m_mutex);
  for (const LoggedLine& l : m_lines) {
    // An empty fragment is found in every line, leaving only the level to decide.
    if ((level < 0 || l.level == level) && l.text.find(fragment) != std::wstring::npos) return true;
  }
  return false;
}

void CConsoleLogger::Clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
  m_recordedChars = 0;
}

}  // namespace Orvic::Host
