/*
 * Stores values under 32-bit ids in five tables, one per value type, and flag words in a map of
 * their own, so one id can hold an int, a text and flags side by side. A table is made by the
 * first store into it; setters, getters and presence tests mostly go through shared templates over
 * these tables. Iteration keeps a single position for all types, which the First calls reset.
 * Copies into another set take whole tables when the target has none, and single entries
 * otherwise. At the end, a holder owns one set, and a stack lends cleared sets out for reuse.
 */
#include "runtime/memory/CPropertySet.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <new>

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Texts: one block each
// ---------------------------------------------------------------------------------------

CPropertySet::Text CPropertySet::Text::Make(const wchar_t* chars, std::size_t size) noexcept {
  // Answers an empty Text when the size is too large or memory runs out; callers test for that
  // instead of catching an exception.
  Text text;
  // The limit is worked out in characters, by division, so that (size + 1) * sizeof(wchar_t) below
  // cannot overflow. The 1 is the terminator.
  if (size > (kLargestModuleRequest - sizeof(Block)) / sizeof(wchar_t) - 1) return text;
  void* memory = ModuleNew(sizeof(Block) + (size + 1) * sizeof(wchar_t));
  if (memory == nullptr) return text;
  auto* block = static_cast<Block*>(memory);
  // Counted without the terminator.
  block->size = size;
  wchar_t* out = Chars(block);
  std::wmemcpy(out, chars, size);
  out[size] = L'\0';
  text.m_block = block;
  return text;
}

CPropertySet::Text::Text(const Text& other) {
  // A copy of an empty Text is empty and allocates nothing.
  if (other.m_block == nullptr) return;
  *this = Make(Chars(other.m_block), other.m_block->size);
  // A constructor has no result to return, so a failed copy is thrown; Store and CopyTable catch
  // it when a table copies its entries.
  if (m_block == nullptr) throw std::bad_alloc();
}

CPropertySet::Text& CPropertySet::Text::operator=(const Text& other) {
  // The copy is complete before the old block is given up, so a throw leaves this text as it was.
  if (this != &other) *this = Text(other);
  return *this;
}

CPropertySet::Text& CPropertySet::Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    ModuleDelete(m_block);
    // other is left empty, so its destructor does not free the block that moved here.
    m_block = std::exchange(other.m_block, nullptr);
  }
  return *this;
}

CPropertySet::Text::~Text() { ModuleDelete(m_block); }

// ---------------------------------------------------------------------------------------
// Table helpers shared by the five typed kinds
// ---------------------------------------------------------------------------------------


template <class T, class V>
int CPropertySet::Store(TTable<T>*& table, std::uint32_t id, V&& value) {
  // Remembers whether this call made the table, so that a failed first store can take it away
  // again.
  const bool created = table == nullptr;
  if (created) {
    table = new TTable<T>;
    if (!table) return 0;
  }
  try {
    // A value already stored under id is replaced.
    table->entries.insert_or_assign(id, std::forward<V>(value));
    // Each new id must be marked, since Take and Contains ask MayHold first and would miss an
    // unmarked entry. Removing an entry takes no mark back, so a yes from MayHold still needs the
    // lookup.
    table->Mark(id);
  } catch (const std::bad_alloc&) {
    // A table made for this call alone goes again, so the set looks untouched.
    if (created) Destroy(table);
    return 0;
  }
  return 1;
}

template <class T>
T CPropertySet::Take(TTable<T>* table, std::uint32_t id, int remove) {
  // A missing id gives T{}, which is 0 for the number types, so a stored 0 looks the same; the Has
  // methods tell them apart.
  if (!table || !table->MayHold(id)) return T{};
  auto it = table->entries.find(id);
  if (it == table->entries.end()) return T{};
  // Copied out first, because the erase destroys the entry.
  T value = it->second;
  if (remove) table->entries.erase(it);
  return value;
}

template <class T>
int CPropertySet::Contains(const TTable<T>* table, std::uint32_t id) {
  return table && table->MayHold(id) && table->entries.count(id) != 0 ? 1 : 0;
}

template <class T>
void CPropertySet::Erase(TTable<T>* table, std::uint32_t id) {
  if (table) table->entries.erase(id);
}

template <class T>
void CPropertySet::Destroy(TTable<T>*& table) {
  // The pointer comes in by reference and is cleared, so that the next Store makes a new table.
  delete table;
  table = nullptr;
}

template <class T>
void CPropertySet::Empty(TTable<T>* table) {
  // The table object itself stays, unlike in Destroy, so the next store need not allocate it.
  if (table == nullptr) return;
  table->entries.clear();
  table->stored[0] = 0;
  table->stored[1] = 0;
}

// Walks from the first entry on every call: tables hold tens of entries, and the shared
// position must stay meaningful however the tables change between calls.
template <class T>
const typename CPropertySet::Entries<T>::value_type* CPropertySet::EntryAt(const TTable<T>* table, int position) {
  // Checked up front, because std::next past the end is undefined; with negatives ruled out the
  // cast keeps the value.
  if (!table || position < 0 || static_cast<std::size_t>(position) >= table->entries.size()) return nullptr;
  return &*std::next(table->entries.begin(), position);
}

template <class T, class Out>
int CPropertySet::Step(const TTable<T>* table, std::uint32_t* id, Out* value) {
  if (!id || !value) return 0;
  const auto* entry = EntryAt(table, m_nPosition);
  if (!entry) return 0;
  *id = entry->first;
  *value = entry->second;
  // Moves on only after an entry was handed out. At the end the position stays put, and further
  // Next calls answer 0 until a First call resets it or entries are added.
  ++m_nPosition;
  return 1;
}

int CPropertySet::StepString(std::uint32_t* id, wchar_t* buffer, int capacity) {
  if (!id || !buffer) return 0;
  const auto* entry = EntryAt(m_pStrings, m_nPosition);
  if (!entry) return 0;
  *id = entry->first;
  const Text& text = entry->second;
  // A text of 5 characters needs a capacity of 6. When it does not fit, id is already written and
  // the position stays, so a Next call with a larger buffer gets the same entry. The result 0 is
  // the same as at the end of the table.
  if (capacity <= 0 || text.size() >= static_cast<std::size_t>(capacity)) return 0;
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  ++m_nPosition;
  return 1;
}

// ---------------------------------------------------------------------------------------
// Component operations
// ---------------------------------------------------------------------------------------

CPropertySet::~CPropertySet() {
  Clear();
}

std::uint32_t CPropertySet::GetComponentId() { return kPropertySetComponentId; }
int CPropertySet::GetVersion() { return 1; }
// The set deletes itself whatever force says, so it must have been made with new, and its pointer
// is dead after the call.
void CPropertySet::Release(int /*force*/) { delete this; }
int CPropertySet::GetTag() { return 0; }
// The tag is not kept: GetTag answers 0 whatever was set.
void CPropertySet::SetTag(int /*tag*/) {}
void CPropertySet::Reserved6() {}
void CPropertySet::Reserved7() {}
void CPropertySet::Reserved8() {}

// ---------------------------------------------------------------------------------------
// Setters, getters, presence and removal
// ---------------------------------------------------------------------------------------

int CPropertySet::SetFloat(std::uint32_t id, float value) { return Store(m_pFloats, id, value); }
int CPropertySet::SetByte(std::uint32_t id, BYTE value) { return Store(m_pBytes, id, value); }
int CPropertySet::SetDWord(std::uint32_t id, DWORD_PTR value) { return Store(m_pDWords, id, value); }
int CPropertySet::SetInt(std::uint32_t id, int value) { return Store(m_pInts, id, value); }

int CPropertySet::SetString(std::uint32_t id, const wchar_t* text) {
  if (!text) return 0;
  // Copied before the table is touched: on failure the old text stays, and text may even point
  // into the entry being replaced, as CopyStringTo onto the same set would pass it.
  Text copy = Text::Make(text, std::wcslen(text));
  if (!copy) return 0;
  return Store(m_pStrings, id, std::move(copy));
}

// In these getters a nonzero remove also takes the entry out of the table.
int CPropertySet::GetInt(std::uint32_t id, int remove) { return Take(m_pInts, id, remove); }
BYTE CPropertySet::GetByte(std::uint32_t id, int remove) { return Take(m_pBytes, id, remove); }
DWORD_PTR CPropertySet::GetDWord(std::uint32_t id, int remove) { return Take(m_pDWords, id, remove); }
float CPropertySet::GetFloat(std::uint32_t id, int remove) { return Take(m_pFloats, id, remove); }

// Unless the text is found and fits with its terminator, the buffer is left untouched and the
// entry stays, even when remove is set.
void CPropertySet::GetString(std::uint32_t id, wchar_t* buffer, int capacity, int remove) {
  if (!buffer || capacity <= 0 || !m_pStrings) return;
  auto it = m_pStrings->entries.find(id);
  if (it == m_pStrings->entries.end()) return;
  const Text& text = it->second;
  if (text.size() >= static_cast<std::size_t>(capacity)) return;
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  // Last, because text refers into the entry.
  if (remove) m_pStrings->entries.erase(it);
}

int CPropertySet::GetStringLength(std::uint32_t id) {
  if (!m_pStrings) return 0;
  auto it = m_pStrings->entries.find(id);
  // Without the terminator, so a buffer for GetString needs one character more. A missing text and
  // an empty one both give 0.
  return it == m_pStrings->entries.end() ? 0 : static_cast<int>(it->second.size());
}

int CPropertySet::HasInt(std::uint32_t id) { return Contains(m_pInts, id); }
int CPropertySet::HasString(std::uint32_t id) { return Contains(m_pStrings, id); }
int CPropertySet::HasDWord(std::uint32_t id) { return Contains(m_pDWords, id); }
int CPropertySet::HasByte(std::uint32_t id) { return Contains(m_pBytes, id); }
int CPropertySet::HasFloat(std::uint32_t id) { return Contains(m_pFloats, id); }

// The tables themselves go, so CopyTablesFrom can afterwards fill this set with whole tables.
void CPropertySet::Clear() {
  Destroy(m_pInts);
  Destroy(m_pFloats);
  Destroy(m_pBytes);
  Destroy(m_pDWords);
  Destroy(m_pStrings);
  ClearFlags();
}

// The tables stay in place but empty, for a set that is soon filled again.
void CPropertySet::ClearKeepingRoom() {
  Empty(m_pInts);
  Empty(m_pFloats);
  Empty(m_pBytes);
  Empty(m_pDWords);
  Empty(m_pStrings);
  ClearFlags();
  m_nPosition = 0;
}

void CPropertySet::RemoveInt(std::uint32_t id) { Erase(m_pInts, id); }
void CPropertySet::RemoveByte(std::uint32_t id) { Erase(m_pBytes, id); }
void CPropertySet::RemoveDWord(std::uint32_t id) { Erase(m_pDWords, id); }
void CPropertySet::RemoveFloat(std::uint32_t id) { Erase(m_pFloats, id); }
void CPropertySet::RemoveString(std::uint32_t id) { Erase(m_pStrings, id); }

// The pointer leads into the stored entry: it holds until that id is set again or removed, or the
// set is cleared or deleted. Null means no text, while an empty text gives a valid pointer.
const wchar_t* CPropertySet::GetStringPtr(std::uint32_t id) {
  if (!m_pStrings) return nullptr;
  auto it = m_pStrings->entries.find(id);
  return it == m_pStrings->entries.end() ? nullptr : it->second.c_str();
}

template <class T>
bool CPropertySet::FindFrom(const TTable<T>* table, std::uint32_t from, std::uint32_t* id) {
  if (!table || !id) return false;
  // Finds the smallest id not below from: with ids 3 and 7, from 4 gives 7. A caller walks all ids
  // by passing the found id plus 1, and must stop after 0xFFFFFFFF, where that sum wraps to 0.
  const auto it = table->entries.lower_bound(from);
  if (it == table->entries.end()) return false;
  *id = it->first;
  return true;
}

bool CPropertySet::FindStringFrom(std::uint32_t from, std::uint32_t* id) const { return FindFrom(m_pStrings, from, id); }
bool CPropertySet::FindDWordFrom(std::uint32_t from, std::uint32_t* id) const { return FindFrom(m_pDWords, from, id); }

// ---------------------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------------------

CPropertySet* CPropertySet::AsOwnSet(IPropertySet* target) {
  // The class is final: a target whose virtual table is this set's own is a set of this class
  // and this module, which is what nearly every copy meets; the general cast walks the class
  // graph by name, about a hundred instructions a copy.
  const IPropertySet* self = this;
  void* targetTable = nullptr;
  const void* ownTable = nullptr;
  // Reads the virtual table pointer from the start of the object. target must not be null, which
  // CopyAllTo has checked.
  std::memcpy(&targetTable, static_cast<const void*>(target), sizeof targetTable);
  std::memcpy(&ownTable, static_cast<const void*>(self), sizeof ownTable);
  if (targetTable == ownTable) return static_cast<CPropertySet*>(target);
  // Null for a set of another class; the copy then goes through the interface.
  return dynamic_cast<CPropertySet*>(target);
}

void CPropertySet::CopyAllTo(IPropertySet* target, int clearFirst) {
  // Copying onto itself would at best rewrite every value and at worst clear the source
  // before reading it.
  if (!target || target == this) return;
  // Clearing comes first because it drops the tables of a set of this class, which opens the way
  // to the whole-table copy below.
  if (clearFirst) target->Clear();
  // Into a set of this class that holds no values yet (a control's copy of what it is given),
  // the tables are copied whole.
  CPropertySet* own = AsOwnSet(target);
  if (own != nullptr) {
    // Into a set of this class that holds values already, the entries are stored without a
    // call through the interface each.
    if (!own->CopyTablesFrom(*this)) {
      MergeTable(m_pInts, own->m_pInts);
      MergeTable(m_pBytes, own->m_pBytes);
      MergeTable(m_pFloats, own->m_pFloats);
      MergeTable(m_pDWords, own->m_pDWords);
      MergeTable(m_pStrings, own->m_pStrings);
    }
    // Flags are added to what the target has: 0x1 there and 0x4 here give 0x5.
    for (const auto& [id, bits] : m_flags) own->SetFlags(id, bits, 1);
    return;
  }
  // The setters' results are not looked at: an entry the target refuses is left out and the rest
  // still goes over.
  if (m_pInts)
    for (const auto& [id, value] : m_pInts->entries) target->SetInt(id, value);
  if (m_pBytes)
    for (const auto& [id, value] : m_pBytes->entries) target->SetByte(id, value);
  if (m_pFloats)
    for (const auto& [id, value] : m_pFloats->entries) target->SetFloat(id, value);
  if (m_pDWords)
    for (const auto& [id, value] : m_pDWords->entries) target->SetDWord(id, value);
  if (m_pStrings)
    for (const auto& [id, text] : m_pStrings->entries) target->SetString(id, text.c_str());
  for (const auto& [id, bits] : m_flags) target->SetFlags(id, bits, 1);
}

template <class T>
bool CPropertySet::CopyTable(const TTable<T>* from, TTable<T>*& to) {
  if (from == nullptr) return true;
  // to must be null on entry, as the old pointer is overwritten without a delete; CopyTablesFrom
  // checks this for all five tables.
  to = new TTable<T>;
  if (to == nullptr) return false;
  try {
    // Copying texts allocates a block for each and may throw part of the way.
    to->entries = from->entries;
  } catch (const std::bad_alloc&) {
    Destroy(to);
    return false;
  }
  // These entries did not pass through Store, so Mark never ran for them; the source's words are
  // taken over instead.
  to->stored[0] = from->stored[0];
  to->stored[1] = from->stored[1];
  return true;
}

template <class T>
void CPropertySet::MergeTable(const TTable<T>* from, TTable<T>*& to) {
  if (from == nullptr) return;
  // Entry by entry even into an absent table: a table copied whole would have no room beyond
  // its entries, and the target is mostly still being filled.
  for (const auto& [id, value] : from->entries) {
    // As through the setters: an entry memory does not allow is left out.
    if constexpr (std::is_same_v<T, Text>) {
      // Make reports a lack of memory by an empty Text, so one text that fails is skipped and the
      // loop goes on.
      Text copy = Text::Make(value.c_str(), value.size());
      if (copy) Store(to, id, std::move(copy));
    } else {
      Store(to, id, value);
    }
  }
}

bool CPropertySet::CopyTablesFrom(const CPropertySet& from) {
  // A table that exists but is empty counts as well, such as those ClearKeepingRoom leaves; the
  // caller then merges into it and its room is used.
  if (m_pInts || m_pBytes || m_pFloats || m_pDWords || m_pStrings) return false;
  if (CopyTable(from.m_pInts, m_pInts) && CopyTable(from.m_pBytes, m_pBytes) && CopyTable(from.m_pFloats, m_pFloats) &&
      CopyTable(from.m_pDWords, m_pDWords) && CopyTable(from.m_pStrings, m_pStrings)) {
    return true;
  }
  // Out of memory part of the way: the set is left empty and copied entry by entry instead.
  Destroy(m_pInts);
  // Tables after the one that failed are still null, and deleting null does nothing.
  Destroy(m_pBytes);
  Destroy(m_pFloats);
  Destroy(m_pDWords);
  Destroy(m_pStrings);
  return false;
}

// The single-entry copies answer the target's own setter result, so a target that runs out
// of memory is not reported as a success.
int CPropertySet::CopyIntTo(IPropertySet* target, std::uint32_t id) {
  // Presence is asked first, because GetInt answers 0 for a missing id and that 0 would be stored
  // in the target. The 0 passed to GetInt leaves the entry in this set.
  return target && HasInt(id) ? target->SetInt(id, GetInt(id, 0)) : 0;
}

int CPropertySet::CopyByteTo(IPropertySet* target, std::uint32_t id) {
  return target && HasByte(id) ? target->SetByte(id, GetByte(id, 0)) : 0;
}

int CPropertySet::CopyDWordTo(IPropertySet* target, std::uint32_t id) {
  return target && HasDWord(id) ? target->SetDWord(id, GetDWord(id, 0)) : 0;
}

int CPropertySet::CopyFloatTo(IPropertySet* target, std::uint32_t id) {
  return target && HasFloat(id) ? target->SetFloat(id, GetFloat(id, 0)) : 0;
}

int CPropertySet::CopyStringTo(IPropertySet* target, std::uint32_t id) {
  // The null pointer serves as the presence test here.
  const wchar_t* text = GetStringPtr(id);
  return target && text ? target->SetString(id, text) : 0;
}

// ---------------------------------------------------------------------------------------
// Overloaded setters
// ---------------------------------------------------------------------------------------

int CPropertySet::Set(std::uint32_t id, int value) { return SetInt(id, value); }
int CPropertySet::Set(std::uint32_t id, const wchar_t* text) { return SetString(id, text); }
int CPropertySet::Set(std::uint32_t id, DWORD_PTR value) { return SetDWord(id, value); }
// The argument's type picks the table: a value set as a BYTE is found by GetByte, not by GetInt.
int CPropertySet::Set(std::uint32_t id, BYTE value) { return SetByte(id, value); }
int CPropertySet::Set(std::uint32_t id, float value) { return SetFloat(id, value); }

// ---------------------------------------------------------------------------------------
// Flags
// ---------------------------------------------------------------------------------------

int CPropertySet::SetFlags(std::uint32_t id, DWORD bits, int mode) {
  auto it = m_flags.find(id);
  if (it != m_flags.end()) {
    // With 0x6 stored and bits 0x3, a nonzero mode gives 0x7 and mode 0 gives 0x2. An entry whose
    // bits all go stays in the map, so HasFlags still answers 1.
    it->second = mode ? (it->second | bits) : (it->second & bits);
    return 1;
  }
  try {
    // A new id takes bits as given, whatever the mode.
    m_flags.insert_or_assign(id, bits);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

DWORD CPropertySet::GetFlags(std::uint32_t id, int remove) {
  auto it = m_flags.find(id);
  // 0 stands both for a missing id and for an entry without bits.
  if (it == m_flags.end()) return 0;
  DWORD bits = it->second;
  if (remove) m_flags.erase(it);
  return bits;
}

void CPropertySet::ClearFlags() { m_flags.clear(); }
void CPropertySet::RemoveFlags(std::uint32_t id) { m_flags.erase(id); }
int CPropertySet::HasFlags(std::uint32_t id) { return m_flags.count(id) != 0 ? 1 : 0; }

int CPropertySet::CopyFlagsTo(IPropertySet* target, std::uint32_t id) {
  auto it = m_flags.find(id);
  if (!target || it == m_flags.end()) return 0;
  // Mode 1 adds the bits to those the target already has under id.
  return target->SetFlags(id, it->second, 1);
}

// ---------------------------------------------------------------------------------------
// Iteration: one position shared by every kind
// ---------------------------------------------------------------------------------------

int CPropertySet::FirstInt(std::uint32_t* id, int* value) {
  // The position counts entries of whichever table is read next: FirstInt followed by NextByte
  // would go on at the second byte. One walk must end before another begins on the same set.
  m_nPosition = 0;
  return Step(m_pInts, id, value);
}
// Entries should not be removed during a walk: the later ones move down by one, and the next call
// then skips one.
int CPropertySet::NextInt(std::uint32_t* id, int* value) { return Step(m_pInts, id, value); }

int CPropertySet::FirstString(std::uint32_t* id, wchar_t* buffer, int capacity) {
  m_nPosition = 0;
  return StepString(id, buffer, capacity);
}
int CPropertySet::NextString(std::uint32_t* id, wchar_t* buffer, int capacity) {
  return StepString(id, buffer, capacity);
}

int CPropertySet::FirstDWord(std::uint32_t* id, DWORD_PTR* value) {
  m_nPosition = 0;
  return Step(m_pDWords, id, value);
}
int CPropertySet::NextDWord(std::uint32_t* id, DWORD_PTR* value) { return Step(m_pDWords, id, value); }

int CPropertySet::FirstByte(std::uint32_t* id, BYTE* value) {
  m_nPosition = 0;
  return Step(m_pBytes, id, value);
}
int CPropertySet::NextByte(std::uint32_t* id, BYTE* value) { return Step(m_pBytes, id, value); }

int CPropertySet::FirstFloat(std::uint32_t* id, float* value) {
  m_nPosition = 0;
  return Step(m_pFloats, id, value);
}
int CPropertySet::NextFloat(std::uint32_t* id, float* value) { return Step(m_pFloats, id, value); }

// ---------------------------------------------------------------------------------------
// Holder
// ---------------------------------------------------------------------------------------

void CPropertySetHolder::CreatePropertySet() {
  // The old set is deleted first, so pointers to it end with this call.
  DestroyPropertySet();
  m_pSet = new CPropertySet;
}

void CPropertySetHolder::DestroyPropertySet() {
  if (m_pSet) {
    delete m_pSet;
    // Cleared so that a second call finds nothing to delete.
    m_pSet = nullptr;
  }
}

PropertySetStack::~PropertySetStack() {
  // Deletes lent sets too, so each Lease must end before its stack does.
  for (CPropertySet* set : m_sets) delete set;
}

PropertySetStack::Lease::Lease(PropertySetStack& stack) : m_stack(stack) {
  // The first m_lent sets are out on loan; when that is all of them, a new one is made. Sets
  // returned earlier are used again before the stack grows.
  if (stack.m_lent == stack.m_sets.size()) {
    auto* fresh = new CPropertySet;
    if (fresh == nullptr) return;
    try {
      stack.m_sets.push_back(fresh);
    } catch (const std::bad_alloc&) {
      // The stack could not take the set, so it is deleted here; nothing has been counted as lent.
      delete fresh;
      return;
    }
  }
  // m_lent is both the count of lent sets and the index of the next free one: with 3 sets and
  // m_lent 1, this lends m_sets[1] and leaves m_lent at 2.
  m_pSet = stack.m_sets[stack.m_lent++];
}

PropertySetStack::Lease::~Lease() {
  if (m_pSet == nullptr) return;
  // Leases must end in reverse order of their start. If the lease of m_sets[0] ended while
  // m_sets[1] was still out, m_lent would fall to 1 and the next lease would get m_sets[1] a
  // second time.
  m_pSet->ClearKeepingRoom();
  --m_stack.m_lent;
}

}  // namespace Orvic
