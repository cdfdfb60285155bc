// One ordered record of calls shared by several recording doubles, so that a test sees in which
// order collaborators were reached ("PlaySound(5,15)", "Dispatch(5)", "Listener:a").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Kernel.h"

namespace OrvicTest {

class CallJournal {
 public:
  void Add(std::string entry) { m_entries.push_back(std::move(entry)); }
  const std::vector<std::string>& Entries() const { return m_entries; }
  void Clear() { m_entries.clear(); }

 private:
  std::vector<std::string> m_entries;
};

// A wide text as a journal shows it: UTF-8, or "null" for a null pointer.
inline std::string JournalText(const wchar_t* text) { return text != nullptr ? plat::WideToUtf8(text) : "null"; }

// Adds an entry when a journal is attached.
inline void Note(CallJournal* journal, std::string entry) {
  if (journal != nullptr) journal->Add(std::move(entry));
}

}  // namespace OrvicTest
