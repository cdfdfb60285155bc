/*
 * Makes test doubles by component id. The constructor fills a table from id to kind, Install
 * routes a factory's requests to Create, and Create builds the double that the table names. The
 * object stays owned here in m_made while the caller gets a plain pointer, so the counting methods
 * can still look at it after its release. Ids outside the table go to the module's own creation
 * function.
 */
#include "StandInComponents.h"

#include <algorithm>

#include "RecordingCanvas.h"
#include "RecordingCookiePool.h"
#include "RecordingDrawer.h"
#include "RecordingEffectTextElement.h"
#include "RecordingImageEngine.h"
#include "RecordingImageLoader.h"
#include "StandInFontEngine.h"
#include "StandInTextModel.h"
#include "orvic/IDrawers.h"
#include "orvic/IImageEngine.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/IPellCanvas.h"
#include "orvic/ITextModel.h"

namespace OrvicTest {

namespace {

// The drawing components of the drawing selector's table: the rows for image kinds, and the
// rows for the text model kinds 2 and 16.
constexpr std::uint32_t kImageDrawerIds[] = {212, 828, 803, 814, 843, 920, 1193, 1240, 1360, 0x1000014};
constexpr std::uint32_t kTextDrawerIds[] = {338, 804, 815, 976, 1194, 1241, 1361, 0x1000012};
constexpr std::uint32_t kRecordDrawerIds[] = {kFillRecordDrawerId, kFrameRecordDrawerId, kCaretLineRecordDrawerId,
                                              kGridLineRecordDrawerId, kCustomRecordDrawerId};
// The font engines of engine numbers 0 to 6.
constexpr std::uint32_t kFontEngineIds[] = {344, 1032, 975, 1195, 1242, 1362, 0x1000011};

}  // namespace

// The kinds Plain, ImageLoader and EffectText get no row here; Create makes them only for ids
// entered through a further Add.
StandInComponents::StandInComponents() {
  for (const std::uint32_t id : kImageDrawerIds) Add(id, Kind::ImageDrawer);
  for (const std::uint32_t id : kTextDrawerIds) Add(id, Kind::TextDrawer);
  for (const std::uint32_t id : kRecordDrawerIds) Add(id, Kind::RecordDrawer);
  Add(kNormalCanvasId, Kind::Canvas, kCanvasFormatNormal);
  Add(kChannel4CanvasId, Kind::Canvas, kCanvasFormatChannel4);
  Add(kThirdCanvasId, Kind::Canvas, kCanvasFormatThird);
  // The third argument lands in the entry's modelKind, which holds an image kind here, a canvas
  // format for canvases and a model kind for text models.
  for (const ImageEngineEntry& engine : kImageEngines) Add(engine.factoryId, Kind::ImageFactory, engine.imageKind);
  Add(kFramePlayerKind4Id, Kind::FramePlayer);
  Add(kFramePlayerId, Kind::FramePlayer);
  Add(kImageEngineComponentId, Kind::CookiePool);
  for (const std::uint32_t id : kFontEngineIds) Add(id, Kind::FontEngine);
  Add(kProvidedTextModelId, Kind::TextModel, kProvidedModelKind);
}

StandInComponents::~StandInComponents() = default;

// The route captures this, so the factory must not use it after this set has ended.
void StandInComponents::Install(RecordingFactory& factory) {
  factory.SetRoute([this](std::uint32_t componentId) { return Create(componentId); });
}

IComponent* StandInComponents::Create(std::uint32_t componentId) {
  // Checked before the table, so an id that would go to the module's creation function can be
  // refused as well. Nothing is added to m_made, and CountMade stays unchanged.
  if (m_unavailable.count(componentId) != 0) return nullptr;
  const auto known = m_kinds.find(componentId);
  if (known == m_kinds.end()) {
    // What this function creates is not kept in m_made, so Made and the counts do not see it and
    // its lifetime is not managed here.
    CreateComponentFn create = ProductModuleEntries::Get().createComponent;
    return create != nullptr ? create(componentId, 0) : nullptr;
  }
  std::unique_ptr<IStandIn> made;
  // A new Kind needs its own case: without one, made stays null and is dereferenced after the
  // switch.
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
    case Kind::Canvas:
      made = std::make_unique<RecordingCanvas>(componentId, known->second.modelKind);
      break;
    case Kind::ImageDrawer:
      made = std::make_unique<RecordingImageDrawer>(componentId);
      break;
    case Kind::TextDrawer:
      made = std::make_unique<RecordingTextDrawer>(componentId);
      break;
    case Kind::RecordDrawer:
      made = std::make_unique<RecordingRecordDrawer>(componentId);
      break;
    case Kind::ImageFactory:
      made = std::make_unique<RecordingImageFactory>(componentId, known->second.modelKind);
      break;
    case Kind::FramePlayer:
      made = std::make_unique<RecordingFramePlayer>(componentId);
      break;
    case Kind::CookiePool:
      made = std::make_unique<RecordingCookiePool>(componentId);
      break;
    case Kind::ImageLoader:
      made = std::make_unique<RecordingImageLoader>(componentId);
      break;
    case Kind::EffectText:
      made = std::make_unique<RecordingEffectTextElement>(componentId);
      break;
  }
  // Taken before the move, which leaves made null. The pointer stays valid as m_made grows, since
  // the vector moves only the owning pointers and not the objects.
  IComponent* component = made->AsComponent();
  m_made.push_back(std::move(made));
  return component;
}

void StandInComponents::Add(std::uint32_t componentId, Kind kind, int modelKind) {
  // Adding an id again replaces its entry, which affects later Create calls but not objects
  // already made.
  m_kinds[componentId] = Entry{kind, modelKind};
}

// Takes effect at the next Create; objects made earlier stay. Repeated calls do not add up, so one
// call with false makes the id available again.
void StandInComponents::SetUnavailable(std::uint32_t componentId, bool unavailable) {
  if (unavailable) {
    m_unavailable.insert(componentId);
  } else {
    m_unavailable.erase(componentId);
  }
}

// Returns the objects in creation order. They remain owned by this set, so the pointers must not
// be deleted or kept beyond it.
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

// Counts objects released at least once, not Release calls: of two objects, one released twice and
// the other not at all, the answer is 1.
int StandInComponents::CountReleased(std::uint32_t componentId) const {
  const std::vector<IStandIn*> made = Made(componentId);
  return static_cast<int>(
      std::count_if(made.begin(), made.end(), [](const IStandIn* standIn) { return !standIn->Releases().empty(); }));
}

}  // namespace OrvicTest

