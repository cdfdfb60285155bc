// CTEditCore: the working object of the edit control (353). Its text lives in a caption text
// element holding an edit text model, so the model's rules (limit, breaks, wrapping, digits
// only, password stars) apply; the core keeps the caret position, the selection ends, the
// scroll origin and, in password mode, the real text in letter-pair form only. It is also the
// document of a parent scroll view: it answers scroll requests and reports its content size,
// scroll step and scroll offset.
//
// Sections (the class spans two source files):
//   CTEditCore.cpp      construction and release, properties, drawing and placement, the scroll
//                       protocol, messages, focus, the library hook
//   CTEditCoreText.cpp  setting and filtering the text, the hidden text, placing the caret,
//                       selection, clipboard operations and typing
//   CTEditCoreInput.cpp keys, mouse, cut and undo, the context menu and the input method's
//                       composition window
#pragma once

#include <cstddef>
#include <string>

#include "controls/basic/edit/EditKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ICaret.h"
#include "orvic/IClipboardText.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IEdit.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IScrollContent.h"
#include "orvic/ITextModel.h"
#include "config/resources/LetterPairCodec.h"
#include "runtime/component/FactoryClient.h"
#include "text/input/CharInputFilter.h"

struct IScrollView;

namespace Orvic {

class CTEditCore final : public TControlImpl<IEdit, kEditCtrlId, StandardControlCore>,
                         public IScrollContent,
                         public Orvic::ICharInputSink {
 public:
  CTEditCore();
  ~CTEditCore() override;

  // ---- IEdit ----
  const wchar_t* GetText() override;
  void SetText(const wchar_t* text) override;
  int Copy() override;
  int Paste() override;
  void ReplaceSel(const wchar_t* text) override;
  int GetPasswordLength() override;
  void GetPassword(BYTE* buffer, int size) override;
  void SelectAll() override;

  // Moves the selected text to the clipboard; nothing in password or read-only mode.
  void Cut();
  // Swaps the text with the one saved before the last edit (a second call swaps back).
  void Undo();

  // The filter that SetText, ReplaceSel and the property application share: the digits-only
  // cut (with its log line), the password step (the real text becomes the hidden text, the
  // copy stars) and Tabs as spaces. 0, out untouched, for a null text; 1 otherwise.
  BOOL SetText(const wchar_t* text, std::wstring* out);

  // ---- IControl operations the edit replaces ----
  // The common properties, then the edit's own; "Caption" is applied last through SetText.
  void SetProperty(IPropertySet* set) override;
  // Background, then the text at the text origin, into the canvas's dirty area; the caret
  // draws itself as a layer.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // Every point of the edit takes the mouse.
  BOOL IsTransparentAt(int, int, int) override { return 0; }
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The background at (0, 0), text and caret at the margins; a kept caption is set again.
  void SetBackgroundRect(const RECT* rect) override;
  // The common clip, then the text and caret clipped to the client less the margins.
  RECT* UpdateClipRect() override;
  IScrollContent* GetScrollContent() override { return this; }
  // The text is laid out for the new size; the caret keeps its character.
  void OnRectChanging(const RECT* newRect) override;
  void ApplyBackground3DMode() override;
  // Final release: the sink, the elements, a saved input context and the library hook go.
  void Uninit() override;

  // ---- IScrollContent: a parent scroll view moves the text ----
  void SetScrollX(int x) override;
  void SetScrollY(int y) override;
  void SetViewRect(const RECT* rect) override;
  int GetContentHeight() override { return 0; }
  int GetContentWidth() override { return 0; }

  // ---- ICharInputSink: typed characters from the input filter ----
  void OnChar(wchar_t character) override;

  // ---- State for tests ----
  IEffectTextElement* GetTextElement() const { return m_text.Get(); }
  ICaret* GetCaretElement() const { return m_caret.Get(); }
  TextPosition GetCaretPosition() const { return m_caretPos; }
  TextPosition GetAnchor() const { return m_anchor; }
  POINT GetOrigin() const { return POINT{m_originX, m_originY}; }
  POINT GetCaretPoint() const { return POINT{m_caretX, m_caretY}; }
  RECT GetMargins() const { return RECT{m_marginLeft, m_marginTop, m_marginRight, m_marginBottom}; }
  BOOL IsMultiLine() const { return m_bMultiLine; }
  BOOL IsPassword() const { return m_bPassword; }
  BOOL IsNumberOnly() const { return m_bNumberOnly; }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  int GetLineLimit() const { return m_nLineLimit; }
  int GetAlignment() const { return m_nAlign; }
  int GetCaretBlinkTime() const { return m_nCaretBlinkTime; }
  int GetCaretWidth() const { return m_nCaretWidth; }
  int GetFontHeight() const { return m_nFontHeight; }
  const wchar_t* GetMenuName() const { return m_szMenuName; }
  const std::wstring& GetHiddenText() const { return m_hidden; }
  int GetScrollStepIndex() const { return m_nScrollStepIndex; }
  IScrollView* GetScrollView() const { return m_pScrollView; }
  bool IsLibraryHooked() const { return m_bHooked; }
  TextPosition GetActiveEnd() const { return m_activeEnd; }
  BOOL IsSelecting() const { return m_bSelecting; }
  BOOL IsInputMethodAttached() const { return m_bInputMethodAttached; }
  HIMC GetSavedInputContext() const { return m_savedInputContext; }
  const std::wstring& GetUndoText() const { return m_undoText; }
  int GetMenuId() const { return m_nMenuId; }
  // Treats view as the parent scroll view (what WM_CREATE finds for a parent of type 821).
  void AttachScrollView(IScrollView* view);

 private:
  // The library hook: the layout-restored event and the context menu's events.
  struct HookSink final : IControlEventSink {
    explicit HookSink(CTEditCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnHookEvent(controlId, set); }
    CTEditCore& owner;
  };
  void OnHookEvent(int controlId, IPropertySet* set);
  void DropHook();
  // Stops listening to the context menu's events.
  void DropMenuHook();

  // ---- Messages and focus (CTEditCore.cpp) ----
  void OnCreateMessage();
  void OnFocusGained();
  void OnFocusLost();
  // The client rectangle's size.
  SIZE ClientSize();

  // ---- Keys, mouse, context menu and input method (CTEditCoreInput.cpp) ----
  // The key handling of WM_KEYDOWN; the message's result (0 for the keys a dialog or a combo
  // box may want).
  BOOL OnKeyDown(UINT key);
  // Backspace, or Delete when forward is true; Shift+Delete deletes backward.
  void OnDeleteKey(bool forward);
  // Moves the caret for Home, End and the arrows, selecting from the anchor with Shift.
  void OnCaretKey(UINT key);
  // The Ctrl shortcuts (select all, copy, paste, cut, undo).
  void OnShortcut(UINT key);
  void OnLeftButtonDown(LPARAM lParam);
  void OnDragSelect(LPARAM lParam);
  void OnContextMenu();
  // Places the composition window of the window's input context just below the caret.
  void PlaceCompositionWindow();
  // The undo bookkeeping of an edit at the caret: an edit at the text's end re-arms the undo,
  // the first one elsewhere saves the text.
  void NoteEditAtCaret();
  // Removes count real characters from column at of the hidden text.
  void EraseHidden(int at, int count);
  // The context menu's item event: copy, paste or cut.
  void OnMenuItem(int index);
  // The menu of the last right click, found again by its id (it may have gone since); null
  // when none.
  IControl* ContextMenu();

  // ---- Events ----
  // Stores the text element's size plus the margins as the content size and fires it (only
  // with a control manager).
  void FireContentSize();
  // Fires the scroll offset (margin less origin) inside one update of the control.
  void FireScrollOffset();
  // Fires the text element's line step when it differs from the last one fired.
  void FireScrollStep();

  // ---- Text, caret and selection (CTEditCoreText.cpp) ----
  // Places the caret for a point relative to the text origin, scrolling the text so that the
  // caret shows; keep is true after a deletion.
  void PlaceCaret(POINT point, bool keep);
  // Moves the text element and the caret to the stored origin and caret point.
  void MoveTextAndCaret();
  // Selects between two positions in text order; (0, 0)..(-1, -1) selects all.
  void SelectRange(TextPosition a, TextPosition b);
  void ClearSelection();
  // Deletes the selection (and its hidden characters); the resulting position, (-1, -1) when
  // nothing was selected, and its caret point.
  TextPosition DeleteSelection(POINT* caretPoint);
  // Whether a typed or pasted character is taken in the current modes.
  bool AcceptsChar(wchar_t character) const;
  // Saves the element's text for Undo when the next edit does not happen at the text's end.
  void SaveUndoText();
  // The hidden text decoded, or replaced by text (encoded again); buffers are wiped after use.
  std::wstring DecodeHidden();
  void EncodeHidden(const std::wstring& text);
  // The element's text or an empty text.
  std::wstring ElementText();
  // Overwrites a text's characters with zeros and empties it, so freed memory keeps no trace.
  template <class TChar>
  static void WipeText(std::basic_string<TChar>& text) {
    volatile TChar* characters = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) characters[i] = TChar{};
    text.clear();
  }

  TOrvicPtr<IEffectTextElementComponent> m_text;
  TOrvicPtr<TElementComponent<ICaret>> m_caret;
  TOrvicPtr<IClipboardText> m_clipboard;
  LetterPairCodec m_codec;
  Orvic::CharInputFilter m_filter;
  HookSink m_hook{*this};
  bool m_bHooked = false;
  // The menu id the hook listens to (0: none).
  int m_nHookedMenuId = 0;

  TextPosition m_caretPos{0, 0};
  TextPosition m_anchor{0, 0};
  TextPosition m_activeEnd{0, 0};
  BOOL m_bSelecting = 0;
  int m_originX = 0;
  int m_originY = 0;
  int m_caretX = 0;
  int m_caretY = 0;
  BOOL m_bMultiLine = 0;
  int m_marginLeft = 0;
  int m_marginTop = 0;
  int m_marginRight = 0;
  int m_marginBottom = 0;
  std::wstring m_hidden;
  BOOL m_bPassword = 0;
  BOOL m_bNumberOnly = 0;
  BOOL m_bUseDefaultMenu = 0;
  wchar_t m_szMenuName[Orvic::kEditMenuNameChars] = {};
  BOOL m_bMenuItemsWanted = 1;
  int m_nMenuId = 0;
  std::wstring m_undoText;
  BOOL m_bUndoArmed = 1;
  TextPosition m_textEnd{0, 0};
  TextPosition m_undoCaret{0, 0};
  TextPosition m_undoSelectionEnd{0, 0};
  BOOL m_bReadOnly = 0;
  HIMC m_savedInputContext = nullptr;
  std::wstring m_captionBuffer;
  BOOL m_bSelectAllOnClick = 0;
  int m_nLineLimit = 0;
  BOOL m_bInputMethodWanted = 0;
  BOOL m_bInputMethodAttached = 0;
  int m_nCaretBlinkTime = Orvic::kEditCaretBlinkTime;
  int m_nCaretWidth = Orvic::kEditCaretWidth;
  int m_nFontHeight = 0;
  IScrollView* m_pScrollView = nullptr;
  int m_nScrollStepIndex = 0;
  int m_nAlign = 0;
  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  // The last scroll step fired; -1 before the first.
  int m_nScrollStep = -1;
};

}  // namespace Orvic
