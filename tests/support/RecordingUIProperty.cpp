/*
 * Each operation formats its arguments into one line and passes it to Record, which writes it to
 * the journal and to this object's own list.
 */
#include "RecordingUIProperty.h"

#include "platform/Kernel.h"

namespace OrvicTest {

void RecordingUIProperty::Record(std::string call) {
  // Must come before the push_back, because the move leaves call with an unspecified value.
  Note(m_journal, call);
  m_calls.push_back(std::move(call));
}

void RecordingUIProperty::SelectClass(std::int32_t classId) { Record("SelectClass(" + std::to_string(classId) + ")"); }

void RecordingUIProperty::ClearSelection() { Record("ClearSelection"); }

int RecordingUIProperty::SetPropertyFromText(const wchar_t* name, const wchar_t* text, IPropertySet*) {
  Record("Set(" + JournalText(name) + "=" + JournalText(text) + ")");
  return 1;
}

int RecordingUIProperty::SetClassPropertyFromText(std::int32_t classId, const wchar_t* name, const wchar_t* text,
                                                  IPropertySet*) {
  Record("SetClass(" + std::to_string(classId) + "," + JournalText(name) + "=" + JournalText(text) + ")");
  return 1;
}

}  // namespace OrvicTest
