// The line control: its grid-line element after the rectangle and the line properties (one line
// through the middle, as thick as the control), the pixels it draws, and its silence to messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "ControlLayoutFixture.h"
#include "controls/basic/line/CTLineCore.h"
#include "controls/basic/line/LineKeys.h"
#include "orvic/IGridLineElement.h"
#include "orvic/ILine.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/grid/CGridLineElement.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The same colour as the root's Background text, in the form Pixel returns it: opaque alpha on
// top, then red 64 (0x40), green 64 (0x40) and blue 255 (0xFF). The two must change together, as
// the tests take this value as proof that nothing was drawn at a point.
constexpr std::uint32_t kLineRootColor = 0xFF4040FFu;

// Each test starts with a coloured root and no line. MakeLine must come first, because Core,
// Element, Apply and Resize all work on the id it stores in m_line.
class LineTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
  }
  // A line of 100 x 6 at (10, 20) of the root; more texts add line properties.
  int MakeLine(const Properties& more = {}, const wchar_t* width = L"100", const wchar_t* height = L"6") {
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"20"}, {L"Width", width}, {L"Height", height}};
    // The extra texts go after the rectangle, so a direction given in the layout is applied once
    // the rectangle is already set.
    texts.insert(texts.end(), more.begin(), more.end());
    m_line = CreateControl(kLineCtrlId, L"Line", Control(m_root), texts);
    return m_line;
  }
  CTLineCore* Core() { return CoreOf<CTLineCore>(m_line); }
  // Gives null when the line has no element, but Core() itself is used unchecked, so the line must
  // exist.
  CGridLineElement* Element() { return dynamic_cast<CGridLineElement*>(Core()->GetLineElement()); }
  // The set holds only what fill puts in, which lets a test send one property and see that the
  // others keep their values.
  void Apply(const std::function<void(IPropertySet*)>& fill) {
    CPropertySetHolder set;
    fill(set.Get());
    Control(m_line)->SetProperty(set.Get());
  }
  // The top left corner stays at (10, 20), so the pixel positions in the tests hold after a
  // resize.
  void Resize(int width, int height) {
    const RECT rect{10, 20, 10 + width, 20 + height};
    Control(m_line)->SetRect(&rect);
  }

  int m_root = 0;
  int m_line = 0;
};

TEST_F(LineTest, WithoutLinePropertiesTheLineIsHorizontalThroughTheMiddleAsThickAsTheControl) {
  ASSERT_NE(MakeLine(), 0);
  ASSERT_NE(dynamic_cast<ILine*>(Control(m_line)), nullptr);
  CGridLineElement* element = Element();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->GetGridMode(), kGridModeRows);
  ASSERT_EQ(element->GetRows().size(), 1u);
  ASSERT_EQ(element->GetColumns().size(), 1u);
  // Half the height: 6 / 2 = 3, measured from the control's top. On the root that is y = 20 + 3 =
  // 23, the row probed below.
  EXPECT_EQ(element->GetRows()[0], 3);
  EXPECT_EQ(element->GetColumns()[0], 0);
  EXPECT_EQ(element->GetWidth(), 100);
  EXPECT_EQ(element->GetHeight(), 6);
  EXPECT_EQ(element->GetPen().width, 6);
  EXPECT_EQ(element->GetPen().color, 0u);
  EXPECT_EQ(element->GetPen().style, 0);

  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 50, 23), 0xFF000000u) << "black through the middle";
  EXPECT_EQ(Pixel(*capture, 50, 40), kLineRootColor);
  EXPECT_EQ(Pixel(*capture, 5, 23), kLineRootColor) << "nothing left of the control";
}

TEST_F(LineTest, TheLinePropertiesReachTheElement) {
  ASSERT_NE(MakeLine({{L"LineColor", L"RGB:255,0,0"}, {L"LineType", L"......."}, {L"Alpha", L"128"}}), 0);
  // Pen colours keep red in the low byte, the reverse of the pixel values, so RGB:255,0,0 is
  // 0x0000FF here.
  EXPECT_EQ(Core()->GetLineColor(), 0x0000FFu);
  EXPECT_EQ(Element()->GetPen().color, 0x0000FFu);
  EXPECT_EQ(Element()->GetPen().style, 2);
  EXPECT_EQ(Element()->GetAlpha(), 128);
  // Alpha alone in a later set reaches the element too.
  Apply([](IPropertySet* set) { set->SetByte(kPropAlpha, 40); });
  EXPECT_EQ(Element()->GetAlpha(), 40);
  EXPECT_EQ(Element()->GetPen().color, 0x0000FFu) << "the pen is sent again unchanged";
}

TEST_F(LineTest, IsHoriLineSendsTheGridModeOnlyWhenItChanges) {
  ASSERT_NE(MakeLine(), 0);
  // The element's own mode shows whether the line sent one.
  const auto clearMode = [this] {
    // This goes straight to the element and past the line, which still remembers its direction. A
    // mode other than none afterwards can only have come from the line.
    CPropertySetHolder none;
    none->SetInt(kPropGridMode, kGridModeNone);
    Element()->LoadFromPropertySet(none.Get());
  };
  clearMode();
  Apply([](IPropertySet* set) { set->SetInt(kPropIsHoriLine, 1); });
  EXPECT_EQ(Element()->GetGridMode(), kGridModeNone) << "the same direction sends no mode";
  Apply([](IPropertySet* set) { set->SetInt(kPropIsHoriLine, 0); });
  EXPECT_EQ(Element()->GetGridMode(), kGridModeColumns);
  EXPECT_FALSE(Core()->IsHorizontal());
  // Position and thickness follow at the next rectangle change.
  Resize(8, 40);
  // The middle is now taken across the width, 8 / 2 = 4, and the thickness is the whole width, 8.
  EXPECT_EQ(Element()->GetColumns()[0], 4);
  EXPECT_EQ(Element()->GetPen().width, 8);
  clearMode();
  Apply([](IPropertySet* set) { set->SetInt(kPropIsHoriLine, 0); });
  EXPECT_EQ(Element()->GetGridMode(), kGridModeNone);
  Apply([](IPropertySet* set) { set->SetInt(kPropIsHoriLine, 1); });
  EXPECT_EQ(Element()->GetGridMode(), kGridModeRows);
}

TEST_F(LineTest, AVerticalLineFromTheLayoutDrawsDownTheMiddle) {
  ASSERT_NE(MakeLine({{L"IsHoriLine", L"false"}, {L"LineColor", L"RGB:0,200,0"}}, L"6", L"50"), 0);
  EXPECT_EQ(Element()->GetGridMode(), kGridModeColumns);
  // The layout's rectangle came before the direction: a new rectangle centres the line.
  Resize(6, 50);
  // The call before repeats the layout's 6 x 50; this one changes the width, so the column moves
  // to 4 / 2 = 2.
  Resize(4, 50);
  EXPECT_EQ(Element()->GetColumns()[0], 2);
  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // x is 10 + 2 = 12, and green 200 is 0xC8. The control ends at y = 70, so the probe at 75 must
  // show the root.
  EXPECT_EQ(Pixel(*capture, 12, 40), 0xFF00C800u);
  EXPECT_EQ(Pixel(*capture, 12, 75), kLineRootColor);
}

TEST_F(LineTest, WithoutItsElementTheLineTakesItsPropertiesAndDrawsNothing) {
  // The element is refused only while the line is created. It is available again before the first
  // assertion, so the null element below also shows that the line does not fetch one later.
  m_standIns.SetUnavailable(kGridLineElementId, true);
  const int id = MakeLine({{L"LineColor", L"RGB:255,0,0"}});
  m_standIns.SetUnavailable(kGridLineElementId, false);
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core()->GetLineElement(), nullptr);
  Resize(50, 4);
  Apply([](IPropertySet* set) { set->SetInt(kPropIsHoriLine, 0); });
  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // The point lies inside the resized control, x 10 to 60 and y 20 to 24, where a red line would
  // otherwise show.
  EXPECT_EQ(Pixel(*capture, 30, 21), kLineRootColor);
}

TEST_F(LineTest, TheLineTakesNoMessage) {
  ASSERT_NE(MakeLine(), 0);
  for (UINT message : {plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_SETCURSOR, plat::WM_MOUSEHOVER}) {
    LRESULT result = 0;
    // Zero is the answer for a message the control leaves alone; the message number is printed to
    // tell which one failed.
    EXPECT_EQ(m_manager->DispatchControlMessage(message, 0, 0, &result, m_line), 0) << message;
  }
}

}  // namespace
}  // namespace OrvicTest
