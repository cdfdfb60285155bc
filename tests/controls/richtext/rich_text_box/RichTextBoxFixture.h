// What the rich text box tests share: boxes made as a layout makes them under a windowed root,
// in the text module's fixed test face at 20 pixels (10 pixels a character, 25 a row), and a
// listener that keeps the content offsets and sizes a box reports.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/richtext/rich_text_box/CTRichTextBoxCore.h"
#include "controls/richtext/rich_text_box/RichTextBoxKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IRichTextBox.h"
#include "orvic/IScrollContent.h"
#include "support/RecordingScriptHost.h"
#include "text/richtext/CRichLayoutElement.h"
#include "text/richtext/RichTextElement.h"

namespace OrvicTest {

// One event a box fired: its key and the two values of the set (offset x, y or width, height).
struct RichTextBoxHeard {
  std::uint32_t key = 0;
  int first = -1;
  int second = -1;
};

class RichTextBoxEventLog final : public IControlEventListener {
 public:
  void OnEvent(int, std::uint32_t eventKey, IPropertySet* set) override {
    RichTextBoxHeard event;
    event.key = eventKey;
    if (set != nullptr && eventKey == kEventKeyContentSizeChanged) {
      event.first = set->GetInt(kSetKeyContentWidth, -1);
      event.second = set->GetInt(kSetKeyContentHeight, -1);
    } else if (set != nullptr && eventKey == kEventKeyContentOffsetChanged) {
      event.first = set->GetInt(kSetKeyContentOffsetX, -1);
      event.second = set->GetInt(kSetKeyContentOffsetY, -1);
    }
    heard.push_back(event);
  }
  std::vector<RichTextBoxHeard> Of(std::uint32_t key) const {
    std::vector<RichTextBoxHeard> found;
    for (const RichTextBoxHeard& event : heard) {
      if (event.key == key) found.push_back(event);
    }
    return found;
  }
  std::vector<RichTextBoxHeard> heard;
};

// Sets a box's font and colours to what they are: its content is written out and built again.
inline void SetTheSameFont(IRichTextBox& box) {
  LOGFONTW font{};
  COLORREF text = 0;
  COLORREF link = 0;
  COLORREF hover = 0;
  box.GetFont(&font, &text, &link, &hover);
  box.SetFont(&font, &text, &link, &hover);
}

class RichTextBoxFixture : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot({{L"Width", L"240"}, {L"Height", L"120"}});
    ASSERT_NE(m_root, 0);
  }

  // A box of 200 x 100 at (0, 0) of the root in the test face, wrapping at its width.
  int MakeBox(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"},  {L"Width", L"200"},
                        {L"Height", L"100"}, {L"MaxWidth", L"200"}, {L"LogFont", kTestFontText}};
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Box" + std::to_wstring(m_made.size());
    return CreateControl(kRichTextBoxCtrlId, name.c_str(), Control(m_root), texts);
  }
  Orvic::CTRichTextBoxCore* Core(int id) { return CoreOf<Orvic::CTRichTextBoxCore>(id); }
  IRichTextBox* Box(int id) { return dynamic_cast<IRichTextBox*>(Control(id)); }
  Orvic::CRichLayoutElement* Content(int id) {
    return dynamic_cast<Orvic::CRichLayoutElement*>(Core(id)->GetTextElement());
  }
  // The kinds of the content's elements, in order.
  std::vector<int> Kinds(int id) {
    std::vector<int> kinds;
    Orvic::CRichLayoutElement* content = Content(id);
    for (int i = 0; i < content->GetElementCount(); ++i) kinds.push_back(content->GetElement(i)->GetKind());
    return kinds;
  }
  // The content written back as markup.
  std::wstring Markup(int id) {
    IRichTextBox* box = Box(id);
    const int length = box->GetHtmlString(nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    if (length > 0) {
      EXPECT_EQ(box->GetHtmlString(text.data(), length), length);
    }
    return text;
  }
  // The whole plain text.
  std::wstring TextOf(int id) {
    IRichTextBox* box = Box(id);
    const int length = box->GetTextLength();
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    if (length > 0) {
      EXPECT_EQ(box->GetText(text.data(), length + 1, 0, length), length + 1);
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
  }
  void Listen(int id) {
    for (std::uint32_t key : {kEventKeyContentSizeChanged, kEventKeyContentOffsetChanged})
      Core(id)->AddEventListener(key, &m_events);
  }

  int m_root = 0;
  RichTextBoxEventLog m_events;
};

}  // namespace OrvicTest
