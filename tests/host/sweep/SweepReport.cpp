#include "sweep/SweepReport.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include <sys/wait.h>

namespace OrvicTest::Sweep {

namespace {

// How many lines of findings, and of each sanitizer's report, a run adds to the text.
constexpr int kFindingLines = 20;
constexpr int kReportLines = 12;

bool StartsReport(const std::string& line) {
  return line.find("ERROR: AddressSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos ||
         line.find("ERROR: LeakSanitizer") != std::string::npos;
}

}  // namespace

void SweepReport::Read(const std::string& output, int status) {
  std::istringstream lines(output);
  std::string lastEnding;
  m_lastEnding = -1;
  int findings = 0;
  int reportLeft = 0;
  bool reported = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kEndingMark, 0) == 0) {
      // The cause, the ending's place among the endings, and its name.
      const std::string mark = line.substr(std::strlen(kEndingMark));
      const std::size_t tab = mark.find('\t');
      const std::size_t named = tab != std::string::npos ? mark.find('\t', tab + 1) : std::string::npos;
      if (named == std::string::npos) continue;
      lastEnding = mark.substr(0, tab) + " " + mark.substr(named + 1);
      m_lastEnding = std::atoi(mark.c_str() + tab + 1);
      continue;
    }
    if (line.rfind(kFindingMark, 0) == 0) {
      const char* tag = line.c_str() + std::strlen(kFindingMark);
      const char* end = std::strchr(tag, ' ');
      if (const Finding* finding = FindingTagged(tag, end != nullptr ? static_cast<std::size_t>(end - tag) : 0))
        m_findings.insert(*finding);
      // A run again past a crash finds again what the run before found before it.
      const std::string text = end != nullptr ? end + 1 : tag;
      if (m_lines.insert(text).second && findings++ < kFindingLines) m_text += "  " + text + "\n";
      continue;
    }
    // A sanitizer's report: its first lines, with the stacks of the use and of the free.
    if (StartsReport(line)) {
      m_findings.insert(Finding::Crash);
      reported = true;
      reportLeft = kReportLines;
    }
    if (reportLeft > 0) {
      --reportLeft;
      m_text += line + "\n";
    } else if (findings++ < kFindingLines) {
      m_text += line + "\n";
    }
  }
  const bool abnormal = !(WIFEXITED(status) && WEXITSTATUS(status) <= 1);
  // A sanitizer that halts at its report may exit as a page with findings does.
  m_stopped = abnormal || reported;
  if (abnormal) {
    m_findings.insert(Finding::Crash);
    m_text += "  the page's process stopped (" +
              (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                   : "exit " + std::to_string(WEXITSTATUS(status))) +
              ") after: " + lastEnding + "\n";
  }
}

}  // namespace OrvicTest::Sweep
