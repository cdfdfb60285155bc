/*
 * Keeps the check box's state as flag bits and turns mouse messages, property sets and SetCheck
 * into changes of them. Refresh then derives the look from the bits: it picks the visual state,
 * shows or hides the mark, lays out and redraws. ApplyCheck only sets the bit and fires the
 * signal, so its callers refresh afterwards. SendSignal and LoadImages share one scratch set, and
 * each clears it before filling it. Offsets flow from LayOut to PlaceElementsAtOffsets, Draw and
 * SetBackgroundRect, so LayOut has to run first.
 */
#include "controls/basic/check_box/CTCheckBoxCore.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IPropertySet.h"
#include "platform/WindowConstants.h"
#include "scene/images/CImageFile.h"

namespace Orvic {

CTCheckBoxCore::CTCheckBoxCore() {
  if (m_check) m_check->SetVisible(0);
}

// ---------------------------------------------------------------------------------------
// ICheckBox
// ---------------------------------------------------------------------------------------

int CTCheckBoxCore::GetCheck() { return Has(kCheckBoxChecked) ? 1 : 0; }

// Signals even when nothing changes: SetCheck(1) on a checked box fires "OnSignaled" again. A
// one-way box ignores 0 and sends no signal for it.
void CTCheckBoxCore::SetCheck(int check) {
  if (check != 0)
    ApplyCheck(true);
  else if (!m_bUnReserved)
    ApplyCheck(false);
  Refresh();
}

void CTCheckBoxCore::ApplyCheck(bool checked) {
  // The bit changes before the event goes out, so a handler that calls GetCheck reads the new
  // value.
  SetFlag(kCheckBoxChecked, checked);
  SendSignal(checked, true);
}

void CTCheckBoxCore::SendSignal(bool signaled, bool log) {
  if (!m_pEventSet) return;
  const std::uint32_t key = signaled ? kEventKeySignaled : kEventKeyUnSignaled;
  // Drops whatever the previous signal or the check mark's pictures left in the shared set.
  m_pEventSet->Clear();
  m_pEventSet->SetInt(kSetKeyEventKey, static_cast<int>(key));
  FireEventOI(key, m_pEventSet.Get(), signaled ? kHandlerOnSignaled : kHandlerOnUnSignaled);
  if (log) m_trace.Trace(signaled ? L"CTCheckBoxCore Send Signaled event" : L"CTCheckBoxCore Send UnSignaled event");
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTCheckBoxCore::SetProperty(IPropertySet* set) {
  if (set == nullptr || !HasElements()) return;
  ElementHostUpdate update(ElementHost());
  StandardControlCore::SetProperty(set);
  // Read before Checked, whose signal may run a handler: that handler already meets the new mode.
  // A set without the key leaves the mode as it was.
  if (set->HasInt(kPropUnReserved) != 0) m_bUnReserved = set->GetInt(kPropUnReserved, 1) != 0;
  // Checked reports its value every time, changed or not; a one-way box may be cleared here.
  if (set->HasInt(kPropChecked) != 0) {
    ApplyCheck(set->GetInt(kPropChecked, 0) != 0);
    Refresh();
  }
  m_caption->LoadFromPropertySet(set);
  // Has to follow the signal above, since both fill the same scratch set. It also precedes LayOut,
  // which reads the elements' sizes.
  LoadImages(set);
  if (set->HasInt(kPropHeight) != 0) m_nHeight = set->GetInt(kPropHeight, 0);
  if (set->HasInt(kPropWidth) != 0) m_nWidth = set->GetInt(kPropWidth, 0);
  LayOut();
  PlaceElementsAtOffsets();
  // The first set skips this closing refresh, though a Checked key in it has already caused one
  // above.
  if (m_bFirstProperties)
    m_bFirstProperties = false;
  else
    Refresh();
}

// The mark is an ordinary state image that knows only the plain picture keys, so its paths are
// rekeyed by state. For example ImageHoverChecked (0x100A06), at index 1, is stored under index 1
// of kPropStatePicturePaths.
void CTCheckBoxCore::LoadImages(IPropertySet* set) {
  m_box->LoadFromPropertySet(set);
  if (!m_pEventSet) return;
  IPropertySet* checked = m_pEventSet.Get();
  checked->Clear();
  for (int state = 0; state < kStateCount; ++state) {
    const std::uint32_t from = kPropCheckedPicturePaths[state];
    const std::uint32_t to = kPropStatePicturePaths[state];
    // A path too long for the element's buffer goes on as an empty text.
    CopyLimitedString(set, from, checked, to, kPathTextSize);
    // Copied only when present, so that a missing index stays missing instead of becoming 0.
    if (set->HasInt(from + kProviderIndexOffset) != 0)
      checked->SetInt(to + kProviderIndexOffset, set->GetInt(from + kProviderIndexOffset, 0));
  }
  set->CopyDWordTo(checked, kPropImageProvider);
  m_check->LoadFromPropertySet(checked);
  // The scratch set carries no alpha, so the mark takes it straight from the caller's set.
  if (set->HasByte(kPropAlpha) != 0) m_check->SetAlpha(set->GetByte(kPropAlpha, 0));
}

// ---------------------------------------------------------------------------------------
// Look, layout and drawing
// ---------------------------------------------------------------------------------------

void CTCheckBoxCore::SetFlag(std::uint32_t flag, bool on) {
  if (on)
    m_dwFlags |= flag;
  else
    m_dwFlags &= ~flag;
}

// The order of the tests is the priority. Hover with pressed (1 + 8 = 9) shows pressed; adding
// disabled (13) shows disabled.
int CTCheckBoxCore::VisualState() const {
  if (Has(kCheckBoxDisabled)) return kStateDisabled;
  if (Has(kCheckBoxPressed)) return kStatePressed;
  if (Has(kCheckBoxHover)) return kStateHover;
  return kStateNormal;
}

void CTCheckBoxCore::Refresh() {
  if (!HasElements()) return;
  // The disabled bit is derived anew on each refresh, which is why WM_ENABLE needs nothing but a
  // Refresh.
  SetFlag(kCheckBoxDisabled, IsDisabled() != 0);
  const int state = VisualState();
  const bool checked = Has(kCheckBoxChecked);
  ElementHostUpdate update(ElementHost());
  m_caption->SelectState(state);
  m_box->SelectState(state);
  // A hidden mark keeps its old state; it is brought up to date here before it is shown again.
  if (checked) m_check->SelectState(state);
  // The mark's own area is redrawn as it goes: it may reach beyond the box.
  if (!checked && m_check->IsShown() != 0) InvalidateElement(m_check.Get());
  m_check->SetVisible(checked ? 1 : 0);
  LayOut();
  PlaceElementsAtOffsets();
  Invalidate(0);
}

// Box and mark share one top-left corner, and the larger of their sizes counts. With height 30, a
// 16x16 box, a 20x18 mark and a caption 14 high, the image offset is (0, 6) and the caption offset
// (20, 8). Content taller than the control gets a negative y.
void CTCheckBoxCore::LayOut() {
  if (!HasElements()) return;
  m_szImage.cx = std::max(m_check->GetWidth(), m_box->GetWidth());
  m_szImage.cy = std::max(m_check->GetHeight(), m_box->GetHeight());
  m_ptImage = POINT{0, (m_nHeight - m_szImage.cy) / 2};
  m_ptCaption = POINT{m_szImage.cx, (m_nHeight - m_caption->GetHeight()) / 2};
}

void CTCheckBoxCore::PlaceElementsAtOffsets() {
  MoveElement(m_caption.Get(), m_ptCaption.x, m_ptCaption.y, TRUE, TRUE);
  MoveElement(m_box.Get(), m_ptImage.x, m_ptImage.y, TRUE, TRUE);
  MoveElement(m_check.Get(), m_ptImage.x, m_ptImage.y, TRUE, TRUE);
}

void CTCheckBoxCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr || !HasElements()) return;
  m_box->DrawDirty(target, x + m_ptImage.x, y + m_ptImage.y);
  m_check->DrawDirty(target, x + m_ptImage.x, y + m_ptImage.y);
  m_caption->DrawDirty(target, x + m_ptCaption.x, y + m_ptCaption.y);
}

void CTCheckBoxCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || !HasElements()) return;
  LayOut();
  for (auto [element, offset] : {std::pair<IVisualElement*, POINT>{m_caption.Get(), m_ptCaption},
                                 {m_box.Get(), m_ptImage},
                                 {m_check.Get(), m_ptImage}}) {
    // Elements the core already holds are skipped, so a repeated call doesn't insert them twice.
    if (!CoreHoldsElement(this, element)) InsertElement(element, rect, &ClipRect(), offset.x, offset.y, 0);
  }
  Refresh();
}

void CTCheckBoxCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr) return;
  // Replaces a size loaded from the properties; LayOut centres on this height from now on.
  m_nHeight = newRect->bottom - newRect->top;
  m_nWidth = newRect->right - newRect->left;
  LayOut();
  PlaceElementsAtOffsets();
}

void CTCheckBoxCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  // Each element is tested by itself, so those present get the mode even if another is missing.
  if (m_caption) m_caption->Set3DMode(Mode3D());
  if (m_box) m_box->Set3DMode(Mode3D());
  if (m_check) m_check->Set3DMode(Mode3D());
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTCheckBoxCore::HandleMessage(const Orvic::ControlMessage& message) {
  if (ElementHost() == nullptr || ControlManager() == nullptr || !HasElements()) return 0;
  switch (message.message) {
    case plat::WM_CREATE:
      // Paired with the Remove in Uninit.
      m_restoreBinder.Register(UILib());
      return 0;
    case plat::WM_ENABLE:
      Refresh();
      return 0;
    case plat::WM_SETCURSOR:
      // A one-way box is not clickable in the user's eyes: it keeps the default cursor.
      if (m_bUnReserved) return 0;
      ApplyCursor(kCursorHand);
      return 1;
    case plat::WM_LBUTTONDOWN:
      Press();
      return 0;
    case plat::WM_LBUTTONUP:
      ReleaseAt(message.point.x, message.point.y);
      return 0;
    case plat::WM_LBUTTONDBLCLK:
      // Windows sends the second press of a double click as this message instead of
      // WM_LBUTTONDOWN. Pressing here lets the second release toggle too, so a double click on an
      // unchecked two-way box checks it and clears it again.
      Press();
      DoubleClick(message);
      return 0;
    case plat::WM_CAPTURECHANGED:
      ControlManager()->SetCaptureControl(0);
      return 0;
    case plat::WM_MOUSEHOVER:
      SetHover(true);
      return 0;
    case plat::WM_MOUSELEAVE:
      SetHover(false);
      return 0;
    default:
      return 0;
  }
}

void CTCheckBoxCore::SetHover(bool hover) {
  if (IsDisabled() != 0) return;
  SetFlag(kCheckBoxHover, hover);
  Refresh();
}

void CTCheckBoxCore::Press() {
  if (IsDisabled() != 0) return;
  // With the mouse captured, the release arrives even when the pointer has left the box.
  SetCapture();
  SetFlag(kCheckBoxPressed, true);
  Refresh();
}

void CTCheckBoxCore::ReleaseAt(int x, int y) {
  // A release with no press before it on this box changes nothing.
  if (IsDisabled() != 0 || !Has(kCheckBoxPressed)) return;
  SetFlag(kCheckBoxPressed, false);
  // Read once, before a signal handler can run, so that the toggle and the release of the capture
  // rest on the same answer.
  const bool dragging = GetDragState() != 0;
  // The release point is not tested: a release outside the box toggles it as well.
  if (!dragging) {
    if (!Has(kCheckBoxChecked))
      ApplyCheck(true);
    else if (!m_bUnReserved)
      ApplyCheck(false);
  }
  // Restores the hover look at once when the release lands on the background, without waiting for
  // the next WM_MOUSEHOVER.
  if (!Has(kCheckBoxHover) && GetBackground() != nullptr && GetBackground()->HitTest(x, y) != 0)
    SetFlag(kCheckBoxHover, true);
  Refresh();
  if (!dragging) ReleaseCapture();
}

void CTCheckBoxCore::DoubleClick(const Orvic::ControlMessage& message) {
  if (message.set == nullptr) return;
  // The event travels in the message's own set, so the scratch set stays untouched; without a set
  // there is no event.
  message.set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(message.point.x), ScriptArg::Int(message.point.y)};
  FireEvent(kEventKeyMessage, message.set, kHandlerCheckBoxDoubleClick, L"oiii", args, std::size(args));
}

// ---------------------------------------------------------------------------------------
// Restore end and release
// ---------------------------------------------------------------------------------------

void CTCheckBoxCore::OnRestoreEnd() {
  // The bit is already set, so only the signal is repeated, without a trace line.
  if (m_bUnReserved && Has(kCheckBoxChecked)) SendSignal(true, false);
}

void CTCheckBoxCore::Uninit() {
  // The binder's callback uses this object, so the hook goes before the base class releases
  // anything.
  m_restoreBinder.Remove();
  TControlImpl::Uninit();
}

}  // namespace Orvic
