/*
 * Measures each line of a model with that model's font, stacks the lines in rows of one fixed step
 * and shifts them within the widest one. A rebuild drops the old entries, appends the new ones
 * while the widest width grows, and aligns last. The drawing model lives as long as the list and
 * takes no part in measuring.
 */
#include "scene/text_elements/TextLineList.h"

#include <algorithm>
#include <cwchar>

#include "orvic/IFontEngine.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

TextLineList::TextLineList(int lineStep) : m_pDrawModel(CreateTextModel(kEditTextModelKind)), m_nLineStep(lineStep) {}

TextLineList::~TextLineList() { ReleaseTextModel(m_pDrawModel); }

void TextLineList::Rebuild(IEditTextModel* model, int alignment) {
  m_entries.clear();
  m_nWidest = 0;
  if (model == nullptr) return;
  IFontObject* font = model->GetFont();
  const int count = model->GetLineCount();
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_unique<TextLineEntry>();
    const wchar_t* text = model->GetLineText(i, nullptr, nullptr);
    if (text != nullptr) entry->text = text;
    // Without a font the width is 0, yet the line keeps its row.
    entry->width = font != nullptr ? font->GetTextWidth(entry->text.c_str(), static_cast<int>(entry->text.size())) : 0;
    entry->box.right = entry->width;
    Append(std::move(entry));
  }
  // Must follow the loop: the widest width is final only after the last append.
  Align(alignment);
}

void TextLineList::Append(std::unique_ptr<TextLineEntry> entry) {
  m_nWidest = std::max(m_nWidest, entry->width);
  m_entries.push_back(std::move(entry));
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    m_entries[i]->box.top = static_cast<LONG>(i) * m_nLineStep;
    m_entries[i]->box.bottom = static_cast<LONG>(i + 1) * m_nLineStep;
  }
}

void TextLineList::Align(int alignment) {
  for (const auto& entry : m_entries) {
    int wanted = 0;
    switch (alignment) {
      case 0:
        wanted = 0;
        break;
      case 1:
        // Integer division rounds down: widest 100 and width 41 give 29.
        wanted = (m_nWidest - entry->width) / 2;
        break;
      case 2:
        wanted = m_nWidest - entry->width;
        break;
      default:
        // Unknown modes forget the offset without moving the box.
        entry->offset = 0;
        continue;
    }
    // Only the difference from the offset already applied moves the box.
    const int shift = wanted - entry->offset;
    entry->box.left += shift;
    entry->box.right += shift;
    entry->offset = wanted;
  }
}

}  // namespace Orvic
