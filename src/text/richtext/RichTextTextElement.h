// The text-holding rich text elements (font runs and links): a text with its font, one width
// per character, colours, alpha and text effect, drawn through the text renderer with a text
// draw record. Not made by itself: RichTextFontElement and RichTextLinkElement are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/DrawRecords.h"
#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/RichTextMarkupWriter.h"

struct IEditTextModel;
struct IFontObject;

namespace Orvic {

class RichTextTextElement : public RichTextElement {
 public:
  ~RichTextTextElement() override;

  void Draw(IPellCanvas* target, int x, int y, int first, int last, const RECT& clip) override;
  // Null when position is before the start or not before the end (both parts keep a character).
  RichTextElement* SplitAfter(int position) override;
  RichTextElement* CopyRange(int first, int last) override;
  void DeleteRange(int first, int last) override;
  // The text elements' settings after the kind's own: the font, the text, the selection
  // background and the alignments.
  void LoadFromPropertySet(IPropertySet* set) override;
  int IsEmpty() const override { return m_text.empty() ? 1 : 0; }
  int MeasureRange(int first, int last) const override;
  int GetLength() const override { return static_cast<int>(m_text.size()); }
  int GetHeight() const override { return m_nFontHeight; }
  int GetWidth() const override { return m_nTotalWidth; }
  // The characters first..last inside the element, the whole text for (-1, -1), else empty.
  void GetText(std::wstring& out, int first, int last) const override;
  void SetAlpha(BYTE alpha) override { m_alpha = alpha; }
  // One (text object, record) pair from list; 0 without list, pairs or room for one pair.
  int CollectPaintRecords(PaintRecordList* list, PaintRecordPair* pairs, int* count, int x, int y, int first, int last,
                          const RECT& clip) override;
  // Appends the element as markup, leaving out the attributes equal to defaults; the font run
  // and the link write themselves, the text base writes nothing.
  virtual void WriteMarkupWithDefaults(std::wstring& out, const RichTextMarkupDefaults& defaults) const;

  // The last position from last down to first whose character is a space or an ideograph
  // U+4E00..U+9FA5; -1 when none.
  int FindWordBreak(int first, int last) const;
  void GetString(std::wstring& out) const { out = m_text; }
  // The whole text, valid until the element changes.
  const std::wstring& GetTextRef() const { return m_text; }
  // Takes the eight border and projection fields of effect (a record the text effect reader
  // filled); the user effect stays the caller's.
  void SetTextEffect(const TextDrawRecord& effect);
  // The 3D flag (kProp3DMode) and the font (kRichTextFontId, a LOGFONTW the caller keeps),
  // each when present; a new font is made, the characters keep their widths.
  void LoadFont(IPropertySet* set);
  // Makes the font object of the font description; without one the element keeps its font.
  void RecreateFont();
  // Measures every character with the font.
  void MeasureText();

  const LOGFONTW& GetLogFont() const { return m_logFont; }
  std::uint32_t GetTextColor() const { return m_textColor; }
  void SetTextColor(std::uint32_t color) { m_textColor = color; }
  std::uint32_t GetSelectTextColor() const { return m_selectTextColor; }
  std::uint32_t GetSelectBgColor() const { return m_selectBgColor; }
  BYTE GetAlpha() const { return m_alpha; }
  const std::vector<int>& GetCharWidths() const { return m_widths; }
  IFontObject* GetFont() const { return m_pFont; }
  const TextDrawRecord& GetEffectRecord() const { return m_record; }

  // The shared default font is made once per process from the configuration; tests that
  // change the font engine make it again.
  static void ForgetSharedDefaultFontForTest();

 protected:
  RichTextTextElement(int kind, std::uint32_t selectTextColor);
  // A new element of the same class holding this element's copyable fields.
  virtual RichTextTextElement* NewCopy() const = 0;
  // The fields a copy takes from source, the font remade.
  void CopyTextFrom(const RichTextTextElement& source);
  // Same alignments, text colour, alpha and font description.
  bool SameStyle(const RichTextTextElement& other) const;
  // Appends (append 1) or prepends other's text and widths.
  void TakeText(const RichTextTextElement& other, int append);
  // The zeroed record filled for the text renderer.
  void FillDrawRecord(TextDrawRecord& record, int x, int y, const RECT& clip) const;
  // Ends the open tag, then appends the escaped text and the end tag.
  void WriteTextAndEnd(std::wstring& out, std::wstring_view endTag) const;
  // Gives model the characters first..last and their selected part.
  void PrepareModel(IEditTextModel* model, int first, int last) const;

  std::uint32_t m_selectTextColor;
  std::uint32_t m_textColor = 0;

 private:
  IEditTextModel* m_pModel = nullptr;
  LOGFONTW m_logFont{};
  IFontObject* m_pFont = nullptr;
  std::wstring m_text;
  std::vector<int> m_widths;
  int m_nTotalWidth = 0;
  std::uint32_t m_selectBgColor = kRichTextSelectBgColor;
  BYTE m_alpha = kRichTextOpaqueAlpha;
  int m_nFontHeight = 0;
  int m_nIdeographWidth = 0;
  TextDrawRecord m_record{};
  int m_n3D = 0;
};

}  // namespace Orvic
