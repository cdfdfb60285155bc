// The first-generation rich text element (component 1423): lines of text runs and images built
// from the tokenizer's runs one at a time. Each text run holds its own text object (measured
// with the font engine's font for the run's font) and is drawn by the text drawer of the
// target's format; each image run holds an element of the image loader that draws itself.
// A line's runs are placed when the line ends, by the alignment of the last image of the whole
// content (the default alignment while there is none).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IRichText.h"
#include "orvic/ITextModel.h"
#include "runtime/memory/ModuleMemory.h"
#include "scene/elements/TVisualElementImpl.h"

struct IAnimatedElement;

namespace Orvic {

class CRichText final : public TVisualElementImpl<IRichTextComponent, kRichTextElementId> {
 public:
  // One text run: its font and colour, the text object that holds and measures its text, and
  // its place in element coordinates.
  struct TextRun {
    LOGFONTW font{};
    COLORREF color = 0;
    IEditTextModel* text = nullptr;
    int x = 0;
    int y = 0;
  };
  // One image run: the loader's element, its alignment (IRichText::kAlign...) and its place.
  struct ImageRun {
    IAnimatedElement* image = nullptr;
    int align = IRichText::kAlignBottom;
    int x = 0;
    int y = 0;
  };

  // The longest face name a run takes; longer names are cut (the font's field holds no more).
  static constexpr std::size_t kFaceChars = LF_FACESIZE - 1;

  CRichText() = default;
  ~CRichText() override;
  CRichText(const CRichText&) = delete;
  CRichText& operator=(const CRichText&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nContentWidth; }
  int GetHeight() override { return m_nCurrentY; }
  BOOL HitTest(int, int) override { return 0; }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IRichText
  void AppendRun(const Orvic::MarkupToken* token, const wchar_t* text) override;
  void EndContent() override;
  void Clear() override;
  void SetDefaultFont(const LOGFONTW* font) override;
  void SetDefaultColor(COLORREF color) override { m_crDefault = color; }
  void SetDefaultVAlign(int align) override { m_nDefaultVAlign = align; }
  void SetLineSpacing(int pixels) override { m_nLineSpacing = pixels; }
  void SetDefaultLineHeight(int pixels) override { m_nDefaultLineHeight = pixels; }

  // The final release empties the content (nothing is reported to an owner that may be gone).
  void Uninit() override;

  // The colour a "color" value gives: hexadecimal after a leading "0x", else decimal; fallback
  // when the value holds no number.
  static COLORREF ParseRunColor(std::wstring_view value, COLORREF fallback);
  // The alignment a "valign" value names ("bottom", "mid", "top", exact case); fallback for
  // any other value.
  static int ParseImageAlign(std::wstring_view value, int fallback);

  // Inspection for tests.
  const std::vector<TextRun, ModuleStdAllocator<TextRun>>& GetTextRuns() const { return m_textRuns; }
  const std::vector<ImageRun, ModuleStdAllocator<ImageRun>>& GetImageRuns() const { return m_imageRuns; }
  int GetCurrentX() const { return m_nCurrentX; }
  int GetLineHeight() const { return m_nLineHeight; }
  const LOGFONTW& GetDefaultFont() const { return m_defaultFont; }

 private:
  void AppendTextRun(const Orvic::MarkupToken& token, const wchar_t* text);
  void AppendImageRun(const Orvic::MarkupToken& token);
  // Moves the current x past a run of this size and lets the line and the content grow to it.
  void GrowLine(int width, int height);
  // Places the current line's runs, moves down by the line and starts the next line.
  void EndLine();
  // Gives every text object and image back and empties both run lists.
  void ReleaseRuns();
  // The line of the run's size from the current y, by the line's alignment.
  int RunTop(int align, int height) const;
  // The size of a text run's text (0 x 0 without a text object).
  static SIZE TextSize(const TextRun& run);
  // The size an image draws at.
  static SIZE ImageSize(const ImageRun& run);
  // Fills the draw record for a text run at (x, y) of the target with clip.
  void FillRecord(const TextRun& run, int x, int y, const RECT& clip);

  LOGFONTW m_defaultFont{};
  COLORREF m_crDefault = 0;
  int m_nDefaultVAlign = IRichText::kAlignBottom;
  int m_nLineSpacing = 0;
  int m_nDefaultLineHeight = IRichText::kDefaultLineHeight;
  int m_nContentWidth = 0;
  int m_nCurrentY = 0;
  std::vector<TextRun, ModuleStdAllocator<TextRun>> m_textRuns;
  std::size_t m_nLineFirstTextRun = 0;
  std::vector<ImageRun, ModuleStdAllocator<ImageRun>> m_imageRuns;
  std::size_t m_nLineFirstImageRun = 0;
  int m_nCurrentX = 0;
  int m_nLineHeight = IRichText::kDefaultLineHeight;
  TextDrawRecord m_drawRecord{};
};

}  // namespace Orvic
