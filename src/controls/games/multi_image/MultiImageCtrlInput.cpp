/*
 * Fills cells from the image list text and turns mouse messages into hover, press and leave
 * handling. Each message runs under a call guard, its point is mapped to a cell, and a press or a
 * change of cell goes out with a property set for hooks and arguments for the script.
 * m_nHoverIndex ties hover and leave together: it keeps moves within one cell from firing again,
 * and leaving resets it. The tooltip text is the script's answer to the hover event or, when that
 * is empty, a text a hook left in the set.
 */
#include <cstdint>
#include <iterator>
#include <string>

#include "controls/games/GridListText.h"
#include "controls/games/multi_image/MultiImageCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITooltipControl.h"
#include "orvic/SharedServices.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {
namespace {

// A script's 8-bit answer in the code page the script host names (UTF-8 when it names none
// or the text does not convert).
std::wstring ScriptAnswerText(const char* text) {
  if (text == nullptr || text[0] == '\0') return std::wstring();
  ISharedServiceHost* services = GetSharedServiceHost();
  IScriptHost* scripts = services != nullptr ? services->GetScriptHost() : nullptr;
  std::wstring wide;
  if (scripts != nullptr && plat::CodePageToWide(scripts->GetCodePage(), text, wide)) return wide;
  return plat::Utf8ToWide(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The image list
// ---------------------------------------------------------------------------------------

void MultiImageCtrl::ParseImageProperty(std::wstring_view list) {
  const std::wstring whole(list);
  // Without a control ID the images are only stored here, and their elements enter the scene
  // later, together with the background.
  const bool created = GetControlID() != 0;
  const auto fail = [&whole](const wchar_t* line) { LogToSharedLogger(line + whole, kLogLevelFailure); };
  // For example, 3,a.png,7;4,"b,c.png",9; gives cell 3 the image a.png with data 7 and cell 4 the
  // image b,c.png with data 9. After the last ";" no further comma is found, so the reading ends
  // without an error; an empty list ends the same way.
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = whole.find(L',', start);
    if (comma == std::wstring::npos) return;
    const int index = ReadGridListNumber(std::wstring_view(whole).substr(start, comma - start));
    if (comma + 1 == whole.size()) return fail(kMIFormatError3);
    std::wstring image;
    std::size_t end = 0;
    if (whole[comma + 1] == L'"') {
      const std::size_t close = whole.find(L'"', comma + 2);
      if (close == std::wstring::npos) return fail(kMIFormatError1);
      image = whole.substr(comma + 2, close - comma - 2);
      end = close + 1;
    } else {
      end = whole.find(L',', comma + 1);
      if (end == std::wstring::npos) return fail(kMIFormatError2);
      image = whole.substr(comma + 1, end - comma - 1);
    }
    const std::size_t semicolon = whole.find(L';', end + 1);
    // The data is read only when a ";" closes it; otherwise the entry gets 0.
    const int data =
        semicolon != std::wstring::npos ? ReadGridListNumber(std::wstring_view(whole).substr(end + 1, semicolon - end - 1)) : 0;
    // PutImage takes -1 as "the next index", so an entry with that number is skipped here instead
    // of being appended.
    if (index != kMINoIndex) PutImage(index, image.c_str(), data, created);
    // An entry without a ";" after its data is the last one.
    if (semicolon == std::wstring::npos) return;
    start = semicolon + 1;
  }
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL MultiImageCtrl::HandleMessage(const Orvic::ControlMessage& message) {
  // A script or hook that hears an event may release the control: it goes when this returns.
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || ElementHost() == nullptr || ControlManager() == nullptr) return 0;
  switch (message.message) {
    case plat::WM_MOUSEMOVE:
      OnMouseHover(message.point);
      break;
    case plat::WM_LBUTTONDOWN:
      OnClick(message.point);
      break;
    case plat::WM_MOUSEHOVER: {
      POINT cursor{};
      // The hover message's own point is not used: the cursor is read in screen coordinates and
      // converted, which needs the control's ID.
      if (plat::GetCursorPos(&cursor) == 0 || GetControlID() == 0) break;
      ControlManager()->ScreenToControl(GetControlID(), &cursor);
      OnMouseHover(cursor);
      break;
    }
    case plat::WM_MOUSELEAVE:
      OnLeave();
      break;
    default:
      break;
  }
  return 0;
}

bool MultiImageCtrl::FillCellSet(IPropertySet* set, std::uint32_t eventKey, int index) {
  if (set == nullptr) return false;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetInt(kEventKeyMICellIndex, index);
  // A cell without an image leaves the data key unset, so a hook can tell it from an image whose
  // data is 0.
  if (m_images.count(index) != 0) set->SetInt(kEventKeyMICellData, GetImageData(index));
  return true;
}

void MultiImageCtrl::OnMouseHover(POINT point) {
  const int index = GetIndexAt(point.x, point.y);
  if (index == kMINoIndex) {
    HideTip();
    return;
  }
  if (index == m_nHoverIndex || !m_hoverFrame) return;
  // Stored before the event fires, so that further moves inside this cell return above and the
  // script is asked once per entry.
  m_nHoverIndex = index;
  POINT cell{};
  GetCellPos(index, &cell);
  // The frame sits one pixel inside the cell's corner: a cell at (10, 20) puts it at (11, 21). The
  // sum is made in 64 bits so that adding 1 cannot overflow before the clamp.
  m_ptHoverFrame = POINT{ClampGridValue(static_cast<std::int64_t>(cell.x) + 1), ClampGridValue(static_cast<std::int64_t>(cell.y) + 1)};
  MoveElement(m_hoverFrame.Get(), m_ptHoverFrame.x, m_ptHoverFrame.y, 1, 1);
  // With a limit of 3, cell 4 hides the frame and raises no event; cell 3 still takes the hover. A
  // limit of -1 means no limit.
  if (m_nMaxSelectIndex != kMINoIndex && index > m_nMaxSelectIndex) {
    if (m_bHoverFrame != 0) ShowHoverFrame(false);
    return;
  }
  ShowHoverFrame(true);
  CPropertySetHolder set;
  if (!FillCellSet(set.Get(), kEventMISelectChange, index) || ControlManager() == nullptr) return;
  char answer[kMITipTextBytes] = {};
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(index),
                            ScriptArg::Int(GetImageData(index)), ScriptArg::OutStr(answer, sizeof answer)};
  FireEvent(kEventMISelectChange, set.Get(), kHandlerMISelectChange, kMISelectChangeSignature, args, std::size(args));
  // The handler may have ended the control; the call guard keeps the object alive, but no tooltip
  // may be shown for it any more.
  if (Ended()) return;
  // A handler that fills the whole buffer may leave no terminator, and the conversion below reads
  // up to one.
  answer[sizeof answer - 1] = '\0';
  std::wstring tip = ScriptAnswerText(answer);
  if (tip.empty() && set->HasString(kEventKeyMITipText) != 0 && set->GetStringPtr(kEventKeyMITipText) != nullptr)
    tip = set->GetStringPtr(kEventKeyMITipText);
  ShowTip(tip.c_str());
}

// The selection limit is not consulted here, so a cell that takes no hover still reports its
// press.
void MultiImageCtrl::OnClick(POINT point) {
  const int index = GetIndexAt(point.x, point.y);
  if (index == kMINoIndex) return;
  CPropertySetHolder set;
  if (!FillCellSet(set.Get(), kEventMISelectImage, index) || ControlManager() == nullptr) return;
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(index),
                            ScriptArg::Int(GetImageData(index))};
  FireEvent(kEventMISelectImage, set.Get(), kHandlerMISelectImage, kMISelectImageSignature, args, std::size(args));
}

void MultiImageCtrl::OnLeave() {
  // Without this reset, coming back to the same cell would count as no change and raise no hover
  // event.
  m_nHoverIndex = kMINoIndex;
  if (m_bHoverFrame != 0 && m_hoverFrame) ShowHoverFrame(false);
  if (ControlManager() != nullptr) {
    CPropertySetHolder set;
    if (set) {
      set->SetInt(kSetKeyEventKey, static_cast<int>(kEventMILeave));
      FireEventOI(kEventMILeave, set.Get(), kHandlerNone);
      if (Ended()) return;
    }
  }
  HideTip();
}

// ---------------------------------------------------------------------------------------
// The tooltip
// ---------------------------------------------------------------------------------------

void MultiImageCtrl::ShowTip(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0') return;
  auto* tooltip = dynamic_cast<ITooltipControl*>(GetToolTipControl());
  if (tooltip == nullptr) return;
  tooltip->SetText(text);
  tooltip->ShowAt(kMITipBesidePointer);
}

void MultiImageCtrl::HideTip() {
  if (IControl* tooltip = GetToolTipControl()) tooltip->Show(0);
}

}  // namespace Orvic
