// The defaults that the control reference lists against what fresh controls report: every control
// of the module is made as a layout makes it, with no property of its own, and every property whose
// value the control can report is read back and compared with its descriptor's default.
//
// What a control can report: the properties its Clone writes for a control of the same type, the
// common values the control answers (IControl getters) and its core answers (IControlCore and the
// standard core's getters; a control whose Clone refuses, as the second-generation controls'
// default methods do, answers the core's getters with fixed zeros and is not asked them), and the
// values its own interface and its core class keep (the readers of DefaultReaders.h, one family
// of controls a file). A row is read back when its default is a value (a number, a keyword, a
// colour, a text, or "(empty)" for an empty text) and a reader answers it for that control.
//
// What it compares: the 51 controls with a property class list 632 rows of their own (with those
// of their shared groups); 430 give a value default and 252 of these are read back. They take the
// 81 common rows besides, 4,131 in all: 2,754 give a value and 1,231 are read back (the figures
// at the end of the run; the test fails when fewer are read). What stays unread, and why:
// - defaults in words: "(the normal `Image`)", "(not read)", "(not given)", "(the list box's
//   own)", a default that depends on another property, the control's size or the configuration
//   (fonts, the default background, a rich edit's wrap width);
// - what the library's managers keep for a control, not the control: the percent and anchor
//   layout (LayoutMode, PostType, the post percents, BaseProportion, the margins, the anchors,
//   WidgetSize), the set id, the node's alpha, UserTransMessage and the gray map;
// - pictures given by a path or by a description other than a colour: an element keeps the
//   picture, not the text it came from (an element without a picture reads as the empty text, a
//   colour fill as its "COLOR:RGB:" text);
// - what a core hands on to its elements or child controls and keeps nowhere it answers: per-state
//   text colours, fonts and offsets, the line switches and spacing of captions, the scroll-bar
//   settings of a scroll view or a list box, a list box's row colours and width limits, grid line
//   modes and styles, the menu's item colours, the combo box's part sizes, the dialog's window
//   styles and move margins, the icon grid's cell settings, the marquee's text settings;
// - texts a control resolves into ids or items at once (the controls a caption-buttons control,
//   a tips binder or a selection group binds to, image lists);
// - the common texts, colours and tip settings of a control whose core keeps its caption or tip
//   where no reader reaches (the second-generation and variant cores, the composites).
// - the icon box's IconSize, which the box cuts to its own size (a fresh box is 0 x 0).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ControlLayoutFixture.h"
#include "DefaultReaders.h"
#include "NullControl.h"
#include "controls/ControlList.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/memory/CPropertySet.h"

namespace {

using Orvic::PropertyRowData;

// The rows the run reads back at least (see the opening comment).
constexpr int kOwnRowsRead = 252;
constexpr int kCommonRowsRead = 1231;
using namespace OrvicTest::Defaults;

std::wstring Shown(const Value& value) {
  return value.isText ? L"\"" + value.text + L"\"" : std::to_wstring(value.number);
}

// A control of one type that keeps the set a Clone hands it.
class CloneTarget final : public OrvicTest::TNullControl<IControl> {
 public:
  explicit CloneTarget(std::uint32_t typeId) : TNullControl<IControl>(typeId), m_typeId(typeId) {}
  std::uint32_t GetTypeID() override { return m_typeId; }
  void SetProperty(IPropertySet* set) override {
    if (set != nullptr) set->CopyAllTo(written.Get(), 1);
  }
  Orvic::CPropertySetHolder written;

 private:
  std::uint32_t m_typeId;
};

bool IsTextKind(std::int32_t kind) {
  return kind == kTextKindString || kind == kTextKindImage || kind == kTextKindFont || kind == kTextKindBehavior ||
         kind == kTextKindTransGray || kind == kTextKindImageGrid || kind == kTextKindColorGrid;
}

// The value a row's default stands for, nothing for a default in words, one not given or one not
// recorded. Keywords become their numbers, colours and hexadecimal texts their values.
std::optional<Value> ListedDefault(const PropertyRowData& row) {
  if (row.defaultText == nullptr) return std::nullopt;
  const std::wstring text = row.defaultText;
  if (text == L"(empty)") return Text(L"");
  if (text.empty() || text.front() == L'(') return std::nullopt;
  if (IsTextKind(row.kind)) return Text(text);
  for (const Orvic::EnumerationData& data : Orvic::GetEnumerationData()) {
    for (std::uint32_t id : data.propertyIds) {
      if (id != row.id) continue;
      for (const Orvic::EnumKeywordData& keyword : data.keywords) {
        if (text == keyword.keyword) return Number(keyword.value);
      }
    }
  }
  static const std::map<std::wstring, int> kWords = {{L"None", 0}, {L"LEFT", 0}, {L"CENTER", 1}, {L"RIGHT", 2},
                                                      {L"STRETCH", 3}};
  if (const auto word = kWords.find(text); word != kWords.end()) return Number(word->second);
  wchar_t* end = nullptr;
  const double number = text.starts_with(L"0x") ? static_cast<double>(std::wcstoul(text.c_str(), &end, 16))
                                                : std::wcstod(text.c_str(), &end);
  EXPECT_TRUE(end != nullptr && *end == L'\0') << "the default of " << plat::WideToUtf8(row.name) << " is no value: \""
                                               << plat::WideToUtf8(text) << "\"";
  return Number(number);
}

// What Clone wrote for a row, nothing when it wrote nothing for it.
std::optional<Value> FromClone(IPropertySet* cloned, const PropertyRowData& row) {
  if (IsTextKind(row.kind)) {
    if (cloned->HasString(row.id) == 0) return std::nullopt;
    const wchar_t* text = cloned->GetStringPtr(row.id);
    return Text(text != nullptr ? text : L"");
  }
  if (cloned->HasInt(row.id) == 0) return std::nullopt;
  return Number(cloned->GetInt(row.id, 0));
}

// Readers of what every core answers. A control whose Clone refuses (the second-generation
// controls answer these with the default methods' zeros) is not asked them.
Readers CoreReaders() {
  using Orvic::StandardControlCore;
  Readers readers;
  const auto core = [](auto read) {
    return Reader([read](const Fresh& f) -> std::optional<Value> {
      if (f.cloned == nullptr) return std::nullopt;
      return read(*f.core);
    });
  };
  const std::pair<const wchar_t*, Reader> rows[] = {
      {L"ShowTip", core([](IControlCore& c) { return Flag(c.GetShowTip()); })},
      {L"CursorPeakLayer", core([](IControlCore& c) { return Flag(c.IsCursorPeakLayer()); })},
      {L"TabStop", core([](IControlCore& c) { return Flag(c.GetTabStop()); })},
      {L"AlwaysOnTop", core([](IControlCore& c) { return Flag(c.IsAlwaysOnTop()); })},
      {L"AlwaysOnBottom", core([](IControlCore& c) { return Flag(c.IsAlwaysOnBottom()); })},
      {L"NoFocusWhenLBD", core([](IControlCore& c) { return Flag(c.GetNoFocusWhenLBD()); })},
      {L"NoTipWhenDisable", core([](IControlCore& c) { return Flag(c.GetTipWhenDisabled() == 0); })},
      {L"DisableDBlClick", core([](IControlCore& c) { return Flag(c.GetDisableDblClick()); })},
      {L"CursorID", core([](IControlCore& c) { return Number(c.GetCustomCursorID()); })},
      {L"ClassID", core([](IControlCore& c) { return Number(c.GetClassID()); })},
      {L"Tip", Through<StandardControlCore>([](StandardControlCore& c) { return TextOf(c.GetTipText()); })},
      {L"TipPosition", Through<StandardControlCore>([](StandardControlCore& c) { return Number(c.GetTipPosition()); })},
      {L"TextTip", Through<StandardControlCore>([](StandardControlCore& c) { return TextOf(c.GetTextTip()); })},
      {L"TipName", Through<StandardControlCore>([](StandardControlCore& c) { return TextOf(c.GetTipName()); })},
      {L"FadeInTime", Through<StandardControlCore>([](StandardControlCore& c) { return Number(c.GetFadeInTime()); })},
      {L"FadeOutTime", Through<StandardControlCore>([](StandardControlCore& c) { return Number(c.GetFadeOutTime()); })},
  };
  AddAll(readers, rows);
  return readers;
}

// Readers of what every control answers through IControl.
Readers CommonReaders() {
  Readers readers;
  const auto rect = [](const Fresh& f) {
    RECT rect{};
    f.control->GetRect(&rect, FALSE);
    return rect;
  };
  const std::pair<const wchar_t*, Reader> rows[] = {
      {L"Disable", [](const Fresh& f) { return std::optional(Flag(f.control->IsDisabled())); }},
      {L"CustomData", [](const Fresh& f) { return std::optional(Number(f.control->GetCustomData())); }},
      {L"CustomID", [](const Fresh& f) { return std::optional(Number(f.control->GetCustomID())); }},
      {L"XOffset", [rect](const Fresh& f) { return std::optional(Number(rect(f).left)); }},
      {L"YOffset", [rect](const Fresh& f) { return std::optional(Number(rect(f).top)); }},
      {L"Width", [rect](const Fresh& f) { return std::optional(Number(rect(f).right - rect(f).left)); }},
      {L"Height", [rect](const Fresh& f) { return std::optional(Number(rect(f).bottom - rect(f).top)); }},
      {L"DataSource",
       [](const Fresh& f) -> std::optional<Value> {
         // A control without a data source answers 0 and leaves the text empty.
         wchar_t text[260] = {};
         f.control->GetDataSource(text, 260);
         return Text(text);
       }},
  };
  AddAll(readers, rows);
  return readers;
}

// Every reader, by property name, with what it reads through: the controls' own (interfaces,
// cores and layers), the cores' common ones and the controls' common ones.
struct NamedReader {
  std::wstring name;
  Reader read;
  bool common = false;  // asked for the common rows only
};
const std::vector<NamedReader>& AllReaders() {
  static const std::vector<NamedReader> all = [] {
    Readers own;
    AddBasicReaders(own);
    AddListReaders(own);
    AddTextReaders(own);
    AddGameReaders(own);
    AddExtendedReaders(own);
    std::vector<NamedReader> list;
    for (auto& [name, read] : own) list.push_back({name, read, false});
    for (auto& [name, read] : CoreReaders()) list.push_back({name, read, false});
    for (auto& [name, read] : CommonReaders()) list.push_back({name, read, true});
    return list;
  }();
  return all;
}

// The rows of a common or shared set as the control has them: a row the control starts with
// another value in gives the control's own default.
std::vector<PropertyRowData> WithSharedDefaults(const Orvic::ControlDescriptor& control,
                                                std::span<const PropertyRowData> rows) {
  std::vector<PropertyRowData> own(rows.begin(), rows.end());
  for (const PropertyRowData& shared : control.sharedDefaults) {
    for (PropertyRowData& row : own) {
      if (std::wstring_view(row.name) == shared.name) row = shared;
    }
  }
  return own;
}

class ControlDefaults : public OrvicTest::ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_context.nodeTree = m_tree;
    m_context.controlManager = m_manager;
  }
  // A control made as the UI library makes one from a layout entry that names only its type.
  int MakeFresh(std::uint32_t type, const std::wstring& name, int parentId) {
    Orvic::CPropertySetHolder set;
    set->SetDWord(Orvic::kServiceKeyTypeId, type);
    return CreateChildFromSet(set.Get(), name.c_str(), parentId, &m_library, &m_context);
  }

  // Makes every control with a property class fresh and compares its rows. With planted, every
  // listed default is first made wrong (a number one more, a text with one more character).
  void CompareFreshControls(bool planted) {
    m_planted = planted;
    const int root = MakeRoot();
    ASSERT_NE(root, 0);
    for (const Orvic::ControlDescriptor& control : Orvic::kControlDescriptors) {
      // A twin is made through its sibling's "CreateType"; it lists no rows of its own.
      if (!control.hasPropertyClass || control.creator == nullptr) continue;
      SCOPED_TRACE(control.classId);
      const std::wstring name = L"Fresh" + std::to_wstring(control.classId);
      const int id = MakeFresh(control.classId, name, root);
      ASSERT_NE(id, 0) << "component " << control.classId << " was not made";
      ++m_made;
      Fresh fresh{Control(id), m_manager->GetControlCore(id), nullptr};
      ASSERT_NE(fresh.core, nullptr);
      CloneTarget target(fresh.control->GetTypeID());
      if (fresh.control->Clone(&target) != 0) fresh.cloned = target.written.Get();
      CompareRows(control, fresh, WithSharedDefaults(control, Orvic::GetCommonPropertyRows()), true);
      for (std::span<const PropertyRowData> group : control.groups)
        CompareRows(control, fresh, WithSharedDefaults(control, group), false);
      CompareRows(control, fresh, control.rows, false);
    }
  }

  // Compares every listed default of a row set that a reader answers; notes the readers used, the
  // rows read and what differs.
  void CompareRows(const Orvic::ControlDescriptor& control, const Fresh& fresh, std::span<const PropertyRowData> rows,
                   bool common) {
    const std::vector<NamedReader>& readers = AllReaders();
    for (const PropertyRowData& row : rows) {
      Figures& figures = common ? m_common : m_own;
      ++figures.rows;
      std::optional<Value> listed = ListedDefault(row);
      if (!listed.has_value()) continue;
      ++figures.valueRows;
      if (m_planted) {
        listed->number += 1;
        listed->text += L"?";
      }
      std::vector<Value> reported;
      for (std::size_t i = 0; i < readers.size(); ++i) {
        if (readers[i].name != row.name || (readers[i].common && !common)) continue;
        const std::optional<Value> value = readers[i].read(fresh);
        if (!value.has_value()) continue;
        m_answered.insert(i);
        reported.push_back(*value);
      }
      if (fresh.cloned != nullptr) {
        if (std::optional<Value> value = FromClone(fresh.cloned, row)) reported.push_back(*value);
      }
      if (reported.empty()) continue;
      ++figures.readRows;
      bool wrong = false;
      for (const Value& value : reported) {
        const bool same = value.isText == listed->isText &&
                          (value.isText ? value.text == listed->text : value.number == listed->number);
        if (same) continue;
        wrong = true;
        m_differences.push_back("component " + std::to_string(control.classId) + ", " + plat::WideToUtf8(row.name) +
                                ": listed " + plat::WideToUtf8(Shown(*listed)) + ", a fresh control reports " +
                                plat::WideToUtf8(Shown(value)));
      }
      if (wrong) ++figures.wrongRows;
    }
  }

  // How many rows a run met, how many of them give a value, how many it read back.
  struct Figures {
    int rows = 0;
    int valueRows = 0;
    int readRows = 0;
    int wrongRows = 0;
  };
  Figures m_own;     // the controls' own rows and those of their shared groups
  Figures m_common;  // the common rows, once for every control
  std::set<std::size_t> m_answered;
  std::vector<std::string> m_differences;
  bool m_planted = false;
  int m_made = 0;
  // The library's record as a second-generation control reads it; a fresh control needs no
  // cursors and no sounds.
  ScriptObjectArg m_object = Orvic::MakeScriptObjectArg(static_cast<Orvic::IUILib*>(&m_library), "Orvic::IUILib");
  Orvic::LibraryContext m_context{.uiLib = &m_library, .scriptObject = &m_object};
};

TEST_F(ControlDefaults, AFreshControlReportsTheDefaultsItsDescriptorLists) {
  CompareFreshControls(false);
  EXPECT_GT(m_made, 40);
  for (const std::string& difference : m_differences) ADD_FAILURE() << difference;
  // Every reader answered some control: a reader that never answers would hide its rows.
  for (std::size_t i = 0; i < AllReaders().size(); ++i)
    EXPECT_EQ(m_answered.count(i), 1u) << "the reader of " << plat::WideToUtf8(AllReaders()[i].name) << " answered no control";
  // The figures the opening comment gives; a reader that stops answering lowers them.
  for (const auto& [what, figures, least] :
       {std::tuple{"own", m_own, kOwnRowsRead}, std::tuple{"common", m_common, kCommonRowsRead}}) {
    EXPECT_GE(figures.readRows, least) << what << " rows: " << figures.readRows << " read of " << figures.valueRows
                                       << " with a value default, " << figures.rows << " in all";
    std::printf("%s rows: %d read of %d with a value default, %d in all\n", what, figures.readRows, figures.valueRows,
                figures.rows);
  }
}

// A wrong default in any row the check reads is reported: with every listed default planted
// wrong, every row read differs (a reader that echoed the listed text would not).
TEST_F(ControlDefaults, AWrongDefaultInAnyRowItReadsIsReported) {
  CompareFreshControls(true);
  for (const auto& [what, figures] : {std::pair{"own", m_own}, std::pair{"common", m_common}}) {
    EXPECT_GT(figures.readRows, 0) << what;
    EXPECT_EQ(figures.wrongRows, figures.readRows) << what << " rows";
  }
}

}  // namespace
