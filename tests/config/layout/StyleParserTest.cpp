// The style parser: loading and saving style files, the cursor walk the layout parser uses,
// a style applied straight to a bag, and the editing operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UILayoutParserTestFixture.h"
#include "support/RecordingPropertySet.h"

using namespace Orvic;

namespace {

using Lines = std::vector<std::wstring>;

// Adds to the layout fixture a readable dump of a style file and a style folder that exists before
// anything is saved. Parsers come from NewStyleParser and are released by the base class.
class StyleParserTest : public OrvicTest::LayoutParserTestBase {
 protected:
  // The whole style file as "Control/Style: Name=Value, ...;" per style, read through the
  // parser's enumeration operations.
  static std::wstring Dump(IStyleParser* parser) {
    // The control names are collected before any is selected, because selecting moves the same
    // cursor that the enumeration walks. The style names of each control are collected first for
    // the same reason.
    std::vector<std::wstring> controls;
    wchar_t name[64] = {};
    for (int more = parser->GetFirstControlName(name, 64); more; more = parser->GetNextControlName(name, 64)) {
      controls.emplace_back(name);
      name[0] = L'\0';
    }
    std::wstring dump;
    for (const std::wstring& control : controls) {
      std::vector<std::wstring> styles;
      // A failed selection becomes the returned text, so it shows up in the comparison of the
      // calling test.
      if (!parser->SelectControl(control.c_str())) return L"<cannot select " + control + L">";
      for (name[0] = L'\0'; parser->GetNextStyleName(name, 64); name[0] = L'\0') styles.emplace_back(name);
      for (const std::wstring& style : styles) {
        // Reading the previous style's properties has moved the cursor into that style, so the
        // control is selected again before the next style is looked up. The cursor stays moved
        // after the dump, and a caller has to select again.
        parser->SelectControl(control.c_str());
        if (!parser->SelectStyle(style.c_str())) return L"<cannot select " + style + L">";
        dump += control + L"/" + style + L":";
        wchar_t key[64] = {};
        wchar_t value[1024] = {};
        while (parser->NextProperty(key, 64, value, 1024)) dump += L" " + std::wstring(key) + L"=" + value;
        dump += L";";
      }
    }
    return dump;
  }
  // Some tests save without writing a style file first, so the folder is made here and not left to
  // WriteStyles.
  void SetUp() override {
    LayoutParserTestBase::SetUp();
    std::filesystem::create_directories(m_dir / "config" / "style");
  }
  bool StyleFileExists(const std::string& name) const {
    return std::filesystem::exists(m_dir / "config" / "style" / name);
  }
};

// The extension is compared without regard to case and only added when it is not xml: "upper.XML"
// stays as it is, while "a.txt" becomes "a.txt.xml" and no plain "a.txt" appears. Saving before
// NewDocument, with a null name or with a 300-character name answers 0.
TEST_F(StyleParserTest, SavedFilesGetTheXmlExtensionUnlessTheyHaveIt) {
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->SaveXMLFile(L"styles"), 0) << "no document yet";
  ASSERT_EQ(parser->NewDocument(), 1);
  struct Case {
    const wchar_t* path;
    std::string written;
  };
  const Case cases[] = {{L"styles", "styles.xml"}, {L"upper.XML", "upper.XML"}, {L"a.txt", "a.txt.xml"}};
  for (const Case& c : cases) {
    EXPECT_EQ(parser->SaveXMLFile(c.path), 1) << c.written;
    EXPECT_TRUE(StyleFileExists(c.written)) << c.written;
  }
  EXPECT_FALSE(StyleFileExists("a.txt"));
  EXPECT_EQ(parser->SaveXMLFile(nullptr), 0);
  EXPECT_EQ(parser->SaveXMLFile(std::wstring(300, L'n').c_str()), 0);
}

// Selecting a style that has no Properties element must still succeed. The walk then ends at once,
// and the document holds an empty Properties element afterwards although the file had none.
TEST_F(StyleParserTest, AStyleWithoutPropertiesGetsAnEmptyOneAndHasNoProperty) {
  WriteStyles("plain.xml", "<Control Name='Button'><Style Name='Plain'/></Control>");
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->LoadXMLFile(L"plain.xml"), 1);
  ASSERT_EQ(parser->SelectControl(L"Button"), 1);
  ASSERT_EQ(parser->SelectStyle(L"Plain"), 1);
  wchar_t name[64] = L"untouched";
  wchar_t value[64] = L"untouched";
  // An answer of 0 leaves both buffers as they were, so a caller must not read them after a failed
  // call.
  EXPECT_EQ(parser->NextProperty(name, 64, value, 64), 0);
  EXPECT_EQ(std::wstring(name), L"untouched");
  EXPECT_EQ(std::wstring(value), L"untouched");
  std::vector<wchar_t> text(4096, L'\0');
  parser->GetDocument()->GetDocumentTextW(text.data(), 4096);
  EXPECT_NE(std::wstring(text.data()).find(L"<Properties"), std::wstring::npos);
}

TEST_F(StyleParserTest, OnlyTheFirstControlOfANameIsSelected) {
  WriteStyles("twice.xml",
              "<Control Name='Button'><Style Name='S'><Properties><Property Name='Width' Value='1'/></Properties>"
              "</Style></Control>"
              "<Control Name='Button'><Style Name='S'><Properties><Property Name='Width' Value='2'/></Properties>"
              "</Style></Control>");
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->LoadXMLFile(L"twice.xml"), 1);
  // The enumeration meets both controls and gives "Button" twice, but selecting by name finds the
  // first each time. Width=1 therefore appears twice and Width=2 never.
  EXPECT_EQ(Dump(parser), L"Button/S: Width=1;Button/S: Width=1;");
  // Control names are compared with regard to case.
  EXPECT_EQ(parser->SelectControl(L"button"), 0);
  EXPECT_EQ(parser->SelectControl(nullptr), 0);
}

// Applies a style in one call, without the cursor walk, and checks the order and type of every
// value that reaches the bag.
TEST_F(StyleParserTest, ApplyStylePathConvertsInDocumentOrderAfterTheClassId) {
  WriteStyles("buttons.xml",
              "<Control Name='Button'><Style Name='Big'><Properties>"
              "<Property Name='Height' Value='30'/><Property Name='Alpha' Value='7'/>"
              "<Property Value='9'/><Property Name='Width' Value='80'/>"
              "</Properties></Style></Control>");
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  OrvicTest::RecordingPropertySet bag;
  EXPECT_EQ(parser->ApplyStylePath(L"buttons.xml/Button/Big", &bag), 1);
  // The class id comes first: 0x122 is 290, the id of Button in the fixture's name-to-id file,
  // stored under key 1048576 (0x100000). Height, Alpha and Width follow in file order, not in key
  // order, and Alpha is stored as a byte. The property without a name is skipped and does not end
  // the walk.
  EXPECT_EQ(bag.calls, (Lines{L"SetDWord 1048576 0x122", L"SetInt 1048580 30", L"SetByte 1048583 7",
                              L"SetInt 1048579 80"}));
}

TEST_F(StyleParserTest, ApplyStylePathLeavesTheBagAloneWhenAnyPartIsMissing) {
  WriteStyles("buttons.xml",
              "<Control Name='Button'><Style Name='Big'><Properties><Property Name='Width' Value='80'/>"
              "</Properties></Style></Control>");
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  // In turn: no path, an empty path, an unknown file, an unknown control, an unknown style, a path
  // without its style, and a path with only the file name.
  const wchar_t* paths[] = {nullptr, L"", L"absent.xml/Button/Big", L"buttons.xml/Edit/Big",
                            L"buttons.xml/Button/Small", L"buttons.xml/Button", L"buttons.xml"};
  for (const wchar_t* path : paths) {
    // A new bag for each path, so that a recorded call can only come from that path. Even the
    // class id must not be set when the style is not found.
    OrvicTest::RecordingPropertySet bag;
    EXPECT_EQ(parser->ApplyStylePath(path, &bag), 0) << (path != nullptr ? plat::WideToUtf8(path) : "(null)");
    EXPECT_TRUE(bag.calls.empty());
  }
  EXPECT_EQ(parser->ApplyStylePath(L"buttons.xml/Button/Big", nullptr), 0);
}

TEST_F(StyleParserTest, AnEmptyFileNameIsLoggedWithTheEmptyName) {
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadXMLFile(L""), 0);
  EXPECT_EQ(parser->LoadXMLFile(nullptr), 0);
  // The two blanks in a row are where the file name would stand. A null name is logged just like
  // an empty one.
  EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{{L"StyleParser LoadXMLFile  failed!", 0},
                                                                   {L"StyleParser LoadXMLFile  failed!", 0}}));
  Logger().Clear();
  EXPECT_EQ(parser->LoadXMLFile(L"absent.xml"), 0);
  // For a named file that does not exist, the style parser adds no line of its own. The search
  // result is 0 only when a line begins with "StyleParser".
  for (const auto& line : LogLines()) EXPECT_NE(line.first.rfind(L"StyleParser", 0), 0u) << "the factory reports it";
}

// Edits a new document, saves it, and requires the same dump from the writer and from a second
// parser that loads the file.
TEST_F(StyleParserTest, EditedStylesAreSavedAndReadBackTheSame) {
  StyleParser* writer = NewStyleParser();
  ASSERT_NE(writer, nullptr);
  ASSERT_EQ(writer->NewDocument(), 1);
  EXPECT_EQ(writer->IsInPlace(), 1);
  ASSERT_EQ(writer->AddControl(L"Button"), 1);
  ASSERT_EQ(writer->AddStyle(L"Big"), 1);
  EXPECT_EQ(writer->AddProperty(L"Text", L"Hi"), 1);
  EXPECT_EQ(writer->AddProperty(L"Width", L"80"), 1);
  // Returns from the style to its control, so the next AddStyle makes a sibling under Button.
  EXPECT_EQ(writer->LeaveStyle(), 1);
  ASSERT_EQ(writer->AddStyle(L"Small"), 1);
  EXPECT_EQ(writer->AddProperty(L"Width", L"10"), 1);
  EXPECT_EQ(writer->LeaveStyle(), 1);
  ASSERT_EQ(writer->AddStyle(L"Gone"), 1);
  // Called while the cursor is still in the style "Gone": AddControl needs no LeaveStyle before
  // it.
  ASSERT_EQ(writer->AddControl(L"Edit"), 1);
  ASSERT_EQ(writer->AddStyle(L"Plain"), 1);
  ASSERT_EQ(writer->AddControl(L"Dialog"), 1);
  ASSERT_EQ(writer->AddControl(L"Button"), 1) << "an existing control is selected, not added";
  ASSERT_EQ(writer->AddStyle(L"Big"), 1) << "an existing style is selected, not added";
  EXPECT_EQ(writer->AddProperty(L"Height", L"5"), 1);
  // RemoveStyle works on the selected control, so the cursor is first brought back from the style
  // Big to Button. Removing the same name a second time answers 0.
  ASSERT_EQ(writer->SelectControl(L"Button"), 1);
  EXPECT_EQ(writer->RemoveStyle(L"Gone"), 1);
  EXPECT_EQ(writer->RemoveStyle(L"Gone"), 0);
  EXPECT_EQ(writer->RemoveControl(L"Dialog"), 1);
  EXPECT_EQ(writer->RemoveControl(L"Dialog"), 0);

  // Height stands last because it was added when Big was selected again, after Text and Width.
  // Edit/Plain has no properties, which leaves nothing between its colon and semicolon. Gone and
  // Dialog were removed.
  const std::wstring expected = L"Button/Big: Text=Hi Width=80 Height=5;Button/Small: Width=10;Edit/Plain:;";
  EXPECT_EQ(Dump(writer), expected);
  ASSERT_EQ(writer->SaveXMLFile(L"edited"), 1);

  StyleParser* reader = NewStyleParser();
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(reader->LoadXMLFile(L"edited.xml"), 1);
  // A loaded document answers 0 here, a document made by NewDocument answers 1.
  EXPECT_EQ(reader->IsInPlace(), 0);
  EXPECT_EQ(Dump(reader), expected);

  // The walk a style browser makes: the style at the child cursor, entered and left.
  ASSERT_EQ(reader->SelectControl(L"Button"), 1);
  wchar_t name[64] = {};
  ASSERT_EQ(reader->GetNextStyleName(name, 64), 1);
  // Enters the style whose name was just given, without selecting it by name. LeaveStyle then puts
  // the cursor back among the styles, so the next name is Small and not Big again.
  ASSERT_EQ(reader->EnterStyleProperties(), 1);
  wchar_t key[64] = {};
  wchar_t value[64] = {};
  ASSERT_EQ(reader->NextProperty(key, 64, value, 64), 1);
  EXPECT_EQ(std::wstring(key) + L"=" + value, L"Text=Hi");
  EXPECT_EQ(reader->LeaveStyle(), 1);
  ASSERT_EQ(reader->GetNextStyleName(name, 64), 1);
  EXPECT_EQ(std::wstring(name), L"Small");
  reader->ReleaseDocument();
  EXPECT_EQ(reader->GetDocument(), nullptr);
}

// The parser is used as made, with nothing loaded and no NewDocument. Each operation must answer 0
// and leave the name buffer alone.
TEST_F(StyleParserTest, EveryCursorOperationWithoutADocumentAnswers0) {
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  wchar_t buffer[64] = L"untouched";
  wchar_t value[64] = {};
  EXPECT_EQ(parser->GetFirstControlName(buffer, 64), 0);
  EXPECT_EQ(parser->GetNextControlName(buffer, 64), 0);
  EXPECT_EQ(parser->AddControl(L"Button"), 0);
  EXPECT_EQ(parser->RemoveControl(L"Button"), 0);
  EXPECT_EQ(parser->SelectControl(L"Button"), 0);
  EXPECT_EQ(parser->GetNextStyleName(buffer, 64), 0);
  EXPECT_EQ(parser->SelectStyle(L"Big"), 0);
  EXPECT_EQ(parser->EnterStyleProperties(), 0);
  EXPECT_EQ(parser->NextProperty(buffer, 64, value, 64), 0);
  EXPECT_EQ(parser->AddProperty(L"Width", L"1"), 0);
  EXPECT_EQ(parser->RemoveStyle(L"Big"), 0);
  EXPECT_EQ(parser->AddStyle(L"Big"), 0);
  // These two are not checked for an answer; the test only requires that they return without a
  // document.
  parser->EnterCurrent();
  parser->LeaveCurrent();
  EXPECT_EQ(std::wstring(buffer), L"untouched");
}

// The sizes count the terminating null: a buffer of 4 holds "Wid" from "Width", and one of 1024
// holds 1023 of the 2000 characters. Cutting is not a failure, and the call still answers 1.
TEST_F(StyleParserTest, LongNamesAndValuesAreCutToTheCallersBuffers) {
  const std::string longValue(2000, 'v');
  WriteStyles("long.xml", "<Control Name='Button'><Style Name='S'><Properties><Property Name='Width' Value='" +
                              longValue + "'/><Property Name='Text'/></Properties></Style></Control>");
  StyleParser* parser = NewStyleParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->LoadXMLFile(L"long.xml"), 1);
  ASSERT_EQ(parser->SelectControl(L"Button"), 1);
  ASSERT_EQ(parser->SelectStyle(L"S"), 1);
  wchar_t name[4] = {};
  std::vector<wchar_t> value(1024, L'\0');
  ASSERT_EQ(parser->NextProperty(name, 4, value.data(), 1024), 1);
  EXPECT_EQ(std::wstring(name), L"Wid");
  EXPECT_EQ(std::wstring(value.data()), std::wstring(1023, L'v'));
  // The same buffers are used again, so the long value of Width is still in them. The missing
  // Value attribute must overwrite it with an empty string.
  ASSERT_EQ(parser->NextProperty(name, 4, value.data(), 1024), 1);
  EXPECT_EQ(std::wstring(value.data()), L"") << "an absent value is empty, not the one before";
}

}  // namespace
