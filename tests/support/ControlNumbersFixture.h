// What the tests of the controls' own numbers share: a page of one windowed container with one
// control of the class under test, restored through the product's UI library from a layout
// whose property texts a case gives; and the checks that every control of the page came out
// with a sane rectangle and that the page still paints.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"
#include "uilib/ui_lib/PageLayoutText.h"

namespace OrvicTest {

inline constexpr const char* kNumberIntMax = "2147483647";
inline constexpr const char* kNumberIntMin = "-2147483648";

class ControlNumbersTest : public LibraryLayoutTest {
 protected:
  static constexpr int kPageWidth = 240;
  static constexpr int kPageHeight = 180;
  static constexpr std::uint32_t kPageWhite = 0xFFFFFFFFu;
  // A point of the page that no control under test covers.
  static constexpr POINT kFreeProbe{230, 170};

  // Writes the class names (name, id) the layouts use and makes the library.
  void MakeLibraryFor(const std::vector<std::pair<std::string, std::uint32_t>>& classes) {
    std::string names = "<UIComponentID><UIClass Name='Container' ID='345'/>";
    for (const auto& [name, id] : classes) names += "<UIClass Name='" + name + "' ID='" + std::to_string(id) + "'/>";
    WriteHostFile("config/name2id.xml", names + "</UIComponentID>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  // Restores a page "Page" (a white windowed container of 240 x 180) holding the control "Subject"
  // of the class at (10, 10), 120 x 80, with the property texts after those; false when the
  // library restored nothing.
  bool RestoreSubject(const char* type, const std::string& properties) {
    const std::string subject =
        Box(type, "Subject", Prop("XOffset", "10") + Prop("YOffset", "10") + Prop("Width", "120") + Prop("Height", "80") + properties);
    const std::string page = Box("Container", "Page",
                                 Prop("CreateType", "win") + Prop("Width", std::to_string(kPageWidth)) +
                                     Prop("Height", std::to_string(kPageHeight)) +
                                     Prop("Background", "COLOR:RGB:255,255,255;"),
                                 subject);
    WriteHostFile("config/layout/numbers.xml", "<OrvicUILayout Version=\"1\">" + page + "</OrvicUILayout>");
    const bool restored = m_lib->RestoreFromFile(L"numbers.xml", 0) != FALSE;
    LetTimePass();
    return restored;
  }

  // Sets a property of a control by its name and text, as a script does through the library.
  bool SetPropertyText(int id, const wchar_t* name, const wchar_t* text) {
    IControl* control = m_lib->GetControl(id);
    if (control == nullptr || m_registry == nullptr) return false;
    Orvic::CPropertySetHolder bag;
    if (m_registry->SetClassPropertyFromText(static_cast<std::int32_t>(control->GetTypeID()), name, text, bag.Get()) == 0)
      return false;
    const bool set = m_lib->SetControlProperty(id, bag.Get()) != FALSE;
    LetTimePass();
    return set;
  }

  static std::string RectText(const RECT& rc) {
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
  }

  // Every control of the page, parts of composites included: its rectangle is not inverted
  // and its edges lie within a few layout limits (sums of a few held numbers), as drawing
  // and hit testing take them.
  testing::AssertionResult EveryRectangleSane() {
    IControl* root = m_lib->GetRootControl();
    std::vector<IControl*> pending;
    if (root != nullptr) pending.push_back(root);
    const auto inside = [](LONG edge) { return edge >= -4LL * Orvic::kLayoutLimit && edge <= 4LL * Orvic::kLayoutLimit; };
    int seen = 0;
    while (!pending.empty() && seen < 4096) {
      IControl* control = pending.back();
      pending.pop_back();
      ++seen;
      RECT rc{};
      control->GetRect(&rc, FALSE);
      wchar_t name[64] = {};
      control->GetName(name, 64);
      if (rc.right < rc.left || rc.bottom < rc.top)
        return testing::AssertionFailure() << plat::WideToUtf8(name) << " " << RectText(rc) << " is inverted";
      if (!inside(rc.left) || !inside(rc.top) || !inside(rc.right) || !inside(rc.bottom))
        return testing::AssertionFailure() << plat::WideToUtf8(name) << " " << RectText(rc) << " lies past the layout limit";
      for (IControl* child = control->GetLastChild(); child != nullptr; child = child->GetPrevSibling()) pending.push_back(child);
    }
    return testing::AssertionSuccess();
  }

  // A pixel of the page's window after a full repaint; 0 without a window.
  std::uint32_t PagePixel(POINT at) {
    Orvic::WinControl* window = PageWindow(L"Page");
    if (window == nullptr) return 0;
    return RepaintedPixel(window->GetHwnd(), at.x, at.y);
  }
};

}  // namespace OrvicTest
