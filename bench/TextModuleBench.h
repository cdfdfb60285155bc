// For benchmarks that measure text in the text module's built-in fixed test face: the product
// module behind a recording factory whose font engine and text drawers are the text module's
// and every other module's id a stand-in, made once for the whole process.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "orvic/IEffectTextElement.h"
#include "platform/Kernel.h"
#include "runtime/services/DefaultFont.h"
#include "support/RecordingFactory.h"
#include "support/StandInComponents.h"
#include "support/TestServices.h"
#include "text/CFontEngine.h"
#include "text/CTextRenderer.h"
#include "text/TextModuleIds.h"

namespace OrvicBench {

struct TextModuleServices {
  TextModuleServices() {
    OrvicTest::EnsureSharedServices();
    plat::LoadLibraryW(L"GaxFact.dll");
    scope.Factory().RouteToProductModule();
    scope.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kFontEngine0Id || id == kFontEngine2Id) return &engine;
      if (id == Orvic::Host::kTextDrawerFormat1Id || id == Orvic::Host::kTextDrawerFormat2Id ||
          id == Orvic::Host::kTextDrawerFormat3Id) {
        return new Orvic::Host::CTextRenderer(id, nullptr);
      }
      return standIns.Create(id);
    });
  }
  OrvicTest::ScopedRecordingFactory scope;
  OrvicTest::StandInComponents standIns;
  Orvic::Host::CFontEngine engine{kFontEngine0Id, nullptr};
};

// The services, made on first use; they stay until the process ends.
inline TextModuleServices& Ready() {
  static TextModuleServices* services = new TextModuleServices();
  return *services;
}

// Runs the benchmarks, then ends the singletons the benchmarked components made (the last made
// first), as the factory module does at a clean shutdown, so the module reports no leak at exit.
inline int RunThenReleaseSingletons(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto registrations = Ready().scope.Registry().Registrations();
  for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
  return 0;
}

// Gives a text element the 20-pixel test face.
inline void UseTestFace(IEffectTextElement* element) {
  LOGFONTW font{};
  font.lfHeight = -20;
  font.lfWeight = 400;
  Orvic::SetFontFaceName(font, L"TestFixed");
  element->SetLogFont(&font);
}

}  // namespace OrvicBench
