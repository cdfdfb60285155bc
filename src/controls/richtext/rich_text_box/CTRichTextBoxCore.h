// CTRichTextBoxCore: the working object of the rich text box (1251). It owns a rich layout
// element (1247) that holds, lays out and draws the content, a caret element for the
// selection, a clipboard reference and a markup tokenizer. Appended markup and plain text become
// font runs, links, images and line breaks that are handed to the element one append at a time;
// after each append the box places the content (scrolled to the bottom, bottom first, or kept
// where the reader is while old rows are trimmed) and reports its offset and size to a parent
// scroll view. New content can fade in on the scene's UI clock.
//
// Sections (the class spans three source files):
//   CTRichTextBoxCore.cpp         construction and release, properties, the caption, placement,
//                                 drawing, the visible rectangle, clone, the fade clock, events
//   CTRichTextBoxCoreContent.cpp  building elements from markup and plain text, appending, the
//                                 relayout after an append, clearing, the text queries, fonts
//   CTRichTextBoxCoreView.cpp     scrolling, finding text, sizing to the content, the tooltip
//   CTRichTextBoxCoreInput.cpp    messages: the cursor, copying, presses and the selection,
//                                 hovering links and images, their tips, size changes
#pragma once

#include <string>
#include <vector>

#include "controls/richtext/rich_text_box/RichTextBoxKeys.h"
#include "framework/behaviours/UIClockSubscription.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "framework/properties/MarkupToken.h"
#include "orvic/DrawRecords.h"
#include "orvic/ICaret.h"
#include "orvic/IClipboardText.h"
#include "orvic/IRichLayoutElement.h"
#include "orvic/IRichTextBox.h"
#include "orvic/IScrollContent.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "text/markup/MarkupParser.h"

struct IScrollBar;

namespace Orvic {

class RichTextElement;
class RichTextTextElement;
class RichTextLinkElement;
class RichTextImageElement;
struct ModifierKeys;

class CTRichTextBoxCore final : public TControlImpl<IRichTextBox, kRichTextBoxCtrlId, StandardControlCore> {
 public:
  CTRichTextBoxCore();
  ~CTRichTextBoxCore() override;

  // ---- IRichTextBox ----
  void AppendText(const wchar_t* text) override;
  void AppendHtmlString(const wchar_t* markup) override;
  void Clear() override;
  int GetText(wchar_t* buffer, int size, int first, int last) override;
  int GetTextLength() override;
  int GetLineCount() override;
  int FindText(const wchar_t* text) override;
  int GetHtmlString(wchar_t* buffer, int size) override;
  BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) override;
  void PushBackHtmlStringWithMacros(const wchar_t* markup) override;
  void InitMacroParser(const wchar_t* macros) override;
  int SetLinkAsText(int mode) override;
  int GetContentWidth() override;
  int GetContentHeight() override;
  int GetHoverLinkId() override;
  int GetHoverImageId() override;
  void GetFont(LOGFONTW* font, COLORREF* textColor, COLORREF* linkColor, COLORREF* linkHoverColor) override;
  void SetFont(const LOGFONTW* font, const COLORREF* textColor, const COLORREF* linkColor,
               const COLORREF* linkHoverColor) override;

  // ---- IControl operations the box replaces ----
  // The background, then the content, each through its dirty-region drawing.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The common copy, then the whole content as markup and the background's picture.
  BOOL Clone(IControl* target) override;

  // ---- Core hooks ----
  // The box's own properties, in their fixed order (the common ones were read before).
  void LoadProperties(IPropertySet* set) override;
  // The common creation step (tooltips), then the waiting caption, fade and size settings.
  void ApplyCommonProperties() override;
  // Leaves the old scene's UI clock and keeps the new one's.
  void OnSceneChanging(IScene* scene) override;
  // The standard background placement, then the content and the caret once.
  void SetBackgroundRect(const RECT* rect) override;
  // The standard clip, then the content's visible part in its own coordinates.
  RECT* UpdateClipRect() override;
  IScrollContent* GetScrollContent() override { return &m_scrollPart; }
  // With SelectEnable every point, else a link or an image with an id, is the box's own: 0;
  // elsewhere the common answer.
  BOOL IsMessageWanted(WPARAM wParam, LPARAM lParam, UINT message) override;
  // Focus, cursor, copy key and mouse messages; the answer of each (0 for the rest).
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // A new rectangle: the view size reported, the content wrapped at the view's width, laid
  // out again.
  void OnRectChanging(const RECT* newRect) override;
  void ApplyBackground3DMode() override;
  // Final release: off the clock, the content emptied, then the standard teardown.
  void Uninit() override;

  // ---- What the scroll view calls (through the IScrollContent part) ----
  // Scrolls to a position (clamped to the content); the number of document elements.
  int ScrollToX(int position);
  int ScrollToY(int position);
  // Gives the control the rectangle unless it has it; the answer of SetRect, or 1.
  int SetViewRect(const RECT* rect);
  int GetViewHeight();
  int GetViewWidth();

  // ---- What the clock calls ----
  void OnFadeTick();

  // ---- State for tests ----
  IRichLayoutElement* GetTextElement() const { return m_text.Get(); }
  ICaret* GetCaretElement() const { return m_caret.Get(); }
  IClipboardText* GetClipboard() const { return m_clipboard.Get(); }
  const LOGFONTW& GetDefaultFont() const { return m_defaultFont; }
  COLORREF GetLinkColor() const { return m_linkColor; }
  COLORREF GetLinkHoverColor() const { return m_linkHoverColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  BOOL GetUseTextCaption() const { return m_bUseTextCaption; }
  BOOL GetAutoScrollToBottom() const { return m_bAutoScrollToBottom; }
  BOOL GetBottomFirst() const { return m_bBottomFirst; }
  BOOL GetContentFade() const { return m_bContentFade; }
  BOOL GetSelectEnable() const { return m_bSelectEnable; }
  BOOL GetAutoSize() const { return m_bAutoSize; }
  int GetMaxWidth() const { return m_nMaxWidth; }
  SIZE GetMinimumSize() const { return SIZE{m_nMinWidth, m_nMinHeight}; }
  int GetElemAlign() const { return m_nElemAlign; }
  int GetElemVAlign() const { return m_nElemVAlign; }
  const TextDrawRecord& GetDefaultEffect() const { return m_defaultEffect; }
  POINT GetOrigin() const { return POINT{m_originX, m_originY}; }
  RECT GetMargins() const { return RECT{m_marginLeft, m_marginTop, m_marginRight, m_marginBottom}; }
  void GetSelection(int* start, int* end) const {
    *start = m_nSelStart;
    *end = m_nSelEnd;
  }
  int GetCaretIndex() const { return m_nCaretIndex; }
  int GetAnchorIndex() const { return m_nAnchorIndex; }
  SIZE GetReportedContentSize() const { return SIZE{m_nContentWidth, m_nContentHeight}; }
  IUIClock* GetUIClock() const { return m_fadeClock.Subscription().GetClock(); }
  bool IsFadeListening() const { return m_fadeClock.Subscription().IsListening(); }
  int GetTooltipControlId() const { return m_nTooltipId; }
  BOOL IsTooltipShown() const { return m_bTooltipShown; }

 private:
  // The fade's place on the scene's UI clock.
  class FadeClock final : public SceneClockSink {
   public:
    explicit FadeClock(CTRichTextBoxCore& core) : m_owner(core) {}
    void OnUIClock() override { m_owner.OnFadeTick(); }
    void Follow(IScene* scene) { FollowSceneClock(scene); }
    UIClockSubscription& Subscription() { return Clock(); }
    const UIClockSubscription& Subscription() const { return Clock(); }

   private:
    CTRichTextBoxCore& m_owner;
  };
  // The scroll view's way in: its GetContentWidth and GetContentHeight are the view's sizes,
  // not the box's own GetContentWidth and GetContentHeight, so the part is an object of its own.
  class ScrollPart final : public IScrollContent {
   public:
    explicit ScrollPart(CTRichTextBoxCore& core) : m_owner(core) {}
    void SetScrollX(int x) override { m_owner.ScrollToX(x); }
    void SetScrollY(int y) override { m_owner.ScrollToY(y); }
    void SetViewRect(const RECT* rect) override { m_owner.SetViewRect(rect); }
    int GetContentHeight() override { return m_owner.GetViewHeight(); }
    int GetContentWidth() override { return m_owner.GetViewWidth(); }

   private:
    CTRichTextBoxCore& m_owner;
  };

  // ---- Properties (CTRichTextBoxCore.cpp) ----
  // ContentFade given to a created control: stored, the clock joined or left; startFade also
  // restarts the fade over every element.
  void ApplyContentFade(BOOL on, bool startFade);
  // Margin: the four margins, the wrap width for the element in set, the origin moved and the
  // view size reported; whether the box is still its own afterwards.
  [[nodiscard]] bool ApplyMargin(IPropertySet* set);
  // AutoSize, MaxWidth, MinWidth and MinHeight in their order; true when one of AutoSize,
  // MinWidth and MinHeight was applied.
  bool ApplySizeProperties(IPropertySet* set);
  // Clears the content and appends the caption as UseTextCaption says; nothing when empty.
  void ApplyCaption(const std::wstring& caption);
  bool IsCreated() { return GetControlID() != 0; }

  // ---- Placement and events (CTRichTextBoxCore.cpp) ----
  // The content's visible part in its own coordinates: the view moved by the origin.
  RECT VisibleRect();
  // Tells the element which rows the view shows.
  void UpdateVisibleRect();
  // The control's client rectangle less the margins.
  RECT ViewRect();
  SIZE ControlSize();
  // Moves the content element to the origin.
  void MoveContent();
  // The events a caller goes on after: each answers whether the box is still its own (false once
  // a handler ended it: the caller then only returns).
  // Fires the content offset (margin less origin).
  [[nodiscard]] bool FireContentOffset();
  // Stores the size and fires the content-size event with it (not without a control manager).
  [[nodiscard]] bool FireContentSize(int width, int height);
  // The view-size notice, to hooks and listeners only.
  [[nodiscard]] bool FireViewSize();
  // The owner's parent as a scroll view, null when the parent is something else.
  IControl* ParentScrollView();
  // The parent scroll view's vertical bar, null without one.
  IScrollBar* ParentVScrollBar();

  // ---- Content (CTRichTextBoxCoreContent.cpp) ----
  // The four builders: each appends one element to the pending vector or skips it.
  void BuildFontRun(const MarkupToken* token, const wchar_t* text);
  void BuildLink(const MarkupToken& token, const wchar_t* text);
  void BuildImage(const MarkupToken& token);
  void BuildLineBreak();
  // The font of a run or link: the default font with the token's font attributes.
  LOGFONTW TokenFont(const MarkupToken* token) const;
  // Sets alpha and text effect of a text element from the token.
  void PrepareTextElement(RichTextTextElement& element, const MarkupToken* token);
  // Hands the pending elements to the element, lays the box out, resets the selection.
  void FinishAppend();
  // The relayout after an append or a size change.
  void Relayout();
  // Forgets the selection and the caret's place.
  void ResetSelection();
  // The parse failure line to the shared logger.
  void LogParseFailure();
  // Restarts the fade over every element when there is at least one.
  void RestartFade();

  // ---- Input (CTRichTextBoxCoreInput.cpp) ----
  // A control point in content coordinates.
  POINT ToContent(POINT point) const;
  // The cursor rule: 1 when a cursor was set.
  BOOL ApplyCursorRule();
  // Ctrl+C puts the selected text on the clipboard: 1 when the keys matched, else 0.
  BOOL CopySelection(WPARAM key);
  // Snaps the content point to a character, shows the caret there; the caret index.
  int PlaceCaretAt(POINT& content);
  // A left (or right) press at a control point.
  void OnPress(POINT point, WPARAM wParam, bool right);
  void OnRelease();
  // The selection between the anchor and the character under the content point.
  void DragSelect(POINT content);
  void OnMouseMove(POINT point);
  void OnMouseLeave();
  // The hovered link loses its hover look.
  void ForgetHoverLink();
  // Forgets, without events, a hovered link or image the content no longer holds: trimming
  // frees the elements of the rows it drops.
  void ForgetDroppedHover();
  void HoverImage(RichTextImageElement* image, POINT content);
  // "OnRTBLeaveImage" for the hovered image, which is forgotten; whether the box is still its own
  // afterwards.
  [[nodiscard]] bool LeaveImage();
  // Asks the scripts and hooks for the tooltip and shows the element's tip in it.
  void ShowElementTip(RichTextLinkElement* link, RichTextImageElement* image);
  // The click events of links (text given) and images.
  void FireClick(std::uint32_t key, int handler, const RECT& rect, int id, const std::wstring& name,
                 const std::wstring* text, POINT content, WPARAM wParam, const ModifierKeys& keys);
  // The control of an id through the control manager (else the library); null for 0.
  IControl* ControlById(int id);

  // ---- View (CTRichTextBoxCoreView.cpp) ----
  // The auto-size rule: the control takes the content's size within the minimum size.
  void AutoSizeToContent();
  // Hides a tooltip this box shows.
  void HideTooltip();
  // A parent scroll view's vertical bar shows when the view can scroll vertically.
  void ShowParentVScrollBar();
  // Runs the scroll-to-row rule (mode 2: the edge at the top, 3: at the bottom).
  void ScrollToRow(int edge, int row, int mode);
  // TRUE when the row lies wholly in the view.
  bool IsRowFullyVisible(int row);

  // Members in the order of the design (the layered parts first).
  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  FadeClock m_fadeClock{*this};
  ScrollPart m_scrollPart{*this};
  TOrvicPtr<IRichLayoutElementComponent> m_text;
  int m_originX = 0;
  int m_originY = 0;
  CPropertySetHolder m_bag;
  int m_nBreakRowHeight = kRichTextBoxBreakRowHeight;
  BOOL m_bPressed = 0;
  int m_marginLeft = 0;
  int m_marginTop = 0;
  int m_marginRight = 0;
  int m_marginBottom = 0;
  std::vector<RichTextElement*> m_pending;
  MarkupParser m_parser;
  LOGFONTW m_defaultFont{};
  COLORREF m_linkColor = kRichTextBoxLinkColor;
  COLORREF m_linkHoverColor = kRichTextBoxLinkHoverColor;
  COLORREF m_textColor = kRichTextBoxTextColor;
  BOOL m_bUseTextCaption = 1;
  BOOL m_bAutoScrollToBottom = 1;
  RichTextLinkElement* m_pHoverLink = nullptr;
  RichTextImageElement* m_pHoverImage = nullptr;
  int m_nTooltipId = 0;
  BOOL m_bTooltipShown = 0;
  BOOL m_bAutoSize = 0;
  int m_nMaxWidth = kRichTextBoxMaxWidth;
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  BOOL m_bBottomFirst = 0;
  int m_nElemAlign = 0;
  int m_nElemVAlign = 0;
  BOOL m_bContentFade = 0;
  bool m_bRelayout = false;
  TextDrawRecord m_defaultEffect{};
  BOOL m_bSelectEnable = 0;
  TOrvicPtr<TElementComponent<ICaret>> m_caret;
  TOrvicPtr<IClipboardText> m_clipboard;
  int m_nSelStart = -1;
  int m_nSelEnd = -1;
  int m_nCaretIndex = -1;
  int m_nAnchorIndex = -1;
};

}  // namespace Orvic
