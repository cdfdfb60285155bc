// What one page's sweep found, as its process wrote it: the findings by kind, the last ending
// begun (where a process that stopped was), and the first lines of a sanitizer's report. A page's process writes a line per ending begun and per finding:
//
//   @ending <cause>\t<the ending's place in kEndings>\t<what the ending was>
//   @finding <tag> <text>
#pragma once

#include <set>
#include <string>

#include "sweep/SweepTypes.h"

namespace OrvicTest::Sweep {

constexpr const char* kEndingMark = "@ending ";
constexpr const char* kFindingMark = "@finding ";

class SweepReport {
 public:
  // Reads what a page's process wrote and how it ended (waitpid's status); may be called again
  // for a run of the same page that went past where the last one stopped.
  void Read(const std::string& output, int status);

  const std::set<Finding>& Findings() const { return m_findings; }
  const std::string& Text() const { return m_text; }
  // Whether the last run read stopped before its end (a crash, a sanitizer's report), and the
  // place in kEndings of the last ending it began (-1: none).
  bool Stopped() const { return m_stopped; }
  int LastEnding() const { return m_lastEnding; }

 private:
  std::set<Finding> m_findings;
  std::string m_text;
  std::set<std::string> m_lines;
  bool m_stopped = false;
  int m_lastEnding = -1;
};

}  // namespace OrvicTest::Sweep
