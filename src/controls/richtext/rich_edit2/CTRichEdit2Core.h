// CTRichEdit2Core: the working object of RichEdit2 (1248). A multi-row rich text element (1247)
// holds, lays out, selects and draws the content; a caret element shows the caret index; the
// core builds font runs, links, images and line breaks from plain text and markup, keeps the
// caret index and row, the selection and the scroll origin, and is the document of a parent
// scroll view (it answers scroll requests and reports its content size, offset and view size).
//
// Sections (the class spans three source files):
//   CTRichEdit2Core.cpp         construction and release, properties and the caption, drawing,
//                               placement and clipping, the scroll protocol, sizing, messages,
//                               the library hook and the events
//   CTRichEdit2CoreContent.cpp  building elements from markup and plain text, inserting them at
//                               the caret, clearing, reading back as text or markup, deleting
//   CTRichEdit2CoreCaret.cpp    the caret model: placement, selection, scrolling a row or the
//                               caret into view, clamping the scroll and the Delete rule
//   CTRichEdit2CoreKeys.cpp     messages, caret keys, Backspace, Tab and Enter, the clipboard
//                               operations and the input method's composition window
//   CTRichEdit2CoreMouse.cpp    presses, releases and drag selection, hovering links, right
//                               presses and the tooltips of links and images
#pragma once

#include <string>
#include <vector>

#include "controls/richtext/rich_edit2/RichEdit2Keys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ICaret.h"
#include "orvic/IClipboardText.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IRichEdit2.h"
#include "orvic/IRichLayoutElement.h"
#include "orvic/IScrollContent.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "text/input/CharInputFilter.h"
#include "text/markup/MarkupParser.h"

namespace Orvic {

class RichTextElement;

class CTRichEdit2Core final : public TControlImpl<IRichEdit2, kRichEdit2CtrlId, StandardControlCore>,
                              public IScrollContent,
                              public ICharInputSink {
 public:
  CTRichEdit2Core();
  ~CTRichEdit2Core() override;

  // ---- IRichEdit2 ----
  void AppendText(const wchar_t* text) override;
  int AppendHtmlString(const wchar_t* markup) override;
  void InsertText(const wchar_t* text) override;
  void InsertHtmlString(const wchar_t* markup) override;
  void Clear() override;
  int GetText(wchar_t* buffer, int size, int first, int last) override;
  int GetTextLength() override;
  int GetLineCount() override;
  int GetHtmlString(wchar_t* buffer, int size) override;
  void PushBackHtmlStringWithMacros(const wchar_t* markup) override;
  void InsertHtmlStringWithMacros(const wchar_t* markup) override;
  void InitMacroParser(const wchar_t* macros) override;
  void DeleteText(int first, int last) override;
  int GetElementCount(int kind) override;
  // The core's element count of the control framework stays reachable beside the content's.
  using StandardControlCore::GetElementCount;

  // The markup form of what pasted plain text inserts: in multi-line mode "<font>" + the
  // non-empty pieces between line feeds joined by "<br>" + "</font>", in single-line mode the
  // first non-empty piece alone. The paste builds the same runs and breaks from the text
  // itself, so that an entity written in it stays text.
  std::wstring PlainTextToMarkup(const std::wstring& text) const;

  // ---- Clipboard and selection (CTRichEdit2CoreKeys.cpp) ----
  // Gives the selected range's plain text to the clipboard: the clipboard's answer; -1 with
  // nothing selected, 0 when the selected image is no longer selected.
  int Copy();
  // Copy, then the selection is deleted and the content reported; Copy's answer.
  int Cut();
  // Replaces the selection by the clipboard's text, kept as text (markup characters escaped)
  // and cut to the character limit; an empty clipboard pastes nothing.
  void Paste();
  // Selects every character; the caret goes before the first one.
  void SelectAll();

  // ---- IControl operations the RichEdit2 replaces ----
  // Background, content at the origin, then the caret at its place, into the dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The common fade, then the selection is cleared.
  void FadeShow(BOOL show, int duration) override;
  // The common clip, then the content and the caret clipped to the view (client less margins).
  RECT* UpdateClipRect() override;
  IScrollContent* GetScrollContent() override { return this; }
  // A new width wraps the content again and may change the content size.
  void OnRectChanging(const RECT* newRect) override;
  void LoadProperties(IPropertySet* set) override;
  // The common creation step, then a "Caption" that waited for the control id.
  void ApplyCommonProperties() override;
  void ApplyBackground3DMode() override;
  // The background, then the content at the origin and the (hidden) caret, clipped to the view.
  void SetBackgroundRect(const RECT* rect) override;
  // Final release: the input filter, the content, the library hook, then the common teardown.
  void Uninit() override;

  // ---- IScrollContent: a parent scroll view moves the content ----
  void SetScrollX(int x) override;
  void SetScrollY(int y) override;
  void SetViewRect(const RECT* rect) override;
  // The view's height and width: the control less its margins.
  int GetContentHeight() override;
  int GetContentWidth() override;

  // ---- ICharInputSink: typed characters from the input filter ----
  void OnChar(wchar_t character) override;

  // ---- State for tests ----
  BOOL IsPressed() const { return m_bPressed; }
  BOOL IsPressedOnObject() const { return m_bPressedOnObject; }
  int GetMouseAnchor() const { return m_nMouseAnchor; }
  POINT GetMouseAnchorPoint() const { return POINT{m_mouseAnchorX, m_mouseAnchorY}; }
  int GetKeyboardAnchor() const { return m_nKeyboardAnchor; }
  RichTextElement* GetHoveredLink() const { return m_pHoverLink; }
  int GetTooltipControlId() const { return m_nTooltipId; }
  IRichLayoutElement* GetTextElement() const { return m_text.Get(); }
  ICaret* GetCaretElement() const { return m_caret.Get(); }
  int GetCaretIndex() const { return m_nCaretIndex; }
  int GetCaretRow() const { return m_nCaretRow; }
  POINT GetCaretPoint() const { return POINT{m_caretX, m_caretY}; }
  POINT GetOrigin() const { return POINT{m_originX, m_originY}; }
  RECT GetMargins() const { return RECT{m_marginLeft, m_marginTop, m_marginRight, m_marginBottom}; }
  POINT GetSelection() const { return POINT{m_nSelStart, m_nSelEnd}; }
  SIZE GetStoredContentSize() const { return SIZE{m_nContentWidth, m_nContentHeight}; }
  RichTextElement* GetSelectedObject() const { return m_pSelectedObject; }
  std::uint32_t GetLinkColor() const { return m_linkColor; }
  std::uint32_t GetLinkHoverColor() const { return m_linkHoverColor; }
  std::uint32_t GetSelectLinkColor() const { return m_selectLinkColor; }
  std::uint32_t GetSelectTextColor() const { return m_selectTextColor; }
  std::uint32_t GetSelectBgColor() const { return m_selectBgColor; }
  std::uint32_t GetCaretColor() const { return m_caretColor; }
  std::uint32_t GetCaretSelColor() const { return m_caretSelColor; }
  std::uint32_t GetTextColor() const { return m_textColor; }
  int GetCaretWidth() const { return m_nCaretWidth; }
  int GetCaretBlinkTime() const { return m_nCaretBlinkTime; }
  int GetCaretHeight() const { return m_nCaretHeight; }
  int GetDefaultRowHeight() const { return m_nDefaultRowHeight; }
  int GetMaxCharacters() const { return m_nMaxCharacters; }
  int GetMaxLineCount() const { return m_nMaxLineCount; }
  int GetDefaultVAlign() const { return m_nDefaultVAlign; }
  BOOL IsMultiLine() const { return m_bMultiLine; }
  BOOL IsAutoBottom() const { return m_bAutoBottom; }
  BOOL IsUsingTextCaption() const { return m_bUseTextCaption; }
  BOOL AreLinksEditable() const { return m_bLinksEditable; }
  const LOGFONTW& GetDefaultFont() const { return m_defaultFont; }
  const TextDrawRecord& GetDefaultTextEffect() const { return m_defaultEffect; }
  bool IsLibraryHooked() const { return m_bHooked; }
  const CharInputFilter& GetInputFilter() const { return m_filter; }
  // Selects first..last as the keyboard or the mouse would (both ends included).
  void SelectForTest(int first, int last) {
    m_nSelStart = first;
    m_nSelEnd = last;
    if (m_text) m_text->SetSelection(first, last);
  }

 private:
  // The library hook: it waits for the layout-restored event.
  struct HookSink final : IControlEventSink {
    explicit HookSink(CTRichEdit2Core& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnHookEvent(controlId, set); }
    CTRichEdit2Core& owner;
  };
  void OnHookEvent(int controlId, IPropertySet* set);
  void DropHook();
  void OnCreateMessage();
  // The cursor over the control: the hand over a link or an image; 0 outside the control.
  BOOL OnSetCursor();

  // ---- Keys (CTRichEdit2CoreKeys.cpp) ----
  BOOL OnKeyDown(UINT key);
  // Select all, copy, paste and cut while a Ctrl key is down.
  void TryShortcuts(UINT key);
  void LeftRule();
  void RightRule();
  // Up and Down: 0 in single-line mode, else 1.
  BOOL VerticalRule(bool up);
  // The caret one place left, and one row up or down; each fires the content offset and answers
  // whether the edit is still its own afterwards.
  [[nodiscard]] bool MoveCaretLeft();
  [[nodiscard]] bool MoveCaretVertically(bool up);
  void HomeRule();
  void EndRule();
  void BackspaceRule();
  // 0 when nothing could be inserted (single line, limits), else 1.
  BOOL EnterRule();
  // Deletes the selection or the selected image when there is one.
  void DeleteAnySelection();
  // In single-line mode: scrolls the caret into view and moves the shown caret with the content.
  void KeepCaretInView(int mode);
  // The composition window just below the caret, in the owning window's coordinates.
  void PlaceCompositionWindow();

  // ---- Mouse (CTRichEdit2CoreMouse.cpp) ----
  void OnPress(POINT point);
  void OnRelease();
  void OnMouseMove(POINT point);
  void OnRightPress(POINT point);
  // The hover states of the link under the mouse and of the one before it.
  void HoverElement(RichTextElement* element);
  void DragSelect(POINT point);
  // Asks scripts and hooks which tooltip shows the element's tip and shows it there; hides the
  // tooltip over anything else.
  void TooltipRule(RichTextElement* element);
  void HideTooltip();
  // The control a script or hook named, null for 0 or an id that names none.
  IControl* ControlById(int id);
  // The run rectangle at a content point, in control coordinates.
  RECT RunRectAt(POINT content);
  // A press or right press on a link ("oiois") or an image ("oioi"); nothing for an empty
  // rectangle or another element.
  void FireClick(bool right, const RECT& rect, RichTextElement* element);

  // ---- Properties (CTRichEdit2Core.cpp) ----
  void ReadEditMargin(IPropertySet* set);
  // Replaces the content by the caption as plain text or markup ("UseTextCaption").
  void ApplyCaption(const std::wstring& caption);
  bool IsCreated() { return GetControlID() != 0; }
  SIZE ClientSize();
  // The view (the client less the margins) inside the control's clip, in control coordinates.
  RECT ViewClip();
  // The visible part of the content in content coordinates.
  RECT ViewWindow();
  int ViewWidth() { return ClientSize().cx - m_marginLeft - m_marginRight; }
  int ViewHeight() { return ClientSize().cy - m_marginTop - m_marginBottom; }

  // ---- Events ----
  // Each answers whether the edit is still its own afterwards (false once a handler ended it:
  // the caller then only returns).
  // Fires the content offset (margin less origin) inside one update, with a control manager.
  [[nodiscard]] bool FireContentOffset();
  // Fires (x, y) as the content offset.
  [[nodiscard]] bool FireContentOffsetOf(int x, int y);
  // Stores the text element's size as the content size and fires it, with a control manager.
  [[nodiscard]] bool ReportContentSize();
  // Fires a content size inside one update; barsOnly adds 0x301115 = 1.
  [[nodiscard]] bool FireContentSize(int width, int height, bool barsOnly);
  // The view-size notice, to hooks and listeners only; a width below 0 is left out.
  [[nodiscard]] bool FireViewSize(int height, int width);

  // ---- Content (CTRichEdit2CoreContent.cpp) ----
  // The four builders: each appends one element to the pending vector, or nothing when the
  // element cannot be made or has nothing to show.
  void BuildFontRun(const MarkupToken* token, const wchar_t* text);
  void BuildLink(const MarkupToken* token, const wchar_t* text);
  void BuildImage(const MarkupToken* token);
  void BuildLineBreak();
  // The style of a font run (or a typed character) in colour and font: the 3D mode, the
  // selection colours, the colour and a pointer to the font, valid while font lives.
  void SetRunStyle(IPropertySet* set, std::uint32_t colour, const LOGFONTW& font) const;
  // The run's font: the default font with the token's font attributes.
  LOGFONTW BuildFont(const MarkupToken* token) const;
  // The token's text effect ("ef"), else the default effect.
  TextDrawRecord ReadTextEffect(const MarkupToken* token) const;
  // Inserts the pending elements after the caret index, replacing the selection, then
  // scrolls, reports and places the caret; whether the edit is still its own afterwards.
  [[nodiscard]] bool InsertPending();
  // Plain text at the caret as runs and line breaks.
  void BuildPlainText(const wchar_t* text);
  // Pasted plain text as the runs and breaks of its markup form (PlainTextToMarkup).
  void BuildPastedText(const std::wstring& text);
  // After content changed at the caret: with AutoBottom the caret's row scrolls to the view's
  // bottom, else the content is redrawn where it is; the visible rows follow either way.
  void FollowCaretRow();
  // The selection (or selected object) is cleared and the caret colour restored before an
  // append; the caret goes to the end.
  void MoveCaretToEnd();
  bool IsFull();
  void LogMarkupFailure();

  // ---- Caret model (CTRichEdit2CoreCaret.cpp) ----
  void PlaceCaret(int mode);
  // The caret height and the character it is measured at, for placement.
  int CaretHeightAt(bool atRowStart, int* heightChar);
  // 0 when nothing was selected, else 1.
  int ClearSelection();
  void RestoreCaretColour();
  // The caret element takes a colour through the event bag.
  void LoadCaretColour(std::uint32_t colour);
  void DeleteSelection();
  void ExtendByShift();
  void ScrollRowIntoViewTop(int row);
  void ScrollRowIntoViewBottom(int row);
  void BringCaretIntoView(int mode);
  void MoveContent();
  // MoveContent when the content does not stand at the origin already: a move draws the old
  // and the new place again, while the changed rows draw themselves.
  void MoveContentIfScrolled();
  void UpdateVisibleRows();
  void ClampScroll();
  bool HasSelection() const { return m_nSelStart >= 0; }
  // Whether the selected object is still selected.
  bool HasSelectedObject() const;
  // The Delete key's rule: the selection, a selected image, or the character after the caret.
  void DeleteRule();
  // The caret index shown at a row's left edge: after the line break that opens the row, else
  // before the row's first character.
  int RowStartCaret(int row);
  // The caret index at a snapped content point on a row.
  int CaretAtSnappedPoint(int row, POINT snapped);
  // The caret element's place follows the caret point.
  void MoveCaretElement();

  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  TOrvicPtr<IRichLayoutElementComponent> m_text;
  TOrvicPtr<TElementComponent<ICaret>> m_caret;
  CPropertySetHolder m_eventBag;
  MarkupParser m_parser;
  std::uint32_t m_selectLinkColor = kRichTextSelectLinkColor;
  std::uint32_t m_linkColor = kRichTextLinkNormalColor;
  std::uint32_t m_linkHoverColor = kRichTextLinkHoverColor;
  std::uint32_t m_selectTextColor = kRichTextSelectTextColor;
  std::uint32_t m_selectBgColor = kRichTextSelectBgColor;
  std::uint32_t m_caretColor = kRichEdit2CaretColor;
  std::uint32_t m_caretSelColor = kRichEdit2CaretColor;
  std::uint32_t m_textColor = kRichEdit2TextColor;
  int m_originX = 0;
  int m_originY = 0;
  int m_caretX = 0;
  int m_caretY = 0;
  int m_nCaretIndex = -1;
  int m_nCaretRow = 0;
  int m_nCaretHeight = kRichEdit2RowHeight;
  int m_nCaretBlinkTime = kRichEdit2CaretBlinkTime;
  int m_nCaretWidth = kRichEdit2CaretWidth;
  int m_nSelStart = -1;
  int m_nSelEnd = -1;
  int m_nDefaultRowHeight = kRichEdit2RowHeight;
  BOOL m_bPressedOnObject = 0;
  BOOL m_bPressed = 0;
  int m_nKeyboardAnchor = -1;
  BOOL m_bShiftDown = 0;
  BOOL m_bUseTextCaption = 1;
  BOOL m_bAutoBottom = 1;
  BOOL m_bLinksEditable = 0;
  int m_marginLeft = 0;
  int m_marginTop = 0;
  int m_marginRight = 0;
  int m_marginBottom = 0;
  int m_nMouseAnchor = -1;
  int m_mouseAnchorX = 0;
  int m_mouseAnchorY = 0;
  CharInputFilter m_filter;
  int m_nMaxCharacters = -1;
  std::vector<RichTextElement*> m_pending;
  LOGFONTW m_defaultFont{};
  BOOL m_bMultiLine = 1;
  // Not owned: used only while the content still holds it (HasElement).
  RichTextElement* m_pHoverLink = nullptr;
  RichTextElement* m_pSelectedObject = nullptr;
  // The tooltip showing the current tip, by control id (0: none), so that a tooltip removed
  // meanwhile is never reached through a stale pointer.
  int m_nTooltipId = 0;
  TOrvicPtr<IClipboardText> m_clipboard;
  int m_nDefaultVAlign = 0;
  int m_nMaxLineCount = -1;
  TextDrawRecord m_defaultEffect{};
  HookSink m_hook{*this};
  bool m_bHooked = false;
};

}  // namespace Orvic
