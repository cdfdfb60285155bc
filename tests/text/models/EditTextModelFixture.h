// What the edit text model tests share: a model made through the product module's entry as the
// factory makes it, the fixed-advance font, and helpers that read the rows back.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/FixedAdvanceFont.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "text/models/EditTextModel.h"

// Positions compare and print in test messages (found beside the global type).
inline bool operator==(TextPosition a, TextPosition b) { return a.line == b.line && a.column == b.column; }
inline std::ostream& operator<<(std::ostream& out, TextPosition p) {
  return out << "(" << p.line << ", " << p.column << ")";
}

namespace OrvicTest {


class EditTextModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(EnsureSharedServices(), nullptr);
    ASSERT_NE(ProductModuleEntries::Get().createComponent, nullptr);
    m_component = ProductModuleEntries::Get().createComponent(kEditTextModelId, 0);
    ASSERT_NE(m_component, nullptr);
    m_model = dynamic_cast<Orvic::EditTextModel*>(m_component);
    ASSERT_NE(m_model, nullptr);
  }
  void TearDown() override {
    if (m_component != nullptr) m_component->Release(0);
  }

  // A multi-line model with the font and the text.
  void MultiLine(const wchar_t* text) {
    m_model->SetMultiLine(TRUE);
    m_model->SetFont(&m_font);
    m_model->SetText(text);
  }

  std::vector<std::wstring> Rows() {
    std::vector<std::wstring> rows;
    for (int i = 0; i < m_model->GetLineCount(); ++i) rows.emplace_back(m_model->GetLineText(i, nullptr, nullptr));
    return rows;
  }
  std::wstring Text() { return m_model->GetText(); }
  SIZE Extent() {
    SIZE size{};
    m_model->GetTextExtent(&size);
    return size;
  }

  FixedAdvanceFont m_font;
  IComponent* m_component = nullptr;
  Orvic::EditTextModel* m_model = nullptr;
};

}  // namespace OrvicTest
