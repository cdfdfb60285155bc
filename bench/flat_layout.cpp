// Per-control cost of restoring a flat layout of N buttons (XOffset, YOffset, Width, Height,
// Caption) at N = 200, 1,000 and 5,000, beside its floor: TinyXML's own parse and teardown of
// the same text in the same process. The XML document's load of the text shows what the
// pre-parse pass adds on top of TinyXML. Compare the "per_control" columns of one run; the
// machine's noise cancels in their ratios.
//
// Under callgrind every timed loop is counted on its own: the counters are zeroed before it
// and dumped after it under a label naming the loop and its iterations, so instructions per
// control come without the set-up and the one-time table building.
//
// "--host-allocator" first applies the process allocator settings that the sample host
// programs apply at start-up, so a run with and one without show what they are worth.
#include <tinyxml.h>

#include <sys/resource.h>

#include <cstring>
#include <string>

#include "CallgrindMarks.h"
#include "LayoutBenchSupport.h"
#include "config/xml/XmlDocument.h"
#include "share/HostAllocatorSettings.h"

using namespace Orvic;

namespace {

using namespace LayoutBench;

const int kSizes[] = {200, 1000, 5000};

std::string FlatLayoutText(int buttons) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvicUILayout Version=\"1\">\n";
  for (int i = 0; i < buttons; ++i) {
    const std::string n = std::to_string(i);
    xml += "  <UIObject Type=\"Button\" Name=\"Button" + n + "\">\n    <Properties>\n";
    xml += "      <Property Name=\"XOffset\" Value=\"" + std::to_string(i % 40 * 24) + "\"/>\n";
    xml += "      <Property Name=\"YOffset\" Value=\"" + std::to_string(i / 40 * 28) + "\"/>\n";
    xml += "      <Property Name=\"Width\" Value=\"96\"/>\n";
    xml += "      <Property Name=\"Height\" Value=\"24\"/>\n";
    xml += "      <Property Name=\"Caption\" Value=\"Button " + n + "\"/>\n";
    xml += "    </Properties>\n  </UIObject>\n";
  }
  return xml + "</OrvicUILayout>\n";
}

std::wstring FlatLayoutName(int buttons) { return L"flat" + std::to_wstring(buttons) + L".xml"; }

// The host folder with its name-to-id file and the three layouts; made once per process.
bool PrepareHostFolder() {
  static const bool ready = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-bench-flat-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    const std::filesystem::path dir = pattern;
    plat::test::SetHostExecutablePath(plat::Utf8ToWide((dir / "host").string()));
    WriteFile(dir / "config/name2id.xml", "<UIComponentID><UIClass Name='Button' ID='290'/></UIComponentID>");
    for (int size : kSizes) {
      WriteFile(dir / "config/layout" / plat::WideToUtf8(FlatLayoutName(size)), FlatLayoutText(size));
    }
    return true;
  }();
  return ready;
}

bool PublishServices() {
  static const bool published = [] {
    if (Orvic::Host::CSharedServiceHost::FindPublished()) return true;
    return (new Orvic::Host::CSharedServiceHost())->Publish();
  }();
  return published;
}

// Ends a counted loop: the callgrind dump's label carries what per-control figures need.
void DumpLoopCounts(const char* loop, benchmark::State& state, int controls) {
  const std::string label = std::string(loop) + " controls=" + std::to_string(controls) +
                            " iterations=" + std::to_string(state.iterations());
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}

// Minor page faults of the process so far: what freeing and refaulting heap memory costs.
long MinorFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void SetPerControl(benchmark::State& state, int controls, long faultsBefore) {
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(MinorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * controls);
  state.counters["per_control"] =
      benchmark::Counter(controls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RestoreFlatLayout(benchmark::State& state) {
  static ProductFactory factory;
  Orvic::test::SetComponentFactory(&factory);
  const int controls = static_cast<int>(state.range(0));
  if (!PublishServices() || !PrepareHostFolder()) {
    state.SkipWithError("no services or host folder");
    return;
  }
  NoOpUILib uilib;
  auto* parser = dynamic_cast<IUILayoutParser*>(factory.CreateComponent(kUILayoutParserId, nullptr));
  if (parser == nullptr) {
    state.SkipWithError("no layout parser");
    return;
  }
  parser->SetUILib(&uilib);
  const std::wstring name = FlatLayoutName(controls);
  // The first restore builds the property tables once for the process; it is not counted.
  parser->RestoreXMLFile(name.c_str(), FALSE);
  CALLGRIND_ZERO_STATS;
  const long faults = MinorFaults();
  for (auto _ : state) {
    uilib.m_lastId = 1;
    benchmark::DoNotOptimize(parser->RestoreXMLFile(name.c_str(), FALSE));
  }
  DumpLoopCounts("restore", state, controls);
  if (uilib.m_lastId != 1 + controls) state.SkipWithError("the layout did not create every control");
  SetPerControl(state, controls, faults);
  parser->Release(1);
  factory.m_singletons.ReleaseAll();
}

// The floor: TinyXML parses the text and frees the tree, nothing else.
void BM_TinyXmlParseFlatLayout(benchmark::State& state) {
  const int controls = static_cast<int>(state.range(0));
  const std::string text = FlatLayoutText(controls);
  CALLGRIND_ZERO_STATS;
  const long faults = MinorFaults();
  for (auto _ : state) {
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(document.Error());
  }
  DumpLoopCounts("tinyxml", state, controls);
  SetPerControl(state, controls, faults);
}

// The XML document's load of the same text: the pre-parse pass plus TinyXML.
void BM_XmlDocumentLoadFlatLayout(benchmark::State& state) {
  if (!PublishServices()) {
    state.SkipWithError("no services");
    return;
  }
  const int controls = static_cast<int>(state.range(0));
  const std::string text = FlatLayoutText(controls);
  CALLGRIND_ZERO_STATS;
  const long faults = MinorFaults();
  for (auto _ : state) {
    auto* document = new XmlDocument;
    benchmark::DoNotOptimize(document->LoadXmlText(text.c_str()));
    delete document;
  }
  DumpLoopCounts("document", state, controls);
  SetPerControl(state, controls, faults);
}

BENCHMARK(BM_TinyXmlParseFlatLayout)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlDocumentLoadFlatLayout)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreFlatLayout)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--host-allocator") == 0) {
      Orvic::Host::ApplyHostAllocatorSettings();
    } else {
      argv[kept++] = argv[i];
    }
  }
  if (benchmark::ReportUnrecognizedArguments(kept, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
