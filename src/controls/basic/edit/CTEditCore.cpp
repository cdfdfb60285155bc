/*
 * Runs an edit control around a text element and a caret element: property changes, placement,
 * scrolling, window messages and focus. The caret and selection are held as line and column
 * positions, while the origin and caret point are pixels inside the control, so a change of layout
 * has to work out the pixels again from the positions. Property sets and messages change this
 * state, PlaceCaret and MoveElement carry it to the elements, and the Fire methods report size,
 * offset and step to the outside. WM_CREATE joins a parent scroll view and installs the library
 * hook; Uninit takes back the hooks, the input sink and the window's input context before the base
 * class is released.
 */
#include "controls/basic/edit/CTEditCore.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/CoreElementLookup.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "controls/basic/ViewClip.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ValuePairEvent.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "orvic/SharedServices.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "uilib/win_control/WinControlKeys.h"

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

namespace Orvic {

// The filter keeps a pointer to this object as its sink, which Uninit clears again. The caret
// starts hidden and is shown when focus arrives. Without a configuration service the input method
// setting keeps its initial 0.
CTEditCore::CTEditCore() {
  if (m_caret) m_caret->SetVisible(0);
  m_filter.SetSink(this);
  const LOGFONTW font = Orvic::GetConfiguredDefaultFont();
  // A LOGFONT height is negative when it means the character height, so -12 becomes 12 here; the
  // caret needs a positive height.
  m_nFontHeight = std::abs(static_cast<int>(font.lfHeight));
  TOrvicPtr<IUIConfig> config;
  if (config) m_bInputMethodWanted = config->GetIMEUIDoIt() != 0 ? 1 : 0;
  if (m_caret) {
    m_caret->SetHeight(m_nFontHeight);
    m_caret->SetBlinkInterval(m_nCaretBlinkTime);
    m_caret->SetWidth(m_nCaretWidth);
  }
}

// WipeText writes through a volatile pointer, so the compiler can't drop the stores although the
// strings are destroyed right afterwards.
CTEditCore::~CTEditCore() {
  // The real text and its recent copies leave no trace in freed memory.
  WipeText(m_hidden);
  WipeText(m_undoText);
  WipeText(m_captionBuffer);
}

// The order matters: the input context goes back and the hooks come off while the host window and
// the library can still be asked for, and the base class is released last.
void CTEditCore::Uninit() {
  m_filter.SetSink(nullptr);
  // A context is still held here when the control is released without having lost the focus first;
  // the window would otherwise stay without its own.
  if (m_savedInputContext != nullptr) {
    if (HWND hwnd = GetHostWindow()) plat::ImmAssociateContext(hwnd, m_savedInputContext);
    m_savedInputContext = nullptr;
  }
  DropHook();
  // A menu hook left behind would call into a freed core.
  DropMenuHook();
  // The text element and the caret leave the scene and the element host with the others.
  Destroy();
  TControlImpl::Uninit();
}

// Both the layout-restored event and Uninit come here. Clearing the flag makes the second call do
// nothing.
void CTEditCore::DropHook() {
  if (m_bHooked && UILib() != nullptr) UILib()->RemoveHook(Orvic::kLibraryHookId, &m_hook);
  m_bHooked = false;
}

// Takes over the scroll bar's present position, so that SetScrollY compares its first step count
// with where the view really stands. A null view detaches, and a view without a usable vertical
// bar leaves the index at 0.
void CTEditCore::AttachScrollView(IScrollView* view) {
  m_pScrollView = view;
  m_nScrollStepIndex = 0;
  if (view == nullptr) return;
  if (auto* bar = dynamic_cast<IScrollBar*>(view->GetVScrollBar())) m_nScrollStepIndex = bar->GetPos();
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTEditCore::SetProperty(IPropertySet* set) {
  // EnsureBackground has to succeed first because the steps below use BackgroundImage() without a
  // check.
  if (set == nullptr || !m_text || EnsureBackground() == nullptr) return;
  Orvic::ElementHostUpdate update(ElementHost());
  // 1. The common properties of every control. The row's spacing and the font's height reach the
  // text element and the caret from the set: held there first.
  ReadCommonProperties(set);
  HoldLayoutPlaceInSet(set, Orvic::kPropLineSpacing);
  HoldLayoutPlaceInSet(set, kFontHeightId);
  // 2. The caption waits for the end: the text element never sees it in the set.
  std::wstring caption;
  const bool hasCaption = set->HasString(kCaptionPropertyId) != 0;
  if (hasCaption) {
    caption = Orvic::ReadStringProperty(set, kCaptionPropertyId);
    // Steps 3 and 10 load the text element from this same set, so a caption left in it would be
    // shown without the filter, a password in plain characters included. The caller's set is
    // changed: it comes back without its caption.
    set->RemoveString(kCaptionPropertyId);
  }
  // 3. Multi-line; wrapping follows it whatever the set says.
  if (set->HasInt(kMultiLinePropertyId) != 0) {
    // Reduced to 0 or 1 so that the comparison below sees only a real switch: a value of 2 on an
    // edit that is already multi-line resets nothing.
    const BOOL multiLine = set->GetInt(kMultiLinePropertyId, 0) != 0 ? 1 : 0;
    if (multiLine != m_bMultiLine) {
      // Lines break differently in the other mode, so the old lines and columns, those kept for
      // undo included, would point at other characters or at none.
      m_caretPos = m_anchor = m_activeEnd = TextPosition{0, 0};
      m_undoCaret = m_undoSelectionEnd = TextPosition{0, 0};
    }
    m_bMultiLine = multiLine;
    // Written before the load on the next line, since the text element takes its wrapping from the
    // set.
    set->SetInt(Orvic::kPropAutoChangeLine, multiLine);
    m_text->LoadFromPropertySet(set);
    InvalidateElement(BackgroundImage());
    InvalidateElement(m_text.Get());
    PlaceCaret(POINT{0, 0}, false);
    FireScrollOffset();
    FireContentSize();
  }
  // 4. Alignment of a single line.
  if (set->HasByte(Orvic::kPropAlignMode) != 0) {
    m_nAlign = set->GetByte(Orvic::kPropAlignMode, 0);
    const SIZE client = ClientSize();
    const int tw = m_text->GetWidth();
    // Only a line that fits between the margins is aligned; a wider one keeps its scrolled origin.
    // With a client 200 wide, margins of 10 and a text of 60, centre gives origin 70 and caret
    // 130, right gives 130 and 190, and left gives 10 and 70. Centring uses the whole client
    // width, not the part between the margins.
    if (m_bMultiLine == 0 && tw < client.cx - m_marginLeft - m_marginRight) {
      if (m_nAlign == Orvic::kAlignCenter) {
        m_originX = (client.cx - tw) / 2;
        m_caretX = m_originX + tw;
      } else if (m_nAlign == Orvic::kAlignRight) {
        m_originX = client.cx - m_marginRight - tw;
        m_caretX = client.cx - m_marginRight;
      } else {
        m_originX = m_marginLeft;
        m_caretX = m_marginLeft + tw;
      }
      MoveTextAndCaret();
    }
  }
  // 5. Password: a text already shown becomes the hidden text.
  if (set->HasInt(Orvic::kPropPassword) != 0) {
    m_bPassword = set->GetInt(Orvic::kPropPassword, 0) != 0 ? 1 : 0;
    if (m_bPassword != 0) {
      const std::wstring shown = ElementText();
      if (!shown.empty()) EncodeHidden(shown);
    }
  }
  // 6. The 3D mode reaches every element.
  ApplyBackground3DMode();
  // 7. The background.
  if (BackgroundImage()->LoadFromPropertySet(set) != 0) InvalidateElement(BackgroundImage());
  // 8. Margins.
  if (set->HasString(Orvic::kPropEditMargin) != 0) {
    // Starts as zeros, so a side the parser doesn't write counts as no margin.
    std::int32_t margins[kMarginCount] = {};
    Orvic::ParseMargins(Orvic::ReadStringProperty(set, Orvic::kPropEditMargin), margins);
    m_marginLeft = margins[kMarginLeft];
    m_marginTop = margins[kMarginTop];
    m_marginRight = margins[kMarginRight];
    m_marginBottom = margins[kMarginBottom];
    // Putting the origin back at the margins also drops any scrolling, because the scroll offset
    // is the margin less the origin.
    m_originX = m_marginLeft;
    m_originY = m_marginTop;
    PlaceCaret(POINT{0, 0}, false);
  }
  // 9. The core's own switches.
  if (set->HasInt(Orvic::kPropNumber) != 0) m_bNumberOnly = set->GetInt(Orvic::kPropNumber, 0) != 0 ? 1 : 0;
  // The length must be strictly below the buffer size to leave room for the terminating zero. A
  // longer name is ignored and the previous one stays.
  if (set->HasString(Orvic::kPropRightMenu) != 0 && set->GetStringLength(Orvic::kPropRightMenu) < Orvic::kEditMenuNameChars)
    set->GetString(Orvic::kPropRightMenu, m_szMenuName, Orvic::kEditMenuNameChars, 0);
  if (set->HasInt(Orvic::kPropUseDefaultMenu) != 0) m_bUseDefaultMenu = set->GetInt(Orvic::kPropUseDefaultMenu, 0);
  if (set->HasInt(Orvic::kPropReadOnly) != 0) m_bReadOnly = set->GetInt(Orvic::kPropReadOnly, 0);
  if (set->HasInt(Orvic::kPropSelectAllWhenLBD) != 0) m_bSelectAllOnClick = set->GetInt(Orvic::kPropSelectAllWhenLBD, 0);
  if (set->HasInt(Orvic::kPropMaxLineCount) != 0) {
    m_nLineLimit = set->GetInt(Orvic::kPropMaxLineCount, 0);
    // 0 means no limit, which the model reads as -1.
    if (m_nLineLimit == 0) {
      m_nLineLimit = -1;
      // Step 10 hands this set to the text element, so the converted limit has to be in the set as
      // well as in the field.
      set->SetInt(Orvic::kPropMaxLineCount, -1);
    }
  }
  // 10. The text element's look; a new line spacing or font height changes the scroll step.
  if (m_text->LoadFromPropertySet(set) != 0) {
    // Comes after the load because FireScrollStep asks the text element for its line step, which
    // is the new one only now.
    if (set->HasInt(Orvic::kPropLineSpacing) != 0 || set->HasInt(kFontHeightId) != 0) FireScrollStep();
    InvalidateElement(m_text.Get());
  }
  // 11. The caption, through the filter.
  if (hasCaption) SetText(caption.c_str());
  // 12. The caret.
  if (m_caret) {
    if (m_caret->LoadFromPropertySet(set) != 0) InvalidateElement(m_caret.Get());
    const int lineHeight = m_text->GetLineHeight();
    const bool hasBlink = set->HasInt(Orvic::kPropCaretBlinkTime) != 0;
    const bool hasFont = set->HasInt(kFontHeightId) != 0;
    if (hasBlink) m_nCaretBlinkTime = set->GetInt(Orvic::kPropCaretBlinkTime, Orvic::kEditCaretBlinkTime);
    if (ReadLayoutSize(set, Orvic::kPropCaretWidth, &m_nCaretWidth)) m_caret->SetWidth(m_nCaretWidth);
    if (hasFont) m_nFontHeight = set->GetInt(kFontHeightId, 0);
    if (hasBlink || hasFont) {
      // The text element's line height wins; the font height serves only when there is no usable
      // line height. A line height of 0 with a font height of -16 gives a caret 16 high, a line
      // height of 20 gives 20.
      m_caret->SetHeight(lineHeight < 1 ? std::abs(m_nFontHeight) : lineHeight);
      m_caret->SetBlinkInterval(m_nCaretBlinkTime);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Drawing and placement
// ---------------------------------------------------------------------------------------

void CTEditCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // The background goes under the text, or it would hide it.
  if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  // The origin already contains the scrolling: with a left margin of 4 and a scroll of 30 it is
  // -26, so the text starts left of the control.
  if (m_text) m_text->DrawDirty(target, x + m_originX, y + m_originY);
}

void CTEditCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // Elements can be inserted only once there is a scene. This method may run again for a later
  // rectangle, so each insertion below first checks that the core doesn't hold the element
  // already.
  if (rect == nullptr || Scene() == nullptr) return;
  if (m_text && !Orvic::CoreHoldsElement(this, m_text.Get()))
    InsertElement(m_text.Get(), rect, &ClipRect(), m_marginLeft, m_marginTop, 0);
  if (m_caret && !Orvic::CoreHoldsElement(this, m_caret.Get()))
    InsertElement(m_caret.Get(), rect, &ClipRect(), m_marginLeft, m_marginTop, 0);
  UpdateClipRect();
  // A text given before the control had its place is laid out again now.
  if (!m_captionBuffer.empty()) {
    // SetText gets a copy, so its argument stays valid even if the buffer is rewritten during the
    // call.
    const std::wstring caption = m_captionBuffer;
    SetText(caption.c_str());
  }
}

RECT* CTEditCore::UpdateClipRect() {
  RECT* clip = StandardControlCore::UpdateClipRect();
  const SIZE client = ClientSize();
  // A client of 200 by 30 with margins of 4 at the sides and 2 above and below gives {4, 2, 196,
  // 28}. Text and caret are cut to this area, but the caller gets the common clip, which ignores
  // the margins.
  const RECT inner{m_marginLeft, m_marginTop, client.cx - m_marginRight, client.cy - m_marginBottom};
  RECT visible{};
  plat::IntersectRect(&visible, &inner, &ClipRect());
  ClipElementToView(m_text.Get(), visible, m_originX, m_originY);
  ClipElementToView(m_caret.Get(), visible, m_caretX, m_caretY);
  return clip;
}

void CTEditCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr || !m_text) return;
  const int index = m_text->CharIndexFromPosition(m_caretPos);
  const int widthBefore = m_text->GetWidth();
  MoveElement(m_text.Get(), m_originX, m_originY, TRUE, TRUE);
  CPropertySetHolder set;
  if (set.Get() != nullptr) {
    set->SetInt(Orvic::kPropWidth, newRect->right - newRect->left);
    set->SetInt(Orvic::kPropHeight, newRect->bottom - newRect->top);
    if (IImageElement* background = BackgroundImage()) background->LoadFromPropertySet(set.Get());
    m_text->LoadFromPropertySet(set.Get());
  }
  // Starts at (-1, -1) so that a lookup that finds nothing is noticed and the old caret position
  // is kept.
  TextPosition position{-1, -1};
  m_text->PositionFromCharIndex(&position, index);
  if (position.line >= 0 && position.column >= 0) m_caretPos = position;
  POINT point{};
  m_text->PointFromPosition(m_caretPos, &point);
  PlaceCaret(point, false);
  if (m_text->GetWidth() != widthBefore) FireContentSize();
}

void CTEditCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_text) m_text->Set3DMode(Mode3D());
  if (m_caret) m_caret->Set3DMode(Mode3D());
}

SIZE CTEditCore::ClientSize() {
  RECT client{};
  GetClientRect(&client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

// ---------------------------------------------------------------------------------------
// The scroll protocol
// ---------------------------------------------------------------------------------------

void CTEditCore::SetScrollX(int x) {
  if (!m_text) return;
  // The furthest scroll that still brings the right margin into view: a text of 300 with margins
  // of 5 and 5 in a client of 200 gives 110, so a request for 150 becomes 110 and the origin -105.
  // For a text that fits, the limit is negative and the method returns, which leaves an aligned
  // origin alone.
  const int widest = m_text->GetWidth() + m_marginLeft + m_marginRight - ClientSize().cx;
  if (x > widest) x = widest;
  if (x < 0) return;
  m_originX = m_marginLeft - x;
  MoveElement(m_text.Get(), m_originX, m_originY, TRUE, TRUE);
}

void CTEditCore::SetScrollY(int y) {
  if (!m_text) return;
  const int highest = m_text->GetHeight() + m_marginTop + m_marginBottom - ClientSize().cy;
  // The lower bound is applied last, so a text shorter than the client, whose limit is negative,
  // ends at 0 and not above the top.
  y = std::max(0, std::min(y, highest));
  m_originY = m_marginTop - y;
  MoveElement(m_text.Get(), m_originX, m_originY, TRUE, TRUE);
  // The view is asked for its step through a message; step stays 0 if it gives no answer, and the
  // comparison is then skipped.
  if (m_pScrollView != nullptr && m_pScrollView->GetVScrollBar() != nullptr) {
    int step = 0;
    LRESULT result = 0;
    m_pScrollView->SendMessage(kScrollViewStepQuery, reinterpret_cast<WPARAM>(&step), 0, &result);
    if (step > 0) {
      // Rounds up to whole steps: with a step of 10, y = 20 gives 2 and y = 25 gives 3. A move
      // that stays within the same count returns before the caret is hidden.
      const int count = (y + step - 1) / step;
      if (count == m_nScrollStepIndex) return;
      m_nScrollStepIndex = count;
    }
  }
  // Only the text element was moved above, so the caret would now stand beside the wrong
  // characters.
  if (m_caret) m_caret->SetVisible(0);
}

void CTEditCore::SetViewRect(const RECT* rect) {
  if (rect != nullptr && Owner() != nullptr) Owner()->SetRect(rect);
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

void CTEditCore::FireContentSize() {
  if (ControlManager() == nullptr || !m_text) return;
  m_nContentWidth = m_text->GetWidth() + m_marginLeft + m_marginRight;
  m_nContentHeight = m_text->GetHeight() + m_marginTop + m_marginBottom;
  if (!FireValuePairEvent(*this, kEventKeyContentSizeChanged, kHandlerContentSizeChanged, kSetKeyContentWidth,
                          m_nContentWidth, kSetKeyContentHeight, m_nContentHeight))
    return;
}

void CTEditCore::FireScrollOffset() {
  if (ControlManager() == nullptr) return;
  BeginUpdate();
  // The inverse of the scroll setters: a margin of 4 and an origin of -26 report an offset of 30.
  const bool own = FireContentOffsetEvent(*this, m_marginLeft - m_originX, m_marginTop - m_originY);
  EndUpdate();
  if (!own) return;
}

void CTEditCore::FireScrollStep() {
  if (ControlManager() == nullptr || !m_text) return;
  const int step = m_text->GetLineStep();
  if (step == m_nScrollStep) return;
  // Stored before the event goes out, so a handler that leads back here with the same step doesn't
  // fire it again. The initial -1 differs from any real step, which lets the first one through.
  m_nScrollStep = step;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(kEventKeyScrollStepChanged));
  set->SetInt(kSetKeyScrollStep, step);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(step)};
  FireEvent(kEventKeyScrollStepChanged, set.Get(), kHandlerScrollStepChanged, L"oii", args, std::size(args));
}

// ---------------------------------------------------------------------------------------
// Messages, focus and the library hook
// ---------------------------------------------------------------------------------------

BOOL CTEditCore::HandleMessage(const Orvic::ControlMessage& message) {
  // The cases below and the handlers they call use the text and caret elements without checking
  // them.
  if (!m_text || !m_caret || ElementHost() == nullptr) return 0;
  BOOL result = 0;
  switch (message.message) {
    case plat::WM_CREATE:
      OnCreateMessage();
      break;
    case plat::WM_SETFOCUS:
      OnFocusGained();
      break;
    case plat::WM_KILLFOCUS:
      OnFocusLost();
      break;
    case plat::WM_ENABLE:
      // Disabling counts as losing the focus, input context included. Enabling brings the caret
      // back only if the control still has the focus.
      if (message.wParam == 0)
        OnFocusLost();
      else if (HasFocus() != 0)
        OnFocusGained();
      break;
    case plat::WM_SETCURSOR:
      ApplyCursor(Orvic::kEditCursorId);
      result = 1;
      break;
    case plat::WM_INPUTLANGCHANGEREQUEST:
      // The input language stays while a password is typed.
      if (m_bPassword != 0) {
        result = 1;
      } else if (HWND hwnd = GetHostWindow()) {
        // Windows changes the input language only when this request reaches the default procedure,
        // so the password branch refuses it by not passing it on.
        plat::DefWindowProcW(hwnd, message.message, message.wParam, message.lParam);
      }
      break;
    case plat::WM_CHAR:
      if (m_bReadOnly == 0) {
        BeginUpdate();
        InvalidateElement(m_text.Get());
        // Windows also sends Backspace and Escape as characters. Deleting belongs to the key-down
        // handling, so they are kept from the filter here. A read-only edit takes no character at
        // all but still reports the message as handled.
        if (message.wParam != plat::VK_BACK && message.wParam != plat::VK_ESCAPE)
          m_filter.OnMessage(message.message, message.wParam, message.lParam);
        EndUpdate();
      }
      result = 1;
      break;
    case plat::WM_KEYDOWN:
      result = OnKeyDown(static_cast<UINT>(message.wParam));
      break;
    case plat::WM_KEYUP:
    case plat::WM_SYSKEYDOWN:
    case plat::WM_SYSKEYUP:
      result = 1;
      break;
    case plat::WM_IME_STARTCOMPOSITION:
      // The default procedure starts the composition first; only then can its window be placed at
      // the caret.
      if (HWND hwnd = GetHostWindow())
        plat::DefWindowProcW(hwnd, message.message, message.wParam, message.lParam);
      PlaceCompositionWindow();
      break;
    case plat::WM_MOUSEMOVE:
      if (m_bSelecting != 0) OnDragSelect(message.lParam);
      break;
    case plat::WM_LBUTTONDOWN:
      m_bSelecting = 1;
      // With the capture, the moves and the button release still arrive when the pointer leaves
      // the control, so a drag selection goes on and is ended properly.
      SetCapture();
      OnLeftButtonDown(message.lParam);
      break;
    case plat::WM_LBUTTONUP:
      m_bSelecting = 0;
      ReleaseCapture();
      break;
    case plat::WM_LBUTTONDBLCLK:
      SelectAll();
      InvalidateElement(m_text.Get());
      break;
    case plat::WM_RBUTTONUP:
      OnContextMenu();
      break;
    case plat::WM_MOUSEWHEEL:
      m_caret->SetVisible(0);
      InvalidateElement(m_caret.Get());
      break;
    default:
      break;
  }
  // Hooked only after OnCreateMessage, so this edit's own announcement, sent on the same library
  // id, doesn't come back to its own sink.
  if (message.message == plat::WM_CREATE && UILib() != nullptr && !m_bHooked)
    m_bHooked = HookControl(Orvic::kLibraryHookId, &m_hook) != 0;
  return result;
}

void CTEditCore::OnCreateMessage() {
  if (UILib() != nullptr) {
    CPropertySetHolder set;
    if (set.Get() != nullptr) {
      set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyEditAnnounced));
      UILib()->DispatchEvent(Orvic::kLibraryHookId, set.Get());
    }
  }
  // A library hook may have ended the page: the parent is no longer this edit's to join.
  if (Ended()) return;
  IControl* parent = GetParent();
  if (parent != nullptr && parent->GetComponentId() == kScrollViewCtrlId)
    AttachScrollView(dynamic_cast<IScrollView*>(parent));
}

void CTEditCore::OnFocusGained() {
  m_caret->SetVisible(1);
  const int lines = m_text->GetLineCount();
  // A column equal to the line's length is valid, since the caret may stand after the last
  // character: a line of 5 characters allows columns up to 5.
  const auto invalid = [&](TextPosition p) {
    return p.line < 0 || p.line >= lines || p.column > m_text->GetLineLength(p.line);
  };
  // A caret that no longer fits the text, or that stands in an empty line, goes to the end of the
  // text.
  if (invalid(m_caretPos) || m_text->GetLineLength(m_caretPos.line) == 0) {
    POINT point{};
    TextPosition end{-1, -1};
    m_text->EndPosition(&end, &point);
    if (end.line >= 0) {
      m_caretPos = end;
      PlaceCaret(point, false);
    }
  }
  // Drawing the anchor to the caret leaves an empty selection in place of one that starts outside
  // the text.
  if (invalid(m_anchor)) {
    m_anchor = m_caretPos;
    SelectRange(m_anchor, m_caretPos);
  }
  // A saved context means the exchange has already been made. Doing it again would save the
  // replacement and lose the window's own context.
  if (m_savedInputContext != nullptr) return;
  HWND hwnd = GetHostWindow();
  if (hwnd == nullptr) return;
  if (m_bPassword != 0) {
    // Associating null turns the input method off for the window and returns the context it had,
    // which OnFocusLost gives back.
    m_savedInputContext = plat::ImmAssociateContext(hwnd, nullptr);
  } else if (m_bInputMethodWanted != 0 && ControlManager() != nullptr) {
    if (HIMC kept = ControlManager()->GetSavedInputContext(GetControlID())) {
      m_savedInputContext = plat::ImmAssociateContext(hwnd, kept);
      m_bInputMethodAttached = 1;
    }
  }
}

void CTEditCore::OnFocusLost() {
  m_caret->SetVisible(0);
  InvalidateElement(m_text.Get());
  InvalidateElement(m_caret.Get());
  HWND hwnd = GetHostWindow();
  if (hwnd != nullptr) {
    // A context attached for the input method setting is simply detached, leaving the window with
    // none; only the other branch puts the saved one back.
    if (m_bInputMethodWanted != 0 && m_bInputMethodAttached != 0) {
      plat::ImmAssociateContext(hwnd, nullptr);
      m_bInputMethodAttached = 0;
    } else if (m_savedInputContext != nullptr) {
      // The context a password field detached goes back to the window whatever the setting
      // says; otherwise the window would be left without one.
      plat::ImmAssociateContext(hwnd, m_savedInputContext);
    }
  }
  // Cleared in every case, since OnFocusGained takes a non-null value as an exchange still in
  // force.
  m_savedInputContext = nullptr;
}

void CTEditCore::OnHookEvent(int controlId, IPropertySet* set) {
  if (set == nullptr) return;
  const auto eventKey = static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0));
  // The event must come from the menu that is both hooked and the last one opened. The test
  // against 0 matters because both ids are 0 when there is no menu.
  if (controlId == m_nHookedMenuId && controlId != 0 && controlId == m_nMenuId) {
    Guarded([&] {
      if (!m_text) return;
      Orvic::ElementHostUpdate update(ElementHost());
      // A missing index becomes -1, so it can't be mistaken for the first item. The caret is
      // placed again below for any event of this menu, not only for a click.
      if (eventKey == kEventKeyMenuClickItem) OnMenuItem(set->GetInt(kSetKeyMenuItemIndex, -1));
      POINT point{};
      m_text->PointFromPosition(m_caretPos, &point);
      PlaceCaret(point, false);
    });
    return;
  }
  if (controlId != Orvic::kLibraryHookId || eventKey != Orvic::kEventKeyRestoreEnd) return;
  Guarded([&] {
    // The content size is reported once when the layout has been restored; dropping the hook then
    // keeps later restores from firing it again.
    FireContentSize();
    DropHook();
  });
}

}  // namespace Orvic
