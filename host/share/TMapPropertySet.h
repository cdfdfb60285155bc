// A property set kept in ordered tables, one for each kind of value, as the interface describes
// it: for the stand-in modules and the hosts of the process, which hand a set of their own to
// code that reads sets (the product makes its own sets directly, never through the factory).
// Base is the set's component: IPropertySet with its first eight operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <map>
#include <string>

#include "orvic/IPropertySet.h"

namespace Orvic::Host {

// Keeps each kind of value in its own map from id to value, so one id can hold an int, a string
// and flags side by side, and removing one leaves the others. Put, Take, Has and CopyTo do the
// shared work for the plain kinds; strings have their own code because they cross the interface as
// pointers and buffers. Copies reach the target only through IPropertySet, so it may be a set of
// another class. First and Next walk by a single position held in the set, so walks over two kinds
// cannot be interleaved.
template <class Base>
class TMapPropertySet : public Base {
 public:
  using Base::Base;

  int SetFloat(std::uint32_t id, float value) override { return Put(m_floats, id, value); }
  int SetByte(std::uint32_t id, BYTE value) override { return Put(m_bytes, id, value); }
  int SetDWord(std::uint32_t id, DWORD_PTR value) override { return Put(m_dwords, id, value); }
  int SetString(std::uint32_t id, const wchar_t* text) override {
    // A null text is refused and leaves a string already stored under the id as it was.
    if (text == nullptr) return 0;
    m_strings[id] = text;
    return 1;
  }
  int SetInt(std::uint32_t id, int value) override { return Put(m_ints, id, value); }
  // A missing id reads as 0, just like a stored 0; HasInt tells the two apart. A nonzero remove
  // takes the entry out after reading it.
  int GetInt(std::uint32_t id, int remove) override { return Take(m_ints, id, remove); }
  BYTE GetByte(std::uint32_t id, int remove) override { return Take(m_bytes, id, remove); }
  DWORD_PTR GetDWord(std::uint32_t id, int remove) override { return Take(m_dwords, id, remove); }
  float GetFloat(std::uint32_t id, int remove) override { return Take(m_floats, id, remove); }
  void GetString(std::uint32_t id, wchar_t* buffer, int capacity, int remove) override {
    const auto it = m_strings.find(id);
    // The length must be below capacity to leave room for the terminator: 5 characters need a
    // capacity of 6. When the text does not fit, the buffer is untouched and the entry stays, even
    // if remove was asked for.
    if (it == m_strings.end() || buffer == nullptr || static_cast<int>(it->second.size()) >= capacity) return;
    std::wmemcpy(buffer, it->second.c_str(), it->second.size() + 1);
    if (remove != 0) m_strings.erase(it);
  }
  int GetStringLength(std::uint32_t id) override {
    const auto it = m_strings.find(id);
    // The terminator is not counted, so a buffer for GetString needs one more. An empty string and
    // a missing one both give 0.
    return it != m_strings.end() ? static_cast<int>(it->second.size()) : 0;
  }
  int HasInt(std::uint32_t id) override { return Has(m_ints, id); }
  int HasString(std::uint32_t id) override { return Has(m_strings, id); }
  int HasDWord(std::uint32_t id) override { return Has(m_dwords, id); }
  int HasByte(std::uint32_t id) override { return Has(m_bytes, id); }
  int HasFloat(std::uint32_t id) override { return Has(m_floats, id); }
  void Clear() override {
    m_ints.clear();
    m_bytes.clear();
    m_dwords.clear();
    m_floats.clear();
    m_strings.clear();
    m_flags.clear();
    // The position belongs to no table in particular, so it restarts along with all of them.
    m_position = 0;
  }
  void RemoveInt(std::uint32_t id) override { m_ints.erase(id); }
  void RemoveByte(std::uint32_t id) override { m_bytes.erase(id); }
  void RemoveDWord(std::uint32_t id) override { m_dwords.erase(id); }
  void RemoveFloat(std::uint32_t id) override { m_floats.erase(id); }
  void RemoveString(std::uint32_t id) override { m_strings.erase(id); }
  void CopyAllTo(IPropertySet* target, int clearFirst) override {
    // Copying a set into itself with clearFirst would empty it before anything was read.
    if (target == nullptr || target == this) return;
    if (clearFirst != 0) target->Clear();
    for (const auto& [id, value] : m_ints) target->SetInt(id, value);
    for (const auto& [id, value] : m_bytes) target->SetByte(id, value);
    for (const auto& [id, value] : m_floats) target->SetFloat(id, value);
    for (const auto& [id, value] : m_dwords) target->SetDWord(id, value);
    for (const auto& [id, value] : m_strings) target->SetString(id, value.c_str());
    // Mode 1 asks the target to add these bits to those it has, whereas the values above replace
    // the target's. With SetFlags as written here, 0x4 copied onto 0x1 gives 0x5.
    for (const auto& [id, bits] : m_flags) target->SetFlags(id, bits, 1);
  }
  // The answer is the target's own, or 0 when the target is null or this set has no such int. The
  // setter pointer is called through the interface, so the target's override runs.
  int CopyIntTo(IPropertySet* target, std::uint32_t id) override { return CopyTo(m_ints, target, id, &IPropertySet::SetInt); }
  int CopyByteTo(IPropertySet* target, std::uint32_t id) override {
    return CopyTo(m_bytes, target, id, &IPropertySet::SetByte);
  }
  int CopyDWordTo(IPropertySet* target, std::uint32_t id) override {
    return CopyTo(m_dwords, target, id, &IPropertySet::SetDWord);
  }
  int CopyFloatTo(IPropertySet* target, std::uint32_t id) override {
    return CopyTo(m_floats, target, id, &IPropertySet::SetFloat);
  }
  int CopyStringTo(IPropertySet* target, std::uint32_t id) override {
    const auto it = m_strings.find(id);
    return target != nullptr && it != m_strings.end() ? target->SetString(id, it->second.c_str()) : 0;
  }
  // The argument's static type picks the table: Set(id, 1) stores an int, and HasByte(id) still
  // answers 0 unless a byte was stored too.
  int Set(std::uint32_t id, int value) override { return SetInt(id, value); }
  int Set(std::uint32_t id, const wchar_t* text) override { return SetString(id, text); }
  int Set(std::uint32_t id, DWORD_PTR value) override { return SetDWord(id, value); }
  int Set(std::uint32_t id, BYTE value) override { return SetByte(id, value); }
  int Set(std::uint32_t id, float value) override { return SetFloat(id, value); }
  // New bits are stored as given whatever the mode, since there is nothing to combine them with.
  // Later calls add or mask: 0x6 followed by 0x3 gives 0x7 with a nonzero mode and 0x2 with mode
  // 0.
  int SetFlags(std::uint32_t id, DWORD bits, int mode) override {
    const auto it = m_flags.find(id);
    if (it == m_flags.end()) {
      m_flags[id] = bits;
    } else if (mode != 0) {
      it->second |= bits;
    } else {
      it->second &= bits;
    }
    return 1;
  }
  DWORD GetFlags(std::uint32_t id, int remove) override { return Take(m_flags, id, remove); }
  void ClearFlags() override { m_flags.clear(); }
  void RemoveFlags(std::uint32_t id) override { m_flags.erase(id); }
  int HasFlags(std::uint32_t id) override { return Has(m_flags, id); }
  int CopyFlagsTo(IPropertySet* target, std::uint32_t id) override {
    const auto it = m_flags.find(id);
    return target != nullptr && it != m_flags.end() ? target->SetFlags(id, it->second, 1) : 0;
  }
  int FirstInt(std::uint32_t* id, int* value) override { return Walk(m_ints, id, value, true); }
  int NextInt(std::uint32_t* id, int* value) override { return Walk(m_ints, id, value, false); }
  int FirstString(std::uint32_t* id, wchar_t* buffer, int capacity) override {
    // Rewinds before any check, so even a refused call restarts the walk.
    m_position = 0;
    return StringAt(id, buffer, capacity);
  }
  int NextString(std::uint32_t* id, wchar_t* buffer, int capacity) override { return StringAt(id, buffer, capacity); }
  int FirstDWord(std::uint32_t* id, DWORD_PTR* value) override { return Walk(m_dwords, id, value, true); }
  int NextDWord(std::uint32_t* id, DWORD_PTR* value) override { return Walk(m_dwords, id, value, false); }
  int FirstByte(std::uint32_t* id, BYTE* value) override { return Walk(m_bytes, id, value, true); }
  int NextByte(std::uint32_t* id, BYTE* value) override { return Walk(m_bytes, id, value, false); }
  int FirstFloat(std::uint32_t* id, float* value) override { return Walk(m_floats, id, value, true); }
  int NextFloat(std::uint32_t* id, float* value) override { return Walk(m_floats, id, value, false); }
  const wchar_t* GetStringPtr(std::uint32_t id) override {
    const auto it = m_strings.find(id);
    // Points into the stored string: it holds only until that string is set again, removed or
    // cleared.
    return it != m_strings.end() ? it->second.c_str() : nullptr;
  }

 private:
  template <class T>
  using Table = std::map<std::uint32_t, T>;

  template <class T>
  static int Put(Table<T>& table, std::uint32_t id, T value) {
    table[id] = value;
    return 1;
  }
  template <class T>
  static T Take(Table<T>& table, std::uint32_t id, int remove) {
    const auto it = table.find(id);
    if (it == table.end()) return T{};
    // Copied out first, because the erase below destroys the entry that it refers to.
    const T value = it->second;
    if (remove != 0) table.erase(it);
    return value;
  }
  template <class T>
  static int Has(const Table<T>& table, std::uint32_t id) {
    return table.count(id) != 0 ? 1 : 0;
  }
  // T is deduced from both the table and the setter, so the table's value type must be exactly the
  // setter's parameter type.
  template <class T>
  static int CopyTo(const Table<T>& table, IPropertySet* target, std::uint32_t id,
                    int (IPropertySet::*set)(std::uint32_t, T)) {
    const auto it = table.find(id);
    return target != nullptr && it != table.end() ? (target->*set)(id, it->second) : 0;
  }
  // Every First and Next, of every kind, shares the one position: the index of the next entry
  // in id order.
  template <class T>
  int Walk(const Table<T>& table, std::uint32_t* id, T* value, bool first) {
    if (first) m_position = 0;
    // A refused call does not advance, so at the end of the table Next keeps answering 0.
    if (id == nullptr || value == nullptr || m_position >= table.size()) return 0;
    // A map has no random access, so each step counts from the beginning and a full walk takes
    // quadratic time. Being an index and not an iterator, the position survives an erase, but the
    // entries after the erased one move down by one.
    const auto it = std::next(table.begin(), static_cast<std::ptrdiff_t>(m_position++));
    *id = it->first;
    *value = it->second;
    return 1;
  }
  int StringAt(std::uint32_t* id, wchar_t* buffer, int capacity) {
    if (id == nullptr || buffer == nullptr || m_position >= m_strings.size()) return 0;
    const auto it = std::next(m_strings.begin(), static_cast<std::ptrdiff_t>(m_position));
    *id = it->first;
    // The id is already written and the position has not moved, so a caller can read the length
    // with GetStringLength and call NextString again with a larger buffer for the same entry.
    if (static_cast<int>(it->second.size()) >= capacity) return 0;
    std::wmemcpy(buffer, it->second.c_str(), it->second.size() + 1);
    ++m_position;
    return 1;
  }

  Table<int> m_ints;
  Table<BYTE> m_bytes;
  Table<DWORD_PTR> m_dwords;
  Table<float> m_floats;
  Table<std::wstring> m_strings;
  Table<DWORD> m_flags;
  std::size_t m_position = 0;
};

}  // namespace Orvic::Host
