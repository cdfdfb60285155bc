// What the tests of the state image, single image, icon with caption, image cell and state
// animation share: the image element fixture (pictures served under plain names, a recording
// canvas and element host) plus a scene that records the bounds elements report and hands
// out a recording UI clock, and the frame players the pictures started.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../frames/FrameElementTestBase.h"
#include "orvic/IImageEngine.h"
#include "orvic/IUIProperty.h"
#include "platform/Gdi.h"
#include "runtime/component/ComponentRegistry.h"

namespace OrvicTest {

// A scene that records every OnElementRectChanged.
class BoundsScene final : public NullScene {
 public:
  using NullScene::NullScene;
  void OnElementRectChanged(IVisualElement* element, const RECT* bounds) override {
    changes.emplace_back(element, bounds != nullptr ? *bounds : RECT{});
  }
  // The bounds reported for one element, in order.
  std::vector<RECT> ChangesOf(const void* element) const {
    std::vector<RECT> out;
    for (const auto& [changed, bounds] : changes)
      if (static_cast<const void*>(changed) == element) out.push_back(bounds);
    return out;
  }
  std::vector<std::pair<IVisualElement*, RECT>> changes;
};

// An element rectangle that shows the whole of any element in the tests.
inline constexpr RECT kWholeRect{0, 0, 10000, 10000};

class StateImageTestBase : public FrameElementTestBase {
 protected:
  // The frame player started for a picture (null when none was made for it).
  RecordingFramePlayer* PlayerOf(IAnimatedElement* picture) const {
    for (IStandIn* made : m_standIns.Made(kFramePlayerId)) {
      auto* player = dynamic_cast<RecordingFramePlayer*>(made);
      if (player != nullptr && player->element == picture) return player;
    }
    return nullptr;
  }
  // The calls a picture's player received, empty when it has none.
  std::vector<std::string> PlayerCalls(IAnimatedElement* picture) const {
    RecordingFramePlayer* player = PlayerOf(picture);
    return player != nullptr ? player->calls : std::vector<std::string>{};
  }
  // The source x shown at the left edge of every drawer call, in order.
  std::vector<int> TilePhasesX() const {
    std::vector<int> out;
    for (const DrawerCall& call : DrawerCalls()) out.push_back(call.RecordAs<ImageDrawParams>().tilePhaseX);
    return out;
  }

  BoundsScene m_boundsScene{&m_clock};
};

}  // namespace OrvicTest
