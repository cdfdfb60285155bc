// What orvic-viewer does with a skin, timed on the real modules of the process (the factory,
// the product module, the canvas, imaging, text and scene modules, loaded through Orvic.ini):
//  - restore + first full paint of a generated layout of 200, 1,000 and 5,000 controls (a
//    windowed container holding panels, each with a static text caption), from XML and from
//    the ".zubx" form of the same layout;
//  - repainting the window after the pointer moves from one panel to another (a hover
//    change), against the full paint of the same layout.
// The UI clock is virtual: advancing it costs nothing, only the work it triggers is timed.
// Emptying the library between restores is not timed. Standard error carries the module's log.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostSession.h"
#include "ViewerOptions.h"
#include "SkinConfiguration.h"
#include "ViewerBenchSupport.h"
#include "orvic/IControl.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "support/BinaryLayoutBuilder.h"

using namespace Orvic;

namespace {

constexpr std::uint32_t kContainerType = 345;
constexpr std::uint32_t kStaticTextType = 339;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 800;
using ViewerBench::Pump;
using ViewerBench::WriteFile;
struct Node {
  std::uint32_t typeId = 0;
  std::wstring type;
  std::wstring name;
  std::vector<std::pair<std::wstring, std::wstring>> properties;
  std::vector<Node> children;
};

std::wstring Num(int value) { return std::to_wstring(value); }

// A windowed container with (controls - 1) / 2 panels in a grid, each with its caption.
Node GridLayout(int controls) {
  Node root{kContainerType, L"Container", L"Root",
            {{L"CreateType", L"win"}, {L"Width", Num(kWindowWidth)}, {L"Height", Num(kWindowHeight)}}, {}};
  const int panels = (controls - 1) / 2;
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(panels * 1.25))));
  const int rows = (panels + columns - 1) / columns;
  const int cellWidth = kWindowWidth / columns;
  const int cellHeight = kWindowHeight / std::max(rows, 1);
  for (int i = 0; i < panels; ++i) {
    Node panel{kContainerType, L"Container", L"P" + Num(i),
               {{L"XOffset", Num((i % columns) * cellWidth)},
                {L"YOffset", Num((i / columns) * cellHeight)},
                {L"Width", Num(cellWidth - 2)},
                {L"Height", Num(cellHeight - 2)}},
               {}};
    panel.children.push_back(Node{kStaticTextType, L"StaticText", L"C",
                                  {{L"Width", Num(cellWidth - 2)},
                                   {L"Height", Num(cellHeight - 2)},
                                   {L"Caption", Num(i)},
                                   {L"TextColor", L"RGB:255,255,255"},
                                   {L"LogFont", L"-10;0;0;0;400;0;0;0;0;0;0;0;0;DejaVu Sans"}},
                                  {}});
    root.children.push_back(std::move(panel));
  }
  return root;
}

std::string Utf8(const std::wstring& text) { return plat::WideToUtf8(text); }

void AppendXml(const Node& node, std::string& out) {
  out += "<UIObject Type='" + Utf8(node.type) + "' Name='" + Utf8(node.name) + "'><Properties>";
  for (const auto& [name, value] : node.properties) {
    out += "<Property Name='" + Utf8(name) + "' Value='" + Utf8(value) + "'/>";
  }
  out += "</Properties><Children>";
  for (const Node& child : node.children) AppendXml(child, out);
  out += "</Children></UIObject>";
}

// The record of a node as a ".zubx" writer would make it: each property text converted by the
// product's property registry, as the XML reader converts it, and the values written out.
void AppendBinary(const Node& node, IUIProperty& registry, IPropertySet& bag, OrvicTest::BinaryLayoutBuilder& out) {
  bag.Clear();
  for (const auto& [name, value] : node.properties) {
    registry.SetClassPropertyFromText(static_cast<std::int32_t>(node.typeId), name.c_str(), value.c_str(), &bag);
  }
  out.Begin(node.typeId, node.name).Values(bag);
  for (const Node& child : node.children) AppendBinary(child, registry, bag, out);
  out.End();
}

// The process's modules, a skin folder with the generated layouts, and a library attached to a
// host window; made once per process.
struct Rig : ViewerBench::Session {
  bool Open() {
    if (!host.Open(plat::Utf8ToWide(std::string(ORVIC_BIN_DIR) + "/Orvic.ini"), Orvic::Viewer::kDefaultLogLevel, failure))
      return false;
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-bench-viewer-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return Fail("no temporary folder");
    skin = pattern;
    WriteFile(skin / "config/uiconfig.xml",
              "<root><RenderCfg><Channel4CanvasID value='2'/><NormalCanvasID value='1'/><DirtyRegion value='true'/>"
              "</RenderCfg><PathCfg><LayoutRootPath value='layout\\'/>"
              "<Name2IDFileRootPath value='config\\name2id.xml'/>"
              // The program's own configuration (the sample's) reads XML only; the binary rows
              // need the ".zubx" form read first.
              "<ReadBinaryLayoutFile value='true'/></PathCfg></root>");
    WriteFile(skin / "config/name2id.xml",
              "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='StaticText' ID='339'/></UIComponentID>");
    return ConfigureAndAttach(L"OrvicBenchHost", kWindowWidth, kWindowHeight, [this] { return WriteLayouts(); });
  }

  bool WriteLayouts() {
    IComponent* registryComponent = host.Create(kUIPropertyId);
    auto* registry = dynamic_cast<IUIProperty*>(registryComponent);
    // No module offers a property set by id: the product's own class serves.
    CPropertySetHolder holder;
    IPropertySet* bag = holder.Get();
    const bool ok = registry != nullptr && bag != nullptr;
    for (int controls : {200, 1000, 5000}) {
      if (!ok) break;
      const Node root = GridLayout(controls);
      std::string xml = "<OrvicUILayout>";
      AppendXml(root, xml);
      WriteFile(skin / "layout" / ("grid" + std::to_string(controls) + ".xml"), xml + "</OrvicUILayout>");
      OrvicTest::BinaryLayoutBuilder binary;
      binary.Header(L"", L"");
      AppendBinary(root, *registry, *bag, binary);
      WriteFile(skin / "layout" / ("grid" + std::to_string(controls) + "b.zubx"), binary.Bytes());
    }
    host.Release(registryComponent);
    return ok;
  }

  // Restores the layout (the ".zubx" form for a name ending in "b") and lets it present.
  bool RestoreAndPaint(const std::wstring& name) {
    if (lib->RestoreFromFile(name.c_str(), 0) == 0 || lib->GetRootControl() == nullptr) return false;
    ViewerBench::Present();
    return true;
  }

  POINT PanelCentre(int index) {
    RECT rect{};
    const int id = lib->FindControlByName((L"P" + Num(index)).c_str(), 0);
    lib->GetControlRect(&rect, id, 0);
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    plat::ClientToScreen(window, &point);
    return point;
  }
};

// The rig, set up at the first use; ended by main.
Rig& TheRig() {
  static Rig* rig = new Rig();
  return *rig;
}

Rig* GetRig() {
  static const bool opened = TheRig().Open();
  return opened ? &TheRig() : nullptr;
}

void SkipWithSetupFailure(benchmark::State& state) {
  static const std::string reason = "the modules or the skin folder could not be set up: " + TheRig().failure;
  state.SkipWithError(reason.c_str());
}

std::wstring LayoutName(int controls, bool binary) {
  return L"grid" + Num(controls) + (binary ? L"b" : L"") + L".xml";
}

void BM_RestoreAndFirstPaint(benchmark::State& state) {
  Rig* rig = GetRig();
  if (rig == nullptr) {
    SkipWithSetupFailure(state);
    return;
  }
  const int controls = static_cast<int>(state.range(0));
  const std::wstring name = LayoutName(controls, state.range(1) != 0);
  for (auto _ : state) {
    if (!rig->RestoreAndPaint(name)) {
      state.SkipWithError("the layout did not restore");
      break;
    }
    state.PauseTiming();
    rig->lib->clearall();
    Pump(0);
    state.ResumeTiming();
  }
  state.SetLabel(state.range(1) != 0 ? "zubx" : "xml");
  state.SetItemsProcessed(state.iterations() * controls);
}
BENCHMARK(BM_RestoreAndFirstPaint)
    ->ArgsProduct({{200, 1000, 5000}, {0, 1}})
    ->ArgNames({"controls", "binary"})
    ->Unit(benchmark::kMillisecond);

// The first paint of a restored layout alone (the restore is not timed): the full paint a
// hover change is compared with.
void BM_FullPaint(benchmark::State& state) {
  Rig* rig = GetRig();
  if (rig == nullptr) {
    SkipWithSetupFailure(state);
    return;
  }
  const std::wstring name = LayoutName(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    state.PauseTiming();
    const bool restored = rig->lib->RestoreFromFile(name.c_str(), 0) != 0;
    state.ResumeTiming();
    if (!restored) {
      state.SkipWithError("the layout did not restore");
      break;
    }
    ViewerBench::Present();
    state.PauseTiming();
    rig->lib->clearall();
    Pump(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FullPaint)->Arg(1000)->ArgName("controls")->Unit(benchmark::kMicrosecond);

// The pointer moves from one panel to the next, and the window presents what changed.
void BM_RepaintAfterHoverChange(benchmark::State& state) {
  Rig* rig = GetRig();
  if (rig == nullptr || !rig->RestoreAndPaint(LayoutName(static_cast<int>(state.range(0)), false))) {
    state.SkipWithError("the layout did not restore");
    return;
  }
  const POINT points[] = {rig->PanelCentre(0), rig->PanelCentre(1)};
  std::size_t next = 0;
  for (auto _ : state) {
    plat::headless::InjectMouseMove(points[next]);
    next = 1 - next;
    ViewerBench::Present();
  }
  rig->lib->clearall();
  Pump(0);
}
BENCHMARK(BM_RepaintAfterHoverChange)->Arg(1000)->ArgName("controls")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The library and the configuration go back before the modules end, as the viewer does it.
  if (Rig* rig = GetRig()) rig->Close();
  return 0;
}
