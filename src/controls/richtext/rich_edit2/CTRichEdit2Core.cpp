/*
 * Loads the properties of a rich edit with a caret, keeps its text and caret within the margins,
 * and tells listeners about its sizes and scroll position. The shared state is the origin,
 * m_originX and m_originY, which is the margin minus the scroll position; drawing, clipping, hit
 * testing and the offset event derive from it. Settings reach the text element through a property
 * set, some of whose values are rewritten first. A caption can be applied only once the control is
 * created and waits in the pending set until then. The firing methods answer false when a handler
 * ended the control, and callers must then stop.
 */
#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "controls/basic/CoreElementLookup.h"
#include "controls/basic/ViewClip.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ValuePairEvent.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/trace/SharedLog.h"
#include "text/markup/TextEffectText.h"
#include "text/richtext/RichTextElement.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CTRichEdit2Core::CTRichEdit2Core() {
  // The filter calls back into this object, so Uninit has to take the sink away again.
  m_filter.SetSink(this);
  m_defaultFont = GetConfiguredDefaultFont();
}

CTRichEdit2Core::~CTRichEdit2Core() {
  // Elements of an insertion that never finished are still the core's.
  for (RichTextElement* element : m_pending) delete element;
  m_pending.clear();
}

void CTRichEdit2Core::Uninit() {
  // The filter is detached before anything is torn down, so it cannot call into a core that is
  // half released.
  m_filter.SetSink(nullptr);
  if (m_text) m_text->Clear();
  // Reset together with the text, so that the pointer does not outlast the elements just cleared.
  m_pSelectedObject = nullptr;
  // The library holds the address of m_hook, a member of this core, so the hook goes before the
  // rest is released.
  DropHook();
  Destroy();
  TControlImpl::Uninit();
}

void CTRichEdit2Core::DropHook() {
  // The flag makes a second call harmless, which matters because both OnHookEvent and Uninit come
  // here.
  if (m_bHooked && UILib() != nullptr) UILib()->RemoveHook(kLibraryHookId, &m_hook);
  m_bHooked = false;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::LoadProperties(IPropertySet* set) {
  if (set == nullptr || !m_text) return;
  // The three readers leave a member as it is when its key is absent, so a set with a single
  // property changes that property alone.
  const auto readColour = [set](std::uint32_t key, std::uint32_t& member) {
    if (set->HasDWord(key) != 0) member = static_cast<std::uint32_t>(set->GetDWord(key, 0) & 0xFFFFFFFFu);
  };
  const auto readInt = [set](std::uint32_t key, auto& member) {
    if (set->HasInt(key) != 0) member = set->GetInt(key, 0);
  };
  // Any value other than 0 is stored as 1.
  const auto readFlag = [set](std::uint32_t key, BOOL& member) {
    if (set->HasInt(key) != 0) member = set->GetInt(key, 0) != 0 ? 1 : 0;
  };
  // 1. Limits, link colours and the row height.
  readInt(kPropMaxCharaters, m_nMaxCharacters);
  readColour(kRichTextSelectLinkColorId, m_selectLinkColor);
  readColour(kRichTextLinkColorId, m_linkColor);
  readColour(kRichTextLinkHoverColorId, m_linkHoverColor);
  ReadLayoutSize(set, kRichTextRowHeightId, &m_nDefaultRowHeight);
  HoldLayoutPlaceInSet(set, kTextLayoutLineSpacingId);
  // 2. The caret colour, which the caret takes from the same set.
  if (set->HasDWord(kPropCaretColor) != 0) {
    readColour(kPropCaretColor, m_caretColor);
    if (m_caret) m_caret->LoadFromPropertySet(set);
  }
  // 3. The caret's other settings.
  readColour(kPropRichEdit2CaretSelColor, m_caretSelColor);
  ReadLayoutSize(set, kPropCaretWidth, &m_nCaretWidth);
  // Runs even when the set has no width, and then gives the caret the width already held.
  if (m_caret) m_caret->SetWidth(m_nCaretWidth);
  readInt(kPropRichEdit2CaretBlinkTime, m_nCaretBlinkTime);
  PlaceCaret(kRichEdit2CaretOther);
  // 4. Selection and text colours, AutoBottom.
  readColour(kRichTextSelectTextColorId, m_selectTextColor);
  readColour(kRichTextSelectBgColorId, m_selectBgColor);
  readColour(kPropTextColor, m_textColor);
  readFlag(kPropRichEdit2AutoBottom, m_bAutoBottom);
  // 5. The margins; 6. the wrap width that a width gives.
  if (set->HasString(kPropRichEdit2EditMargin) != 0) ReadEditMargin(set);
  // Needs the margins read just above. A width of 300 with 10 on either side wraps at 280. The sum
  // is done in 64 bits so that large margins cannot overflow it before it is clamped, and the
  // result goes into the set for the text element to read in step 10.
  if (set->HasInt(kPropWidth) != 0)
    set->SetInt(kTextLayoutWrapWidthId,
                ClampToLayout(std::int64_t{ClampSizeToLayout(set->GetInt(kPropWidth, 0))} - m_marginRight - m_marginLeft));
  // 7. Lines and links.
  readFlag(kTextLayoutMultiLineId, m_bMultiLine);
  if (set->HasInt(kPropRichLayoutMaxLineCount) != 0) {
    m_nMaxLineCount = set->GetInt(kPropRichLayoutMaxLineCount, 0);
    // 0 and below mean no limit, which the text element reads as -1 too.
    if (m_nMaxLineCount < 1) {
      m_nMaxLineCount = -1;
      set->SetInt(kPropRichLayoutMaxLineCount, -1);
    }
  }
  readFlag(kPropRichEdit2HyperLinkEditable, m_bLinksEditable);
  // 8. The default text effect.
  if (set->HasString(kPropTextEffect) != 0) {
    const std::wstring effect = ReadStringProperty(set, kPropTextEffect);
    // An empty effect text leaves the default effect unchanged.
    if (!effect.empty()) TextEffectText{}.Parse(effect.c_str(), m_defaultEffect);
  }
  // 9. The images' default alignment and the default font.
  readInt(kRichTextVertAlignId, m_nDefaultVAlign);
  ReadFontFields(set, m_defaultFont, nullptr);
  // 10. The text element takes the whole set.
  m_text->LoadFromPropertySet(set);
  // The visible rows and the caret's place depend on the layout the text element has just taken
  // over, so they are worked out after it.
  UpdateVisibleRows();
  PlaceCaret(kRichEdit2CaretOther);
  InvalidateElements();
  // 11. Plain or markup captions; 12. the caption, once the control has its id.
  readFlag(kPropRichEdit2UseTextCaption, m_bUseTextCaption);
  // Comes after the flag above, by which ApplyCaption chooses between plain text and markup.
  if (set->HasString(kCaptionPropertyId) != 0) {
    if (IsCreated())
      ApplyCaption(ReadStringProperty(set, kCaptionPropertyId));
    else if (PendingSet() != nullptr)
      set->CopyStringTo(PendingSet(), kCaptionPropertyId);
  }
}

void CTRichEdit2Core::ReadEditMargin(IPropertySet* set) {
  std::wstring text = ReadStringProperty(set, kPropRichEdit2EditMargin);
  if (text.size() > kRichEdit2MarginChars) text.resize(kRichEdit2MarginChars);
  // Starts at 0, so a side the parser does not fill has no margin.
  std::int32_t margins[kMarginCount] = {};
  ParseMargins(text, margins);
  const int oldLeft = m_marginLeft;
  const int oldTop = m_marginTop;
  m_marginLeft = margins[kMarginLeft];
  m_marginTop = margins[kMarginTop];
  m_marginRight = margins[kMarginRight];
  m_marginBottom = margins[kMarginBottom];
  // Before creation there is no client size to wrap to, and the wrap width then comes from the
  // width property in LoadProperties.
  if (IsCreated()) {
    set->SetInt(kTextLayoutWrapWidthId, ClampToLayout(std::int64_t{ClientSize().cx} - m_marginLeft - m_marginRight));
    m_text->LoadFromPropertySet(set);
    UpdateVisibleRows();
  }
  // The origin shifts by the change of the margin, which keeps the scroll position. With the top
  // margin going from 5 to 8, an origin of -95 becomes -92, and margin minus origin is 100 both
  // times.
  m_originY += m_marginTop - oldTop;
  m_originX += m_marginLeft - oldLeft;
  MoveContent();
  PlaceCaret(kRichEdit2CaretOther);
  if (IsCreated() && !FireViewSize(ViewHeight(), -1)) return;
}

void CTRichEdit2Core::ApplyCommonProperties() {
  StandardControlCore::ApplyCommonProperties();
  IPropertySet* pending = PendingSet();
  if (pending == nullptr || !IsCreated()) return;
  // Picks up the caption that LoadProperties put aside while the control was not yet created.
  if (pending->HasString(kCaptionPropertyId) != 0) ApplyCaption(ReadStringProperty(pending, kCaptionPropertyId));
}

void CTRichEdit2Core::ApplyCaption(const std::wstring& caption) {
  // An empty caption keeps the present content; any other replaces it.
  if (caption.empty()) return;
  Clear();
  if (m_bUseTextCaption != 0)
    AppendText(caption.c_str());
  else
    AppendHtmlString(caption.c_str());
}

SIZE CTRichEdit2Core::ClientSize() {
  RECT client{};
  GetClientRect(&client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

// Gives the part of the control, in its own coordinates, where content may be seen. A client area
// of 200 by 100 with margins of 10 gives 10, 10, 190, 90, which is then cut by the control's own
// clip.
RECT CTRichEdit2Core::ViewClip() {
  const SIZE client = ClientSize();
  const RECT inner{m_marginLeft, m_marginTop, client.cx - m_marginRight, client.cy - m_marginBottom};
  RECT visible{};
  plat::IntersectRect(&visible, &inner, &ClipRect());
  return visible;
}

// Gives the visible part in the content's coordinates, the reverse of the origin: a top margin of
// 5 and an origin of -95 put the top at 100.
RECT CTRichEdit2Core::ViewWindow() {
  const int left = m_marginLeft - m_originX;
  const int top = m_marginTop - m_originY;
  return RECT{left, top, left + ViewWidth(), top + ViewHeight()};
}

// ---------------------------------------------------------------------------------------
// Drawing, placement and clipping
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // Background, text and caret are drawn in this order so that each lies over the one before.
  if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  // The content is drawn where the scene shows it: at the origin, not at the control's corner.
  if (m_text) m_text->DrawDirty(target, x + m_originX, y + m_originY);
  if (m_caret) m_caret->DrawDirty(target, x + m_caretX, y + m_caretY);
}

void CTRichEdit2Core::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  const RECT visible = ViewClip();
  // This can be called again with another rectangle, so an element is inserted only if the core
  // does not hold it yet.
  if (m_text && !CoreHoldsElement(this, m_text.Get())) InsertElement(m_text.Get(), rect, &visible, m_originX, m_originY, 0);
  if (m_caret && !CoreHoldsElement(this, m_caret.Get())) {
    // The caret enters the scene hidden, so it does not show merely because it was inserted.
    m_caret->SetVisible(0);
    InsertElement(m_caret.Get(), rect, &visible, m_caretX, m_caretY, 0);
  }
}

RECT* CTRichEdit2Core::UpdateClipRect() {
  RECT* clip = StandardControlCore::UpdateClipRect();
  // The base call comes first because ViewClip cuts by the control's clip. The caller gets that
  // clip back, not the one narrowed by the margins.
  const RECT visible = ViewClip();
  ClipElementToView(m_text.Get(), visible, m_originX, m_originY);
  ClipElementToView(m_caret.Get(), visible, m_caretX, m_caretY);
  return clip;
}

void CTRichEdit2Core::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_text) m_text->Set3DMode(Mode3D());
}

void CTRichEdit2Core::FadeShow(BOOL show, int duration) {
  StandardControlCore::FadeShow(show, duration);
  // The selection is dropped whether the control fades in or out.
  ClearSelection();
}

// ---------------------------------------------------------------------------------------
// The scroll protocol and sizing
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::SetScrollX(int x) {
  if (!m_text) return;
  // The furthest position at which the right margin still meets the client's edge; it is negative
  // when the text is narrower, and the outer maximum then gives 0.
  const int widest = m_text->GetWidth() + m_marginLeft + m_marginRight - ClientSize().cx;
  x = std::max(0, std::min(x, widest));
  m_originX = m_marginLeft - x;
  // The caret stays where it is shown.
  MoveContent();
}

void CTRichEdit2Core::SetScrollY(int y) {
  if (!m_text) return;
  // With a text height of 500, margins of 5 and 5 and a client height of 200 the limit is 310, so
  // a request for 400 gives 310 and an origin of -305. Content shorter than the view makes the
  // limit negative, and the outer maximum turns that into 0.
  const int highest = m_text->GetHeight() + m_marginTop + m_marginBottom - ClientSize().cy;
  y = std::max(0, std::min(y, highest));
  m_originY = m_marginTop - y;
  // Unlike in SetScrollX, the caret is placed anew, and the set of visible rows changes with the
  // position.
  PlaceCaret(kRichEdit2CaretOther);
  MoveContent();
  UpdateVisibleRows();
}

void CTRichEdit2Core::SetViewRect(const RECT* rect) {
  if (rect == nullptr || Owner() == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  // An unchanged rectangle ends here and does not send the owner through a resize.
  if (plat::EqualRect(rect, &client) != 0) return;
  Owner()->SetRect(rect);
}

// Despite the name this is the height of the view, as the next method gives its width; the size of
// the text goes out through ReportContentSize.
int CTRichEdit2Core::GetContentHeight() { return ViewHeight(); }

int CTRichEdit2Core::GetContentWidth() { return ViewWidth(); }

void CTRichEdit2Core::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr || !m_text || !IsCreated()) return;
  // Taken before the text is wrapped again, to be compared with the new width at the end.
  const int widthBefore = m_text->GetWidth();
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  CPropertySetHolder set;
  if (set) {
    // Uses the rectangle passed in, since the change is still under way. The set holds the wrap
    // width alone, so the text element's other settings stay.
    set->SetInt(kTextLayoutWrapWidthId, width - m_marginRight - m_marginLeft);
    m_text->LoadFromPropertySet(set.Get());
  }
  if (!FireViewSize(height, width)) return;
  UpdateVisibleRows();
  InvalidateElements();
  // Sent only when wrapping changed the text's width, and marked as meant for the bars.
  if (m_text->GetWidth() != widthBefore && !FireContentSize(m_text->GetWidth(), m_text->GetHeight(), true)) return;
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

bool CTRichEdit2Core::FireContentOffset() {
  // Margin minus origin is the scroll position, 0 at the top left.
  return FireContentOffsetOf(m_marginLeft - m_originX, m_marginTop - m_originY);
}

bool CTRichEdit2Core::FireContentOffsetOf(int x, int y) {
  // With no control manager nothing is fired, but the answer still says whether the control is
  // alive.
  if (ControlManager() == nullptr) return !Ended();
  BeginUpdate();
  const bool own = FireContentOffsetEvent(*this, x, y);
  EndUpdate();
  return own;
}

bool CTRichEdit2Core::ReportContentSize() {
  if (ControlManager() == nullptr || !m_text) return !Ended();
  // The sizes are kept because OnHookEvent sends them once more later.
  m_nContentWidth = m_text->GetWidth();
  m_nContentHeight = m_text->GetHeight();
  return FireContentSize(m_nContentWidth, m_nContentHeight, false);
}

bool CTRichEdit2Core::FireContentSize(int width, int height, bool barsOnly) {
  BeginUpdate();
  const bool own = FireValuePairEvent(*this, kEventKeyContentSizeChanged, kHandlerContentSizeChanged,
                                      kSetKeyContentWidth, width, kSetKeyContentHeight, height,
                                      barsOnly ? kSetKeyContentSizeBarsOnly : 0);
  EndUpdate();
  return own;
}

// Takes the height first, the other way round from FireContentSize. A negative width is left out
// of the event, as for a change of the margins.
bool CTRichEdit2Core::FireViewSize(int height, int width) {
  CPropertySetHolder set;
  if (!set) return !Ended();
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyContentViewSizeChanged));
  set->SetInt(kSetKeyContentViewHeight, height);
  if (width >= 0) set->SetInt(kSetKeyContentViewWidth, width);
  FireEventOI(kEventKeyContentViewSizeChanged, set.Get(), -1);
  return !Ended();
}

// ---------------------------------------------------------------------------------------
// Creation, the cursor and the library hook
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::OnCreateMessage() {
  if (UILib() == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  // Announces the new edit to the listeners on the library's hook id.
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyEditAnnounced));
  UILib()->DispatchEvent(kLibraryHookId, set.Get());
}

BOOL CTRichEdit2Core::OnSetCursor() {
  if (UILib() == nullptr || !m_text) return 0;
  POINT cursor{};
  UILib()->GetCursorScreenPos(&cursor);
  RECT screen{};
  GetRect(&screen, TRUE);
  if (plat::PtInRect(&screen, cursor) == 0) return 0;
  // Turns the screen point into a content point: with the control at x 100 and an origin of 10, a
  // cursor at 150 is at 40 in the text.
  const POINT content{cursor.x - screen.left - m_originX, cursor.y - screen.top - m_originY};
  const RichTextElement* element = m_text->HitTestElement(content);
  // Empty space has no element and gets the edit cursor, as plain text does.
  const bool hand = element != nullptr && (element->GetKind() == kRichTextLink || element->GetKind() == kRichTextImage);
  ApplyCursor(hand ? kCursorHand : kCursorEdit);
  return 1;
}

// Waits for the library's restore-end event, sends the last reported content size again and then
// drops the hook, so this happens once.
void CTRichEdit2Core::OnHookEvent(int controlId, IPropertySet* set) {
  if (set == nullptr || controlId != kLibraryHookId) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyRestoreEnd) return;
  Guarded([&] {
    // An edit the size's handlers ended dropped its hook as it went.
    if (!FireContentSize(m_nContentWidth, m_nContentHeight, false)) return;
    DropHook();
  });
}

// ---------------------------------------------------------------------------------------
// The unavailable operations
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::PushBackHtmlStringWithMacros(const wchar_t*) {
  // Only writes a log line: the markup is not added, and the caller gets no result that says so.
  LogToSharedLogger(kRichEdit2PushBackMacrosLine, kRichEdit2LogLevel);
}

void CTRichEdit2Core::InsertHtmlStringWithMacros(const wchar_t*) {
  LogToSharedLogger(kRichEdit2InsertMacrosLine, kRichEdit2LogLevel);
}

void CTRichEdit2Core::InitMacroParser(const wchar_t*) { LogToSharedLogger(kRichEdit2InitMacroLine, kRichEdit2LogLevel); }

}  // namespace Orvic
