/*
 * Each library call becomes one line of text through Record before its outcome is decided, so
 * refused creations and failed lookups are recorded too. Behind the lines stands a small table of
 * controls: CreateControl fills it, the name and path lookups read it, and DestroyControl erases
 * from it. DescribePropertySet turns a bag into the text that follows the call.
 */
#include "RecordingLayoutUILib.h"

#include <cstdio>

#include "platform/Kernel.h"

namespace OrvicTest {

namespace {

// The longest result, "0x" with eight digits and the terminator, takes 11 of the 16 characters.
std::string Hex(std::uint32_t id) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(id));
  return text;
}

}  // namespace

std::string DescribePropertySet(IPropertySet* set) {
  if (set == nullptr) return "null";
  std::vector<std::string> entries;
  std::uint32_t id = 0;
  int value = 0;
  // First starts the walk and Next continues it; a zero answer ends it, so a kind without entries
  // adds nothing.
  for (int more = set->FirstInt(&id, &value); more; more = set->NextInt(&id, &value))
    entries.push_back("int " + Hex(id) + "=" + std::to_string(value));
  wchar_t text[1024] = {};
  for (int more = set->FirstString(&id, text, 1024); more; more = set->NextString(&id, text, 1024))
    entries.push_back("str " + Hex(id) + "=\"" + plat::WideToUtf8(text) + "\"");
  DWORD_PTR word = 0;
  for (int more = set->FirstDWord(&id, &word); more; more = set->NextDWord(&id, &word))
    entries.push_back("dword " + Hex(id) + "=" + std::to_string(word));
  BYTE byte = 0;
  for (int more = set->FirstByte(&id, &byte); more; more = set->NextByte(&id, &byte))
    entries.push_back("byte " + Hex(id) + "=" + std::to_string(byte));
  float real = 0.0f;
  // std::to_string writes six decimals, so 0.5 appears as 0.500000.
  for (int more = set->FirstFloat(&id, &real); more; more = set->NextFloat(&id, &real))
    entries.push_back("float " + Hex(id) + "=" + std::to_string(real));
  std::string joined = "{";
  for (std::size_t i = 0; i < entries.size(); ++i) joined += (i == 0 ? "" : "; ") + entries[i];
  return joined + "}";
}

void RecordingLayoutUILib::Record(std::string call) {
  // The journal gets the line first, because the move on the next step empties it.
  Note(m_journal, call);
  m_calls.push_back(std::move(call));
}

int RecordingLayoutUILib::CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) {
  Record("CreateControl(" + JournalText(name) + "," + std::to_string(parentId) + ") " + DescribePropertySet(bag));
  const std::wstring text = name != nullptr ? name : L"";
  // Returning before the counter moves means a refused name uses up no id: the next accepted
  // control still gets 2 if none came before.
  if (m_refused.count(text) != 0) return 0;
  const int id = m_nextId++;
  m_controls[id] = Control{text, parentId};
  return id;
}

// The bag is only described, not stored with the control.
int RecordingLayoutUILib::SetControlProperty(int id, IPropertySet* bag) {
  Record("SetControlProperty(" + std::to_string(id) + ") " + DescribePropertySet(bag));
  return m_controls.count(id) != 0 ? 1 : 0;
}

BOOL RecordingLayoutUILib::GetControlName(int id, wchar_t* buffer, int count) {
  Record("GetControlName(" + std::to_string(id) + ")");
  auto found = m_controls.find(id);
  // A count below 1 must stop here, since count - 1 would turn into a huge length when cast to
  // size_t.
  if (found == m_controls.end() || buffer == nullptr || count < 1) return 0;
  const std::wstring& name = found->second.name;
  // One place is kept for the terminator: "Button" with count 4 gives "But".
  const std::size_t length = std::min(name.size(), static_cast<std::size_t>(count - 1));
  name.copy(buffer, length);
  buffer[length] = L'\0';
  return 1;
}

int RecordingLayoutUILib::FindControlByPath(const wchar_t* path, int parentId) {
  Record("FindControlByPath(" + JournalText(path) + "," + std::to_string(parentId) + ")");
  // The key below builds a std::wstring from path, which must not be null.
  if (path == nullptr) return 0;
  auto preset = m_paths.find({path, parentId});
  if (preset != m_paths.end()) return preset->second;
  // The map runs in ascending id order, so the lowest id wins when siblings share a name.
  for (const auto& [id, control] : m_controls)
    if (control.name == path && control.parentId == parentId) return id;
  return 0;
}

int RecordingLayoutUILib::BeginRootUpdate() {
  Record("BeginRootUpdate");
  return 0;
}

int RecordingLayoutUILib::EndRootUpdate() {
  Record("EndRootUpdate");
  return 0;
}

// Only records; the controls stay in the table.
void RecordingLayoutUILib::clearall() { Record("clearall"); }

int RecordingLayoutUILib::DestroyControl(int id) {
  Record("DestroyControl(" + std::to_string(id) + ")");
  return m_controls.erase(id) != 0 ? 1 : 0;
}

}  // namespace OrvicTest
