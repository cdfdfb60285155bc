// Index: lookup; inserting and appending; typing and deleting; selection, text and markup;
// copying; search; renumbering.
#include "text/richtext/RichTextDocument.h"

#include <algorithm>
#include <cstddef>

#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"
#include "text/richtext/ITextLayoutLink.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/RichTextTextElement.h"

namespace Orvic {

namespace {

// The text of a font run or a link; null for the other kinds.
const RichTextTextElement* DocumentTextElement(const RichTextElement* element) {
  const int kind = element->GetKind();
  if (kind != kRichTextFontRun && kind != kRichTextLink) return nullptr;
  return dynamic_cast<const RichTextTextElement*>(element);
}

// Takes the non-null elements out of the caller's vector, which is left empty.
std::vector<RichTextElement*> TakeDocumentElements(std::vector<RichTextElement*>& given) {
  std::vector<RichTextElement*> taken;
  taken.reserve(given.size());
  for (RichTextElement* element : given) {
    if (element != nullptr) taken.push_back(element);
  }
  given.clear();
  return taken;
}

void DeleteDocumentElements(std::vector<RichTextElement*>& elements) {
  for (RichTextElement* element : elements) delete element;
  elements.clear();
}

}  // namespace

// The layout is not told: Clear neither renumbers nor calls Relayout.
RichTextDocument::~RichTextDocument() { Clear(); }

void RichTextDocument::Clear() {
  DeleteDocumentElements(m_elements);
  // With the old owed start left in place, EndAt and SettleElements would add stale characters to
  // whatever elements come in next.
  m_nOwedFrom = 0x7FFFFFFF;
  m_nOwedCharacters = 0;
  m_groups.clear();
  m_matches.clear();
}

// ---- lookup ----

RichTextElement* RichTextDocument::GetElement(int index) const {
  if (m_elements.empty()) return nullptr;
  const int last = static_cast<int>(m_elements.size()) - 1;
  const int at = std::clamp(index, 0, last);
  // The caller reads the element's range directly, so what it owes has to be added before it is
  // handed out.
  SettleElements(at);
  return m_elements[static_cast<std::size_t>(at)];
}

// The ends never decrease (an empty element ends where its predecessor does), so the first
// element ending at or after position is the first one holding it.
int RichTextDocument::IndexAt(int position) const {
  // Halves the index range by EndAt, which counts owed characters without touching the elements.
  // With ends 4, 9, 9 (the third element empty), position 9 gives index 1 and position 10 gives
  // -1.
  if (position < 0 || m_elements.empty()) return -1;
  int low = 0;
  int high = GetElementCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (EndAt(middle) < position)
      low = middle + 1;
    else
      high = middle;
  }
  if (low >= GetElementCount()) return -1;
  // GetStart does not include owed characters, unlike EndAt, so the element is settled before its
  // start is compared.
  SettleElements(low);
  if (m_elements[static_cast<std::size_t>(low)]->GetStart() > position) return -1;
  return low;
}

RichTextElement* RichTextDocument::ElementAt(int position) const {
  if (position < 0 || m_elements.empty()) return nullptr;
  const int index = IndexAt(position);
  return GetElement(index >= 0 ? index : GetElementCount() - 1);
}

int RichTextDocument::IndexOf(const RichTextElement* element) const {
  // Compares pointers only, from the front, so a deleted element's address can be asked about
  // without being followed.
  const auto found = std::find(m_elements.begin(), m_elements.end(), element);
  return found == m_elements.end() ? -1 : static_cast<int>(found - m_elements.begin());
}

int RichTextDocument::HasElement(const RichTextElement* element) const {
  return element != nullptr && IndexOf(element) >= 0 ? 1 : 0;
}

int RichTextDocument::CountElements(int kind) const {
  if (kind != kRichTextFontRun && kind != kRichTextLink && kind != kRichTextImage) return -1;
  return static_cast<int>(std::count_if(m_elements.begin(), m_elements.end(),
                                        [kind](const RichTextElement* element) { return element->GetKind() == kind; }));
}

int RichTextDocument::IsValidPosition(int position) const {
  return !m_elements.empty() && position >= 0 && position <= LastEnd() ? 1 : 0;
}

// ---- inserting and appending ----

int RichTextDocument::InsertElements(std::vector<RichTextElement*>&& elements, int position) {
  ElementList taken = TakeDocumentElements(elements);
  // The lengths are summed before any merge or delete, since the new elements may be gone
  // afterwards. Runs of 3 and 2 characters after position 4 give 9.
  int result = position;
  for (const RichTextElement* element : taken) result += element->GetLength();
  if (taken.empty()) return result;
  if (!m_elements.empty() && position < -1) {
    // No character stands there: the elements handed over are not kept.
    DeleteDocumentElements(taken);
    return result;
  }
  int changed = 0;
  if (!m_elements.empty() && position == -1) {
    m_nRelayoutStart = position;
    // The first element may take the last new one into its front.
    SettleElements(1);
    KeepTailFrom(1);
    if (m_elements.front()->Merge(taken.back(), 0) != 0) {
      delete taken.back();
      taken.pop_back();
    }
    m_elements.insert(m_elements.begin(), taken.begin(), taken.end());
  } else if (!m_elements.empty() && position < LastEnd()) {
    const int index = IndexAt(position);
    if (index < 0) {
      DeleteDocumentElements(taken);
      return result;
    }
    // Set before the change and read by the layout inside Reindex, which puts it back to -1.
    m_nRelayoutStart = position;
    // The element holding position splits and the one after it may take the last new one.
    SettleElements(index + 2);
    KeepTailFrom(index + 2);
    // The answer is the holder's index: its length may have changed, so numbering starts again
    // with it. The tail noted just above lets Reindex stop early.
    changed = InsertAfter(taken, position, index);
  } else {
    // This value lasts only for an empty document; otherwise AppendAll replaces it with the old
    // last end.
    m_nRelayoutStart = position;
    changed = std::max(0, GetElementCount() - 1);
    // Everything is settled before elements are added at the end; if some still owed, the new ones
    // would fall into the owing part too.
    SettleElements(changed);
    AppendAll(taken);
  }
  Reindex(changed);
  return result;
}

// Puts the elements between holder and follower, merging at each seam where the kinds allow it.
// The element ranges stay at their old numbers throughout; Reindex renews them afterwards.
// Elements must not be empty.
int RichTextDocument::InsertAfter(ElementList& elements, int position, int index) {
  RichTextElement* holder = m_elements[static_cast<std::size_t>(index)];
  // Null when the holder cannot be split there; the follower is then the next element in the list,
  // if there is one.
  RichTextElement* tail = holder->SplitAfter(position);
  // Split, the holder's tail takes the seam: the element after it stays as it was.
  if (tail != nullptr && m_tail.count > 0) m_tail.count = std::max(0, m_nCountBefore - index - 1);
  const std::size_t next = static_cast<std::size_t>(index) + 1;
  RichTextElement* follower = tail != nullptr ? tail : next < m_elements.size() ? m_elements[next] : nullptr;
  // With two or more elements each seam has its own candidate, so both merges are tried. Removing
  // the front still leaves at least one element for back().
  if (elements.size() >= 2) {
    if (holder->Merge(elements.front(), 1) != 0) {
      delete elements.front();
      elements.erase(elements.begin());
    }
    if (follower != nullptr && follower->Merge(elements.back(), 0) != 0) {
      delete elements.back();
      elements.pop_back();
    }
  } else if (holder->Merge(elements.front(), 1) != 0) {
    DeleteDocumentElements(elements);
    // The split is undone: the tail goes back where it came from.
    if (tail != nullptr && holder->Merge(tail, 1) != 0) {
      delete tail;
      tail = nullptr;
    }
  } else if (follower != nullptr && follower->Merge(elements.front(), 0) != 0) {
    DeleteDocumentElements(elements);
  }
  // A tail that was not merged back goes in behind the new elements, so the text after position
  // keeps its place.
  if (tail != nullptr) elements.push_back(tail);
  m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(next), elements.begin(), elements.end());
  if (!elements.empty()) {
    // The elements went in from index + 1, so with index 3 and two elements the last one is at 5.
    const int lastIndex = index + static_cast<int>(elements.size());
    const RichTextElement* last = m_elements[static_cast<std::size_t>(lastIndex)];
    // A line break covers a position of its own and is kept whatever IsEmpty answers. The erased
    // element is not part of the unchanged tail, so the tail count still holds.
    if (last->GetKind() != kRichTextLineBreak && last->IsEmpty() != 0) EraseAt(lastIndex);
  }
  return index;
}

// Needs a non-empty list, as it reads the front; both callers check. Of three elements whose first
// merges into the last old one, it answers 2. Renumbering is left to the caller.
int RichTextDocument::AppendAll(ElementList& elements) {
  if (!m_elements.empty()) {
    m_nRelayoutStart = LastEnd();
    if (m_elements.back()->Merge(elements.front(), 1) != 0) {
      delete elements.front();
      elements.erase(elements.begin());
    }
  }
  m_elements.insert(m_elements.end(), elements.begin(), elements.end());
  return static_cast<int>(elements.size());
}

int RichTextDocument::AppendElements(std::vector<RichTextElement*>&& elements) {
  ElementList taken = TakeDocumentElements(elements);
  if (taken.empty()) return 0;
  // Numbering restarts at the old last element, because it may grow by the merge.
  const int changed = std::max(0, GetElementCount() - 1);
  SettleElements(changed);
  const int appended = AppendAll(taken);
  Reindex(changed);
  return appended;
}

// ---- typing and deleting ----

int RichTextDocument::InsertChar(wchar_t character, int position, IPropertySet* set) {
  // A null character would make an empty run.
  if (character == L'\0') return 0;
  CPropertySet own;
  IPropertySet* settings = set != nullptr ? set : &own;
  const wchar_t text[2] = {character, L'\0'};
  // The character is written into the set first, so that one load gives the run its text together
  // with the settings the set holds.
  settings->SetString(kRichTextTextId, text);
  auto* run = new RichTextFontElement();
  if (run == nullptr) return 0;
  run->LoadFromPropertySet(settings);
  InsertElements({run}, position);
  return 0;
}

// Later elements move down one index and no range is renewed, so callers handle the higher index
// first and run Reindex at the end.
void RichTextDocument::EraseAt(int index) {
  const auto at = m_elements.begin() + index;
  delete *at;
  m_elements.erase(at);
}

bool RichTextDocument::EraseIfGone(int index) {
  const RichTextElement* element = m_elements[static_cast<std::size_t>(index)];
  // An image covers a single position, so a deleted range that touches it covers it whole: it goes
  // without asking IsEmpty.
  if (element->GetKind() != kRichTextImage && element->IsEmpty() == 0) return false;
  EraseAt(index);
  return true;
}

int RichTextDocument::DeleteRange(int first, int last) {
  if (first == -1 && last == -1) {
    // Set before Clear and Reindex, because the layout reads it during the Relayout call in
    // Reindex.
    m_nRelayoutStart = 0;
    Clear();
    Reindex(0);
    return 0;
  }
  if (IsValidPosition(first) == 0 || IsValidPosition(last) == 0 || first > last) return 0;
  const int a = IndexAt(first);
  const int b = IndexAt(last);
  if (a < 0 || b < 0) return 0;
  // The position before the gap still exists after the deletion, whereas first may not.
  if (first > 0) m_nRelayoutStart = first - 1;
  // The elements holding the range change, and the one after them may merge into the one before.
  SettleElements(b + 2);
  // Inside one element no neighbours are merged, so everything from a + 1 on is unchanged. Over
  // several, the element at b + 1 may be merged away, so the tail starts one later.
  KeepTailFrom(a == b ? a + 1 : b + 2);
  int changed = a;
  if (a == b) {
    m_elements[static_cast<std::size_t>(a)]->DeleteRange(first, last);
    EraseIfGone(a);
  } else {
    // Removing the elements between puts the one from b at a + 1. Deleting 3..11 from runs 0..4,
    // 5..9 and 10..14 cuts 3..4 and 10..11 and drops the middle run; if the rest merge, one run
    // covers 0..5.
    for (int i = a + 1; i < b; ++i) delete m_elements[static_cast<std::size_t>(i)];
    m_elements.erase(m_elements.begin() + a + 1, m_elements.begin() + b);
    RichTextElement* head = m_elements[static_cast<std::size_t>(a)];
    RichTextElement* rest = m_elements[static_cast<std::size_t>(a) + 1];
    // Ranges still carry the numbers from before the deletion, so first and last can be used on
    // both elements as given.
    head->DeleteRange(first, head->GetEnd());
    rest->DeleteRange(rest->GetStart(), last);
    // The later one first, so that a keeps its index.
    EraseIfGone(a + 1);
    const bool headGone = EraseIfGone(a);
    // If the head went, the seam lies between a - 1 and whatever now stands at a; otherwise
    // between a and a + 1. When the rest went too, that later element is the one that stood at b +
    // 1.
    const int before = headGone ? a - 1 : a;
    const int after = before + 1;
    if (before >= 0 && after < GetElementCount() &&
        m_elements[static_cast<std::size_t>(before)]->Merge(m_elements[static_cast<std::size_t>(after)], 1) != 0) {
      EraseAt(after);
    }
    // Before is -1 when the first element went; numbering then starts at 0.
    changed = std::max(0, before);
  }
  Reindex(changed);
  return 0;
}

// ---- selection, text and markup ----

int RichTextDocument::SetSelection(int first, int last) {
  // The elements' own starts and ends are passed on below, so all of them must be up to date.
  SettleElements(GetElementCount() - 1);
  const bool valid = IsValidPosition(first) != 0 && IsValidPosition(last) != 0;
  // Callers pass ordered ranges; a reversed one is left alone rather than guessed at.
  if (valid && first > last) return -1;
  if (valid) {
    m_nSelStart = first;
    m_nSelEnd = last;
    const int a = IndexAt(first);
    const int b = IndexAt(last);
    if (a == b) {
      m_elements[static_cast<std::size_t>(a)]->SetSelectionRange(first, last);
    } else {
      m_elements[static_cast<std::size_t>(a)]->SetSelectionRange(first, m_elements[static_cast<std::size_t>(a)]->GetEnd());
      for (int i = a + 1; i < b; ++i) {
        RichTextElement* element = m_elements[static_cast<std::size_t>(i)];
        element->SetSelectionRange(element->GetStart(), element->GetEnd());
      }
      m_elements[static_cast<std::size_t>(b)]->SetSelectionRange(m_elements[static_cast<std::size_t>(b)]->GetStart(), last);
    }
  } else {
    for (RichTextElement* element : m_elements) element->SetSelectionRange(-1, -1);
    m_nSelStart = m_nSelEnd = -1;
  }
  // The layout reads the stored selection during this call, so it is reset only afterwards; the
  // elements keep their own parts.
  if (m_pLayout != nullptr) m_pLayout->UpdateRowSelection();
  m_nSelStart = m_nSelEnd = -1;
  return -1;
}

std::wstring& RichTextDocument::GetText(std::wstring& out, int first, int last) const {
  SettleElements(GetElementCount() - 1);
  out.clear();
  if (IsValidPosition(first) == 0 || IsValidPosition(last) == 0 || first > last) return out;
  const int a = IndexAt(first);
  const int b = IndexAt(last);
  if (a < 0 || b < 0) return out;
  std::wstring piece;
  for (int i = a; i <= b; ++i) {
    const RichTextElement* element = m_elements[static_cast<std::size_t>(i)];
    // Only the end elements are limited by first or last. Those between lie wholly inside the
    // range and are asked with (-1, -1).
    const int from = i == a ? first : i == b ? element->GetStart() : -1;
    const int to = i == b ? last : i == a ? element->GetEnd() : -1;
    element->GetText(piece, from, to);
    out += piece;
  }
  return out;
}

int RichTextDocument::GetAllText(const RichTextMarkupDefaults* defaults, wchar_t* buffer, int size) const {
  SettleElements(GetElementCount() - 1);
  std::wstring markup;
  for (const RichTextElement* element : m_elements) {
    const RichTextTextElement* text = defaults != nullptr ? DocumentTextElement(element) : nullptr;
    if (text != nullptr) {
      text->WriteMarkupWithDefaults(markup, *defaults);
    } else {
      element->WriteMarkup(markup);
    }
  }
  const int length = static_cast<int>(markup.size());
  // A caller can ask for the length with a null buffer and then call again with enough room. With
  // 120 characters and size 50, 50 are copied and 50 is the answer, so the answer does not show
  // that text was cut off.
  if (buffer == nullptr) return length;
  // A negative size counts as 0.
  const int copied = std::clamp(size, 0, length);
  markup.copy(buffer, static_cast<std::size_t>(copied));
  return copied;
}

// ---- copying ----

void RichTextDocument::CopyElements(int first, int last, std::vector<RichTextElement*>& out) const {
  SettleElements(GetElementCount() - 1);
  if (first < 0 || IsValidPosition(first) == 0 || IsValidPosition(last) == 0 || first > last) return;
  const int a = IndexAt(first);
  const int b = IndexAt(last);
  if (a < 0 || b < 0) return;
  RichTextElement* head = m_elements[static_cast<std::size_t>(a)];
  if (a == b) {
    if (RichTextElement* copy = head->CopyRange(first, last)) out.push_back(copy);
    return;
  }
  if (RichTextElement* copy = head->CopyRange(first, head->GetEnd())) out.push_back(copy);
  // These pointers stay owned by the document and dangle once it deletes the elements. An end
  // whose CopyRange gives null is left out, so a position in out does not by itself tell a copy
  // from an original.
  out.insert(out.end(), m_elements.begin() + a + 1, m_elements.begin() + b);
  RichTextElement* rest = m_elements[static_cast<std::size_t>(b)];
  if (RichTextElement* copy = rest->CopyRange(rest->GetStart(), last)) out.push_back(copy);
}

// ---- search ----

void RichTextDocument::BuildGroups() {
  // Groups hold plain pointers into the document, so they are good only until the next change;
  // Reindex marks them stale for that reason.
  SettleElements(GetElementCount() - 1);
  m_groups.clear();
  ElementList group;
  for (RichTextElement* element : m_elements) {
    if (DocumentTextElement(element) != nullptr) {
      // An image or a line break closes the group. Empty groups are not stored, which lets
      // CollectMatches read front() unchecked.
      group.push_back(element);
    } else if (!group.empty()) {
      m_groups.push_back(std::move(group));
      group.clear();
    }
  }
  if (!group.empty()) m_groups.push_back(std::move(group));
}

void RichTextDocument::CollectMatches(const std::wstring& text) {
  SettleElements(GetElementCount() - 1);
  m_matches.clear();
  std::wstring joined;
  for (const ElementList& group : m_groups) {
    joined.clear();
    // Joining the runs of a group finds text that crosses from one run into the next.
    for (const RichTextElement* element : group) joined += DocumentTextElement(element)->GetTextRef();
    const int start = group.front()->GetStart();
    // The search goes on behind each match, so matches do not overlap: "aa" in "aaaa" is found at
    // 0 and 2. An empty text would not advance; FindNext turns it away.
    for (std::size_t at = joined.find(text); at != std::wstring::npos; at = joined.find(text, at + text.size())) {
      // Each character counts as one position. In a group starting at 10 with "abcabc", "bc" is
      // found at 1 and 4 and gives (11, 12) and (14, 15).
      const int first = start + static_cast<int>(at);
      m_matches.emplace_back(first, first + static_cast<int>(text.size()) - 1);
    }
  }
}

int RichTextDocument::FindNext(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return -1;
  if (m_nGroupsStale != 0) {
    BuildGroups();
    m_nGroupsStale = 0;
    // Match positions from before the change no longer apply; -1 forces a new collection even for
    // the same text.
    m_nCurrentMatch = -1;
  }
  if (m_groups.empty()) return -1;
  if (m_nCurrentMatch < 0 || m_nCurrentMatch >= static_cast<int>(m_matches.size()) || m_searchText != text) {
    m_searchText = text;
    CollectMatches(m_searchText);
    m_nCurrentMatch = m_matches.empty() ? -1 : 0;
  }
  if (m_nCurrentMatch < 0) return -1;
  const auto [first, last] = m_matches[static_cast<std::size_t>(m_nCurrentMatch)];
  SetSelection(first, last);
  // Moves on to the match for the next call, wrapping at the end: with three matches the calls
  // select 0, 1, 2, then 0 again.
  m_nCurrentMatch = (m_nCurrentMatch + 1) % static_cast<int>(m_matches.size());
  return first;
}

void RichTextDocument::ApplyProperties(IPropertySet* set) {
  SettleElements(GetElementCount() - 1);
  for (RichTextElement* element : m_elements) element->LoadFromPropertySet(set);
}

// ---- renumbering ----

// The elements before from keep their numbers: every change starts at or after it. The
// elements the change left alone keep their ranges and owe the characters they moved by.
void RichTextDocument::Reindex(int from) {
  const int count = GetElementCount();
  // Without a known unchanged tail every element from from on is numbered again.
  if (m_tail.count <= 0) SettleElements(count - 1);
  // The elements that owed before the change are past it: they moved by the elements it added.
  const bool owed = m_nOwedFrom < m_nCountBefore && m_tail.count > 0;
  // The owed start moves with the element count: 7 becomes 9 when 10 elements grow to 12. The
  // value 0x7FFFFFFF for "none" is not below the old count, so it is not added to, which could
  // overflow.
  const int owedFrom = owed ? m_nOwedFrom + count - m_nCountBefore : count;
  const int firstKept = m_tail.count > 0 ? count - m_tail.count : count;
  const std::size_t start = static_cast<std::size_t>(std::clamp(from, 0, firstKept));
  // Must be read before m_nOwedFrom is reset below, as EndAt depends on it.
  int end = start > 0 ? EndAt(static_cast<int>(start) - 1) : -1;
  for (std::size_t i = start; i < static_cast<std::size_t>(firstKept); ++i) {
    const int length = m_elements[i]->GetLength();
    // An empty element after end 4 gets 5..4, so its end equals its predecessor's and IndexAt
    // passes over it; one of length 3 gets 5..7.
    m_elements[i]->SetRange(end + 1, end + length);
    end += length;
  }
  m_nOwedFrom = 0x7FFFFFFF;
  if (firstKept < count) {
    // The first kept element's range is what it was before the change, with what it owed.
    const int owedBefore = firstKept >= owedFrom ? m_nOwedCharacters : 0;
    // New start less old start. If three characters went into a run 0..4 and the next element
    // stood at 5..9, end is 7 and the shift is 8 - 5 = 3.
    const int shift = end + 1 - (m_elements[static_cast<std::size_t>(firstKept)]->GetStart() + owedBefore);
    m_tail.elementShift = count - m_nCountBefore;
    m_tail.charShift = shift;
    if (!owed) {
      m_nOwedFrom = firstKept;
      m_nOwedCharacters = shift;
    } else {
      // Elements between the change and the first that owed owe this change alone: they take
      // it now; the rest owe both.
      const int both = std::max(firstKept, owedFrom);
      // Only one start and one amount are stored, so two different debts cannot stand side by
      // side. If elements from 9 owe 2 and a change shifts those from 5 by 1, 5 to 8 take 1 now
      // and those from 9 owe 3.
      for (int i = firstKept; i < both; ++i) {
        RichTextElement* element = m_elements[static_cast<std::size_t>(i)];
        element->SetRange(element->GetStart() + shift, element->GetEnd() + shift);
      }
      m_nOwedCharacters += shift;
      m_nOwedFrom = both;
    }
  }
  if (m_nOwedFrom == 0x7FFFFFFF) m_nOwedCharacters = 0;
  // Runs while the relayout start and the tail are still set; both are cleared only after it
  // returns.
  if (m_pLayout != nullptr) m_pLayout->Relayout(1);
  m_nGroupsStale = 1;
  m_nRelayoutStart = -1;
  // An append notes no tail of its own, so one left over from this change would be taken for its
  // tail.
  m_tail = UnchangedTail{};
}

// Const because reading needs it too: the ranges change, but the positions they stand for do not.
// If elements from 3 owe 2, settling 5 adds 2 to elements 3, 4 and 5 and leaves 6 as the first
// that owes.
void RichTextDocument::SettleElements(int index) const {
  const int last = std::min(index, GetElementCount() - 1);
  if (m_nOwedFrom > last) return;
  for (int i = m_nOwedFrom; i <= last; ++i) {
    RichTextElement* element = m_elements[static_cast<std::size_t>(i)];
    element->SetRange(element->GetStart() + m_nOwedCharacters, element->GetEnd() + m_nOwedCharacters);
  }
  m_nOwedFrom = last + 1;
  // Nothing owes any more, so the "none" value comes back; a start equal to the count would catch
  // the next element added.
  if (m_nOwedFrom >= GetElementCount()) {
    m_nOwedFrom = 0x7FFFFFFF;
    m_nOwedCharacters = 0;
  }
}

// Call it after SettleElements and before the list changes, since it records the old count. Of 10
// elements with firstKept 5, 5 are kept; a firstKept past the end gives 0, and Reindex then
// numbers everything from the change on.
void RichTextDocument::KeepTailFrom(int firstKept) {
  m_nCountBefore = GetElementCount();
  m_tail = UnchangedTail{std::max(0, m_nCountBefore - firstKept), 0, 0};
}

}  // namespace Orvic
