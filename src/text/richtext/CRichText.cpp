#include "text/richtext/CRichText.h"

#include <algorithm>
#include <string>

#include "framework/properties/MarkupToken.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IImageLoader.h"
#include "orvic/IPellCanvas.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/TextScan.h"
#include "runtime/services/DefaultFont.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

namespace {

// The paint-record kind of a text draw record.
constexpr int kRichTextRecordKind = 2;

// The "valign" values, in the order of their alignments.
constexpr std::wstring_view kRichTextAlignNames[] = {L"bottom", L"mid", L"top"};

bool StartsWithHexPrefix(std::wstring_view value) { return value.size() >= 2 && value[0] == L'0' && value[1] == L'x'; }

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsHexDigit(wchar_t c) {
  return IsDecimalDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// An integer attribute of the token (decimal, as wcstol reads it); false when the token and its
// enclosing tokens give none or give it empty.
bool ReadIntAttribute(const MarkupToken& token, std::wstring_view name, std::wstring_view alias, int& value) {
  const std::wstring text = token.GetAttributeOrAlias(name, alias);
  if (text.empty()) return false;
  value = ParseDecimalInt32(text);
  return true;
}

// Half of a difference, rounded down.
int HalfRoundedDown(int difference) { return difference >= 0 ? difference / 2 : -((1 - difference) / 2); }

// The box of a run of this size whose left-top corner is at (left, top).
RECT PlacedBox(int left, int top, SIZE size) { return RECT{left, top, left + size.cx, top + size.cy}; }

bool Meets(RECT* out, const RECT& a, const RECT& b) { return plat::IntersectRect(out, &a, &b) != 0; }

}  // namespace

CRichText::~CRichText() { ReleaseRuns(); }

void CRichText::Uninit() { ReleaseRuns(); }

COLORREF CRichText::ParseRunColor(std::wstring_view value, COLORREF fallback) {
  if (StartsWithHexPrefix(value)) {
    if (value.size() < 3 || !IsHexDigit(value[2])) return fallback;
    return static_cast<COLORREF>(ParseHexUInt32(value));
  }
  // A sign may stand before the digits, as the decimal reader allows.
  std::size_t first = 0;
  while (first < value.size() && IsCSpace(value[first])) ++first;
  if (first < value.size() && (value[first] == L'+' || value[first] == L'-')) ++first;
  if (first >= value.size() || !IsDecimalDigit(value[first])) return fallback;
  return static_cast<COLORREF>(ParseDecimalInt32(value));
}

int CRichText::ParseImageAlign(std::wstring_view value, int fallback) {
  for (int align = 0; align < static_cast<int>(std::size(kRichTextAlignNames)); ++align) {
    if (value == kRichTextAlignNames[align]) return align;
  }
  return fallback;
}

void CRichText::SetDefaultFont(const LOGFONTW* font) {
  if (font != nullptr) m_defaultFont = *font;
}

void CRichText::AppendRun(const MarkupToken* token, const wchar_t* text) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || token == nullptr) return;
  switch (token->GetKind()) {
    case kMarkupFont:
    case kMarkupLink:
      // A link is shown as plain text: its own attributes are read as a font run's.
      if (text != nullptr) AppendTextRun(*token, text);
      break;
    case kMarkupImage:
      AppendImageRun(*token);
      break;
    case kMarkupLineBreak:
      EndLine();
      break;
    default:
      break;
  }
}

void CRichText::AppendTextRun(const MarkupToken& token, const wchar_t* text) {
  TextRun run;
  run.font = m_defaultFont;
  run.color = m_crDefault;
  run.x = m_nCurrentX;
  const std::wstring color = token.GetAttributeOrAlias(L"color", L"c");
  if (!color.empty()) run.color = ParseRunColor(color, m_crDefault);
  int value = 0;
  if (ReadIntAttribute(token, L"size", L"sz", value)) run.font.lfHeight = value;
  if (ReadIntAttribute(token, L"underline", L"u", value)) run.font.lfUnderline = static_cast<BYTE>(value);
  if (ReadIntAttribute(token, L"italic", L"it", value)) run.font.lfItalic = static_cast<BYTE>(value);
  if (ReadIntAttribute(token, L"bold", L"bl", value)) run.font.lfWeight = value != 0 ? 700 : 400;
  if (ReadIntAttribute(token, L"strike", L"st", value)) run.font.lfStrikeOut = static_cast<BYTE>(value);
  const std::wstring face = token.GetAttributeOrAlias(L"face", L"fa");
  if (!face.empty()) SetFontFaceName(run.font, std::wstring_view(face).substr(0, kFaceChars));

  // Without a text object the run could neither be measured nor drawn.
  run.text = CreateTextModel(kEditTextModelKind);
  if (run.text == nullptr) return;
  run.text->SetText(text);
  m_drawRecord.font = run.font;
  run.text->SetFont(CreateFontObject(m_drawRecord, Is3DMode()));
  m_textRuns.push_back(run);
  const SIZE size = TextSize(run);
  GrowLine(size.cx, size.cy);
}

void CRichText::AppendImageRun(const MarkupToken& token) {
  const std::wstring source = token.GetAttributeOrAlias(L"src", L"s");
  IAnimatedElement* image = nullptr;
  if (!source.empty()) {
    TOrvicPtr<IImageLoader> loader;
    if (loader) image = loader->LoadImage(source.c_str());
  } else {
    TOrvicPtr<IAnimatedElement> empty(nullptr, kImageFileElementId);
    image = empty.Detach();
  }
  if (image == nullptr) return;
  ImageRun run;
  run.image = image;
  run.align = ParseImageAlign(token.GetAttributeOrAlias(L"valign", L"val"), m_nDefaultVAlign);
  run.x = m_nCurrentX;
  m_imageRuns.push_back(run);
  const SIZE size = ImageSize(run);
  GrowLine(size.cx, size.cy);
}

void CRichText::GrowLine(int width, int height) {
  m_nCurrentX += width;
  m_nLineHeight = std::max(m_nLineHeight, height);
  m_nContentWidth = std::max(m_nContentWidth, m_nCurrentX);
}

int CRichText::RunTop(int align, int height) const {
  switch (align) {
    case IRichText::kAlignBottom:
      return m_nCurrentY + m_nLineHeight - height;
    case IRichText::kAlignMid:
      return m_nCurrentY + HalfRoundedDown(m_nLineHeight - height);
    default:
      return m_nCurrentY;
  }
}

void CRichText::EndLine() {
  // The last image of the whole content decides, also one on an earlier line.
  const int align = m_imageRuns.empty() ? m_nDefaultVAlign : m_imageRuns.back().align;
  for (std::size_t i = m_nLineFirstTextRun; i < m_textRuns.size(); ++i) {
    m_textRuns[i].y = RunTop(align, TextSize(m_textRuns[i]).cy);
  }
  for (std::size_t i = m_nLineFirstImageRun; i < m_imageRuns.size(); ++i) {
    m_imageRuns[i].y = RunTop(align, ImageSize(m_imageRuns[i]).cy);
  }
  m_nCurrentY += m_nLineSpacing + m_nLineHeight;
  m_nLineFirstTextRun = m_textRuns.size();
  m_nLineFirstImageRun = m_imageRuns.size();
  m_nCurrentX = 0;
  m_nLineHeight = m_nDefaultLineHeight;
}

void CRichText::EndContent() {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  EndLine();
  m_nCurrentY -= m_nLineSpacing;
  ReportBounds();
}

void CRichText::ReleaseRuns() {
  for (TextRun& run : m_textRuns) ReleaseTextModel(run.text);
  m_textRuns.clear();
  if (!m_imageRuns.empty()) {
    TOrvicPtr<IImageLoader> loader;
    for (ImageRun& run : m_imageRuns) {
      // Without the loader the element still goes back to the factory that made it.
      if (loader) {
        loader->ReleaseImage(run.image);
      } else {
        ReleaseThroughFactory(run.image);
      }
    }
    m_imageRuns.clear();
  }
  m_nLineFirstTextRun = 0;
  m_nLineFirstImageRun = 0;
}

void CRichText::Clear() {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  ReleaseRuns();
  m_nLineHeight = m_nDefaultLineHeight;
  m_nContentWidth = 0;
  m_nCurrentY = 0;
  m_nCurrentX = 0;
  ReportBounds();
}

SIZE CRichText::TextSize(const TextRun& run) {
  SIZE size{};
  if (run.text != nullptr) run.text->GetTextExtent(&size);
  return size;
}

SIZE CRichText::ImageSize(const ImageRun& run) {
  int size[2] = {0, 0};
  if (run.image != nullptr) run.image->GetDrawSize(size);
  return SIZE{size[0], size[1]};
}

void CRichText::FillRecord(const TextRun& run, int x, int y, const RECT& clip) {
  m_drawRecord.x = x + run.x;
  m_drawRecord.y = y + run.y;
  m_drawRecord.clip = clip;
  m_drawRecord.font = run.font;
  m_drawRecord.textColor = run.color;
}

int CRichText::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || canvas == nullptr || clip == nullptr) return 0;
  m_drawRecord = TextDrawRecord{};
  m_drawRecord.alpha = GetAlpha();
  RECT shown{};
  for (const TextRun& run : m_textRuns) {
    const RECT box = PlacedBox(x + run.x, y + run.y, TextSize(run));
    if (!Meets(&shown, box, *clip)) continue;
    ITextDrawer* drawer = FindTextDrawer(canvas, run.text);
    if (drawer == nullptr) continue;
    FillRecord(run, x, y, shown);
    drawer->DrawText(canvas, run.text, &m_drawRecord);
  }
  for (const ImageRun& run : m_imageRuns) {
    const RECT box = PlacedBox(x + run.x, y + run.y, ImageSize(run));
    if (!Meets(&shown, box, *clip)) continue;
    run.image->SetAlpha(GetAlpha());
    run.image->Draw(canvas, x + run.x, y + run.y, &shown);
  }
  return 1;
}

int CRichText::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || list == nullptr) return 0;
  m_drawRecord = TextDrawRecord{};
  m_drawRecord.alpha = GetAlpha();
  int added = 0;
  RECT shown{};
  for (const TextRun& run : m_textRuns) {
    const RECT box = PlacedBox(x + run.x, y + run.y, TextSize(run));
    if (!Meets(&shown, box, clip)) continue;
    list->ReservePairs(list->GetPairCount() + 1);
    auto* record = static_cast<TextDrawRecord*>(list->NewRecord(kRichTextRecordKind));
    if (record == nullptr) continue;
    FillRecord(run, x, y, shown);
    *record = m_drawRecord;
    if (list->AddPair(static_cast<ITextModelBase*>(run.text), record) != 0) added = 1;
  }
  for (const ImageRun& run : m_imageRuns) {
    const RECT box = PlacedBox(x + run.x, y + run.y, ImageSize(run));
    if (!Meets(&shown, box, clip)) continue;
    run.image->SetAlpha(GetAlpha());
    if (run.image->CollectPaintRecords(list, x + run.x, y + run.y, clip) != 0) added = 1;
  }
  return added;
}

}  // namespace Orvic
