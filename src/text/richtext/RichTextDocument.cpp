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

RichTextDocument::~RichTextDocument() { Clear(); }

void RichTextDocument::Clear() {
  DeleteDocumentElements(m_elements);
  m_groups.clear();
  m_matches.clear();
}

// ---- lookup ----

RichTextElement* RichTextDocument::GetElement(int index) const {
  if (m_elements.empty()) return nullptr;
  const int last = static_cast<int>(m_elements.size()) - 1;
  return m_elements[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// The ends never decrease (an empty element ends where its predecessor does), so the first
// element ending at or after position is the first one holding it.
int RichTextDocument::IndexAt(int position) const {
  if (position < 0 || m_elements.empty()) return -1;
  const auto found = std::lower_bound(m_elements.begin(), m_elements.end(), position,
                                      [](const RichTextElement* element, int p) { return element->GetEnd() < p; });
  if (found == m_elements.end() || (*found)->GetStart() > position) return -1;
  return static_cast<int>(found - m_elements.begin());
}

RichTextElement* RichTextDocument::ElementAt(int position) const {
  if (position < 0 || m_elements.empty()) return nullptr;
  const int index = IndexAt(position);
  return index >= 0 ? m_elements[static_cast<std::size_t>(index)] : m_elements.back();
}

int RichTextDocument::IndexOf(const RichTextElement* element) const {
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
    m_nRelayoutStart = position;
    // The element holding position splits and the one after it may take the last new one.
    KeepTailFrom(index + 2);
    changed = InsertAfter(taken, position, index);
  } else {
    m_nRelayoutStart = position;
    changed = std::max(0, GetElementCount() - 1);
    AppendAll(taken);
  }
  Reindex(changed);
  return result;
}

int RichTextDocument::InsertAfter(ElementList& elements, int position, int index) {
  RichTextElement* holder = m_elements[static_cast<std::size_t>(index)];
  RichTextElement* tail = holder->SplitAfter(position);
  // Split, the holder's tail takes the seam: the element after it stays as it was.
  if (tail != nullptr && m_tail.count > 0) m_tail.count = std::max(0, m_nCountBefore - index - 1);
  const std::size_t next = static_cast<std::size_t>(index) + 1;
  RichTextElement* follower = tail != nullptr ? tail : next < m_elements.size() ? m_elements[next] : nullptr;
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
  if (tail != nullptr) elements.push_back(tail);
  m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(next), elements.begin(), elements.end());
  if (!elements.empty()) {
    const int lastIndex = index + static_cast<int>(elements.size());
    const RichTextElement* last = m_elements[static_cast<std::size_t>(lastIndex)];
    if (last->GetKind() != kRichTextLineBreak && last->IsEmpty() != 0) EraseAt(lastIndex);
  }
  return index;
}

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
  const int changed = std::max(0, GetElementCount() - 1);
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
  settings->SetString(kRichTextTextId, text);
  auto* run = new RichTextFontElement();
  if (run == nullptr) return 0;
  run->LoadFromPropertySet(settings);
  InsertElements({run}, position);
  return 0;
}

void RichTextDocument::EraseAt(int index) {
  const auto at = m_elements.begin() + index;
  delete *at;
  m_elements.erase(at);
}

bool RichTextDocument::EraseIfGone(int index) {
  const RichTextElement* element = m_elements[static_cast<std::size_t>(index)];
  if (element->GetKind() != kRichTextImage && element->IsEmpty() == 0) return false;
  EraseAt(index);
  return true;
}

int RichTextDocument::DeleteRange(int first, int last) {
  if (first == -1 && last == -1) {
    m_nRelayoutStart = 0;
    Clear();
    Reindex(0);
    return 0;
  }
  if (IsValidPosition(first) == 0 || IsValidPosition(last) == 0 || first > last) return 0;
  const int a = IndexAt(first);
  const int b = IndexAt(last);
  if (a < 0 || b < 0) return 0;
  if (first > 0) m_nRelayoutStart = first - 1;
  // The elements holding the range change, and the one after them may merge into the one before.
  KeepTailFrom(a == b ? a + 1 : b + 2);
  int changed = a;
  if (a == b) {
    m_elements[static_cast<std::size_t>(a)]->DeleteRange(first, last);
    EraseIfGone(a);
  } else {
    for (int i = a + 1; i < b; ++i) delete m_elements[static_cast<std::size_t>(i)];
    m_elements.erase(m_elements.begin() + a + 1, m_elements.begin() + b);
    RichTextElement* head = m_elements[static_cast<std::size_t>(a)];
    RichTextElement* rest = m_elements[static_cast<std::size_t>(a) + 1];
    head->DeleteRange(first, head->GetEnd());
    rest->DeleteRange(rest->GetStart(), last);
    // The later one first, so that a keeps its index.
    EraseIfGone(a + 1);
    const bool headGone = EraseIfGone(a);
    const int before = headGone ? a - 1 : a;
    const int after = before + 1;
    if (before >= 0 && after < GetElementCount() &&
        m_elements[static_cast<std::size_t>(before)]->Merge(m_elements[static_cast<std::size_t>(after)], 1) != 0) {
      EraseAt(after);
    }
    changed = std::max(0, before);
  }
  Reindex(changed);
  return 0;
}

// ---- selection, text and markup ----

int RichTextDocument::SetSelection(int first, int last) {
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
  if (m_pLayout != nullptr) m_pLayout->UpdateRowSelection();
  m_nSelStart = m_nSelEnd = -1;
  return -1;
}

std::wstring& RichTextDocument::GetText(std::wstring& out, int first, int last) const {
  out.clear();
  if (IsValidPosition(first) == 0 || IsValidPosition(last) == 0 || first > last) return out;
  const int a = IndexAt(first);
  const int b = IndexAt(last);
  if (a < 0 || b < 0) return out;
  std::wstring piece;
  for (int i = a; i <= b; ++i) {
    const RichTextElement* element = m_elements[static_cast<std::size_t>(i)];
    const int from = i == a ? first : i == b ? element->GetStart() : -1;
    const int to = i == b ? last : i == a ? element->GetEnd() : -1;
    element->GetText(piece, from, to);
    out += piece;
  }
  return out;
}

int RichTextDocument::GetAllText(const RichTextMarkupDefaults* defaults, wchar_t* buffer, int size) const {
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
  if (buffer == nullptr) return length;
  const int copied = std::clamp(size, 0, length);
  markup.copy(buffer, static_cast<std::size_t>(copied));
  return copied;
}

// ---- copying ----

void RichTextDocument::CopyElements(int first, int last, std::vector<RichTextElement*>& out) const {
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
  out.insert(out.end(), m_elements.begin() + a + 1, m_elements.begin() + b);
  RichTextElement* rest = m_elements[static_cast<std::size_t>(b)];
  if (RichTextElement* copy = rest->CopyRange(rest->GetStart(), last)) out.push_back(copy);
}

// ---- search ----

void RichTextDocument::BuildGroups() {
  m_groups.clear();
  ElementList group;
  for (RichTextElement* element : m_elements) {
    if (DocumentTextElement(element) != nullptr) {
      group.push_back(element);
    } else if (!group.empty()) {
      m_groups.push_back(std::move(group));
      group.clear();
    }
  }
  if (!group.empty()) m_groups.push_back(std::move(group));
}

void RichTextDocument::CollectMatches(const std::wstring& text) {
  m_matches.clear();
  std::wstring joined;
  for (const ElementList& group : m_groups) {
    joined.clear();
    for (const RichTextElement* element : group) joined += DocumentTextElement(element)->GetTextRef();
    const int start = group.front()->GetStart();
    for (std::size_t at = joined.find(text); at != std::wstring::npos; at = joined.find(text, at + text.size())) {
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
  m_nCurrentMatch = (m_nCurrentMatch + 1) % static_cast<int>(m_matches.size());
  return first;
}

void RichTextDocument::ApplyProperties(IPropertySet* set) {
  for (RichTextElement* element : m_elements) element->LoadFromPropertySet(set);
}

// ---- renumbering ----

// The elements before from keep their numbers: every change starts at or after it.
void RichTextDocument::Reindex(int from) {
  const std::size_t start = static_cast<std::size_t>(std::clamp(from, 0, GetElementCount()));
  int end = start > 0 ? m_elements[start - 1]->GetEnd() : -1;
  for (std::size_t i = start; i < m_elements.size(); ++i) {
    const int length = m_elements[i]->GetLength();
    m_elements[i]->SetRange(end + 1, end + length);
    end += length;
  }
  if (m_tail.count > 0) {
    m_tail.elementShift = GetElementCount() - m_nCountBefore;
    m_tail.charShift = LastEnd() - m_nEndBefore;
  }
  if (m_pLayout != nullptr) m_pLayout->Relayout(1);
  m_nGroupsStale = 1;
  m_nRelayoutStart = -1;
  m_tail = UnchangedTail{};
}

void RichTextDocument::KeepTailFrom(int firstKept) {
  m_nCountBefore = GetElementCount();
  m_nEndBefore = LastEnd();
  m_tail = UnchangedTail{std::max(0, m_nCountBefore - firstKept), 0, 0};
}

}  // namespace Orvic
