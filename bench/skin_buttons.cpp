// Real controls on the real modules of the process (the factory, the product module, the canvas,
// imaging, text and scene modules, loaded through Orvic.ini), with the sample skin's
// configuration, images, push-button style and a Lua click handler:
//  - restore of a layout of N push buttons (the "sample.xml/Button/Push" style: three state
//    images and a caption each) in a 1280 x 800 window, at N = 200, 1,000 and 5,000, from XML
//    and from the ".zubx" form of the same layout; the floor is TinyXML's own parse (and
//    teardown) of the same XML file in the same run;
//  - teardown of that layout (the library emptied, its messages handled);
//  - ten restore-and-clear cycles: the factory's live-component count after each must match;
//  - the repaint after the pointer enters or leaves one 120 x 40 button, against a full repaint
//    of the same window and against the same message pump with nothing to do;
//  - a replayed click (button down and up) that reaches the Lua handler, against the script
//    host's own call of that handler;
//  - the same click and hover on a page of 1,000 buttons without ears and with 8 ears on each
//    button (three hooks, three event listeners of its message and click events, two of the
//    library's observers): each ear hears every event of the button and does nothing, so the
//    difference is what the walks over ears and their questions whether the button is still
//    its own cost.
// Compare the "per_control" counters of one run; the machine's noise cancels in their ratios.
// Under callgrind each timed loop is counted on its own (zeroed before, dumped after under the
// loop's name, the work done with the timing paused left out), after one untimed round that
// loads the images, fonts and script once.
// The sample configuration names a cursor file the skin does not have, as a skin without
// cursors does. The UI clock is virtual: advancing it costs nothing, only the work it
// triggers is timed. Standard error carries the module's log.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CallgrindMarks.h"
#include "HostSession.h"
#include "SkinConfiguration.h"
#include "ViewerBenchSupport.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "orvic/SharedServices.h"
#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "support/BinaryLayoutBuilder.h"

using namespace Orvic;

namespace {

constexpr std::uint32_t kContainerType = 345;
constexpr std::uint32_t kButtonType = 290;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;
// Buttons stand in a 10 x 20 grid of 128 x 40 cells filling the window; past 200 the grid
// starts again on top of the first ones.
constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr int kCellWidth = kWindowWidth / kColumns;
constexpr int kCellHeight = kWindowHeight / kRows;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 40;
using ViewerBench::Present;
using ViewerBench::Pump;
using ViewerBench::WriteFile;
constexpr int kCycles = 10;
// Longer than the double-click time.
constexpr int kClickGapMs = 600;
constexpr const char* kStyleFile = "config/style/sample.xml";
constexpr const wchar_t* kStylePath = L"sample.xml/Button/Push";
constexpr const char* kScriptFile = "bench_buttons.lua";
constexpr const char* kHandler = "BenchButtons_OnClick";

const int kSizes[] = {200, 1000, 5000};

std::wstring Num(int value) { return std::to_wstring(value); }
std::string Utf8(const std::wstring& text) { return plat::WideToUtf8(text); }

using Properties = std::vector<std::pair<std::wstring, std::wstring>>;

// The properties a layout gives button i on top of its style.
Properties ButtonProperties(int i) {
  const int cell = i % (kColumns * kRows);
  return {{L"XOffset", Num(cell % kColumns * kCellWidth)},
          {L"YOffset", Num(cell / kColumns * kCellHeight)},
          {L"Width", Num(kButtonWidth)},
          {L"Height", Num(kButtonHeight)},
          {L"Caption", L"Button " + Num(i)},
          {L"OnClick", plat::Utf8ToWide(kHandler)}};
}

Properties RootProperties() {
  return {{L"CreateType", L"win"}, {L"Width", Num(kWindowWidth)}, {L"Height", Num(kWindowHeight)}};
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void AppendProperties(const Properties& properties, std::string& out) {
  for (const auto& [name, value] : properties) {
    out += "<Property Name=\"" + Utf8(name) + "\" Value=\"" + Utf8(value) + "\"/>";
  }
}

std::string ButtonsXml(int buttons) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OrvicUILayout Version=\"1\">\n";
  xml += "<UIObject Type=\"Container\" Name=\"Root\" ScriptFile=\"" + std::string(kScriptFile) + "\"><Properties>";
  AppendProperties(RootProperties(), xml);
  xml += "</Properties><Children>\n";
  for (int i = 0; i < buttons; ++i) {
    xml += "<UIObject Type=\"Button\" Name=\"B" + std::to_string(i) + "\"><Properties StylePath=\"" +
           Utf8(kStylePath) + "\">";
    AppendProperties(ButtonProperties(i), xml);
    xml += "</Properties></UIObject>\n";
  }
  return xml + "</Children></UIObject>\n</OrvicUILayout>\n";
}

// The push style's properties as the style file lists them.
Properties PushStyle(const std::string& styleText) {
  Properties style;
  TiXmlDocument document;
  document.Parse(styleText.c_str(), nullptr, TIXML_ENCODING_UTF8);
  for (const TiXmlElement* control = TiXmlHandle(&document).FirstChild("UIStyles").FirstChild("Control").ToElement();
       control != nullptr; control = control->NextSiblingElement("Control")) {
    if (std::strcmp(control->Attribute("Name") != nullptr ? control->Attribute("Name") : "", "Button") != 0) continue;
    for (const TiXmlElement* s = control->FirstChildElement("Style"); s != nullptr; s = s->NextSiblingElement("Style")) {
      if (std::strcmp(s->Attribute("Name") != nullptr ? s->Attribute("Name") : "", "Push") != 0) continue;
      const TiXmlElement* list = s->FirstChildElement("Properties");
      for (const TiXmlElement* p = list != nullptr ? list->FirstChildElement("Property") : nullptr; p != nullptr;
           p = p->NextSiblingElement("Property")) {
        style.emplace_back(plat::Utf8ToWide(p->Attribute("Name")), plat::Utf8ToWide(p->Attribute("Value")));
      }
    }
  }
  return style;
}

// The process's modules, a copy of the sample skin with the generated layouts and a click
// script, and a library attached to a host window; made once per process.
struct Rig : ViewerBench::Session {
  bool Open() {
    if (!OpenWithSampleSkin("buttons", {"config/uiconfig.xml", "config/name2id.xml", kStyleFile})) return false;
    // The sample reads XML only; the copy lets a ".zubx" form go first, as the binary rows need.
    {
      std::string text = ReadFile(skin / "config/uiconfig.xml");
      const std::string off = "<ReadBinaryLayoutFile value=\"false\"/>";
      const std::size_t at = text.find(off);
      if (at == std::string::npos) return Fail("the sample configuration no longer names ReadBinaryLayoutFile");
      text.replace(at, off.size(), "<ReadBinaryLayoutFile value=\"true\"/>");
      WriteFile(skin / "config/uiconfig.xml", text);
    }
    WriteFile(skin / "config/luascript" / kScriptFile,
              "clicks = 0\nfunction " + std::string(kHandler) +
                  "(control, ...)\n  clicks = clicks + 1\n  return true\nend\n"
                  "function BenchButtons_Clicks()\n  return clicks\nend\n");
    return ConfigureAndAttach(L"OrvicBenchButtonsHost", kWindowWidth, kWindowHeight, [this] { return WriteLayouts(); });
  }

  // The XML layouts, and their ".zubx" forms with the style's values written into each button
  // (a binary record names no style).
  bool WriteLayouts() {
    IComponent* registryComponent = host.Create(kUIPropertyId);
    auto* registry = dynamic_cast<IUIProperty*>(registryComponent);
    CPropertySetHolder holder;
    IPropertySet* bag = holder.Get();
    const Properties style = PushStyle(ReadFile(skin / kStyleFile));
    const bool ok = registry != nullptr && bag != nullptr && !style.empty();
    auto values = [&](std::uint32_t type, const Properties& properties) -> IPropertySet& {
      for (const auto& [name, value] : properties) {
        registry->SetClassPropertyFromText(static_cast<std::int32_t>(type), name.c_str(), value.c_str(), bag);
      }
      return *bag;
    };
    for (int buttons : kSizes) {
      if (!ok) break;
      WriteFile(LayoutPath(buttons, false), ButtonsXml(buttons));
      OrvicTest::BinaryLayoutBuilder binary;
      binary.Header(L"", plat::Utf8ToWide(kScriptFile));
      bag->Clear();
      binary.Begin(kContainerType, L"Root").Values(values(kContainerType, RootProperties()));
      for (int i = 0; i < buttons; ++i) {
        bag->Clear();
        values(kButtonType, style);
        binary.Begin(kButtonType, L"B" + Num(i)).Values(values(kButtonType, ButtonProperties(i))).End();
      }
      binary.End();
      WriteFile(LayoutPath(buttons, true), binary.Bytes());
    }
    host.Release(registryComponent);
    return ok;
  }

  // The XML file of a size, or the ".zubx" file that a restore of the name ending in "b.xml"
  // reads instead.
  std::filesystem::path LayoutPath(int buttons, bool binary) const {
    return skin / "config/layout" / ("buttons" + std::to_string(buttons) + (binary ? "b.zubx" : ".xml"));
  }
  static std::wstring LayoutName(int buttons, bool binary) {
    return L"buttons" + Num(buttons) + (binary ? L"b" : L"") + L".xml";
  }

  bool Restore(int buttons, bool binary) {
    return lib->RestoreFromFile(LayoutName(buttons, binary).c_str(), 0) != 0 && lib->GetRootControl() != nullptr;
  }
  void Clear() {
    lib->clearall();
    Pump(0);
  }

  POINT ButtonCentre(int index) {
    RECT rect{};
    lib->GetControlRect(&rect, lib->FindControlByName((L"B" + Num(index)).c_str(), 0), 0);
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    plat::ClientToScreen(window, &point);
    return point;
  }

  int Clicks() {
    int clicks = -1;
    const ScriptArg result = ScriptArg::OutInt(&clicks);
    IScriptHost* scripts = host.Scripts();
    if (scripts == nullptr || scripts->CallFunction("BenchButtons_Clicks", ">i", &result, 1) == 0) return -1;
    return clicks;
  }
};

Rig& TheRig() { return ViewerBench::TheRig<Rig>(); }
Rig* GetRig(benchmark::State& state) { return ViewerBench::GetOpenedRig<Rig>(state); }

void SetPerControl(benchmark::State& state, int controls) {
  state.counters["per_control"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * controls,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: TinyXML parses the same XML file and frees the tree, nothing else.
void BM_TinyXmlParse(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int buttons = static_cast<int>(state.range(0));
  const std::string text = ReadFile(rig->LayoutPath(buttons, false));
  for (auto _ : state) {
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(document.Error());
  }
  SetPerControl(state, buttons);
}

// The restore with every control created; emptying the library is not timed.
void BM_Restore(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int buttons = static_cast<int>(state.range(0));
  const bool binary = state.range(1) != 0;
  if (rig->Restore(buttons, binary)) rig->Clear();
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    if (!rig->Restore(buttons, binary)) {
      state.SkipWithError("the layout did not restore");
      break;
    }
    state.PauseTiming();
    CALLGRIND_TOGGLE_COLLECT;
    rig->Clear();
    CALLGRIND_TOGGLE_COLLECT;
    state.ResumeTiming();
  }
  CALLGRIND_DUMP_STATS_AT(binary ? "restore-zubx" : "restore-xml");
  state.SetLabel(binary ? "zubx" : "xml");
  SetPerControl(state, buttons);
}

// Emptying the library of a restored layout; the restore is not timed.
void BM_Teardown(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int buttons = static_cast<int>(state.range(0));
  // Every teardown of the loop is counted (where the memory of each restore lands moves a
  // teardown's count by a few per cent), the restores left out.
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    state.PauseTiming();
    CALLGRIND_TOGGLE_COLLECT;
    const bool restored = rig->Restore(buttons, false);
    CALLGRIND_TOGGLE_COLLECT;
    state.ResumeTiming();
    if (!restored) {
      state.SkipWithError("the layout did not restore");
      break;
    }
    rig->Clear();
  }
  CALLGRIND_DUMP_STATS_AT("teardown");
  SetPerControl(state, buttons);
}

// Ten restore-and-clear cycles; the factory's live-component count after each must be the
// same (a difference is a component kept or lost per cycle).
void BM_RestoreClearCycles(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int buttons = static_cast<int>(state.range(0));
  std::vector<int> live;
  for (auto _ : state) {
    live.clear();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      if (!rig->Restore(buttons, false)) {
        state.SkipWithError("the layout did not restore");
        return;
      }
      rig->Clear();
      live.push_back(rig->host.Factory()->GetLiveCount());
    }
  }
  const bool flat = std::adjacent_find(live.begin(), live.end(), std::not_equal_to<>()) == live.end();
  state.counters["live_first"] = live.front();
  state.counters["live_last"] = live.back();
  if (!flat) state.SkipWithError("the live-component count changed between cycles");
}

// Restores the 200-button layout (or another size) and lets it present; cleared at the end of
// the run.
class PresentedLayout {
 public:
  explicit PresentedLayout(Rig& rig, int buttons = 200) : m_rig(rig) {
    m_ok = rig.Restore(buttons, false);
    Present();
  }
  ~PresentedLayout() { m_rig.Clear(); }
  PresentedLayout(const PresentedLayout&) = delete;
  PresentedLayout& operator=(const PresentedLayout&) = delete;
  bool ok() const { return m_ok; }

 private:
  Rig& m_rig;
  bool m_ok = false;
};

// The rig with the 200-button layout (or another size) presented for the benchmark's run, or
// null (the state then says why).
Rig* RigWithPresentedLayout(benchmark::State& state, std::optional<PresentedLayout>& layout, int buttons = 200) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return nullptr;
  layout.emplace(*rig, buttons);
  if (layout->ok()) return rig;
  state.SkipWithError("the layout did not restore");
  return nullptr;
}

// The first paint of the restored 200-button window (the restore is not timed): the full
// repaint a hover change is compared with.
void BM_FullPaint(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  for (auto _ : state) {
    state.PauseTiming();
    const bool restored = rig->Restore(200, false);
    state.ResumeTiming();
    if (!restored) {
      state.SkipWithError("the layout did not restore");
      break;
    }
    Present();
    state.PauseTiming();
    rig->Clear();
    state.ResumeTiming();
  }
}

// The same pump with nothing to present: what the hover figure carries besides the repaint.
void BM_IdlePump(benchmark::State& state) {
  std::optional<PresentedLayout> layout;
  Rig* rig = RigWithPresentedLayout(state, layout);
  if (rig == nullptr) return;
  for (auto _ : state) Present();
}

// The pointer moves between two points, on one button and in the gap beside it, and the
// window presents what changed.
void HoverAndPresent(benchmark::State& state, Rig& rig, const char* mark) {
  const POINT on = rig.ButtonCentre(55);
  const POINT off{on.x + kButtonWidth / 2 + (kCellWidth - kButtonWidth) / 2, on.y};
  const POINT points[] = {on, off};
  std::size_t next = 0;
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    plat::headless::InjectMouseMove(points[next]);
    next = 1 - next;
    Present();
  }
  CALLGRIND_DUMP_STATS_AT(mark);
}

// Clicks replayed on one button (down, up, the messages handled), each running its Lua
// handler; the presents that follow are not timed.
void ClickAndHandle(benchmark::State& state, Rig& rig, const char* mark) {
  const POINT at = rig.ButtonCentre(55);
  plat::headless::InjectMouseMove(at);
  Present();
  const int before = rig.Clicks();
  using plat::headless::MouseButton;
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    plat::headless::InjectMouseButton(MouseButton::Left, true, at);
    Pump(0);
    plat::headless::InjectMouseButton(MouseButton::Left, false, at);
    Pump(0);
    // The next press comes after the double-click time, so it is a click of its own; what
    // the click changed is presented meanwhile.
    state.PauseTiming();
    CALLGRIND_TOGGLE_COLLECT;
    Pump(kClickGapMs);
    CALLGRIND_TOGGLE_COLLECT;
    state.ResumeTiming();
  }
  CALLGRIND_DUMP_STATS_AT(mark);
  if (rig.Clicks() - before != static_cast<int>(state.iterations())) {
    state.SkipWithError("not every click reached the handler");
  }
}

// The pointer enters one button, or leaves it for the gap beside it; the window presents
// what changed.
void BM_HoverRepaint(benchmark::State& state) {
  std::optional<PresentedLayout> layout;
  Rig* rig = RigWithPresentedLayout(state, layout);
  if (rig == nullptr) return;
  HoverAndPresent(state, *rig, "hover");
}

// A click replayed on one button that runs its Lua handler.
void BM_ClickToHandler(benchmark::State& state) {
  std::optional<PresentedLayout> layout;
  Rig* rig = RigWithPresentedLayout(state, layout);
  if (rig == nullptr) return;
  ClickAndHandle(state, *rig, "click");
}

// The script host's own call of the handler, with the arguments a click passes: the floor.
void BM_HandlerAlone(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  IScriptHost* scripts = rig->host.Scripts();
  if (scripts == nullptr || scripts->LoadScript((rig->skin / "config/luascript" / kScriptFile).string().c_str()) == 0) {
    state.SkipWithError("no script host");
    return;
  }
  ScriptObjectArg object;
  std::strcpy(object.szTypeName, "CControlManager");
  const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(1)};
  for (auto _ : state) benchmark::DoNotOptimize(scripts->CallFunction(kHandler, "oi", args, std::size(args)));
}

// What hears a button's events and does nothing: a hook, a library observer or a control
// event listener.
class Ear final : public IControlEventSink, public IControlEventListener {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet*) override { ++m_heard; }
  void OnEvent(int, std::uint32_t, IPropertySet*) override { ++m_heard; }
  long Heard() const { return m_heard; }

 private:
  long m_heard = 0;
};

constexpr int kEarButtons = 1000;

// Eight ears on each button of the presented page for the benchmark's run (none for ears:0):
// three hooks, three listeners of the button's message and click events, and two observers of
// every event the library dispatches, so that each event of a button reaches eight. The
// observers are taken off at the end; the hooks and listeners go with their buttons.
class EarsOnEveryButton {
 public:
  EarsOnEveryButton(Rig& rig, bool on) {
    if (!on) return;
    CPropertySetHolder bag;
    if (bag) rig.lib->QueryService(bag.Get(), kServiceKeyControlManager);
    m_manager = bag ? reinterpret_cast<IControlManager*>(bag->GetDWord(kServiceKeyControlManager, 0)) : nullptr;
    for (int i = 0; i < kEarButtons; ++i) {
      const int id = rig.lib->FindControlByName((L"B" + Num(i)).c_str(), 0);
      for (int ear = 0; ear < 3; ++ear) m_ok = rig.lib->AddHook(id, &m_ears[ear]) != 0 && m_ok;
      for (int ear = 3; ear < 6; ++ear) {
        m_ok = rig.lib->AddControlEventListener(id, kEventKeyMessage, &m_ears[ear]) != 0 && m_ok;
        m_ok = rig.lib->AddControlEventListener(id, kEventKeyButtonClick, &m_ears[ear]) != 0 && m_ok;
      }
    }
    for (int ear = 6; ear < 8; ++ear) m_ok = m_manager != nullptr && m_manager->AddEventObserver(&m_ears[ear]) != 0 && m_ok;
  }
  ~EarsOnEveryButton() {
    if (m_manager == nullptr) return;
    for (int ear = 6; ear < 8; ++ear) m_manager->RemoveEventObserver(&m_ears[ear]);
  }
  EarsOnEveryButton(const EarsOnEveryButton&) = delete;
  EarsOnEveryButton& operator=(const EarsOnEveryButton&) = delete;
  bool ok() const { return m_ok; }
  // Whether every ear heard the button's events.
  bool AllHeard() const {
    return std::all_of(m_ears.begin(), m_ears.end(), [](const Ear& ear) { return ear.Heard() > 0; });
  }

 private:
  IControlManager* m_manager = nullptr;
  std::array<Ear, 8> m_ears;
  bool m_ok = true;
};

// A hover or click of the rows above on a page of 1,000 buttons, with eight ears on each
// (ears:8) or none (ears:0); marked for callgrind under mark, "-ears" added with ears.
void RunOnEaredPage(benchmark::State& state, void (*run)(benchmark::State&, Rig&, const char*),
                    const std::string& mark) {
  std::optional<PresentedLayout> layout;
  Rig* rig = RigWithPresentedLayout(state, layout, kEarButtons);
  if (rig == nullptr) return;
  const bool on = state.range(0) != 0;
  const EarsOnEveryButton ears(*rig, on);
  if (!ears.ok()) {
    state.SkipWithError("the ears could not be added");
    return;
  }
  run(state, *rig, (on ? mark + "-ears" : mark + "-1000").c_str());
  if (on && !ears.AllHeard()) state.SkipWithError("an ear heard nothing");
}

void BM_HoverWithEars(benchmark::State& state) { RunOnEaredPage(state, &HoverAndPresent, "hover"); }
void BM_ClickWithEars(benchmark::State& state) { RunOnEaredPage(state, &ClickAndHandle, "click"); }

BENCHMARK(BM_TinyXmlParse)->Arg(200)->Arg(1000)->Arg(5000)->ArgName("buttons")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Restore)
    ->ArgsProduct({{200, 1000, 5000}, {0, 1}})
    ->ArgNames({"buttons", "binary"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teardown)->Arg(200)->Arg(1000)->Arg(5000)->ArgName("buttons")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreClearCycles)->Arg(200)->ArgName("buttons")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdlePump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickToHandler)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandlerAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverWithEars)->Arg(0)->Arg(8)->ArgName("ears")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickWithEars)->Arg(0)->Arg(8)->ArgName("ears")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The library and the configuration go back before the modules end, as the viewer does it.
  if (TheRig().lib != nullptr) TheRig().Close();
  return 0;
}
