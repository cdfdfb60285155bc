// What the property registry tests share: the registry made by the product module (with the
// colour library and localization it reaches through the factory), a recording property set
// for exact writes, and expected lines written with hexadecimal ids.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config/ResourceReaderTestBase.h"
#include "framework/properties/UIProperty.h"
#include "orvic/IUIProperty.h"
#include "support/RecordingPropertySet.h"

namespace OrvicTest {

class UIPropertyTestBase : public ResourceReaderTestBase {
 protected:
  // The registry singleton (its tables are not built until the first lookup).
  Orvic::UIProperty* Registry() {
    if (m_registry == nullptr) m_registry = dynamic_cast<Orvic::UIProperty*>(Make<IUIProperty>());
    return m_registry;
  }

  // Converts one pair into a fresh recording set with the given class selected (0: none) and
  // answers the writes.
  std::vector<std::wstring> Writes(const wchar_t* name, const wchar_t* text, std::int32_t classId = 0) {
    RecordingPropertySet set;
    const int found = classId != 0 ? Registry()->SetClassPropertyFromText(classId, name, text, &set)
                                   : Registry()->SetPropertyFromText(name, text, &set);
    EXPECT_EQ(found, 1) << "no table holds the name";
    return set.calls;
  }

  // Expected writes, in the recording set's words.
  static std::wstring IntLine(std::uint32_t id, int value) { return Line(L"SetInt", id, std::to_wstring(value)); }
  static std::wstring ByteLine(std::uint32_t id, int value) { return Line(L"SetByte", id, std::to_wstring(value)); }
  static std::wstring StringLine(std::uint32_t id, const std::wstring& text) { return Line(L"SetString", id, text); }
  static std::wstring FloatLine(std::uint32_t id, float value) { return Line(L"SetFloat", id, std::to_wstring(value)); }
  static std::wstring DWordLine(std::uint32_t id, std::uint64_t value) {
    wchar_t hex[32] = {};
    std::swprintf(hex, 32, L"0x%jx", static_cast<std::uintmax_t>(value));
    return Line(L"SetDWord", id, hex);
  }

 private:
  static std::wstring Line(const wchar_t* operation, std::uint32_t id, const std::wstring& detail) {
    std::wstring line = std::wstring(operation) + L' ' + std::to_wstring(id);
    if (!detail.empty()) line += L' ' + detail;
    return line;
  }

  Orvic::UIProperty* m_registry = nullptr;
};

}  // namespace OrvicTest
