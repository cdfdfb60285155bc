#include "StandInComponents.h"

#include <algorithm>

#include "StandInFontEngine.h"
#include "StandInTextModel.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/ITextModel.h"

namespace OrvicTest {

namespace {

// The drawing components of the drawing selector's table.
constexpr std::uint32_t kDrawingComponentIds[] = {212,  338,  828,  803,  804,  814,  815,       843,      920,
                                                  976,  1193, 1194, 1240, 1241, 1360, 1361, 0x1000014, 0x1000012};
// The font engines of engine numbers 0 to 6.
constexpr std::uint32_t kFontEngineIds[] = {344, 1032, 975, 1195, 1242, 1362, 0x1000011};

}  // namespace

StandInComponents::StandInComponents() {
  for (const std::uint32_t id : kDrawingComponentIds) Add(id, Kind::Plain);
  Add(kImageEngineComponentId, Kind::Plain);
  for (const std::uint32_t id : kFontEngineIds) Add(id, Kind::FontEngine);
  Add(kProvidedTextModelId, Kind::TextModel, kProvidedModelKind);
  Add(kPooledEditTextModelId, Kind::TextModel, kEditTextModelKind);
  Add(kPooledRichTextModelId, Kind::TextModel, kRichTextModelKind);
}

StandInComponents::~StandInComponents() = default;

void StandInComponents::Install(RecordingFactory& factory) {
  factory.SetRoute([this](std::uint32_t componentId) { return Create(componentId); });
}

IComponent* StandInComponents::Create(std::uint32_t componentId) {
  if (m_unavailable.count(componentId) != 0) return nullptr;
  const auto known = m_kinds.find(componentId);
  if (known == m_kinds.end()) {
    CreateComponentFn create = ProductModuleEntries::Get().createComponent;
    return create != nullptr ? create(componentId, 0) : nullptr;
  }
  std::unique_ptr<IStandIn> made;
  switch (known->second.kind) {
    case Kind::Plain:
      made = std::make_unique<StandInComponent>(componentId);
      break;
    case Kind::FontEngine:
      made = std::make_unique<StandInFontEngine>(componentId);
      break;
    case Kind::TextModel:
      made = std::make_unique<StandInTextModel>(componentId, known->second.modelKind);
      break;
  }
  IComponent* component = made->AsComponent();
  m_made.push_back(std::move(made));
  return component;
}

void StandInComponents::Add(std::uint32_t componentId, Kind kind, int modelKind) {
  m_kinds[componentId] = Entry{kind, modelKind};
}

void StandInComponents::SetUnavailable(std::uint32_t componentId, bool unavailable) {
  if (unavailable) {
    m_unavailable.insert(componentId);
  } else {
    m_unavailable.erase(componentId);
  }
}

std::vector<IStandIn*> StandInComponents::Made(std::uint32_t componentId) const {
  std::vector<IStandIn*> made;
  for (const auto& standIn : m_made) {
    if (standIn->AsComponent()->GetComponentId() == componentId) made.push_back(standIn.get());
  }
  return made;
}

int StandInComponents::CountMade(std::uint32_t componentId) const {
  return static_cast<int>(Made(componentId).size());
}

int StandInComponents::CountReleased(std::uint32_t componentId) const {
  const std::vector<IStandIn*> made = Made(componentId);
  return static_cast<int>(
      std::count_if(made.begin(), made.end(), [](const IStandIn* standIn) { return !standIn->Releases().empty(); }));
}

}  // namespace OrvicTest

