// The lines of a text element in per-line mode: each line of the element's model measured on
// its own, stacked by the line step and aligned left, centred or right within the widest
// line. The list draws through a text model of its own that holds one line at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvic/ITextModel.h"
#include "orvic/WinTypes.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

struct TextLineEntry {
  std::wstring text;
  RECT box{};
  int width = 0;
  int offset = 0;  // how far the alignment moved the box right
};

class TextLineList {
 public:
  // Takes a drawing model of kind 2 from the object pool (none when it cannot be made).
  explicit TextLineList(int lineStep);
  // Gives the drawing model back.
  ~TextLineList();
  TextLineList(const TextLineList&) = delete;
  TextLineList& operator=(const TextLineList&) = delete;

  // Measures every line of model with its font and aligns the lines (0 left, 1 centre,
  // 2 right; other modes leave them unaligned). Nothing for a null model.
  void Rebuild(IEditTextModel* model, int alignment);

  const std::vector<std::unique_ptr<TextLineEntry>>& Entries() const { return m_entries; }
  IEditTextModel* DrawingModel() const { return m_pDrawModel; }
  int GetLineStep() const { return m_nLineStep; }
  int GetWidestWidth() const { return m_nWidest; }

 private:
  void Append(std::unique_ptr<TextLineEntry> entry);
  void Align(int alignment);

  TraceContext m_trace{0};
  std::vector<std::unique_ptr<TextLineEntry>> m_entries;
  IEditTextModel* m_pDrawModel = nullptr;
  int m_nLineStep = 0;
  int m_nWidest = 0;
};

}  // namespace Orvic
