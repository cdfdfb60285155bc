#include "controls/basic/dialog/CTDialogCore.h"

#include <cwchar>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "orvic/IUILib.h"
#include "orvic/SharedServices.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

namespace {

// The longest OpenSound and ExtraDragRect texts, in characters.
constexpr int kDialogTextChars = 260;
// The keyboard messages the modal loop offers to the focus window first, and the private
// message it offers them with.
constexpr UINT kFirstKeyMessage = 256;
constexpr UINT kLastKeyMessage = 264;
constexpr UINT kModalKeyMessage = 0x37F;
constexpr int kFocusAncestorLevels = 3;
// The colour of the default background (0x00BBGGRR).
constexpr DWORD kDialogDefaultColour = 0xC0C0C0;
// The cursor ids over an extra move area and elsewhere.
constexpr int kDragAreaCursorId = 7;
constexpr int kDefaultCursorId = 0;
// Position flags that raise a window without moving or sizing it.
constexpr UINT kRaiseFlags = plat::SWP_NOSIZE | plat::SWP_NOMOVE;

// Reads one group "[l,t,r,b]" of four integers; false for anything else.
bool ParseMaskRect(const wchar_t* text, RECT* out) {
  const wchar_t* p = std::wcschr(text, L'[');
  if (p == nullptr) return false;
  ++p;
  int values[4] = {};
  for (int i = 0; i < 4; ++i) {
    std::size_t used = 0;
    if (ScanLayoutNumbers(p, &values[i], 1, &used) == 0) return false;
    p += used;
    while (*p == L' ') ++p;
    if (*p != (i < 3 ? L',' : L']')) return false;
    ++p;
  }
  *out = RECT{values[0], values[1], values[2], values[3]};
  return true;
}

int ReadIntProperty(IPropertySet* set, std::uint32_t key, int fallback) {
  return set->HasInt(key) != 0 ? set->GetInt(key, 0) : fallback;
}

}  // namespace

CTDialogCore::CTDialogCore() {
  // A dialog without a Background shows a plain grey panel.
  CPropertySetHolder background;
  if (background) {
    background->SetInt(kImageStateNormalBase | kImageKindOffset, kImageKindColor);
    background->SetDWord(kImageStateNormalBase | kImageColorOffset, kDialogDefaultColour);
    if (IImageElement* element = EnsureBackground(); element != nullptr) element->LoadFromPropertySet(background.Get());
  }
  // The transparency mask is made now and loads its picture when TransGrayOpen asks for it.
  EnsureGrayMap();
  m_screenSize = SIZE{plat::GetSystemMetrics(plat::SM_CXSCREEN), plat::GetSystemMetrics(plat::SM_CYSCREEN)};
  RebuildAllowedZones();
}

CTDialogCore::~CTDialogCore() = default;

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTDialogCore::LogLine(const wchar_t* text) {
  ISharedServiceHost* host = GetSharedServiceHost();
  ILogger* logger = host != nullptr ? host->GetLogger() : nullptr;
  if (logger != nullptr) logger->Log(text, kLogLevelFailure);
}

void CTDialogCore::ReadSizeLimits(IPropertySet* set) {
  struct Limit {
    std::uint32_t key;
    int* field;
    const wchar_t* message;
  };
  const Limit limits[] = {
      {kPropDialogMinWidth, &m_nMinWidth, L"输入最小宽度非法\n"},
      {kPropDialogMaxWidth, &m_nMaxWidth, L"输入最大宽度非法\n"},
      {kPropDialogMinHeight, &m_nMinHeight, L"输入最小高度非法\n"},
      {kPropDialogMaxHeight, &m_nMaxHeight, L"输入最大高度非法\n"},
  };
  for (const Limit& limit : limits) {
    if (set->HasInt(limit.key) == 0) continue;
    *limit.field = set->GetInt(limit.key, 0);
    if (*limit.field < 1) {
      *limit.field = 1;
      LogLine(limit.message);
    }
  }
  if (m_nMaxWidth < m_nMinWidth) {
    m_nMaxWidth = m_nMinWidth;
    LogLine(L"输入的最小宽度大于最大宽度\n");
  }
  if (m_nMaxHeight < m_nMinHeight) {
    m_nMaxHeight = m_nMinHeight;
    LogLine(L"输入的最小高度大于最大高度\n");
  }
}

// Groups "[l,t,r,b]" one after another; an incomplete group ends the list.
void CTDialogCore::ReadExtraDragRects(const wchar_t* text) {
  m_extraDragRects.clear();
  const wchar_t* at = text;
  while (at != nullptr && *at != L'\0') {
    const wchar_t* open = std::wcschr(at, L'[');
    if (open == nullptr) return;
    const wchar_t* close = std::wcschr(open, L']');
    if (close == nullptr) return;
    int values[4] = {};
    const wchar_t* cursor = open + 1;
    for (int i = 0; i < 4; ++i) {
      // A field without a number reads 0.
      ScanLayoutNumbers(cursor, &values[i], 1);
      if (i < 3) {
        const wchar_t* comma = std::wcschr(cursor, L',');
        if (comma == nullptr || comma > close) return;
        cursor = comma + 1;
      }
    }
    m_extraDragRects.push_back(RECT{values[0], values[1], values[2], values[3]});
    at = close + 1;
  }
}

void CTDialogCore::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(kPropDialogSizeBox) != 0) {
    m_bSizeBox = set->GetInt(kPropDialogSizeBox, 0) != 0 ? 1 : 0;
    m_bSizeBoxConfigured = m_bSizeBox;
  }
  ReadSizeLimits(set);
  m_nCaptionHeight = ReadIntProperty(set, kPropDialogCaptionHeight, m_nCaptionHeight);
  if (set->HasString(kPropDialogOpenSound) != 0) {
    wchar_t sound[kDialogTextChars] = {};
    set->GetString(kPropDialogOpenSound, sound, kDialogTextChars, 0);
    m_strOpenSound = sound;
  }
  m_bDisableMoveOut = ReadIntProperty(set, kPropDialogDisableMoveOut, m_bDisableMoveOut) != 0 ? 1 : 0;
  m_moveMargins.left = ReadIntProperty(set, kPropDialogMoveMarginLeft, m_moveMargins.left);
  m_moveMargins.top = ReadIntProperty(set, kPropDialogMoveMarginTop, m_moveMargins.top);
  m_moveMargins.right = ReadIntProperty(set, kPropDialogMoveMarginRight, m_moveMargins.right);
  m_moveMargins.bottom = ReadIntProperty(set, kPropDialogMoveMarginBottom, m_moveMargins.bottom);
  if (set->HasString(kPropDialogInitPosition) != 0) {
    wchar_t mode[kDialogTextChars] = {};
    set->GetString(kPropDialogInitPosition, mode, kDialogTextChars, 0);
    // Compared exactly: "Center" is no mode.
    if (std::wcscmp(mode, L"center") == 0)
      m_nInitPosition = kDialogInitCenter;
    else if (std::wcscmp(mode, L"fullscreen") == 0)
      m_nInitPosition = kDialogInitFullScreen;
    else if (std::wcscmp(mode, L"reserve") == 0)
      m_nInitPosition = kDialogInitReserve;
    else
      m_nInitPosition = kDialogInitNone;
  }
  if (set->HasInt(kPropDialogDock) != 0) {
    m_nDock = set->GetInt(kPropDialogDock, 0);
    RebuildAllowedZones();
  }
  // A text cut to the buffer would read as other rectangles: a longer one is not taken.
  if (set->HasString(kPropDialogExtraDragRect) != 0 &&
      set->GetStringLength(kPropDialogExtraDragRect) < kDialogTextChars) {
    wchar_t text[kDialogTextChars] = {};
    set->GetString(kPropDialogExtraDragRect, text, kDialogTextChars, 0);
    ReadExtraDragRects(text);
  }
  if (set->HasString(kPropDialogModalMaskBG) != 0 && set->GetStringLength(kPropDialogModalMaskBG) > 0) {
    WideText text(static_cast<std::size_t>(set->GetStringLength(kPropDialogModalMaskBG)) + 1, L'\0');
    set->GetString(kPropDialogModalMaskBG, text.data(), static_cast<int>(text.size()), 0);
    text.resize(std::wcslen(text.c_str()));
    m_strModalMaskBG = text;
  }
  ReadMaskRect(set);
  {
    Orvic::ElementHostUpdate update(ElementHost());
    StandardControlCore::SetProperty(set);
  }
  ApplyMoveWith(set);
}

void CTDialogCore::Draw(Orvic::IPellCanvas* target, int x, int y) { StandardControlCore::Draw(target, x, y); }

// ---------------------------------------------------------------------------------------
// Transparency mask
// ---------------------------------------------------------------------------------------

// The mask picture and its mode are loaded by the standard core from the same properties; the
// dialog takes the mask rectangle only when it is one whole group.
void CTDialogCore::ReadMaskRect(IPropertySet* set) {
  if (set->HasInt(kPropTransGrayOpen) == 0 || set->GetInt(kPropTransGrayOpen, 0) == 0) return;
  const int length = set->HasString(kPropTransImageControlRect) != 0 ? set->GetStringLength(kPropTransImageControlRect) : 0;
  if (length <= 0 || length >= kDialogTextChars) return;
  wchar_t text[kDialogTextChars] = {};
  set->GetString(kPropTransImageControlRect, text, kDialogTextChars, 0);
  RECT area{};
  if (!ParseMaskRect(text, &area)) return;
  m_maskRect = area;
  m_bMaskRect = 1;
}

BOOL CTDialogCore::TestMask(int x, int y, BOOL* decided) {
  *decided = 0;
  IImageElement* mask = GrayMapImage();
  if (TransGray() == 0 || mask == nullptr) return 0;
  IElementImage* image = mask->GetImage();
  if (image == nullptr) return 0;
  RECT area{};
  GetClientRect(&area);
  if (m_bMaskRect != 0) {
    const RECT given = m_maskRect;
    if (plat::IntersectRect(&area, &given, &area) == 0) return 0;
  }
  if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) return 0;
  RECT source{};
  if (IElementImageHolder* holder = mask->GetInnerImage()) holder->GetSourceRect(&source);
  const long long sourceW = source.right - source.left;
  const long long sourceH = source.bottom - source.top;
  // The area's top-left is the image's origin when the image repeats or stretches.
  const long long dx = x - area.left;
  const long long dy = y - area.top;
  long long px = x;
  long long py = y;
  if (GrayMode() == kGrayModeTile || GrayMode() == kGrayModeStretch) {
    if (sourceW <= 0 || sourceH <= 0) return 0;
    if (GrayMode() == kGrayModeTile) {
      px = source.left + dx % sourceW;
      py = source.top + dy % sourceH;
    } else {
      px = source.left + dx * sourceW / (area.right - area.left);
      py = source.top + dy * sourceH / (area.bottom - area.top);
    }
  }
  // A point that maps beside the picture has no pixel to decide by.
  if (sourceW > 0 && sourceH > 0 &&
      (px < source.left || px >= source.right || py < source.top || py >= source.bottom))
    return 0;
  *decided = 1;
  const COLORREF pixel = image->GetPixel(static_cast<int>(px), static_cast<int>(py));
  return (pixel & 0x00FFFFFF) == 0 ? 1 : 0;
}

BOOL CTDialogCore::IsTransparentAt(int x, int y, int reserved) {
  const BOOL standard = StandardControlCore::IsTransparentAt(x, y, reserved);
  BOOL decided = 0;
  const BOOL masked = TestMask(x, y, &decided);
  return decided != 0 ? masked : standard;
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTDialogCore::HandleMessage(const Orvic::ControlMessage& message) {
  const POINT point = message.point;
  switch (message.message) {
    case plat::WM_CREATE:
      OnCreateMessage();
      return 0;
    case plat::WM_CLOSE:
      message.SetResult(static_cast<LRESULT>(OnCloseMessage()));
      return 1;
    case plat::WM_SETCURSOR:
      return OnSetCursor(message);
    case plat::WM_LBUTTONDOWN: {
      const bool sized = RequestSizeCursor(point);
      OnLeftButtonDown(point);
      UpdateDragAreaCursor(point, sized);
      return 0;
    }
    case plat::WM_MOUSEMOVE: {
      const bool sized = message.wParam != plat::MK_LBUTTON && RequestSizeCursor(point);
      OnMouseMove();
      UpdateDragAreaCursor(point, sized);
      return 0;
    }
    case plat::WM_LBUTTONUP: {
      const bool sized = RequestSizeCursor(point);
      OnLeftButtonUp();
      UpdateDragAreaCursor(point, sized);
      return 0;
    }
    case plat::WM_LBUTTONDBLCLK: {
      const bool sized = RequestSizeCursor(point);
      OnDoubleClick(point);
      UpdateDragAreaCursor(point, sized);
      return 0;
    }
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP:
    case plat::WM_RBUTTONDBLCLK:
      RequestSizeCursor(point);
      return 0;
    case plat::WM_CAPTURECHANGED:
      m_bMoving = 0;
      return 0;
    case plat::WM_WINDOWPOSCHANGED:
      OnOwnWindowPosChanged();
      return 0;
    default:
      return 0;
  }
}

// Over an extra move area the hand shows; elsewhere the default cursor comes back once. A
// size cursor the same message set (the pointer went straight from the grip onto the border)
// already replaces the hand: the default over it would show the arrow where a drag resizes.
void CTDialogCore::UpdateDragAreaCursor(POINT point, bool sizeCursorShown) {
  if (InExtraDragRect(point)) {
    ApplyCursor(kDragAreaCursorId);
    m_bDefaultCursor = 0;
  } else if (m_bDefaultCursor == 0) {
    if (!sizeCursorShown) ApplyCursor(kDefaultCursorId);
    m_bDefaultCursor = 1;
  }
}

// Asks the script; without a veto a modeless dialog hides and a modal one ends its loop.
LRESULT CTDialogCore::OnCloseMessage() {
  CPropertySetHolder set;
  int answer = 0;
  if (set) {
    set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(kEventKeyDialogClose));
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                              ScriptArg::OutBool(&answer)};
    FireEvent(kEventKeyDialogClose, set.Get(), kHandlerDialogClose, L"oi>b", args, std::size(args));
    if (set->HasInt(kSetKeyDialogCloseAnswer) != 0) answer = set->GetInt(kSetKeyDialogCloseAnswer, 0);
  }
  if (answer == 0) {
    if (m_bModal == 0)
      Owner()->Show(FALSE);
    else
      static_cast<IDialog*>(Owner())->EndModal(0);
  }
  return answer != 0 ? 1 : 0;
}

void CTDialogCore::OnRectChanging(const RECT* newRect) {
  StandardControlCore::OnRectChanging(newRect);
  ComputeZones();
  if (GetControlID() != 0 && !RaiseEvent(Orvic::kEventKeyPosChanged, Orvic::kHandlerOnPosChanged)) return;
}

void CTDialogCore::OnVisibleChanged(BOOL visible) {
  StandardControlCore::OnVisibleChanged(visible);
  IControlManager* manager = ControlManager();
  if (visible != 0) {
    if (!m_strOpenSound.empty() && GetControlID() != 0) {
      ISharedServiceHost* host = GetSharedServiceHost();
      ISoundPlayer* player = host != nullptr ? host->GetSoundPlayer() : nullptr;
      if (player != nullptr) player->Play(m_strOpenSound.c_str());
    }
    MoveToFollowed();
    if (manager != nullptr && GetControlID() != 0) manager->PushPopup(GetControlID());
  } else {
    StopMoving();
    if (manager != nullptr && GetControlID() != 0) manager->RemovePopup(GetControlID());
    SavePosition();
  }
}

void CTDialogCore::LoadToolTipProperties(IPropertySet* set) {
  StandardControlCore::LoadToolTipProperties(set);
  TakeFollowOffset();
}

void CTDialogCore::ForgetControlId() {
  SavePosition();
  StandardControlCore::ForgetControlId();
}

void CTDialogCore::Uninit() {
  Leave();
  TControlImpl::Uninit();
}

void CTDialogCore::Destroy() {
  // The manager is forgotten by the standard destroy; the observer must leave it first.
  Leave();
  StandardControlCore::Destroy();
}

void CTDialogCore::Leave() {
  SavePosition();
  EndModal(0);
  if (ControlManager() != nullptr && GetControlID() != 0) ControlManager()->RemovePopup(GetControlID());
  StopMoving();
  StopFollowing();
}

// ---------------------------------------------------------------------------------------
// The modal loop
// ---------------------------------------------------------------------------------------

int CTDialogCore::DoModal() {
  // The wrapper may release the core while the loop runs; it ends when the loop returns.
  const ComponentCallGuard guard(InitialisedWord(), ActiveCallsWord(), static_cast<IDialog*>(this));
  if (!guard.Entered()) return 0;
  m_bModal = 1;
  if (!PrepareModal()) return 0;
  Owner()->Show(TRUE);
  Owner()->BringToTop();
  if (HWND window = OwnWindow(); window != nullptr)
    plat::SetWindowPos(window, plat::HWND_TOP, 0, 0, 0, 0, kRaiseFlags);
  if (m_bInModalLoop != 0) return 0;
  m_bInModalLoop = 1;
  int result = 0;
  try {
    result = RunModalLoop();
  } catch (...) {
    // The host's code threw out of the loop (a timer's action) and the host catches it: the
    // loop is over, so the dialog is modal no more and the next DoModal runs a loop again.
    m_bInModalLoop = 0;
    EndModal(0);
    m_nModalResult = 0;
    throw;
  }
  m_bInModalLoop = 0;
  m_nModalResult = 0;
  return result;
}

int CTDialogCore::RunModalLoop() {
  plat::MSG msg{};
  // Between two messages nothing runs above the loop: what a message removed of what was made
  // inside the loop (a part a timer loads and unloads) is freed then, not when the loop ends.
  ReleaseBarrier releases;
  for (;;) {
    const BOOL got = plat::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The quit ends the loop as EndModal does (a loop left with the dialog modal would leave
      // its mask over the page), with nothing posted in front of the quit, and the host's own
      // loop must end too, with the code the host asked for.
      if (m_bModal != 0) LeaveModal(m_nModalResult);
      plat::PostQuitMessage(static_cast<int>(msg.wParam));
      return m_nModalResult;
    }
    if (got == -1) return m_nModalResult;
    bool consumed = false;
    if (m_bWindowed != 0 && msg.message >= kFirstKeyMessage && msg.message <= kLastKeyMessage) {
      HWND target = plat::GetFocus();
      for (int level = 0; target != nullptr && level < kFocusAncestorLevels; ++level) {
        HWND parent = plat::GetParent(target);
        if (parent == nullptr) break;
        target = parent;
      }
      if (target != nullptr)
        consumed = plat::SendMessageW(target, kModalKeyMessage, 0, reinterpret_cast<LPARAM>(&msg)) != 0;
    }
    if (!consumed) {
      plat::TranslateMessage(&msg);
      plat::DispatchMessageW(&msg);
    }
    releases.Settle();
    if (m_bModal == 0) return m_nModalResult;
  }
}

void CTDialogCore::EndModal(int value) {
  if (m_bModal == 0) return;
  LeaveModal(value);
  plat::PostThreadMessageW(plat::GetCurrentThreadId(), plat::WM_NULL, 0, 0);
}

void CTDialogCore::LeaveModal(int value) {
  UndoModal();
  if (Owner() != nullptr) Owner()->Show(FALSE);
  m_bModal = 0;
  m_nModalResult = value;
}

bool CTDialogCore::PrepareModal() {
  if (m_bModalPrepared != 0) return true;
  m_bModalPrepared = 1;
  IControl* parent = GetParent();
  HWND window = OwnWindow();
  if (parent != nullptr) {
    Orvic::IUILib* library = UILib();
    CPropertySetHolder set;
    if (library != nullptr && set) {
      set->SetDWord(Orvic::kServiceKeyTypeId, kContainerCtrlId);
      set->SetInt(Orvic::kPropVisible, 1);
      if (!m_strModalMaskBG.empty()) {
        TOrvicPtr<IUIProperty> registry;
        if (registry)
          registry->SetClassPropertyFromText(static_cast<std::int32_t>(kContainerCtrlId), L"Background",
                                             m_strModalMaskBG.c_str(), set.Get());
      }
      // The mask's OnInit may end the dialog (or its page, and restore the next, whose
      // controls take the same ids): the parent and the dialog are then no longer its own.
      const ControlRef self(ControlManager(), GetControlID());
      // No name of its own: the library refuses a null name and numbers an empty one.
      const int maskId = library->CreateControl(set.Get(), L"", parent->GetControlID());
      if (!self.Alive()) {
        // The mask lies beside the dialog, whose teardown ran before the mask was there: it
        // would stay over the parent alone.
        if (maskId != 0) library->DestroyControl(maskId);
        return false;
      }
      m_nModalMaskId = maskId;
      if (m_nModalMaskId != 0 && ControlManager() != nullptr) {
        if (IControl* mask = ControlManager()->GetControl(m_nModalMaskId); mask != nullptr) {
          RECT parentRect{};
          parent->GetRect(&parentRect, 0);
          const RECT cover{0, 0, parentRect.right - parentRect.left, parentRect.bottom - parentRect.top};
          mask->SetRect(&cover);
        }
      }
    }
    if (window != nullptr) {
      HWND parentWindow = plat::GetParent(window);
      if (parentWindow != nullptr && plat::IsIconic(parentWindow) != 0) plat::ShowWindow(parentWindow, plat::SW_RESTORE);
    }
  } else if (window != nullptr) {
    HWND owner = plat::GetParent(window);
    if (owner != nullptr) {
      if (plat::IsIconic(owner) != 0) plat::ShowWindow(owner, plat::SW_RESTORE);
      plat::EnableWindow(owner, FALSE);
      m_hDisabledOwner = owner;
    }
  }
  return true;
}

void CTDialogCore::UndoModal() {
  // The owner's window hears that it is enabled again, and its procedure may run its host's code,
  // which may end the page: the mask goes then only while its id is still the mask's.
  const ControlRef mask(ControlManager(), m_nModalMaskId);
  if (m_hDisabledOwner != nullptr && plat::IsWindow(m_hDisabledOwner) != 0) plat::EnableWindow(m_hDisabledOwner, TRUE);
  m_hDisabledOwner = nullptr;
  if (mask.Alive() && UILib() != nullptr) UILib()->DestroyControl(mask.Id());
  m_nModalMaskId = 0;
  m_bModalPrepared = 0;
}

void CTDialogCore::ShowDialog(BOOL show) {
  if (Owner() == nullptr) return;
  if (show != 0) {
    if (!PrepareModal()) return;
    Owner()->Show(TRUE);
    Owner()->BringToTop();
  } else {
    UndoModal();
    Owner()->Show(FALSE);
  }
}

// ---------------------------------------------------------------------------------------
// The own window
// ---------------------------------------------------------------------------------------

HWND CTDialogCore::OwnWindow() { return GetOwnWindow(); }

int CTDialogCore::EnableSysMenuItem(UINT itemId, BOOL enable) {
  HWND window = OwnWindow();
  if (window == nullptr) return 0;
  HMENU menu = plat::GetSystemMenu(window, FALSE);
  if (menu == nullptr) return 0;
  return plat::EnableMenuItem(menu, itemId, enable != 0 ? plat::MF_ENABLED : plat::MF_GRAYED) != 0 ? 1 : 0;
}

int CTDialogCore::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  HWND window = OwnWindow();
  if (window == nullptr) return 0;
  return plat::SetWindowPos(window, insertAfter, x, y, width, height, flags) != 0 ? 1 : 0;
}

}  // namespace Orvic
