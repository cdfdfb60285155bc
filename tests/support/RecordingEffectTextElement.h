// A stand-in for the text element with effects (292): keeps the caption and multi-line flag
// it loads and records every Draw (canvas, position, clip) and every applied style. Its text
// operations answer (-1, -1), null or 0; its size and visibility are what the test sets. It
// reports nothing to an owner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"

namespace OrvicTest {

// Takes its state from public fields that a test sets before the call and reads back after it.
// Loading replaces the caption that GetText answers, while drawing, collecting and styling append
// to lists in call order and produce no output. Setters with an empty body drop their argument, so
// no getter reflects them: SetRect, for one, changes neither the size nor what GetRect answers.
class RecordingEffectTextElement final : public TStandInComponent<IEffectTextElementComponent> {
 public:
  // Used for both draws and collects; a collected entry has a null canvas, since that call
  // receives none.
  struct DrawCall {
    Orvic::IPellCanvas* canvas = nullptr;
    int x = 0;
    int y = 0;
    RECT clip{};
  };

  explicit RecordingEffectTextElement(std::uint32_t componentId) : TStandInComponent(componentId) {}

  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override {
    // The clip is copied, so the entry outlives the caller's rectangle. A null clip is stored as
    // an all-zero rectangle and cannot be told from a real clip of that value.
    draws.push_back(DrawCall{canvas, x, y, clip != nullptr ? *clip : RECT{}});
    return 1;
  }
  // Reports success but adds nothing to draws, so that list counts full Draw calls alone.
  int DrawDirty(Orvic::IPellCanvas*, int, int) override { return 1; }
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  BOOL HitTest(int, int) override { return 0; }
  // Only the low byte is answered: after SetAlpha(300) the field still holds 300, but this gives
  // 44.
  BYTE GetAlpha() override { return static_cast<BYTE>(alpha); }
  void SetAlpha(int value) override { alpha = value; }
  BOOL IsShown() override { return visible; }
  void SetVisible(BOOL value) override { visible = value; }
  void SetEnabled(BOOL) override {}
  BOOL IsTransparentAt(int, int) override { return 0; }
  void SetOwner(ISceneBase*, IElementHost*) override {}
  void SetRect(const RECT*) override {}
  RECT* GetRect(RECT* out) override { return out; }
  void SetLayerIndex(int) override {}
  int GetLayerIndex() override { return 0; }
  void Set3DMode(BOOL value) override { mode3D = value; }
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList*, int x, int y, RECT clip) override {
    collects.push_back(DrawCall{nullptr, x, y, clip});
    return 0;
  }
  BOOL IsTextElement() override { return 1; }
  void SetUserData(void*) override {}

  BOOL LoadFromPropertySet(IPropertySet* set) override {
    // A null set is refused before the counter moves, so loads counts only calls that answer 1.
    if (set == nullptr) return 0;
    ++loads;
    // The extra slot is for the terminator, and the buffer starts zeroed: length 5 gives 6 slots,
    // and length 0 still gives one, so there is a terminated string even when nothing is written.
    std::vector<wchar_t> text(static_cast<std::size_t>(set->GetStringLength(kCaptionPropertyId)) + 1, L'\0');
    set->GetString(kCaptionPropertyId, text.data(), static_cast<int>(text.size()), 0);
    // Assigning from a pointer stops at the first null character, which keeps the terminator and
    // any unused tail out of the caption.
    caption = text.data();
    multiLine = set->GetInt(kMultiLinePropertyId, 0);
    return 1;
  }

  BOOL ApplyTextStyle(const TextStateRecord* record) override {
    if (record == nullptr) return 0;
    styles.push_back(*record);
    return 1;
  }
  int GetLineStep() override { return 0; }
  // The POINT argument stays unwritten here and in the other position operations; only the
  // position is set.
  TextPosition* PositionFromPoint(TextPosition* out, POINT, POINT*) override { return None(out); }
  void PointFromPosition(TextPosition, POINT*) override {}
  TextPosition* MoveLeft(TextPosition* out, TextPosition, POINT*) override { return None(out); }
  TextPosition* MoveRight(TextPosition* out, TextPosition, POINT*) override { return None(out); }
  TextPosition* MoveUp(TextPosition* out, TextPosition, POINT*) override { return None(out); }
  TextPosition* MoveDown(TextPosition* out, TextPosition, POINT*) override { return None(out); }
  TextPosition* InsertChar(TextPosition* out, TextPosition, POINT*, wchar_t) override { return None(out); }
  TextPosition* InputChar(TextPosition* out, TextPosition, POINT*, wchar_t) override { return None(out); }
  TextPosition* DeleteBackward(TextPosition* out, TextPosition, POINT*) override { return None(out); }
  TextPosition* DeleteForward(TextPosition* out, TextPosition, POINT*) override { return None(out); }
  // The pointer goes stale once the caption changes, through SetText, a load or a direct write by
  // the test.
  const wchar_t* GetText() override { return caption.c_str(); }
  void SetSelection(TextPosition, TextPosition) override {}
  wchar_t* GetSelectedText(wchar_t*) override { return nullptr; }
  TextPosition* DeleteSelection(TextPosition* out, POINT*) override { return None(out); }
  void SetDrawOption(int value) override { drawOption = value; }
  int GetLineCount() override { return 0; }
  int GetLineLength(int) override { return 0; }
  const wchar_t* GetLineText(int, int*, int*) override { return nullptr; }
  int GetLineHeight() override { return 0; }
  TextPosition* InsertText(TextPosition* out, TextPosition, POINT*, const wchar_t*) override { return None(out); }
  void SetText(const wchar_t* text) override {
    // Null keeps the old caption, while an empty string clears it.
    if (text != nullptr) caption = text;
  }
  TextPosition* EndPosition(TextPosition* out, POINT*) override { return None(out); }
  int CharIndexFromPosition(TextPosition) override { return 0; }
  TextPosition* PositionFromCharIndex(TextPosition* out, int) override { return None(out); }
  TextPosition* LineEndPosition(TextPosition* out, TextPosition, POINT*) override { return None(out); }
  void SetTextColor(COLORREF) override {}
  void SetSelectTextColor(COLORREF) override {}
  void SetSelectBgColor(COLORREF) override {}
  void SetLogFont(const LOGFONTW*) override {}
  void SetTextEffect(const wchar_t*) override {}
  void SetVertical(BOOL) override {}
  void SetVertInterval(int) override {}
  // The multiLine field is left alone, so it shows what the last load read and not what was set
  // here.
  void SetMultiLine(BOOL) override {}
  void SetAutoLine(BOOL, int) override {}
  void SetMaxLineCount(int) override {}
  void SetMaxChars(int) override {}
  void SetLineSpacing(int) override {}
  void SetNumberOnly(BOOL) override {}
  void SetPassword(BOOL) override {}
  COLORREF GetTextColor() override { return 0; }
  COLORREF GetSelectTextColor() override { return 0; }
  COLORREF GetSelectBgColor() override { return 0; }
  const LOGFONTW* GetLogFont() override { return &font; }
  void SetPerLineMode(BOOL) override {}

  int width = 0;
  int height = 0;
  // Draw does not consult this flag, so a hidden element still records its draws.
  BOOL visible = 1;
  int alpha = 255;
  BOOL mode3D = 0;
  std::vector<DrawCall> collects;
  int loads = 0;
  int drawOption = 0;
  LOGFONTW font{};
  std::vector<TextStateRecord> styles;
  std::wstring caption;
  int multiLine = 0;
  std::vector<DrawCall> draws;

 private:
  // Returns the pointer it was given, null included, after marking the position as none.
  static TextPosition* None(TextPosition* out) {
    if (out != nullptr) *out = kNoTextPosition;
    return out;
  }
};

}  // namespace OrvicTest
