// What the card benchmarks share: the canvas bench services with the imaging and canvas modules
// answering their ids, and a frame-coded strip written to a temporary file for the process.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "CanvasBenchServices.h"
#include "canvas/GaxCanvasModule.h"
#include "imaging/GaxImagingModule.h"
#include "platform/Kernel.h"
#include "support/GifStrip.h"

namespace OrvicBench {

struct CardStripServices {
  CardStripServices(const char* name, int width, int height, int frames) {
    base.scope.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      const auto among = [id](std::span<const std::uint32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
      if (among(Orvic::Host::ImagingModuleIds())) return Orvic::Host::CreateImagingModuleComponent(id);
      if (among(Orvic::Host::CanvasModuleIds())) return Orvic::Host::CreateCanvasModuleComponent(id);
      return base.standIns.Create(id);
    });
    strip = (std::filesystem::temp_directory_path() /
             (std::string(name) + "_" + std::to_string(plat::GetCurrentProcessId()) + ".gif")).string();
    const std::string bytes = OrvicTest::EncodeFrameCodedStrip(width, height, frames);
    plat::WriteWholeFile(plat::Utf8ToWide(strip), bytes.data(), bytes.size());
  }
  ~CardStripServices() { std::filesystem::remove(strip); }
  CardStripServices(const CardStripServices&) = delete;
  CardStripServices& operator=(const CardStripServices&) = delete;

  CanvasBenchServices base;
  std::string strip;
};

}  // namespace OrvicBench
