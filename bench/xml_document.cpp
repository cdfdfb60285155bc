// The XML document on layout-sized input: loading a 1 MB layout text and walking it whole with
// the cursor, and decrypting a 1 MB encrypted stream.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/xml/XmlBlockCipher.h"
#include "config/xml/XmlDocument.h"
#include "share/SharedServiceHost.h"

using namespace Orvic;

namespace {

constexpr std::size_t kTargetBytes = 1 << 20;

// The module allocates from the process's shared service host; publish one for the run. It
// stays until the process ends, since the module may free memory through it at unload.
void EnsureServices() {
  if (Orvic::Host::CSharedServiceHost::FindPublished() != nullptr) return;
  auto* host = new Orvic::Host::CSharedServiceHost;
  host->Publish();
}

// A layout of nested UIObject elements with properties, as layout files are written.
std::string MakeLayoutText() {
  std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvicUILayout>\n";
  for (int i = 0; text.size() < kTargetBytes; ++i) {
    text += "  <UIObject Type=\"Button\" Name=\"button" + std::to_string(i) + "\">\n";
    text += "    <Property Name=\"Rect\" Value=\"0,0,100,24\"/>\n";
    text += "    <Property Name=\"Caption\" Value=\"\xE7\xA1\xAE\xE5\xAE\x9A " + std::to_string(i) + "\"/>\n";
    text += "    <Children>\n      <UIObject Type=\"Label\" Name=\"label" + std::to_string(i) +
            "\"><Property Name=\"Text\">text</Property></UIObject>\n    </Children>\n";
    text += "  </UIObject>\n";
  }
  text += "</OrvicUILayout>\n";
  return text;
}

// Visits every element below the main node depth first, reading its tag and one attribute.
std::size_t Walk(XmlDocument& doc) {
  std::size_t visited = 0;
  wchar_t buffer[256];
  while (doc.FindChild(nullptr)) {
    ++visited;
    buffer[0] = L'\0';
    doc.GetChildTagName(buffer, 256);
    doc.GetChildAttribute(L"Name", buffer, 256);
    doc.EnterChild();
    visited += Walk(doc);
    doc.LeaveToParent();
  }
  return visited;
}

void BM_LoadLayoutText(benchmark::State& state) {
  EnsureServices();
  const std::string text = MakeLayoutText();
  XmlDocument* doc = new XmlDocument;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc->LoadXmlText(text.c_str()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  delete doc;
}
BENCHMARK(BM_LoadLayoutText)->Unit(benchmark::kMillisecond);

void BM_WalkLayout(benchmark::State& state) {
  EnsureServices();
  const std::string text = MakeLayoutText();
  XmlDocument* doc = new XmlDocument;
  doc->LoadXmlText(text.c_str());
  std::size_t visited = 0;
  for (auto _ : state) {
    doc->ResetCursor();
    doc->FindSibling(L"OrvicUILayout");
    visited = Walk(*doc);
    benchmark::DoNotOptimize(visited);
  }
  state.counters["elements"] = static_cast<double>(visited);
  delete doc;
}
BENCHMARK(BM_WalkLayout)->Unit(benchmark::kMillisecond);

void BM_DecryptStream(benchmark::State& state) {
  const std::string text = MakeLayoutText();
  TeaCipher cipher;
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  std::vector<std::uint8_t> stream(static_cast<std::size_t>(cipher.GetEncryptedLength(static_cast<int>(text.size()))));
  int length = 0;
  cipher.Encrypt(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), key.data(),
                 stream.data(), &length);
  std::vector<std::uint8_t> plain(stream.size());
  for (auto _ : state) {
    int capacity = static_cast<int>(plain.size());
    benchmark::DoNotOptimize(
        cipher.Decrypt(stream.data(), static_cast<int>(stream.size()), key.data(), plain.data(), &capacity));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_DecryptStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
