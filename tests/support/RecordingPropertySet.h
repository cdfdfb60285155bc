// A property-set double that stores nothing: it records, in call order, every operation that
// changes a set, so a test can check exactly which setters another component called.
#pragma once

#include <string>
#include <vector>

#include "orvic/IPropertySet.h"

namespace OrvicTest {

// Answers as an empty set whatever was written to it: getters give 0, the Has queries say no, and
// copies and enumerations do nothing. Only setters, removals, clears and Release reach calls;
// reads, copies and SetTag leave no trace there. Code under test that writes a value and reads it
// back therefore gets 0, not its value. setterResult can be changed between calls, as each setter
// reads it when it returns.
class RecordingPropertySet final : public IPropertySet {
 public:
  // One line per changing call, for example L"SetInt 5 -3", L"SetString 2 abc",
  // L"SetFlags 7 0x3 1", L"Clear".
  std::vector<std::wstring> calls;
  // What every setter answers (1 by default; 0 plays a set that has run out of memory).
  int setterResult = 1;

  std::uint32_t GetComponentId() override { return kPropertySetComponentId; }
  int GetVersion() override { return 1; }
  // The double lives on the test's stack: Release is recorded, not obeyed.
  void Release(int force) override;
  int GetTag() override { return 0; }
  void SetTag(int) override {}
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

  int SetFloat(std::uint32_t id, float value) override;
  int SetByte(std::uint32_t id, BYTE value) override;
  int SetDWord(std::uint32_t id, DWORD_PTR value) override;
  int SetString(std::uint32_t id, const wchar_t* text) override;
  int SetInt(std::uint32_t id, int value) override;
  // The second argument is ignored here and in the other typed getters, so the answer is 0 even
  // when a caller passes something else there.
  int GetInt(std::uint32_t, int) override { return 0; }
  BYTE GetByte(std::uint32_t, int) override { return 0; }
  DWORD_PTR GetDWord(std::uint32_t, int) override { return 0; }
  float GetFloat(std::uint32_t, int) override { return 0.0f; }
  // Leaves the buffer untouched, without even a terminator, so a caller that reads it afterwards
  // sees what it held before.
  void GetString(std::uint32_t, wchar_t*, int, int) override {}
  int GetStringLength(std::uint32_t) override { return 0; }
  int HasInt(std::uint32_t) override { return 0; }
  int HasString(std::uint32_t) override { return 0; }
  int HasDWord(std::uint32_t) override { return 0; }
  int HasByte(std::uint32_t) override { return 0; }
  int HasFloat(std::uint32_t) override { return 0; }
  void Clear() override;
  // Removals return nothing, so setterResult has no effect on them. They are recorded even though
  // the set holds nothing to remove.
  void RemoveInt(std::uint32_t id) override;
  void RemoveByte(std::uint32_t id) override;
  void RemoveDWord(std::uint32_t id) override;
  void RemoveFloat(std::uint32_t id) override;
  void RemoveString(std::uint32_t id) override;
  // The target set is not touched and the copy is not recorded, so a test can't detect copying
  // through this double.
  void CopyAllTo(IPropertySet*, int) override {}
  int CopyIntTo(IPropertySet*, std::uint32_t) override { return 0; }
  int CopyByteTo(IPropertySet*, std::uint32_t) override { return 0; }
  int CopyDWordTo(IPropertySet*, std::uint32_t) override { return 0; }
  int CopyFloatTo(IPropertySet*, std::uint32_t) override { return 0; }
  int CopyStringTo(IPropertySet*, std::uint32_t) override { return 0; }
  // The Set overloads forward to the typed setters, so the record names the type chosen by
  // overload resolution: Set(5, -3) appears as L"SetInt 5 -3", the same as a direct SetInt. A test
  // therefore can't tell which of the two forms was called, only the type.
  int Set(std::uint32_t id, int value) override { return SetInt(id, value); }
  int Set(std::uint32_t id, const wchar_t* text) override { return SetString(id, text); }
  int Set(std::uint32_t id, DWORD_PTR value) override { return SetDWord(id, value); }
  int Set(std::uint32_t id, BYTE value) override { return SetByte(id, value); }
  int Set(std::uint32_t id, float value) override { return SetFloat(id, value); }
  int SetFlags(std::uint32_t id, DWORD bits, int mode) override;
  DWORD GetFlags(std::uint32_t, int) override { return 0; }
  void ClearFlags() override;
  void RemoveFlags(std::uint32_t id) override;
  int HasFlags(std::uint32_t) override { return 0; }
  int CopyFlagsTo(IPropertySet*, std::uint32_t) override { return 0; }
  // The enumeration calls answer 0 and leave their outs unwritten, so callers must check the
  // answer before using the id or value.
  int FirstInt(std::uint32_t*, int*) override { return 0; }
  int NextInt(std::uint32_t*, int*) override { return 0; }
  int FirstString(std::uint32_t*, wchar_t*, int) override { return 0; }
  int NextString(std::uint32_t*, wchar_t*, int) override { return 0; }
  int FirstDWord(std::uint32_t*, DWORD_PTR*) override { return 0; }
  int NextDWord(std::uint32_t*, DWORD_PTR*) override { return 0; }
  int FirstByte(std::uint32_t*, BYTE*) override { return 0; }
  int NextByte(std::uint32_t*, BYTE*) override { return 0; }
  int FirstFloat(std::uint32_t*, float*) override { return 0; }
  int NextFloat(std::uint32_t*, float*) override { return 0; }
  // Null even for an id just passed to SetString; callers have to cope with a missing string.
  const wchar_t* GetStringPtr(std::uint32_t) override { return nullptr; }

 private:
  // Shared by the operations that carry an id; the id is written every time, in decimal. Pass an
  // empty detail for operations that have no value.
  void Record(const wchar_t* operation, std::uint32_t id, const std::wstring& detail);
};

}  // namespace OrvicTest
