/*
 * Turns each changing call on the property set into one line of text and appends it to the public
 * calls list. Operations with an id go through Record, which joins name, id and an optional
 * detail; Release, Clear and ClearFlags have no id and append their line directly. Setters answer
 * setterResult after recording, so a call that is made to fail still shows up in the list.
 */
#include "support/RecordingPropertySet.h"

#include <cwchar>

namespace OrvicTest {

namespace {
// The j length modifier matches uintmax_t, so DWORD and pointer-sized values share one format.
// Digits are lower case without padding: 255 gives 0xff, 0 gives 0x0.
std::wstring HexWide(std::uintmax_t value) {
  wchar_t text[32];
  std::swprintf(text, 32, L"0x%jx", value);
  return text;
}
}  // namespace

void RecordingPropertySet::Record(const wchar_t* operation, std::uint32_t id, const std::wstring& detail) {
  std::wstring line = operation;
  line += L' ';
  line += std::to_wstring(id);
  // Without a detail no trailing space is written, so a removal reads L"RemoveInt 5". An empty
  // string set on id 2 likewise reads L"SetString 2".
  if (!detail.empty()) {
    line += L' ';
    line += detail;
  }
  calls.push_back(std::move(line));
}

void RecordingPropertySet::Release(int force) { calls.push_back(L"Release " + std::to_wstring(force)); }

int RecordingPropertySet::SetFloat(std::uint32_t id, float value) {
  // to_wstring writes six decimals: 1.5f is recorded as 1.500000, and differences below that
  // precision vanish.
  Record(L"SetFloat", id, std::to_wstring(value));
  return setterResult;
}

int RecordingPropertySet::SetByte(std::uint32_t id, BYTE value) {
  Record(L"SetByte", id, std::to_wstring(value));
  return setterResult;
}

int RecordingPropertySet::SetDWord(std::uint32_t id, DWORD_PTR value) {
  Record(L"SetDWord", id, HexWide(value));
  return setterResult;
}

int RecordingPropertySet::SetString(std::uint32_t id, const wchar_t* text) {
  // Null must be replaced before building a wstring, which can't be made from a null pointer. It
  // also keeps null apart from an empty text.
  Record(L"SetString", id, text ? std::wstring(text) : std::wstring(L"(null)"));
  return setterResult;
}

int RecordingPropertySet::SetInt(std::uint32_t id, int value) {
  Record(L"SetInt", id, std::to_wstring(value));
  return setterResult;
}

int RecordingPropertySet::SetFlags(std::uint32_t id, DWORD bits, int mode) {
  Record(L"SetFlags", id, HexWide(bits) + L' ' + std::to_wstring(mode));
  return setterResult;
}

void RecordingPropertySet::Clear() { calls.push_back(L"Clear"); }
void RecordingPropertySet::ClearFlags() { calls.push_back(L"ClearFlags"); }
void RecordingPropertySet::RemoveInt(std::uint32_t id) { Record(L"RemoveInt", id, {}); }
void RecordingPropertySet::RemoveByte(std::uint32_t id) { Record(L"RemoveByte", id, {}); }
void RecordingPropertySet::RemoveDWord(std::uint32_t id) { Record(L"RemoveDWord", id, {}); }
void RecordingPropertySet::RemoveFloat(std::uint32_t id) { Record(L"RemoveFloat", id, {}); }
void RecordingPropertySet::RemoveString(std::uint32_t id) { Record(L"RemoveString", id, {}); }
void RecordingPropertySet::RemoveFlags(std::uint32_t id) { Record(L"RemoveFlags", id, {}); }

}  // namespace OrvicTest
