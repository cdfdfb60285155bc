/*
 * Shows one picture as a single position in rich text, and loads, measures, copies, draws and
 * writes it as markup. Loading settles the size: the source gives the picture's own size, and a
 * complete size from the settings then replaces it. Measuring and both ways of drawing read the
 * size back from the image element, so they follow whatever was set last. The image element can be
 * missing, as it is after a deletion; LoadSource leaves that check to its caller.
 */
#include "text/richtext/RichTextImageElement.h"

#include "orvic/IPellCanvas.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/animation/CFrameAnimation.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/RichTextLinkElement.h"
#include "text/richtext/RichTextMarkupWriter.h"

namespace Orvic {

namespace {

// The image element's path key and the two modes the source is loaded in: first to read the
// picture's natural size, then to show it.
constexpr std::uint32_t kRichTextImagePathKey = 0x200005;
constexpr int kRichTextImageProbeMode = 4;
constexpr int kRichTextImageShowMode = 2;
constexpr COLORREF kRichTextFrameColor = kRichTextSelectBgColor;

// A string setting of at most limit characters; a longer one is not taken.
bool ReadRichTextLimited(IPropertySet* set, std::uint32_t id, int limit, std::wstring& out) {
  if (set->HasString(id) == 0) return false;
  std::wstring text = ReadStringProperty(set, id);
  // On either failure out keeps its old value. With a limit of 259, a text of 259 characters is
  // taken and one of 260 is not.
  if (static_cast<int>(text.size()) > limit) return false;
  out.swap(text);
  return true;
}

// The first pair added to list since it held before pairs, into out.
bool TakeRichTextPair(const PaintRecordList& list, int before, PaintRecordPair& out) {
  // Pairs are appended, so the old count is the index of the first new one: with 5 pairs before
  // the call, the new pair is number 5. An unchanged count means that nothing was added.
  if (list.GetPairCount() <= before || list.GetPairs() == nullptr) return false;
  out = list.GetPairs()[before];
  return true;
}

}  // namespace

// m_imageRef is declared before m_image and so is initialised first; swapping the two members
// would make this cast read an unconstructed reference.
RichTextImageElement::RichTextImageElement()
    : RichTextElement(kRichTextImage), m_image(dynamic_cast<IImageElement*>(m_imageRef.Get())) {}

RichTextImageElement::~RichTextImageElement() = default;

// The pixel taken off the right matches the one GetWidth adds: a clip with right 100 draws up to
// 99, keeping the spacing column free.
RECT RichTextImageElement::ImageClip(const RECT& clip) {
  RECT inner = clip;
  inner.right -= 1;
  return inner;
}

// ---- ranges ----

RichTextElement* RichTextImageElement::CopyRange(int first, int last) {
  // The range serves for this check alone, since an image cannot be split. The copy starts
  // unframed because m_nSelected is not carried over.
  if (first < 0 || last < 0) return nullptr;
  auto* copy = new RichTextImageElement();
  copy->m_nHorzAlign = m_nHorzAlign;
  copy->m_nVertAlign = m_nVertAlign;
  copy->m_alpha = m_alpha;
  copy->m_selectedAlpha = m_selectedAlpha;
  copy->m_nId = m_nId;
  copy->m_name = m_name;
  copy->m_nWidth = m_nWidth;
  copy->m_nHeight = m_nHeight;
  copy->m_source = m_source;
  copy->m_tip = m_tip;
  copy->m_replacement = m_replacement;
  // The copy shows the same picture at the same size.
  if (m_image && copy->m_image) {
    m_image->CopyTo(copy->m_image);
    // The size comes from the image element and not from this class's GetWidth, whose extra
    // spacing pixel would make each copy one pixel wider.
    copy->m_image->SetSize(m_image->GetWidth(), m_image->GetHeight());
  }
  return copy;
}

void RichTextImageElement::DeleteRange(int first, int last) {
  if (first != m_nStart || last != m_nEnd || m_nStart < 0 || !m_image) return;
  // The plain pointer is cleared first, so IsEmpty, measuring and drawing see no image from here
  // on. Detach then hands over the reference, so m_imageRef no longer holds what is being
  // released.
  m_image = nullptr;
  ReleaseThroughFactory(m_imageRef.Detach());
}

int RichTextImageElement::CanMerge(const RichTextElement* other) const {
  return other != nullptr && other->GetKind() == kRichTextImage ? 1 : 0;
}

int RichTextImageElement::MeasureRange(int first, int last) const {
  // With m_nStart and m_nEnd both 7 and a picture 40 pixels wide, the range 7 to 7 measures 41 and
  // the range 6 to 7 measures 0.
  return first == m_nStart && last == m_nEnd && m_nStart >= 0 ? GetWidth() : 0;
}

int RichTextImageElement::GetHeight() const { return m_image ? m_image->GetHeight() : 0; }

int RichTextImageElement::GetWidth() const { return m_image ? m_image->GetWidth() + 1 : 0; }

void RichTextImageElement::GetText(std::wstring& out, int, int) const { out = m_replacement; }

void RichTextImageElement::WriteMarkup(std::wstring& out) const {
  out += L"<img ";
  WriteMarkupAttribute(out, L"src", m_source);
  if (m_nId != -1) WriteMarkupAttribute(out, L"id", std::to_wstring(m_nId));
  if (!m_name.empty()) WriteMarkupAttribute(out, L"name", m_name);
  // These are the sizes the settings gave, not the size on screen, so an image shown at its
  // natural size gets no width or height attribute.
  if (m_nWidth > 0) WriteMarkupAttribute(out, L"width", std::to_wstring(m_nWidth));
  if (m_nHeight > 0) WriteMarkupAttribute(out, L"height", std::to_wstring(m_nHeight));
  if (!m_tip.empty()) WriteMarkupAttribute(out, L"tip", m_tip);
  if (m_nHorzAlign == 1 || m_nHorzAlign == 2) WriteMarkupAttribute(out, L"align", m_nHorzAlign == 1 ? L"center" : L"right");
  if (m_nVertAlign == 1 || m_nVertAlign == 2) WriteMarkupAttribute(out, L"val", m_nVertAlign == 1 ? L"mid" : L"top");
  WriteAlphaAttribute(out, m_alpha);
  out += L"></img>";
}

void RichTextImageElement::GetTip(wchar_t* buffer, int count) const { CopyRichTextTip(m_tip, buffer, count); }

int RichTextImageElement::IsFrameAnimation() const {
  if (!m_image) return 0;
  auto* component = dynamic_cast<IComponent*>(m_image->GetInnerImage());
  return component != nullptr && component->GetComponentId() == kFrameAnimationId ? 1 : 0;
}

void RichTextImageElement::SetImageSize(int width, int height) {
  // m_nWidth and m_nHeight stay as they are, so a size set here changes the display but not the
  // markup.
  if (m_image) m_image->SetSize(width, height);
}

// ---- settings ----

void RichTextImageElement::LoadSource(IPropertySet* set) {
  std::wstring source;
  // Without an acceptable source the picture, its 3D mode and m_source all stay as they were.
  if (!ReadRichTextLimited(set, kRichTextImageSourceId, kRichTextSourceChars, source)) return;
  if (set->HasDWord(kProp3DMode) != 0) m_image->Set3DMode(set->GetDWord(kProp3DMode, 0) != 0 ? 1 : 0);
  m_source.swap(source);
  CPropertySet load;
  load.SetString(kRichTextImagePathKey, m_source.c_str());
  load.SetInt(kPropImageDrawMode, kRichTextImageProbeMode);
  m_image->LoadFromPropertySet(&load);
  // The size must be read between the two loads, while the probe mode is in force. A picture of 32
  // by 20 gives 32 and 20 here, and SetSize puts them back after the second load.
  const int width = m_image->GetWidth();
  const int height = m_image->GetHeight();
  load.SetInt(kPropImageDrawMode, kRichTextImageShowMode);
  for (const std::uint32_t owner : {kPropOwnerScene, kPropOwnerHost}) {
    // The owners join the same property set, which still holds the path, so just the second load
    // receives them.
    if (set->HasDWord(owner) != 0) load.SetDWord(owner, set->GetDWord(owner, 0));
  }
  m_image->LoadFromPropertySet(&load);
  m_image->SetSize(width, height);
}

void RichTextImageElement::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  if (m_image) LoadSource(set);
  if (set->HasInt(kRichTextImageWidthId) != 0) m_nWidth = set->GetInt(kRichTextImageWidthId, 0);
  if (set->HasInt(kRichTextImageHeightId) != 0) m_nHeight = set->GetInt(kRichTextImageHeightId, 0);
  // This runs after LoadSource, which would otherwise overwrite the size. Both values must be
  // positive: a width of 50 without a height is stored, but the picture keeps its size until a
  // later call supplies the height.
  if (m_nWidth > 0 && m_nHeight > 0) SetImageSize(m_nWidth, m_nHeight);
  if (set->HasInt(kRichTextHorzAlignId) != 0) m_nHorzAlign = set->GetInt(kRichTextHorzAlignId, 0);
  if (set->HasInt(kRichTextVertAlignId) != 0) m_nVertAlign = set->GetInt(kRichTextVertAlignId, 0);
  ReadRichTextLimited(set, kRichTextImageTipId, kRichTextTipChars, m_tip);
  if (set->HasInt(kRichTextImageIdId) != 0) m_nId = set->GetInt(kRichTextImageIdId, 0);
  ReadRichTextLimited(set, kRichTextImageNameId, kRichTextNameChars, m_name);
}

// ---- drawing ----

void RichTextImageElement::Draw(IPellCanvas* target, int x, int y, int, int, const RECT& clip) {
  if (target == nullptr || !m_image || m_image->IsShown() == 0 || m_image->IsEmpty() != 0) return;
  // The alpha is set at each draw because it depends on the text selection through m_nSelStart.
  // The frame below follows m_nSelected instead, so the two can appear separately.
  m_image->SetAlpha(DrawAlpha());
  const RECT inner = ImageClip(clip);
  m_image->Draw(target, x, y, &inner);
  if (m_nSelected == 0) return;
  // The frame leaves out the spacing pixel: a picture of 40 by 30 at (10, 5) is framed from (10,
  // 5) to (50, 35).
  const RECT frame{x, y, x + m_image->GetWidth(), y + m_image->GetHeight()};
  target->FrameRect(&frame, kRichTextFrameColor, kRichTextOpaqueAlpha, &inner);
}

int RichTextImageElement::CollectPaintRecords(PaintRecordList* list, PaintRecordPair* pairs, int* count, int x, int y,
                                              int, int, const RECT& clip) {
  // On entry count holds the room in pairs, on success the number written. When 0 is returned it
  // is left untouched.
  if (!m_image || m_image->IsShown() == 0 || list == nullptr || pairs == nullptr || count == nullptr || *count < 2)
    return 0;
  m_image->SetAlpha(DrawAlpha());
  const RECT inner = ImageClip(clip);
  int written = 0;
  int before = list->GetPairCount();
  m_image->CollectPaintRecords(list, x, y, inner);
  if (TakeRichTextPair(*list, before, pairs[written])) ++written;
  auto* frame = dynamic_cast<IBorderRect*>(m_frame.Get());
  if (m_nSelected != 0 && frame != nullptr) {
    // The frame element adds the frame record (opaque, the image's rectangle) with its drawer.
    frame->SetSize(m_image->GetWidth(), m_image->GetHeight());
    frame->SetBorderColor(kRichTextFrameColor);
    // The count is taken again because the image has added to the list since; the old value would
    // fetch the image's pair a second time.
    before = list->GetPairCount();
    frame->CollectPaintRecords(list, x, y, inner);
    if (TakeRichTextPair(*list, before, pairs[written])) ++written;
  }
  *count = written;
  return 1;
}

}  // namespace Orvic
