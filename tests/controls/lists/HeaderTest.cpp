// The header restored from a layout by the UI library, with real labels, state images and a
// divider picture 4 pixels wide: items and their layout, the regions, clicks, divider drags and
// their events, scrolling, properties, and a header painted headless and dragged by injected
// mouse input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/label/CTLabelCore.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "controls/lists/header/CTHeaderCtrl.h"
#include "controls/lists/header/HeaderKeys.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IHeader.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/state_images/CStateAnimation.h"
#include "scene/state_images/CStateImage.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr int kHeaderDivider = 4;
// An item takes eight comma-separated fields. The tests below read the first as text, the fourth
// as width, the fifth as alignment, the sixth as minimum width and the seventh as the fixed flag.
// Name is thus 120 wide, left aligned, at least 40 and resizable, while Size is 80 wide, right
// aligned and fixed.
constexpr const wchar_t* kHeaderColumns = L"Name, ,0,120,Left,40,0, ,Size, ,0,80,Right,40,1, ";
// The divider picture and the page background as the layered window shows them (0xAARRGGBB).
constexpr std::uint32_t kHeaderDividerRgba = 0xC80000FFu;
// Same opaque red as above with the alpha byte moved from the lowest place to the highest: C8 00
// 00 FF becomes FF C8 00 00.
constexpr std::uint32_t kHeaderDividerShown = 0xFFC80000u;

// Restore binds each of these to a script function and m_events is built from the same array, so a
// name added here is bound without further changes. The names must start with "On", because the
// binding cuts off the first two characters.
const std::wstring kHeaderEventNames[] = {L"OnHeaderButtonDBClick", L"OnHeaderButtonDown",  L"OnHeaderButtonUp",
                                          L"OnHeaderItemLenChange", L"OnHeaderMouseMove",   L"OnHeaderButtonClick",
                                          L"OnHeaderContentResize"};

// Fixture around one header inside one page. Restore builds both from layout text and stores the
// header's id in m_header; the helpers look the control up again through that id, so they need a
// successful Restore first. Script calls are read back from a recording host that outlives the
// single test.
class HeaderTest : public ControlLayoutTest {
 protected:
  // The component route has to be in place before Make asks for the library, and the class-id file
  // and divider picture are written before a layout can refer to them.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      const auto among = [id](std::span<const std::uint32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
      // The cursor factory is the fixture's own member, handed out by address so that a test can
      // read the cursors asked for. The other ids go to their module's create function, and null
      // means this route does not know the id.
      if (id == kCursorFactoryId) return &m_cursors;
      if (among(Orvic::Host::ImagingModuleIds())) return Orvic::Host::CreateImagingModuleComponent(id);
      if (among(Orvic::Host::CanvasModuleIds())) return Orvic::Host::CreateCanvasModuleComponent(id);
      return nullptr;
    };
    // The recording host is shared between tests, so calls left by an earlier one would be counted
    // here.
    DefaultRecordingScriptHost().ClearRecords();
    // Container and Header are the types named in the layout text. Label is listed as well because
    // the header builds a label for its items on its own.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Header' ID='793'/>"
                  "<UIClass Name='Label' ID='799'/></UIComponentID>");
    // The picture is as wide as kHeaderDivider, which is where the header gets the gap between
    // items, and as tall as the default header.
    m_divider = WritePngFile("divider.png", FilledPixels(kHeaderDivider, 24, kHeaderDividerRgba));
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
  }
  // Runs even when the assertion in SetUp failed, hence the null check. The library is released
  // while the base fixture and the cursor factory it may call still exist.
  void TearDown() override {
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }

  // Restores a layered page of 300 x 24 holding the header (300 x 24 unless more says
  // otherwise, the divider picture and every event bound to "H_" + its name); the header's id.
  int Restore(const LayoutProperties& more, const wchar_t* name = L"Head") {
    // Defaults come first and the caller's properties last, so a test that gives Width again
    // writes a second Width after the first and relies on the later one winning.
    LayoutProperties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"300"}, {L"Height", L"24"},
                              {L"Divider", m_divider.c_str()}};
    // at() throws for an event without an entry in m_events, so a missing binding stops the test
    // instead of leaving an event silently unbound.
    for (const std::wstring& event : kHeaderEventNames) texts.emplace_back(event.c_str(), m_events.at(event).c_str());
    texts.insert(texts.end(), more.begin(), more.end());
    std::string xml =
        "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
        "<Property Name=\"CreateType\" Value=\"win\"/>"
        "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>"
        "<Property Name=\"Width\" Value=\"300\"/><Property Name=\"Height\" Value=\"24\"/>"
        "<Property Name=\"Background\" Value=\"COLOR:RGB:255,255,255;\"/>"
        "</Properties><Children><UIObject Type=\"Header\" Name=\"" +
        plat::WideToUtf8(name) + "\"><Properties>";
    // Names and values go into the XML as they are, without escaping, so a test must not pass
    // quotes, ampersands or angle brackets.
    for (const auto& [property, text] : texts)
      xml += "<Property Name=\"" + plat::WideToUtf8(property) + "\" Value=\"" + plat::WideToUtf8(text) + "\"/>";
    xml += "</Properties></UIObject></Children></UIObject></OrvicUILayout>";
    WriteHostFile("config/layout/header.xml", xml);
    EXPECT_EQ(m_lib->RestoreFromFile(L"header.xml", 0), TRUE);
    // Stored for Header, Core, Send and the rest; another Restore replaces it. A failed restore
    // does not stop this function, so callers assert that the returned id is not 0.
    m_header = m_lib->FindControlByName(name, 0);
    return m_header;
  }
  // Looked up anew on each call, so a test that destroys the page does not go on using a stored
  // pointer from here. The cast gives null when the control is missing or is no IHeader.
  IHeader* Header() { return dynamic_cast<IHeader*>(m_lib->GetControl(m_header)); }
  CTHeaderCore* Core() {
    auto* control = dynamic_cast<CTHeaderCtrl*>(m_lib->GetControl(m_header));
    return control != nullptr ? control->Core() : nullptr;
  }
  // Needs a live header, since Core() is used unchecked. An item without a label gives null,
  // because casting a null pointer yields null.
  CTLabelCore* LabelCore(int index) {
    auto* label = dynamic_cast<CTLabelCtrl*>(Core()->GetItemLabel(index));
    return label != nullptr ? label->Core() : nullptr;
  }
  RECT LabelRect(int index) {
    // The starting value of -1 on all sides stays when the item has no label, so a missing label
    // does not pass for one placed at 0.
    RECT rect{-1, -1, -1, -1};
    if (IControl* label = Core()->GetItemLabel(index)) label->GetRect(&rect, 0);
    return rect;
  }
  // A mouse message to the header at (x, y) in its coordinates.
  void Send(UINT message, int x, int y, WPARAM wParam = 0) {
    // Goes straight to the control and bypasses the window's input queue. Tests about cursors or
    // real input use m_driver or the injected mouse instead.
    LRESULT result = 0;
    m_lib->GetControl(m_header)->SendMessage(message, wParam, plat::MAKELPARAM(x, y), &result);
  }
  // The pointer is moved to the press point first, as a real mouse would be. No move is sent
  // between press and release, so two different points test the release region and not a drag. The
  // 1 is the left-button flag in wParam.
  void Click(POINT down, POINT up) {
    Send(plat::WM_MOUSEMOVE, down.x, down.y);
    Send(plat::WM_LBUTTONDOWN, down.x, down.y, 1);
    Send(plat::WM_LBUTTONUP, up.x, up.y);
  }
  // The calls of a script function, each as its integer arguments after object and id.
  std::vector<std::vector<std::int64_t>> Calls(const std::string& function) {
    std::vector<std::vector<std::int64_t>> calls;
    for (const auto& call : DefaultRecordingScriptHost().GetCallsTo(function)) {
      std::vector<std::int64_t> values;
      // Starts at 2 to skip object and id: a call with object, id and 121 becomes {121}. A call
      // with no further arguments gives an empty list but still counts in size().
      for (std::size_t i = 2; i < call.args.size(); ++i) values.push_back(call.args[i].integer);
      calls.push_back(values);
    }
    return calls;
  }
  // The names of the header's script calls in order, content-size reports left out.
  std::vector<std::string> MouseCalls() {
    std::vector<std::string> names;
    // rfind with position 0 matches at the start of the name only, so this is a prefix test.
    for (const auto& call : DefaultRecordingScriptHost().GetCalls())
      if (call.name.rfind("H_", 0) == 0 && call.name != "H_HeaderContentResize") names.push_back(call.name);
    return names;
  }
  // The mask says which of the fields count. A field filled in without its mask bit, such as the
  // width of 0 in a text-only description, is not a request for that value.
  HeaderItemInfo Described(UINT mask, const wchar_t* text, int width, int minWidth = 0) {
    HeaderItemInfo info;
    info.fMask = mask;
    info.pszText = text;
    info.nWidth = width;
    info.nMinWidth = minWidth;
    return info;
  }

  // Lives in the fixture because the route set up in SetUp returns its address to the library.
  RecordingCursorFactory m_cursors;
  Orvic::IUILib* m_lib = nullptr;
  std::wstring m_divider;
  // Every event bound to "H_" and its name without "On".
  std::map<std::wstring, std::wstring> m_events = [] {
    // "OnHeaderButtonUp" becomes "H_HeaderButtonUp". The "H_" prefix is what MouseCalls later
    // filters by.
    std::map<std::wstring, std::wstring> names;
    for (const std::wstring& event : kHeaderEventNames) names[event] = L"H_" + event.substr(2);
    return names;
  }();
  int m_header = 0;
};

// ---------------------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------------------

TEST_F(HeaderTest, TheItemListBuildsLabelledItemsSideBySide) {
  // The margin of 3 makes an item's left edge and its label's left edge differ, so the checks
  // below can tell the two apart.
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}, {L"ItemMargin", L"3"}, {L"LogFont", kTestFontText}}), 0);
  IHeader* header = Header();
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->GetItemCount(), 2);
  EXPECT_EQ(header->GetItemId(0), 0);
  EXPECT_EQ(header->GetItemId(1), 1);
  EXPECT_EQ(header->GetItemWidth(0), 120);
  EXPECT_EQ(header->GetItemWidth(1), 80);
  EXPECT_EQ(Core()->GetDividerWidth(0), kHeaderDivider);
  EXPECT_EQ(Core()->GetItemLeft(0), 0);
  // Items are laid out as width plus divider: the second starts at 120 + 4 = 124, and its label 3
  // further in, at 127.
  EXPECT_EQ(Core()->GetItemLeft(1), 120 + kHeaderDivider);
  EXPECT_EQ(header->GetItemPos(1), 120 + kHeaderDivider + 3) << "the label's left edge";
  EXPECT_EQ(Core()->GetItemMinWidth(0), 40);
  EXPECT_EQ(Core()->IsItemFixed(0), 0);
  EXPECT_EQ(Core()->IsItemFixed(1), 1);
  EXPECT_EQ(Core()->GetPendingInitParam(), nullptr) << "the text is gone once read";

  ASSERT_NE(LabelCore(0), nullptr);
  EXPECT_STREQ(dynamic_cast<ILabel*>(Core()->GetItemLabel(0))->GetText(), L"Name");
  EXPECT_STREQ(dynamic_cast<ILabel*>(Core()->GetItemLabel(1))->GetText(), L"Size");
  const RECT second = LabelRect(1);
  EXPECT_EQ(second.left, 127);
  // The margin is taken off both sides, so the label spans 127 to 201 in an item spanning 124 to
  // 204. It does not apply vertically: the label keeps the full 24.
  EXPECT_EQ(second.right, 124 + 80 - 3);
  EXPECT_EQ(second.bottom - second.top, 24);
  EXPECT_EQ(LabelCore(0)->GetTextOffset().x, 0) << "left aligned";
  EXPECT_GT(LabelCore(1)->GetTextOffset().x, 0) << "right aligned";
  EXPECT_EQ(LabelCore(0)->GetLabelType(), kLabelIconText);

  wchar_t name[64] = {};
  ASSERT_TRUE(m_lib->GetControlName(Core()->GetItemLabel(1)->GetControlID(), name, 64));
  // A label is named after the header, "_Label" and the item's id. Tests that reach labels from
  // outside rely on this pattern.
  EXPECT_STREQ(name, L"Head_Label1");
  // Two reports while the list was read: 120 + 4 - 3, then 124 + 80 + 4 - 3.
  EXPECT_EQ(Calls("H_HeaderContentResize"), (std::vector<std::vector<std::int64_t>>{{121}, {205}}));
}

// Widths, minimums, margins and places far past any screen in the layout: every item is made
// and placed without overflow, widths held at the layout limit (2^24), and the page still draws.
struct HeaderExtremeCase {
  // Also becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  LayoutProperties texts;
  int firstWidth;
};

// A width of 2147483647 is held at 16777216. In HugeMinimum the width of 10 is first raised to its
// minimum and ends at the same limit. The lowest width ends at 0. Margin, place and size leave the
// first item at its 120.
const HeaderExtremeCase kHeaderExtremeCases[] = {
    {"HugeWidths", {{L"HeaderInitParam", L"A, ,0,2147483647,Left,0,0, ,B, ,0,2147483647,Left,0,0, ,C, ,0,99999999,Left,0,0, "}},
     1 << 24},
    {"HugeMinimum", {{L"HeaderInitParam", L"A, ,0,10,Left,2147483647,0, ,B, ,0,10,Left,0,0, "}}, 1 << 24},
    {"LowestWidths", {{L"HeaderInitParam", L"A, ,0,-2147483648,Left,-2147483648,0, ,B, ,0,10,Left,0,0, "}}, 0},
    {"HugeMargin", {{L"HeaderInitParam", kHeaderColumns}, {L"ItemMargin", L"2147483647"}}, 120},
    {"LowestMargin", {{L"HeaderInitParam", kHeaderColumns}, {L"ItemMargin", L"-2147483648"}}, 120},
    {"FarPlace", {{L"HeaderInitParam", kHeaderColumns}, {L"XOffset", L"2147483647"}, {L"YOffset", L"-2147483648"}}, 120},
    {"HugeSize", {{L"HeaderInitParam", kHeaderColumns}, {L"Width", L"2147483647"}, {L"Height", L"2147483647"}}, 120},
};

// The parameter is an index into kHeaderExtremeCases.
class HeaderExtremeTest : public HeaderTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(HeaderExtremeTest, ItemsArePlacedWithoutOverflow) {
  const HeaderExtremeCase& c = kHeaderExtremeCases[GetParam()];
  ASSERT_NE(Restore(c.texts), 0);
  IHeader* header = Header();
  ASSERT_NE(header, nullptr);
  // At least two, not exactly two, because HugeWidths lists three items.
  ASSERT_GE(header->GetItemCount(), 2);
  EXPECT_EQ(header->GetItemWidth(0), c.firstWidth);
  // A left edge that overflowed would wrap to a negative number and fall below its predecessor.
  // Held widths leave ample room: three items of 16777216 plus dividers end near 50 million.
  for (int i = 1; i < header->GetItemCount(); ++i) EXPECT_GE(Core()->GetItemLeft(i), Core()->GetItemLeft(i - 1)) << i;
  // Scrolling to the far end and back, and a third item after the others.
  header->SetScrollOffset(2147483647);
  // Returning to 0 moves the items by the full distance again, so both directions are exercised at
  // the extremes.
  header->SetScrollOffset(0);
  HeaderItemInfo info{};
  info.fMask = kHeaderMaskWidth;
  info.nWidth = 2147483647;
  // An index equal to the count is allowed and appends. The result is the new item's id, with -1
  // standing for refusal.
  EXPECT_GE(header->InsertItem(&info, header->GetItemCount()), 0);
  EXPECT_TRUE(Repaint(WinControlOf(m_lib->GetControl(m_header)->GetHostWindow())));
}

// The range is taken from the table's size, so a new row is run without touching this line.
INSTANTIATE_TEST_SUITE_P(Values, HeaderExtremeTest, testing::Range<std::size_t>(0, std::size(kHeaderExtremeCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kHeaderExtremeCases[info.param].name; });

TEST_F(HeaderTest, AddedItemsFollowEachOtherAndATextOnlyDescriptionCollapsesTheWidth) {
  ASSERT_NE(Restore({}), 0);
  IHeader* header = Header();
  HeaderItemInfo first = Described(kHeaderMaskText | kHeaderMaskWidth, L"A", 50);
  HeaderItemInfo second = Described(kHeaderMaskText | kHeaderMaskWidth | kHeaderMaskMinWidth, L"B", 60, 20);
  EXPECT_EQ(header->AddItem(&first), 0);
  EXPECT_EQ(header->AddItem(&second), 1);
  EXPECT_EQ(Core()->GetItemLeft(0), 0);
  EXPECT_EQ(Core()->GetItemLeft(1), 50 + kHeaderDivider);
  EXPECT_EQ(first.nLabelType, 1) << "no label type: written back as icon and text";
  EXPECT_EQ(first.nMinWidth, 0) << "no minimum: written back as 0";

  // The description lacks the width bit, so the first item drops from 50 to 0 and its neighbour
  // moves from 54 to 4.
  HeaderItemInfo text = Described(kHeaderMaskText, L"C", 0);
  ASSERT_TRUE(header->SetItem(&text, 0));
  EXPECT_EQ(header->GetItemWidth(0), 0);
  EXPECT_EQ(Core()->GetItemLeft(1), kHeaderDivider) << "the next item moves by the change";
  // The same description on the second item also asks for no width, but its minimum of 20 was not
  // replaced and lifts the result from 0 to 20.
  ASSERT_TRUE(header->SetItem(&text, 1));
  EXPECT_EQ(header->GetItemWidth(1), 20) << "the minimum given earlier holds";
  EXPECT_STREQ(dynamic_cast<ILabel*>(Core()->GetItemLabel(0))->GetText(), L"C");

  // A width below the minimum is raised to it, in the caller's record too.
  HeaderItemInfo narrow = Described(kHeaderMaskWidth | kHeaderMaskMinWidth, nullptr, 5, 30);
  // This time the mask carries a minimum, so 30 replaces the earlier 20 and the requested 5 is
  // raised to it. The caller's record is therefore both input and output.
  ASSERT_TRUE(header->SetItem(&narrow, 1));
  EXPECT_EQ(narrow.nWidth, 30);
  EXPECT_EQ(header->GetItemWidth(1), 30);
}

TEST_F(HeaderTest, DeletingTheFirstOfThreeShiftsTheOthersAndKeepsTheirIds) {
  ASSERT_NE(Restore({}), 0);
  IHeader* header = Header();
  for (int width : {50, 60, 70}) {
    HeaderItemInfo info = Described(kHeaderMaskWidth, nullptr, width);
    header->AddItem(&info);
  }
  // Read before the deletion, because afterwards index 0 refers to the label of the next item.
  const int labelId = Core()->GetItemLabel(0)->GetControlID();
  ASSERT_TRUE(header->DeleteItem(0));
  EXPECT_EQ(m_lib->GetControl(labelId), nullptr) << "the label went with its item";
  EXPECT_EQ(header->GetItemCount(), 2);
  // Index and id part company here: the items at indexes 0 and 1 keep ids 1 and 2. FindItem goes
  // from id to index, so id 2 is found at 1 and the deleted id 0 gives -1.
  EXPECT_EQ(header->GetItemId(0), 1);
  EXPECT_EQ(header->GetItemId(1), 2);
  EXPECT_EQ(Core()->GetItemLeft(0), 0);
  EXPECT_EQ(Core()->GetItemLeft(1), 60 + kHeaderDivider);
  EXPECT_EQ(LabelRect(0).left, 0);
  EXPECT_EQ(Core()->GetItemRegion(0, FALSE).left, 0);
  EXPECT_EQ(header->FindItem(0), -1);
  EXPECT_EQ(header->FindItem(2), 1);
  HeaderItemInfo again = Described(kHeaderMaskWidth, nullptr, 10);
  // Two items remain, yet the new id is 3, so ids come from a running number and not from the item
  // count.
  EXPECT_EQ(header->AddItem(&again), 3) << "ids are never reused";

  DefaultRecordingScriptHost().ClearRecords();
  while (header->GetItemCount() > 0) header->DeleteItem(0);
  ASSERT_FALSE(Calls("H_HeaderContentResize").empty());
  // With the last item gone the reported content size is -1 and not 0, so a listener can tell an
  // empty header by its value.
  EXPECT_EQ(Calls("H_HeaderContentResize").back(), (std::vector<std::int64_t>{-1}));
}

TEST_F(HeaderTest, ItemLabelsAHostDestroyedAreNoLongerTouched) {
  // One label goes by name, then every label: each time the header still sets, shifts,
  // resizes, paints and deletes its items. (Labels answer no class tag, so a host can reach
  // them only by name.)
  const struct {
    const char* how;
    // The labels are looked up when this runs and not when the table is built, so it acts on the
    // header of the current round.
    std::function<void()> destroy;
  } ways[] = {
      {"by name", [this] { m_lib->DestroyControl(m_lib->FindControlByName(L"Head_Label0", m_header)); }},
      {"every label", [this] {
         for (const wchar_t* name : {L"Head_Label0", L"Head_Label1"})
           m_lib->DestroyControl(m_lib->FindControlByName(name, m_header));
       }},
  };
  for (const auto& way : ways) {
    ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}, {L"LogFont", kTestFontText}}), 0) << way.how;
    ASSERT_NE(Core()->GetItemLabel(0), nullptr);
    way.destroy();
    // The header must notice that the label is gone and answer null. A kept pointer would be used
    // by each of the calls that follow.
    EXPECT_EQ(Core()->GetItemLabel(0), nullptr) << way.how;
    IHeader* header = Header();
    HeaderItemInfo wider = Described(kHeaderMaskWidth | kHeaderMaskText, L"Wide", 150);
    EXPECT_TRUE(header->SetItem(&wider, 0)) << way.how;
    EXPECT_EQ(Core()->GetItemLeft(1), 150 + kHeaderDivider) << way.how;
    // The third item brings the content to 150 + 4 + 80 + 4 + 200 + 4 = 442, wider than the 300 of
    // the header, so the scroll to 100 really shifts the items.
    HeaderItemInfo more = Described(kHeaderMaskWidth, nullptr, 200);
    header->AddItem(&more);
    header->SetScrollOffset(100);
    const RECT resized{0, 0, 250, 30};
    m_lib->GetControl(m_header)->SetRect(&resized);
    // A text colour is passed on to the labels, which takes the header through its items,
    // including those without a label.
    CPropertySetHolder colour;
    colour->SetDWord(kPropTextColor, 0x123456);
    m_lib->GetControl(m_header)->SetProperty(colour.Get());
    HWND hwnd = m_lib->GetControl(m_header)->GetHostWindow();
    // The window's user data holds the WinControl that PresentPlain needs.
    auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(PresentPlain(window).has_value()) << way.how;
    // Deleting the item whose label was already destroyed must not destroy that label again. Three
    // items become two.
    EXPECT_TRUE(header->DeleteItem(0)) << way.how;
    EXPECT_EQ(header->GetItemCount(), 2) << way.how;
    // Takes the page away before the next round restores another with the same names, so lookups
    // by name find the new controls.
    m_lib->DestroyControl(m_lib->FindControlByName(L"Page", 0));
  }
}

TEST_F(HeaderTest, OutOfRangeIndexesAndNullDescriptionsChangeNothing) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}), 0);
  IHeader* header = Header();
  HeaderItemInfo info = Described(kHeaderMaskWidth, nullptr, 10);
  EXPECT_EQ(header->InsertItem(&info, -1), -1);
  // With two items, inserting accepts 0 to 2, since 2 means append, and refuses 3. Setting,
  // deleting and querying need an existing item, so there 2 is already out of range.
  EXPECT_EQ(header->InsertItem(&info, 3), -1);
  EXPECT_EQ(header->InsertItem(nullptr, 0), -1);
  EXPECT_EQ(header->AddItem(nullptr), -1);
  EXPECT_EQ(header->SetItem(nullptr, 0), FALSE);
  EXPECT_EQ(header->SetItem(&info, 2), FALSE);
  EXPECT_EQ(header->DeleteItem(2), FALSE);
  EXPECT_EQ(header->DeleteItem(-1), FALSE);
  EXPECT_EQ(header->GetItemId(2), -1);
  EXPECT_EQ(header->GetItemWidth(-1), -1);
  EXPECT_EQ(header->GetItemPos(2), -1);
  EXPECT_EQ(header->GetItemCount(), 2);
  EXPECT_EQ(header->GetItemWidth(0), 120);

  // Inserting before the first puts the new item at 0 and moves both.
  EXPECT_EQ(header->InsertItem(&info, 0), 2);
  // The id 2 above also shows that the refused inserts used up no id. The left edges are now 0, 14
  // and 138.
  EXPECT_EQ(Core()->GetItemLeft(1), 10 + kHeaderDivider);
  EXPECT_EQ(Core()->GetItemLeft(2), 10 + kHeaderDivider + 120 + kHeaderDivider);
}

TEST_F(HeaderTest, ALongHeaderNameIsShortenedIntoUniqueLabelNames) {
  // The layout keeps 63 characters of the name; with "_Label" and the id that is too long.
  const std::wstring longName(63, L'h');
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}, longName.c_str()), 0);
  ASSERT_EQ(Header()->GetItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    wchar_t name[64] = {};
    ASSERT_TRUE(m_lib->GetControlName(Core()->GetItemLabel(i)->GetControlID(), name, 64)) << i;
    // "_Label" and one digit take 7 of the 63 characters, so the header's name is cut to 56. The
    // suffix is kept whole because it is what makes the names differ.
    const std::wstring expected = std::wstring(63 - 7, L'h') + L"_Label" + std::to_wstring(i);
    EXPECT_EQ(name, expected);
  }
}

// ---------------------------------------------------------------------------------------
// Regions and clicks
// ---------------------------------------------------------------------------------------

TEST_F(HeaderTest, RegionsReachUpToFivePixelsOrAThirdIntoTheNeighbours) {
  ASSERT_NE(Restore({}), 0);
  IHeader* header = Header();
  for (int width : {120, 9, 60}) {
    // The zone around a divider reaches a = min(5, width / 3) into each neighbour: 5 for the item
    // 120 wide, 3 for the one 9 wide and 5 for the one 60 wide. The items are added one at a time,
    // so a later, narrow neighbour has to shrink a zone already set.
    HeaderItemInfo info = Described(kHeaderMaskWidth, nullptr, width);
    header->AddItem(&info);
  }
  const auto same = [](RECT a, RECT b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; };
  // First item: a = 5; its divider reached 5 into the next at first and then a = 3 into it.
  EXPECT_TRUE(same(Core()->GetItemRegion(0, FALSE), RECT{0, 0, 115, 24}));
  EXPECT_TRUE(same(Core()->GetItemRegion(0, TRUE), RECT{115, 0, 124 + 3, 24}));
  // Second item (w 9, a 3) at 124: body 127..130, divider 130..124+9+4+5.
  EXPECT_TRUE(same(Core()->GetItemRegion(1, FALSE), RECT{127, 0, 130, 24}));
  // The divider itself covers 133 to 137. Its zone begins 3 before it and ends 5 after it, at 142,
  // because each side uses the a of the item it reaches into.
  EXPECT_TRUE(same(Core()->GetItemRegion(1, TRUE), RECT{130, 0, 137 + 5, 24}));
  // The last item's divider reaches 5 beyond it.
  EXPECT_TRUE(same(Core()->GetItemRegion(2, TRUE), RECT{137 + 55, 0, 137 + 60 + 4 + 5, 24}));
}

TEST_F(HeaderTest, AClickInOneRegionReportsItsItemAndWhetherItWasTheDivider) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}), 0);
  RecordingControlHook hook;
  std::vector<std::pair<DWORD_PTR, int>> bags;
  // Key 4 of the set holds the event, and the hook hears all of the header's events, so others are
  // filtered out.
  hook.onEvent = [&bags](int, IPropertySet* set) {
    if (set->GetInt(4, 0) == static_cast<int>(kEventKeyHeaderClick))
      bags.emplace_back(set->GetDWord(kHeaderKeyItemId, 0), set->GetInt(kHeaderKeyOnDivider, 0));
  };
  ASSERT_TRUE(m_lib->AddHook(m_header, &hook));
  // Drops the content-size reports made while the layout was restored.
  DefaultRecordingScriptHost().ClearRecords();

  // Press and release differ by a pixel but lie in the same region, the first item's body from 0
  // to 115, which is enough for a click. The next click, at 122, falls in the divider zone from
  // 115 to 129.
  Click({60, 10}, {61, 11});
  Click({122, 10}, {122, 10});
  Click({60, 10}, {150, 10});
  EXPECT_EQ(Calls("H_HeaderButtonClick"), (std::vector<std::vector<std::int64_t>>{{0, 0}, {0, 1}}))
      << "a press on one item and a release on another is no click";
  EXPECT_EQ(bags, (std::vector<std::pair<DWORD_PTR, int>>{{0, 0}, {0, 1}}));
  EXPECT_EQ(Calls("H_HeaderButtonDown").size(), 3u);
  EXPECT_EQ(Calls("H_HeaderButtonUp").size(), 3u);
  EXPECT_EQ(Calls("H_HeaderItemLenChange"), (std::vector<std::vector<std::int64_t>>{{120 + kHeaderDivider}}))
      << "only the press on the divider reports the length";
  // The script gets the wParam and lParam of the message as they were sent: 1 and the packed point
  // (30, 10).
  Send(plat::WM_LBUTTONDBLCLK, 30, 10, 1);
  EXPECT_EQ(Calls("H_HeaderButtonDBClick"),
            (std::vector<std::vector<std::int64_t>>{{1, static_cast<std::int64_t>(plat::MAKELPARAM(30, 10))}}));
  // The hook is a local object, so it must be taken off before it goes out of scope.
  m_lib->RemoveHook(m_header, &hook);
}

// The pointer moved through the input queue, one step to each point: the cursor asked for on
// that step is the one of the point it reached, not of the point before.
TEST_F(HeaderTest, OneMoveOntoOrOffAResizableDividerChangesTheCursor) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}), 0);
  const HWND window = m_lib->GetControl(m_lib->FindControlByName(L"Page", 0))->GetHostWindow();
  ASSERT_NE(window, nullptr);
  struct Step {
    const char* where;
    POINT at;
    int cursor;
  };
  // The first divider's zone is 115 to 129 and the fixed one's 199 to 213. The step from 205 to
  // 118 goes from one divider to another without touching a body, and 126 counts as divider though
  // the second item already starts at 124.
  const Step steps[] = {
      {"the first item's body", {60, 10}, kCursorNormal},
      {"its divider", {122, 10}, kCursorHorizon},
      {"its body again", {60, 10}, kCursorNormal},
      {"the fixed item's divider", {124 + 81, 10}, kCursorNormal},
      {"the resizable divider from the fixed one", {118, 10}, kCursorHorizon},
      {"just left of the divider's zone", {114, 12}, kCursorNormal},
      {"beside the header's items", {260, 10}, kCursorNormal},
      {"the divider from beside the items", {126, 10}, kCursorHorizon},
  };
  for (const Step& step : steps) {
    // Emptied before each move, so the cursor read below was asked for by this move and an old
    // answer cannot satisfy the check.
    m_cursors.standard.clear();
    POINT screen = step.at;
    // The driver takes screen coordinates, while the steps are given in the page's client area,
    // where the header lies at the origin.
    plat::ClientToScreen(window, &screen);
    m_driver.mouse_move(screen.x, screen.y);
    m_driver.pump_until_idle();
    ASSERT_FALSE(m_cursors.standard.empty()) << step.where;
    EXPECT_EQ(m_cursors.standard.back(), step.cursor) << step.where;
  }
  EXPECT_TRUE(m_cursors.custom.empty());
}

// After a drag the divider stands where the pointer let it go: one move off it gives the
// arrow, one move back onto it the sizing cursor.
TEST_F(HeaderTest, AfterADividerDragOneMoveOffOrBackOnChangesTheCursor) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}), 0);
  const HWND window = m_lib->GetControl(m_lib->FindControlByName(L"Page", 0))->GetHostWindow();
  POINT on{122, 10};
  plat::ClientToScreen(window, &on);
  m_driver.mouse_move(on.x, on.y);
  m_driver.mouse_down(on.x, on.y);
  m_driver.mouse_move(on.x + 60, on.y);
  m_driver.mouse_up(on.x + 60, on.y);
  // Press, drag and release are queued together and handled in one go, so the width must come out
  // right without idle time between them.
  m_driver.pump_until_idle();
  ASSERT_EQ(Calls("H_HeaderItemLenChange"), (std::vector<std::vector<std::int64_t>>{{180 + kHeaderDivider}}));
  // The first divider now stands at 180 to 184. An offset of -60 lands at 62, its item's body, and
  // +60 at 182, on the divider where it was let go.
  for (const auto& [dx, cursor] : {std::pair{-60, kCursorNormal}, std::pair{60, kCursorHorizon}}) {
    m_cursors.standard.clear();
    m_driver.mouse_move(on.x + dx, on.y);
    m_driver.pump_until_idle();
    ASSERT_FALSE(m_cursors.standard.empty()) << dx;
    EXPECT_EQ(m_cursors.standard.back(), cursor) << dx;
  }
}

// ---------------------------------------------------------------------------------------
// Dragging
// ---------------------------------------------------------------------------------------

TEST_F(HeaderTest, ADividerDragStopsAtTheMinimumAndWidensAtOnceOnTheWayBack) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}), 0);
  std::vector<int> widthsHeard;
  RecordingControlHook hook;
  hook.onEvent = [this, &widthsHeard](int, IPropertySet* set) {
    // The width is read inside the event, so the list shows whether the new width was already in
    // place when listeners were told.
    if (set->GetInt(4, 0) == static_cast<int>(kEventKeyHeaderMouseMove)) widthsHeard.push_back(Header()->GetItemWidth(0));
  };
  ASSERT_TRUE(m_lib->AddHook(m_header, &hook));
  DefaultRecordingScriptHost().ClearRecords();

  Send(plat::WM_MOUSEMOVE, 121, 10);
  Send(plat::WM_LBUTTONDOWN, 121, 10, 1);
  Send(plat::WM_MOUSEMOVE, 101, 10);
  EXPECT_EQ(Header()->GetItemWidth(0), 100);
  EXPECT_EQ(Core()->GetItemLeft(1), 104) << "the next item follows";
  Send(plat::WM_MOUSEMOVE, 1, 10);
  EXPECT_EQ(Header()->GetItemWidth(0), 40) << "held at the minimum";
  EXPECT_EQ(Core()->GetDragX(), 1) << "the drag point follows the mouse";
  // Each step adds the distance from the previous mouse point: 40 + (11 - 1) = 50. Measured from
  // the press at 121 it would be 120 - 110 = 10, and the item would still be held at 40.
  Send(plat::WM_MOUSEMOVE, 11, 10);
  EXPECT_EQ(Header()->GetItemWidth(0), 50) << "moving back widens at once";
  Send(plat::WM_LBUTTONUP, 11, 10);
  EXPECT_EQ(widthsHeard, (std::vector<int>{100, 40, 50})) << "each step reported after the new width";
  // Three moves give three move reports, but the length is reported once, after the button is
  // released.
  EXPECT_EQ(MouseCalls(), (std::vector<std::string>{"H_HeaderButtonDown", "H_HeaderMouseMove", "H_HeaderMouseMove",
                                                     "H_HeaderMouseMove", "H_HeaderButtonUp",
                                                     "H_HeaderItemLenChange"}));
  EXPECT_EQ(Calls("H_HeaderItemLenChange"), (std::vector<std::vector<std::int64_t>>{{50 + kHeaderDivider}}));
  m_lib->RemoveHook(m_header, &hook);
}

TEST_F(HeaderTest, AFixedItemKeepsItsWidthWhileItsDividerIsDragged) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}), 0);
  // 205 lies on the second item's divider, which covers 204 to 208. That item carries the fixed
  // flag.
  const int divider = 124 + 80 + 1;
  Send(plat::WM_MOUSEMOVE, divider, 10);
  Send(plat::WM_LBUTTONDOWN, divider, 10, 1);
  Send(plat::WM_MOUSEMOVE, divider + 30, 10);
  Send(plat::WM_LBUTTONUP, divider + 30, 10);
  EXPECT_EQ(Header()->GetItemWidth(1), 80);
  // Neither the width changes nor is a move reported, so listeners do not see a drag that has no
  // effect.
  EXPECT_TRUE(Calls("H_HeaderMouseMove").empty());
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

TEST_F(HeaderTest, TheScrollOffsetStaysBetweenZeroAndTheContentsEnd) {
  ASSERT_NE(Restore({{L"ItemMargin", L"3"}}), 0);
  IHeader* header = Header();
  EXPECT_EQ(header->SetScrollOffset(40), 0) << "no items: nothing to scroll";
  HeaderItemInfo narrow = Described(kHeaderMaskWidth, nullptr, 100);
  header->AddItem(&narrow);
  // The return value is the offset really in force. The content is 100 + 4 = 104 and fits into
  // 300, so the request for 40 ends at 0.
  EXPECT_EQ(header->SetScrollOffset(40), 0) << "content narrower than the header";
  for (int i = 0; i < 2; ++i) {
    HeaderItemInfo wide = Described(kHeaderMaskWidth, nullptr, 150);
    header->AddItem(&wide);
  }
  EXPECT_EQ(header->SetScrollOffset(-10), 0);
  const int end = 100 + 150 + 150 + 3 * kHeaderDivider;
  // The content is now 412 wide, which gives 412 - 300 - 3 = 109 as the furthest offset. The first
  // item then starts at -109 and its label at -106.
  EXPECT_EQ(header->SetScrollOffset(100000), end - 300 - 3);
  const int last = header->GetItemCount() - 1;
  EXPECT_EQ(Core()->GetItemLeft(last) + header->GetItemWidth(last) + kHeaderDivider, 300 + 3)
      << "the last divider ends ItemMargin beyond the header's right edge";
  EXPECT_EQ(Core()->GetItemLeft(0), -(end - 303));
  EXPECT_EQ(LabelRect(0).left, -(end - 303) + 3);
  // The offset is absolute: going from 109 to 10 puts the first item at -10 and its regions move
  // with it.
  EXPECT_EQ(header->SetScrollOffset(10), 10);
  EXPECT_EQ(Core()->GetItemLeft(0), -10);
  EXPECT_EQ(Core()->GetItemRegion(0, FALSE).left, -10);
}

TEST_F(HeaderTest, TheTrailingElementCoversTheRowFromTheLastDividerToTheRightEdge) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns}}), 0);
  // The pointer is kept through the whole test, so the checks also show that the same element is
  // resized and not replaced.
  IImageElement* trailing = Core()->GetTrailing();
  ASSERT_NE(trailing, nullptr);
  EXPECT_EQ(trailing->GetWidth(), 300 - (124 + 80 + kHeaderDivider));
  EXPECT_EQ(trailing->GetHeight(), 24);
  ASSERT_TRUE(Header()->DeleteItem(1));
  // The row now ends at 124, so the element grows from 92 to 176. At a header width of 100 the
  // difference would be -24 and is held at 0.
  EXPECT_EQ(trailing->GetWidth(), 300 - 124);
  const RECT narrower{0, 0, 250, 24};
  m_lib->GetControl(m_header)->SetRect(&narrower);
  EXPECT_EQ(trailing->GetWidth(), 250 - 124) << "a new width moves the edge it reaches";
  const RECT narrowest{0, 0, 100, 24};
  m_lib->GetControl(m_header)->SetRect(&narrowest);
  EXPECT_EQ(trailing->GetWidth(), 0) << "never below 0";
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

TEST_F(HeaderTest, PropertiesReachTheDividersTheBackgroundsAndEveryLabel) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns},
                     {L"DividerHover", L"hover.png"},
                     {L"DividerPressed", L"pressed.png"},
                     {L"DividerDisable", L"off.png"},
                     {L"Background", L"COLOR:RGB:1,2,3;"},
                     {L"BackgroundHover", L"ONEIMAGE:h.png;Tile"}}),
            0);
  IPropertySet* dividers = Core()->GetDividerProps();
  // The keys do not follow the order of the states listed here: the pressed picture is at 0x100A03
  // and the disabled one at 0x100A02.
  for (const auto& [key, text] : {std::pair{0x100A00u, m_divider.c_str()}, std::pair{0x100A01u, L"hover.png"},
                                  std::pair{0x100A03u, L"pressed.png"}, std::pair{0x100A02u, L"off.png"}}) {
    wchar_t value[512] = {};
    dividers->GetString(key, value, 512, 0);
    EXPECT_STREQ(value, text) << std::hex << key;
  }
  IPropertySet* images = Core()->GetImageProps();
  EXPECT_EQ(images->GetInt(0x200000, 0), 1);
  // Red sits in the lowest byte, so RGB 1,2,3 reads back as 0x030201.
  EXPECT_EQ(images->GetDWord(0x20000A, 0), 0x030201u);
  EXPECT_EQ(images->GetInt(0x200010, 0), 2);
  EXPECT_EQ(images->GetInt(0x20001B, 0), 1);

  CPropertySetHolder colour;
  colour->SetDWord(0x101A00, 0x00FF00);
  m_lib->GetControl(m_header)->SetProperty(colour.Get());
  EXPECT_EQ(Core()->GetLabelProps()->GetDWord(0x101A00, 0), 0x00FF00u);

  CPropertySetHolder disable;
  disable->SetInt(0x100006, 1);
  m_lib->GetControl(m_header)->SetProperty(disable.Get());
  // Two states for each of the two items and one for the trailing element make the five values
  // compared below. The casts are not checked, so an element of another type would crash here.
  const auto states = [this] {
    std::vector<int> seen;
    for (int i = 0; i < 2; ++i) {
      seen.push_back(dynamic_cast<CStateAnimation*>(Core()->GetItemDivider(i))->GetState());
      seen.push_back(dynamic_cast<CStateImage*>(Core()->GetItemBackground(i))->GetState());
    }
    seen.push_back(dynamic_cast<CStateImage*>(Core()->GetTrailing())->GetState());
    return seen;
  };
  EXPECT_EQ(states(), std::vector<int>(5, kStateDisabled));
  // The same set is sent again with 0, which has to bring back the elements that the first pass
  // disabled.
  disable->SetInt(0x100006, 0);
  m_lib->GetControl(m_header)->SetProperty(disable.Get());
  EXPECT_EQ(states(), std::vector<int>(5, kStateNormal));

  CPropertySetHolder late;
  // The list is read while the header is being created. Once its items exist, a new list must
  // neither add to them nor replace them.
  late->SetString(kPropHeaderInitParam, L"Late, ,0,30,Left,0,0, ");
  m_lib->GetControl(m_header)->SetProperty(late.Get());
  EXPECT_EQ(Header()->GetItemCount(), 2) << "an item list after creation builds nothing";
}

TEST_F(HeaderTest, ASecondItemListBeforeCreationReplacesTheFirst) {
  // Made straight from the factory, without a layout, so the control is never created on a page
  // and its item list stays pending where it can be read.
  IComponent* component = Make<IComponent>(kHeaderCtrlId);
  auto* control = dynamic_cast<CTHeaderCtrl*>(component);
  ASSERT_NE(control, nullptr);
  for (const wchar_t* text : {L"First, ,0,10", L"Second, ,0,20"}) {
    CPropertySetHolder set;
    set->SetString(kPropHeaderInitParam, text);
    control->SetProperty(set.Get());
  }
  ASSERT_NE(control->Core()->GetPendingInitParam(), nullptr);
  EXPECT_STREQ(control->Core()->GetPendingInitParam(), L"Second, ,0,20");
  // The library does not own this control, so the test has to give it back itself.
  ReleaseThroughFactory(component);
}

// ---------------------------------------------------------------------------------------
// End to end
// ---------------------------------------------------------------------------------------

TEST_F(HeaderTest, ARestoredHeaderPaintsItsItemsAndADraggedDividerRepaintsFurtherRight) {
  ASSERT_NE(Restore({{L"HeaderInitParam", kHeaderColumns},
                     {L"Background", L"COLOR:RGB:0,200,0;"},
                     {L"TextColor", L"RGB:0,0,0"},
                     {L"LogFont", kTestFontText}}),
            0);
  HWND hwnd = m_lib->GetControl(m_header)->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetElementHost(), nullptr);
  auto capture = PresentPlain(window);
  ASSERT_TRUE(capture.has_value());
  constexpr std::uint32_t kGreen = 0xFF00C800u;
  // Anything that is neither background nor divider counts as caption, which takes in the blended
  // edge pixels of the letters too.
  const auto ink = [](std::uint32_t pixel) { return pixel != 0xFF00C800u && pixel != kHeaderDividerShown; };
  // The two boxes cover the items without the divider between them. A box whose right is below its
  // left means that no caption pixel was found.
  const RECT nameInk = BoxOf(*capture, RECT{0, 0, 120, 24}, ink);
  const RECT sizeInk = BoxOf(*capture, RECT{124, 0, 204, 24}, ink);
  EXPECT_GE(nameInk.right, nameInk.left) << "the caption Name drew";
  EXPECT_LT(nameInk.left, 20) << "left aligned";
  EXPECT_GE(sizeInk.right, sizeInk.left) << "the caption Size drew";
  EXPECT_GT(sizeInk.left, 150) << "right aligned";
  EXPECT_EQ(Pixel(*capture, 120, 20), kHeaderDividerShown);
  EXPECT_EQ(Pixel(*capture, 260, 20), kGreen) << "the trailing element fills the rest";

  DefaultRecordingScriptHost().ClearRecords();
  const auto mouse = [this](bool down, POINT at) {
    // Waiting after each input makes the header handle the moves one by one and repaint in
    // between.
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, down, at);
    m_driver.pump_until_idle();
  };
  const auto move = [this](POINT at) {
    plat::headless::InjectMouseMove(at);
    m_driver.pump_until_idle();
  };
  // The header lies at the window's origin.
  RECT placed{};
  // Injected input needs screen coordinates, so the points are shifted by the window's place. A y
  // of 12 is the middle of the row.
  plat::GetWindowRect(hwnd, &placed);
  const auto at = [&placed](int x) { return POINT{placed.left + x, placed.top + 12}; };
  move(at(121));
  mouse(true, at(121));
  // Two steps of 15 widen the item from 120 to 150, so the divider must be painted at 150 to 154
  // afterwards.
  move(at(136));
  move(at(151));
  mouse(false, at(151));
  EXPECT_EQ(Header()->GetItemWidth(0), 150);
  capture = SettledPlain(window);
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 150, 20), kHeaderDividerShown) << "the divider moved with the drag";
  // Column 120 now belongs to the first item, so a divider pixel still there would mean that the
  // old place was not repainted.
  EXPECT_NE(Pixel(*capture, 120, 20), kHeaderDividerShown);
  const std::vector<std::string> names = MouseCalls();
  for (const char* expected : {"H_HeaderButtonDown", "H_HeaderMouseMove", "H_HeaderItemLenChange"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  // Despite the two moves there is one length report, with the final 150 + 4.
  EXPECT_EQ(Calls("H_HeaderItemLenChange"), (std::vector<std::vector<std::int64_t>>{{150 + kHeaderDivider}}));
}

}  // namespace
}  // namespace OrvicTest
