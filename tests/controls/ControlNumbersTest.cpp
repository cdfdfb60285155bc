// Every control kind restored with each of its own numeric properties at both ends of the int
// range, one page per property and value: the control holds what it reads, so the restore, the
// layout of its parts and the drawing work without arithmetic past the int range (the sanitizer
// build stops on any), every rectangle of the page comes out upright and within reach, and the
// page still paints around the control. The same for its texts of four numbers (rectangles and
// margins), and for the numeric operations of its own interface called by a host at INT_MIN, -1
// and INT_MAX, each followed by a paint, a click, a wheel notch and keys.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlNumbersFixture.h"
#include "InterfaceNumberOperations.h"
#include "controls/ControlList.h"
#include "platform/WindowConstants.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The kinds of rows whose texts are read as numbers.
bool IsNumberRow(const PropertyRowData& row) {
  return row.kind == kTextKindInt || row.kind == kTextKindFloat || row.kind == kTextKindDWord;
}

// The rows of the class's own (its shared groups' and its own) that hold numbers.
std::vector<const PropertyRowData*> OwnNumberRows(const ControlDescriptor& control) {
  std::vector<const PropertyRowData*> rows;
  for (std::span<const PropertyRowData> group : control.groups) {
    for (const PropertyRowData& row : group)
      if (IsNumberRow(row)) rows.push_back(&row);
  }
  for (const PropertyRowData& row : control.rows)
    if (IsNumberRow(row)) rows.push_back(&row);
  return rows;
}

// The class's own text rows that hold four numbers: its rectangles and margins.
std::vector<const PropertyRowData*> OwnFourNumberRows(const ControlDescriptor& control) {
  std::vector<const PropertyRowData*> rows;
  const auto take = [&rows](const PropertyRowData& row) {
    const std::wstring name = row.name;
    const bool rectangle = name.size() > 4 && name.ends_with(L"Rect");
    if (row.kind == kTextKindString && (rectangle || name.find(L"Margin") != std::wstring::npos)) rows.push_back(&row);
  };
  for (std::span<const PropertyRowData> group : control.groups)
    for (const PropertyRowData& row : group) take(row);
  for (const PropertyRowData& row : control.rows) take(row);
  return rows;
}

std::string ClassName(const ControlDescriptor& control) { return "Class" + std::to_string(control.classId); }

std::vector<ControlDescriptor> ClassesWithNumbers() {
  std::vector<ControlDescriptor> classes;
  for (const ControlDescriptor& control : kControlDescriptors)
    if (control.hasPropertyClass && !OwnNumberRows(control).empty()) classes.push_back(control);
  return classes;
}

class OwnNumbersTest : public ControlNumbersTest, public testing::WithParamInterface<ControlDescriptor> {
 protected:
  void SetUp() override {
    ControlNumbersTest::SetUp();
    std::vector<std::pair<std::string, std::uint32_t>> classes;
    for (const ControlDescriptor& control : kControlDescriptors)
      if (control.hasPropertyClass) classes.emplace_back(ClassName(control), control.classId);
    ASSERT_NO_FATAL_FAILURE(MakeLibraryFor(classes));
  }
};

TEST_P(OwnNumbersTest, EachOwnNumberAtTheEndsOfTheIntRangeRestoresUprightAndPaints) {
  const ControlDescriptor& control = GetParam();
  const std::string type = ClassName(control);
  for (const PropertyRowData* row : OwnNumberRows(control)) {
    for (const char* value : {kNumberIntMax, kNumberIntMin}) {
      const std::string name = plat::WideToUtf8(row->name);
      SCOPED_TRACE(name + " = " + value);
      ASSERT_TRUE(RestoreSubject(type.c_str(), Prop(name.c_str(), value)));
      EXPECT_TRUE(EveryRectangleSane());
      EXPECT_EQ(PagePixel(kFreeProbe), kPageWhite) << "the page paints around the control";
      m_lib->clearall();
      LetTimePass();
    }
  }
}

TEST_P(OwnNumbersTest, EachFourNumberTextAtTheEndsOfTheIntRangeRestoresUprightAndPaints) {
  const ControlDescriptor& control = GetParam();
  const std::string type = ClassName(control);
  const std::string top = kNumberIntMax;
  const std::string bottom = kNumberIntMin;
  // Each end in every field, and the whole range from its bottom to its top.
  const std::string texts[] = {top + "," + top + "," + top + "," + top, bottom + "," + bottom + "," + bottom + "," + bottom,
                               bottom + "," + bottom + "," + top + "," + top};
  for (const PropertyRowData* row : OwnFourNumberRows(control)) {
    const std::string name = plat::WideToUtf8(row->name);
    // The drag rectangles of a dialog are written in brackets.
    const bool bracketed = name.find("DragRect") != std::string::npos;
    for (const std::string& numbers : texts) {
      const std::string value = bracketed ? "[" + numbers + "]" : numbers;
      SCOPED_TRACE(name + " = " + value);
      ASSERT_TRUE(RestoreSubject(type.c_str(), Prop(name.c_str(), value.c_str())));
      EXPECT_TRUE(EveryRectangleSane());
      EXPECT_EQ(PagePixel(kFreeProbe), kPageWhite) << "the page paints around the control";
      m_lib->clearall();
      LetTimePass();
    }
  }
}

std::string ClassTestName(const testing::TestParamInfo<ControlDescriptor>& info) {
  return "Class" + std::to_string(info.param.classId);
}

INSTANTIATE_TEST_SUITE_P(Controls, OwnNumbersTest, testing::ValuesIn(ClassesWithNumbers()), ClassTestName);

std::vector<ControlDescriptor> ClassesWithPropertyClass() {
  std::vector<ControlDescriptor> classes;
  for (const ControlDescriptor& control : kControlDescriptors)
    if (control.hasPropertyClass) classes.push_back(control);
  return classes;
}

// A host calling the numeric operations of a control's own interface.
class InterfaceNumbersTest : public OwnNumbersTest {
 protected:
  // The restored subject, with a little content where its interface takes items, so that the
  // operations on the first item reach it.
  IControl* RestoreFilledSubject(const std::string& type) {
    if (!RestoreSubject(type.c_str(), "")) return nullptr;
    IControl* subject = m_lib->GetControl(Find(L"Subject"));
    if (auto* table = dynamic_cast<ITable*>(subject)) {
      table->AppendColumnSimple(40, 0);
      table->AppendColumnSimple(40, 0);
      table->AppendRows(2, 1);
    }
    if (auto* list = dynamic_cast<IListBox*>(subject)) {
      list->AddStringWithColor(L"one", 0);
      list->AddStringWithColor(L"two", 0);
    }
    if (auto* combo = dynamic_cast<IComboBox*>(subject)) {
      combo->AddItem(L"one", 0);
      combo->AddItem(L"two", 0);
    }
    if (auto* tree = dynamic_cast<ITree*>(subject)) {
      const std::uint32_t first = tree->InsertTextItem(L"one", -1, -1, 0, 0, 0, FALSE);
      tree->InsertTextItem(L"two", -1, -1, 0, first, 0, TRUE);
    }
    if (auto* grid = dynamic_cast<IIconBoxGrid*>(subject)) grid->SetIconBoxCount(4);
    LetTimePass();
    return subject;
  }

  // What a user does next: a click on the control's middle, a wheel notch there and keys.
  void ClickWheelAndKeys(POINT middle) {
    ClickAtScreen(middle);
    m_driver.wheel(middle.x, middle.y, -120);
    m_driver.pump_until_idle();
    for (UINT key : {plat::VK_DOWN, plat::VK_NEXT, plat::VK_HOME, plat::VK_RETURN, plat::VK_TAB}) {
      m_driver.key_press(key);
      m_driver.pump_until_idle();
    }
    m_driver.type_text(L"a");
    LetTimePass();
  }
};

// Each operation at INT_MIN, -1 and INT_MAX, in each of its numeric parameters in turn and in
// all of them at once, on a page of its own.
TEST_P(InterfaceNumbersTest, EachNumericOperationAtTheEndsOfTheIntRangeKeepsThePageUprightUnderInput) {
  const ControlDescriptor& control = GetParam();
  const std::string type = ClassName(control);
  IControl* probe = RestoreFilledSubject(type);
  ASSERT_NE(probe, nullptr);
  std::vector<const InterfaceNumberOperation*> operations;
  for (const InterfaceNumberOperation& operation : kInterfaceNumberOperations) {
    // A call at 0 in every parameter tells whether the control has the interface.
    if (operation.call(probe, NumberArgs{-1, 0})) operations.push_back(&operation);
  }
  m_lib->clearall();
  LetTimePass();
  if (operations.empty()) GTEST_SKIP() << "no numeric operation of its own";
  for (const InterfaceNumberOperation* operation : operations) {
    for (int value : {INT_MIN, -1, INT_MAX}) {
      for (int slot = operation->slots > 1 ? -1 : 0; slot < operation->slots; ++slot) {
        SCOPED_TRACE(std::string(operation->name) + " slot " + std::to_string(slot) + " = " + std::to_string(value));
        IControl* subject = RestoreFilledSubject(type);
        ASSERT_NE(subject, nullptr);
        RECT screen{};
        subject->GetRect(&screen, TRUE);
        const POINT middle{(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
        operation->call(subject, NumberArgs{slot, value});
        LetTimePass();
        EXPECT_EQ(PagePixel(kFreeProbe), kPageWhite) << "the page paints around the control";
        ClickWheelAndKeys(middle);
        EXPECT_TRUE(EveryRectangleSane());
        m_lib->clearall();
        LetTimePass();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, InterfaceNumbersTest, testing::ValuesIn(ClassesWithPropertyClass()), ClassTestName);

}  // namespace
}  // namespace OrvicTest
