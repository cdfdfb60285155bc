// The module's two catalogues against the controls' own declarations: every id once, every
// control at its own place, and every row that has a named key written with that name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/ControlList.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentCatalogue.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ORVIC_SOURCE_DIR;
const std::vector<std::string> kLayers = {"platform", "runtime", "config", "framework", "uilib",
                                          "scene",    "text",    "controls", "module"};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The layer of a header named from src/ ("controls/basic/..."); public interfaces rank lowest.
int LayerOf(const std::string& name) {
  const std::string first = name.substr(0, name.find('/'));
  const auto found = std::find(kLayers.begin(), kLayers.end(), first);
  return found == kLayers.end() ? -1 : static_cast<int>(found - kLayers.begin());
}

TEST(ControlCatalogue, EveryComponentAndClassIdAppearsOnce) {
  // A control may register a second creator under its id (the menu's core creation after its
  // wrapper); every other id appears once.
  std::map<std::uint32_t, int> declared;
  for (const Orvic::ControlDescriptor& control : Orvic::kControlDescriptors) ++declared[control.classId];
  std::map<std::uint32_t, int> components;
  for (const Orvic::CatalogueRow& row : Orvic::GetComponentCatalogue()) ++components[row.componentId];
  for (const auto& [id, count] : components) EXPECT_EQ(count, std::max(1, declared[id])) << "component " << id;
  std::map<std::int32_t, int> classes;
  for (const Orvic::ClassTableData& data : Orvic::GetClassTableData()) ++classes[data.classId];
  for (const auto& [id, count] : classes) EXPECT_EQ(count, 1) << "class " << id;
}

TEST(ControlCatalogue, EachControlIsRegisteredOnceAtItsPlaceWithItsOwnRows) {
  const auto catalogue = Orvic::GetComponentCatalogue();
  const auto classes = Orvic::GetClassTableData();
  std::set<int> positions;
  std::vector<std::pair<int, std::size_t>> placeAndIndex;
  for (const Orvic::ControlDescriptor& control : Orvic::kControlDescriptors) {
    SCOPED_TRACE(control.classId);
    EXPECT_GT(control.cataloguePosition, 0);
    EXPECT_TRUE(positions.insert(control.cataloguePosition).second) << "position taken twice";
    // The n-th declaration of an id is its n-th row.
    int before = 0;
    for (const Orvic::ControlDescriptor* other = Orvic::kControlDescriptors; other != &control; ++other)
      before += other->classId == control.classId ? 1 : 0;
    const bool secondRow = before > 0;
    const auto row = std::find_if(catalogue.begin(), catalogue.end(), [&](const Orvic::CatalogueRow& r) {
      return r.componentId == control.classId && before-- == 0;
    });
    ASSERT_NE(row, catalogue.end());
    EXPECT_NE(row->creator, nullptr);
    placeAndIndex.emplace_back(control.cataloguePosition, static_cast<std::size_t>(row - catalogue.begin()));
    const auto data = std::find_if(classes.begin(), classes.end(), [&](const Orvic::ClassTableData& d) {
      return d.classId == static_cast<std::int32_t>(control.classId);
    });
    if (!control.hasPropertyClass) {
      // A second row under an id uses the class of the id's first.
      if (!secondRow) {
        EXPECT_EQ(data, classes.end()) << "a twin has no property class of its own";
      }
      continue;
    }
    // The module holds its own copy of the descriptor's tables: they match row for row.
    ASSERT_NE(data, classes.end());
    ASSERT_EQ(data->rows.size(), control.rows.size());
    for (std::size_t i = 0; i < control.rows.size(); ++i) {
      EXPECT_STREQ(data->rows[i].name, control.rows[i].name);
      EXPECT_EQ(data->rows[i].id, control.rows[i].id) << i;
      EXPECT_EQ(data->rows[i].kind, control.rows[i].kind) << i;
    }
    ASSERT_EQ(data->groups.size(), control.groups.size());
    for (std::size_t i = 0; i < control.groups.size(); ++i) EXPECT_EQ(data->groups[i].size(), control.groups[i].size());
    ASSERT_EQ(data->events.size(), control.events.size());
    for (std::size_t i = 0; i < control.events.size(); ++i) {
      EXPECT_STREQ(data->events[i].name, control.events[i].name);
      EXPECT_EQ(data->events[i].number, control.events[i].number) << i;
    }
  }
  // The catalogue keeps the controls in the order of their positions.
  std::sort(placeAndIndex.begin(), placeAndIndex.end());
  for (std::size_t i = 1; i < placeAndIndex.size(); ++i) {
    EXPECT_LT(placeAndIndex[i - 1].second, placeAndIndex[i].second) << "position " << placeAndIndex[i].first;
  }
}

// Every key named in a header: value -> the src/-relative (or "orvic/...") headers naming it.
std::map<std::uint32_t, std::vector<std::string>> NamedKeys(const std::regex& definition) {
  std::map<std::uint32_t, std::vector<std::string>> named;
  for (const fs::path& base : {kSource / "src", kSource / "include"}) {
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);) {
        if (line.find("constexpr") == std::string::npos || !std::regex_search(line, m, definition)) continue;
        named[static_cast<std::uint32_t>(std::stoul(m[2].str(), nullptr, 0))].push_back(
            fs::relative(entry.path(), base).generic_string());
      }
    }
  }
  return named;
}

// The files whose rows the catalogues read: every source under src/ that holds a row.
std::vector<fs::path> RowFiles() {
  const std::regex row(R"re(\{L"\w+", \w+, kTextKind\w+[,}])re");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
    const auto ending = entry.path().extension();
    if (ending != ".h" && ending != ".cpp") continue;
    const std::string text = ReadText(entry.path());
    if (text.find("kTextKind") != std::string::npos && std::regex_search(text, row)) files.push_back(entry.path());
  }
  return files;
}

TEST(ControlCatalogue, NoRowWritesABareNumberThatHasANameItsFileMaySee) {
  const auto keys =
      NamedKeys(std::regex(R"re(constexpr\s+std::uint32_t\s+(k\w+)\s*=\s*(0x[0-9A-Fa-f]+)u?;)re"));
  const std::regex bareRow(R"re(\{L"(\w+)", (0x[0-9A-Fa-f]+), kTextKind\w+[,}])re");
  const auto files = RowFiles();
  ASSERT_GE(files.size(), 7u) << "the shared rows, the family tables and the control descriptors";
  int rows = 0;
  for (const fs::path& file : files) {
    const std::string name = fs::relative(file, kSource / "src").generic_string();
    const std::string text = ReadText(file);
    for (std::sregex_iterator m(text.begin(), text.end(), bareRow), end; m != end; ++m) {
      ++rows;
      const auto found = keys.find(static_cast<std::uint32_t>(std::stoul((*m)[2].str(), nullptr, 0)));
      if (found == keys.end()) continue;
      for (const std::string& header : found->second) {
        EXPECT_GT(LayerOf(header), LayerOf(name))
            << name << ": \"" << (*m)[1] << "\" writes " << (*m)[2] << ", which " << header << " names";
      }
    }
  }
  EXPECT_GT(rows, 0) << "the family tables still hold rows of controls not built yet";
}

TEST(ControlCatalogue, ControlEventsUseTheHandlerNamesTheControlSees) {
  const std::regex include(R"re(#include "([^"]+)")re");
  const std::regex handler(R"re(constexpr\s+int\s+(kHandler\w+)\s*=\s*(\d+);)re");
  const std::regex bareEvent(R"re(\{L"(On\w+)", (\d+)[,}])re");
  int descriptors = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "src" / "controls")) {
    const std::string fileName = entry.path().filename().string();
    if (fileName.size() < 9 || fileName.substr(fileName.size() - 9) != "Control.h") continue;
    ++descriptors;
    const std::string text = ReadText(entry.path());
    std::map<int, std::string> visible;
    for (std::sregex_iterator inc(text.begin(), text.end(), include), end; inc != end; ++inc) {
      const std::string target = (*inc)[1];
      const fs::path header = fs::exists(kSource / "src" / target) ? kSource / "src" / target : kSource / "include" / target;
      if (!fs::exists(header)) continue;
      const std::string names = ReadText(header);
      for (std::sregex_iterator h(names.begin(), names.end(), handler), hend; h != hend; ++h) {
        visible[std::stoi((*h)[2])] = (*h)[1];
      }
    }
    for (std::sregex_iterator m(text.begin(), text.end(), bareEvent), end; m != end; ++m) {
      const auto name = visible.find(std::stoi((*m)[2]));
      EXPECT_EQ(name, visible.end()) << entry.path().filename() << ": \"" << (*m)[1] << "\" writes " << (*m)[2]
                                     << " where " << (name == visible.end() ? "" : name->second) << " names it";
    }
  }
  EXPECT_EQ(descriptors, static_cast<int>(std::size(Orvic::kControlDescriptors)));
}

// A wrapper template's code is large (every operation of its interface), so each control compiles
// its own once, in the source file beside its descriptor, and every file that reads the catalogue
// only refers to it: the catalogue's file would otherwise compile every wrapper of the module.
TEST(ControlCatalogue, EachWrapperIsCompiledOnceBesideItsDescriptor) {
  const std::regex creator(R"re(&CreateControlWrapper<(\w+)>)re");
  int wrappers = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "src" / "controls")) {
    const std::string fileName = entry.path().filename().string();
    if (fileName.size() < 9 || fileName.substr(fileName.size() - 9) != "Control.h") continue;
    const std::string text = ReadText(entry.path());
    std::smatch m;
    if (!std::regex_search(text, m, creator)) continue;
    ++wrappers;
    const std::string wrapper = m[1];
    EXPECT_NE(text.find("extern template IComponent* CreateControlWrapper<" + wrapper + ">();"), std::string::npos)
        << fileName << " declares " << wrapper << "'s creator as compiled elsewhere";
    fs::path source = entry.path();
    source.replace_extension(".cpp");
    EXPECT_NE(ReadText(source).find("template IComponent* CreateControlWrapper<" + wrapper + ">();"),
              std::string::npos)
        << source.filename() << " compiles " << wrapper << "'s creator";
  }
  EXPECT_GT(wrappers, 0);
}

}  // namespace
