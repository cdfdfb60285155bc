// Controls restored from an XML layout through the library, as real containers, are placed by
// the library's anchor and percentage layout managers, and follow their window when it is
// resized.
#include <gtest/gtest.h>

#include <string>

#include "UILibFixture.h"

namespace OrvicTest {
namespace {

std::string Prop(const std::string& name, const std::string& value) {
  return "<Property Name='" + name + "' Value='" + value + "'/>";
}

std::string Child(const std::string& name, const std::string& properties) {
  return "<UIObject Type='Container' Name='" + name + "'><Properties>" + properties + "</Properties></UIObject>";
}

class UILibLayoutPlacementTest : public UILibTest {
 protected:
  void SetUp() override {
    UILibTest::SetUp();
    WriteHostFile("config/name2id.xml", "<UIComponentID><UIClass Name='Container' ID='345'/></UIComponentID>");
  }
  // The node rectangle in the parent's frame; all -1 when there is no such control.
  RECT NodeRect(const wchar_t* name) {
    RECT rc{-1, -1, -1, -1};
    if (IControl* control = m_lib->GetControl(m_lib->FindControlByName(name, 0))) control->GetRect(&rc, 0);
    return rc;
  }
  void ExpectRect(const wchar_t* name, RECT expected) {
    const RECT rc = NodeRect(name);
    EXPECT_EQ(rc.left, expected.left) << plat::WideToUtf8(name);
    EXPECT_EQ(rc.top, expected.top) << plat::WideToUtf8(name);
    EXPECT_EQ(rc.right, expected.right) << plat::WideToUtf8(name);
    EXPECT_EQ(rc.bottom, expected.bottom) << plat::WideToUtf8(name);
  }
};

// A 360 x 220 window (CustomID 100) and children placed the ways the sample skin places them,
// beside the forms the managers cannot place as meant.
TEST_F(UILibLayoutPlacementTest, AnchoredAndPercentagePlacedChildrenOfARestoredLayoutArePlaced) {
  const std::string anchor = Prop("TopRightAnchor", "100;2;0;-10;10;");
  const std::string push = Prop("Width", "96") + Prop("Height", "32") + Prop("LayoutMode", "Post");
  WriteLayout("main.xml",
              "<UIObject Type='Container' Name='Main'><Properties>" + Prop("CustomID", "100") +
                  Prop("XOffset", "40") + Prop("YOffset", "40") + Prop("Width", "360") + Prop("Height", "220") +
                  "</Properties><Children>" +
                  Child("Close", Prop("Width", "20") + Prop("Height", "20") + Prop("CustomID", "101") + anchor +
                                     Prop("WidgetSize", "0;20;20;")) +
                  Child("NoCustomId", Prop("Width", "20") + Prop("Height", "20") + anchor) +
                  Child("NoWidgetSize", Prop("Width", "20") + Prop("Height", "20") + Prop("CustomID", "102") + anchor) +
                  Child("Cancel", push + Prop("PostType", "MiddleMiddle") + Prop("XPostPercent", "-20") +
                                      Prop("YPostPercent", "-25")) +
                  Child("FromTheMiddle", push + Prop("PostType", "MiddleMiddle") + Prop("XPostPercent", "70") +
                                             Prop("YPostPercent", "75")) +
                  Child("BottomRight", push + Prop("PostType", "BottomRight") + Prop("XPostPercent", "10") +
                                           Prop("YPostPercent", "10")) +
                  "</Children></UIObject>");
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);

  ExpectRect(L"Main", {40, 40, 400, 260});
  // Its top-right corner on the window's, moved 10 left and 10 down, sized by WidgetSize.
  ExpectRect(L"Close", {330, 10, 350, 30});
  // Anchors name controls by CustomID: without one the control keeps its own rectangle.
  ExpectRect(L"NoCustomId", {0, 0, 20, 20});
  // One anchor leaves the size to WidgetSize; without it the control has none.
  ExpectRect(L"NoWidgetSize", {350, 10, 350, 10});
  // Middle reference points take the offset away from the middle.
  ExpectRect(L"Cancel", {204, 149, 300, 181});
  ExpectRect(L"FromTheMiddle", {-120, -71, -24, -39});
  ExpectRect(L"BottomRight", {360 - 36 - 96, 220 - 22 - 32, 360 - 36, 220 - 22});

  // The window grows: the anchored child follows its corner, the percentage-placed ones are
  // placed again in the new size.
  IControl* main = m_lib->GetControl(m_lib->FindControlByName(L"Main", 0));
  ASSERT_NE(main, nullptr);
  const RECT larger{40, 40, 440, 300};
  main->SetRect(&larger);
  ExpectRect(L"Close", {370, 10, 390, 30});
  ExpectRect(L"Cancel", {232, 179, 328, 211});
  ExpectRect(L"BottomRight", {400 - 40 - 96, 260 - 26 - 32, 400 - 40, 260 - 26});
}

// An anchored child removed alone takes its anchors and its size along: a control restored
// later with the same CustomID is placed by its own layout, and stays there when the window
// grows.
TEST_F(UILibLayoutPlacementTest, AnAnchoredChildRemovedAloneLeavesNoAnchorsToItsCustomId) {
  WriteLayout("main.xml",
              "<UIObject Type='Container' Name='Main'><Properties>" + Prop("CustomID", "100") +
                  Prop("XOffset", "40") + Prop("YOffset", "40") + Prop("Width", "360") + Prop("Height", "220") +
                  "</Properties><Children>" +
                  Child("Close", Prop("Width", "20") + Prop("Height", "20") + Prop("CustomID", "101") +
                                     Prop("TopRightAnchor", "100;2;0;-10;10;") + Prop("WidgetSize", "0;20;20;")) +
                  "</Children></UIObject>");
  WriteLayout("plain.xml", Child("Plain", Prop("XOffset", "5") + Prop("YOffset", "5") + Prop("Width", "20") +
                                              Prop("Height", "20") + Prop("CustomID", "101")));
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  ExpectRect(L"Close", {330, 10, 350, 30});
  const int main = m_lib->FindControlByName(L"Main", 0);
  ASSERT_NE(m_lib->DestroyControl(m_lib->FindControlByName(L"Close", 0)), 0);
  ASSERT_NE(m_lib->RestoreFromXMLNode(main, L"plain.xml/OrvicUILayout/UIObject", 0), 0);
  ExpectRect(L"Plain", {5, 5, 25, 25});
  const RECT larger{40, 40, 440, 300};
  m_lib->GetControl(main)->SetRect(&larger);
  ExpectRect(L"Plain", {5, 5, 25, 25});
}

}  // namespace
}  // namespace OrvicTest
