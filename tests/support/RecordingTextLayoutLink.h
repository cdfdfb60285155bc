// A text layout for tests of the rich text document: records every call with what the
// document held while it ran (the relayout start, the range being selected), as the layout
// that owns the document reads them.
#pragma once

#include <vector>

#include "text/richtext/ITextLayoutLink.h"
#include "text/richtext/RichTextDocument.h"

namespace OrvicTest {

class RecordingTextLayoutLink final : public Orvic::ITextLayoutLink {
 public:
  struct Call {
    bool relayout = false;  // Relayout, else UpdateRowSelection
    int fromChange = -1;    // Relayout's argument
    int relayoutStart = -1;
    int selectionStart = -1;
    int selectionEnd = -1;
  };

  explicit RecordingTextLayoutLink(Orvic::RichTextDocument& document) : m_document(document) {
    document.SetLayout(this);
  }
  virtual ~RecordingTextLayoutLink() { m_document.SetLayout(nullptr); }

  void Relayout(int fromChange) override { calls.push_back(Read(true, fromChange)); }
  void UpdateRowSelection() override { calls.push_back(Read(false, -1)); }

  int CountRelayouts() const {
    int count = 0;
    for (const Call& call : calls) count += call.relayout ? 1 : 0;
    return count;
  }

  std::vector<Call> calls;

 private:
  Call Read(bool relayout, int fromChange) const {
    return Call{relayout, fromChange, m_document.GetRelayoutStart(), m_document.GetSelectionStart(),
                m_document.GetSelectionEnd()};
  }

  Orvic::RichTextDocument& m_document;
};

}  // namespace OrvicTest
