// Script function names around the buffer a bound name is read back into when an event fires
// (kScriptNameSize characters, terminator included), for the tests of both core families.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

namespace OrvicTest {

// Handlers 41, 42, 43 get a name that fits, one of exactly the buffer size and a longer one.
struct ScriptNameLengthCases {
  static constexpr int kFirstHandler = 41;
  std::wstring fits = L"F" + std::wstring(Orvic::kScriptNameSize - 2, L'x');
  std::wstring full = L"G" + std::wstring(Orvic::kScriptNameSize - 1, L'x');
  std::wstring longer = L"H" + std::wstring(99, L'x');

  void Put(IPropertySet* set) const {
    set->SetInt(kHasScriptEventsMarker, 1);
    set->SetString(kEventIdBase + kFirstHandler, fits.c_str());
    set->SetString(kEventIdBase + kFirstHandler + 1, full.c_str());
    set->SetString(kEventIdBase + kFirstHandler + 2, longer.c_str());
  }

  // Only the fitting name is bound, and firing the three handlers calls only that function.
  template <class TControl>
  void ExpectOnlyTheFittingNameIsCalled(TControl* control) const {
    EXPECT_EQ(control->GetScriptFuncName(kFirstHandler), fits);
    EXPECT_EQ(control->GetScriptFuncName(kFirstHandler + 1), nullptr);
    EXPECT_EQ(control->GetScriptFuncName(kFirstHandler + 2), nullptr);
    DefaultRecordingScriptHost().ClearRecords();
    for (int handler = kFirstHandler; handler <= kFirstHandler + 2; ++handler) EXPECT_TRUE(control->RaiseEvent(0x300011, handler));
    const std::vector<RecordedScriptCall> calls = DefaultRecordingScriptHost().GetCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].name, std::string(fits.begin(), fits.end()));
  }
};

}  // namespace OrvicTest
