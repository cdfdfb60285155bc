// Every control kind restored with each of its own numeric properties at both ends of the int
// range, one page per property and value: the control holds what it reads, so the restore, the
// layout of its parts and the drawing work without arithmetic past the int range (the sanitizer
// build stops on any), every rectangle of the page comes out upright and within reach, and the
// page still paints around the control.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlNumbersFixture.h"
#include "controls/ControlList.h"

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

INSTANTIATE_TEST_SUITE_P(Controls, OwnNumbersTest, testing::ValuesIn(ClassesWithNumbers()),
                         [](const testing::TestParamInfo<ControlDescriptor>& info) {
                           return "Class" + std::to_string(info.param.classId);
                         });

}  // namespace
}  // namespace OrvicTest
