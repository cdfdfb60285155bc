// A script host that passes every call on to a recording script host and notes
// "Script:<name>" in a journal, so the script call takes its place among the other
// collaborators of an event.
#pragma once

#include <string>

#include "CallJournal.h"
#include "RecordingScriptHost.h"

namespace OrvicTest {

class JournalScriptHost final : public IScriptHost {
 public:
  JournalScriptHost(RecordingScriptHost* inner, CallJournal* journal) : m_inner(inner), m_journal(journal) {}
  int LoadScript(const char* path) override { return m_inner->LoadScript(path); }
  int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override {
    Note(m_journal, std::string("Script:") + (name != nullptr ? name : ""));
    return m_inner->CallFunction(name, signature, args, count);
  }
  UINT GetCodePage() override { return m_inner->GetCodePage(); }

 private:
  RecordingScriptHost* m_inner;
  CallJournal* m_journal;
};

}  // namespace OrvicTest
