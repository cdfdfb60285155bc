// The XML layout parser. The input is
//   layout text [0 style text [0 flags byte, node paths one a line]]
// The layout is written as the layout file, the style text as the style file its StylePath
// values name ("style.xml/<Control>/<Style>"). The whole layout is restored into a UI library
// that writes down its controls, then every object is reached by node path (the paths to the
// layout's objects, and the input's own) for its name, restored again (as a clone when the
// flags say) and re-applied, and the whole layout is re-applied to the controls made.
// Besides the sanitizers, the entry checks what a UI library and a host rely on: the answer
// of a whole-file load, names that fit their 64-character field, bags that carry the class
// id, controls addressed only when they exist, balanced root updates, the listener values
// and names handed back in the documented order, buffers terminated inside their size, and
// script paths that fit 260 characters.
#include <algorithm>
#include <cwchar>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/layout/UILayoutParser.h"
#include "config/xml/XmlDocument.h"
#include "orvic/IListenerRegistry.h"
#include "support/NullUILib.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/LayoutFuzzSetup.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "layout_parser";
// Flags byte.
constexpr std::uint8_t kFlagListen = 0x01;       // a listener is filed
constexpr std::uint8_t kFlagStopAtBegin = 0x02;  // the listener stops the whole-file load
constexpr std::uint8_t kFlagClone = 0x04;        // node restores make clones
constexpr std::uint8_t kFlagReleaseInWalk = 0x08;  // the listener releases the parser at object (flags >> 4)
// Bounds that keep one input to a few dozen loads of its layout.
constexpr std::size_t kMaxNodePaths = 8;
constexpr std::size_t kMaxControls = 4096;
constexpr int kMaxPathDepth = 8;
// A buffer that holds any Name a layout of the fuzzer's lengths carries.
constexpr int kWholeNameChars = 1 << 16;
// Longest texts the parser's fields hold, terminator excluded.
constexpr std::size_t kNameField = Orvic::kLayoutNameChars - 1;
constexpr std::size_t kPathField = Orvic::kLayoutPathChars - 1;
constexpr std::size_t kValueField = Orvic::kLayoutValueChars - 1;

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }
std::size_t Length(const wchar_t* text) { return text == nullptr ? 0 : std::wcslen(text); }

// A UI library that makes numbered controls and checks how the parser addresses them.
class FuzzUILib final : public OrvicTest::NullUILib {
 public:
  FuzzUILib() { SetTag(0); }
  struct Control {
    std::wstring name;
    int parentId = 0;
  };


  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override {
    if (!FuzzCheck(bag != nullptr && name != nullptr, Fault("CreateControl without a bag or a name"))) return 0;
    FuzzCheck(Length(name) <= kNameField, Fault("control name of " + std::to_string(Length(name)) + " characters"));
    FuzzCheck(bag->HasDWord(Orvic::kServiceKeyTypeId) && bag->GetDWord(Orvic::kServiceKeyTypeId, 0) != 0,
              Fault("CreateControl with a bag that names no class"));
    FuzzCheck(Known(parentId), Fault("CreateControl under a parent that was never made"));
    if (m_controls.size() >= kMaxControls) return 0;
    const int id = static_cast<int>(m_controls.size()) + 1;
    m_controls.push_back({name, parentId});
    return id;
  }
  int SetControlProperty(int id, IPropertySet* bag) override {
    FuzzCheck(bag != nullptr && Known(id), Fault("SetControlProperty on control " + std::to_string(id)));
    return id != 0 && Known(id) ? 1 : 0;
  }
  BOOL GetControlName(int id, wchar_t* buffer, int count) override {
    if (buffer == nullptr || count < 1) return FALSE;
    const std::wstring name = id > 0 && Known(id) ? m_controls[static_cast<std::size_t>(id) - 1].name : L"";
    const std::size_t length = std::min(name.size(), static_cast<std::size_t>(count - 1));
    name.copy(buffer, length);
    buffer[length] = L'\0';
    return TRUE;
  }
  int FindControlByPath(const wchar_t* path, int parentId) override {
    if (!FuzzCheck(path != nullptr, Fault("FindControlByPath with a null path"))) return 0;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
      if (m_controls[i].parentId == parentId && m_controls[i].name == path) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  int BeginRootUpdate() override { return ++m_rootUpdates; }
  int EndRootUpdate() override {
    FuzzCheck(m_rootUpdates > 0, Fault("EndRootUpdate without BeginRootUpdate"));
    return --m_rootUpdates;
  }
  void clearall() override { m_controls.clear(); }

  // Reports root updates left open by an operation that ran to its end.
  void CheckBalanced(const char* operation) {
    FuzzCheck(m_rootUpdates == 0, Fault(std::string(operation) + " left a root update open"));
    m_rootUpdates = 0;
  }
  int LastControl() const { return static_cast<int>(m_controls.size()); }
  std::wstring NameOf(int id) const { return Known(id) && id > 0 ? m_controls[static_cast<std::size_t>(id) - 1].name : L""; }

 private:
  bool Known(int id) const { return id >= 0 && static_cast<std::size_t>(id) <= m_controls.size(); }

  std::vector<Control> m_controls;
  int m_rootUpdates = 0;
};

// A host listening to the walk: hands out listener values and checks that they and the
// names come back where the parser documents them.
class FuzzLayoutListener final : public ILayoutParserListener {
 public:
  FuzzLayoutListener(std::uint8_t flags, IComponent* parser, const FuzzUILib& uilib)
      : m_flags(flags), m_parser(parser), m_uilib(uilib) {}

  int IsAlive() override { return 1; }
  void OnLayoutBegin(const wchar_t* version, const wchar_t* colorLib, int* proceed) override {
    FuzzCheck(version != nullptr && colorLib != nullptr && proceed != nullptr && *proceed == 1,
              Fault("OnLayoutBegin arguments"));
    FuzzCheck(Length(version) < Orvic::kLayoutVersionChars && Length(colorLib) <= kPathField,
              Fault("OnLayoutBegin texts longer than their fields"));
    if ((m_flags & kFlagStopAtBegin) != 0 && proceed != nullptr) *proceed = 0;
  }
  void OnObjectBegin(INT_PTR parentValue, const wchar_t* parentName, const wchar_t* type, const wchar_t* name,
                     const wchar_t* scriptFile, INT_PTR* value) override {
    if (!FuzzCheck(type != nullptr && name != nullptr && scriptFile != nullptr && value != nullptr && *value == 0,
                   Fault("OnObjectBegin arguments"))) {
      return;
    }
    FuzzCheck(Length(type) <= kNameField && Length(name) <= kNameField && Length(scriptFile) <= kPathField,
              Fault("OnObjectBegin texts longer than their fields"));
    if (parentValue != 0) {
      const auto parent = m_names.find(parentValue);
      FuzzCheck(parent != m_names.end() && parentName != nullptr && parent->second == parentName,
                Fault("a child's parent value and name do not belong to one object"));
    }
    *value = static_cast<INT_PTR>(++m_lastValue);
    m_names[*value] = name;
    m_current = *value;
    ++m_objects;
    if ((m_flags & kFlagReleaseInWalk) != 0 && m_objects == (m_flags >> 4) && m_parser != nullptr) {
      IComponent* parser = m_parser;
      m_parser = nullptr;
      m_released = true;
      parser->Release(0);
    }
  }
  void OnProperty(INT_PTR value, const wchar_t* objectName, const wchar_t* propertyName,
                  const wchar_t* valueText) override {
    // The apply operations read properties with the value 0 and no OnObjectBegin.
    FuzzCheck(value == 0 ? objectName != nullptr : value == m_current && objectName != nullptr && m_names[value] == objectName,
              Fault("OnProperty for an object other than the current one"));
    FuzzCheck(propertyName != nullptr && valueText != nullptr && Length(propertyName) > 0 &&
                  Length(propertyName) <= kNameField && Length(valueText) <= kValueField,
              Fault("OnProperty texts"));
  }
  void OnStylePath(INT_PTR value, const wchar_t* objectName, const wchar_t* stylePath) override {
    // The apply operations read properties with the value 0 and no OnObjectBegin.
    FuzzCheck(value == 0 ? objectName != nullptr : value == m_current && objectName != nullptr && m_names[value] == objectName,
              Fault("OnStylePath for an object other than the current one"));
    FuzzCheck(stylePath != nullptr && Length(stylePath) > 0 && Length(stylePath) <= kValueField,
              Fault("OnStylePath text"));
  }
  void OnObjectCreated(INT_PTR value, int controlId, const wchar_t* name) override {
    FuzzCheck(value == m_current && name != nullptr && m_names[value] == name,
              Fault("OnObjectCreated for an object other than the current one"));
    if (controlId != 0) FuzzCheck(m_uilib.NameOf(controlId) == name, Fault("OnObjectCreated with another control"));
  }

  bool Released() const { return m_released; }

 private:
  std::uint8_t m_flags = 0;
  IComponent* m_parser = nullptr;
  const FuzzUILib& m_uilib;
  std::map<INT_PTR, std::wstring> m_names;
  INT_PTR m_current = 0;
  std::uint32_t m_lastValue = 0;
  int m_objects = 0;
  bool m_released = false;
};

struct LayoutInput {
  std::string layout;
  std::string style;
  std::uint8_t flags = 0;
  std::vector<std::wstring> nodePaths;
};

LayoutInput SplitInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LayoutInput input;
  const std::size_t first = bytes.find('\0');
  input.layout = bytes.substr(0, first);
  if (first == std::string_view::npos) return input;
  const std::string_view rest = bytes.substr(first + 1);
  const std::size_t second = rest.find('\0');
  input.style = rest.substr(0, second);
  if (second == std::string_view::npos || second + 1 >= rest.size()) return input;
  input.flags = static_cast<std::uint8_t>(rest[second + 1]);
  std::string_view lines = rest.substr(second + 2);
  while (!lines.empty() && input.nodePaths.size() < kMaxNodePaths) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    // A node path names a file of the layout folder by its first segment; ".." and "\"
    // would lead the fuzzer to any file of the machine (devices that never end included).
    if (line.find("..") == std::string_view::npos && line.find('\\') == std::string_view::npos) {
      input.nodePaths.push_back(plat::Utf8ToWide(line));
    }
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
  }
  return input;
}

// Node paths to the layout's objects, as a host writes them: by name where the object has
// one, by element otherwise; bounded in number and depth.
void CollectObjectPaths(XmlDocument& document, const std::wstring& prefix, int depth, std::vector<std::wstring>& out) {
  if (depth > kMaxPathDepth) return;
  document.ResetChildCursor();
  while (out.size() < kMaxNodePaths && document.FindChild(Orvic::kLayoutObjectElement)) {
    if (!document.EnterChild()) break;
    wchar_t name[Orvic::kLayoutNameChars] = {};
    std::wstring path = prefix + L"/" + Orvic::kLayoutObjectElement;
    if (document.GetAttribute(Orvic::kLayoutNameAttribute, name, Orvic::kLayoutNameChars) && name[0] != L'\0') {
      path += Orvic::kLayoutNodeNameMark;
      path += name;
    }
    out.push_back(path);
    document.ResetChildCursor();
    if (document.FindChild(Orvic::kLayoutChildrenElement) && document.EnterChild()) {
      CollectObjectPaths(document, path + L"/" + Orvic::kLayoutChildrenElement, depth + 1, out);
      document.LeaveToParent();
    }
    document.LeaveToParent();
  }
}

std::vector<std::wstring> ObjectPaths(const std::string& layout) {
  std::vector<std::wstring> paths;
  XmlDocument document;
  if (!document.LoadXmlText(layout.c_str())) return paths;
  document.ResetCursor();
  if (!document.FindSibling(Orvic::kLayoutRootElement)) return paths;
  CollectObjectPaths(document, std::wstring(kFuzzLayoutFileName) + L"/" + Orvic::kLayoutRootElement, 0, paths);
  return paths;
}

// GetXMLNodeName into buffers of many sizes: each answer is terminated inside its buffer,
// and a cut answer is the start of the whole one.
void CheckNodeName(IUILayoutParser& parser, const std::wstring& path) {
  std::vector<wchar_t> whole = MakeFuzzBuffer(kWholeNameChars);
  const int opened = parser.GetXMLNodeName(path.c_str(), whole.data(), kWholeNameChars, FALSE);
  const auto end = std::find(whole.begin(), whole.end(), L'\0');
  const bool untouched = whole.front() == kFuzzBufferMarker && end == whole.end();
  FuzzCheck(untouched || end != whole.end(), Fault("GetXMLNodeName wrote a name without a terminator"));
  const std::wstring name = untouched ? std::wstring() : std::wstring(whole.begin(), end);
  // Every call opens the layout again: the edge sizes and one that cuts most names.
  for (const int size : {kFuzzBufferSizes[0], kFuzzBufferSizes[1], kFuzzBufferSizes[3]}) {
    std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
    FuzzCheck(parser.GetXMLNodeName(path.c_str(), buffer.data(), size, FALSE) == opened,
              Fault("GetXMLNodeName answers differently for another buffer size"));
    const auto cut = std::find(buffer.begin(), buffer.end(), L'\0');
    if (buffer.front() == kFuzzBufferMarker && cut == buffer.end()) continue;
    if (!FuzzCheck(cut != buffer.end(), Fault("GetXMLNodeName into " + std::to_string(size) +
                                              " characters wrote no terminator"))) {
      continue;
    }
    FuzzCheck(name.starts_with(std::wstring(buffer.begin(), cut)),
              Fault("GetXMLNodeName cut to " + std::to_string(size) + " is not the start of the name"));
  }
  FuzzCheck(parser.GetXMLNodeName(path.c_str(), nullptr, 8, FALSE) == 0, Fault("GetXMLNodeName into null"));
}

void CheckScriptPaths(const ScopedQuietScriptHost& scripts) {
  for (const std::string& path : scripts.Paths()) {
    FuzzCheck(plat::Utf8ToWide(path).size() <= kPathField, Fault("script path longer than 259 characters"));
  }
}

// Everything one input does with one parser; stops when a listener released the parser.
void DriveParser(const LayoutInput& input, const std::vector<std::wstring>& objectPaths, FuzzUILib& uilib) {
  IComponent* component = ComponentRegistry::CreateComponent(kUILayoutParserId, 0);
  auto* parser = dynamic_cast<IUILayoutParser*>(component);
  if (parser == nullptr) {
    if (component != nullptr) component->Release(0);
    ReportFuzzFailure(Fault("the module made no layout parser"));
    return;
  }
  parser->SetUILib(&uilib);
  FuzzLayoutListener listener(input.flags, component, uilib);
  auto* registry = dynamic_cast<IListenerRegistry*>(parser);
  const bool listening = (input.flags & kFlagListen) != 0 && registry != nullptr;
  if (listening) registry->AddListener(&listener, 1);

  const int restored = parser->RestoreXMLFile(kFuzzLayoutFileName, FALSE);
  if (listener.Released()) return;
  const bool stopped = listening && (input.flags & kFlagStopAtBegin) != 0;
  const bool expected = LoadsWithRoot(input.layout, Orvic::kLayoutRootElement) && !stopped;
  FuzzCheck((restored != 0) == expected, Fault("RestoreXMLFile answered " + std::to_string(restored) +
                                               " for a layout that " + (expected ? "loads" : "does not load")));
  uilib.CheckBalanced("RestoreXMLFile");

  std::vector<std::wstring> paths = objectPaths;
  paths.insert(paths.end(), input.nodePaths.begin(), input.nodePaths.end());
  int cloneIndex = 0;
  for (const std::wstring& path : paths) {
    CheckNodeName(*parser, path);
    const int parentId = uilib.LastControl();
    const bool clone = (input.flags & kFlagClone) != 0;
    const int made = parser->RestoreXMLNode(parentId, path.c_str(), 0, clone ? 1 : 0, cloneIndex++, FALSE);
    if (listener.Released()) return;
    uilib.CheckBalanced("RestoreXMLNode");
    if (made != 0) {
      FuzzCheck(made <= uilib.LastControl(), Fault("RestoreXMLNode answered a control it did not make"));
      parser->ApplyXMLNode(made, path.c_str(), FALSE);
      if (listener.Released()) return;
    }
    FuzzCheck(parser->ApplyXMLNode(0, path.c_str(), FALSE) == 0, Fault("ApplyXMLNode applied to control 0"));
  }
  parser->ApplyXMLFile(kFuzzLayoutFileName, FALSE);
  if (listener.Released()) return;
  uilib.CheckBalanced("ApplyXMLFile");
  if (listening) registry->RemoveListener(&listener);
  parser->ReleaseStyleCache();
  component->Release(0);
}

}  // namespace

void FuzzLayoutParser(const std::uint8_t* data, std::size_t size) {
  PrepareLayoutFolder();
  const LayoutInput input = SplitInput(data, size);
  if (!WriteLayoutFile(kFuzzLayoutFileName, input.layout) || !WriteLayoutFile(kFuzzStyleFileName, input.style)) {
    return;
  }
  const std::vector<std::wstring> objectPaths = ObjectPaths(input.layout);

  const ModuleFootprint before = TakeModuleFootprint();
  {
    ScopedQuietScriptHost scripts;
    FuzzUILib uilib;
    DriveParser(input, objectPaths, uilib);
    CheckScriptPaths(scripts);
  }
  ResetSharedState();
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
