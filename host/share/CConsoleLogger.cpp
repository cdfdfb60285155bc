#include "share/CConsoleLogger.h"

#include <cstdio>

#include "platform/Kernel.h"

namespace Orvic::Host {

void CConsoleLogger::Log(const wchar_t* text, int level) {
  std::wstring line = text ? text : L"";
  std::lock_guard lock(m_mutex);
  if (m_echo && level <= m_echoMaxLevel) {
    std::string utf8 = plat::WideToUtf8(line);
    if (utf8.empty() || utf8.back() != '\n') utf8.push_back('\n');
    std::fprintf(stderr, "[log %d] %s", level, utf8.c_str());
  }
  m_lines.push_back(LoggedLine{std::move(line), level});
}

void CConsoleLogger::SetEcho(bool echo, int maxLevel) {
  std::lock_guard lock(m_mutex);
  m_echo = echo;
  m_echoMaxLevel = maxLevel;
}

std::vector<LoggedLine> CConsoleLogger::GetLines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

std::size_t CConsoleLogger::GetLineCount() const {
  std::lock_guard lock(m_mutex);
  return m_lines.size();
}

bool CConsoleLogger::Contains(std::wstring_view fragment, int level) const {
  std::lock_guard lock(m_mutex);
  for (const LoggedLine& l : m_lines) {
    if ((level < 0 || l.level == level) && l.text.find(fragment) != std::wstring::npos) return true;
  }
  return false;
}

void CConsoleLogger::Clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
}

}  // namespace Orvic::Host
