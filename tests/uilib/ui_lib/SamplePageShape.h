// What a restored sample page shows, control by control, for the page tests whose handlers end a
// sample page and restore one: each registered control by name and whether it is shown, taken
// from a quiet restore and compared with the page a handler left.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "orvic/IControl.h"
#include "orvic/IUILib.h"

namespace OrvicTest {

// Each registered control by name, and whether it is shown. A list box names its row labels from
// a count that runs on from page to page: they are counted, under one name.
using PageShape = std::map<std::wstring, int>;
inline constexpr const wchar_t* kRowLabels = L"(row labels)";

inline bool IsRowLabel(const std::wstring& name) {
  return name.size() > 5 && name.compare(0, 5, L"Label") == 0 &&
         name.find_first_not_of(L"0123456789", 5) == std::wstring::npos;
}

// What the library's page shows now.
inline PageShape ShapeOf(Orvic::IUILib* lib) {
  // Far more ids than a sample page takes.
  constexpr int kIdsLooked = 400;
  constexpr int kNameChars = 260;
  PageShape shape;
  for (int id = 1; id < kIdsLooked; ++id) {
    IControl* control = lib->GetControl(id);
    if (control == nullptr) continue;
    wchar_t name[kNameChars] = {};
    control->GetName(name, kNameChars);
    if (IsRowLabel(name))
      ++shape[kRowLabels];
    else
      shape[name] = control->IsVisible() != 0 ? 1 : 0;
  }
  return shape;
}

// The library's page is the page of the quiet restore: every control of it there, found by its
// name and shown as that restore shows it, and no other.
inline void ExpectShapeOf(Orvic::IUILib* lib, const PageShape& quiet) {
  const PageShape now = ShapeOf(lib);
  for (const auto& [name, shown] : quiet) {
    const std::string text(name.begin(), name.end());
    const auto found = now.find(name);
    ASSERT_NE(found, now.end()) << "the restored page has no control \"" << text << "\"";
    if (name == kRowLabels) {
      EXPECT_EQ(found->second, shown) << "its list boxes' row labels";
      continue;
    }
    EXPECT_NE(lib->FindControlByName(name.c_str(), 0), 0) << "its control \"" << text << "\" is found by its name";
    EXPECT_EQ(found->second, shown) << "its control \"" << text << "\" is shown as a quiet restore shows it";
  }
  EXPECT_EQ(now.size(), quiet.size()) << "and no control of the first page is left";
}

}  // namespace OrvicTest
