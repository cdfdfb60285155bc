// The property bag a frame player hands its stop listener. It keeps every kind of value as the
// property set of the library does, so that a listener may read or copy it as it would any bag.
#pragma once

#include <map>
#include <string>

#include "canvas/TCanvasComponent.h"
#include "orvic/IPropertySet.h"

namespace Orvic::Host {

class CEventBag final : public TCanvasComponent<IPropertySet> {
 public:
  CEventBag() : TCanvasComponent(kPropertySetComponentId) {}
  virtual ~CEventBag() = default;

  int SetFloat(std::uint32_t id, float value) override { return Put(m_floats, id, value); }
  int SetByte(std::uint32_t id, BYTE value) override { return Put(m_bytes, id, value); }
  int SetDWord(std::uint32_t id, DWORD_PTR value) override { return Put(m_dwords, id, value); }
  int SetString(std::uint32_t id, const wchar_t* text) override;
  int SetInt(std::uint32_t id, int value) override { return Put(m_ints, id, value); }
  int GetInt(std::uint32_t id, int remove) override { return Take(m_ints, id, remove); }
  BYTE GetByte(std::uint32_t id, int remove) override { return Take(m_bytes, id, remove); }
  DWORD_PTR GetDWord(std::uint32_t id, int remove) override { return Take(m_dwords, id, remove); }
  float GetFloat(std::uint32_t id, int remove) override { return Take(m_floats, id, remove); }
  void GetString(std::uint32_t id, wchar_t* buffer, int capacity, int remove) override;
  int GetStringLength(std::uint32_t id) override;
  int HasInt(std::uint32_t id) override { return static_cast<int>(m_ints.count(id)); }
  int HasString(std::uint32_t id) override { return static_cast<int>(m_strings.count(id)); }
  int HasDWord(std::uint32_t id) override { return static_cast<int>(m_dwords.count(id)); }
  int HasByte(std::uint32_t id) override { return static_cast<int>(m_bytes.count(id)); }
  int HasFloat(std::uint32_t id) override { return static_cast<int>(m_floats.count(id)); }
  void Clear() override;
  void RemoveInt(std::uint32_t id) override { m_ints.erase(id); }
  void RemoveByte(std::uint32_t id) override { m_bytes.erase(id); }
  void RemoveDWord(std::uint32_t id) override { m_dwords.erase(id); }
  void RemoveFloat(std::uint32_t id) override { m_floats.erase(id); }
  void RemoveString(std::uint32_t id) override { m_strings.erase(id); }
  void CopyAllTo(IPropertySet* target, int clearFirst) override;
  int CopyIntTo(IPropertySet* target, std::uint32_t id) override;
  int CopyByteTo(IPropertySet* target, std::uint32_t id) override;
  int CopyDWordTo(IPropertySet* target, std::uint32_t id) override;
  int CopyFloatTo(IPropertySet* target, std::uint32_t id) override;
  int CopyStringTo(IPropertySet* target, std::uint32_t id) override;
  int Set(std::uint32_t id, int value) override { return SetInt(id, value); }
  int Set(std::uint32_t id, const wchar_t* text) override { return SetString(id, text); }
  int Set(std::uint32_t id, DWORD_PTR value) override { return SetDWord(id, value); }
  int Set(std::uint32_t id, BYTE value) override { return SetByte(id, value); }
  int Set(std::uint32_t id, float value) override { return SetFloat(id, value); }
  int SetFlags(std::uint32_t id, DWORD bits, int mode) override;
  DWORD GetFlags(std::uint32_t id, int remove) override { return Take(m_flags, id, remove); }
  void ClearFlags() override { m_flags.clear(); }
  void RemoveFlags(std::uint32_t id) override { m_flags.erase(id); }
  int HasFlags(std::uint32_t id) override { return static_cast<int>(m_flags.count(id)); }
  int CopyFlagsTo(IPropertySet* target, std::uint32_t id) override;
  int FirstInt(std::uint32_t* id, int* value) override { return First(m_ints, id, value); }
  int NextInt(std::uint32_t* id, int* value) override { return Next(m_ints, id, value); }
  int FirstString(std::uint32_t* id, wchar_t* buffer, int capacity) override;
  int NextString(std::uint32_t* id, wchar_t* buffer, int capacity) override;
  int FirstDWord(std::uint32_t* id, DWORD_PTR* value) override { return First(m_dwords, id, value); }
  int NextDWord(std::uint32_t* id, DWORD_PTR* value) override { return Next(m_dwords, id, value); }
  int FirstByte(std::uint32_t* id, BYTE* value) override { return First(m_bytes, id, value); }
  int NextByte(std::uint32_t* id, BYTE* value) override { return Next(m_bytes, id, value); }
  int FirstFloat(std::uint32_t* id, float* value) override { return First(m_floats, id, value); }
  int NextFloat(std::uint32_t* id, float* value) override { return Next(m_floats, id, value); }
  const wchar_t* GetStringPtr(std::uint32_t id) override;

 private:
  template <class T>
  static int Put(std::map<std::uint32_t, T>& table, std::uint32_t id, T value) {
    table[id] = value;
    return 1;
  }
  template <class T>
  static T Take(std::map<std::uint32_t, T>& table, std::uint32_t id, int remove) {
    auto it = table.find(id);
    if (it == table.end()) return T{};
    T value = it->second;
    if (remove != 0) table.erase(it);
    return value;
  }
  // The shared iteration position is the index of the next entry in id order.
  template <class T>
  int First(std::map<std::uint32_t, T>& table, std::uint32_t* id, T* value) {
    m_position = 0;
    return Next(table, id, value);
  }
  template <class T>
  int Next(std::map<std::uint32_t, T>& table, std::uint32_t* id, T* value) {
    if (id == nullptr || value == nullptr || m_position >= table.size()) return 0;
    auto it = std::next(table.begin(), static_cast<std::ptrdiff_t>(m_position++));
    *id = it->first;
    *value = it->second;
    return 1;
  }
  int StringAt(std::uint32_t* id, wchar_t* buffer, int capacity);

  std::map<std::uint32_t, int> m_ints;
  std::map<std::uint32_t, std::wstring> m_strings;
  std::map<std::uint32_t, DWORD_PTR> m_dwords;
  std::map<std::uint32_t, BYTE> m_bytes;
  std::map<std::uint32_t, float> m_floats;
  std::map<std::uint32_t, DWORD> m_flags;
  std::size_t m_position = 0;
};

}  // namespace Orvic::Host
