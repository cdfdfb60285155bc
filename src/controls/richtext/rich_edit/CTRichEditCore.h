// CTRichEditCore: the working object of the rich edit (831). It owns a rich line element (833)
// that holds and draws the content as lines of text, link and image items, a caret element for
// the mouse selection, a clipboard reference and a timer object. Appended markup and plain text
// become items through the markup tokenizer; every appended piece is also kept as markup, so
// that the content can be built again for a new width; past the line limit the oldest lines go.
//
// Sections (the class spans three source files):
//   CTRichEditCore.cpp         construction and release, properties, the caption, resizing and
//                              rebuilding, element placement, drawing, messages
//   CTRichEditCoreContent.cpp  appending markup and plain text, run fonts and colours, links,
//                              images and breaks, the line limit, clearing, the text queries
//   CTRichEditCoreView.cpp     the scroll offset, image placement, the size and offset reports,
//                              the page scroll, the character-by-character display, flashing
//                              links, and the timers
//   CTRichEditCoreMouse.cpp    the mouse: hovered links with their tips and cursors, link
//                              events and opening their targets, the mouse selection with its
//                              caret, copying and the selection's indexes
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "framework/properties/MarkupToken.h"
#include "orvic/ICaret.h"
#include "orvic/IClipboardText.h"
#include "orvic/IRichEdit.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/TimerComponent.h"
#include "text/markup/MarkupParser.h"
#include "text/richtext/IRichLineElement.h"

namespace Orvic {

class CTRichEditCore final : public TControlImpl<IRichEdit, kRichEditCtrlId, StandardControlCore> {
 public:
  CTRichEditCore();
  ~CTRichEditCore() override;

  // ---- IRichEdit ----
  void SetScrollOffset(const POINT* offset) override;
  void PushBackText(const wchar_t* text) override;
  int PushBackHtmlString(const wchar_t* markup) override;
  void Clear() override;
  BOOL GetText(wchar_t* buffer, int size, int start, int end) override;
  int GetTextLength() override;
  int GetLineCount() override;
  void SetScrollMode(BOOL on) override;
  int ScrollPageDown(int duration) override;
  int ScrollPageUp(int duration) override;
  void CopySelection() override;
  BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) override;
  void GetSelection(int* start, int* end) override;
  void FinishOneByOneShow() override;
  BOOL IsOneByOneShowing() override { return m_bOneByOneRunning ? 1 : 0; }
  int GetHtmlStringLength() override { return static_cast<int>(m_storedMarkup.size()); }
  BOOL GetHtmlString(wchar_t* buffer, int size) override;

  // ---- IControl operations the rich edit replaces ----
  // The common properties, then the rich edit's own, inside one update.
  void SetProperty(IPropertySet* set) override;
  // Background, shown images and the content at the scroll offset.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The standard show; a character-by-character display starts with the content shown.
  void Show(BOOL show) override;

  // ---- Core hooks ----
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The standard background placement, then the content and the caret once, and a rebuild.
  void SetBackgroundRect(const RECT* rect) override;
  // A new size is the content's wrap width (unless the control sizes itself): rebuild.
  void OnRectChanging(const RECT* newRect) override;
  void ApplyBackground3DMode() override;
  // The standard creation step, then a waiting AutoSize and Caption.
  void ApplyCommonProperties() override;
  // Final release: the standard teardown, the content, the images and every timer.
  void Uninit() override;

  // ---- What the timer object calls ----
  void OnTimer(std::uint32_t timerId, DWORD_PTR value);

  // ---- State for tests ----
  IRichLineElement* GetTextElement() const { return m_text.Get(); }
  ICaret* GetCaretElement() const { return m_caret.Get(); }
  const std::wstring& GetStoredMarkup() const { return m_storedMarkup; }
  int GetMaxLineCount() const { return m_nMaxLineCount; }
  int GetDefaultSize() const { return m_nDefaultSize; }
  COLORREF GetDefaultColor() const { return m_defaultColor; }
  COLORREF GetLinkColor() const { return m_linkColor; }
  COLORREF GetLinkHoverColor() const { return m_linkHoverColor; }
  const LOGFONTW& GetDefaultFont() const { return m_defaultFont; }
  const std::wstring& GetDefaultFormat() const { return m_defaultFormat; }
  BOOL GetUseTextCaption() const { return m_bUseTextCaption; }
  BOOL GetAutoSize() const { return m_nAutoSize; }
  int GetAlignMode() const { return m_nAlign; }
  int GetShowClipContent() const { return m_nShowClipContent; }
  int GetAutoScrollScreen() const { return m_nAutoScrollScreen; }
  BOOL GetStopOneByOneOnPress() const { return m_bStopOneByOneOnPress; }
  BOOL GetSelectEnable() const { return m_bSelectEnable; }
  std::uint32_t GetOneByOneInterval() const { return m_oneByOneInterval; }
  SIZE GetMinimumSize() const { return SIZE{m_nMinWidth, m_nMinHeight}; }
  POINT GetScrollOffset() const { return POINT{m_offsetX, m_offsetY}; }
  std::size_t GetImageCount() const { return m_images.size(); }
  const RichLineImageItem* GetImage(std::size_t index) const { return m_images[index]; }
  const std::map<int, std::wstring>& GetTips() const { return m_tips; }
  const std::map<int, std::wstring>& GetTargets() const { return m_targets; }
  const std::map<int, std::vector<COLORREF>>& GetFlashColours() const { return m_flashColours; }
  const std::map<int, std::uint32_t>& GetFlashTimers() const { return m_flashTimers; }
  int GetShownCount() const { return m_nShownCount; }
  int GetHoverLink() const { return m_nHoverLink; }
  int GetCursorId() const { return m_nCursorId; }

 private:
  struct TimerSink final : ITimerSink {
    explicit TimerSink(CTRichEditCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnTimer(std::uint32_t timerId, DWORD_PTR value) override { owner.OnTimer(timerId, value); }
    CTRichEditCore& owner;
  };

  // ---- Properties and sizing (CTRichEditCore.cpp) ----
  // The rich edit's own properties, in their fixed order.
  void LoadOwnProperties(IPropertySet* set);
  // Replaces the content by a caption read as UseTextCaption and DefaultFormat say.
  void ApplyCaption(const std::wstring& caption);
  // The control takes the content's size (within the minimum) under auto size; the content
  // takes the alignment otherwise; the images are placed again.
  void Resize();
  // Builds the content again from the kept markup, then reports its size.
  void Rebuild();
  // Gives the content a new width to wrap at (not under auto size); false when it is the
  // width it has.
  bool TakeWrapWidth(int width);
  bool IsCreated() { return GetControlID() != 0; }

  // ---- Content (CTRichEditCoreContent.cpp) ----
  // The position where every append goes: the end of the last line.
  TextPosition EndPosition();
  // The font of a run: the default font at the default size, then the token's attributes.
  LOGFONTW RunFont(const MarkupToken* token) const;
  void AppendTextRun(const MarkupToken* token, const wchar_t* text);
  // The new link's key.
  int AppendLinkRun(const MarkupToken& token, const wchar_t* text);
  void AppendImageRun(const MarkupToken& token);
  void AppendLineBreak();
  // Drops the lines past the line limit, with their images; "OnREAutoDeleteHyperLink" for
  // every run of link items they held.
  void ApplyLineLimit();
  // Takes an image's element out of the scene, releases it and frees the item.
  void DropImage(RichLineImageItem* item);
  // The parse failure line to the shared logger.
  void LogParseFailure();
  // Fires "OnREAutoDeleteHyperLink" for a link id.
  void FireLinkDropped(std::uint32_t linkId);

  // ---- View (CTRichEditCoreView.cpp) ----
  // Shows or hides each image by the part of it inside the view, at the scroll offset.
  void PlaceImages();
  // The content size to the hooks (not while rebuilding or under auto size); an offset past
  // the content's end is brought back.
  void ReportContentSize();
  // Moves the view to (0, |value|) and fires "OnREOffsetChange" (not under auto size).
  void ChangeOffset(int value);
  // The hook-only announcement of AutoScrollScreen (not under auto size).
  void AnnounceAutoScrollScreen();
  // Stops the character-by-character display without an event; all items show again.
  void StopOneByOne();
  // Starts the character-by-character display with the first shown items when there is an
  // interval and content (from the first item the view goes back to the top); otherwise all
  // items show.
  void StartOneByOne(int shown);
  // The colours of a multi-colour link, and its flash timer when it flashes.
  void SetUpLinkColours(int key, const std::vector<COLORREF>& colours, std::uint32_t flashTime);
  // Gives each item of the link its colour from the list: the list's colours in turn, or, for
  // a flashing link, its first colour on every item.
  void ColourLinkItems(int key, const std::vector<COLORREF>& colours, bool flashing);
  // Shows the content (its images as the view allows them) or hides it with every image.
  void ShowContent(BOOL show);
  // Starts the page scroll from current to target (negated offsets) in steps of 20 ms.
  int StartScroll(int current, int target, int duration);
  void OnScrollStep();
  // Hides the library's default tooltip that may show a link's tip.
  void HideLinkTip();

  // ---- Mouse (CTRichEditCoreMouse.cpp) ----
  // Where a content point falls: its caret place and the item drawn under it.
  struct ContentHit {
    TextPosition position = kNoTextPosition;
    POINT caret{};
    int caretHeight = 0;
    TextLineItem* item = nullptr;  // null off the items
  };
  // A point of the control as a point of the content (the scroll offset added).
  POINT ToContent(POINT point) const { return POINT{point.x + m_offsetX, point.y + m_offsetY}; }
  // The mouse messages; none is taken from the control manager (0).
  BOOL HandleMouseMessage(const Orvic::ControlMessage& message);
  ContentHit HitContent(POINT content);
  // The link item under a content point, null when there is none.
  TextLinkCharItem* LinkAt(POINT content);
  void OnMouseMove(POINT point);
  void OnLeftDown(POINT point);
  void OnLeftUp(POINT point);
  void OnLeftDoubleClick(POINT point);
  void OnRightDown(POINT point);
  void OnRightUp(POINT point);
  void OnMouseLeave();
  // Makes the link the hovered one, with its tip shown; 0 clears the hover and the tip.
  void HoverLink(int key);
  // Keeps the cursor id the next set-cursor question is answered with; a change while the
  // control is hovered asks its window for the cursor at once.
  void SetCursorId(int cursorId);
  // Fires a link event with the link's id and range; a release point adds the point and the
  // link's place in the control.
  void FireLinkEvent(std::uint32_t eventKey, int handler, const TextLinkCharItem& link, const POINT* release);
  // Opens the link's target when it is a web or mail address; any other is only logged.
  void OpenLinkTarget(int key);
  // Places the caret at a caret point of the content.
  void PlaceCaret(POINT caret, int height, int blink);

  TOrvicPtr<IRichLineElementComponent> m_text;
  TOrvicPtr<TElementComponent<ICaret>> m_caret;
  TOrvicPtr<IClipboardText> m_clipboard;
  TimerComponent m_timers;
  TimerSink m_timerSink{*this};
  MarkupParser m_parser;
  std::wstring m_storedMarkup;
  std::vector<RichLineImageItem*> m_images;
  int m_offsetX = 0;
  int m_offsetY = 0;
  int m_nMaxLineCount = 0;
  int m_nDefaultSize = kRichEditDefaultSize;
  COLORREF m_defaultColor = kRichEditDefaultColor;
  COLORREF m_linkColor = kRichEditDefaultLinkColor;
  COLORREF m_linkHoverColor = kRichEditDefaultLinkHoverColor;
  BOOL m_nAutoSize = 0;
  BOOL m_bSelecting = 0;
  BOOL m_bSelectEnable = 0;
  BOOL m_bScrollMode = 0;
  TextPosition m_selAnchor = kNoTextPosition;
  TextPosition m_selEnd = kNoTextPosition;
  std::map<int, std::vector<COLORREF>> m_flashColours;
  std::map<int, std::uint32_t> m_flashTimers;
  int m_nCursorId = 0;
  std::map<int, std::wstring> m_tips;
  int m_nHoverLink = 0;
  std::uint32_t m_oneByOneInterval = 0;
  std::uint32_t m_oneByOneTimer = 0;
  int m_nShownCount = 0;
  std::map<int, std::wstring> m_targets;
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  std::uint32_t m_scrollTimer = 0;
  int m_nScrollCurrent = 0;
  int m_nScrollTarget = 0;
  int m_nScrollStep = 0;
  int m_nAlign = 0;
  bool m_bRebuilding = false;
  BOOL m_bUseTextCaption = 0;
  std::wstring m_defaultFormat;
  int m_nShowClipContent = 1;
  int m_nAutoScrollScreen = 1;
  LOGFONTW m_defaultFont{};
  BOOL m_bStopOneByOneOnPress = 1;
  bool m_bOneByOneRunning = false;
  bool m_bTipShown = false;
  // The page scroll's mode hides the content until a scroll brings it in (the control's own
  // showing and hiding is another matter).
  bool m_bContentHidden = false;
  // The width the content wraps at, given by the control's rectangle; -1 before the first.
  int m_nWrapWidth = -1;
  // Where the buttons last went down (content points), and whether they are still down: a
  // release without its press (the second release of a double click) is no click.
  POINT m_leftPress{};
  POINT m_rightPress{};
  bool m_bLeftDown = false;
  bool m_bRightDown = false;
  // The left press was on a link: the drag that follows selects nothing.
  bool m_bPressOnLink = false;
};

}  // namespace Orvic
