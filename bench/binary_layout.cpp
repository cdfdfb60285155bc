// Binary against XML layouts: LoadBinaryFile of a 1,000-object layout three levels deep (one
// dialog holding 27 panels of 36 buttons) against RestoreXMLFile of the same layout, both
// against a UI library that creates nothing. The binary form carries the same properties
// already typed, so the difference is the XML parse, the name lookups and the conversions.
#include "BenchServices.h"
#include "LayoutBenchSupport.h"

namespace {

using namespace LayoutBench;

// One dialog, 27 panels and 27 * 36 = 972 buttons make 1 + 27 + 972 = 1,000 objects. Finish checks
// this total, so it has to follow from the same two counts that drive the loops.
constexpr int kPanels = 27;
constexpr int kButtons = 36;
constexpr int kObjects = 1 + kPanels + kPanels * kButtons;
constexpr std::uint32_t kXOffsetId = 0x100003;
constexpr std::uint32_t kCaptionId = 0x101a02;

// Writes the low byte first, so 289 (0x0121) becomes 21 01. Bits above the sixteenth are dropped
// without a sign, so names, property counts and child counts must stay below 65,536.
void PutU16(std::string& out, std::size_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}
// A record header with its name; properties and children follow.
void PutRecord(std::string& out, std::uint32_t typeId, const std::wstring& name, int properties, int children) {
  const std::string bytes = plat::WideToUtf16LeBytes(name);
  PutU32(out, typeId);
  PutU16(out, bytes.size());
  PutU16(out, static_cast<std::size_t>(properties));
  PutU16(out, static_cast<std::size_t>(children));
  out += bytes;
}
// Tag 0 marks an integer and tag 1, below, a text. A negative value keeps its two's complement
// bits through the cast.
void PutIntProperty(std::string& out, std::uint32_t id, int value) {
  PutU16(out, 0);
  PutU32(out, id);
  PutU32(out, static_cast<std::uint32_t>(value));
}
// Unlike a record's name, the text has a 32-bit length, again in bytes: "Go" is written as length
// 4 and then 4 bytes.
void PutTextProperty(std::string& out, std::uint32_t id, const std::wstring& text) {
  const std::string bytes = plat::WideToUtf16LeBytes(text);
  PutU16(out, 1);
  PutU32(out, id);
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out += bytes;
}

// The host folder with the name-to-id file and the layout in both forms; made once.
bool PrepareHostFolder() {
  // The result is kept for the whole process, a failure included, so a second benchmark neither
  // builds the folder again nor retries it.
  static const bool ready = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-bench-binary-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string itself, so the path may be taken from it only
    // after this call.
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    const std::filesystem::path dir = pattern;
    plat::test::SetHostExecutablePath(plat::Utf8ToWide((dir / "host").string()));
    // The XML names its classes while the binary records carry numbers, so these ids must equal
    // the 289, 290 and 345 given to PutRecord below.
    WriteFile(dir / "config/name2id.xml",
              "<UIComponentID><UIClass Name='Dialog' ID='289'/><UIClass Name='Button' ID='290'/>"
              "<UIClass Name='Container' ID='345'/></UIComponentID>");
    std::string xml = "<OrvicUILayout Version='1'><UIObject Type='Dialog' Name='Main'><Properties>"
                      "<Property Name='Width' Value='800'/></Properties><Children>";
    std::string binary;
    PutU16(binary, 0);
    PutU16(binary, 0);
    PutRecord(binary, 289, L"Main", 1, kPanels);
    PutIntProperty(binary, 0x100005, 800);
    // Both forms grow in step, parent before children. The XML closes each panel with a tag; in
    // the binary only the child count tells where the panel's buttons end.
    for (int p = 0; p < kPanels; ++p) {
      // Appended piece by piece: GCC 12 misreads "literal" + std::string in optimised builds.
      std::string panel = "P";
      panel += std::to_string(p);
      xml += "<UIObject Type='Container' Name='";
      xml += panel;
      xml += "'><Properties><Property Name='YOffset' Value='";
      xml += std::to_string(p * 30);
      xml += "'/></Properties><Children>";
      PutRecord(binary, 345, plat::Utf8ToWide(panel), 1, kButtons);
      PutIntProperty(binary, 0x100004, p * 30);
      for (int b = 0; b < kButtons; ++b) {
        const std::string n = std::to_string(b);
        std::string button = "B";
        button += n;
        xml += "<UIObject Type='Button' Name='";
        xml += button;
        xml += "'><Properties><Property Name='XOffset' Value='";
        xml += n;
        xml += "'/><Property Name='Caption' Value='Go'/></Properties></UIObject>";
        // The 2 announces the integer and the text property that follow; a property added here
        // needs this count raised and its twin added to the XML.
        PutRecord(binary, 290, plat::Utf8ToWide(button), 2, 0);
        PutIntProperty(binary, kXOffsetId, b);
        PutTextProperty(binary, kCaptionId, L"Go");
      }
      xml += "</Children></UIObject>";
    }
    xml += "</Children></UIObject></OrvicUILayout>";
    WriteFile(dir / "config/layout/bench.xml", xml);
    // Both benchmarks pass the name bench.xml; the binary bytes lie beside it under the same stem
    // with another extension.
    WriteFile(dir / "config/layout/bench.zubx", binary);
    return true;
  }();
  return ready;
}

// Made on first use and kept until exit, because PrepareParser registers its address as the
// component factory and Finish releases the singletons it holds.
ProductFactory& Factory() {
  static ProductFactory factory;
  return factory;
}

// The parser made for one benchmark, or null (the benchmark is then skipped).
IUILayoutParser* PrepareParser(benchmark::State& state, NoOpUILib& uilib) {
  const bool published = OrvicBench::EnsureServices();
  Orvic::test::SetComponentFactory(&Factory());
  if (!published || !PrepareHostFolder()) {
    state.SkipWithError("no services or host folder");
    return nullptr;
  }
  auto* parser = dynamic_cast<IUILayoutParser*>(Factory().CreateComponent(kUILayoutParserId, nullptr));
  if (parser == nullptr) {
    state.SkipWithError("no layout parser");
    return nullptr;
  }
  // The parser is handed the caller's object by address, so that object must outlive it; Finish
  // releases the parser while the caller's uilib is still in scope.
  parser->SetUILib(&uilib);
  return parser;
}

void Finish(benchmark::State& state, IUILayoutParser* parser, const NoOpUILib& uilib) {
  // The count starts at 1, so 1,000 created objects leave it at 1,001. Only the last iteration is
  // checked, since each one resets the count.
  if (uilib.m_lastId != 1 + kObjects) state.SkipWithError("the layout did not create 1,000 controls");
  state.SetItemsProcessed(state.iterations() * kObjects);
  parser->Release(1);
  Factory().m_singletons.ReleaseAll();
}

void BM_LoadBinaryFile(benchmark::State& state) {
  NoOpUILib uilib;
  IUILayoutParser* parser = PrepareParser(state, uilib);
  if (parser == nullptr) return;
  for (auto _ : state) {
    // Without this reset a second iteration would carry on from 1,001, and the check in Finish
    // would fail.
    uilib.m_lastId = 1;
    benchmark::DoNotOptimize(parser->LoadBinaryFile(0, L"bench.xml", 0, -1, FALSE));
  }
  Finish(state, parser, uilib);
}
BENCHMARK(BM_LoadBinaryFile)->Unit(benchmark::kMillisecond);

// Set-up, reset and final check match BM_LoadBinaryFile, so the two timings differ only by the
// parser call.
void BM_RestoreXMLFile(benchmark::State& state) {
  NoOpUILib uilib;
  IUILayoutParser* parser = PrepareParser(state, uilib);
  if (parser == nullptr) return;
  for (auto _ : state) {
    uilib.m_lastId = 1;
    benchmark::DoNotOptimize(parser->RestoreXMLFile(L"bench.xml", FALSE));
  }
  Finish(state, parser, uilib);
}
BENCHMARK(BM_RestoreXMLFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
