/*
 * Keeps a flat list of control records for layout code to create, look up and destroy, and checks
 * each step with FuzzCheck. An id is a record's index plus one, which leaves 0 to mean failure or
 * no parent. Destroying only clears a record's alive flag, so later records keep their ids. At
 * creation a control's property bag is flattened to text, which can then be compared with another
 * bag's.
 */
#include "targets/FuzzControlLib.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "orvic/IUILayoutParser.h"
#include "targets/FuzzSupport.h"

namespace OrvicTest {

namespace {

// One kind of a bag: its First/Next pair walked, each value written by format.
template <typename Value, typename First, typename Next, typename Format>
void DescribeKind(const wchar_t* kind, First first, Next next, Format format, std::wstring& out) {
  std::uint32_t id = 0;
  Value value{};
  for (int more = first(&id, &value); more != 0; more = next(&id, &value)) {
    out += kind;
    out += std::to_wstring(id) + L"=" + format(value) + L";";
  }
}

}  // namespace

// An int 7 under id 4 becomes "int 4=7;", and a null bag gives an empty text. Values stay in the
// order the bag's walk yields them, so two texts match only if that order matches too.
std::wstring DescribeFuzzBag(IPropertySet* bag) {
  std::wstring out;
  if (bag == nullptr) return out;
  const auto number = [](auto value) { return std::to_wstring(value); };
  DescribeKind<int>(L"int ", [&](std::uint32_t* i, int* v) { return bag->FirstInt(i, v); },
                    [&](std::uint32_t* i, int* v) { return bag->NextInt(i, v); }, number, out);
  DescribeKind<DWORD_PTR>(L"dword ", [&](std::uint32_t* i, DWORD_PTR* v) { return bag->FirstDWord(i, v); },
                          [&](std::uint32_t* i, DWORD_PTR* v) { return bag->NextDWord(i, v); }, number, out);
  DescribeKind<BYTE>(L"byte ", [&](std::uint32_t* i, BYTE* v) { return bag->FirstByte(i, v); },
                     [&](std::uint32_t* i, BYTE* v) { return bag->NextByte(i, v); }, number, out);
  DescribeKind<float>(
      L"float ", [&](std::uint32_t* i, float* v) { return bag->FirstFloat(i, v); },
      [&](std::uint32_t* i, float* v) { return bag->NextFloat(i, v); },
      [](float value) {
        // The bit pattern keeps values apart that decimal text would merge: to_wstring writes six
        // decimals, so 1e-7 and 0 would read alike.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return std::to_wstring(bits);
      },
      out);
  // Strings by pointer: a copy into a fixed buffer would cut long texts alike on both sides.
  std::uint32_t id = 0;
  // This buffer only serves the walk's signature; the text itself comes from GetStringPtr.
  wchar_t first[1] = {};
  for (int more = bag->FirstString(&id, first, 1); more != 0; more = bag->NextString(&id, first, 1)) {
    const wchar_t* text = bag->GetStringPtr(id);
    out += L"str " + std::to_wstring(id) + L"=\"" + (text != nullptr ? text : L"") + L"\";";
  }
  return out;
}

int FuzzControlLib::CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) {
  if (!FuzzCheck(bag != nullptr && name != nullptr, Fault("CreateControl without a bag or a name"))) return 0;
  const std::size_t length = std::wcslen(name);
  FuzzCheck(length <= m_nameLimit, Fault("control name of " + std::to_string(length) + " characters"));
  const std::uint32_t typeId = static_cast<std::uint32_t>(bag->GetDWord(Orvic::kServiceKeyTypeId, 0));
  FuzzCheck(bag->HasDWord(Orvic::kServiceKeyTypeId) && typeId != 0, Fault("CreateControl with a bag that names no class"));
  FuzzCheck(parentId == 0 || IsAlive(parentId), Fault("CreateControl under parent " + std::to_string(parentId) +
                                                      " that does not exist"));
  // The limit counts dead records too, since none are removed here.
  if (m_controls.size() >= kMaxControls) return 0;
  m_controls.push_back(Control{name, parentId, typeId, DescribeFuzzBag(bag), true});
  return static_cast<int>(m_controls.size());
}

// The bag's values are not stored: a control's description stays as it was at creation.
int FuzzControlLib::SetControlProperty(int id, IPropertySet* bag) {
  FuzzCheck(bag != nullptr && IsAlive(id), Fault("SetControlProperty on control " + std::to_string(id)));
  return IsAlive(id) ? 1 : 0;
}

BOOL FuzzControlLib::GetControlName(int id, wchar_t* buffer, int count) {
  if (buffer == nullptr || count < 1) return FALSE;
  const std::wstring name = IsAlive(id) ? m_controls[static_cast<std::size_t>(id) - 1].name : L"";
  // One place is kept for the terminator: with count 4, "Button" is returned as "But". A dead or
  // unknown id gives an empty name and still TRUE.
  const std::size_t length = std::min(name.size(), static_cast<std::size_t>(count - 1));
  name.copy(buffer, length);
  buffer[length] = L'\0';
  return TRUE;
}

// The path is compared whole with the names of the parent's direct children; among living
// duplicates the earliest created wins.
int FuzzControlLib::FindControlByPath(const wchar_t* path, int parentId) {
  if (!FuzzCheck(path != nullptr, Fault("FindControlByPath with a null path"))) return 0;
  for (std::size_t i = 0; i < m_controls.size(); ++i) {
    const Control& control = m_controls[i];
    if (control.alive && control.parentId == parentId && control.name == path) return static_cast<int>(i) + 1;
  }
  return 0;
}

int FuzzControlLib::EndRootUpdate() {
  FuzzCheck(m_rootUpdates > 0, Fault("EndRootUpdate without BeginRootUpdate"));
  return --m_rootUpdates;
}

void FuzzControlLib::clearall() {
  for (Control& control : m_controls) control.alive = false;
}

// Destroying 2, with child 3 and grandchild 5, starts the pass at index 2, which is control 3. It
// dies because 2 is dead, then 5 because 3 is.
int FuzzControlLib::DestroyControl(int id) {
  if (!IsAlive(id)) return 0;
  m_controls[static_cast<std::size_t>(id) - 1].alive = false;
  // Children always come after their parent, so one pass reaches the whole subtree.
  for (std::size_t i = static_cast<std::size_t>(id); i < m_controls.size(); ++i) {
    Control& control = m_controls[i];
    if (control.alive && control.parentId != 0 && !IsAlive(control.parentId)) control.alive = false;
  }
  return 1;
}

void FuzzControlLib::CheckBalanced(const char* operation) {
  FuzzCheck(m_rootUpdates == 0, Fault(std::string(operation) + " left a root update open"));
  // Starting again from zero keeps one operation's imbalance from being reported against the next.
  m_rootUpdates = 0;
}

// The range tests must come first, as id 0 would otherwise index before the list.
bool FuzzControlLib::IsAlive(int id) const {
  return id > 0 && static_cast<std::size_t>(id) <= m_controls.size() &&
         m_controls[static_cast<std::size_t>(id) - 1].alive;
}

}  // namespace OrvicTest
