// The components of other modules that the product's services make through the factory,
// served by stand-ins: the drawing components of the drawing selector's table (recording image
// and text drawers), the paint-record drawers, the canvases of the three formats (recording
// canvases), the image factories and frame players, the image engine component (a recording
// cookie pool), the font engines, the kind-1 text model and the object pool's two kinds.
// Installed as a recording factory's route, the set answers its own ids with new stand-ins,
// answers null for ids a test marks unavailable, and sends every other id to the product module.
// The set owns every stand-in it made; they end with it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "RecordingFactory.h"
#include "StandInComponent.h"

namespace OrvicTest {

class StandInComponents {
 public:
  // What a stand-in id is made as.
  enum class Kind {
    Plain,
    FontEngine,
    TextModel,
    Canvas,
    ImageDrawer,
    TextDrawer,
    RecordDrawer,
    ImageFactory,
    FramePlayer,
    CookiePool,
    ImageLoader,
    EffectText
  };

  // Knows the drawing components, the paint-record drawers, the canvases, the image factories
  // of the engine codes, the frame players, the image engine component (1196), the font
  // engines, the kind-1 model and the pool kinds under the ids the product uses.
  StandInComponents();
  ~StandInComponents();
  StandInComponents(const StandInComponents&) = delete;
  StandInComponents& operator=(const StandInComponents&) = delete;

  // Makes the factory create through this set.
  void Install(RecordingFactory& factory);
  // The factory's answer for an id: null when unavailable, a new stand-in for a known id, else
  // the product module's component.
  IComponent* Create(std::uint32_t componentId);

  // Serves componentId with stand-ins of a kind (a text model answers modelKind, a canvas
  // modelKind as its pixel format, an image factory hands out images of kind modelKind).
  void Add(std::uint32_t componentId, Kind kind, int modelKind = 0);
  // Makes the factory answer null for the id (any id, the product's too) until switched back.
  void SetUnavailable(std::uint32_t componentId, bool unavailable);

  // The stand-ins made for an id so far, in order.
  std::vector<IStandIn*> Made(std::uint32_t componentId) const;
  // The number made for an id, and how many of them have been released at least once.
  int CountMade(std::uint32_t componentId) const;
  int CountReleased(std::uint32_t componentId) const;
  // Every stand-in made so far, in order.
  const std::vector<std::unique_ptr<IStandIn>>& All() const { return m_made; }

 private:
  struct Entry {
    Kind kind = Kind::Plain;
    int modelKind = 0;
  };

  std::map<std::uint32_t, Entry> m_kinds;
  std::set<std::uint32_t> m_unavailable;
  std::vector<std::unique_ptr<IStandIn>> m_made;
};

}  // namespace OrvicTest
