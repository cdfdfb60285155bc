// The ".zubx" layout reader. The input is the whole file. It is loaded as a whole layout, then
// every record a node path reaches (the paths to the root's children and grandchildren, by
// name, and the first child's path without one) is named into buffers of many sizes, loaded
// under a control of the first load as a clone and applied, by id and by name, with and
// without the position cache.
// Besides the sanitizers, the entry checks what a UI library relies on: bags that carry the
// class id, names that fit the 260-character path field, parents that exist, balanced root
// updates, answers that name live controls, a failed load under a parent that leaves the
// parent's other controls alone, and names terminated inside their buffers.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "config/layout/UILayoutParser.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "targets/FuzzControlLib.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/LayoutFuzzSetup.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "zubx_reader";
constexpr const wchar_t* kZubxFileName = L"layout.zubx";
// The path a host loads the layout by; the reader swaps the extension.
constexpr const wchar_t* kWholePath = L"layout.xml";
constexpr const wchar_t* kRootPath = L"layout.xml/OrvicUILayout/UIObject";
// Bounds that keep one input to a few dozen loads of its file.
constexpr std::size_t kMaxNodePaths = 8;
constexpr std::size_t kNameField = Orvic::kLayoutPathChars - 1;
// The one path looked up through the position cache: the root's first child.
const std::wstring kCachedPath = std::wstring(kRootPath) + std::wstring(Orvic::kBinaryLayoutChildStep);

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

// Reads the file's structure, bounded, to name the records a host would address.
class ZubxWalker {
 public:
  ZubxWalker(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  // Paths to the root's children and their children by name, one unnamed path first.
  std::vector<std::wstring> NodePaths() {
    std::vector<std::wstring> paths;
    if (!Skip(U16()) || !Skip(U16())) return paths;
    Record root;
    if (!Header(root) || !Skip(root.nameBytes) || !SkipProperties(root.properties)) return paths;
    const std::wstring& base = kCachedPath;
    if (root.children > 0) paths.push_back(base);
    for (std::uint16_t i = 0; i < root.children && paths.size() < kMaxNodePaths; ++i) {
      Record child;
      if (!Header(child)) break;
      const std::wstring childPath = base + Orvic::kLayoutNodeNameMark + Text(child.nameBytes);
      if (!m_ok || !SkipProperties(child.properties)) break;
      paths.push_back(childPath);
      for (std::uint16_t g = 0; g < child.children && paths.size() < kMaxNodePaths; ++g) {
        Record grandChild;
        if (!Header(grandChild)) return paths;
        const std::wstring name = Text(grandChild.nameBytes);
        if (!m_ok || !SkipProperties(grandChild.properties)) return paths;
        paths.push_back(childPath + std::wstring(Orvic::kBinaryLayoutChildStep) + Orvic::kLayoutNodeNameMark + name);
        if (grandChild.children > 0) return paths;  // a deeper subtree would need a full walk
      }
      if (child.children > 0) break;
    }
    return paths;
  }

 private:
  struct Record {
    std::uint16_t nameBytes = 0;
    std::uint16_t properties = 0;
    std::uint16_t children = 0;
  };

  bool Skip(std::size_t n) {
    if (!m_ok || m_size - m_at < n) return m_ok = false;
    m_at += n;
    return true;
  }
  std::uint16_t U16() {
    const std::size_t at = m_at;
    if (!Skip(2)) return 0;
    return static_cast<std::uint16_t>(m_data[at] | (m_data[at + 1] << 8));
  }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
  }
  bool Header(Record& record) {
    Skip(4);
    record.nameBytes = U16();
    record.properties = U16();
    record.children = U16();
    return m_ok;
  }
  std::wstring Text(std::size_t bytes) {
    const std::size_t at = m_at;
    if (!Skip(bytes)) return {};
    return plat::Utf16LeToWide(m_data + at, bytes);
  }
  bool SkipProperties(std::uint16_t count) {
    for (std::uint16_t i = 0; i < count && m_ok; ++i) {
      const std::uint16_t kind = U16();
      Skip(4);
      const std::uint32_t value = U32();
      if (kind == static_cast<std::uint16_t>(Orvic::PropertyValueKind::Text)) Skip(value);
    }
    return m_ok;
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
  bool m_ok = true;
};

void CheckAnswer(const FuzzControlLib& uilib, int answer, const char* operation) {
  FuzzCheck(answer == 0 || uilib.IsAlive(answer), Fault(std::string(operation) + " answered control " +
                                                        std::to_string(answer) + " that does not exist"));
}

// GetBinaryNodeName into buffers of many sizes: each answer is terminated inside its buffer,
// and every answer that is given is the same name cut to the buffer.
void CheckNodeName(IUILayoutParser& parser, const std::wstring& path) {
  std::wstring whole;
  bool haveWhole = false;
  for (const int size : kFuzzBufferSizes) {
    std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
    if (parser.GetBinaryNodeName(path.c_str(), buffer.data(), size, FALSE) == 0) continue;
    const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
    if (!FuzzCheck(end != buffer.end(), Fault("GetBinaryNodeName into " + std::to_string(size) +
                                              " characters wrote no terminator"))) {
      continue;
    }
    const std::wstring name(buffer.begin(), end);
    if (haveWhole) {
      FuzzCheck(whole.starts_with(name) || name.starts_with(whole), Fault("GetBinaryNodeName answers differ by size"));
    }
    if (name.size() > whole.size()) whole = name;
    haveWhole = true;
  }
  FuzzCheck(parser.GetBinaryNodeName(path.c_str(), nullptr, 8, FALSE) == 0, Fault("GetBinaryNodeName into null"));
}

// The position cache outlives every input and trusts a position for any file of the same
// length; an input would then read from wherever the one before it left the cached path. A
// fixed file searched first makes the cached position the same before every input (and still
// stale for an input of that length, which the reader must survive).
void PrimePositionCache() {
  static constexpr std::uint8_t kPrimer[] = {0, 0, 0, 0,                                  // no colour library, no scripts
                                             0x22, 0x01, 0, 0, 0, 0, 0, 0, 1, 0,           // a class, no name, one child
                                             0x22, 0x01, 0, 0, 2, 0, 0, 0, 0, 0, 'p', 0};  // the child "p"
  if (!WriteLayoutFile(kZubxFileName, std::string_view(reinterpret_cast<const char*>(kPrimer), sizeof kPrimer))) {
    return;
  }
  IComponent* component = ComponentRegistry::CreateComponent(kUILayoutParserId, 0);
  if (auto* parser = dynamic_cast<IUILayoutParser*>(component)) {
    wchar_t name[4] = {};
    parser->GetBinaryNodeName(kCachedPath.c_str(), name, 4, TRUE);
  }
  if (component != nullptr) component->Release(0);
}

void DriveParser(const std::vector<std::wstring>& paths, FuzzControlLib& uilib) {
  IComponent* component = ComponentRegistry::CreateComponent(kUILayoutParserId, 0);
  auto* parser = dynamic_cast<IUILayoutParser*>(component);
  if (parser == nullptr) {
    if (component != nullptr) component->Release(0);
    ReportFuzzFailure(Fault("the module made no layout parser"));
    return;
  }
  parser->SetUILib(&uilib);
  const int root = parser->LoadBinaryFile(0, kWholePath, 0, 0, FALSE);
  CheckAnswer(uilib, root, "LoadBinaryFile");
  uilib.CheckBalanced("LoadBinaryFile");
  parser->ApplyBinaryNode(root, kRootPath, FALSE);
  parser->ApplyBinaryNode(0, kRootPath, FALSE);

  int cloneIndex = 0;
  for (const std::wstring& path : paths) {
    CheckNodeName(*parser, path);
    // Only the unnamed path is cached: the cache lives as long as the module and is keyed by
    // the path text, which the fuzzer would grow without end through the names.
    const BOOL useCache = path == kCachedPath ? TRUE : FALSE;
    const int parentId = uilib.IsAlive(root) ? root : 0;
    std::vector<int> earlier;
    for (std::size_t i = 0; i < uilib.Controls().size(); ++i) {
      if (uilib.Controls()[i].alive) earlier.push_back(static_cast<int>(i) + 1);
    }
    const int made = parser->LoadBinaryFile(parentId, path.c_str(), 1, cloneIndex++, useCache);
    CheckAnswer(uilib, made, "LoadBinaryFile of a node");
    uilib.CheckBalanced("LoadBinaryFile of a node");
    // Under a parent, what earlier loads made stays, whatever this load met.
    for (const int id : earlier) {
      FuzzCheck(parentId == 0 || uilib.IsAlive(id),
                Fault("a load under a parent destroyed control " + std::to_string(id) + " it did not make"));
    }
    if (made != 0) parser->ApplyBinaryNode(made, path.c_str(), useCache);
    parser->ApplyBinaryNode(0, path.c_str(), useCache);
    FuzzCheck(parser->GetBinaryNodeName(path.c_str(), nullptr, 0, useCache) == 0, Fault("name into no buffer"));
  }
  component->Release(0);
}

}  // namespace

void FuzzZubxReader(const std::uint8_t* data, std::size_t size) {
  PrepareLayoutFolder();
  PrimePositionCache();
  if (!WriteLayoutFile(kZubxFileName, std::string_view(reinterpret_cast<const char*>(data), size))) return;
  const std::vector<std::wstring> paths = ZubxWalker(data, size).NodePaths();

  const ModuleFootprint before = TakeModuleFootprint();
  {
    ScopedQuietScriptHost scripts;
    FuzzControlLib uilib(std::string(kTarget), kNameField);
    DriveParser(paths, uilib);
  }
  ResetSharedState();
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
