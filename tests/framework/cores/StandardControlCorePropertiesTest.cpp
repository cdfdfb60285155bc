// The standard reading chain of the common properties, pending values, Clone, tooltips and
// the cursor.
#include <limits>

#include "ScriptNameLengthCases.h"
#include "StandardControlCoreTestRig.h"
#include "runtime/io/LayoutNumbers.h"
#include "support/ReadOrderPropertySet.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

class StandardCoreProperties : public StandardCoreFixture {
 protected:
  // The id as decimal text, the form in which the doubles write it into their call strings. A
  // control has its id from Create on, so call this after that.
  std::string Id(IControl* control) const { return std::to_string(control->GetControlID()); }
};

TEST_F(StandardCoreProperties, ChainReadsTheStepsInOrder) {
  // Created first and without properties, so that the later SetProperty acts on the doubles at
  // once instead of keeping values back for Create.
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 50, 50));
  // One key standing for each step from 2 to 27, in the chain's order.
  const std::vector<std::uint32_t> steps = {
      kProp3DMode,          kPropCustomID,         kPropAnchorRoot,       kPropLayoutMode,
      kPropXOffset,         kPropVisible,          kPropDisable,          kPropTransparent,
      kPropNoTipWhenDisable, kPropTabStop,         kHasScriptEventsMarker,    kPlayDefaultSoundId,
      kPropFadeInTime,      kServiceKeyLayoutContext, kPropFrequentUpdate, kPropStylePath,
      kPropCursorID,        kPropDataSource,       kPropDisableDBlClick,  kPropEnableDrag,
      kPropAlwaysOnTop,     kPropSetID,            kPropAutoSizePostType, kPropCursorPeakLayer,
      kPropMessageMask,     kPropAlpha,            kPropTransGrayOpen};
  // Keeps the order in which keys are first read, which an ordinary property set does not show.
  // The order of the Set calls below has no part in it.
  ReadOrderPropertySet set;
  set.SetDWord(kProp3DMode, 1);
  set.SetDWord(kPropCustomID, 42);
  set.SetInt(kPropAnchorRoot, 1);
  set.SetInt(kPropLayoutMode, 2);
  set.SetInt(kPropXOffset, 5);
  set.SetInt(kPropVisible, 1);
  set.SetInt(kPropDisable, 0);
  set.SetInt(kPropTransparent, 0);
  set.SetInt(kPropNoTipWhenDisable, 1);
  set.SetInt(kPropTabStop, 1);
  set.SetInt(kHasScriptEventsMarker, 1);
  // Handler names and sounds sit at a base id plus the handler index: index 6 here and index 5 for
  // the sound 77 below. Each group comes with its own marker key.
  set.SetString(kEventIdBase + 6, L"OnShowHandler");
  set.SetInt(kPlayDefaultSoundId, 0);
  set.SetInt(kHasEventSoundsMarker, 1);
  set.SetDWord(kEventSoundIdBase + 5, 77);
  set.SetInt(kPropFadeInTime, 100);
  set.SetInt(kServiceKeyLayoutContext, 3);
  set.SetInt(kPropFrequentUpdate, 1);
  set.SetString(kPropStylePath, L"styles.xml/Button/Big");
  set.SetInt(kPropCursorID, 7);
  set.SetString(kPropDataSource, L"model.items");
  set.SetInt(kPropDisableDBlClick, 1);
  set.SetInt(kPropEnableDrag, 1);
  set.SetInt(kPropAlwaysOnTop, 1);
  set.SetInt(kPropSetID, 9);
  set.SetInt(kPropAutoSizePostType, 1);
  set.SetInt(kPropCursorPeakLayer, 0);
  set.SetDWord(kPropMessageMask, 0x2);
  set.SetByte(kPropAlpha, 200);
  set.SetInt(kPropTransGrayOpen, 0);
  // Creation may already have reached the audio and the anchor layout, and the exact lists below
  // must hold the calls of this SetProperty alone.
  m_audio.calls.clear();
  m_anchor.ClearCalls();
  control->SetProperty(&set);

  std::vector<std::uint32_t> order;
  // The chain reads more keys than the chosen ones, so the others are dropped before comparing. A
  // chosen key that was never read is missing from order and fails the test as well.
  for (std::uint32_t key : set.FirstReads())
    if (std::find(steps.begin(), steps.end(), key) != steps.end()) order.push_back(key);
  EXPECT_EQ(order, steps);
  // What the steps did on the doubles.
  int customId = 0;
  EXPECT_EQ(m_manager.GetCustomID(control->GetControlID(), &customId), 1);
  EXPECT_EQ(customId, 42);
  // XOffset moved the control: the anchor layout hears it after the anchor step.
  EXPECT_EQ(m_anchor.Calls(), (std::vector<std::string>{"SetAnchorRoot(1)", "OnControlMoved(" + Id(control) + ")"}));
  EXPECT_EQ(m_percent.GetLayoutMode(control->GetControlID()), 2);
  // PlayDefaultSound = 0 is passed on as a disable call, and before the single sounds are set.
  EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"DisableDefaultSound(" + Id(control) + ")",
                                                     "SetControlSound(" + Id(control) + ",5,77)"}));
  // The name was stored under the base id plus 6 and is asked for by the bare index.
  EXPECT_STREQ(control->GetScriptFuncName(6), L"OnShowHandler");
  EXPECT_EQ(m_doubles.stylePaths, (std::vector<std::wstring>{L"styles.xml/Button/Big"}));
  EXPECT_EQ(control->GetTabStop(), 1);
  EXPECT_EQ(control->GetOwnCursorID(), 7);
  EXPECT_EQ(control->GetFadeInTime(), 100);
  EXPECT_EQ(control->FrequentUpdate(), 1);
  EXPECT_EQ(control->Mode3D(), 1);
  EXPECT_EQ(control->GetFadeAnimator()->GetMaxAlpha(), 200);
  EXPECT_EQ(control->IsAlwaysOnTop(), 1);
  EXPECT_EQ(control->GetEnableDrag(), 1);
  EXPECT_EQ(control->GetDisableDblClick(), 1);
  // Mask 0x2 has bit 1 set, which stands for message 0x201.
  EXPECT_EQ(control->IsMessageWanted(0, 0, 0x201), 1);
  // Taken keys left the set; left ones stayed.
  EXPECT_EQ(set.Inner()->HasInt(kPropCursorID), 0);
  EXPECT_EQ(set.Inner()->HasInt(kPropTabStop), 1);
}

TEST_F(StandardCoreProperties, OffsetsKeepTheSizeWidthAndHeightKeepTheCorner) {
  struct Case {
    std::uint32_t key;
    int value;
    RECT expected;
  };
  // The control starts 30 wide and 40 high at (10, 20). XOffset 50 gives right = 50 + 30 = 80;
  // Width 100 gives right = 10 + 100 = 110 and leaves the corner.
  const Case cases[] = {
      {kPropXOffset, 50, MakeRect(50, 20, 80, 60)},
      {kPropYOffset, 5, MakeRect(10, 5, 40, 45)},
      {kPropWidth, 100, MakeRect(10, 20, 110, 60)},
      {kPropHeight, 7, MakeRect(10, 20, 40, 27)},
  };
  for (const Case& c : cases) {
    CStdControl* control = Make(L"c", nullptr, MakeRect(10, 20, 40, 60));
    // The set holds a single key, so any other edge that moves is a side effect.
    CPropertySetHolder set;
    set->SetInt(c.key, c.value);
    control->SetProperty(set.Get());
    RECT rc{};
    control->GetRect(&rc, 0);
    EXPECT_EQ(RectString(rc), RectString(c.expected)) << std::hex << c.key;
  }
}

TEST_F(StandardCoreProperties, DataSourceRegistersOnceAndReplacesTheOldOne) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  // The same text is given twice on purpose: the second round must make no call at all.
  for (const wchar_t* text : {L"a.b", L"a.b", L"c.d"}) {
    CPropertySetHolder set;
    set->SetString(kPropDataSource, text);
    control->SetProperty(set.Get());
  }
  const std::string id = Id(control);
  // Three rounds give one call, none and two. The old source is removed before the new one is set,
  // so the control is at no time registered for both.
  EXPECT_EQ(m_manager.dataSourceCalls,
            (std::vector<std::string>{"Set(" + id + ",a.b)", "Remove(" + id + ",a.b)", "Set(" + id + ",c.d)"}));
}

TEST_F(StandardCoreProperties, UnknownStylePathChangesNothing) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  CPropertySetHolder set;
  set->SetString(kPropStylePath, L"styles.xml/Button/Missing");
  control->SetProperty(set.Get());
  EXPECT_EQ(control->GetTabStop(), 0);
  // The path was looked up once, so the unchanged tab stop comes from a failed lookup and not from
  // a skipped step.
  EXPECT_EQ(m_doubles.stylePaths.size(), 1u);
}

TEST_F(StandardCoreProperties, PendingValuesApplyAfterCreateInOrder) {
  // Made before the control, so that the name given below can be found when the tooltip is first
  // needed.
  CTestTooltip* tooltip = MakeTooltip(L"tips");
  CPropertySetHolder set;
  set->SetDWord(kPropCustomID, 31);
  set->SetInt(kPropAnchorRoot, 1);
  set->SetString(kPropFirstAnchor, L"0,0");
  set->SetInt(kPropLayoutMode, 4);
  set->SetInt(kPropVisible, 0);
  set->SetInt(kPropDisable, 1);
  set->SetInt(kPropTransparent, 1);
  set->SetString(kPropDataSource, L"src");
  set->SetInt(kPropSetID, 5);
  set->SetInt(kPlayDefaultSoundId, 1);
  set->SetInt(kHasEventSoundsMarker, 1);
  set->SetDWord(kEventSoundIdBase + 3, 12);
  set->SetString(kPropTip, L"hello");
  set->SetInt(kPropTipPosition, 2);
  set->SetString(kPropTipName, L"tips");
  m_audio.calls.clear();
  m_anchor.ClearCalls();
  // The final false leaves Create out: the properties are read while the control has no id yet,
  // and values that need one must be kept until it has.
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10), set.Get(), false);
  // Nothing needing the id acted before Create.
  EXPECT_TRUE(m_audio.calls.empty());
  EXPECT_TRUE(m_anchor.Calls().empty());
  // Create is where the kept values are applied, so everything checked from here on is its work.
  ASSERT_EQ(control->Create(L"c", nullptr), 1);
  const int id = control->GetControlID();
  int customId = 0;
  EXPECT_EQ(m_manager.GetCustomID(id, &customId), 1);
  EXPECT_EQ(customId, 31);
  EXPECT_EQ(m_percent.GetLayoutMode(id), 4);
  // Stops the test before the two entries are indexed, as reading past the end of a vector is
  // undefined. More calls than these two are allowed.
  ASSERT_GE(m_anchor.Calls().size(), 2u);
  // The anchor root has to be set before the anchor text that belongs to it.
  EXPECT_EQ(m_anchor.Calls()[0], "SetAnchorRoot(1)");
  EXPECT_EQ(m_anchor.Calls()[1], "SetAnchorText(" + Id(control) + ",0)");
  EXPECT_EQ(m_tree.GetNodeHitTransparent(id), 1);
  EXPECT_EQ(control->IsDisabled(), 1);
  EXPECT_EQ(control->IsVisible(), 0);
  // The source is registered once under the new id.
  EXPECT_EQ(m_manager.dataSourceCalls, (std::vector<std::string>{"Set(" + Id(control) + ",src)"}));
  // Visible = 0 hid the new control (its OnHide sound first), then the sounds were set.
  EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"PlaySound(" + Id(control) + ",7)",
                                                     "EnableDefaultSound(" + Id(control) + ")",
                                                     "SetControlSound(" + Id(control) + ",3,12)"}));
  EXPECT_STREQ(control->GetTipText(), L"hello");
  EXPECT_EQ(control->GetTipPosition(), 2);
  EXPECT_STREQ(control->GetTipName(), L"tips");
  // The tooltip control is looked up on first use.
  EXPECT_TRUE(tooltip->calls.empty());
  EXPECT_EQ(control->GetToolTipControl(), static_cast<IControl*>(tooltip));
  // Finding the tooltip control is what hands it the kept text and position, 2 here.
  EXPECT_EQ(tooltip->calls, (std::vector<std::wstring>{L"SetTip(" + std::to_wstring(id) + L",hello,2,)"}));
}

// ---- tooltips ----

TEST_F(StandardCoreProperties, SetToolTipTextGivesTheTipToTheTooltipControl) {
  CTestTooltip* tooltip = MakeTooltip(L"tips");
  CPropertySetHolder set;
  set->SetString(kPropTipName, L"tips");
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  control->SetProperty(set.Get());
  const std::wstring id = std::to_wstring(control->GetControlID());
  // Whatever naming the tooltip control has caused is dropped, so the list starts with the calls
  // made below.
  tooltip->calls.clear();
  control->SetToolTipText(L"Save");
  // An empty text means no tip: the tooltip control gets a removal, not a tip with nothing in it.
  control->SetToolTipText(L"");
  control->ShowToolTip();
  // The last field of SetTip repeats the text when it comes from SetToolTipText; a tip given as a
  // property leaves that field empty, as the pending and late lookup tests show. ShowToolTip is
  // passed on even after the tip was removed.
  EXPECT_EQ(tooltip->calls, (std::vector<std::wstring>{L"SetTip(" + id + L",Save,0,Save)", L"RemoveTip(" + id + L")",
                                                       L"ShowTipNow(" + id + L")"}));
  // The control's own copy is gone as well and reads as null, not as an empty string.
  EXPECT_EQ(control->GetTipText(), nullptr);
}

TEST_F(StandardCoreProperties, TipNameOfALaterControlIsServedOnNextLookup) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  CPropertySetHolder set;
  set->SetString(kPropTipName, L"late");
  set->SetString(kPropTip, L"tip");
  control->SetProperty(set.Get());
  // No control has this name yet. The failed lookup must not be remembered, or the control created
  // next would never be found.
  EXPECT_EQ(control->GetToolTipControl(), nullptr);
  CTestTooltip* tooltip = MakeTooltip(L"late");
  EXPECT_EQ(control->GetToolTipControl(), static_cast<IControl*>(tooltip));
  // The tip text was set while there was nobody to receive it, and it is delivered by the lookup
  // that succeeds.
  EXPECT_EQ(tooltip->calls,
            (std::vector<std::wstring>{L"SetTip(" + std::to_wstring(control->GetControlID()) + L",tip,0,)"}));
}

// ---- cursor ----

TEST_F(StandardCoreProperties, CustomCursorIdOutsideRangeInherits) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  // One value on each side of the range 1 to 100, and a negative one. -1 is the stored value for
  // having no cursor of one's own.
  for (int id : {0, 101, -5}) {
    control->SetCustomCursorID(id);
    EXPECT_EQ(control->GetOwnCursorID(), -1) << id;
  }
  control->SetCustomCursorID(12);
  EXPECT_EQ(control->GetOwnCursorID(), 12);
  EXPECT_TRUE(m_doubles.cursor.custom.empty());  // not hovered: nothing shown
  // The control holds cursor 12 at this point, so the first value shows that an id out of range
  // given as a property clears the old one instead of being ignored.
  for (int value : {0, 101}) {
    CPropertySetHolder set;
    set->SetInt(kPropCursorID, value);
    control->SetProperty(set.Get());
    EXPECT_EQ(control->GetOwnCursorID(), -1) << value;
  }
}

TEST_F(StandardCoreProperties, HoveredControlAppliesANewCursorAtOnce) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  // The hover state is set by hand, as no mouse message is sent in this test.
  m_manager.SetHoverId(control->GetControlID());
  control->SetCustomCursorID(12);
  control->SetCustomCursorID(12);
  control->SetCustomCursorID(13);
  // Three calls but two entries: giving the cursor that is already set does not show it again.
  EXPECT_EQ(m_doubles.cursor.custom, (std::vector<int>{12, 13}));
}

// ---- clone ----

TEST_F(StandardCoreProperties, CloneCopiesTipSettingsRectVisibilityAndDisabledState) {
  CPropertySetHolder set;
  set->SetInt(kPropNoTipWhenDisable, 1);
  set->SetInt(kPropFadeInTime, 120);
  set->SetInt(kPropDisable, 1);
  set->SetInt(kPropVisible, 0);
  CStdControl* source = Make(L"src", nullptr, MakeRect(5, 6, 25, 36), set.Get());
  // Starts visible, enabled and 1 x 1 in size, so every value checked below differs from its own
  // and must have come from Clone.
  CStdControl* target = Make(L"dst", nullptr, MakeRect(0, 0, 1, 1));
  EXPECT_EQ(source->Clone(target), 1);
  // The property says "no tip when disabled" while the getter answers the opposite question, so 1
  // in the set reads as 0 here.
  EXPECT_EQ(target->GetTipWhenDisabled(), 0);
  EXPECT_EQ(target->GetFadeInTime(), 120);
  RECT rc{};
  target->GetRect(&rc, 0);
  EXPECT_EQ(RectString(rc), RectString(MakeRect(5, 6, 25, 36)));
  EXPECT_EQ(target->IsVisible(), 0);
  EXPECT_EQ(target->IsDisabled(), 1);
  // The clone of the clone keeps NoTipWhenDisable = 1 too.
  CStdControl* third = Make(L"third", nullptr, MakeRect(0, 0, 1, 1));
  EXPECT_EQ(target->Clone(third), 1);
  EXPECT_EQ(third->GetTipWhenDisabled(), 0);
}

TEST_F(StandardCoreProperties, CloneRefusesNullAndOtherTypes) {
  CStdControl* source = Make(L"src", nullptr, MakeRect(5, 6, 25, 36));
  // The same C++ class under another control type id, so the refusal depends on the id and not on
  // the class.
  CStdControl* other = Make(L"other", nullptr, MakeRect(0, 0, 1, 1), nullptr, true, 0x7E0020FF);
  EXPECT_EQ(source->Clone(nullptr), 0);
  EXPECT_EQ(source->Clone(other), 0);
  RECT rc{};
  other->GetRect(&rc, 0);
  // The refused target keeps its rectangle: the type is checked before anything is copied.
  EXPECT_EQ(RectString(rc), RectString(MakeRect(0, 0, 1, 1)));
}

TEST_F(StandardCoreProperties, LongTextIsCutByTheBoundedCopy) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  const std::wstring longTip(3000, L'x');
  CPropertySetHolder set;
  set->SetString(kPropTip, longTip.c_str());
  control->SetProperty(set.Get());
  // wcslen must not be given a null pointer, so a missing text ends the test here.
  ASSERT_NE(control->GetTipText(), nullptr);
  // One character of the buffer goes to the terminating zero, so kLongTextSize - 1 characters of
  // the 3000 remain.
  EXPECT_EQ(std::wcslen(control->GetTipText()), static_cast<std::size_t>(kLongTextSize - 1));
}

// A bound name is read back into kScriptNameSize characters when the event fires: a longer
// name is taken out of the set unbound, never cut into a function the layout did not name.
TEST_F(StandardCoreProperties, ScriptNamesOfTheBufferSizeOrLongerAreNotBound) {
  const ScriptNameLengthCases names;
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  CPropertySetHolder set;
  names.Put(set.Get());
  control->SetProperty(set.Get());
  // The names that are too long are gone from the set although they were not bound, so nothing
  // that reads the set later can pick them up.
  EXPECT_EQ(set->HasString(kEventIdBase + ScriptNameLengthCases::kFirstHandler + 1), 0);
  EXPECT_EQ(set->HasString(kEventIdBase + ScriptNameLengthCases::kFirstHandler + 2), 0);
  names.ExpectOnlyTheFittingNameIsCalled(control);
}

// Handlers named at both ends of the range are bound, texts under ids around the range are
// not, and a set that holds other texts between them binds only the handlers it names.
TEST_F(StandardCoreProperties, ScriptNamesAreBoundAcrossTheWholeHandlerRangeAndNoFurther) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  CPropertySetHolder set;
  set->SetInt(kHasScriptEventsMarker, 1);
  // The ids directly before and after the range hold ordinary texts, which a loop running one step
  // too far would bind.
  set->SetString(kEventIdBase - 1, L"Before");
  set->SetString(kEventIdBase, L"First");
  set->SetString(kEventIdBase + 7, L"Seventh");
  set->SetString(kEventIdBase + kLastHandlerIndex, L"Last");
  set->SetString(kEventIdBase + kLastHandlerIndex + 1, L"After");
  control->SetProperty(set.Get());
  // The indexes next to the bound ones are checked for null, so a name that slid to its
  // neighbour's place would be noticed.
  const struct {
    int handler;
    const wchar_t* name;
  } kCases[] = {{0, L"First"}, {1, nullptr}, {6, nullptr}, {7, L"Seventh"}, {8, nullptr},
                {kLastHandlerIndex - 1, nullptr}, {kLastHandlerIndex, L"Last"}};
  for (const auto& c : kCases) {
    const wchar_t* bound = control->GetScriptFuncName(c.handler);
    if (c.name == nullptr) {
      EXPECT_EQ(bound, nullptr) << c.handler;
    } else {
      // An ASSERT, since there is nothing to compare without a name and the rest of the test would
      // add no information.
      ASSERT_NE(bound, nullptr) << c.handler;
      EXPECT_STREQ(bound, c.name) << c.handler;
    }
  }
  // The texts beside the range stay in the set for whoever they belong to; they are neither bound
  // nor taken out.
  EXPECT_STREQ(set->GetStringPtr(kEventIdBase - 1), L"Before");
  EXPECT_STREQ(set->GetStringPtr(kEventIdBase + kLastHandlerIndex + 1), L"After");
}

// Event sounds likewise: both ends of the handler range reach the audio, ids beside it do not.
TEST_F(StandardCoreProperties, EventSoundsAreSetAcrossTheWholeHandlerRangeAndNoFurther) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  CPropertySetHolder set;
  set->SetInt(kHasEventSoundsMarker, 1);
  // Each sound has a value of its own, 90 to 94, so the recorded calls show which key it was read
  // from.
  set->SetDWord(kEventSoundIdBase - 1, 90);
  set->SetDWord(kEventSoundIdBase, 91);
  set->SetDWord(kEventSoundIdBase + 7, 92);
  set->SetDWord(kEventSoundIdBase + kLastHandlerIndex, 93);
  set->SetDWord(kEventSoundIdBase + kLastHandlerIndex + 1, 94);
  m_audio.calls.clear();
  control->SetProperty(set.Get());
  const std::string id = Id(control);
  // kLastHandlerIndex is 127 here, so the valid handler indexes run from 0 to 127.
  EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"SetControlSound(" + id + ",0,91)", "SetControlSound(" + id + ",7,92)",
                                                     "SetControlSound(" + id + ",127,93)"}));
  // The second argument is the default of 0, so reading 90 and 94 proves that both keys are still
  // there.
  EXPECT_EQ(set->GetDWord(kEventSoundIdBase - 1, 0), 90u);
  EXPECT_EQ(set->GetDWord(kEventSoundIdBase + kLastHandlerIndex + 1, 0), 94u);
}

// A layout may give any int as a place or a size: an edge is held to the layout limit (2^24,
// far past any screen) instead of wrapping round to the other side, so that the sums made with
// it further down stay inside the int range; a size within the limit is kept and the place
// moves in as far as the far edge needs; a negative size is no size.
TEST_F(StandardCoreProperties, PlacesAndSizesAtTheEndsOfTheIntRangeKeepTheEdgesInsideIt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kLimit = Orvic::kLayoutLimit;
  struct Case {
    const char* what;
    std::uint32_t key;
    int value;
    RECT expected;
  };
  // Each row starts from a 50 x 50 control at (10, 10). A width of kMax is held to kLimit; from
  // left = 10 it would end at kLimit + 10, so left moves in to 0. XOffset kLimit - 20 would end at
  // kLimit + 30, so left moves back by 30 to kLimit - 50. A negative size becomes 0, which puts
  // the far edge on the near one.
  const Case cases[] = {
      {"XOffset at the top keeps the width", kPropXOffset, kMax, MakeRect(kLimit - 50, 10, kLimit, 60)},
      {"XOffset at the bottom", kPropXOffset, kMin, MakeRect(-kLimit, 10, -kLimit + 50, 60)},
      {"a width past the end is held, and the place moves in", kPropWidth, kMax, MakeRect(0, 10, kLimit, 60)},
      {"a height as low as it goes is no height", kPropHeight, kMin, MakeRect(10, 10, 60, 10)},
      {"a negative width is no width", kPropWidth, -5, MakeRect(10, 10, 10, 60)},
      {"a place and a width that meet past the end", kPropXOffset, kLimit - 20, MakeRect(kLimit - 50, 10, kLimit, 60)},
      {"an ordinary place", kPropXOffset, 5, MakeRect(5, 10, 55, 60)},
  };
  for (const Case& c : cases) {
    // A new control for each row, because the place and size left by one row would change the sums
    // of the next.
    CStdControl* control = Make(L"c", nullptr, MakeRect(10, 10, 60, 60));
    CPropertySetHolder set;
    set->SetInt(c.key, c.value);
    control->SetProperty(set.Get());
    RECT rect{};
    control->GetRect(&rect, FALSE);
    // The edges are compared one by one, so a failure names the row and the edge that moved.
    EXPECT_EQ(rect.left, c.expected.left) << c.what;
    EXPECT_EQ(rect.top, c.expected.top) << c.what;
    EXPECT_EQ(rect.right, c.expected.right) << c.what;
    EXPECT_EQ(rect.bottom, c.expected.bottom) << c.what;
  }
}

}  // namespace
}  // namespace OrvicTest
