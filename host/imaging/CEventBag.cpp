/*
 * Stores event values by id, with a separate map for each kind of value, and copies them singly or
 * in bulk into another property set through that set's own setters. Strings can also be walked one
 * at a time: FirstString rewinds a position kept in the bag and NextString continues from it. That
 * position is shared, so two walks over one bag disturb each other.
 */
#include "imaging/CEventBag.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace Orvic::Host {

int CEventBag::SetString(std::uint32_t id, const wchar_t* text) {
  // Null is stored as an empty string, so the id counts as present afterwards.
  m_strings[id] = text != nullptr ? text : L"";
  return 1;
}

void CEventBag::GetString(std::uint32_t id, wchar_t* buffer, int capacity, int remove) {
  if (buffer == nullptr || capacity <= 0) return;
  auto it = m_strings.find(id);
  if (it == m_strings.end()) {
    buffer[0] = L'\0';
    return;
  }
  // One place is kept for the terminator: with capacity 4, "hello" arrives as "hel".
  const std::size_t n = std::min(it->second.size(), static_cast<std::size_t>(capacity - 1));
  std::wmemcpy(buffer, it->second.c_str(), n);
  buffer[n] = L'\0';
  if (remove != 0) m_strings.erase(it);
}

int CEventBag::GetStringLength(std::uint32_t id) {
  auto it = m_strings.find(id);
  return it == m_strings.end() ? 0 : static_cast<int>(it->second.size());
}

void CEventBag::Clear() {
  m_ints.clear();
  m_strings.clear();
  m_dwords.clear();
  m_bytes.clear();
  m_floats.clear();
  m_position = 0;
}

void CEventBag::CopyAllTo(IPropertySet* target, int clearFirst) {
  // Copying onto itself must stop here, since clearing the target first would empty the source.
  if (target == nullptr || target == this) return;
  if (clearFirst != 0) target->Clear();
  for (const auto& [id, v] : m_ints) target->SetInt(id, v);
  for (const auto& [id, v] : m_strings) target->SetString(id, v.c_str());
  for (const auto& [id, v] : m_dwords) target->SetDWord(id, v);
  for (const auto& [id, v] : m_bytes) target->SetByte(id, v);
  for (const auto& [id, v] : m_floats) target->SetFloat(id, v);
}

int CEventBag::CopyIntTo(IPropertySet* target, std::uint32_t id) {
  auto it = m_ints.find(id);
  return target != nullptr && it != m_ints.end() ? target->SetInt(id, it->second) : 0;
}

int CEventBag::CopyByteTo(IPropertySet* target, std::uint32_t id) {
  auto it = m_bytes.find(id);
  return target != nullptr && it != m_bytes.end() ? target->SetByte(id, it->second) : 0;
}

int CEventBag::CopyDWordTo(IPropertySet* target, std::uint32_t id) {
  auto it = m_dwords.find(id);
  return target != nullptr && it != m_dwords.end() ? target->SetDWord(id, it->second) : 0;
}

int CEventBag::CopyFloatTo(IPropertySet* target, std::uint32_t id) {
  auto it = m_floats.find(id);
  return target != nullptr && it != m_floats.end() ? target->SetFloat(id, it->second) : 0;
}

int CEventBag::CopyStringTo(IPropertySet* target, std::uint32_t id) {
  auto it = m_strings.find(id);
  return target != nullptr && it != m_strings.end() ? target->SetString(id, it->second.c_str()) : 0;
}

// The first call for an id stores the bits whatever the mode. Later calls merge: 6 with bits 3
// becomes 7 when mode is nonzero, and 2 when it is 0.
int CEventBag::SetFlags(std::uint32_t id, DWORD bits, int mode) {
  auto it = m_flags.find(id);
  if (it == m_flags.end()) {
    m_flags[id] = bits;
  } else if (mode != 0) {
    it->second |= bits;
  } else {
    it->second &= bits;
  }
  return 1;
}

int CEventBag::CopyFlagsTo(IPropertySet* target, std::uint32_t id) {
  auto it = m_flags.find(id);
  // Mode 1 adds the bits to those the target may already hold.
  return target != nullptr && it != m_flags.end() ? target->SetFlags(id, it->second, 1) : 0;
}

int CEventBag::StringAt(std::uint32_t* id, wchar_t* buffer, int capacity) {
  if (id == nullptr || buffer == nullptr || m_position >= m_strings.size()) return 0;
  auto it = std::next(m_strings.begin(), static_cast<std::ptrdiff_t>(m_position));
  *id = it->first;
  // The terminator must fit too, so five characters need a capacity of 6. On failure the id is
  // already set and the position stays, so the same string can be asked for again with a larger
  // buffer.
  if (capacity <= 0 || it->second.size() >= static_cast<std::size_t>(capacity)) return 0;
  std::wmemcpy(buffer, it->second.c_str(), it->second.size() + 1);
  ++m_position;
  return 1;
}

int CEventBag::FirstString(std::uint32_t* id, wchar_t* buffer, int capacity) {
  m_position = 0;
  return StringAt(id, buffer, capacity);
}

int CEventBag::NextString(std::uint32_t* id, wchar_t* buffer, int capacity) { return StringAt(id, buffer, capacity); }

// Null means an unknown id. The pointer leads into the stored string and holds only until that
// string is replaced, removed or cleared.
const wchar_t* CEventBag::GetStringPtr(std::uint32_t id) {
  auto it = m_strings.find(id);
  return it == m_strings.end() ? nullptr : it->second.c_str();
}

}  // namespace Orvic::Host
