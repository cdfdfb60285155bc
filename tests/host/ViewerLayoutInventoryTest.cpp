// The viewer's own reading of a layout, which names the control types a restore did not make:
// both forms give the same objects, a damaged binary file is refused, and only the types of
// objects that were not made are listed, once each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "LayoutInventory.h"
#include "support/BinaryLayoutBuilder.h"

namespace {

using Orvic::Viewer::LayoutInventory;
using Orvic::Viewer::LayoutObject;

class ViewerLayoutInventoryTest : public testing::Test {
 protected:
  // One ID is decimal and one hexadecimal (0x122 is 290), so both spellings are read. Widget is
  // left out on purpose: it has no number to be found.
  std::wstring Name2Id() {
    return m_temp.Write("name2id.xml",
                        "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='0x122'/>"
                        "</UIComponentID>");
  }
  // Window (Container) > [Ok (Button) > [Icon (Widget)], Text (Container)]
  std::wstring Xml() {
    return m_temp.Write("layout.xml",
                        "<OrvicUILayout><UIObject Type='Container' Name='Window'><Children>"
                        "<UIObject Type='Button' Name='Ok'><Children><UIObject Type='Widget' Name='Icon'/>"
                        "</Children></UIObject><UIObject Type='Container' Name='Text'/></Children></UIObject>"
                        "</OrvicUILayout>");
  }
  // The same tree as Xml() in the binary form, with 345 for Container, 290 for Button and 7 for
  // the type that name2id.xml does not know. Begin and End must pair up as the tags do: after Icon
  // the first End closes Icon and the second Ok, so that Text becomes a child of Window again.
  std::string Binary() {
    OrvicTest::BinaryLayoutBuilder b;
    b.Header(L"colours.xml", L"script.lua").Begin(345, L"Window").Text(0x101A02, L"caption");
    b.Begin(290, L"Ok").Property(0, 0x100003, 96).Begin(7, L"Icon").End().End();
    b.Begin(345, L"Text").End().End();
    return b.Bytes();
  }

  OrvicTest::TempFolder m_temp;
};

TEST_F(ViewerLayoutInventoryTest, BothFormsGiveTheObjectsWithTheirParents) {
  const std::string binary = Binary();
  struct Case {
    const char* what;
    std::wstring file;
    std::vector<std::wstring> types;
    std::vector<std::uint32_t> ids;
  };
  // The XML form knows names and looks the numbers up, so Widget gets 0. The binary form knows
  // only numbers and its types read "type id N", even though the same name2id.xml is handed in.
  const Case cases[] = {
      {"xml", Xml(), {L"Container", L"Button", L"Widget", L"Container"}, {345, 0x122, 0, 345}},
      {"zubx", m_temp.Write("layout.zubx", binary),
       {L"type id 345", L"type id 290", L"type id 7", L"type id 345"}, {345, 290, 7, 345}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutInventory inventory;
    ASSERT_TRUE(inventory.Read(c.file, Name2Id()));
    const std::vector<LayoutObject>& objects = inventory.Objects();
    ASSERT_EQ(objects.size(), 4u);
    const wchar_t* names[] = {L"Window", L"Ok", L"Icon", L"Text"};
    // A parent is an index into the same list, which runs in document order with -1 for the root.
    // Icon points to Ok at 1, and Text, which comes after Icon, points back to Window at 0.
    const int parents[] = {-1, 0, 1, 0};
    for (std::size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i].name, names[i]);
      EXPECT_EQ(objects[i].type, c.types[i]);
      EXPECT_EQ(objects[i].typeId, c.ids[i]);
      EXPECT_EQ(objects[i].parent, parents[i]);
    }
  }
}

TEST_F(ViewerLayoutInventoryTest, FilesItCannotReadAreRefused) {
  const std::string binary = Binary();
  LayoutInventory inventory;
  // Three bytes short, the file ends before its last object is complete.
  EXPECT_FALSE(inventory.Read(m_temp.Write("cut.zubx", binary.substr(0, binary.size() - 3)), L""));
  EXPECT_FALSE(inventory.Read(m_temp.Write("broken.xml", "<OrvicUILayout><UIObject"), L""));
  EXPECT_FALSE(inventory.Read(m_temp.Write("secret.xmlz", "xx"), L""));
  EXPECT_FALSE(inventory.Read(m_temp.File("missing.xml"), L""));
  // One inventory went through all four refusals, and none left a half-read object behind.
  EXPECT_TRUE(inventory.Objects().empty());
}

TEST_F(ViewerLayoutInventoryTest, TheTypesOfObjectsNotMadeAreListedOnceInOrder) {
  LayoutInventory inventory;
  ASSERT_TRUE(inventory.Read(Xml(), Name2Id()));
  // Only containers are made; the children of the button that was not made are tried at the top.
  std::vector<std::pair<std::wstring, int>> asked;
  // The callback plays the maker of controls: it returns a new id from 1 up, or 0 for an object it
  // did not make.
  int next = 1;
  const auto missing = inventory.MissingTypes([&](const LayoutObject& object, int parentId) {
    asked.emplace_back(object.name, parentId);
    return object.type == L"Container" ? next++ : 0;
  });
  EXPECT_EQ(missing, (std::vector<std::wstring>{L"Button", L"Widget"}));
  // Window is asked for with parent 0 and gets id 1, which Ok and Text are then given as their
  // parent. Ok returns 0, so Icon is asked for with 0.
  EXPECT_EQ(asked, (std::vector<std::pair<std::wstring, int>>{{L"Window", 0}, {L"Ok", 1}, {L"Icon", 0}, {L"Text", 1}}));
}

}  // namespace
