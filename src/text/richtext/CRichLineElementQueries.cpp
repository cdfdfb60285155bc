/*
 * Answers questions about the laid out lines and draws them. Selection, hit testing, text ranges
 * and link lookups walk the same line items and change no layout. Drawing goes through one walk
 * that groups neighbouring characters of equal font and colour into runs and hands them to a
 * callback; Draw paints them at once, while CollectPaintRecords stores them in a list. Positions
 * are line and column pairs whose end is exclusive, and a line's wrapped mark decides whether a
 * line break lies between it and the next.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "orvic/IDrawers.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/CRichLineElement.h"

namespace Orvic {

namespace {

constexpr int kRichLineDrawRecordKind = 2;
// CollectPaintRecords casts the list's raw record of this kind to TextDrawRecord, so the size set
// for the kind must match the type.
static_assert(kPaintRecordSizes[kRichLineDrawRecordKind] == sizeof(TextDrawRecord));

bool IsRichLineCharKind(std::uint32_t kind) { return kind == kTextItemChar || kind == kTextItemLinkChar; }

// The kind is tested before the downcast, as other items have no linkNumber.
bool IsLinkWithKey(const TextLineItem* item, int key) {
  return item->kind == kTextItemLinkChar &&
         static_cast<const TextLinkCharItem*>(item)->linkNumber == static_cast<std::uint32_t>(key);
}

bool RectInside(const RECT& inner, const TextLineItem& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

bool PositionBefore(TextPosition a, TextPosition b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

}  // namespace

// ---- selection ----

void CRichLineElement::SetSelection(TextPosition start, TextPosition end) {
  const int last = GetLineCount() - 1;
  // From (0,0) to (-1,-1) means select all. This must be tested before the order check, which
  // would take the end as lying before the start and swap them.
  if (start.line == 0 && start.column == 0 && end.line == -1 && end.column == -1) {
    end = TextPosition{last, m_lines.back().GetItemCount()};
  } else if (PositionBefore(end, start)) {
    std::swap(start, end);
  }
  m_selStart = start;
  m_selEnd = end;
  m_selectedText.clear();
  // Both ends at -1 clear the selection. They were stored above without clamping, so the negative
  // lines tell IsSelected that nothing is selected.
  if (start.line == -1 && start.column == -1 && end.line == -1 && end.column == -1) return;
  // Lines are clamped, but columns stay as given; the loop below limits them for the text.
  m_selStart.line = std::clamp(start.line, 0, last);
  m_selEnd.line = std::clamp(end.line, 0, last);
  for (int l = m_selStart.line; l <= m_selEnd.line; ++l) {
    const CTextLine& line = m_lines[static_cast<std::size_t>(l)];
    // A break is copied just where the previous line ended hard. "ab" wrapped into "cd", followed
    // by a hard line "ef", gives "abcd", a line break and "ef".
    if (l > m_selStart.line && m_lines[static_cast<std::size_t>(l - 1)].IsWrapped() == 0) m_selectedText += L'\n';
    const int from = l == m_selStart.line ? std::max(0, m_selStart.column) : 0;
    const int to = l == m_selEnd.line ? std::min(m_selEnd.column, line.GetItemCount()) : line.GetItemCount();
    for (int i = from; i < to; ++i) {
      const TextLineItem* item = line.GetItem(i);
      if (IsRichLineCharKind(item->kind))
        m_selectedText += static_cast<const TextCharItem*>(item)->character;
      else if (item->kind == kTextItemObject)
        m_selectedText += static_cast<const RichLineImageItem*>(item)->text;
    }
  }
}

bool CRichLineElement::IsSelected(int line, int item) const {
  if (m_selStart.line < 0 || m_selEnd.line < 0) return false;
  const bool onStart = line == m_selStart.line;
  const bool onEnd = line == m_selEnd.line;
  if (onStart && onEnd) return item >= m_selStart.column && item < m_selEnd.column;
  if (onStart) return item >= m_selStart.column;
  if (onEnd) return item < m_selEnd.column;
  return line > m_selStart.line && line < m_selEnd.line;
}

void CRichLineElement::SelectParagraph(int line) {
  const int count = GetLineCount();
  if (line < 0 || line >= count) return;
  int first = 0;
  for (int l = line - 1; l >= 0; --l) {
    if (m_lines[static_cast<std::size_t>(l)].IsWrapped() == 0) {
      first = l + 1;
      break;
    }
  }
  int last = count - 1;
  for (int l = line; l < count; ++l) {
    if (m_lines[static_cast<std::size_t>(l)].IsWrapped() == 0) {
      last = l;
      break;
    }
  }
  SetSelection(TextPosition{first, 0}, TextPosition{last, m_lines[static_cast<std::size_t>(last)].GetItemCount()});
}

int CRichLineElement::GetSelectedText(wchar_t* buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  const int length = GetSelectedTextLength();
  const int copied = std::min(length, size - 1);
  std::copy_n(m_selectedText.c_str(), copied, buffer);
  buffer[copied] = L'\0';
  // A result equal to size tells the caller that text was cut: 10 characters into a buffer of 5
  // copy 4 plus the terminator and return 5, while 4 characters fit and return 4.
  return std::min(length, size);
}

// ---- flat indexes ----

int CRichLineElement::PositionToIndex(TextPosition position) {
  // The index counts items, an image being one, plus one for the break after each hard-ended line.
  // With a wrapped line of 3 items and a hard one of 4, position (2,1) gives 3 + 4 + 1 + 1 = 9.
  if (position.line < 0 || position.line >= GetLineCount() || position.column < 0) return -1;
  int index = 0;
  for (int l = 0; l < position.line; ++l) {
    const CTextLine& line = m_lines[static_cast<std::size_t>(l)];
    index += line.GetItemCount() + (line.IsWrapped() == 0 ? 1 : 0);
  }
  return index + position.column;
}

// Without a selection both indexes are -1.
void CRichLineElement::GetSelectionIndexes(int* start, int* end) {
  if (start != nullptr) *start = PositionToIndex(m_selStart);
  if (end != nullptr) *end = PositionToIndex(m_selEnd);
}

// ---- hit testing ----

void CRichLineElement::HitTestPosition(TextPosition* out, POINT point, POINT* caretPoint, int* caretHeight) {
  if (out == nullptr) return;
  const int count = GetLineCount();
  const std::vector<int> tops = LineTops();
  // The reported line is -1 above the text and the line count below it. The caret still needs a
  // real line, so it falls back to the first or the last one.
  int line = count;
  int caretY = tops.back();
  if (point.y < tops.front()) {
    line = -1;
    caretY = tops.front();
  } else {
    for (int l = 0; l < count; ++l) {
      // The spacing under a line belongs to that line, so there is no gap between lines that hits
      // nothing.
      const int bottom = tops[static_cast<std::size_t>(l)] + GetLineHeight(l) + m_nLineSpacing;
      if (point.y < bottom) {
        line = l;
        caretY = tops[static_cast<std::size_t>(l)];
        break;
      }
    }
  }
  const int itemsLine = std::clamp(line, 0, count - 1);
  const CTextLine& items = m_lines[static_cast<std::size_t>(itemsLine)];
  int height = items.GetLineHeight();
  int item = 0;
  // On a line without items the caret keeps the x the caller passed in, so caretPoint is an input
  // as well as an output.
  int caretX = caretPoint != nullptr ? caretPoint->x : 0;
  const int itemCount = items.GetItemCount();
  if (itemCount > 0) {
    if (point.x < items.GetItem(0)->left) {
      caretX = items.GetItem(0)->left;
    } else {
      // Starts from the end of the line, which stands when the point lies right of the last item
      // or in no item.
      item = itemCount;
      caretX = items.GetItem(itemCount - 1)->right;
      for (int i = 0; i < itemCount; ++i) {
        const TextLineItem* hit = items.GetItem(i);
        if (point.x < hit->left || point.x > hit->right) continue;
        // The half of the item decides the side. For an item from 10 to 21 the middle is 15, so x
        // 15 puts the caret before it and x 16 after it.
        const bool pastMiddle = (hit->right - hit->left) / 2 + hit->left < point.x;
        item = pastMiddle ? i + 1 : i;
        caretX = pastMiddle ? hit->right : hit->left;
        height = hit->bottom - hit->top;
        // Lines the caret up with the bottom of the line: an item of height 20 on a line of height
        // 30 moves it down by 10.
        caretY += items.GetLineHeight() - height;
        break;
      }
    }
  }
  *out = TextPosition{line, item};
  if (caretPoint != nullptr) *caretPoint = POINT{caretX, caretY};
  if (caretHeight != nullptr) *caretHeight = height;
}

// ---- text and links ----

int CRichLineElement::GetTextLength() {
  std::size_t length = 0;
  for (const CTextLine& line : m_lines) length += line.GetText().size();
  return static_cast<int>(length);
}

bool CRichLineElement::GetTextRange(wchar_t* buffer, int size, int start, int end) {
  const int length = GetTextLength();
  // start must lie inside the text, so even an empty range fails at its very end or in an empty
  // element.
  if (buffer == nullptr || start < 0 || start >= length || end < start || end > length || size < end - start)
    return false;
  std::wstring text;
  text.reserve(static_cast<std::size_t>(length));
  for (const CTextLine& line : m_lines) text += line.GetText();
  std::copy_n(text.c_str() + start, end - start, buffer);
  // A buffer of exactly end - start characters is accepted and filled without a terminator;
  // callers that need one must pass at least one more.
  if (size > end - start) buffer[end - start] = L'\0';
  return true;
}

// Gives the link as a half-open range counted in characters, skipping images. If "ab" and the
// first link character end one line and three more link characters start the next, the range is 2
// to 6. Both ends are -1 when the key is not found.
bool CRichLineElement::GetLinkRange(int key, int* start, int* end) {
  int length = 0;
  int found = -1;
  for (const CTextLine& line : m_lines) {
    for (int i = 0; i < line.GetItemCount(); ++i) {
      const TextLineItem* item = line.GetItem(i);
      // Once the link is met, a line is left at its first item that is not part of it.
      if (found >= 0 && !IsLinkWithKey(item, key)) break;
      if (found < 0 && IsLinkWithKey(item, key)) found = length;
      if (IsRichLineCharKind(item->kind)) ++length;
    }
  }
  if (start != nullptr) *start = found;
  if (end != nullptr) *end = found >= 0 ? length : -1;
  return found >= 0;
}

int CRichLineElement::CountLinkItems(int key) {
  int count = 0;
  for (const CTextLine& line : m_lines) {
    for (int i = 0; i < line.GetItemCount(); ++i) count += IsLinkWithKey(line.GetItem(i), key) ? 1 : 0;
  }
  return count;
}

// n counts from 0 across lines, so a link that wrapped is numbered straight through.
TextLinkCharItem* CRichLineElement::GetLinkItem(int key, int n) {
  if (n < 0) return nullptr;
  for (const CTextLine& line : m_lines) {
    for (int i = 0; i < line.GetItemCount(); ++i) {
      TextLineItem* item = line.GetItem(i);
      // n drops just for items of this link, because the key test comes first.
      if (IsLinkWithKey(item, key) && n-- == 0) return static_cast<TextLinkCharItem*>(item);
    }
  }
  return nullptr;
}

int CRichLineElement::FindLinkLine(int key) {
  const int count = GetLineCount();
  for (int l = 0; l < count; ++l) {
    const CTextLine& line = m_lines[static_cast<std::size_t>(l)];
    for (int i = 0; i < line.GetItemCount(); ++i) {
      if (IsLinkWithKey(line.GetItem(i), key)) return l;
    }
  }
  // A missing link gives the line count, not -1, so callers must compare against GetLineCount.
  return count;
}

// ---- drawing ----

struct CRichLineElement::RunData {
  // The first character supplies the position and font for the whole run; the rest are drawn as
  // text following it.
  const TextCharItem* first = nullptr;
  COLORREF color = 0;
  // Includes the vertical offset but not the y the element is drawn at.
  int lineTop = 0;
  std::wstring text;
  int selFirst = -1;  // index in the run of the first selected character
  int selAfter = -1;  // index after the last selected one
};

// Hands the visible characters to emit as runs and returns 0, or returns 1 with nothing emitted
// when an image covers the whole clip. It also sets the visibility of images, so it has an effect
// even when no text is drawn.
template <class TEmit>
int CRichLineElement::WalkRuns(int x, int y, const RECT& clip, TEmit&& emit) {
  // The clip is brought into element coordinates, in which line tops and image rectangles are
  // kept. An element at x 100 with a clip from 120 to 150 tests 20 to 50.
  const RECT dirty{clip.left - x, clip.top - y, clip.right - x, clip.bottom - y};
  const std::vector<int> tops = LineTops();
  const int count = GetLineCount();
  // A rectangle inside one image of the line at its top is the image's to draw.
  for (int l = 0; l < count; ++l) {
    if (dirty.top < tops[static_cast<std::size_t>(l)] ||
        dirty.top >= tops[static_cast<std::size_t>(l)] + GetLineHeight(l) + m_nLineSpacing)
      continue;
    const CTextLine& line = m_lines[static_cast<std::size_t>(l)];
    for (int i = 0; i < line.GetItemCount(); ++i) {
      const TextLineItem* item = line.GetItem(i);
      if (item->kind == kTextItemObject && RectInside(dirty, *item)) return 1;
    }
    // Line bands do not overlap, so no other line can hold the top of the rectangle.
    break;
  }
  int walked = 0;
  for (int l = 0; l < count; ++l) {
    const CTextLine& line = m_lines[static_cast<std::size_t>(l)];
    const int top = tops[static_cast<std::size_t>(l)];
    const int bottom = top + line.GetLineHeight();
    // With clipped content shown, a line that merely touches the clip is drawn; otherwise it must
    // lie wholly inside. A line from 20 to 40 with a clip from 30 to 100 is drawn in the first
    // case and not in the second.
    const bool visible = m_bShowClipContent ? top < dirty.bottom && bottom > dirty.top
                                            : top >= dirty.top && bottom <= dirty.bottom;
    RunData run;
    auto flush = [&]() {
      if (run.first != nullptr) emit(run, x, y);
      run = RunData{};
    };
    for (int i = 0; i < line.GetItemCount(); ++i) {
      TextLineItem* item = line.GetItem(i);
      // Counted before the visibility test, so the shown item limit means the same items whatever
      // the clip. A limit of 0 shows everything.
      ++walked;
      const bool shown = m_nShownItemCount == 0 || walked <= m_nShownItemCount;
      if (item->kind == kTextItemObject) {
        // An image ends the run, so the text after it starts again from its own left edge.
        flush();
        if (auto* image = static_cast<RichLineImageItem*>(item); image->element != nullptr)
          image->element->SetVisible(shown ? 1 : 0);
        continue;
      }
      if (!visible || !shown || !IsRichLineCharKind(item->kind)) {
        flush();
        continue;
      }
      const auto* character = static_cast<const TextCharItem*>(item);
      COLORREF color = character->color;
      // The hover colour replaces the item's own before runs are compared, so a hovered link
      // separates from text of its normal colour.
      if (IsLinkWithKey(item, m_nHoverLinkKey) && m_nHoverLinkKey != 0)
        color = static_cast<const TextLinkCharItem*>(item)->value2;
      if (run.first != nullptr && (run.first->font != character->font || run.color != color)) flush();
      if (run.first == nullptr) {
        run.first = character;
        run.color = color;
        run.lineTop = top;
      }
      if (IsSelected(l, i)) {
        // The text size before adding the character is its index in the run. With the third and
        // fourth characters selected, selFirst is 2 and selAfter is 4.
        if (run.selFirst < 0) run.selFirst = static_cast<int>(run.text.size());
        run.selAfter = static_cast<int>(run.text.size()) + 1;
      }
      run.text += character->character;
    }
    // Runs end with their line, because a run has a single lineTop.
    flush();
  }
  return 0;
}

void CRichLineElement::FillRunRecord(TextDrawRecord& record, const RunData& run, int x, int y,
                                     const RECT& clip) const {
  record = TextDrawRecord{};
  record.x = run.first->left + x;
  // A character's top is relative to its line, so the line top and the element's y are both added.
  // The clip is passed on unchanged, since it is already in the coordinates x and y lead to.
  record.y = run.first->top + run.lineTop + y;
  record.clip = clip;
  if (run.first->font != nullptr) {
    if (const LOGFONTW* font = run.first->font->GetLogFont()) record.font = *font;
  }
  record.textColor = run.color;
  record.selectTextColor = kDefaultSelectTextColor;
  record.selectBgColor = kDefaultSelectBgColor;
  record.alpha = m_byTextAlpha;
}

void CRichLineElement::PrepareTextObject(IEditTextModel* model, const RunData& run) const {
  model->SetText(run.text.c_str());
  if (run.first->font != nullptr) model->SetFont(run.first->font);
  // The selection is set even when there is none, because Draw uses one model for all runs and
  // would otherwise keep the previous run's.
  if (run.selFirst < 0)
    model->SetSelection(kNoTextPosition, kNoTextPosition);
  else
    model->SetSelection(TextPosition{0, run.selFirst}, TextPosition{0, run.selAfter});
}

int CRichLineElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (canvas == nullptr || clip == nullptr) return 0;
  return WalkRuns(x, y, *clip, [&](const RunData& run, int dx, int dy) {
    // Tested inside the callback, so that without a model the walk still updates the images and
    // gives its result.
    if (m_pTextObject == nullptr) return;
    TextDrawRecord record;
    FillRunRecord(record, run, dx, dy, *clip);
    PrepareTextObject(m_pTextObject, run);
    if (ITextDrawer* drawer = FindTextDrawer(canvas, m_pTextObject)) drawer->DrawText(canvas, m_pTextObject, &record);
  });
}

int CRichLineElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 1;
  WalkRuns(x, y, clip, [&](const RunData& run, int dx, int dy) {
    // Each run needs its own model and record here: the list keeps the pair, and a shared model
    // would be overwritten by the next run.
    auto* model = dynamic_cast<IEditTextModel*>(list->AddTextModel(kPaintRecordTextModelKind));
    auto* record = static_cast<TextDrawRecord*>(list->NewRecord(kRichLineDrawRecordKind));
    if (model == nullptr || record == nullptr) return;
    FillRunRecord(*record, run, dx, dy, clip);
    PrepareTextObject(model, run);
    list->ReservePairs(list->GetPairCount() + 1);
    list->AddPair(static_cast<ITextModelBase*>(model), record);
  });
  // The result is 1 whatever the walk returned, even for a clip that lies inside an image.
  return 1;
}

}  // namespace Orvic
