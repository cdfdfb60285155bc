// A property registry for tests of its callers: writes down the class selections and the
// conversions asked of it ("SelectClass(290)", "Set(Width=80)", "ClearSelection"), into a
// CallJournal when one is attached, and converts nothing.
#pragma once

#include <string>
#include <vector>

#include "CallJournal.h"
#include "StandInComponent.h"
#include "orvic/IUIProperty.h"

namespace OrvicTest {

class RecordingUIProperty final : public TStandInComponent<IUIProperty> {
 public:
  RecordingUIProperty() : TStandInComponent<IUIProperty>(kUIPropertyId) {}

  void SelectClass(std::int32_t classId) override;
  void ClearSelection() override;
  // Records the pair; answers 1 (every name counts as found).
  int SetPropertyFromText(const wchar_t* name, const wchar_t* text, IPropertySet* set) override;
  // Records "SetClass(<id>,<name>=<text>)"; answers 1.
  int SetClassPropertyFromText(std::int32_t classId, const wchar_t* name, const wchar_t* text,
                               IPropertySet* set) override;
  // The converters are not used by the callers under test: each answers 0 or writes nothing.
  void FormatValueText(std::int32_t, IPropertySet*, wchar_t*, std::int32_t) override {}
  std::int32_t ParseInt(const wchar_t*) override { return 0; }
  float ParseFloat(const wchar_t*) override { return 0.0f; }
  int ParseBool(const wchar_t*) override { return 0; }
  std::uint32_t ParseHex(const wchar_t*) override { return 0; }
  COLORREF ConvertColorText(const wchar_t*) override { return 0; }
  void FormatInt(std::int32_t, wchar_t*, std::int32_t) override {}
  void FormatFloat(float, wchar_t*, std::int32_t) override {}
  void FormatBool(int, wchar_t*, std::int32_t) override {}
  void FormatColor(std::uint32_t, wchar_t*, std::int32_t) override {}
  std::int32_t FindPropertyId(const wchar_t*) override { return -1; }

  void AttachJournal(CallJournal* journal) { m_journal = journal; }
  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

 private:
  void Record(std::string call);

  std::vector<std::string> m_calls;
  CallJournal* m_journal = nullptr;
};

}  // namespace OrvicTest
