// TTooltip: tip records, relayed messages, showing and hiding, the two timers, properties, the
// rich text child, the text operations and the release.
#include "controls/basic/tooltip/TTooltip.h"

#include <cstdio>
#include <string>

#include "controls/basic/tooltip/TooltipKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"
#include "text/markup/MarkupEntities.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

namespace {

// The script bindings a creation set may carry: names under kEventIdBase + n, n below this.
constexpr std::uint32_t kTooltipBindingCount = 128;

// A text entry of fewer than chars characters; false when absent or too long.
bool ReadTooltipText(IPropertySet* set, std::uint32_t key, int chars, bool remove, std::wstring& out) {
  // The entry is refused whole when it is too long, not cut: with chars at 64, a length of 63
  // passes and 64 fails. A refused entry also stays in the set, even when remove is true, because
  // the copy that would take it out is not reached.
  if (set->HasString(key) == 0) return false;
  const int length = set->GetStringLength(key);
  if (length < 0 || length >= chars) return false;
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  set->GetString(key, buffer.data(), length + 1, remove ? 1 : 0);
  out.assign(buffer.c_str());
  return true;
}

// Takes an integer entry out of the set; false when there is none.
bool TakeInt(IPropertySet* set, std::uint32_t key, int& out) {
  // On false, out keeps its value. Callers rely on this when they pass a member directly: a set
  // without MinWidth leaves m_nMinWidth alone.
  if (set->HasInt(key) == 0) return false;
  out = set->GetInt(key, 1);
  return true;
}

// The entries of every kind under the key go.
void RemoveEveryKind(IPropertySet* set, std::uint32_t key) {
  // The values read are dropped; the second argument 1 is what takes each entry out.
  set->GetInt(key, 1);
  set->GetDWord(key, 1);
  set->GetByte(key, 1);
  if (set->HasString(key) != 0) {
    // A string is taken out only when it is copied: ask with room for the whole text.
    std::wstring buffer(static_cast<std::size_t>(set->GetStringLength(key)) + 1, L'\0');
    set->GetString(key, buffer.data(), static_cast<int>(buffer.size()), 1);
  }
}

// The child must not call the tooltip's script functions with its own events.
void RemoveScriptBindings(IPropertySet* set) {
  // Covers kEventIdBase + 0 to kEventIdBase + 127. The marker that says such bindings exist goes
  // as well, so the set does not announce bindings it no longer holds.
  for (std::uint32_t n = 0; n < kTooltipBindingCount; ++n) RemoveEveryKind(set, kEventIdBase + n);
  RemoveEveryKind(set, kHasScriptEventsMarker);
}

}  // namespace

// Gives the tooltip a plain colour background through the same loader that reads layout settings,
// so a layout that names its own background replaces it in the usual way.
TTooltip::TTooltip() {
  CPropertySetHolder white;
  if (white.Get() != nullptr) {
    white->SetInt(kImageStateNormalBase | kImageKindOffset, kImageKindColor);
    white->SetDWord(kImageStateNormalBase | kImageColorOffset, kTooltipBackgroundColor);
    LoadBackground(white.Get());
  }
}

// The clock holds a pointer to m_clockSink, a member of this object, so the sink must be off the
// clock before the members go. After Uninit this does nothing, as the listening flag is already
// down.
TTooltip::~TTooltip() { StopListening(); }

void TTooltip::Uninit() {
  // Must come before m_pClock is cleared: StopListening takes the sink off through that pointer
  // and would skip the removal on null.
  StopListening();
  m_pClock = nullptr;
  // The other controls' default tooltip is left alone: the role is cleared only when the manager
  // still names this tooltip's owner.
  if (ControlManager() != nullptr && Owner() != nullptr && ControlManager()->GetDefaultToolTip() == Owner()) {
    ControlManager()->SetDefaultToolTip(nullptr);
    // The manager reaches this tooltip through its wrapper, which has let go of the core by
    // now: the controls are told here that their tooltip is gone.
    ForgetAllTips();
  }
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Tip records
// ---------------------------------------------------------------------------------------

void TTooltip::SetTip(int controlId, const wchar_t* tip, int position, const wchar_t* textTip) {
  // An empty string counts the same as null for both texts.
  const bool hasTip = tip != nullptr && tip[0] != L'\0';
  const bool hasText = textTip != nullptr && textTip[0] != L'\0';
  // A call without any text leaves an existing record as it was; it does not remove it. Id 0 is
  // refused because it stands for "no control" in m_nCurrentId.
  if (controlId == 0 || (!hasTip && !hasText)) return;
  TipRecord record;
  record.position = position;
  if (hasTip) {
    record.text = tip;
  } else {
    // Markup given in tip wins over textTip. Plain text is escaped first, so that a character such
    // as < is shown and not read as the start of a tag, and then wrapped so that the record holds
    // markup in both cases.
    std::wstring escaped(textTip);
    EscapeMarkupText(escaped);
    record.text = L"<font>";
    record.text.append(escaped.begin(), escaped.end());
    record.text += L"</font>";
  }
  record.control = ControlRef(ControlManager(), controlId);
  // Replaces a record the control already had. A tip on screen keeps its old text until it is
  // shown again.
  m_tips[controlId] = std::move(record);
}

void TTooltip::RemoveTip(int controlId) {
  const auto found = m_tips.find(controlId);
  if (found == m_tips.end()) return;
  const ComponentCallGuard guard(this);
  // The record goes first: the control's answer (a RemoveTip of its own) finds nothing here.
  const ControlRef control = found->second.control;
  // The reference was copied out above because erasing destroys the record that held it.
  m_tips.erase(found);
  ReleaseControlTip(control);
  // Removing the record of another control leaves the tip on screen alone.
  if (!Ended() && controlId == m_nCurrentId) Hide();
}

void TTooltip::RemoveAllTips() {
  const ComponentCallGuard guard(this);
  ForgetAllTips();
  if (Ended()) return;
  // Unlike RemoveTip, this forgets the current control and hides whichever tip is up.
  m_nCurrentId = 0;
  Hide();
}

void TTooltip::ForgetAllTips() {
  // In ascending id order, each record gone before its control hears of it. A control told may
  // end this tooltip: the walk stops there. (The teardown's own walk runs once the tooltip ended.)
  const bool ended = Ended();
  // Comparing with the state at the start serves both callers: a live tooltip stops once it has
  // ended, while the teardown, which starts ended, runs to the last record. Taking begin() afresh
  // each round keeps the walk valid when a told control changes the map.
  while (!m_tips.empty() && Ended() == ended) {
    const ControlRef control = m_tips.begin()->second.control;
    m_tips.erase(m_tips.begin());
    ReleaseControlTip(control);
  }
}

void TTooltip::ReleaseControlTip(const ControlRef& told) {
  // The control is looked up by id at the moment of use, and just while the reference is alive, so
  // that a control which has gone is not touched.
  IControl* control = told.Alive() && ControlManager() != nullptr ? ControlManager()->GetControl(told.Id()) : nullptr;
  if (control == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetString(kPropTipName, L"");
  control->SetProperty(set.Get());
}

bool TTooltip::GetTipRecord(int controlId, std::wstring* text, int* position) const {
  // On false neither output is written. Either pointer may be null when the caller wants the other
  // value alone.
  const auto found = m_tips.find(controlId);
  if (found == m_tips.end()) return false;
  if (text != nullptr) text->assign(found->second.text.begin(), found->second.text.end());
  if (position != nullptr) *position = found->second.position;
  return true;
}

// ---------------------------------------------------------------------------------------
// Relayed messages
// ---------------------------------------------------------------------------------------

void TTooltip::RelayMessage(int controlId, IPropertySet* message) {
  // Messages for controls without a record are dropped here, so the cases below can count on one
  // being present.
  if (message == nullptr || m_tips.find(controlId) == m_tips.end()) return;
  const ComponentCallGuard guard(this);
  const auto number = static_cast<UINT>(message->GetInt(kSetKeyMessage, 0));
  // A leave or press counts just for the control whose tip is current. If the pointer has moved
  // from control 4 to control 5 and the leave of 4 arrives late, the tip of 5 stays.
  const auto hideCurrent = [&] {
    if (controlId != m_nCurrentId) return;
    Show(FALSE);
    if (!Ended()) m_nCurrentId = 0;
  };
  switch (number) {
    case plat::WM_MOUSEHOVER:
    // A press hides the tip, and the release asks for it again, with the delay if one is set.
    case plat::WM_LBUTTONUP:
      ShowTip(controlId);
      break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONUP:
    case plat::WM_MOUSELEAVE:
      hideCurrent();
      break;
    case kRecheckHoverMessage: {
      IControlCore* core = ControlManager() != nullptr ? ControlManager()->GetControlCore(controlId) : nullptr;
      if (core == nullptr) break;
      // Without a node tree the control counts as enabled. A disabled control keeps its tip when
      // its core asks for that; otherwise a tip it already shows is hidden.
      const bool disabled = NodeTree() != nullptr && NodeTree()->IsNodeDisabled(controlId) != 0;
      if (!disabled || core->GetTipWhenDisabled() != 0)
        ShowTip(controlId);
      else
        hideCurrent();
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Showing and hiding
// ---------------------------------------------------------------------------------------

void TTooltip::ShowTip(int controlId) {
  // Set before the test for 0, so ShowTip(0) still clears the current control, though it hides
  // nothing.
  m_nCurrentId = controlId;
  if (controlId == 0) return;
  const ComponentCallGuard guard(this);
  const ElementHostUpdate update(ElementHost());
  // A control whose record is gone shows nothing; the empty record keeps it so.
  TipRecord& record = m_tips[controlId];
  if (record.control.Id() == 0) record.control = ControlRef(ControlManager(), controlId);
  // A copy, because SetContent fires a script event whose handler may replace or remove this
  // record while the text is still in use.
  const WideText text = record.text;
  if (text.empty()) return;
  // The content comes before the placement, since it decides the size the tooltip is placed with.
  SetContent(controlId, text);
  if (Ended() || Owner() == nullptr) return;
  Owner()->BringToTop();
  PlaceByTipPosition();
  if (Ended()) return;
  // The flag is up for the length of Show alone. With no delay, ShowNow runs inside that call and
  // places the tip near the pointer; with a delay the flag drops again below, and OnInterval
  // raises it when the time has come.
  m_bPlacementPending = true;
  Show(TRUE);
  if (Ended()) return;
  m_bPlacementPending = false;
  // The windowless tooltip has no window of its own and skips this step.
  if (HWND window = GetOwnWindow(); window != nullptr)
    plat::SetWindowPos(window, plat::HWND_TOPMOST, 0, 0, 0, 0, kTooltipTopmostFlags);
}

void TTooltip::Show(BOOL show) {
  const ComponentCallGuard guard(this);
  // A call that the guard does not let in must not touch the state.
  if (!guard.Entered()) return;
  if (show == 0) {
    Hide();
    return;
  }
  // A delay of 0 shows the tip within this call and needs no clock.
  if (m_nDelayTime < 1) {
    ShowNow();
    return;
  }
  // Hiding first ends a tip still on screen and any running timer, so the delay counts from zero
  // for the new one.
  Hide();
  // A delay can run only on a clock: outside a scene a tooltip with a delay stays hidden.
  if (Ended() || m_pClock == nullptr) return;
  m_nDelayElapsed = 0;
  m_nShownElapsed = 0;
  Listen(kTooltipDelayCookie);
}

void TTooltip::ShowNow() {
  if (m_bPlacementPending) {
    // Placed while still hidden, so the tip does not appear at its old spot and then jump.
    PlaceNearPointer();
    m_bPlacementPending = false;
  }
  // The base version is named outright: the tooltip's own Show would start the delay or come back
  // here.
  StandardControlCore::Show(TRUE);
  if (Ended()) return;
  CPropertySetHolder set;
  if (set) {
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyShow));
    FireEventOI(kEventKeyShow, set.Get(), kHandlerOnShow);
    // The OnShow handler may have ended the tooltip, and the state below must not be written then.
    if (Ended()) return;
  }
  m_nShowTick = plat::GetTickCount();
  m_bShown = true;
  // A show time of 0 starts no timer, and the tip stays until something hides it. Listening under
  // the show cookie turns the same clock sink from the delay to the show time.
  if (m_nShowTime > 0 && m_pClock != nullptr) {
    m_nDelayElapsed = 0;
    m_nShownElapsed = 0;
    Listen(kTooltipShowCookie);
  }
}

void TTooltip::Hide() {
  // Calls the base version, because the tooltip's own Show(FALSE) leads back to this method.
  StandardControlCore::Show(FALSE);
  m_nShowTick = 0;
  m_bShown = false;
  // A one-shot show time belongs to the tip it was given for.
  m_nOneShotTime = 0;
  if (m_pClock != nullptr) {
    m_nDelayElapsed = 0;
    m_nShownElapsed = 0;
    StopListening();
  }
}

BOOL TTooltip::ShowAt(POINT point) {
  const ComponentCallGuard guard(this);
  if (GetControlID() == 0 || Owner() == nullptr) return 0;
  // The special point kTipNearPointer asks for a place next to the pointer; the flag makes ShowNow
  // work that place out. Any other point is in the parent's coordinates, as MoveTo takes it.
  m_bPlacementPending = point.x == kTipNearPointer.x && point.y == kTipNearPointer.y;
  MoveTo(point);
  if (Ended()) return 0;
  Owner()->BringToTop();
  Show(TRUE);
  if (Ended()) return 0;
  // A tip still waiting for its delay counts as success, since the running timer will show it.
  return m_bShown || m_bListening ? 1 : 0;
}

int TTooltip::ShowTipNow(int controlId) {
  const auto found = m_tips.find(controlId);
  if (found == m_tips.end()) return 0;
  const ComponentCallGuard guard(this);
  // For this call only: no delay, and "Default" acts as "Top".
  const int delay = m_nDelayTime;
  // The change is made in the stored record, so it must be undone after the call. The delay is
  // likewise a member that Show reads, set to 0 so that the tip appears before this call returns.
  const bool atPointer = found->second.position == kTipPositionDefault;
  m_nDelayTime = 0;
  if (atPointer) found->second.position = kTipPositionTop;
  ShowTip(controlId);
  // An ended tooltip gets nothing restored.
  if (Ended()) return 1;
  m_nDelayTime = delay;
  if (atPointer) {
    // The call may have replaced or removed the record meanwhile.
    const auto again = m_tips.find(controlId);
    if (again != m_tips.end() && again->second.position == kTipPositionTop) again->second.position = kTipPositionDefault;
  }
  // 1 says that a record was found, not that a tip is visible: a record with empty text also gives
  // 1.
  return 1;
}

// ---------------------------------------------------------------------------------------
// The two timers
// ---------------------------------------------------------------------------------------

int TTooltip::TickInterval() const {
  // The fallback keeps the result above 0, so each tick moves the elapsed counters forward and a
  // timer cannot stand still.
  const int interval = m_pClock != nullptr ? m_pClock->GetInterval() : 0;
  return interval > 0 ? interval : kTooltipDefaultInterval;
}

void TTooltip::Listen(std::uint32_t cookie) {
  if (m_pClock == nullptr) return;
  // Adding the listener again replaces its cookie: one timer runs at a time.
  m_pClock->AddListener(&m_clockSink, cookie);
  m_bListening = true;
}

void TTooltip::StopListening() {
  // May be called at any time: without a running timer it changes nothing.
  if (m_bListening && m_pClock != nullptr) m_pClock->RemoveListener(&m_clockSink);
  m_bListening = false;
}

void TTooltip::OnSceneChanging(IScene* scene) {
  StandardControlCore::OnSceneChanging(scene);
  IUIClock* clock = scene != nullptr ? scene->GetUIClock() : nullptr;
  // The same clock again (a new parent in the same window) keeps a running timer.
  if (clock == m_pClock) return;
  // The sink must leave the old clock before the pointer is replaced. A timer that was running is
  // dropped, not carried over to the new clock.
  StopListening();
  m_pClock = clock;
}

void TTooltip::OnInterval(std::uint32_t, std::uint32_t cookie) {
  m_trace.Trace(L"TTooltip OnInterval id=%d", static_cast<int>(cookie));
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  const auto interval = static_cast<std::uint32_t>(TickInterval());
  if (cookie == kTooltipDelayCookie) {
    m_nDelayElapsed += interval;
    // The elapsed time must exceed the delay, not just reach it. With a delay of 500 and ticks of
    // 100, the fifth tick gives 500 and waits on; the sixth gives 600 and shows the tip.
    if (m_nDelayElapsed <= static_cast<std::uint32_t>(m_nDelayTime)) return;
    // Stops before ShowNow, which may start the show timer on the same sink; stopping afterwards
    // would end that one.
    StopListening();
    // The pointer may have moved while the delay ran.
    const auto found = m_tips.find(m_nCurrentId);
    // Fixed positions were settled in ShowTip. The default one is worked out again here.
    if (m_nCurrentId != 0 && found != m_tips.end() && found->second.position == kTipPositionDefault) {
      PlaceByTipPosition();
      if (Ended()) return;
    }
    m_bPlacementPending = true;
    ShowNow();
    if (Ended()) return;
    m_bPlacementPending = false;
    m_nDelayElapsed = 0;
  } else if (cookie == kTooltipShowCookie) {
    m_nShownElapsed += interval;
    // A time given through HideAfter goes before the general show time. With 250 and ticks of 100,
    // the tip hides on the third tick, at 300.
    if (m_nOneShotTime > 0) {
      if (m_nShownElapsed <= static_cast<std::uint32_t>(m_nOneShotTime)) return;
      Hide();
      m_nShownElapsed = 0;
      m_nOneShotTime = 0;
    } else if (m_nShownElapsed > static_cast<std::uint32_t>(m_nShowTime)) {
      Hide();
      m_nShownElapsed = 0;
    }
  }
}

int TTooltip::SetDelayTime(int milliseconds) {
  // A negative time changes nothing, yet the argument is returned either way, so the result does
  // not tell whether it was taken. A delay already running uses the new value from its next tick.
  if (milliseconds >= 0) m_nDelayTime = milliseconds;
  return milliseconds;
}

int TTooltip::SetShowTime(int milliseconds) {
  // A running show timer follows the new value at once. A tip shown while the time was 0 has no
  // timer, so for it the value counts from the next showing.
  if (milliseconds >= 0) m_nShowTime = milliseconds;
  return milliseconds;
}

void TTooltip::HideAfter(int milliseconds) {
  // A tip that is hidden or still waiting for its delay is not affected.
  if (!m_bShown || milliseconds <= 0) return;
  m_nOneShotTime = milliseconds;
  m_nShownElapsed = 0;
  m_nDelayElapsed = 0;
  StopListening();
  // The timer is started here because none runs when the general show time is 0.
  Listen(kTooltipShowCookie);
}

// The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it
// gives 0x200, that is 512 ms.
int TTooltip::GetShownTime() { return m_bShown ? static_cast<int>(plat::GetTickCount() - m_nShowTick) : 0; }

// ---------------------------------------------------------------------------------------
// Text and content
// ---------------------------------------------------------------------------------------

IControl* TTooltip::ControlById(int controlId) {
  if (controlId == 0) return nullptr;
  // The library is asked first; the control manager answers when there is no library.
  if (UILib() != nullptr) return UILib()->GetControl(controlId);
  return ControlManager() != nullptr ? ControlManager()->GetControl(controlId) : nullptr;
}

// The child is found by its id on each call and no pointer to it is kept, so a child that was
// destroyed gives null and not a stale pointer.
IRichTextBox* TTooltip::Child() { return dynamic_cast<IRichTextBox*>(ControlById(m_nChildId)); }

int TTooltip::FireChangeText(int controlId, const WideText& text) {
  CPropertySetHolder set;
  if (!set) return 0;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyToolTipChangeText));
  set->SetInt(kSetKeyTipControl, controlId);
  set->SetString(kSetKeyTipText, text.c_str());
  // Held in a named local so that the pointer handed to the argument list stays valid until
  // FireEvent returns.
  const std::string narrow = plat::WideToUtf8(std::wstring_view(text.data(), text.size()));
  int answer = 0;
  // The order must match the signature "oiis>i": the script object, this tooltip's id, the
  // control's id, the text, and after > the integer the script answers. The answer stays 0 when no
  // handler writes it.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(controlId),
                            ScriptArg::Str(narrow.c_str()), ScriptArg::OutInt(&answer)};
  FireEvent(kEventKeyToolTipChangeText, set.Get(), kHandlerToolTipChangeText, L"oiis>i", args, std::size(args));
  return answer;
}

void TTooltip::SetContent(int controlId, const WideText& text) {
  const int chosen = FireChangeText(controlId, text);
  if (Ended()) return;
  // An answered id that names no existing control is treated like 0, and the text is shown.
  if (IControl* custom = chosen != 0 && UILib() != nullptr ? UILib()->GetControl(chosen) : nullptr) {
    SetCustomContent(custom);
    return;
  }
  // A custom control from an earlier tip is hidden and forgotten before the rich text returns, so
  // the two do not show together.
  if (IControl* previous = ControlById(m_nCustomId)) previous->Show(FALSE);
  m_nCustomId = 0;
  if (Ended()) return;
  if (IRichTextBox* child = Child()) {
    child->Show(TRUE);
    if (Ended()) return;
    // Appending adds to what is there, so the previous tip's text must go first.
    child->Clear();
    child->AppendHtmlString(text.c_str());
  }
  // The size follows from the new text, so fitting comes last.
  if (!Ended()) Fit();
}

void TTooltip::SetText(const wchar_t* text) {
  if (text == nullptr) return;
  const ComponentCallGuard guard(this);
  // The text takes the same path as a tip: the script event fires for the current control, and its
  // answer may put a custom control in place of this text.
  SetContent(m_nCurrentId, WideText(text));
}

void TTooltip::AppendText(const wchar_t* markup) {
  IRichTextBox* child = Child();
  if (child == nullptr || markup == nullptr) return;
  const ComponentCallGuard guard(this);
  // Goes straight to the child, without the change event that SetText fires.
  child->AppendHtmlString(markup);
  if (!Ended()) Fit();
}

void TTooltip::ClearText() {
  const ComponentCallGuard guard(this);
  if (IRichTextBox* child = Child()) child->Clear();
  if (!Ended()) Fit();
}

BOOL TTooltip::EscapeText(const wchar_t* text, wchar_t* buffer, int size) {
  IRichTextBox* child = Child();
  // Without a child the answer is 0 and the buffer is left as it was.
  return child != nullptr ? child->EscapeText(text, buffer, size) : 0;
}

BOOL TTooltip::IsEmpty() {
  IRichTextBox* child = Child();
  // Judged by the child's lines; a tooltip whose child does not exist yet counts as empty.
  return child != nullptr && child->GetLineCount() > 0 ? 0 : 1;
}

void TTooltip::Draw(Orvic::IPellCanvas* target, int x, int y) {
  // The background goes first, as the child is drawn over it.
  StandardControlCore::Draw(target, x, y);
  if (IControl* child = ControlById(m_nChildId)) child->Draw(target, x + m_margins.left, y + m_margins.top);
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void TTooltip::PrepareCreationProps(IPropertySet* pending) {
  if (pending != nullptr) {
    // Both defaults fill gaps only: a value the layout gives, 0 included, stands. They must be in
    // the set before the base step below reads it.
    if (pending->HasInt(kPropTransparent) == 0) pending->SetInt(kPropTransparent, 1);
    // An empty tooltip does not show at creation: it shows when a tip does.
    if (pending->HasInt(kPropVisible) == 0) pending->SetInt(kPropVisible, 0);
  }
  StandardControlCore::PrepareCreationProps(pending);
}

void TTooltip::ApplyCommonProperties() {
  IPropertySet* pending = PendingSet();
  if (pending == nullptr || GetControlID() == 0) return;
  const ComponentCallGuard guard(this);
  // The layout's visibility is the node's, not a timed show of an empty tip.
  int visible = 0;
  // Visible is taken out before the base step, so that step finds none to apply, and is then
  // applied below through the base Show, which starts no delay and fires no OnShow.
  const bool hasVisible = TakeInt(pending, kPropVisible, visible);
  StandardControlCore::ApplyCommonProperties();
  if (Ended()) return;
  if (hasVisible) StandardControlCore::Show(visible != 0 ? 1 : 0);
  if (Ended()) return;
  if (m_bGlobalTip != 0) ApplyGlobalRole();
  if (Ended()) return;
  std::wstring caption;
  // Taken out of the pending set. Before the child exists there is nothing to show it in, so it
  // waits in m_strPendingCaption for HandleMessage.
  if (ReadTooltipText(pending, kPropCaption, kTooltipCaptionChars, true, caption)) {
    if (m_nChildId != 0) {
      SetText(caption.c_str());
    } else {
      m_strPendingCaption.assign(caption.begin(), caption.end());
      m_bCaptionPending = true;
    }
  }
}

void TTooltip::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  const ComponentCallGuard guard(this);
  // 1. Minimum size.
  TakeInt(set, kPropMinWidth, m_nMinWidth);
  // Entries taken here are gone from the set by step 6, so the tooltip's own limits do not reach
  // the child through PassToChild.
  TakeInt(set, kPropMinHeight, m_nMinHeight);
  // 2. The global role.
  int global = 0;
  if (TakeInt(set, kPropIsGlobalTip, global)) {
    m_bGlobalTip = global != 0 ? 1 : 0;
    // Before Create the controls could not bind to a tooltip without an id: the role is taken
    // once the tooltip has one (ApplyCommonProperties).
    if (GetControlID() != 0) ApplyGlobalRole();
    if (Ended()) return;
  }
  // 3. AutoSize, also for the child.
  int autoSize = 0;
  if (TakeInt(set, kPropAutoSize, autoSize)) {
    m_bAutoSize = autoSize != 0 ? 1 : 0;
    // The child gets AutoSize in a set of its own because TakeInt has just removed the entry from
    // the one passed on later.
    if (IControl* child = ControlById(m_nChildId)) {
      CPropertySetHolder only;
      if (only) {
        only->SetInt(kPropAutoSize, m_bAutoSize);
        child->SetProperty(only.Get());
      }
    }
    if (Ended()) return;
  }
  // 4. Margins, which reach the child as its outer margins.
  ReadMargins(set);
  // 5. Maximum width.
  TakeInt(set, kPropMaxWidth, m_nMaxWidth);
  // 6. Everything else the child understands.
  if (m_nChildId != 0) PassToChild(set);
  if (Ended()) return;
  // 7. Caption.
  ApplyCaption(set);
  if (Ended()) return;
  // 8. Times.
  int time = 0;
  // A negative time in the set is taken out but ignored by the setter.
  if (TakeInt(set, kPropShowTime, time)) SetShowTime(time);
  if (TakeInt(set, kPropDelayTime, time)) SetDelayTime(time);
}

void TTooltip::ApplyGlobalRole() {
  IControlManager* manager = ControlManager();
  if (manager == nullptr || Owner() == nullptr) return;
  // Giving the role up touches the manager only when this tooltip holds it; another tooltip that
  // took the role since keeps it.
  if (m_bGlobalTip != 0)
    manager->SetDefaultToolTip(Owner());
  else if (manager->GetDefaultToolTip() == Owner())
    manager->SetDefaultToolTip(nullptr);
}

void TTooltip::ReadMargins(IPropertySet* set) {
  std::wstring text;
  if (!ReadTooltipText(set, kPropTipMargins, kTooltipMarginsChars, true, text)) return;
  // Starts from the present margins so that a short text changes just the leading ones: with 5, 5,
  // 5, 5 and a text giving 8 and 2, the result is 8, 2, 5, 5.
  int values[4] = {m_margins.left, m_margins.top, m_margins.right, m_margins.bottom};
  // The numbers the text gives, from the left; the rest keep their values.
  ScanLayoutNumbers(text, values, 4);
  m_margins = RECT{values[0], values[1], values[2], values[3]};
  // Written back under the child's key, which is why this must run before PassToChild copies the
  // set.
  set->SetString(kPropOuterMargins, text.c_str());
}

void TTooltip::PassToChild(IPropertySet* set) {
  IControl* child = ControlById(m_nChildId);
  CPropertySetHolder copy;
  if (child == nullptr || !copy) return;
  // Works on a copy, because the caller's set still has entries that the later steps read.
  set->CopyAllTo(copy.Get(), 0);
  // The caption reaches the child through SetText only (with its event and its length limit).
  for (std::uint32_t key :
       {kPropXOffset, kPropYOffset, kPropWidth, kPropHeight, kImageStateNormalBase, kPropTransparent, kPropCaption})
    RemoveEveryKind(copy.Get(), key);
  RemoveScriptBindings(copy.Get());
  child->SetProperty(copy.Get());
}

void TTooltip::ApplyCaption(IPropertySet* set) {
  if (set->HasString(kPropCaption) == 0) return;
  // Without an id the tooltip is not created yet: the caption moves to the pending set, where
  // ApplyCommonProperties finds it. With an id it is shown at once, and the entry stays in the
  // set.
  if (GetControlID() != 0) {
    std::wstring caption;
    if (ReadTooltipText(set, kPropCaption, kTooltipCaptionChars, false, caption)) SetText(caption.c_str());
  } else if (PendingSet() != nullptr) {
    set->CopyStringTo(PendingSet(), kPropCaption);
  }
}

// ---------------------------------------------------------------------------------------
// The rich text child
// ---------------------------------------------------------------------------------------

BOOL TTooltip::HandleMessage(const Orvic::ControlMessage& message) {
  if (message.message != plat::WM_CREATE) return 0;
  const ComponentCallGuard guard(this);
  // On WM_CREATE, wParam carries the creation set.
  CreateChild(reinterpret_cast<IPropertySet*>(message.wParam));
  if (Ended()) return 0;
  Fit();
  // If no child could be made, the caption stays pending and is not lost.
  if (!Ended() && m_bCaptionPending && m_nChildId != 0) {
    m_bCaptionPending = false;
    // Moved into a local first: SetText runs script handlers, and the member must be free by then.
    const WideText caption = std::move(m_strPendingCaption);
    m_strPendingCaption.clear();
    SetText(caption.c_str());
  }
  return 0;
}

void TTooltip::CreateChild(IPropertySet* creation) {
  // The check of m_nChildId means that a second WM_CREATE makes no second child.
  if (UILib() == nullptr || m_nChildId != 0 || GetControlID() == 0) return;
  wchar_t ownName[kTooltipNameChars] = {};
  if (ControlManager() != nullptr) ControlManager()->GetControlName(GetControlID(), ownName, kTooltipNameChars);
  const std::wstring name = std::wstring(ownName) + kTooltipChildSuffix;
  // The tooltip's creation set, copied: the child takes its text settings, and the caller's
  // set stays as it was.
  CPropertySetHolder set;
  if (!set) return;
  if (creation != nullptr) creation->CopyAllTo(set.Get(), 0);
  // The caption follows through SetText once the child exists.
  for (std::uint32_t key : {kServiceKeyTypeId, kPropCustomID, kImageStateNormalBase, kPropCaption})
    RemoveEveryKind(set.Get(), key);
  RemoveScriptBindings(set.Get());
  // These entries follow the removals above on purpose: the type id, for one, would be erased
  // again if it were set earlier.
  set->SetDWord(kServiceKeyTypeId, kRichTextBoxCtrlId);
  set->SetInt(kPropVisible, 1);
  set->SetInt(kPropAutoSize, m_bAutoSize);
  set->SetInt(kPropAlwaysOnTop, 1);
  set->SetInt(kPropTransparent, 0);
  set->SetDWord(kPropMessageMask, kTooltipChildMessageMask);
  RECT content = ContentRect();
  if (m_bAutoSize != 0) {
    // Computed in 64 bits and then clamped, so extreme margins cannot overflow. A maximum of 300
    // with side margins of 5 leaves 290; a maximum of 0 gives -10, which sets no limit.
    const int width = ClampToInt(static_cast<long long>(m_nMaxWidth) - m_margins.left - m_margins.right);
    if (width > 0) {
      set->SetInt(kPropMaxWidth, width);
      if (content.right - content.left > width) content.right = content.left + width;
    }
    set->SetInt(kPropMinWidth, ClampToInt(static_cast<long long>(m_nMinWidth) - m_margins.left - m_margins.right));
    set->SetInt(kPropMinHeight, ClampToInt(static_cast<long long>(m_nMinHeight) - m_margins.top - m_margins.bottom));
  } else {
    // Without AutoSize the child fills the tooltip by layout, and the margins go to it as its
    // outer margins.
    set->SetInt(kPropLayoutMode, kTooltipChildLayoutFill);
    wchar_t margins[64] = {};
    std::swprintf(margins, std::size(margins), kTooltipMarginsFormat, static_cast<int>(m_margins.left),
                  static_cast<int>(m_margins.top), static_cast<int>(m_margins.right), static_cast<int>(m_margins.bottom));
    set->SetString(kPropOuterMargins, margins);
  }
  set->SetInt(kPropXOffset, content.left);
  set->SetInt(kPropYOffset, content.top);
  set->SetInt(kPropWidth, content.right - content.left);
  set->SetInt(kPropHeight, content.bottom - content.top);
  // Creating the child under this tooltip's id makes it the tooltip's child. The call may end the
  // tooltip, so the id is stored only if it still lives.
  const int id = UILib()->CreateControl(set.Get(), name.c_str(), GetControlID());
  if (!Ended()) m_nChildId = id;
}

}  // namespace Orvic
