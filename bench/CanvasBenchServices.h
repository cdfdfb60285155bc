// What the benchmarks that draw through the canvas module share: the product module behind a
// recording factory whose other-module ids are test stand-ins, except the four-channel image
// drawer, which is the canvas module's own. Made once and kept until the process ends.
#pragma once

#include <cstdint>

#include "canvas/GaxCanvasModule.h"
#include "orvic/IDrawers.h"
#include "platform/Kernel.h"
#include "support/RecordingFactory.h"
#include "support/StandInComponents.h"
#include "support/TestServices.h"

namespace OrvicBench {

struct CanvasBenchServices {
  CanvasBenchServices() {
    OrvicTest::EnsureSharedServices();
    plat::LoadLibraryW(L"GaxFact.dll");
    scope.Factory().RouteToProductModule();
    standIns.Install(scope.Factory());
    scope.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kImageDrawerChannel4Id) return Orvic::Host::CreateCanvasModuleComponent(id);
      return standIns.Create(id);
    });
  }
  OrvicTest::ScopedRecordingFactory scope;
  OrvicTest::StandInComponents standIns;
};

}  // namespace OrvicBench
