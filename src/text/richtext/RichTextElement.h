// The base of the second-generation rich text elements: font runs, links, images and line
// breaks. The document owns the elements in order and gives each the range of document
// positions it covers (both ends inclusive, -1 until placed); the element operations read that
// range but never move it. Every operation of the base does nothing or answers 0, null or
// empty; the kinds override what they do.
#pragma once

#include <string>

#include "orvic/IScene.h"
#include "orvic/WinTypes.h"
#include "runtime/memory/ModuleMemory.h"

struct IPropertySet;

namespace Orvic {

struct IPellCanvas;
class PaintRecordList;

class RichTextElement : public ModuleAllocated {
 public:
  explicit RichTextElement(int kind) : m_nKind(kind) {}
  virtual ~RichTextElement() = default;
  RichTextElement(const RichTextElement&) = delete;
  RichTextElement& operator=(const RichTextElement&) = delete;

  // Draws the positions first..last at (x, y) on target, nothing outside clip.
  virtual void Draw(IPellCanvas* target, int x, int y, int first, int last, const RECT& clip);
  // Keeps the positions up to position and answers a new element (the caller's) holding the
  // rest; null when the element cannot be split there.
  virtual RichTextElement* SplitAfter(int position);
  // Takes other's content after (append 1) or before (append 0) its own; 1 when merged, else 0.
  // Other stays as it was: the caller deletes it.
  virtual int Merge(RichTextElement* other, int append);
  // A new element (the caller's) holding the positions first..last; null when out of range.
  virtual RichTextElement* CopyRange(int first, int last);
  // Removes the positions first..last; nothing when out of range.
  virtual void DeleteRange(int first, int last);
  // 1 when other could be merged into this element.
  virtual int CanMerge(const RichTextElement* other) const;
  // Reads the element's settings from set (absent keys are skipped); nothing for null.
  virtual void LoadFromPropertySet(IPropertySet* set);
  // 1 when the element shows nothing.
  virtual int IsEmpty() const { return 1; }
  // The width of the positions first..last; 0 when out of range.
  virtual int MeasureRange(int first, int last) const;
  // The number of positions the element covers.
  virtual int GetLength() const { return 0; }
  virtual int GetHeight() const { return 0; }
  virtual int GetWidth() const { return 0; }
  // The text of the positions first..last into out (replaced).
  virtual void GetText(std::wstring& out, int first, int last) const;
  // Appends the element written as markup in its plain form; nothing for the base.
  virtual void WriteMarkup(std::wstring& out) const;
  virtual void SetAlpha(BYTE alpha);
  // Adds the element's paint records for first..last at (x, y) to list and writes its (drawer,
  // record) pairs into pairs, *count holding the room on entry and the pairs written on exit;
  // 0 when nothing was added.
  virtual int CollectPaintRecords(PaintRecordList* list, PaintRecordPair* pairs, int* count, int x, int y, int first,
                                  int last, const RECT& clip);

  int GetKind() const { return m_nKind; }
  int GetStart() const { return m_nStart; }
  int GetEnd() const { return m_nEnd; }
  // The document places the element.
  void SetRange(int start, int end) {
    m_nStart = start;
    m_nEnd = end;
  }
  int GetSelectionStart() const { return m_nSelStart; }
  int GetSelectionEnd() const { return m_nSelEnd; }
  // The part of the element in the document's selection; -1, -1 for none.
  void SetSelectionRange(int start, int end) {
    m_nSelStart = start;
    m_nSelEnd = end;
  }
  int GetHorzAlign() const { return m_nHorzAlign; }
  int GetVertAlign() const { return m_nVertAlign; }
  void SetHorzAlign(int align) { m_nHorzAlign = align; }
  void SetVertAlign(int align) { m_nVertAlign = align; }

 protected:
  // Whether position lies in the element's placed range.
  bool Contains(int position) const { return position >= m_nStart && position <= m_nEnd && m_nStart >= 0; }
  // Whether first..last is a range inside the element.
  bool ContainsRange(int first, int last) const { return Contains(first) && Contains(last) && first <= last; }

  int m_nKind;
  int m_nStart = -1;
  int m_nEnd = -1;
  int m_nSelStart = -1;
  int m_nSelEnd = -1;
  int m_nHorzAlign = 0;
  int m_nVertAlign = 0;
};

}  // namespace Orvic
