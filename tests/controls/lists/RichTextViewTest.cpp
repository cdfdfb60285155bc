// The scrollable rich text view between a recording scroll view and a recording rich edit, both
// registered as its children with the product's control manager: children recognised from
// their creation notices, the range and the end of the text with and without AutoScrollScreen,
// the vertical thumb, the step, the wheel, the sizes, the notices that come too early or from
// a second child, and a length that comes before the scroll view. Then a restored view whose
// host appends 40 lines, painted headless, and one whose rich edit comes first with its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ChildNotification.h"
#include "ControlLayoutFixture.h"
#include "controls/lists/rich_text_view/CTRichTextViewCtrl.h"
#include "controls/lists/scroll_view/CTScrollViewCtrl.h"
#include "controls/lists/scroll_view/ScrollViewKeys.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IRichEdit.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollContent.h"
#include "orvic/IScrollView.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/FakeControl.h"
#include "support/FakeControlCore.h"
#include "support/ManagerBackedUILib.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The integers of every set a double was given, one map per SetProperty.
using RichTextViewBags = std::vector<std::map<std::uint32_t, int>>;

// A key the set lacks stays out of the map, so a bag tells "offset not sent" from "offset 0 sent".
// A set with neither key still adds an empty map, which keeps the number of bags equal to the
// number of SetProperty calls.
void RichTextViewKeep(IPropertySet* set, RichTextViewBags& into) {
  std::map<std::uint32_t, int> values;
  for (const std::uint32_t key : {kPropVContentLength, kPropVContentOffset})
    if (set->HasInt(key) != 0) values[key] = set->GetInt(key, 0);
  into.push_back(values);
}

// Stands in for the scroll view and takes no action of its own: it logs the sets and rects it is
// given and hands out `client` as its view rect. Its bar getters return null and its scroll calls
// return 0, so movement in these tests comes from the view under test or from a notice the test
// sends.
class RichTextViewScrollViewDouble final : public TFakeControl<IScrollView> {
 public:
  RichTextViewScrollViewDouble() : TFakeControl<IScrollView>(kScrollViewCtrlId) {}
  void SetProperty(IPropertySet* set) override { RichTextViewKeep(set, bags); }
  void SetRect(const RECT* rect) override { rects.push_back(*rect); }
  void Scroll(int, int) override {}
  RECT* GetViewRect(RECT* out) override {
    *out = client;
    return out;
  }
  IControl* GetHScrollBar() override { return nullptr; }
  IControl* GetVScrollBar() override { return nullptr; }
  int HScrollToStart() override { return 0; }
  int HScrollToEnd() override { return 0; }
  int HScrollBy(int) override { return 0; }
  int VScrollToStart() override { return 0; }
  int VScrollToEnd() override { return 0; }
  int VScrollBy(int) override { return 0; }

  RichTextViewBags bags;
  std::vector<RECT> rects;
  // Narrower than the 200 pixel control on purpose: a rich edit rect of width 185 can have come
  // from GetViewRect, but not from the view's own size.
  RECT client{0, 0, 185, 100};
};

// Logs the rects and scroll offsets it receives and holds no text. Its length getters return 0, so
// the tests report a content height through a notice instead of adding text.
class RichTextViewRichEditDouble final : public TFakeControl<IRichEdit> {
 public:
  RichTextViewRichEditDouble() : TFakeControl<IRichEdit>(kRichEditCtrlId) {}
  void SetRect(const RECT* rect) override { rects.push_back(*rect); }
  void SetScrollOffset(const POINT* offset) override { offsets.push_back(*offset); }
  void PushBackText(const wchar_t*) override {}
  int PushBackHtmlString(const wchar_t*) override { return 0; }
  void Clear() override {}
  BOOL GetText(wchar_t*, int, int, int) override { return 0; }
  int GetTextLength() override { return 0; }
  int GetLineCount() override { return 0; }
  void SetScrollMode(BOOL) override {}
  int ScrollPageDown(int) override { return 0; }
  int ScrollPageUp(int) override { return 0; }
  void CopySelection() override {}
  BOOL EscapeText(const wchar_t*, wchar_t*, int) override { return 0; }
  void GetSelection(int*, int*) override {}
  void FinishOneByOneShow() override {}
  BOOL IsOneByOneShowing() override { return 0; }
  int GetHtmlStringLength() override { return 0; }
  BOOL GetHtmlString(wchar_t*, int) override { return 0; }

  std::vector<RECT> rects;
  std::vector<POINT> offsets;
};

// Creates a real view under a root and plays the part of its children: the doubles are registered
// with the manager, then the test sends the view their notices by hand. That split lets a test
// choose when, and in what order, the view learns of a child.
class RichTextViewTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_pLibrary = &m_managerLib;
    m_rootId = MakeRoot();
    ASSERT_NE(m_rootId, 0);
    m_viewId = CreateControl(kRichTextViewCtrlId, L"View", Control(m_rootId), {{L"Width", L"200"}, {L"Height", L"100"}});
    ASSERT_NE(m_viewId, 0);
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, m_viewId);
    m_view = CoreOf<CTRichTextViewCtrl>(m_viewId);
    ASSERT_NE(m_view, nullptr);
    // The scroll view answers the step query with 20.
    m_scrollCore.onMessage = [](IPropertySet* message) -> BOOL {
      // The query's WPARAM carries the address of an int, and the answer is written through it,
      // while the return value stays 0. The handler has to be in place before the scroll view is
      // announced, because the view asks for the step at that moment.
      if (static_cast<UINT>(message->GetInt(kSetKeyMessage, 0)) == kScrollViewStepQuery)
        *reinterpret_cast<int*>(message->GetDWord(kSetKeyWParam, 0)) = 20;
      return 0;
    };
  }
  // Registers a double as the view's child; its id.
  int AddChild(IControl* control, IControlCore* core, const wchar_t* name) {
    // Registering a child does not make it known to the view; that takes a notice such as the one
    // from NotifyCreated. The test of early notices relies on this gap.
    const int id = m_manager->AddControl(name, m_viewId, control, core);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so cannot
    // stand in a function that returns an int.
    EXPECT_NE(id, 0);
    m_tree->AddBottomUINode(m_viewId, id, RECT{0, 0, 200, 100});
    m_made.push_back(id);
    return id;
  }
  // Hands the view one event of a child, as child notification does.
  template <class TFill>
  void Notify(int childId, TFill fill) {
    NotifyChildEvent(m_view, childId, fill);
  }
  // A valueKey of 0 means the event carries no value. The test is on the key and not on the value,
  // so a value of 0 is still sent, as when AutoScrollScreen is turned off or a step of 0 is
  // offered.
  void NotifyKey(int childId, std::uint32_t key, std::uint32_t valueKey = 0, int value = 0) {
    Notify(childId, [&](IPropertySet* event) {
      event->SetInt(kSetKeyEventKey, static_cast<int>(key));
      if (valueKey != 0) event->SetInt(valueKey, value);
    });
  }
  // The child's WM_CREATE message event, whose first parameter is its creation set.
  void NotifyCreated(int childId, std::uint32_t type) {
    // The event holds the bare address of this set, so the holder has to outlive the Notify call
    // below. It is released on return, and the address means nothing after that.
    CPropertySetHolder creation;
    creation->SetDWord(kServiceKeyTypeId, type);
    Notify(childId, [&](IPropertySet* event) {
      event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
      event->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_CREATE));
      event->SetDWord(kSetKeyWParam, reinterpret_cast<DWORD_PTR>(creation.Get()));
    });
  }
  void Thumb(int horizontal, int position) {
    // Lives on the stack and travels as an address, good for the duration of the Notify call. Only
    // nPos is filled; it counts steps and not pixels, so position 3 with a step of 20 is expected
    // to move the text to 60.
    SCROLLINFO info{};
    info.nPos = position;
    Notify(m_scrollId, [&](IPropertySet* event) {
      event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySBThumbPosChange));
      event->SetInt(kSBEventKeyHorizontal, horizontal);
      event->SetDWord(kSBEventKeyScrollInfo, reinterpret_cast<DWORD_PTR>(&info));
    });
  }
  void Wheel(int childId) {
    Notify(childId, [](IPropertySet* event) {
      event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
      event->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_MOUSEWHEEL));
      // The wheel delta sits in the high word. -120 as unsigned is 0xFFFFFF88, and shifted it
      // becomes 0xFF880000. Going through a 32-bit unsigned type keeps the sign from spreading
      // into the upper half of a 64-bit DWORD_PTR.
      event->SetDWord(kSetKeyWParam, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(-120) << 16));
    });
  }
  // Both children made and announced.
  void MakeBoth() {
    // Both are registered before either is announced, and the scroll view is announced first,
    // which is when the step of 20 is asked for. With no length known yet the scroll view is sent
    // no set, so tests can count its bags from zero.
    m_scrollId = AddChild(&m_scroll, &m_scrollCore, L"Bar");
    m_editId = AddChild(&m_edit, &m_editCore, L"Text");
    NotifyCreated(m_scrollId, kScrollViewCtrlId);
    NotifyCreated(m_editId, kRichEditCtrlId);
  }
  // The parameter has the map's own value type, so nested braces work at the call. Bags are
  // compared whole: an extra key fails a test just as a missing one does.
  static std::map<std::uint32_t, int> Bag(std::initializer_list<std::pair<const std::uint32_t, int>> values) {
    return std::map<std::uint32_t, int>(values);
  }

  ManagerBackedUILib m_managerLib{&m_manager, &m_tree};
  RichTextViewScrollViewDouble m_scroll;
  FakeControlCore m_scrollCore;
  RichTextViewRichEditDouble m_edit;
  FakeControlCore m_editCore;
  CTRichTextViewCtrl* m_view = nullptr;
  int m_rootId = 0;
  int m_viewId = 0;
  int m_scrollId = 0;
  int m_editId = 0;
};

// The expected offset is the length less the view height, held at 0: 60 - 100 gives 0, 250 - 100
// gives 150 and 300 - 100 gives 200. The same figure must reach the scroll view, the rich edit and
// GetVerticalOffset.
TEST_F(RichTextViewTest, WithAutoScrollScreenTheGrowingTextKeepsToItsEnd) {
  MakeBoth();
  EXPECT_EQ(m_view->GetScrollViewId(), m_scrollId);
  EXPECT_EQ(m_view->GetRichEditId(), m_editId);
  EXPECT_EQ(m_view->GetVerticalStep(), 20) << "asked of the scroll view when it was made";
  EXPECT_EQ(m_view->GetViewHeight(), 100) << "the Height property";

  // Shorter than the view: the range only, the text at the top.
  NotifyKey(m_editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 60);
  // Asserted first because back() on an empty vector is undefined. A count of one also shows that
  // the length and the offset travel in a single set and not in two.
  ASSERT_EQ(m_scroll.bags.size(), 1u);
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentLength, 60}, {kPropVContentOffset, 0}})) << "the end is the top";
  // Past the view (L 250, H 100): the rich edit shows from 150 and the bar stands there.
  NotifyKey(m_editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 250);
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentLength, 250}, {kPropVContentOffset, 150}}));
  ASSERT_FALSE(m_edit.offsets.empty());
  EXPECT_EQ(m_edit.offsets.back().x, 0);
  EXPECT_EQ(m_edit.offsets.back().y, 150);
  NotifyKey(m_editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 300);
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentLength, 300}, {kPropVContentOffset, 200}}));
  EXPECT_EQ(m_edit.offsets.back().y, 200);
  EXPECT_EQ(m_view->GetVerticalOffset(), 200);
  EXPECT_EQ(m_view->GetContentHeight(), 300);

  // The rich edit scrolled itself: its set goes to the scroll view.
  NotifyKey(m_editId, kEventREOffsetChange, kPropVContentOffset, 40);
  // The bag holds the offset alone: a scroll inside the rich edit does not send the length again.
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentOffset, 40}}));
}

// Turning the option off sends the scroll view one set with offset 0; after that a growth to 400
// sends the length by itself. The rich edit gets no offset in either step. Once the option is on
// again, a length of 420 gives 420 - 100 = 320.
TEST_F(RichTextViewTest, WithoutAutoScrollScreenOnlyTheRangeReachesTheScrollView) {
  MakeBoth();
  NotifyKey(m_editId, kEventREAutoScrollScreen, kPropRichEditAutoScrollScreen, 0);
  EXPECT_EQ(m_view->GetAutoScrollScreen(), 0);
  ASSERT_EQ(m_scroll.bags.size(), 1u);
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentOffset, 0}})) << "back to the top";
  NotifyKey(m_editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 400);
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentLength, 400}}));
  EXPECT_TRUE(m_edit.offsets.empty());
  // Turned on again: the next growth goes to the end.
  NotifyKey(m_editId, kEventREAutoScrollScreen, kPropRichEditAutoScrollScreen, 1);
  EXPECT_EQ(m_scroll.bags.size(), 2u) << "turning it on sends nothing";
  NotifyKey(m_editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 420);
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentLength, 420}, {kPropVContentOffset, 320}}));
}

TEST_F(RichTextViewTest, TheVerticalThumbTheStepTheWheelAndTheSizesMoveTheText) {
  MakeBoth();
  Thumb(0, 3);
  // The thumb notice is turned into one offset for the rich edit, with no length reported
  // beforehand: the position times the step is used as it is.
  ASSERT_EQ(m_edit.offsets.size(), 1u);
  EXPECT_EQ(m_edit.offsets.back().y, 60) << "3 x the step 20";
  Thumb(1, 5);
  EXPECT_EQ(m_edit.offsets.size(), 1u) << "the horizontal thumb is ignored";
  NotifyKey(m_scrollId, kEventKeySVGetScrollStep, kPropVScrollStep, 12);
  EXPECT_EQ(m_view->GetVerticalStep(), 12);
  // The refused 0 must leave 12 in force, and the thumb below confirms it in pixels: position 2
  // gives 2 x 12 = 24, where a stored 0 would give 0.
  NotifyKey(m_scrollId, kEventKeySVGetScrollStep, kPropVScrollStep, 0);
  EXPECT_EQ(m_view->GetVerticalStep(), 12) << "a step below 1 is not taken";
  Thumb(0, 2);
  EXPECT_EQ(m_edit.offsets.back().y, 24);

  // A wheel over the rich edit reaches the scroll view's core; the scroll view's own is not
  // handed back to it.
  m_scrollCore.handled.clear();
  // The record was emptied just above because the comparison below is exact, and messages from the
  // set-up would otherwise count.
  Wheel(m_editId);
  EXPECT_EQ(m_scrollCore.handled, (std::vector<int>{static_cast<int>(plat::WM_MOUSEWHEEL)}));
  // The count staying at 1 is the proof: a wheel message coming from the scroll view itself is not
  // sent round to it a second time.
  Wheel(m_scrollId);
  EXPECT_EQ(m_scrollCore.handled.size(), 1u);

  // The view's new size fills the scroll view; a bar gone or a new client size fits the text.
  const RECT larger{0, 0, 240, 120};
  // Goes through the control and not the core, as a layout would. The scroll view follows the new
  // size straight away, while its client rect in the double stays 185 x 100 until the test changes
  // it.
  m_manager->GetControl(m_viewId)->SetRect(&larger);
  ASSERT_FALSE(m_scroll.rects.empty());
  EXPECT_EQ(m_scroll.rects.back(), (RECT{0, 0, 240, 120}));
  NotifyKey(m_scrollId, kEventKeySVScrollBarDisappear);
  // One rect in total, counting the announcements, the resize and the notice. Its size is the
  // scroll view's client rect and not the 240 x 120 just given to the view.
  ASSERT_EQ(m_edit.rects.size(), 1u);
  EXPECT_EQ(m_edit.rects.back(), (RECT{0, 0, 185, 100}));
  m_scroll.client = RECT{0, 0, 225, 110};
  NotifyKey(m_scrollId, kEventKeySVClientChange);
  EXPECT_EQ(m_edit.rects.back(), (RECT{0, 0, 225, 110}));
  // The client height now decides where the end is: 200 - 110 = 90 below. The old height of 100
  // would give 100, and the control's 120 would give 80, so the three cannot be mistaken for one
  // another.
  EXPECT_EQ(m_view->GetViewHeight(), 110);
  NotifyKey(m_editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 200);
  EXPECT_EQ(m_edit.offsets.back().y, 90) << "the end against the new view height";
}

TEST_F(RichTextViewTest, NoticesBeforeTheirChildIsKnownAndSecondChildrenAreIgnored) {
  m_scrollId = AddChild(&m_scroll, &m_scrollCore, L"Bar");
  m_editId = AddChild(&m_edit, &m_editCore, L"Text");
  // Nothing known yet: none of these does anything.
  Thumb(0, 3);
  // These notices come from registered children that the view has not yet recognised. With no
  // scroll view known there is no client rect to fit the text to, and no core to pass the wheel on
  // to.
  NotifyKey(m_scrollId, kEventKeySVScrollBarDisappear);
  NotifyKey(m_scrollId, kEventKeySVClientChange);
  Wheel(m_editId);
  NotifyKey(m_editId, kEventREAutoScrollScreen, kPropRichEditAutoScrollScreen, 0);
  EXPECT_TRUE(m_edit.offsets.empty());
  EXPECT_TRUE(m_edit.rects.empty());
  EXPECT_TRUE(m_scroll.bags.empty());
  EXPECT_TRUE(m_scrollCore.handled.empty());
  // States the option afresh, so that the offset expected next does not depend on what became of
  // the 0 sent above.
  NotifyKey(m_editId, kEventREAutoScrollScreen, kPropRichEditAutoScrollScreen, 1);

  // A rich edit that reports its size first is taken as the rich edit.
  NotifyKey(m_editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 150);
  // A content size notice is enough to make its sender the rich edit, without a creation notice.
  // The offset 150 - 100 = 50 goes to it at once, although there is no scroll view yet.
  EXPECT_EQ(m_view->GetRichEditId(), m_editId);
  EXPECT_EQ(m_edit.offsets.back().y, 50);
  NotifyCreated(m_scrollId, kScrollViewCtrlId);
  EXPECT_EQ(m_view->GetScrollViewId(), m_scrollId);
  ASSERT_EQ(m_scroll.bags.size(), 1u) << "the length reported before it came";
  // On arrival the scroll view is brought up to date in one set: the stored length of 150 and the
  // offset of 50 the rich edit already has.
  EXPECT_EQ(m_scroll.bags.back(), Bag({{kPropVContentLength, 150}, {kPropVContentOffset, 50}}));

  // A second scroll view is ignored; a second rich edit only replaces one that is gone.
  RichTextViewScrollViewDouble otherScroll;
  FakeControlCore otherScrollCore;
  const int otherScrollId = AddChild(&otherScroll, &otherScrollCore, L"Bar2");
  NotifyCreated(otherScrollId, kScrollViewCtrlId);
  EXPECT_EQ(m_view->GetScrollViewId(), m_scrollId);
  RichTextViewRichEditDouble otherEdit;
  FakeControlCore otherEditCore;
  const int otherEditId = AddChild(&otherEdit, &otherEditCore, L"Text2");
  NotifyCreated(otherEditId, kRichEditCtrlId);
  EXPECT_EQ(m_view->GetRichEditId(), m_editId);
  // A sender other than the known rich edit is refused once one is known. Had 900 been taken, the
  // range would no longer match the text on show.
  NotifyKey(otherEditId, kEventKeyContentSizeChanged, kSetKeyContentHeight, 900);
  EXPECT_EQ(m_view->GetContentHeight(), 150) << "another child's length is not the text's";
  // With the known rich edit no longer registered, the same creation notice that was refused above
  // is now accepted.
  m_manager->RemoveControl(m_editId);
  NotifyCreated(otherEditId, kRichEditCtrlId);
  EXPECT_EQ(m_view->GetRichEditId(), otherEditId);
  // These two doubles are locals and die at the end of the test, before the fixture's TearDown
  // runs. The manager was given their addresses, so they are taken out first.
  m_manager->RemoveControl(otherScrollId);
  m_manager->RemoveControl(otherEditId);
}

TEST_F(RichTextViewTest, AScrollViewThatComesAfterTheLengthTakesIt) {
  // One row: the AutoScrollScreen value, the length reported before the scroll view exists, and
  // the exact set it must receive on arrival. With height 100, 250 gives offset 150 and 60 gives
  // offset 0; with the option off no offset is sent.
  struct Case {
    int autoScroll;
    int length;
    std::map<std::uint32_t, int> bag;
  };
  const Case cases[] = {
      {1, 250, Bag({{kPropVContentLength, 250}, {kPropVContentOffset, 150}})},
      {0, 250, Bag({{kPropVContentLength, 250}})},
      {1, 60, Bag({{kPropVContentLength, 60}, {kPropVContentOffset, 0}})},
  };
  // Notify sends to m_view, so the loop points it at a new view for each case, and the fixture's
  // own view is put back afterwards.
  CTRichTextViewCtrl* const first = m_view;
  for (const Case& c : cases) {
    // A view of its own for each case: the notices go to it.
    RichTextViewScrollViewDouble scroll;
    FakeControlCore scrollCore;
    RichTextViewRichEditDouble edit;
    FakeControlCore editCore;
    // Works because `c` is a reference into the array: the pointer difference is the index, giving
    // the names Late0, Late1 and Late2. A copied loop variable would break it.
    const std::wstring name = L"Late" + std::to_wstring(&c - cases);
    // No WM_CREATE is dispatched to this view. Its Height property alone supplies the 100 that the
    // expected offsets are worked out from.
    const int viewId = CreateControl(kRichTextViewCtrlId, name.c_str(), Control(m_rootId), {{L"Height", L"100"}});
    m_view = CoreOf<CTRichTextViewCtrl>(viewId);
    ASSERT_NE(m_view, nullptr);
    // Registered directly, because AddChild would put the child under the fixture's view. The
    // fixed child names can be used again since both controls are removed at the end of each
    // round.
    const int editId = m_manager->AddControl(L"LateText", viewId, &edit, &editCore);
    const int scrollId = m_manager->AddControl(L"LateBar", viewId, &scroll, &scrollCore);
    NotifyCreated(editId, kRichEditCtrlId);
    NotifyKey(editId, kEventREAutoScrollScreen, kPropRichEditAutoScrollScreen, c.autoScroll);
    NotifyKey(editId, kEventKeyContentSizeChanged, kSetKeyContentHeight, c.length);
    EXPECT_TRUE(scroll.bags.empty());
    NotifyCreated(scrollId, kScrollViewCtrlId);
    // Exactly one set: a late scroll view is given length and offset together, not the length
    // first and a correction after it.
    ASSERT_EQ(scroll.bags.size(), 1u) << c.autoScroll << " " << c.length;
    EXPECT_EQ(scroll.bags.back(), c.bag) << c.autoScroll << " " << c.length;
    // The doubles go out of scope with this round of the loop, so the manager has to let go of
    // them here.
    m_manager->RemoveControl(scrollId);
    m_manager->RemoveControl(editId);
  }
  m_view = first;
}

// ---------------------------------------------------------------------------------------
// Restored by the library
// ---------------------------------------------------------------------------------------

class RichTextViewEndToEndTest : public LibraryLayoutTest {
 protected:
  // The name table and both pages are written before MakeLibrary is called. The table gives the
  // numeric ID for each Type used in the markup. The two pages differ in child order: scroll view
  // first in log.xml, rich edit first in late.xml.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='RichTextView' ID='835'/>"
                  "<UIClass Name='ScrollView' ID='821'/><UIClass Name='RichEdit' ID='831'/></UIComponentID>");
    WriteHostFile("config/layout/log.xml", ViewPage("", ScrollViewXml("Bar") + RichEditXml("Lines", "")));
    // The rich edit first, its forty lines (the caption) already there when the scroll view
    // comes.
    std::string lines = "a";
    // Starts at 1 because the first "a" is already a line: 39 breaks make 40 lines. The break tag
    // is escaped since a bare "<" is not allowed in an XML attribute value; the parser turns it
    // back into a tag for the rich edit.
    for (int line = 1; line < 40; ++line) lines += "&lt;br&gt;a";
    WriteHostFile("config/layout/late.xml",
                  ViewPage("Late", RichEditXml("LateLines", R"xml(<Property Name="Caption" Value=")xml" + lines + R"xml("/>)xml") +
                                       ScrollViewXml("LateBar")));
    MakeLibrary();
  }
  // A white windowed page of 220 x 120 ("<prefix>Page") holding a view ("<prefix>Log") of
  // 200 x 100 at (10, 10) with the children's markup.
  static std::string ViewPage(const std::string& prefix, const std::string& children) {
    // The prefix keeps control names apart, "Log" against "LateLog". The white background matters
    // to the painted test, which finds text by looking for dark pixels.
    return R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name=")xml" +
           prefix + R"xml(Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="220"/>
      <Property Name="Height" Value="120"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="RichTextView" Name=")xml" +
           prefix + R"xml(Log">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="100"/>
        </Properties>
        <Children>)xml" +
           children + R"xml(
        </Children>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml";
  }
  // A scroll view filling the view, stepping 25 pixels.
  static std::string ScrollViewXml(const std::string& name) {
    // The step of 25 equals the height of a text line and differs from the 20 the double answers
    // with, so reading 25 from the view shows that it came from this property.
    return R"xml(
          <UIObject Type="ScrollView" Name=")xml" +
           name + R"xml(">
            <Properties>
              <Property Name="Width" Value="200"/>
              <Property Name="Height" Value="100"/>
              <Property Name="VScrollStep" Value="25"/>
            </Properties>
          </UIObject>)xml";
  }
  // A rich edit filling the view in the 20-pixel test face, with more properties.
  static std::string RichEditXml(const std::string& name, const std::string& more) {
    // The extra markup lands inside the Properties element, so it has to be whole Property
    // elements or empty.
    return R"xml(
          <UIObject Type="RichEdit" Name=")xml" +
           name + R"xml(">
            <Properties>
              <Property Name="Width" Value="200"/>
              <Property Name="Height" Value="100"/>
              <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
              <Property Name="DefaultSize" Value="-20"/>
              )xml" +
           more + R"xml(
            </Properties>
          </UIObject>)xml";
  }
};

// Dark means that red, green and blue are each below 0x80, with alpha ignored: 0xFF7F7F7F counts,
// 0xFF808080 does not. A strong colour such as pure red is not ink either, since one bright
// channel rules it out.
bool RichTextViewInk(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
}

TEST_F(RichTextViewEndToEndTest, AHostAppendingFortyLinesSeesTheLastLineAtTheBottom) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"log.xml", 0), TRUE);
  const int logId = m_lib->FindControlByName(L"Log", 0);
  auto* view = dynamic_cast<CTRichTextViewCtrl*>(m_lib->GetControl(logId));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetScrollViewId(), m_lib->FindControlByName(L"Bar", 0));
  EXPECT_EQ(view->GetVerticalStep(), 25);
  auto* edit = dynamic_cast<IRichEdit*>(m_lib->GetControl(m_lib->FindControlByName(L"Lines", 0)));
  ASSERT_NE(edit, nullptr);
  // Lines of one character, the last of ten (20-pixel face: 10 pixels a character, 25 a line).
  for (int line = 1; line < 40; ++line) edit->PushBackText(line == 1 ? L"a" : L"\na");
  // The loop has made 39 lines, its first push having no line break, so this is the 40th. Ten
  // characters of 10 pixels take 100 of the 200 available, so no line wraps and the line count
  // fixes the height.
  edit->PushBackText(L"\n0123456789");
  EXPECT_EQ(view->GetRichEditId(), m_lib->FindControlByName(L"Lines", 0));
  // A lower bound, 40 x 25 = 1000, since the rich edit may report more than its bare lines. The
  // offset is therefore checked against the reported height: 1000 would give 900.
  EXPECT_GE(view->GetContentHeight(), 1000) << "40 lines of 25 pixels";
  EXPECT_EQ(view->GetVerticalOffset(), view->GetContentHeight() - 100);
  auto* bar = dynamic_cast<IScrollView*>(m_lib->GetControl(view->GetScrollViewId()));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetVScrollBar(), nullptr);
  EXPECT_EQ(bar->GetVScrollBar()->IsVisible(), 1) << "the text outgrew the view";

  // The page has a window of its own because of CreateType "win", and that window's user data
  // holds the WinControl that is painted here.
  auto* window = reinterpret_cast<WinControl*>(plat::GetWindowLongPtrW(
      m_lib->GetControl(m_lib->FindControlByName(L"Page", 0))->GetHostWindow(), plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  const auto shown = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  // The view stands at (10, 10): the last line in its bottom 25 pixels, one character above it.
  const RECT last = BoxOf(*shown, RECT{10, 85, 180, 110}, RichTextViewInk);
  // Left beyond right is taken to mean that no ink was found. The search box ends at x 180, short
  // of the view's edge at 210, to leave out the right-hand strip.
  ASSERT_LE(last.left, last.right) << "the last line is shown";
  // The text starts near x 10, so the tenth character covers about 100 to 110, and ink must reach
  // at least 90. In the line above, one character ends near 20, hence the limit of 30. Together
  // they tell the last line from the one before it.
  EXPECT_GE(last.right, 90);
  const RECT above = BoxOf(*shown, RECT{10, 60, 180, 85}, RichTextViewInk);
  ASSERT_LE(above.left, above.right);
  EXPECT_LT(above.right, 30);
}

TEST_F(RichTextViewEndToEndTest, ALengthReportedBeforeTheScrollViewCameReachesIt) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"late.xml", 0), TRUE);
  auto* view = dynamic_cast<CTRichTextViewCtrl*>(m_lib->GetControl(Find(L"LateLog")));
  ASSERT_NE(view, nullptr);
  const int editId = Find(L"LateLines");
  auto* edit = dynamic_cast<IRichEdit*>(m_lib->GetControl(editId));
  ASSERT_NE(edit, nullptr);
  // Checked first, because the height expected below holds only if the escaped breaks in the
  // caption really became 40 lines.
  ASSERT_EQ(edit->GetLineCount(), 40);
  EXPECT_EQ(view->GetRichEditId(), editId);
  ASSERT_EQ(view->GetScrollViewId(), Find(L"LateBar"));
  EXPECT_GE(view->GetContentHeight(), 1000) << "40 lines of 25 pixels, reported before the bar came";
  // The cast to the concrete control gives access to the core, whose vertical axis shows what the
  // scroll view actually stored, not just what it was sent.
  auto* wrapper = dynamic_cast<CTScrollViewCtrl*>(m_lib->GetControl(view->GetScrollViewId()));
  ASSERT_NE(wrapper, nullptr);
  CTScrollViewCore* bar = wrapper->Core();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->VAxis().contentLength, view->GetContentHeight());
  // Compared with the view's own offset and not with a number, as the reported height may exceed
  // 1000. If only the length had been handed over, the bar would still stand at the top while the
  // text shows its end.
  EXPECT_EQ(bar->VAxis().offset, view->GetVerticalOffset()) << "the bar stands at the text's end";
  ASSERT_NE(bar->GetVScrollBar(), nullptr);
  EXPECT_EQ(bar->GetVScrollBar()->IsVisible(), 1) << "the text is longer than the view";
}

}  // namespace
}  // namespace OrvicTest
