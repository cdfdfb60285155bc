// What the benchmarks that run the viewer's host session share: the message pump on the
// virtual UI clock, a file writer, and the host window a UI library is attached to.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>

#include "HostSession.h"
#include "SkinConfiguration.h"
#include "ViewerOptions.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"

namespace ViewerBench {

// Virtual milliseconds the clock moves between two drains, so a ticker sees each period.
constexpr int kClockStepMs = 10;
// The frame ticker's default period, and the ticks a window needs to present a change.
constexpr int kTickMs = 30;
constexpr int kPresentTicks = 5;

// Handles every queued message, then runs the virtual clock ms milliseconds in steps,
// handling what each step makes due.
inline void Pump(int ms) {
  plat::MSG msg;
  auto drain = [&msg]() {
    while (plat::PeekMessageW(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
      plat::TranslateMessage(&msg);
      plat::DispatchMessageW(&msg);
    }
  };
  drain();
  for (int left = ms; left > 0; left -= kClockStepMs) {
    plat::AdvanceVirtualClock(static_cast<DWORD>(std::min(left, kClockStepMs)));
    drain();
  }
}

// Lets a window present what changed.
inline void Present() { Pump(kPresentTicks * kTickMs); }

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Starts the virtual clock, makes a visible host window of the size and a UI library attached
// to it; false when either is missing.
inline bool AttachLibrary(Orvic::Viewer::HostSession& host, const wchar_t* windowClass, int width, int height,
                          HWND& window, IComponent*& library, Orvic::IUILib*& lib) {
  plat::SetVirtualClock(true, 0);
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &HostProc;
  wc.lpszClassName = windowClass;
  plat::RegisterClassW(&wc);
  window = plat::CreateWindowExW(0, windowClass, L"host", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, width, height,
                                 nullptr, nullptr, nullptr, nullptr);
  library = host.Create(kUILibId);
  lib = dynamic_cast<Orvic::IUILib*>(library);
  if (lib == nullptr || window == nullptr) return false;
  lib->AttachWindow(window);
  return true;
}

// The process's modules (the viewer's host session), the UI configuration, a skin folder
// and a library attached to a host window.
struct Session {
  Orvic::Viewer::HostSession host;
  IComponent* config = nullptr;
  IComponent* library = nullptr;
  Orvic::IUILib* lib = nullptr;
  HWND window = nullptr;
  std::filesystem::path skin;
  std::string failure;  // the step that failed to set up

  bool Fail(const char* step) {
    failure = step;
    return false;
  }

  // Opens the process's modules and copies the sample skin's configuration files and images
  // into a new temporary folder "orvic-bench-<name>-XXXXXX" (skin); false with the failed step.
  bool OpenWithSampleSkin(const char* name, std::initializer_list<const char*> files) {
    const std::filesystem::path bin = ORVIC_BIN_DIR;
    if (!host.Open(plat::Utf8ToWide((bin / "Orvic.ini").string()), Orvic::Viewer::kDefaultLogLevel, failure)) return false;
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("orvic-bench-") + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return Fail("no temporary folder");
    skin = pattern;
    std::error_code ec;
    for (const char* part : files) {
      std::filesystem::create_directories((skin / part).parent_path());
      std::filesystem::copy_file(bin / part, skin / part, ec);
      if (ec) return Fail("the sample skin is not beside the programs");
    }
    std::filesystem::create_directories(skin / "data/ui");
    std::filesystem::copy(bin / "data/ui/sample", skin / "data/ui/sample", std::filesystem::copy_options::recursive, ec);
    if (ec) return Fail("the sample skin's images are not beside the programs");
    return true;
  }

  // Points a new UI configuration at the skin folder, lets the benchmark write its layouts
  // there, and attaches a library to a host window of the size; false with the failed step.
  template <class WriteLayouts>
  bool ConfigureAndAttach(const wchar_t* windowClass, int width, int height, WriteLayouts writeLayouts) {
    config = host.Create(kUIConfigId);
    auto* uiConfig = dynamic_cast<IUIConfig*>(config);
    if (uiConfig == nullptr) return Fail("no UI configuration");
    Orvic::Viewer::SkinConfiguration configuration(*uiConfig, plat::Utf8ToWide(skin.string()));
    if (!configuration.Apply(failure)) return false;
    if (!writeLayouts()) return Fail("no property registry to write the binary layouts");
    if (!AttachLibrary(host, windowClass, width, height, window, library, lib)) {
      return Fail("no UI library or host window");
    }
    return true;
  }

  // Gives the library and the configuration back before the modules end, as the viewer does,
  // and removes the skin folder.
  void Close() {
    host.Release(library);
    Pump(0);
    if (window != nullptr) plat::DestroyWindow(window);
    host.Release(config);
    host.Close();
    std::error_code ec;
    std::filesystem::remove_all(skin, ec);
  }
};

// The one rig of a benchmark program: made on first use and kept for the process (its main()
// ends it before the modules go).
template <class TRig>
TRig& TheRig() {
  static TRig* rig = new TRig();
  return *rig;
}

// That rig, opened on first use; null, with the benchmark skipped and the reason given, when it
// could not be opened.
template <class TRig>
TRig* GetOpenedRig(benchmark::State& state) {
  static const bool opened = TheRig<TRig>().Open();
  if (opened) return &TheRig<TRig>();
  static const std::string reason = "the modules or the skin could not be set up: " + TheRig<TRig>().failure;
  state.SkipWithError(reason.c_str());
  return nullptr;
}

// A benchmark program's main(): runs the benchmarks, then ends the program's rig before the
// modules go.
template <class TRig>
int RunThenEndRig(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TheRig<TRig>().End();
  return 0;
}

}  // namespace ViewerBench
