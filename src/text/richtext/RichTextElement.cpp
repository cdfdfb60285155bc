/*
 * Gives each operation a neutral result, so the document can call it on an element of whatever
 * kind without asking first. A null or 0 answer tells the document that no new element or merge
 * came about.
 */
#include "text/richtext/RichTextElement.h"

namespace Orvic {

void RichTextElement::Draw(IPellCanvas*, int, int, int, int, const RECT&) {}

RichTextElement* RichTextElement::SplitAfter(int) { return nullptr; }

// On 0 the document keeps both elements side by side and deletes neither.
int RichTextElement::Merge(RichTextElement*, int) { return 0; }

RichTextElement* RichTextElement::CopyRange(int, int) { return nullptr; }

void RichTextElement::DeleteRange(int, int) {}

int RichTextElement::CanMerge(const RichTextElement*) const { return 0; }

void RichTextElement::LoadFromPropertySet(IPropertySet*) {}

int RichTextElement::MeasureRange(int, int) const { return 0; }

// Clearing matters: the document reuses one string for successive elements and would otherwise add
// the previous text again.
void RichTextElement::GetText(std::wstring& out, int, int) const { out.clear(); }

void RichTextElement::WriteMarkup(std::wstring&) const {}

void RichTextElement::SetAlpha(BYTE) {}

int RichTextElement::CollectPaintRecords(PaintRecordList*, PaintRecordPair*, int*, int, int, int, int, const RECT&) {
  return 0;
}

}  // namespace Orvic
