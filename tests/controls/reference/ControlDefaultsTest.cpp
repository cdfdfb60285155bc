// The defaults that the control reference lists against what fresh controls report: every control
// of the module is made as a layout makes it, with no property of its own, and every property whose
// value the control can report is read back and compared with its descriptor's default.
//
// What a control can report: the common properties that Clone writes for a control of the same
// type, the common values the control and its core answer (IControl and IControlCore getters;
// a control whose Clone refuses, as the second-generation controls' default methods do, answers
// the core's getters with fixed zeros and is not asked them), and the properties whose value the
// control's own interface answers (the readers below). A row is
// read back when its default is a value (a number, a keyword, a colour, a text, or "(empty)" for
// an empty text) and a reader answers it for that control; a default described in words ("(the
// normal `Image`)"), one not given and one not recorded are skipped, and so is a row no reader
// answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "NullControl.h"
#include "controls/ControlList.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IButton.h"
#include "orvic/ICardColumn.h"
#include "orvic/ICards.h"
#include "orvic/ICheckBox.h"
#include "orvic/IControlCore.h"
#include "orvic/IEdit.h"
#include "orvic/ILabel.h"
#include "orvic/ILevelBar.h"
#include "orvic/IScrollBar.h"
#include "orvic/ISlider.h"
#include "orvic/IStaticText.h"
#include "orvic/ITable.h"
#include "orvic/ITimeKeeper.h"
#include "runtime/memory/CPropertySet.h"

namespace {

using Orvic::PropertyRowData;

// A value as a control reports it or a descriptor lists it: a number, or a text.
struct Value {
  bool isText = false;
  double number = 0;
  std::wstring text;
};
Value Number(double number) { return Value{false, number, {}}; }
Value Text(std::wstring text) { return Value{true, 0, std::move(text)}; }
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

// What one fresh control reports: the control, its core and what its Clone wrote.
struct Fresh {
  IControl* control = nullptr;
  IControlCore* core = nullptr;
  IPropertySet* cloned = nullptr;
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

// What Clone wrote for a common row, nothing when it wrote nothing for it.
std::optional<Value> FromClone(IPropertySet* cloned, const PropertyRowData& row) {
  if (IsTextKind(row.kind)) {
    if (cloned->HasString(row.id) == 0) return std::nullopt;
    const wchar_t* text = cloned->GetStringPtr(row.id);
    return Text(text != nullptr ? text : L"");
  }
  if (cloned->HasInt(row.id) == 0) return std::nullopt;
  return Number(cloned->GetInt(row.id, 0));
}

using Reader = std::function<std::optional<Value>(const Fresh&)>;

// Reads through an interface of the control; nothing for a control without it.
template <class TInterface, class TRead>
Reader Through(TRead read) {
  return [read](const Fresh& fresh) -> std::optional<Value> {
    auto* typed = dynamic_cast<TInterface*>(fresh.control);
    if (typed == nullptr) return std::nullopt;
    return read(*typed);
  };
}
std::optional<Value> TextOf(const wchar_t* text) { return Text(text != nullptr ? text : L""); }

// Readers for the common rows that the core answers. A control whose Clone refuses (the
// second-generation controls answer these with the default methods' zeros) reports none of them.
const std::map<std::wstring, Reader>& CoreReaders() {
  static const std::map<std::wstring, Reader> readers = {
      {L"ShowTip", [](const Fresh& f) { return std::optional(Number(f.core->GetShowTip() != 0)); }},
      {L"CursorPeakLayer", [](const Fresh& f) { return std::optional(Number(f.core->IsCursorPeakLayer() != 0)); }},
  };
  return readers;
}

// Readers for the common rows that every control answers through IControl.
const std::map<std::wstring, Reader>& CommonReaders() {
  static const std::map<std::wstring, Reader> readers = {
      {L"Visible", [](const Fresh& f) { return std::optional(Number(f.control->IsVisible() != 0)); }},
      {L"Disable", [](const Fresh& f) { return std::optional(Number(f.control->IsDisabled() != 0)); }},
      {L"CustomData", [](const Fresh& f) { return std::optional(Number(f.control->GetCustomData())); }},
      {L"CustomID", [](const Fresh& f) { return std::optional(Number(f.control->GetCustomID())); }},
      {L"Width",
       [](const Fresh& f) {
         RECT rect{};
         f.control->GetRect(&rect, FALSE);
         return std::optional(Number(rect.right - rect.left));
       }},
      {L"Height",
       [](const Fresh& f) {
         RECT rect{};
         f.control->GetRect(&rect, FALSE);
         return std::optional(Number(rect.bottom - rect.top));
       }},
  };
  return readers;
}

// Readers of the controls' own interfaces, by property name.
const std::multimap<std::wstring, Reader>& OwnReaders() {
  static const std::multimap<std::wstring, Reader> readers = {
      {L"LowerRange", Through<ISlider>([](ISlider& c) { return std::optional(Number(c.GetLowerRange())); })},
      {L"UpperRange", Through<ISlider>([](ISlider& c) { return std::optional(Number(c.GetUpperRange())); })},
      {L"CurrentPosition", Through<ISlider>([](ISlider& c) { return std::optional(Number(c.GetPos())); })},
      {L"PageSize", Through<ISlider>([](ISlider& c) { return std::optional(Number(c.GetPageSize())); })},
      {L"LineSize", Through<ISlider>([](ISlider& c) { return std::optional(Number(c.GetLineSize())); })},
      {L"LowerRange", Through<ILevelBar>([](ILevelBar& c) {
         int lower = 0, upper = 0;
         c.GetRange(&lower, &upper);
         return std::optional(Number(lower));
       })},
      {L"UpperRange", Through<ILevelBar>([](ILevelBar& c) {
         int lower = 0, upper = 0;
         c.GetRange(&lower, &upper);
         return std::optional(Number(upper));
       })},
      {L"CurrentPosition", Through<ILevelBar>([](ILevelBar& c) { return std::optional(Number(c.GetPos())); })},
      {L"LowerRange", Through<IScrollBar>([](IScrollBar& c) {
         SCROLLINFO info{};
         c.GetScrollInfo(&info);
         return std::optional(Number(info.nMin));
       })},
      {L"UpperRange", Through<IScrollBar>([](IScrollBar& c) {
         SCROLLINFO info{};
         c.GetScrollInfo(&info);
         return std::optional(Number(info.nMax));
       })},
      {L"CurrentPosition", Through<IScrollBar>([](IScrollBar& c) { return std::optional(Number(c.GetPos())); })},
      {L"Checked", Through<ICheckBox>([](ICheckBox& c) { return std::optional(Number(c.GetCheck())); })},
      {L"Orientation", Through<ICardSet>([](ICardSet& c) { return std::optional(Number(c.GetOrientation())); })},
      {L"FoldMode", Through<ICardSet>([](ICardSet& c) { return std::optional(Number(c.GetFoldMode())); })},
      {L"Mode", Through<ICardColumn>([](ICardColumn& c) { return std::optional(Number(c.GetMode())); })},
      {L"FoldDir", Through<ICardColumn>([](ICardColumn& c) { return std::optional(Number(c.GetFoldDir())); })},
      {L"FoldDelta", Through<ICardColumn>([](ICardColumn& c) { return std::optional(Number(c.GetFoldDelta())); })},
      {L"SelectMode", Through<ICardColumn>([](ICardColumn& c) { return std::optional(Number(c.GetSelMode())); })},
      {L"Align", Through<ICardColumn>([](ICardColumn& c) { return std::optional(Number(c.GetAlignMode())); })},
      {L"TableRowHeight", Through<ITable>([](ITable& c) { return std::optional(Number(c.GetRowHeight())); })},
      // The countdown answers milliseconds; a layout writes seconds.
      {L"Position", Through<ITimeKeeper>([](ITimeKeeper& c) { return std::optional(Number(c.GetPosition() / 1000)); })},
      {L"TextColor", Through<IStaticText>([](IStaticText& c) { return std::optional(Number(c.GetTextColor())); })},
      {L"Caption", Through<IStaticText>([](IStaticText& c) { return TextOf(c.GetText()); })},
      {L"Caption", Through<IButton>([](IButton& c) { return TextOf(c.GetCaption()); })},
      {L"Caption", Through<ILabel>([](ILabel& c) { return TextOf(c.GetText()); })},
      {L"Caption", Through<IEdit>([](IEdit& c) { return TextOf(c.GetText()); })},
  };
  return readers;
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

  // Compares every listed default of a row set that a reader answers; notes the readers used.
  void CompareRows(const Orvic::ControlDescriptor& control, const Fresh& fresh, std::span<const PropertyRowData> rows,
                   bool common) {
    for (const PropertyRowData& row : rows) {
      const std::optional<Value> listed = ListedDefault(row);
      if (!listed.has_value()) continue;
      std::vector<std::optional<Value>> reported;
      const auto [first, last] = OwnReaders().equal_range(row.name);
      for (auto reader = first; reader != last; ++reader) reported.push_back(reader->second(fresh));
      if (common) {
        if (const auto reader = CommonReaders().find(row.name); reader != CommonReaders().end())
          reported.push_back(reader->second(fresh));
        if (const auto reader = CoreReaders().find(row.name); fresh.cloned != nullptr && reader != CoreReaders().end())
          reported.push_back(reader->second(fresh));
        if (fresh.cloned != nullptr) reported.push_back(FromClone(fresh.cloned, row));
      }
      for (const std::optional<Value>& value : reported) {
        if (!value.has_value()) continue;
        ++m_compared;
        m_readRows.insert(row.name);
        const bool same = value->isText == listed->isText &&
                          (value->isText ? value->text == listed->text : value->number == listed->number);
        EXPECT_TRUE(same) << "component " << control.classId << ", " << plat::WideToUtf8(row.name) << ": listed "
                          << plat::WideToUtf8(Shown(*listed)) << ", a fresh control reports "
                          << plat::WideToUtf8(Shown(*value));
      }
    }
  }

  int m_compared = 0;
  std::set<std::wstring> m_readRows;
  // The library's record as a second-generation control reads it; a fresh control needs no
  // cursors and no sounds.
  ScriptObjectArg m_object = Orvic::MakeScriptObjectArg(static_cast<Orvic::IUILib*>(&m_library), "Orvic::IUILib");
  Orvic::LibraryContext m_context{.uiLib = &m_library, .scriptObject = &m_object};
};

TEST_F(ControlDefaults, AFreshControlReportsTheDefaultsItsDescriptorLists) {
  const int root = MakeRoot();
  ASSERT_NE(root, 0);
  int made = 0;
  for (const Orvic::ControlDescriptor& control : Orvic::kControlDescriptors) {
    // A twin is made through its sibling's "CreateType"; it lists no rows of its own.
    if (!control.hasPropertyClass || control.creator == nullptr) continue;
    SCOPED_TRACE(control.classId);
    const std::wstring name = L"Fresh" + std::to_wstring(control.classId);
    const int id = MakeFresh(control.classId, name, root);
    ASSERT_NE(id, 0) << "component " << control.classId << " was not made";
    ++made;
    Fresh fresh{Control(id), m_manager->GetControlCore(id), nullptr};
    ASSERT_NE(fresh.core, nullptr);
    CloneTarget target(fresh.control->GetTypeID());
    if (fresh.control->Clone(&target) != 0) fresh.cloned = target.written.Get();
    CompareRows(control, fresh, Orvic::GetCommonPropertyRows(), true);
    for (std::span<const PropertyRowData> group : control.groups) CompareRows(control, fresh, group, false);
    CompareRows(control, fresh, control.rows, false);
  }
  EXPECT_GT(made, 40);
  // Every reader of the controls' own interfaces answered some control: a reader that never
  // answers would hide its rows.
  for (const auto& [name, reader] : OwnReaders()) EXPECT_EQ(m_readRows.count(name), 1u) << plat::WideToUtf8(name);
  EXPECT_GT(m_compared, 0);
}

}  // namespace
