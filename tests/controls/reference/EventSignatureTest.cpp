// The handler signatures that the control reference lists against the calls the controls make:
// every sample page is replayed as its page test replays it (orvic-event-signatures is
// orvic-viewer noting each script call), and each call of a function that the page's layout binds
// to an event is compared with that event's signature in the control's descriptor (or the common
// events). A call of a function the layout does not bind (the host's own, one a script bound) is
// not an event of a known control and is not compared.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "ViewerPageScript.h"
#include "controls/ControlList.h"
#include "framework/properties/PropertyTableData.h"
#include "reference/ControlReference.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = ORVIC_SOURCE_DIR;
const fs::path kPages = kSourceRoot / "tests/host/pages";
const fs::path kLayouts = kSourceRoot / "examples/resources/config/layout";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An event a layout binds a function to: the control's component and the event's name.
struct Binding {
  std::uint32_t classId = 0;
  std::string event;
};
using Bindings = std::map<std::string, std::vector<Binding>>;  // by function name

// The functions a layout binds to events ("On..." properties), with the type of their control.
void ReadBindings(const TiXmlElement* object, const std::map<std::string, std::uint32_t>& ids, Bindings& bindings) {
  for (; object != nullptr; object = object->NextSiblingElement("UIObject")) {
    const char* type = object->Attribute("Type");
    const auto id = type != nullptr ? ids.find(type) : ids.end();
    const TiXmlElement* properties = object->FirstChildElement("Properties");
    for (const TiXmlElement* property = properties != nullptr ? properties->FirstChildElement("Property") : nullptr;
         property != nullptr && id != ids.end(); property = property->NextSiblingElement("Property")) {
      const char* name = property->Attribute("Name");
      const char* value = property->Attribute("Value");
      if (name == nullptr || value == nullptr || std::string(name).rfind("On", 0) != 0 || value[0] == '\0') continue;
      bindings[value].push_back({id->second, name});
    }
    const TiXmlElement* children = object->FirstChildElement("Children");
    if (children != nullptr) ReadBindings(children->FirstChildElement("UIObject"), ids, bindings);
  }
}

// The signature the descriptors list for an event of a control: its own events first, then the
// common ones; null when neither names it.
const Orvic::EventRowData* ListedEvent(std::uint32_t classId, const std::string& event) {
  for (const Orvic::ControlDescriptor& control : Orvic::kControlDescriptors) {
    if (control.classId != classId) continue;
    for (const Orvic::EventRowData& row : control.events) {
      if (plat::WideToUtf8(row.name) == event) return &row;
    }
  }
  for (const Orvic::EventRowData& row : Orvic::GetCommonEventRows()) {
    if (plat::WideToUtf8(row.name) == event) return &row;
  }
  return nullptr;
}

// The script calls a run noted: function name and signature, in call order.
std::vector<std::pair<std::string, std::string>> NotedCalls(const std::string& output) {
  std::vector<std::pair<std::string, std::string>> calls;
  std::istringstream in(output);
  const std::string prefix = "Script call ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream words(line.substr(prefix.size()));
    std::string name, signature;
    words >> name >> signature;
    calls.emplace_back(name, signature);
  }
  return calls;
}

TEST(EventSignatures, EveryEventTheSamplePagesFireHasItsListedSignature) {
  std::string error;
  const OrvicTest::Reference::TypeNames names =
      OrvicTest::Reference::ReadTypeNames((kSourceRoot / "examples/resources/config/name2id.xml").string(), error);
  ASSERT_FALSE(names.empty()) << error;
  std::map<std::string, std::uint32_t> ids;
  for (const auto& [id, typeNames] : names) {
    for (const std::string& name : typeNames) ids[name] = id;
  }

  OrvicTest::TempFolder temp;
  // A page may write into its configuration (a dialog keeps its place): the runs use a copy.
  const fs::path skin = temp.Path() / "skin";
  fs::create_directories(skin);
  fs::copy(fs::path(ORVIC_BIN_DIR) / "config", skin / "config", fs::copy_options::recursive);
  fs::create_directory_symlink(fs::path(ORVIC_BIN_DIR) / "data", skin / "data");
  // Layouts that only a page test runs lie beside the page files; the runs find them with the
  // skin's own.
  const fs::path ownLayouts = kPages / "layouts";
  for (const auto& entry : fs::directory_iterator(ownLayouts)) {
    if (entry.path().extension() == ".xml") fs::copy_file(entry.path(), skin / "config/layout" / entry.path().filename());
  }
  const std::wstring suppressions = temp.Write("lsan.supp", "leak:libfontconfig.so\n");
  const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };

  std::set<std::string> checked;  // "component event" pairs whose calls were compared
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(kPages)) {
    if (entry.path().extension() != ".page") continue;
    const std::string stem = entry.path().stem().string();
    SCOPED_TRACE(stem);
    OrvicTest::Pages::PageScript page;
    ASSERT_TRUE(OrvicTest::Pages::ParsePageScript(ReadText(entry.path()), stem + ".xml", page, error)) << error;
    TiXmlDocument layout;
    const fs::path own = ownLayouts / page.layout;
    ASSERT_TRUE(layout.LoadFile((fs::exists(own) ? own : kLayouts / page.layout).string().c_str())) << page.layout;
    Bindings bindings;
    if (const TiXmlElement* root = layout.RootElement()) {
      ReadBindings(root->FirstChildElement("UIObject"), ids, bindings);
    }
    if (bindings.empty()) continue;
    ++pages;
    const std::wstring events = temp.Write(stem + ".events", page.events);
    const OrvicTest::CommandResult run = OrvicTest::RunCommand(
        "cd " + quoted(temp.Path().string()) +
        " && LSAN_OPTIONS=suppressions=" + quoted(plat::WideToUtf8(suppressions)) + " " +
        quoted(std::string(ORVIC_BIN_DIR) + "/orvic-event-signatures") + " " + quoted(skin.string()) + " " +
        quoted(page.layout) + " --out " + quoted(stem) + " --events " + quoted(plat::WideToUtf8(events)) + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& [function, signature] : NotedCalls(run.output)) {
      const auto bound = bindings.find(function);
      if (bound == bindings.end()) continue;
      bool matched = false;
      std::string listed;
      for (const Binding& binding : bound->second) {
        const Orvic::EventRowData* row = ListedEvent(binding.classId, binding.event);
        const std::string text = row == nullptr || row->signature == nullptr ? "(not recorded)"
                                                                             : plat::WideToUtf8(row->signature);
        const std::string event = std::to_string(binding.classId) + " " + binding.event;
        listed += "\n  " + event + " " + text;
        if (text != signature) continue;
        matched = true;
        checked.insert(event);
      }
      EXPECT_TRUE(matched) << function << " was called with \"" << signature << "\"; the descriptors list:" << listed;
    }
  }
  EXPECT_GT(pages, 0);
  // The pages fire a good share of the events: a run that noted nothing would compare nothing.
  EXPECT_GE(checked.size(), 10u);
}

}  // namespace
