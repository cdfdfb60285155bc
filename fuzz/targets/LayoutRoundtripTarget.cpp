// The layout writer and the XML layout parser together. The input is lines of UTF-8 text:
//   first line          the layout's Version
//   O<t><name>[\t<script file>]   an object at the current level, of the class the byte t picks
//   P<name>\t<value>    a property of the current level's last object
//   {  }                into the last object's children, and back out
// The objects are written with the layout writer, saved, and restored by the parser into a
// UI library that keeps what it is handed. What the parser announces (types, names, script
// files, property names and texts, parents) and what it hands the library (names, parents,
// classes, bags) must be what was written: the bags are compared with the written texts
// converted directly by the property registry for the same class.
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/layout/UILayoutParser.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/ILayoutWriter.h"
#include "orvic/IName2idParser.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"
#include "targets/FuzzControlLib.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/LayoutFuzzSetup.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "layout_roundtrip";
constexpr const wchar_t* kRoundtripFileName = L"roundtrip.xml";
// Classes the byte after "O" picks from; the last is one the name-to-id table does not hold.
constexpr const wchar_t* kTypes[] = {L"Button", L"Dialog", L"Container", L"Edit", L"Label", L"CheckBox",
                                     L"StaticText", L"Table", L"NoSuchClass"};
// Bounds that keep one input to one small layout.
constexpr std::size_t kMaxObjects = 64;
constexpr std::size_t kMaxProperties = 16;
// The top level counts as one, so at most seven '{' can be open at once. This also bounds the
// recursion of WriteObjects and Walk, which go one call deeper per level.
constexpr int kMaxDepth = 8;
// The longest texts the parser's fields hold, terminator excluded: longer ones are cut by
// design, so the writer is handed only what fits.
constexpr std::size_t kNameField = Orvic::kLayoutNameChars - 1;
constexpr std::size_t kPathField = Orvic::kLayoutPathChars - 1;
constexpr std::size_t kValueField = Orvic::kLayoutValueChars - 1;
constexpr std::size_t kVersionField = Orvic::kLayoutVersionChars - 1;

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

// Children are held by pointer so that an Object keeps its address when the vector that owns it
// grows; ParseInput keeps pointers into objects while it appends to their levels.
struct Object {
  std::wstring type;
  std::wstring name;
  std::wstring scriptFile;
  std::vector<std::pair<std::wstring, std::wstring>> properties;
  std::vector<std::unique_ptr<Object>> children;
};

struct Layout {
  std::wstring version;
  std::vector<std::unique_ptr<Object>> objects;
};

// A field of the input: up to the first NUL, cut to what its parser field holds.
std::wstring Field(std::string_view text, std::size_t limit) {
  std::wstring wide = plat::Utf8ToWide(text);
  // Without a NUL, find gives npos and the whole text stays. The fields reach the writer as C
  // strings, so anything kept after a NUL would be expected by the model but never written.
  wide = wide.substr(0, wide.find(L'\0'));
  // The limit counts wide characters after conversion, not bytes of the input.
  if (wide.size() > limit) wide.resize(limit);
  return wide;
}

// No input is refused: a line that does not fit the grammar or exceeds a bound is skipped. For
// example "1", "OAmain", "PWidth\t5" gives version "1" and one object "main" with Width "5"; its
// class is Container, as 'A' is 65 and 65 % 9 is 2.
Layout ParseInput(const std::uint8_t* data, std::size_t size) {
  Layout layout;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  // A stack of the open levels. The back is where 'O' appends and where 'P' and '{' find their
  // object; the front is the layout's own list, which '}' never pops, so back() is valid
  // throughout.
  std::vector<std::vector<std::unique_ptr<Object>>*> levels{&layout.objects};
  std::size_t objects = 0;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line without a newline is still taken whole, and the empty rest then ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (first) {
      layout.version = Field(line, kVersionField);
      first = false;
      continue;
    }
    if (line.empty()) continue;
    auto& level = *levels.back();
    const std::string_view body = line.substr(1);
    // Only 'P' uses this tab. 'O' searches again after its class byte, because that byte may
    // itself be a tab.
    const std::size_t tab = body.find('\t');
    switch (line.front()) {
      case 'O': {
        // The break leaves only the switch. Once an object is dropped, the 'P' and '{' lines after
        // it apply to the previous object of the level, if there is one.
        if (objects >= kMaxObjects || body.empty()) break;
        auto object = std::make_unique<Object>();
        // The cast makes bytes above 127 pick the same class whether char is signed or not: 0xFF
        // is 255, and 255 % 9 is 3, Edit.
        object->type = kTypes[static_cast<std::uint8_t>(body.front()) % std::size(kTypes)];
        const std::string_view named = body.substr(1);
        const std::size_t split = named.find('\t');
        object->name = Field(named.substr(0, split), kNameField);
        if (split != std::string_view::npos) object->scriptFile = Field(named.substr(split + 1), kPathField);
        level.push_back(std::move(object));
        ++objects;
        break;
      }
      case 'P':
        // Just inside an object that has no children yet the level is empty, and the property is
        // dropped. After a '}' the last object is the one just left, so it can still gain
        // properties after its children.
        if (!level.empty() && level.back()->properties.size() < kMaxProperties) {
          // Without a tab the whole body is the name and the value is empty; a second tab stays in
          // the value. Repeated names are kept here and settled in Model::Walk.
          level.back()->properties.emplace_back(
              Field(body.substr(0, tab), kNameField),
              tab == std::string_view::npos ? std::wstring() : Field(body.substr(tab + 1), kValueField));
        }
        break;
      case '{':
        // A '{' beyond the depth bound is ignored but its '}' is not, so that '}' closes an outer
        // level instead.
        if (!level.empty() && levels.size() < static_cast<std::size_t>(kMaxDepth)) {
          levels.push_back(&level.back()->children);
        }
        break;
      case '}':
        if (levels.size() > 1) levels.pop_back();
        break;
      default:
        break;
    }
  }
  return layout;
}

// Writes each object before its children, the same order in which Model::Walk numbers them.
// Properties go before children whatever their order in the input, and an empty section is not
// opened at all.
void WriteObjects(ILayoutWriter& writer, const std::vector<std::unique_ptr<Object>>& objects) {
  for (const auto& object : objects) {
    writer.AddObject(object->type.c_str(), object->name.c_str(), object->scriptFile.c_str());
    writer.EnterObject();
    if (!object->properties.empty()) {
      writer.BeginProperties(nullptr);
      // Nameless properties are written too; the model expects the parser to announce nothing for
      // them.
      for (const auto& [name, value] : object->properties) writer.AddProperty(name.c_str(), value.c_str());
      writer.EndProperties();
    }
    if (!object->children.empty()) {
      writer.BeginChildren();
      WriteObjects(writer, object->children);
      writer.EndChildren();
    }
    writer.LeaveObject();
  }
}

// False keeps the caller from reading back: the file name is the same for every input, so after a
// failed save the parser could meet an earlier input's layout.
bool WriteLayout(const Layout& layout) {
  TOrvicPtr<ILayoutWriter> writer;
  if (!FuzzCheck(static_cast<bool>(writer), Fault("the module made no layout writer"))) return false;
  writer->BeginLayout(layout.version.c_str(), nullptr);
  WriteObjects(*writer.Get(), layout.objects);
  writer->EndLayout();
  return FuzzCheck(writer->SaveFile(kRoundtripFileName) != 0, Fault("the writer saved nothing"));
}

// A null gets its own mark, so that it differs from the empty text the model expects for an empty
// field.
std::wstring Text(const wchar_t* text) { return text != nullptr ? std::wstring(text) : L"(null)"; }

// Writes down what the parser announces, in the form the model below produces.
class RecordingListener final : public ILayoutParserListener {
 public:
  int IsAlive() override { return 1; }
  void OnLayoutBegin(const wchar_t* version, const wchar_t* colorLib, int*) override {
    m_events.push_back(L"layout " + Text(version) + L" " + Text(colorLib));
  }
  void OnObjectBegin(INT_PTR parentValue, const wchar_t* parentName, const wchar_t* type, const wchar_t* name,
                     const wchar_t* scriptFile, INT_PTR* value) override {
    // Objects are numbered from 1 in the order they are announced. The parser is expected to hand
    // the number back as the parent value of the children and as the value of the properties, so a
    // wrong parent shows up in the event text.
    if (value != nullptr) *value = static_cast<INT_PTR>(++m_lastValue);
    m_events.push_back(L"object " + std::to_wstring(m_lastValue) + L" under " + std::to_wstring(parentValue) +
                       L" " + (parentName != nullptr ? L"'" + std::wstring(parentName) + L"'" : L"(top)") + L" " +
                       Text(type) + L" '" + Text(name) + L"' '" + Text(scriptFile) + L"'");
  }
  void OnProperty(INT_PTR value, const wchar_t* objectName, const wchar_t* propertyName,
                  const wchar_t* valueText) override {
    m_events.push_back(L"property of " + std::to_wstring(value) + L" '" + Text(objectName) + L"' '" +
                       Text(propertyName) + L"'='" + Text(valueText) + L"'");
  }
  // The model produces no style event, so any call here ends up as a difference in Compare.
  void OnStylePath(INT_PTR value, const wchar_t*, const wchar_t* stylePath) override {
    m_events.push_back(L"style of " + std::to_wstring(value) + L" " + Text(stylePath));
  }
  // Not recorded: what was created is checked through the controls the UI library kept.
  void OnObjectCreated(INT_PTR, int, const wchar_t*) override {}

  std::vector<std::wstring>& Events() { return m_events; }

 private:
  std::vector<std::wstring> m_events;
  int m_lastValue = 0;
};

// What a parser that reads back what was written announces and creates.
class Model {
 public:
  // The trailing space is followed by nothing because the colour library must be announced as an
  // empty text, not as null.
  explicit Model(const Layout& layout) { m_events.push_back(L"layout " + layout.version + L" "); }

  // Keeps two numberings: every object gets a value, but only one of a known class gets a control
  // id. A NoSuchClass object at the top with a Button inside gives values 1 and 2, yet the Button
  // is control 1 with parent id 0.
  void Walk(const std::vector<std::unique_ptr<Object>>& objects, int parentValue, const std::wstring* parentName,
            int parentId, bool top) {
    for (const auto& object : objects) {
      const int value = ++m_lastValue;
      m_events.push_back(L"object " + std::to_wstring(value) + L" under " + std::to_wstring(parentValue) + L" " +
                         (parentName != nullptr ? L"'" + *parentName + L"'" : L"(top)") + L" " + object->type +
                         L" '" + object->name + L"' '" + object->scriptFile + L"'");
      // Each repeat of a name is announced, but only its last text reaches the bag: Width "5" and
      // then Width "7" make two events and one entry, "7".
      std::map<std::wstring, std::wstring> texts;
      for (const auto& [name, text] : object->properties) {
        if (name.empty()) continue;  // a property without a name names nothing
        m_events.push_back(L"property of " + std::to_wstring(value) + L" '" + object->name + L"' '" + name +
                           L"'='" + text + L"'");
        texts.insert_or_assign(name, text);
      }
      const std::uint32_t typeId = m_name2id ? m_name2id->GetIdByName(object->type.c_str()) : 0;
      int controlId = 0;
      if (typeId != 0) {
        // The id is the control's place in the list, counted from 1. It is taken before the
        // children are walked, so a parent comes before its children and 0 is left to mean no
        // parent control.
        controlId = static_cast<int>(m_controls.size()) + 1;
        m_controls.push_back(FuzzControlLib::Control{object->name, parentId, typeId, Bag(typeId, texts, top), true});
      }
      Walk(object->children, value, &object->name, controlId, false);
    }
  }

  const std::vector<std::wstring>& Events() const { return m_events; }
  const std::vector<FuzzControlLib::Control>& Controls() const { return m_controls; }

 private:
  // Builds the expected bag by direct conversion, without the parser. The registry holds the
  // selected class as state, so the conversions must stand between SelectClass and ClearSelection.
  std::wstring Bag(std::uint32_t typeId, const std::map<std::wstring, std::wstring>& texts, bool top) {
    CPropertySetHolder bag;
    if (!bag || !m_registry) return L"";
    bag->SetDWord(Orvic::kServiceKeyTypeId, typeId);
    m_registry->SelectClass(static_cast<std::int32_t>(typeId));
    for (const auto& [name, text] : texts) m_registry->SetPropertyFromText(name.c_str(), text.c_str(), bag.Get());
    m_registry->ClearSelection();
    // Decided by the level in the layout, not by the parent id: a child of an unknown class also
    // has parent id 0 but is no sub-root.
    if (top) bag->SetInt(Orvic::kServiceKeySubRoot, 1);
    return DescribeFuzzBag(bag.Get());
  }

  TOrvicPtr<IName2idParser> m_name2id;
  TOrvicPtr<IUIProperty> m_registry;
  std::vector<std::wstring> m_events;
  std::vector<FuzzControlLib::Control> m_controls;
  int m_lastValue = 0;
};

void Compare(const Model& model, RecordingListener& listener, const FuzzControlLib& uilib) {
  const auto& expected = model.Events();
  const auto& seen = listener.Events();
  // Runs to the longer list, so that a missing or an extra event is reported against "(nothing)".
  // It stops at the first difference, since one lost event shifts all that follow.
  for (std::size_t i = 0; i < std::max(expected.size(), seen.size()); ++i) {
    const std::wstring want = i < expected.size() ? expected[i] : L"(nothing)";
    const std::wstring got = i < seen.size() ? seen[i] : L"(nothing)";
    if (!FuzzCheck(want == got, Fault("announced " + plat::WideToUtf8(got) + " where " + plat::WideToUtf8(want) +
                                      " was written"))) {
      break;
    }
  }
  const auto& made = uilib.Controls();
  FuzzCheck(made.size() == model.Controls().size(), Fault(std::to_string(made.size()) + " controls made for " +
                                                          std::to_string(model.Controls().size()) + " written"));
  // Goes on even when the counts differ, over the part both lists have, to show which control is
  // the first to be wrong.
  for (std::size_t i = 0; i < std::min(made.size(), model.Controls().size()); ++i) {
    const FuzzControlLib::Control& want = model.Controls()[i];
    const FuzzControlLib::Control& got = made[i];
    if (!FuzzCheck(got.name == want.name && got.parentId == want.parentId && got.typeId == want.typeId,
                   Fault("control " + std::to_string(i + 1) + " made as '" + plat::WideToUtf8(got.name) + "' under " +
                         std::to_string(got.parentId) + ", written as '" + plat::WideToUtf8(want.name) + "' under " +
                         std::to_string(want.parentId)))) {
      break;
    }
    if (!FuzzCheck(got.bag == want.bag, Fault("control " + std::to_string(i + 1) + " got the bag " +
                                              plat::WideToUtf8(got.bag) + " for the written " +
                                              plat::WideToUtf8(want.bag)))) {
      break;
    }
  }
}

void ReadBack(const Layout& layout) {
  IComponent* component = ComponentRegistry::CreateComponent(kUILayoutParserId, 0);
  auto* parser = dynamic_cast<IUILayoutParser*>(component);
  auto* registry = dynamic_cast<IListenerRegistry*>(component);
  if (parser == nullptr || registry == nullptr) {
    // The component may exist and lack one of the two interfaces; it must be released on this path
    // as well.
    if (component != nullptr) component->Release(0);
    ReportFuzzFailure(Fault("the module made no layout parser"));
    return;
  }
  FuzzControlLib uilib(std::string(kTarget), kNameField);
  RecordingListener listener;
  parser->SetUILib(&uilib);
  registry->AddListener(&listener, 1);
  FuzzCheck(parser->RestoreXMLFile(kRoundtripFileName, FALSE) != 0, Fault("the written layout does not load"));
  uilib.CheckBalanced("RestoreXMLFile");
  // The parser was given the addresses of two locals, so the listener is removed and the component
  // released while both still live. Their records are read only afterwards.
  registry->RemoveListener(&listener);
  component->Release(0);

  Model model(layout);
  // Value 0 and control id 0 stand for no parent, as both numberings start at 1.
  model.Walk(layout.objects, 0, nullptr, 0, true);
  Compare(model, listener, uilib);
}

}  // namespace

// The order matters: the input is parsed before the first footprint, the inner scope ends the
// script host before the second, and the shared state is reset in between, so that only what the
// writer and parser leave behind should differ.
void FuzzLayoutRoundtrip(const std::uint8_t* data, std::size_t size) {
  PrepareLayoutFolder();
  const Layout layout = ParseInput(data, size);

  const ModuleFootprint before = TakeModuleFootprint();
  {
    ScopedQuietScriptHost scripts;
    if (WriteLayout(layout)) ReadBack(layout);
  }
  ResetSharedState();
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
