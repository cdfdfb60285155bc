// StandardControlCore: the standard reading chain of the common properties, the values that
// wait in the pending set until Create, the background and transparency-map loading, and Clone.
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "framework/properties/LayoutPropertyReads.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/PercentLayoutKeys.h"
#include "framework/cores/PropertyKeyCopy.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/StandardControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/ICustomEvent.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IStyleParser.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUIAudio.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace Orvic {

namespace {

// A text value read into a bounded buffer; longer texts are cut to the buffer.
template <int N>
struct TextValue {
  // Empty until read; the rest of the buffer is written only by a read (a control reads tens
  // of these, most of them absent, and a cleared buffer of a long text is 4 KB).
  TextValue() { text[0] = L'\0'; }
  wchar_t text[N];
  // Answers false when the key is absent, and text then stays as it was, which is empty in a fresh
  // object. With take the value leaves the set, so a later reader of the same set does not find it
  // again.
  bool Read(IPropertySet* set, std::uint32_t key, bool take) {
    if (set == nullptr || set->HasString(key) == 0) return false;
    // The test is strict because the terminator needs a place: with N = 8 a text of 7 characters
    // fits, while one of 8 takes the path below and is cut to 7.
    if (set->GetStringLength(key) < N) {
      set->GetString(key, text, N, take ? 1 : 0);
      return true;
    }
    // The set refuses a text that does not fit; the reader keeps its first N - 1 characters.
    if (const wchar_t* whole = set->GetStringPtr(key)) std::wcsncpy(text, whole, N - 1);
    // wcsncpy writes no terminator when the source fills the whole count, so the last place is
    // closed by hand.
    text[N - 1] = L'\0';
    if (take) set->RemoveString(key);
    return true;
  }
};

// Reads up to four integers "%d,%d,%d,%d"; missing ones stay 0.
void ParseFour(const wchar_t* text, int values[4]) {
  // All four are cleared first, so a caller can reuse one array for a second text without keeping
  // numbers of the first.
  for (int i = 0; i < 4; ++i) values[i] = 0;
  const wchar_t* p = text;
  for (int i = 0; i < 4 && p != nullptr && *p != L'\0'; ++i) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(p, &end, 10);
    // A field without digits ends the parse: "10,,30" gives 10, 0, 0, 0, because the empty second
    // field stops it before 30 is reached.
    if (end == p) break;
    values[i] = static_cast<int>(value);
    p = end;
    // wcstol skips blanks before a number but not after it, so "1, 2" gives 1 and 2, while "1 ,2"
    // stops after the 1.
    if (*p != L',') break;
    ++p;
  }
}

// These are the keys that ReadTipTexts reads. A tip key added there has to be added here too, or a
// value given before creation does not reach the pending set.
constexpr std::uint32_t kTipKeys[] = {kPropTip, kPropTextTip, kPropTipPosition, kPropTipName};

}  // namespace

// ---------------------------------------------------------------------------------------
// SetProperty and the standard chain
// ---------------------------------------------------------------------------------------

void StandardControlCore::SetProperty(IPropertySet* set) {
  // Declared first, so that it lives until LoadProperties has returned and spans every element
  // change made by this call.
  ElementHostUpdate update(ElementHost());
  if (set != nullptr) {
    ReadCommonProperties(set);
    // The core's own reading and its elements see the place and size as the placement held them.
    HoldPlacementKeysInSet(set);
    LoadBackground(set);
  }
  // Runs for a null set as well, so LoadProperties has to accept null.
  LoadProperties(set);
}

// Keeps values that need a control id until there is one. ApplyCommonProperties later reads the
// common ones back from the pending set, so a key parked here also needs its reading step there.
void StandardControlCore::MoveToPending(IPropertySet* set, const std::uint32_t* keys, std::size_t count) {
  CopyPropertyKeys(set, PendingSet(), keys, count, kCopyEveryKind);
}

// Reads the set in a fixed order of steps. Values that are plain members are stored at once;
// values that need the control's node or id are applied when the control exists and otherwise wait
// in the pending set. The set must not be null, which SetProperty checks.
void StandardControlCore::ReadCommonProperties(IPropertySet* set) {
  // Taken once, so all steps of this pass agree on whether the control exists, even if a handler
  // called on the way changes that. An id of 0 means not yet created.
  const bool created = GetControlID() != 0;
  // 1. Services, once.
  ReadServiceProperties(set);
  // 2. 3D flag.
  if (set->HasDWord(kProp3DMode) != 0) {
    // Only the low 32 bits of the stored value are used, here and for the other DWord properties.
    m_n3DMode = static_cast<int>(set->GetDWord(kProp3DMode, 0) & 0xFFFFFFFFu);
    ApplyBackground3DMode();
  }
  // 3. Custom id and data.
  ReadCustomId(set);
  if (set->HasInt(kPropCustomData) != 0) SetCustomData(set->GetInt(kPropCustomData, 1));
  // 4. Anchors; 5. layout.
  ReadAnchors(set, !(created && AnchorLayout() != nullptr));
  // The second argument has three outcomes: before creation the keys go to the pending set, after
  // it they are applied through the layout manager, and a created control without that manager
  // skips them. The anchors follow the same rule.
  ReadLayout(set, !(created && PercentLayout() != nullptr));
  // 6. Position.
  ReadPosition(set);
  // 7..9. Visibility, enabling, hit-test flags.
  const std::uint32_t idKeys[] = {kPropVisible, kPropDisable, kPropTransparent, kPropTransRegionEventTransparent};
  if (!created) {
    MoveToPending(set, idKeys, 4);
  } else {
    // Goes through Owner() and not straight to the core, so the control's own Show runs.
    if (set->HasInt(kPropVisible) != 0 && Owner() != nullptr) Owner()->Show(set->GetInt(kPropVisible, 1));
    // The show and hide handlers may end the control: nothing more of it is read then.
    if (Ended()) return;
    // The property has the opposite sense of the call: a disable value of 1 becomes Enable(0), and
    // 0 becomes Enable(1).
    if (set->HasInt(kPropDisable) != 0 && Owner() != nullptr)
      Owner()->Enable(set->GetInt(kPropDisable, 1) != 0 ? 0 : 1);
    if (set->HasInt(kPropTransparent) != 0 && NodeTree() != nullptr)
      NodeTree()->SetNodeHitTransparent(GetControlID(), set->GetInt(kPropTransparent, 1));
    if (set->HasInt(kPropTransRegionEventTransparent) != 0 && NodeTree() != nullptr)
      NodeTree()->SetNodeHitRegionTest(GetControlID(), set->GetInt(kPropTransRegionEventTransparent, 1));
  }
  // 10. Tooltip; 11. TabStop.
  LoadToolTipProperties(set);
  if (set->HasInt(kPropTabStop) != 0) m_bTabStop = set->GetInt(kPropTabStop, 0);
  // 12. Script function names.
  ReadScriptFunctionNames(set);
  // 13. Sounds.
  ReadSounds(set, !created);
  // 14. Fades.
  if (set->HasInt(kPropFadeInTime) != 0) m_nFadeInTime = set->GetInt(kPropFadeInTime, 1);
  if (set->HasInt(kPropFadeOutTime) != 0) m_nFadeOutTime = set->GetInt(kPropFadeOutTime, 1);
  // 15. Layout context, handed to every child from the last to the first.
  if (set->HasInt(kServiceKeyLayoutContext) != 0) {
    SetLayoutContext(set->GetInt(kServiceKeyLayoutContext, 0));
    if (created && NodeTree() != nullptr && ControlManager() != nullptr) {
      // Both -1 and 0 end the walk. The previous sibling is asked for only after the child has
      // handled its set, which is why the loop must stop as soon as this control has ended.
      for (int child = NodeTree()->GetLastChildNode(GetControlID()); child != -1 && child != 0;
           child = NodeTree()->GetPrevSiblingNode(child)) {
        IControl* control = ControlManager()->GetControl(child);
        // Each child gets a set of its own holding just this key, so what one child takes out or
        // adds is not seen by the next.
        CPropertySetHolder childSet;
        if (control == nullptr || !childSet) continue;
        childSet->SetInt(kServiceKeyLayoutContext, LayoutContext());
        control->SetProperty(childSet.Get());
        // A child's handlers may end the control (its page): its children's ids are not its own.
        if (Ended()) return;
      }
    }
  }
  // 16. FrequentUpdate.
  if (set->HasInt(kPropFrequentUpdate) != 0) m_nFrequentUpdate = set->GetInt(kPropFrequentUpdate, 1);
  // 17. Style path.
  TextValue<kPathTextSize> stylePath;
  // The style's values are applied in the middle of the chain. For a property read in an earlier
  // step the style comes after this set's own value and replaces it; for one read in a later step
  // this set's value comes last and wins.
  if (stylePath.Read(set, kPropStylePath, true)) {
    CPropertySetHolder styleSet;
    // The parser fills styleSet, and a result of 0 means there is nothing to hand on. The values
    // then pass through Owner() like those of any other SetProperty call.
    if (styleSet && ApplyStylePath(stylePath.text, styleSet.Get()) != 0 && Owner() != nullptr)
      Owner()->SetProperty(styleSet.Get());
  }
  // 18. Cursor.
  if (set->HasInt(kPropCursorID) != 0) {
    const int cursor = set->GetInt(kPropCursorID, 1);
    // An id outside the control cursor range is not kept: it turns into kInheritCursorId. Both
    // ends of the range are accepted.
    SetOwnCursorId(cursor >= kFirstControlCursorId && cursor <= kLastControlCursorId ? cursor : kInheritCursorId);
  }
  // 19. Data source.
  if (!created) {
    const std::uint32_t key = kPropDataSource;
    MoveToPending(set, &key, 1);
  } else {
    TextValue<kLongTextSize> source;
    // Read without taking, so the text is still in the set for whoever reads it after this chain.
    if (source.Read(set, kPropDataSource, false)) ApplyDataSource(source.text);
  }
  // 20. Double clicks and focus.
  if (set->HasInt(kPropDisableDBlClick) != 0) SetStateBit(kStateDisableDblClick, set->GetInt(kPropDisableDBlClick, 1));
  if (set->HasInt(kPropNoFocusWhenLBD) != 0) SetStateBit(kStateNoFocusWhenLBD, set->GetInt(kPropNoFocusWhenLBD, 1));
  // 21. Drag; 22. bands.
  ReadDragSettings(set);
  if (set->HasInt(kPropAlwaysOnTop) != 0) m_bAlwaysOnTop = set->GetInt(kPropAlwaysOnTop, 0);
  if (set->HasInt(kPropAlwaysOnBottom) != 0) m_bAlwaysOnBottom = set->GetInt(kPropAlwaysOnBottom, 0);
  // 23. Set id.
  if (!created) {
    // MoveToPending wants an array of keys, so a single key is passed as the address of a local.
    const std::uint32_t key = kPropSetID;
    MoveToPending(set, &key, 1);
  } else if (set->HasInt(kPropSetID) != 0) {
    ApplySetId(set->GetInt(kPropSetID, 1));
  }
  // 24. Auto size by children.
  if (set->HasInt(kPropAutoSizePostType) != 0) SetAutoSizePostType(set->GetInt(kPropAutoSizePostType, 1));
  // The post type is stored just before, so switching the auto size already finds the new one. The
  // state bit is set first because the call below takes its argument from it.
  if (set->HasInt(kPropAutoSizeByChildren) != 0) {
    SetStateBit(kStateAutoSizeByChildren, set->GetInt(kPropAutoSizeByChildren, 1));
    SetAutoSizeByChildren(StateBit(kStateAutoSizeByChildren), 0);
  }
  // 25. Cursor peak layer; 26. messages; 27. alpha.
  if (set->HasInt(kPropCursorPeakLayer) != 0) m_bCursorPeakLayer = set->GetInt(kPropCursorPeakLayer, 0);
  ReadMessageSettings(set);
  // Ensure() is reached only when an alpha is given, so a control without one does not ask for the
  // fade object here.
  if (set->HasByte(kPropAlpha) != 0) m_fade.Ensure()->SetMaxAlpha(set->GetByte(kPropAlpha, 0));
}

// The id is registered with the control manager under the control's id, so before creation the
// value has to wait. A custom id of 0 is ignored and does not clear an earlier one.
void StandardControlCore::ReadCustomId(IPropertySet* set) {
  if (set->HasDWord(kPropCustomID) == 0) return;
  if (GetControlID() == 0) {
    const std::uint32_t key = kPropCustomID;
    MoveToPending(set, &key, 1);
    return;
  }
  const int value = static_cast<int>(set->GetDWord(kPropCustomID, 1) & 0xFFFFFFFFu);
  if (value != 0 && ControlManager() != nullptr) ControlManager()->SetCustomID(GetControlID(), value);
}

// With toPending false the caller must have checked that AnchorLayout() is not null and that the
// control has an id, since neither is tested again. ReadCommonProperties and ApplyCommonProperties
// both do so.
void StandardControlCore::ReadAnchors(IPropertySet* from, bool toPending) {
  if (toPending) {
    if (GetControlID() == 0) MoveToPending(from, kAnchorKeys, std::size(kAnchorKeys));
    return;
  }
  if (from->HasInt(kPropAnchorRoot) != 0) AnchorLayout()->SetAnchorRoot(from->GetInt(kPropAnchorRoot, 1));
  TextValue<kPathTextSize> text;
  if (text.Read(from, kPropAnchorBind, true)) AnchorLayout()->SetAnchorBind(GetControlID(), text.text);
  // Relies on the anchor keys being consecutive and in the order of kAnchorPoints: i = 2 reads the
  // key kPropFirstAnchor + 2 and sets the point kAnchorPoints[2]. Changing the order of one
  // without the other would attach texts to the wrong points.
  for (int i = 0; i < kAnchorKeyCount; ++i) {
    TextValue<kPathTextSize> anchor;
    if (anchor.Read(from, kPropFirstAnchor + static_cast<std::uint32_t>(i), true))
      AnchorLayout()->SetAnchorText(GetControlID(), kAnchorPoints[i], anchor.text);
  }
  TextValue<kPathTextSize> size;
  if (size.Read(from, kPropWidgetSize, true)) AnchorLayout()->SetWidgetSizeText(GetControlID(), size.text);
}

// Follows the contract of ReadAnchors: with toPending false the percent layout manager must exist,
// as it is used without a test.
void StandardControlCore::ReadLayout(IPropertySet* from, bool toPending) {
  if (toPending) {
    if (GetControlID() == 0) MoveToPending(from, kLayoutKeys, std::size(kLayoutKeys));
    return;
  }
  IPercentLayoutManager* layout = PercentLayout();
  const int id = GetControlID();
  Orvic::ApplyPercentLayoutKeys(layout, id, GetParentId(), from);
  int margins[4] = {};
  TextValue<kLongTextSize> inner;
  if (inner.Read(from, kPropInnerMargins, true)) {
    // Missing trailing numbers become 0, so "4,8" sets the margins 4, 8, 0, 0 and does not leave
    // the last two as they were.
    ParseFour(inner.text, margins);
    layout->SetInnerMargins(id, margins[0], margins[1], margins[2], margins[3]);
  }
  TextValue<kLongTextSize> outer;
  if (outer.Read(from, kPropOuterMargins, true)) {
    ParseFour(outer.text, margins);
    layout->SetOuterMargins(id, margins[0], margins[1], margins[2], margins[3]);
  }
}

// Starts from the node's current rectangle, or from the initial one before creation, so a set that
// gives only some of the placement keys changes just those parts of it.
void StandardControlCore::ReadPosition(IPropertySet* set) {
  RECT rc = InitialRect();
  if (GetControlID() != 0 && NodeTree() != nullptr) NodeTree()->GetNodeRect(GetControlID(), 0, &rc);
  const bool moved = ApplyPlacementKeys(set, rc);
  // Stored on every pass, moved or not, so the initial rectangle follows the node. The base class
  // version is named explicitly, so no override of it runs here.
  ControlCoreBase::SetInitialRect(rc);
  // A set without an effective placement change must not trigger a move, hence the test of moved.
  if (moved && GetControlID() != 0 && Owner() != nullptr) Owner()->SetRect(&rc);
}

// Moves the control between sets: with m_nSetId = 3 and setId = 7 it leaves set 3 and joins set 7.
// Without a manager or an id nothing is stored, which is why the value has to wait in the pending
// set until creation.
void StandardControlCore::ApplySetId(int setId) {
  if (setId == m_nSetId || ControlManager() == nullptr || GetControlID() == 0) return;
  ControlManager()->RemoveFromSet(GetControlID(), m_nSetId);
  ControlManager()->AddToSet(GetControlID(), setId);
  // Updated last, because the removal above still needs the old set.
  m_nSetId = setId;
}

void StandardControlCore::ReadDragSettings(IPropertySet* set) {
  if (set->HasInt(kPropEnableDrag) != 0) m_bEnableDrag = set->GetInt(kPropEnableDrag, 1);
  if (set->HasInt(kPropEnableDragIn) != 0) m_bEnableDragIn = set->GetInt(kPropEnableDragIn, 1);
  if (set->HasInt(kPropDragMode) != 0) {
    const int mode = set->GetInt(kPropDragMode, 1);
    // The "not given" value leaves the mode and its set flag untouched, so it cannot undo a mode
    // given earlier. The start mode below works the same way.
    if (mode != kDragModeNotGiven) {
      m_dragConfig.dragMode = mode;
      m_dragConfig.dragModeSet = 1;
    }
  }
  if (set->HasInt(kPropDragStartMode) != 0) {
    const int mode = set->GetInt(kPropDragStartMode, 1);
    if (mode != kDragStartModeNotGiven) {
      m_dragConfig.dragStartMode = mode;
      m_dragConfig.dragStartModeSet = 1;
    }
  }
}

void StandardControlCore::ReadMessageSettings(IPropertySet* set) {
  if (set->HasDWord(kPropMessageMask) != 0)
    m_nMessageMask = static_cast<DWORD>(set->GetDWord(kPropMessageMask, 1) & 0xFFFFFFFFu);
  TextValue<kPathTextSize> messages;
  if (!messages.Read(set, kPropUserTransMessage, false)) return;
  // Reached only when the key is present: a set without it keeps the current list, while a given
  // list replaces the old one completely.
  m_vecMessages.clear();
  const wchar_t* p = messages.text;
  while (*p != L'\0') {
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(p, &end, 10);
    // kFirstUserMessage itself is refused, only larger numbers are kept. A field that does not
    // start with a number is skipped and the loop goes on behind the next comma, so in "abc,70000"
    // only the second field can count.
    if (end != p && value > kFirstUserMessage && value <= 0xFFFFFFFFul) m_vecMessages.push_back(static_cast<UINT>(value));
    const wchar_t* comma = std::wcschr(p, L',');
    if (comma == nullptr) break;
    p = comma + 1;
  }
}

// ---------------------------------------------------------------------------------------
// Tooltip properties
// ---------------------------------------------------------------------------------------

void StandardControlCore::LoadToolTipProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // The state bit has the opposite sense of the property: a property value of 1 clears
  // kStateTipWhenDisabled. WriteCloneProperties turns it back.
  if (set->HasInt(kPropNoTipWhenDisable) != 0) SetStateBit(kStateTipWhenDisabled, set->GetInt(kPropNoTipWhenDisable, 1) != 0 ? 0 : 1);
  if (set->HasInt(kPropShowTip) != 0) SetStateBit(kStateShowTip, set->GetInt(kPropShowTip, 1));
  if (GetControlID() == 0) {
    MoveToPending(set, kTipKeys, std::size(kTipKeys));
    return;
  }
  ReadTipTexts(set, true);
}

// Shared by the live path and by creation. Every value found marks the tip as pending, and the
// refresh at the end runs once for all of them. Texts are taken out of the set they come from.
void StandardControlCore::ReadTipTexts(IPropertySet* from, bool tipNameSearch) {
  TextValue<kLongTextSize> tip;
  if (tip.Read(from, kPropTip, true)) {
    m_strTip = tip.text;
    m_bTipPending = 1;
  }
  TextValue<kLongTextSize> textTip;
  if (textTip.Read(from, kPropTextTip, true)) {
    m_strTextTip = textTip.text;
    m_bTipPending = 1;
  }
  if (from->HasInt(kPropTipPosition) != 0) {
    m_nTipPosition = from->GetInt(kPropTipPosition, 1);
    m_bTipPending = 1;
  }
  TextValue<kPathTextSize> tipName;
  if (tipName.Read(from, kPropTipName, true)) {
    // The old tip control has to drop this control's tip before m_nTipControlId is cleared,
    // because afterwards it can no longer be found.
    if (ControlManager() != nullptr && m_nTipControlId != 0) {
      if (ITooltipControl* old = AsTooltip(ControlManager()->GetControl(m_nTipControlId))) old->RemoveTip(GetControlID());
    }
    m_strTipName = tipName.text;
    m_nTipControlId = 0;
    m_bTipFromDefault = false;
    // An empty name ends here with a tip control id of 0. A name that is not found, answered with
    // -1, is stored as 0 too, so 0 is the single mark for no known tip control.
    if (tipNameSearch && tipName.text[0] != L'\0' && ControlManager() != nullptr) {
      const int found = ControlManager()->FindControlByName(tipName.text, 0);
      m_nTipControlId = found != -1 ? found : 0;
    }
    m_bTipPending = 1;
  }
  // The flag may also be left from an earlier call, so the refresh can run although this set held
  // no tip value.
  if (m_bTipPending != 0) RefreshToolTip();
}

// ---------------------------------------------------------------------------------------
// Creation: the pending set
// ---------------------------------------------------------------------------------------

void StandardControlCore::PrepareCreationProps(IPropertySet* pending) {
  // Visible is the default: without this entry ApplyCommonProperties would not call Show at all.
  // An explicit 0 is kept.
  if (pending != nullptr && pending->HasInt(kPropVisible) == 0) pending->SetInt(kPropVisible, 1);
}

// The counterpart of the pending branches in ReadCommonProperties, to be run once the control has
// its id; without one it does nothing. Show comes after the layout, anchors, set id and enabling,
// so its handlers find those already applied.
void StandardControlCore::ApplyCommonProperties() {
  IPropertySet* pending = PendingSet();
  if (pending == nullptr || GetControlID() == 0) return;
  if (pending->HasInt(kPropTransparent) != 0 && NodeTree() != nullptr)
    NodeTree()->SetNodeHitTransparent(GetControlID(), pending->GetInt(kPropTransparent, 1));
  if (PercentLayout() != nullptr) ReadLayout(pending, false);
  if (pending->HasDWord(kPropCustomID) != 0) {
    const int value = static_cast<int>(pending->GetDWord(kPropCustomID, 1) & 0xFFFFFFFFu);
    if (value != 0 && ControlManager() != nullptr) ControlManager()->SetCustomID(GetControlID(), value);
  }
  TextValue<kLongTextSize> source;
  if (source.Read(pending, kPropDataSource, true)) ApplyDataSource(source.text);
  // This test is the one ReadAnchors relies on when it is called with toPending false.
  if (AnchorLayout() != nullptr) ReadAnchors(pending, false);
  if (pending->HasInt(kPropSetID) != 0) ApplySetId(pending->GetInt(kPropSetID, 1));
  if (pending->HasInt(kPropDisable) != 0 && Owner() != nullptr)
    Owner()->Enable(pending->GetInt(kPropDisable, 1) != 0 ? 0 : 1);
  if (pending->HasInt(kPropTransRegionEventTransparent) != 0 && NodeTree() != nullptr)
    NodeTree()->SetNodeHitRegionTest(GetControlID(), pending->GetInt(kPropTransRegionEventTransparent, 1));
  if (pending->HasInt(kPropVisible) != 0 && Owner() != nullptr) Owner()->Show(pending->GetInt(kPropVisible, 1));
  pending->SetInt(kHasEventSoundsMarker, 1);
  ReadSounds(pending, false);
  // The tip's control is looked up when the tip is first shown: it may be created later.
  ReadTipTexts(pending, false);
}

// ---------------------------------------------------------------------------------------
// Background and transparency map
// ---------------------------------------------------------------------------------------

void StandardControlCore::LoadBackground(IPropertySet* set) {
  if (IImageElement* background = EnsureBackground()) {
    if (background->LoadFromPropertySet(set) != 0) {
      // Stays all zero when the control has no node, and the background then gets the size 0 by 0.
      // A node rectangle of 10, 20, 110, 60 gives 100 by 40.
      RECT node{};
      if (GetControlID() != 0 && NodeTree() != nullptr) NodeTree()->GetNodeRect(GetControlID(), 0, &node);
      background->SetSize(node.right - node.left, node.bottom - node.top);
      // Redrawn only while the background is switched on; the loaded picture and its size are kept
      // either way.
      if (m_bBackground != 0) InvalidateElement(background);
    }
  }
  LoadGrayMap(set);
}

// Without the open key nothing changes, and the other map keys are not even looked at. A value of
// 0 is stored and ends the reading there, so the keys beside it are not read either.
void StandardControlCore::LoadGrayMap(IPropertySet* set) {
  if (set->HasInt(kPropTransGrayOpen) == 0) return;
  m_bTransGray = set->GetInt(kPropTransGrayOpen, 1);
  if (m_bTransGray == 0) return;
  if (set->HasInt(kTransGrayDrawModeId) != 0) m_nGrayMode = set->GetInt(kTransGrayDrawModeId, 0);
  TextValue<kLongTextSize> path;
  path.Read(set, kTransGrayFileId, false);
  TextValue<kLongTextSize> rectText;
  if (rectText.Read(set, kPropTransImageControlRect, false)) {
    m_bTransRect = 1;
    const wchar_t* open = std::wcschr(rectText.text, L'[');
    // The closing bracket is searched from the opening one on, so a stray one before it does not
    // count. "[0,0,64,32]" gives the rectangle 0, 0, 64, 32.
    const wchar_t* close = open != nullptr ? std::wcschr(open, L']') : nullptr;
    if (close != nullptr) {
      std::wstring inside(open + 1, close);
      int values[4] = {};
      ParseFour(inside.c_str(), values);
      m_rcTrans = RECT{values[0], values[1], values[2], values[3]};
    }
  }
  IImageElement* map = EnsureGrayMap();
  CPropertySetHolder mapSet;
  if (map == nullptr || !mapSet) return;
  // The map is one picture.
  mapSet->SetInt(kImageKeyKind, kImageKindOne);
  mapSet->SetString(kImageKeyPart, path.text);
  // Uses the member and not the set, so a call that gives no draw mode loads the map with the mode
  // kept from before.
  mapSet->SetInt(kImageKeyMode, m_nGrayMode);
  map->LoadFromPropertySet(mapSet.Get());
}

// ---------------------------------------------------------------------------------------
// Style path and custom events
// ---------------------------------------------------------------------------------------

int StandardControlCore::ApplyStylePath(const wchar_t* stylePath, IPropertySet* set) {
  TOrvicPtr<IStyleParser> parser;
  // Without a parser the answer is 0, which the caller treats as an empty style and skips.
  return parser ? parser->ApplyStylePath(stylePath, set) : 0;
}

void StandardControlCore::ApplyCustomEventProperty(IPropertySet* set) {
  TextValue<kLongTextSize> name;
  if (!name.Read(set, kPropCustomEvent, true)) return;
  TOrvicPtr<ICustomEvent> table;
  // Find receives the address of m_nCustomEventContext and so delivers its result directly into
  // the member. The name has already been taken from the set, whether or not a table is there.
  if (table) table->Find(name.text, &m_nCustomEventContext);
}

// ---------------------------------------------------------------------------------------
// Clone
// ---------------------------------------------------------------------------------------

void StandardControlCore::WriteCloneProperties(IPropertySet* set) {
  // Writes the values under the keys the reading chain uses, so the clone picks them up through
  // its own SetProperty. A value has to be written in the form the chain expects, not in the form
  // the member has.
  ControlCoreBase::WriteCloneProperties(set);
  set->SetInt(kPropSetID, m_nSetId);
  set->SetInt(kPropAlwaysOnTop, m_bAlwaysOnTop);
  set->SetInt(kPropAlwaysOnBottom, m_bAlwaysOnBottom);
  // Turned back from the state bit to the sense of the property: a set bit is written as 0, which
  // the reader turns into a set bit again.
  set->SetInt(kPropNoTipWhenDisable, StateBit(kStateTipWhenDisabled) != 0 ? 0 : 1);
  set->SetInt(kPropShowTip, StateBit(kStateShowTip));
  set->SetString(kPropTip, m_strTip.c_str());
  set->SetString(kPropTextTip, m_strTextTip.c_str());
  set->SetInt(kPropTipPosition, m_nTipPosition);
  set->SetString(kPropTipName, m_strTipName.c_str());
  set->SetInt(kPropTabStop, m_bTabStop);
  set->SetInt(kPropFadeInTime, m_nFadeInTime);
  set->SetInt(kPropFadeOutTime, m_nFadeOutTime);
  set->SetInt(kPropEnableDrag, m_bEnableDrag);
  set->SetInt(kPropEnableDragIn, m_bEnableDragIn);
  set->SetInt(kPropDragMode, m_dragConfig.dragMode);
  set->SetInt(kPropDragStartMode, m_dragConfig.dragStartMode);
  // kInheritCursorId survives the trip, because the reader maps any id outside the control range
  // back to it.
  set->SetInt(kPropCursorID, OwnCursorId());
}

}  // namespace Orvic
