// What the text element tests share: the product module behind the factory (object pool, text
// models, drawing selector, font pool, configuration) with stand-ins for the other modules: a
// font engine that answers fixed-advance fonts and counts its requests, text drawers that keep
// each call's record and the model's text at the time of the call, and a text effect service
// that records its items.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IDrawers.h"
#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"
#include "runtime/StandInServiceFixture.h"
#include "support/FixedAdvanceFont.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingEffectService.h"
#include "support/NullScene.h"
#include "support/StandInComponent.h"

namespace OrvicTest {

// A font engine whose every font measures 10 px per ASCII character, 20 px per other one, with
// a line height of 25; one object per distinct font height and 3D flag.
class FixedFontEngine final : public TStandInComponent<IFontEngine> {
 public:
  using TStandInComponent<IFontEngine>::TStandInComponent;

  IFontObject* CreateFontObject(const TextDrawRecord* record, int use3D) override {
    if (record == nullptr) return nullptr;
    requests.push_back(record->font);
    auto& font = m_fonts[{record->font.lfHeight, use3D}];
    if (font == nullptr) font = std::make_unique<FixedAdvanceFont>();
    return font.get();
  }
  int ForwardText(const wchar_t*) override { return 0; }

  std::vector<LOGFONTW> requests;

 private:
  std::map<std::pair<int, int>, std::unique_ptr<FixedAdvanceFont>> m_fonts;
};

// A text drawer that keeps the record and the model's text of every call.
class TextCapturingDrawer final : public TStandInComponent<ITextDrawer> {
 public:
  struct Call {
    IEditTextModel* model = nullptr;
    std::wstring text;
    TextDrawRecord record{};
  };
  using TStandInComponent<ITextDrawer>::TStandInComponent;

  int DrawText(Orvic::IPellCanvas*, IEditTextModel* model, const TextDrawRecord* record) override {
    Call call;
    call.model = model;
    if (model != nullptr && model->GetText() != nullptr) call.text = model->GetText();
    if (record != nullptr) call.record = *record;
    calls.push_back(call);
    return answer;
  }

  std::vector<Call> calls;
  int answer = 1;
};

// The text drawers of the drawing selector's rows for text kinds 2 and 16.
inline bool IsTextDrawerId(std::uint32_t id) {
  for (std::uint32_t drawer : {338u, 804u, 815u, 976u, 1194u, 1241u, 1361u, 0x1000012u}) {
    if (id == drawer) return true;
  }
  return false;
}

class TextElementTest : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (IComponent* own = m_ownRoute ? m_ownRoute(id) : nullptr) return own;
      if (id == kFontEngine0Id || id == kFontEngine2Id) return m_engine.AsComponent();
      if (id == kTextEffectServiceId) return m_effects.AsComponent();
      if (IsTextDrawerId(id)) {
        if (m_noDrawers) return nullptr;
        auto& drawer = m_drawers[id];
        if (drawer == nullptr) drawer = std::make_unique<TextCapturingDrawer>(id);
        return drawer->AsComponent();
      }
      return m_standIns.Create(id);
    });
  }
  void TearDown() override {
    for (IComponent* component : m_made) component->Release(0);
    m_made.clear();
    StandInServiceTest::TearDown();
  }

  // A product component by id, released at the end of the test.
  template <class T>
  T* New(std::uint32_t componentId) {
    T* made = Make<T>(componentId);
    if (auto* component = dynamic_cast<IComponent*>(made)) m_made.push_back(component);
    return made;
  }

  // Every text drawer call so far.
  std::vector<TextCapturingDrawer::Call> DrawCalls() const {
    std::vector<TextCapturingDrawer::Call> calls;
    for (const auto& [id, drawer] : m_drawers) calls.insert(calls.end(), drawer->calls.begin(), drawer->calls.end());
    return calls;
  }

  FixedFontEngine m_engine{kFontEngine0Id};
  RecordingEffectService m_effects;
  std::map<std::uint32_t, std::unique_ptr<TextCapturingDrawer>> m_drawers;
  bool m_noDrawers = false;
  // A test's own answers, asked first; null sends the id on.
  std::function<IComponent*(std::uint32_t)> m_ownRoute;
  RecordingCanvas m_canvas{1};
  std::vector<IComponent*> m_made;
};

}  // namespace OrvicTest

namespace OrvicTest {

// A scene that counts the bounds its elements report.
class BoundsCountingScene final : public NullScene {
 public:
  void OnElementRectChanged(IVisualElement*, const RECT* bounds) override {
    ++reports;
    if (bounds != nullptr) last = *bounds;
  }
  int reports = 0;
  RECT last{};
};

// A face name as a LOGFONTW face field holds it.
inline std::u16string FaceOf(const LOGFONTW& font) {
  std::u16string face;
  for (char16_t unit : font.lfFaceName) {
    if (unit == u'\0') break;
    face.push_back(unit);
  }
  return face;
}

}  // namespace OrvicTest
