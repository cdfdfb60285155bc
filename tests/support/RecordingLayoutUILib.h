// A UI library for tests of the layout parser: writes down every call the parser makes, with
// the bag it hands over as text ("CreateControl(Row_3,0) {dword 0x100000=290; int 0x300010=1}"),
// creates controls as numbered entries (2, 3, ...) it can name and find again, and refuses the
// names a test chooses. Calls go to an attached CallJournal too, so their order against other
// doubles shows.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CallJournal.h"
#include "NullUILib.h"
#include "orvic/IPropertySet.h"

namespace OrvicTest {

// Every entry of a property set as text, kind by kind (int, string, dword, byte, float) and in
// ascending id order within a kind: "{int 0x100003=80; str 0x101a02=\"Hi\"}"; "{}" when empty.
std::string DescribePropertySet(IPropertySet* set);

class RecordingLayoutUILib final : public NullUILib {
 public:
  struct Control {
    std::wstring name;
    int parentId = 0;
  };

  RecordingLayoutUILib() = default;

  // Answers the next control id (2 first), or 0 for a refused name.
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override;
  // 1 for a control this library created, else 0.
  int SetControlProperty(int id, IPropertySet* bag) override;
  // Copies the control's name (or the one a test set) cut to count - 1 characters.
  BOOL GetControlName(int id, wchar_t* buffer, int count) override;
  // A path a test set for the parent, else the created control of that name under it; else 0.
  int FindControlByPath(const wchar_t* path, int parentId) override;
  int BeginRootUpdate() override;
  int EndRootUpdate() override;
  void clearall() override;
  // Records "DestroyControl(<id>)"; 1 for a control this library created (it is forgotten).
  int DestroyControl(int id) override;

  void AttachJournal(CallJournal* journal) { m_journal = journal; }
  void Refuse(const std::wstring& name) { m_refused.insert(name); }
  // Names a control (a test's own, or one this library created); 0 for a null name.
  BOOL SetControlName(int id, const wchar_t* name) override {
    if (name == nullptr) return 0;
    m_controls[id].name = name;
    return 1;
  }
  void SetPathAnswer(const std::wstring& path, int parentId, int id) { m_paths[{path, parentId}] = id; }
  // Control ids continue from here (2 at start).
  void SetNextId(int id) { m_nextId = id; }

  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }
  const std::map<int, Control>& Controls() const { return m_controls; }

 private:
  void Record(std::string call);

  std::vector<std::string> m_calls;
  CallJournal* m_journal = nullptr;
  std::map<int, Control> m_controls;
  std::set<std::wstring> m_refused;
  std::map<std::pair<std::wstring, int>, int> m_paths;
  int m_nextId = 2;
};

}  // namespace OrvicTest
