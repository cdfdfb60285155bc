// What the rich edit tests share: rich edits made as a layout makes them under a windowed root,
// in the text module's fixed test face at 20 pixels (10 pixels a character, 25 a line), and a
// listener that keeps the values of the events a rich edit fires.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/richtext/rich_edit/CTRichEditCore.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IRichEdit.h"
#include "orvic/IScrollContent.h"
#include "support/RecordingScriptHost.h"
#include "text/richtext/CRichLineElement.h"

namespace OrvicTest {

// One event a rich edit fired, with the values its set carried.
struct RichEditHeard {
  std::uint32_t key = 0;
  std::uint32_t linkId = 0;
  int width = -1;
  int height = -1;
  // The link events' range and the right click's point and link place; the offset change's
  // offset; the auto-scroll announcement's value.
  int start = -1;
  int end = -1;
  POINT point{-1, -1};
  POINT linkPlace{-1, -1};
  int offset = -1;
  int autoScroll = -1;
};

class RichEditEventLog final : public IControlEventListener {
 public:
  void OnEvent(int, std::uint32_t eventKey, IPropertySet* set) override {
    RichEditHeard event;
    event.key = eventKey;
    if (set != nullptr) {
      event.linkId = static_cast<std::uint32_t>(set->GetDWord(Orvic::kSetKeyRELinkId, 0));
      event.width = set->GetInt(kSetKeyContentWidth, 0);
      event.height = set->GetInt(kSetKeyContentHeight, 0);
      event.start = set->GetInt(Orvic::kSetKeyRELinkStart, -1);
      event.end = set->GetInt(Orvic::kSetKeyRELinkEnd, -1);
      event.point = POINT{set->GetInt(Orvic::kSetKeyREPointX, -1), set->GetInt(Orvic::kSetKeyREPointY, -1)};
      event.linkPlace = POINT{set->GetInt(Orvic::kSetKeyRELinkLeft, -1), set->GetInt(Orvic::kSetKeyRELinkTop, -1)};
      event.offset = set->GetInt(Orvic::kSetKeyREVerticalOffset, -1);
      event.autoScroll = set->GetInt(Orvic::kPropRichEditAutoScrollScreen, -1);
    }
    heard.push_back(event);
  }
  std::vector<RichEditHeard> Of(std::uint32_t key) const {
    std::vector<RichEditHeard> found;
    for (const RichEditHeard& event : heard) {
      if (event.key == key) found.push_back(event);
    }
    return found;
  }
  std::vector<RichEditHeard> heard;
};

class RichEditFixture : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot({{L"Width", L"240"}, {L"Height", L"120"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // A rich edit of 200 x 100 at (0, 0) of the root.
  int MakeEdit(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"0"},           {L"YOffset", L"0"},        {L"Width", L"200"},
                        {L"Height", L"100"},          {L"LogFont", kTestFontText}, {L"DefaultSize", L"-20"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Edit" + std::to_wstring(m_made.size());
    return CreateControl(kRichEditCtrlId, name.c_str(), Control(m_root), texts);
  }
  Orvic::CTRichEditCore* Core(int id) { return CoreOf<Orvic::CTRichEditCore>(id); }
  IRichEdit* Edit(int id) { return dynamic_cast<IRichEdit*>(Control(id)); }
  Orvic::CRichLineElement* Lines(int id) { return dynamic_cast<Orvic::CRichLineElement*>(Core(id)->GetTextElement()); }
  // The control's whole text.
  std::wstring TextOf(int id) {
    IRichEdit* edit = Edit(id);
    const int length = edit->GetTextLength();
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    if (length > 0) {
      EXPECT_EQ(edit->GetText(text.data(), length + 1, 0, length), 1);
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
  }
  // The item at a line and column of the content; null outside.
  Orvic::TextLineItem* ItemAt(int id, int line, int column) {
    return Core(id)->GetTextElement()->GetItem(TextPosition{line, column});
  }
  // A message to the control as the control manager hands it over; the handled flag.
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, int x = 0, int y = 0) {
    LRESULT result = 0;
    const LPARAM point = static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF));
    return m_manager->DispatchControlMessage(message, wParam, point, &result, id);
  }
  // Listens to the events of the keys on a control.
  void Listen(int id, std::initializer_list<std::uint32_t> keys) {
    for (std::uint32_t key : keys) Core(id)->AddEventListener(key, &m_events);
  }

  int m_root = 0;
  RichEditEventLog m_events;
};

}  // namespace OrvicTest
