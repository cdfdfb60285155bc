// What the RichEdit2 tests share: RichEdit2 controls made as a layout makes them under a
// windowed root, in the text module's fixed test face at 20 pixels (10 pixels a character),
// the content's elements by kind and text, and the lines the shared logger heard.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"
#include "controls/richtext/rich_edit2/RichEdit2Keys.h"
#include "orvic/IImageElements.h"
#include "orvic/IRichEdit2.h"
#include "share/CConsoleLogger.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"
#include "text/richtext/CRichLayoutElement.h"
#include "text/richtext/RichTextElement.h"

namespace OrvicTest {

// One element of the content: its kind and its text (U+000A for a line break).
using RichEdit2Piece = std::pair<int, std::wstring>;

class RichEdit2Fixture : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot({{L"Width", L"240"}, {L"Height", L"120"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
    DefaultSharedServices().DefaultLogger().Clear();
  }
  void TearDown() override {
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // A RichEdit2 of 200 x 100 at (0, 0) of the root.
  int MakeEdit(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"200"}, {L"Height", L"100"},
                        {L"LogFont", kTestFontText}};
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Rich" + std::to_wstring(m_made.size());
    m_edit = CreateControl(kRichEdit2CtrlId, name.c_str(), Control(m_root), texts);
    return m_edit;
  }
  // The pictures of images are recording elements from here on: their size is what they are
  // given.
  void UseRecordedPictures() {
    m_recordingImages = true;
    // The rich text image element's picture is an image host.
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      return id == kImageHostId ? &m_images.emplace_back() : nullptr;
    };
  }
  Orvic::CTRichEdit2Core* Core() { return CoreOf<Orvic::CTRichEdit2Core>(m_edit); }
  IRichEdit2* Edit() { return dynamic_cast<IRichEdit2*>(Control(m_edit)); }
  Orvic::CRichLayoutElement* Content() { return dynamic_cast<Orvic::CRichLayoutElement*>(Core()->GetTextElement()); }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, m_edit);
  }
  // Applies typed properties to the core as the wrapper would.
  template <class TFill>
  void Apply(TFill fill) {
    Orvic::CPropertySetHolder set;
    fill(set.Get());
    Core()->SetProperty(set.Get());
  }
  // The content's elements in order.
  std::vector<RichEdit2Piece> Pieces() {
    std::vector<RichEdit2Piece> pieces;
    Orvic::CRichLayoutElement* content = Content();
    for (int i = 0; i < content->GetElementCount(); ++i) {
      const Orvic::RichTextElement* element = content->GetElement(i);
      std::wstring text;
      element->GetText(text, element->GetStart(), element->GetEnd());
      pieces.emplace_back(element->GetKind(), text);
    }
    return pieces;
  }
  // The whole plain text.
  std::wstring TextOf() {
    const int length = Edit()->GetTextLength();
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    if (length > 0) {
      EXPECT_EQ(Edit()->GetText(text.data(), length + 1, 0, length - 1), length + 1);
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
  }
  // The first element of a kind, null when none.
  template <class TElement>
  TElement* First(int kind) {
    Orvic::CRichLayoutElement* content = Content();
    for (int i = 0; i < content->GetElementCount(); ++i) {
      if (content->GetElement(i)->GetKind() == kind) return dynamic_cast<TElement*>(content->GetElement(i));
    }
    return nullptr;
  }
  static std::vector<std::wstring> LoggedLines() {
    std::vector<std::wstring> lines;
    for (const auto& line : DefaultSharedServices().DefaultLogger().GetLines()) lines.push_back(line.text);
    return lines;
  }
  static std::vector<RecordedScriptCall> Calls(const char* function) {
    return DefaultRecordingScriptHost().GetCallsTo(function);
  }
  // The integer arguments after the script object, as a script heard them.
  static std::vector<std::int64_t> Ints(const RecordedScriptCall& call) {
    std::vector<std::int64_t> values;
    for (std::size_t i = 1; i < call.args.size(); ++i) values.push_back(call.args[i].integer);
    return values;
  }

  int m_root = 0;
  int m_edit = 0;
};

}  // namespace OrvicTest
