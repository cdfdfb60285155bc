// The elements of one second-generation rich text in order, with the character positions they
// cover: every element covers GetLength positions, the first from 0, each next one right after
// the previous one (an image and a line break one each). The document inserts, appends, types,
// deletes, selects, reads back as text or markup, copies and searches; after every change it
// renumbers its elements and asks its linked layout to lay the rows out again from the first
// changed position. It owns every element it holds and deletes them through their destructor.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/memory/ModuleMemory.h"
#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextMarkupWriter.h"

struct IPropertySet;

namespace Orvic {

struct ITextLayoutLink;

class RichTextDocument : public ModuleAllocated {
 public:
  RichTextDocument() = default;
  ~RichTextDocument();
  RichTextDocument(const RichTextDocument&) = delete;
  RichTextDocument& operator=(const RichTextDocument&) = delete;

  // The layout that lays the document out (not owned); null unlinks it.
  void SetLayout(ITextLayoutLink* layout) { m_pLayout = layout; }
  // Deletes every element and forgets the search groups and matches (the search text and the
  // current match stay); no renumbering, the layout empties its rows itself.
  void Clear();

  // The element at index, the last for an index past the end, the first for a negative one;
  // null when the document is empty.
  RichTextElement* GetElement(int index) const;
  // The first element holding position; the last when none holds it; null for a negative
  // position or an empty document.
  RichTextElement* ElementAt(int position) const;
  // The index of element; -1 when the document does not hold it.
  int IndexOf(const RichTextElement* element) const;
  // 1 when the document holds element (0 for null).
  int HasElement(const RichTextElement* element) const;
  // The number of font runs (kind 0), links (1) or images (2); -1 for any other kind.
  int CountElements(int kind) const;
  int GetElementCount() const { return static_cast<int>(m_elements.size()); }
  // 1 when the document is not empty and position lies between 0 and the last element's end.
  int IsValidPosition(int position) const;

  // Inserts the elements after the character at position (-1: in front), splitting the element
  // there and merging at both seams; answers position plus the new elements' lengths. The
  // document takes every element of the vector (those merged into a neighbour, or given with
  // a position below -1, it deletes) and empties it; null entries are skipped.
  int InsertElements(std::vector<RichTextElement*>&& elements, int position);
  // Appends the elements, the first merged into the last element when it can be; answers the
  // number of elements added. Takes the elements as InsertElements does.
  int AppendElements(std::vector<RichTextElement*>&& elements);
  // Stores the character under the text key in set (a set of its own for null) and inserts a
  // font run loaded from it after position; answers 0 (the caller moves its caret itself).
  int InsertChar(wchar_t character, int position, IPropertySet* set);
  // Deletes the characters first..last, merging the elements on both sides of a gap that
  // spans several; (-1, -1) empties the document. Nothing for invalid or reversed positions.
  // Answers 0.
  int DeleteRange(int first, int last);
  // Marks first..last as selected in its elements and has the layout update its rows; invalid
  // positions clear every element's selection; reversed positions change nothing. Answers -1.
  int SetSelection(int first, int last);
  // The text of first..last into out (replaced): images give their replacement text, line
  // breaks one U+000A; empty for invalid or reversed positions. Answers out.
  std::wstring& GetText(std::wstring& out, int first, int last) const;
  // The document as markup: font runs and links written against defaults (their plain form for
  // null), the rest in their plain form. With a buffer, copies the first size characters at
  // most (no terminator) and answers their count; without one, answers the whole length.
  int GetAllText(const RichTextMarkupDefaults* defaults, wchar_t* buffer, int size) const;
  // Appends to out the copies of first..last: the part of the first element and the part of
  // the last are new copies the caller deletes, the elements between are the document's own.
  // Nothing for a negative first, invalid or reversed positions.
  void CopyElements(int first, int last, std::vector<RichTextElement*>& out) const;
  // Selects the next occurrence of text (case-sensitive, never across an image or a line break,
  // cyclic over repeated calls with the same text) and answers its first position; -1 when there
  // is none, for null or empty text, or without text runs.
  int FindNext(const wchar_t* text);
  // Every element loads its settings from set, in order.
  void ApplyProperties(IPropertySet* set);

  // The position from which the layout must lay out again; -1 when none (read while Relayout runs).
  int GetRelayoutStart() const { return m_nRelayoutStart; }
  // What the change being laid out left alone (read while Relayout runs): the number of elements
  // at the end that are the ones the document held before, unchanged but for their numbers (0
  // when none or not known), and by how many elements and characters they moved.
  struct UnchangedTail {
    int count = 0;
    int elementShift = 0;
    int charShift = 0;
  };
  const UnchangedTail& GetUnchangedTail() const { return m_tail; }
  // The range being selected; -1 except while UpdateRowSelection runs.
  int GetSelectionStart() const { return m_nSelStart; }
  int GetSelectionEnd() const { return m_nSelEnd; }

 private:
  using ElementList = std::vector<RichTextElement*>;

  // The index of the first element holding position; -1 when none does.
  int IndexAt(int position) const;
  int LastEnd() const { return m_elements.empty() ? -1 : EndAt(GetElementCount() - 1); }
  // Elements after an edit move with it: rather than every such element at each edit, the
  // characters they moved by are kept once, from the first element that owes them, and given
  // to an element when the document hands it out or changes near it. Settling index gives the
  // elements up to index what they owe.
  void SettleElements(int index) const;
  // The element's end with what it owes added.
  int EndAt(int index) const {
    return m_elements[static_cast<std::size_t>(index)]->GetEnd() + (index >= m_nOwedFrom ? m_nOwedCharacters : 0);
  }
  // Numbers the elements from index from on, has the layout lay out again from the relayout
  // start and marks the search groups stale.
  void Reindex(int from);
  // Notes, before a change, that the elements from index firstKept on are the ones it leaves
  // alone, with the count and the end they have before it.
  void KeepTailFrom(int firstKept);
  // Inserts elements after position, inside the element at index; answers the first index that
  // changed.
  int InsertAfter(ElementList& elements, int position, int index);
  // Appends elements after merging the first into the last element; answers the count added.
  int AppendAll(ElementList& elements);
  // Deletes and removes the element at index.
  void EraseAt(int index);
  // Deletes element[index] when it is empty or an image, removing it; answers whether it went.
  bool EraseIfGone(int index);
  // Groups the consecutive font runs and links for the search.
  void BuildGroups();
  // Every occurrence of text in the groups, in order.
  void CollectMatches(const std::wstring& text);

  ElementList m_elements;
  // The elements from m_nOwedFrom on are m_nOwedCharacters further on than their ranges say.
  mutable int m_nOwedFrom = 0x7FFFFFFF;
  mutable int m_nOwedCharacters = 0;
  int m_nRelayoutStart = -1;
  UnchangedTail m_tail;
  int m_nCountBefore = 0;
  int m_nSelStart = -1;
  int m_nSelEnd = -1;
  ITextLayoutLink* m_pLayout = nullptr;
  std::vector<ElementList> m_groups;
  std::vector<std::pair<int, int>> m_matches;
  int m_nCurrentMatch = -1;
  std::wstring m_searchText;
  int m_nGroupsStale = 0;
};

}  // namespace Orvic
