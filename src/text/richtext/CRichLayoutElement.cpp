// Sections: drawing and size; properties; appending, inserting and typing under the row limit;
// the row limit; content fade; visible rows; the element host.
#include "text/richtext/CRichLayoutElement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "runtime/component/ComponentBase.h"
#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// ---- drawing and size ----

int CRichLayoutElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (clip != nullptr) m_layout.Draw(canvas, x, y, *clip);
  return 0;
}

int CRichLayoutElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  m_layout.DrawRows(list, x, y, clip);
  return 2;
}

int CRichLayoutElement::GetWidth() {
  if (m_nMultiLine != 0) return m_nWrapWidth;
  return std::max(m_nWrapWidth, m_layout.GetRowWidth(0));
}

int CRichLayoutElement::GetHeight() {
  // The rows stand one below the other from 0, the spacing between them.
  return m_layout.GetRowCount() == 0 ? m_nDefaultRowHeight : m_layout.GetRowsHeight();
}

void CRichLayoutElement::SetAlpha(int alpha) {
  StoreAlpha(alpha);
  const auto byte = static_cast<BYTE>(alpha & 0xFF);
  for (int i = 0; i < Document().GetElementCount(); ++i) Document().GetElement(i)->SetAlpha(byte);
}

// ---- properties ----

void CRichLayoutElement::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(kRichTextRowHeightId) != 0) m_nDefaultRowHeight = set->GetInt(kRichTextRowHeightId, 0);
  if (set->HasInt(kTextLayoutWrapWidthId) != 0) m_nWrapWidth = set->GetInt(kTextLayoutWrapWidthId, 0);
  if (set->HasInt(kPropMaxWidth) != 0) {
    const int maxWidth = set->GetInt(kPropMaxWidth, 0);
    set->RemoveInt(kPropMaxWidth);
    // The layout wraps at the narrower width; the element keeps its own as its least width.
    if (maxWidth < m_nWrapWidth) set->SetInt(kTextLayoutWrapWidthId, maxWidth);
  }
  if (set->HasInt(kTextLayoutMultiLineId) != 0) m_nMultiLine = set->GetInt(kTextLayoutMultiLineId, 0);
  if (set->HasInt(kPropRichLayoutContentFade) != 0) m_nContentFade = set->GetInt(kPropRichLayoutContentFade, 0);
  // A negative time counts as none: a negative show time would keep its block forever.
  if (set->HasInt(kPropRichLayoutContentShowTime) != 0) {
    m_nShowTime = std::max(0, set->GetInt(kPropRichLayoutContentShowTime, 0));
    set->RemoveInt(kPropRichLayoutContentShowTime);
  }
  if (set->HasInt(kPropRichLayoutContentFadeTime) != 0) {
    m_nFadeTime = std::max(0, set->GetInt(kPropRichLayoutContentFadeTime, 0));
    set->RemoveInt(kPropRichLayoutContentFadeTime);
  }
  if (set->HasInt(kPropRichLayoutMaxLineCount) != 0) m_nMaxLineCount = set->GetInt(kPropRichLayoutMaxLineCount, 0);
  m_layout.SetProperty(set);
  ReportBounds();
  InvalidateChangedRows();
}

// ---- appending, inserting and typing ----

int CRichLayoutElement::AppendElements(std::vector<RichTextElement*>& elements) {
  if (elements.empty()) return 0;
  const int before = Document().GetElementCount();
  const int added = Document().AppendElements(std::move(elements));
  int dropped = 0;
  TrimOldestRows(&dropped);
  if (m_nContentFade != 0 && added > 0) {
    m_fadeRecords.push_back(ContentFadeRecord{m_nShowTime, m_nFadeTime, before, added});
  }
  ShiftFadeRecords(dropped);
  if (m_nContentFade != 0 && !m_fadeRecords.empty()) {
    ContentFadeRecord& last = m_fadeRecords.back();
    last.count = Document().GetElementCount() - last.first;
  }
  InvalidateChangedRows();
  return added;
}

int CRichLayoutElement::InsertElements(std::vector<RichTextElement*>& elements, int position) {
  int result = Document().InsertElements(std::move(elements), position);
  const int rows = m_layout.GetRowCount();
  if (HasRowLimit() && rows > m_nMaxLineCount) {
    // The rows past the limit at the end go.
    const int first = m_layout.GetRowFirstChar(m_nMaxLineCount);
    const int last = m_layout.GetRowLastChar(rows - 1);
    if (first >= 0 && last >= 0) {
      Document().DeleteRange(first, last);
      result = first - 1;
    }
  }
  ReportBounds();
  InvalidateChangedRows();
  return result;
}

int CRichLayoutElement::InsertChar(wchar_t character, int position, IPropertySet* set) {
  // The document types no null character: the caret stays.
  if (character == L'\0') return position;
  Document().InsertChar(character, position, set);
  int result = position + 1;
  if (HasRowLimit() && m_layout.GetRowCount() > m_nMaxLineCount) {
    Document().DeleteRange(position + 1, position + 1);
    result = position;
  }
  ReportBounds();
  InvalidateChangedRows();
  return result;
}

int CRichLayoutElement::DeleteRange(int first, int last) {
  const int result = Document().DeleteRange(first, last);
  InvalidateChangedRows();
  return result;
}

void CRichLayoutElement::Clear() {
  m_layout.Clear();
  m_fadeRecords.clear();
  m_nTrimmedHeight = 0;
  InvalidateChangedRows();
}

int CRichLayoutElement::CountElementsOfKind(int kind) {
  switch (kind) {
    case 0:
      return Document().CountElements(kRichTextFontRun);
    case 1:
      return Document().CountElements(kRichTextImage);
    case 2:
      return Document().CountElements(kRichTextLink);
    default:
      return 0;
  }
}

// ---- the row limit ----

bool CRichLayoutElement::TrimOldestRows(int* dropped) {
  *dropped = 0;
  m_nTrimmedHeight = 0;
  const int rows = m_layout.GetRowCount();
  if (!HasRowLimit() || rows <= m_nMaxLineCount) return false;
  const int height = GetHeight();
  const int lastDropped = rows - m_nMaxLineCount - 1;
  int start = -1;
  for (int row = 0; row <= lastDropped && start < 0; ++row) start = m_layout.GetRowFirstChar(row);
  int end = m_layout.GetRowLastChar(lastDropped);
  if (start < 0 || end < 0) return true;
  // The line break that opens the first row kept goes with the dropped rows. It is the element
  // after the dropped rows' segments; a segment count that a wrapped element makes larger than
  // the element count finds another element, which is taken only when it is that line break.
  int segments = 0;
  for (int row = 0; row <= lastDropped; ++row) segments += m_layout.GetRowSegmentCount(row);
  if (segments < Document().GetElementCount()) {
    const RichTextElement* next = Document().GetElement(segments);
    if (next->GetKind() == kRichTextLineBreak && next->GetStart() == end + 1) ++end;
  }
  if (Document().IsValidPosition(end + 1) != 0) {
    const RichTextElement* after = Document().ElementAt(end + 1);
    if (after != nullptr && after->GetKind() == kRichTextLineBreak) ++end;
  }
  const int elementsBefore = Document().GetElementCount();
  Document().DeleteRange(start, end);
  *dropped = elementsBefore - Document().GetElementCount();
  m_nTrimmedHeight = height - GetHeight();
  return true;
}

int CRichLayoutElement::TrimToMaxLineCount() {
  int dropped = 0;
  const bool trimmed = TrimOldestRows(&dropped);
  ShiftFadeRecords(dropped);
  InvalidateChangedRows();
  return trimmed ? GetHeight() : m_nMaxLineCount;
}

void CRichLayoutElement::ShiftFadeRecords(int dropped) {
  if (dropped <= 0) return;
  for (ContentFadeRecord& record : m_fadeRecords) {
    record.first -= dropped;
    if (record.first < 0) {
      record.count += record.first;
      record.first = 0;
    }
  }
  // A block trimmed away entirely has nothing left to fade.
  std::erase_if(m_fadeRecords, [](const ContentFadeRecord& record) { return record.count <= 0; });
}

// ---- content fade ----

BYTE CRichLayoutElement::FadeAlpha(int fadeLeft) const {
  if (m_nFadeTime <= 0) return 0;
  const std::int64_t alpha = static_cast<std::int64_t>(fadeLeft) * 255 / m_nFadeTime;
  return static_cast<BYTE>(std::clamp<std::int64_t>(alpha, 0, 255));
}

void CRichLayoutElement::ContentFadeTick(int elapsed) {
  const int step = std::max(0, elapsed);
  const int elements = Document().GetElementCount();
  for (ContentFadeRecord& record : m_fadeRecords) {
    if (record.showLeft <= 0 && record.fadeLeft > 0) {
      // A fade time set to 0 while the block fades ends the fade at this tick.
      record.fadeLeft = m_nFadeTime > 0 ? std::max(0, record.fadeLeft - step) : 0;
      const BYTE alpha = FadeAlpha(record.fadeLeft);
      // Only the block's own elements: indexes past the document name no element of it.
      const std::int64_t first = std::max(0, record.first);
      const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(record.first) + record.count, elements);
      for (std::int64_t i = first; i < end; ++i) Document().GetElement(static_cast<int>(i))->SetAlpha(alpha);
    } else if (record.showLeft > 0) {
      record.showLeft = std::max(0, record.showLeft - step);
    }
  }
  std::erase_if(m_fadeRecords, [](const ContentFadeRecord& record) { return record.fadeLeft <= 0; });
}

void CRichLayoutElement::StartContentFade(int first, int count) {
  for (int i = 0; i < Document().GetElementCount(); ++i) Document().GetElement(i)->SetAlpha(kRichTextOpaqueAlpha);
  m_fadeRecords.clear();
  m_fadeRecords.push_back(ContentFadeRecord{m_nShowTime, m_nFadeTime, first, count});
}

// ---- visible rows ----

void CRichLayoutElement::UpdateVisibleRows(const RECT* clip) {
  if (clip == nullptr || plat::IsRectEmpty(clip) != 0) return;
  // The rows' bottoms never decrease: the rows above the clip are passed over at once.
  int first = -1;
  int count = 0;
  for (int row = m_layout.FirstRowEndingBelow(clip->top); m_layout.IsValidRow(row) != 0; ++row) {
    RECT rect{};
    m_layout.GetRowRect(&rect, row);
    if (rect.top >= clip->bottom) break;
    RECT meet{};
    const bool meets = plat::IntersectRect(&meet, &rect, clip) != 0;
    if (first < 0) {
      if (meets) {
        first = row;
        count = 1;
      }
    } else if (meets) {
      ++count;
    } else {
      break;
    }
  }
  if (first >= 0) m_layout.SetVisibleRows(first, count);
}

BOOL CRichLayoutElement::IsRowInside(int row, const RECT* rect) {
  if (m_layout.IsValidRow(row) == 0 || rect == nullptr) return 0;
  RECT rowRect{};
  m_layout.GetRowRect(&rowRect, row);
  RECT meet{};
  plat::IntersectRect(&meet, &rowRect, rect);
  if (plat::EqualRect(&meet, &rowRect) == 0) return 0;
  GetTrace().Trace(L"visible\n");
  return 1;
}

// ---- the element host ----

void CRichLayoutElement::InvalidateChangedRows() {
  int top = 0;
  int bottom = 0;
  if (!m_layout.TakeChangedBand(&top, &bottom)) return;
  ISceneBase* owner = GetOwner();
  IElementHost* host = GetHost();
  if (owner == nullptr || host == nullptr || IsShown() == 0) return;
  // Cut to the element's clip, not to its size: rows that moved up leave the place of the old
  // last rows to be drawn again below the content.
  RECT clip{};
  GetRect(&clip);
  RECT band{clip.left, std::max<LONG>(clip.top, top), clip.right, std::min<LONG>(clip.bottom, bottom)};
  if (plat::IsRectEmpty(&band) != 0) return;
  int x = 0;
  int y = 0;
  if (owner->GetElementPos(this, &x, &y) == 0) return;
  plat::OffsetRect(&band, x, y);
  host->InvalidateRect(&band);
}

BOOL CRichLayoutElement::InvalidateElement(IVisualElement*) {
  ISceneBase* owner = GetOwner();
  if (owner == nullptr || GetHost() == nullptr) return 0;
  int x = 0;
  int y = 0;
  if (owner->GetElementPos(this, &x, &y) == 0) return 0;
  RECT bounds{};
  owner->GetElementBounds(&bounds, this);
  return m_layout.CollectAnimatedRects(GetHost(), x, y, bounds);
}

}  // namespace Orvic
