// Layout parser cost: RestoreXMLFile of a 1,000-object layout three levels deep (10 dialogs,
// each with 9 panels of 10 buttons) whose objects name styles from two style files, against a
// UI library that creates nothing. Measures the walk, the style cache, the property merge and
// the conversions; the XML document is parsed anew in every iteration (no document cache).
#include "BenchServices.h"
#include "LayoutBenchSupport.h"

namespace {

using namespace LayoutBench;

// Builds one object element, nested by passing finished child elements in as text. Nothing is
// escaped, so no argument may break the single-quoted attributes or the markup.
std::string Object(const std::string& type, const std::string& name, const std::string& style,
                   const std::string& properties, const std::string& children) {
  std::string xml = "<UIObject Type='" + type + "' Name='" + name + "'><Properties StylePath='" + style + "'>" +
                    properties + "</Properties>";
  // Empty children leave the Children element out, as for the buttons, which are the leaves.
  if (!children.empty()) xml += "<Children>" + children + "</Children>";
  return xml + "</UIObject>";
}

// The host folder with its name-to-id file, styles and the layout; made once per process.
bool PrepareHostFolder() {
  // The static keeps the first outcome, so a failed attempt is not retried by later calls.
  static const bool ready = [] {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
    // and dir is taken from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-bench-layout-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    const std::filesystem::path dir = pattern;
    plat::test::SetHostExecutablePath(plat::Utf8ToWide((dir / "host").string()));
    WriteFile(dir / "config/name2id.xml",
              "<UIComponentID><UIClass Name='Dialog' ID='289'/><UIClass Name='Button' ID='290'/>"
              "<UIClass Name='Container' ID='345'/></UIComponentID>");
    WriteFile(dir / "config/style/frames.xml",
              "<UIStyles><Control Name='Dialog'><Style Name='Main'><Properties>"
              "<Property Name='Width' Value='800'/><Property Name='Height' Value='600'/>"
              "<Property Name='Background' Value='ONEIMAGE:ui\\dialog.png;Stretch'/></Properties></Style></Control>"
              "<Control Name='Container'><Style Name='Panel'><Properties><Property Name='Width' Value='200'/>"
              "<Property Name='Height' Value='100'/></Properties></Style></Control></UIStyles>");
    // A StylePath is file, control name and style name: buttons.xml/Button/Big leads to the Big
    // style under the Button control here.
    WriteFile(dir / "config/style/buttons.xml",
              "<UIStyles><Control Name='Button'><Style Name='Big'><Properties>"
              "<Property Name='Width' Value='96'/><Property Name='Height' Value='28'/>"
              "<Property Name='TextColor' Value='RGB:255,255,255'/>"
              "<Property Name='Background' Value='ONEIMAGE:ui\\button.png?0,0,96,28;Stretch;3'/>"
              "</Properties></Style></Control></UIStyles>");
    std::string layout = "<OrvicUILayout Version='1'>";
    // Each dialog contributes 1 + 9 + 90 = 100 objects, so ten give the 1,000 that the benchmark
    // checks. Names repeat between parents: every panel has its own B0 to B9.
    for (int d = 0; d < 10; ++d) {
      std::string panels;
      for (int p = 0; p < 9; ++p) {
        std::string buttons;
        for (int b = 0; b < 10; ++b) {
          const std::string n = std::to_string(b);
          buttons += Object("Button", "B" + n, "buttons.xml/Button/Big",
                            "<Property Name='XOffset' Value='" + n + "'/><Property Name='Caption' Value='Go'/>"
                            "<Property Name='OnClick' Value='Button_OnClick'/>",
                            "");
        }
        panels += Object("Container", std::string("P").append(std::to_string(p)), "frames.xml/Container/Panel",
                         "<Property Name='YOffset' Value='" + std::to_string(p * 30) + "'/>", buttons);
      }
      layout += Object("Dialog", std::string("D").append(std::to_string(d)), "frames.xml/Dialog/Main",
                       "<Property Name='Visible' Value='true'/>", panels);
    }
    WriteFile(dir / "config/layout/bench.xml", layout + "</OrvicUILayout>");
    return true;
  }();
  return ready;
}

void BM_RestoreXMLFile(benchmark::State& state) {
  const bool published = OrvicBench::EnsureServices();
  // Static because the benchmark library may call this function several times, while the address
  // handed to SetComponentFactory has to stay valid.
  static ProductFactory factory;
  Orvic::test::SetComponentFactory(&factory);
  // SkipWithError does not leave the function, so each failed precondition also needs its own
  // return.
  if (!published || !PrepareHostFolder()) {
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
  for (auto _ : state) {
    // The counter restarts for every restore, so the check after the loop sees one layout's worth:
    // 1 + 1,000 = 1001. Without the reset, two iterations would end at 2001.
    uilib.m_lastId = 1;
    benchmark::DoNotOptimize(parser->RestoreXMLFile(L"bench.xml", FALSE));
  }
  // Only the last iteration is checked. There is no return here, so the parser and the singletons
  // are still released.
  if (uilib.m_lastId != 1001) state.SkipWithError("the layout did not create 1,000 controls");
  state.SetItemsProcessed(state.iterations() * 1000);
  parser->Release(1);
  factory.m_singletons.ReleaseAll();
}
BENCHMARK(BM_RestoreXMLFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
