// What a rich text document tells the text layout that owns it: the layout reads the
// document's relayout start and stored selection while these calls run.
#pragma once

namespace Orvic {

struct ITextLayoutLink {
  // Lays the rows out again: with fromChange 1 from the row holding the document's relayout
  // start (after an edit), with 0 from the first row.
  virtual void Relayout(int fromChange) = 0;
  // Gives the rows the selected parts of the document's stored selection ((-1, -1) clears them).
  virtual void UpdateRowSelection() = 0;

 protected:
  ~ITextLayoutLink() = default;
};

}  // namespace Orvic
