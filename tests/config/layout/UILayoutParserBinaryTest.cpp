// The layout parser's ".zubx" form: header and records into bags, node paths with the
// module-wide position cache, re-application, node names, and broken or oversized data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UILayoutParserTestFixture.h"
#include "config/layout/BinaryLayoutPositionCache.h"
#include "orvic/IColorLib.h"
#include "support/BinaryLayoutBuilder.h"
#include "support/VirtualClock.h"

using namespace Orvic;

namespace {

using Calls = std::vector<std::string>;
using OrvicTest::BinaryLayoutBuilder;

// The ids that Begin stores in a record. Each comes back in the expected CreateControl calls as
// dword 0x100000, so a kButton record shows up as 290.
constexpr std::uint32_t kDialog = 289;
constexpr std::uint32_t kButton = 290;
constexpr std::uint32_t kEdit = 353;

// Tests lay out bytes with BinaryLayoutBuilder, write them as name.zubx and then ask the parser
// for name.xml, because the binary loads are addressed by the XML name. The results are read from
// the call list of m_uilib and from the log. The recorder hands out control ids from 2 upwards, so
// a root made first in a test is control 2 and its children show 2 as their parent.
class UILayoutParserBinaryTest : public OrvicTest::LayoutParserTestBase {
 protected:
  // The name must carry the .zubx ending itself, as nothing is added to it here.
  void WriteBinary(const std::string& name, const std::string& bytes) const {
    WriteHostFile("config/layout/" + name, bytes);
  }
  // Main > [Edit "Notes" > [Ok], Panel > [Other, Ok]]: "Ok" only under Panel at the second level.
  static BinaryLayoutBuilder& NestedLayout(BinaryLayoutBuilder& b) {
    // RecordOffset counts records from 0 in the order of the Begin calls: Main 0, Notes 1, Deep 2,
    // Panel 3, Other 4, Ok 5. Tests below rely on these numbers, so a record added or moved here
    // shifts their cuts and expected positions. The property values 4, 5 and 9 differ so that a
    // created control shows which record it came from.
    b.Header(L"colors.xml", L"a.lua")
        .Begin(kDialog, L"Main")
        .Begin(kEdit, L"Notes")
        .Text(0x101a02, L"hello")
        .Property(0, 0x100003, 4)
        .Begin(kButton, L"Deep")
        .Property(0, 0x100003, 5)
        .End()
        .End()
        .Begin(kDialog, L"Panel")
        .Begin(kButton, L"Other")
        .End()
        .Begin(kButton, L"Ok")
        .Property(0, 0x100003, 9)
        .End()
        .End()
        .End();
    return b;
  }
  // The prefix must match from the first character of the line; rfind with position 0 looks
  // nowhere else. Tests use the count to prove that an error is reported exactly once, which
  // Logged alone would not show.
  static int CountLinesStartingWith(const std::wstring& prefix) {
    int count = 0;
    for (const auto& line : LogLines())
      if (line.first.rfind(prefix, 0) == 0) ++count;
    return count;
  }
};

TEST_F(UILayoutParserBinaryTest, AWholeFileLoadsHeaderThenRootAndChildrenInsideOneRootUpdate) {
  WriteHostFile("config/lib/colors.xml", "<colorlib><color id='5' value='ff00'/></colorlib>");
  BinaryLayoutBuilder b;
  b.Header(L"colors.xml", L"a.lua;b.lua").Begin(kDialog, L"Main");
  b.Begin(kButton, L"Ok").End().Begin(kButton, L"Cancel").End().End();
  WriteBinary("main.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  wchar_t root[MAX_PATH] = {};
  ASSERT_TRUE(Config()->GetScriptRootPath(root, MAX_PATH));
  const std::string scriptRoot = plat::WideToUtf8(root);
  // The load reports its own duration. With the time held by this clock the success line can be
  // expected to the letter, with time=0.
  OrvicTest::VirtualClock clock(1000);

  EXPECT_EQ(parser->LoadBinaryFile(0, L"main.xml", 0, -1, FALSE), 2);
  // The root is made before the update begins, and the children are made inside it. Only the root
  // carries int 0x300010=1; the two buttons get nothing but their type id and the parent 2.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Main,0) {int 0x300010=1; dword 0x100000=289}", "BeginRootUpdate",
                                    "CreateControl(Ok,2) {dword 0x100000=290}",
                                    "CreateControl(Cancel,2) {dword 0x100000=290}", "EndRootUpdate"}));
  TOrvicPtr<IColorLib> colors;
  ASSERT_TRUE(colors);
  EXPECT_EQ(colors->GetColor(5), 0xff00u);
  // The header's script text is split at the semicolon, and each part is loaded from the script
  // root in the order written, a.lua before b.lua.
  EXPECT_EQ(OrvicTest::DefaultRecordingScriptHost().GetLoadedScripts(),
            (std::vector<std::string>{scriptRoot + "a.lua", scriptRoot + "b.lua"}));
  EXPECT_TRUE(Logged(L"UILib Parser main.xml's BinaryFile Success, time=0", 2));
}

TEST_F(UILayoutParserBinaryTest, EachRecordKindGoesIntoTheBagAndUnknownKindsArePassedOver) {
  BinaryLayoutBuilder b;
  // The first argument of Property is the kind of value: 0 is an int, 2 a dword, 3 a byte and 4 a
  // float. Kind 7 is unknown. The int 5 placed after it proves that the reader still steps over
  // the id and value of the unknown one, because otherwise 0x100004 would be misread.
  b.Begin(kDialog, L"Main")
      .Property(0, 0x100003, 0xFFFFFFFFu)
      .Text(0x101a02, L"")
      .Text(0x101a03, L"Hi")
      .Property(2, 0x100010, 0xff00)
      .Property(3, 0x100020, 0x1FF)
      .Property(4, 0x100030, 0x3F800000)
      .Property(7, 0x100040, 0x12345678)
      .Property(0, 0x100004, 5)
      .End();
  WriteBinary("kinds.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"kinds.xml", 0, -1, FALSE), 2);
  ASSERT_FALSE(m_uilib.Calls().empty());
  // The same four raw bytes are read differently by kind: 0xFFFFFFFF becomes the int -1, 0x1FF
  // keeps only its low byte and gives 255, and 0x3F800000 is the bit pattern of the float 1.0. An
  // empty text still makes an entry, while 0x100040 of the unknown kind makes none.
  EXPECT_EQ(m_uilib.Calls().front(),
            "CreateControl(Main,0) {int 0x100003=-1; int 0x100004=5; int 0x300010=1; str 0x101a02=\"\"; "
            "str 0x101a03=\"Hi\"; dword 0x100000=289; dword 0x100010=65280; byte 0x100020=255; "
            "float 0x100030=1.000000}");
}

// The bag keeps its room from record to record: a record after one holding every kind of
// value gets only its own keys.
TEST_F(UILayoutParserBinaryTest, ARecordAfterOneWithEveryKindGetsOnlyItsOwnKeys) {
  BinaryLayoutBuilder b;
  b.Begin(kDialog, L"Main")
      .Property(0, 0x100003, 7)
      .Text(0x101a03, L"Hi")
      .Property(2, 0x100010, 0xff00)
      .Property(3, 0x100020, 0x1FF)
      .Property(4, 0x100030, 0x3F800000)
      .Begin(kButton, L"Bare")
      .End()
      .Begin(kEdit, L"Width")
      .Property(0, 0x100003, 9)
      .End()
      .End();
  WriteBinary("kinds.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"kinds.xml", 0, -1, FALSE), 2);
  // Bare has no properties, so anything beyond its type id would be left over from Main. Width
  // uses the same key as Main, 0x100003, and must show its own 9 and not 7.
  EXPECT_EQ(m_uilib.Calls(),
            (Calls{"CreateControl(Main,0) {int 0x100003=7; int 0x300010=1; str 0x101a03=\"Hi\"; dword 0x100000=289; "
                   "dword 0x100010=65280; byte 0x100020=255; float 0x100030=1.000000}",
                   "BeginRootUpdate", "CreateControl(Bare,2) {dword 0x100000=290}",
                   "CreateControl(Width,2) {int 0x100003=9; dword 0x100000=353}", "EndRootUpdate"}));
}

TEST_F(UILayoutParserBinaryTest, AFileCutInsideAPropertyIsOneDataErrorAndClearsTheLibrary) {
  BinaryLayoutBuilder b;
  // Ok is record 1 and the cut falls inside its only property. Late follows so that there is a
  // further record the parser must not try to read after the error.
  b.Begin(kDialog, L"Main").Begin(kButton, L"Ok").Property(0, 0x100003, 1).End().Begin(kButton, L"Late").End().End();
  const std::string whole = b.Bytes();
  // Two bytes of the kind, then one of the four id bytes.
  const std::size_t cut = b.RecordOffset(1) + 10 + 4 + 3;
  WriteBinary("cut.zubx", whole.substr(0, cut));
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"cut.xml", 0, -1, FALSE), 0);
  // Ok is never created because its properties are read before the control is made. The root
  // update that was begun is still ended before the library is cleared; a begin without its end
  // would leave the pair unbalanced.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Main,0) {int 0x300010=1; dword 0x100000=289}", "BeginRootUpdate",
                                    "EndRootUpdate", "clearall"}));
  // The position reported is where the failed read started, not the end of the data. After the two
  // kind bytes one byte is left, so the reader stands at cut - 1 and asks for the 4 bytes of the
  // id.
  const std::wstring expected = L"ZUB Binary File Data Error! BufferLength=" + std::to_wstring(cut) +
                                L", CurrentBytePos=" + std::to_wstring(cut - 1) + L", NeedToRead=4";
  EXPECT_TRUE(Logged(expected, 0));
  EXPECT_EQ(CountLinesStartingWith(L"ZUB Binary File Data Error!"), 1);
  EXPECT_EQ(CountLinesStartingWith(L"UILib Parser"), 0);
}

TEST_F(UILayoutParserBinaryTest, ABrokenLoadUnderAnExistingParentDestroysOnlyWhatItMade) {
  BinaryLayoutBuilder b;
  b.Begin(kDialog, L"Main").Begin(kButton, L"Ok").End().Begin(kButton, L"Cut").Property(0, 0x100003, 1).End().End();
  const std::string whole = b.Bytes();
  // The two bytes taken off the end belong to the record Cut, so Main and Ok are complete and
  // already created when the data runs out.
  WriteBinary("part.zubx", whole.substr(0, whole.size() - 2));
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(7, L"part.xml", 0, -1, FALSE), 0);
  // With a parent other than 0 no root update is opened, and a failure must not clear the library,
  // which holds controls of others. Destroying control 2, the root of this load, is the only
  // cleanup call; Ok gets no call of its own.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Main,7) {int 0x300010=1; dword 0x100000=289}",
                                    "CreateControl(Ok,2) {dword 0x100000=290}", "DestroyControl(2)"}));
}

TEST_F(UILayoutParserBinaryTest, ANodePathCreatesOnlyTheNamedRecordAndSkipsTheHeader) {
  BinaryLayoutBuilder b;
  WriteBinary("nodes.zubx", NestedLayout(b).Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // The text up to .xml names the file and the rest walks down the records. A ?Name picks a child
  // by its name, so this goes from Main to Panel to Ok.
  EXPECT_EQ(parser->LoadBinaryFile(5, L"nodes.xml/OrvicUILayout/UIObject/Children/UIObject?Panel/Children/UIObject?Ok",
                                   0, -1, FALSE),
            2);
  // The record found becomes the top object of this load: it hangs under the given parent 5 and
  // carries int 0x300010=1, although in the file it lies two levels down. The value 9 shows that
  // it is record 5.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Ok,5) {int 0x100003=9; int 0x300010=1; dword 0x100000=290}"}));
  EXPECT_TRUE(OrvicTest::DefaultRecordingScriptHost().GetLoadedScripts().empty());
}

TEST_F(UILayoutParserBinaryTest, StepsWithoutANameSelectTheFirstChild) {
  BinaryLayoutBuilder b;
  WriteBinary("first.zubx", NestedLayout(b).Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // Each step without a name takes the first record of its level: Main, then Notes, then Deep. To
  // get from Notes to its child the search has to step over the text and the property of Notes.
  EXPECT_EQ(parser->LoadBinaryFile(5, L"first.xml/OrvicUILayout/UIObject/Children/UIObject/Children/UIObject", 0,
                                   -1, FALSE),
            2);
  ASSERT_EQ(m_uilib.Calls().size(), 1u);
  EXPECT_EQ(m_uilib.Calls()[0], "CreateControl(Deep,5) {int 0x100003=5; int 0x300010=1; dword 0x100000=290}");
}

TEST_F(UILayoutParserBinaryTest, AFileCutDuringTheSearchIsOneDataErrorAndNoSearchLine) {
  BinaryLayoutBuilder b;
  const std::string whole = NestedLayout(b).Bytes();
  // Record 4 is Other, the sibling before Ok. The search has already entered Panel when it runs
  // out of data three bytes into Other.
  WriteBinary("short.zubx", whole.substr(0, b.RecordOffset(4) + 3));
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(5, L"short.xml/OrvicUILayout/UIObject/Children/UIObject?Panel/Children/UIObject?Ok",
                                   0, -1, TRUE),
            0);
  EXPECT_EQ(CountLinesStartingWith(L"ZUB Binary File Data Error!"), 1);
  // Broken data and a missing name are told apart in the log: the data error stands alone, without
  // the line that reports a node as not found.
  EXPECT_EQ(CountLinesStartingWith(L"Goto XMLNode("), 0);
  EXPECT_TRUE(m_uilib.Calls().empty());
  std::uint32_t position = 0;
  // A position is filed under the whole path together with the file's length, so the lookup uses
  // the length of the cut file. A search that failed must leave nothing behind for the next load
  // to trust.
  EXPECT_FALSE(BinaryLayoutPositionCache::Instance().Find(
      L"short.xml/OrvicUILayout/UIObject/Children/UIObject?Panel/Children/UIObject?Ok",
      static_cast<std::uint32_t>(b.RecordOffset(4) + 3), position));
}

TEST_F(UILayoutParserBinaryTest, ANameOnlyDeeperThanTheSearchedLevelIsNotFound) {
  BinaryLayoutBuilder b;
  WriteBinary("deep.zubx", NestedLayout(b).Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // Only the direct children of Main are compared, which are Notes and Panel. The Ok inside Panel
  // does not count, even though the search passes over its bytes.
  EXPECT_EQ(parser->LoadBinaryFile(5, L"deep.xml/OrvicUILayout/UIObject/Children/UIObject?Ok", 0, -1, FALSE), 0);
  EXPECT_TRUE(m_uilib.Calls().empty());
  EXPECT_TRUE(Logged(
      L"Goto XMLNode(/OrvicUILayout/UIObject/Children/UIObject?Ok) In Binary Buffer Faild, ControlName=Ok Not Found.",
      0));
}

TEST_F(UILayoutParserBinaryTest, TheCachedPositionServesLaterLoadsUntilTheFileLengthChanges) {
  // The cache lives as long as the module: a file name of its own per run keeps a repeated
  // test from meeting the positions of an earlier run.
  static int run = 0;
  const std::string file = "cached" + std::to_string(++run);
  const std::wstring path =
      plat::Utf8ToWide(file) + L".xml/OrvicUILayout/UIObject/Children/UIObject?Panel/Children/UIObject?Ok";
  BinaryLayoutBuilder b;
  WriteBinary(file + ".zubx", NestedLayout(b).Bytes());
  // Two parsers are used on purpose. The position is found by the first and used by the second,
  // which proves that it is kept outside any single parser, while the search count belongs to each
  // parser.
  UILayoutParser* first = NewLayoutParser();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->LoadBinaryFile(5, path.c_str(), 0, -1, TRUE), 2);
  EXPECT_EQ(first->GetBinaryNodeSearchCount(), 1);

  // Same length, the step's name gone: only the cached position can still find Ok.
  std::string renamed = b.Bytes();
  const std::string panel = plat::WideToUtf16LeBytes(L"Panel");
  // The replacement has as many characters as the old name, so both the file length and the offset
  // of Ok stay the same. A name of another length would change the length in the cache key and
  // force a new search.
  renamed.replace(renamed.find(panel), panel.size(), plat::WideToUtf16LeBytes(L"Panex"));
  WriteBinary(file + ".zubx", renamed);
  UILayoutParser* second = NewLayoutParser();
  ASSERT_NE(second, nullptr);
  m_uilib.ClearCalls();
  // The result is 3 because ClearCalls empties only the list of calls; the ids go on counting from
  // the first load.
  EXPECT_EQ(second->LoadBinaryFile(5, path.c_str(), 0, -1, TRUE), 3);
  EXPECT_EQ(second->GetBinaryNodeSearchCount(), 0);
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Ok,5) {int 0x100003=9; int 0x300010=1; dword 0x100000=290}"}));

  // A file of another length is searched again, and the new position is kept.
  BinaryLayoutBuilder longer;
  NestedLayout(longer);
  // The header is set again after the records, with a file name seven characters longer. That
  // changes the length of the file and moves the records, so the position expected below must come
  // from this builder and not from b.
  longer.Header(L"colors-longer.xml", L"a.lua");
  WriteBinary(file + ".zubx", longer.Bytes());
  m_uilib.ClearCalls();
  EXPECT_EQ(second->LoadBinaryFile(5, path.c_str(), 0, -1, TRUE), 4);
  // This is the second parser's first search: its earlier load added none.
  EXPECT_EQ(second->GetBinaryNodeSearchCount(), 1);
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Ok,5) {int 0x100003=9; int 0x300010=1; dword 0x100000=290}"}));
  std::uint32_t position = 0;
  EXPECT_TRUE(BinaryLayoutPositionCache::Instance().Find(path, static_cast<std::uint32_t>(longer.Bytes().size()),
                                                          position));
  EXPECT_EQ(position, longer.RecordOffset(5));
}

TEST_F(UILayoutParserBinaryTest, ApplyBinaryNodeReappliesRecordsAndStopsAtTheFirstMissingChild) {
  BinaryLayoutBuilder b;
  b.Begin(kDialog, L"Main").Property(0, 0x100003, 1);
  b.Begin(kButton, L"A").Property(0, 0x100003, 2).End();
  b.Begin(kButton, L"B").End();
  b.Begin(kButton, L"C").End();
  b.End();
  WriteBinary("apply.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // SetPathAnswer gives the name, the parent to look under and the control id to answer with. B
  // and C have no answer yet, so looking up B fails.
  m_uilib.SetPathAnswer(L"Main", 0, 10);
  m_uilib.SetPathAnswer(L"A", 10, 11);
  EXPECT_EQ(parser->ApplyBinaryNode(0, L"apply.xml", FALSE), 0);
  // B is looked up and not found, and the walk stops there: C is never asked for and the result is
  // 0. What was already applied to Main and A is not taken back.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"FindControlByPath(Main,0)", "SetControlProperty(10) {int 0x100003=1}",
                                    "FindControlByPath(A,10)", "SetControlProperty(11) {int 0x100003=2}",
                                    "FindControlByPath(B,10)"}));

  m_uilib.SetPathAnswer(L"B", 10, 12);
  m_uilib.SetPathAnswer(L"C", 10, 13);
  m_uilib.ClearCalls();
  // With a control given, the root record is applied to it directly, without looking up Main. Only
  // the children are found by name.
  EXPECT_EQ(parser->ApplyBinaryNode(10, L"apply.xml", FALSE), 1);
  // B and C have no properties, yet each still gets a SetControlProperty call with an empty bag.
  // Unlike at creation, neither the type id nor 0x300010 is put into the bag.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"SetControlProperty(10) {int 0x100003=1}", "FindControlByPath(A,10)",
                                    "SetControlProperty(11) {int 0x100003=2}", "FindControlByPath(B,10)",
                                    "SetControlProperty(12) {}", "FindControlByPath(C,10)",
                                    "SetControlProperty(13) {}"}));
}

TEST_F(UILayoutParserBinaryTest, GetBinaryNodeNameComparesTheNameBytesWithTheBufferCharacters) {
  BinaryLayoutBuilder b;
  b.Begin(kDialog, L"Abc").End();
  WriteBinary("name.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // Abc takes 6 bytes in UTF-16. That number is held against the 4 characters of the buffer, so
  // the call is refused and the x marks stay as they were. The buffer of 8 passes, since 8 is more
  // than 6.
  wchar_t small[4] = {L'x', L'x', L'x', L'\0'};
  EXPECT_EQ(parser->GetBinaryNodeName(L"name.xml", small, 4, FALSE), 0);
  EXPECT_EQ(std::wstring(small), L"xxx");
  wchar_t large[8] = {};
  EXPECT_EQ(parser->GetBinaryNodeName(L"name.xml", large, 8, FALSE), 1);
  EXPECT_EQ(std::wstring(large), L"Abc");
  EXPECT_EQ(parser->GetBinaryNodeName(L"name.xml", nullptr, 8, FALSE), 0);
}

TEST_F(UILayoutParserBinaryTest, ARefusedCreationIsLoggedAndItsChildrenAreMadeAtTheTop) {
  BinaryLayoutBuilder b;
  b.Begin(kDialog, L"Main").Begin(kDialog, L"Box").Begin(kButton, L"In").End().End().End();
  WriteBinary("refuse.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // Box is refused, so there is no control for its child In to hang under.
  m_uilib.Refuse(L"Box");
  EXPECT_EQ(parser->LoadBinaryFile(0, L"refuse.xml", 0, -1, FALSE), 2);
  // In is created with parent 0 and so treated as a top object: it carries 0x300010 and opens a
  // root update of its own. That update is nested in the one of Main, which is why two ends
  // follow. The load goes on and still answers with Main, control 2.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Main,0) {int 0x300010=1; dword 0x100000=289}", "BeginRootUpdate",
                                    "CreateControl(Box,2) {dword 0x100000=289}",
                                    "CreateControl(In,0) {int 0x300010=1; dword 0x100000=290}", "BeginRootUpdate",
                                    "EndRootUpdate", "EndRootUpdate"}));
  EXPECT_TRUE(Logged(L"UILayoutParser CreateControl In BinnaryFile(typeid=289) Failed", 0));
}

TEST_F(UILayoutParserBinaryTest, AClonedLoadNamesTheRootAndGivesItTheCloneIndex) {
  BinaryLayoutBuilder b;
  b.Begin(kDialog, L"Row").Begin(kButton, L"Ok").End().End();
  WriteBinary("clone.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // The 1 asks for a clone and the 3 is its index; other loads pass 0 and -1. The root is named
  // Row_3, the child keeps its plain name, and 0x101502=3 is set on the root only after the
  // children exist.
  EXPECT_EQ(parser->LoadBinaryFile(4, L"clone.xml", 1, 3, FALSE), 2);
  EXPECT_EQ(m_uilib.Calls(), (Calls{"CreateControl(Row_3,4) {int 0x300010=1; dword 0x100000=289}",
                                    "CreateControl(Ok,2) {dword 0x100000=290}",
                                    "SetControlProperty(2) {int 0x101502=3}"}));
}

TEST_F(UILayoutParserBinaryTest, OversizedNamesAndTextsAreCutAndTheReadStaysInStep) {
  const std::wstring longName(300, L'n');
  const std::wstring longText(1100, L't');
  BinaryLayoutBuilder b;
  // Header text, record name and property text are each made too long. The int 7 behind the long
  // text and the record After behind it all can be read correctly only if the characters cut off
  // are still stepped over.
  b.Header(std::wstring(400, L'c'), L"").Begin(kDialog, longName).Text(0x101a02, longText).Property(0, 0x100003, 7);
  b.Begin(kButton, L"After").End().End();
  WriteBinary("long.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"long.xml", 0, -1, FALSE), 2);
  ASSERT_EQ(m_uilib.Calls().size(), 4u);
  // The name keeps 259 of its 300 characters, one less than MAX_PATH, and the text keeps 1023 of
  // 1100.
  EXPECT_EQ(m_uilib.Calls()[0], "CreateControl(" + std::string(259, 'n') + ",0) {int 0x100003=7; int 0x300010=1; str 0x101a02=\"" +
                                    std::string(1023, 't') + "\"; dword 0x100000=289}");
  EXPECT_EQ(m_uilib.Calls()[2], "CreateControl(After,2) {dword 0x100000=290}");
}

TEST_F(UILayoutParserBinaryTest, EachTextIsReadWholeWhateverTheTextsBeforeItHeld) {
  // Texts follow each other longest first, inside one record and across records, so that any
  // rest of an earlier, longer text would show in a later one.
  struct Case {
    std::wstring first;
    std::wstring second;
    std::string expected;
  };
  // The second case ends with an empty text, which must stay empty after a long one. In the third,
  // U+1F600 takes two UTF-16 units and must arrive as one character, the four UTF-8 bytes F0 9F 98
  // 80.
  const Case cases[] = {
      {L"a much longer caption", L"ab", "str 0x101a02=\"a much longer caption\"; str 0x101a03=\"ab\""},
      {L"long enough to leave a rest", L"", "str 0x101a02=\"long enough to leave a rest\"; str 0x101a03=\"\""},
      {L"x", L"\U0001F600y", "str 0x101a02=\"x\"; str 0x101a03=\"\xF0\x9F\x98\x80y\""},
  };
  BinaryLayoutBuilder b;
  b.Begin(kDialog, L"Main");
  for (const Case& c : cases) b.Begin(kButton, L"B").Text(0x101a02, c.first).Text(0x101a03, c.second).End();
  b.End();
  WriteBinary("texts.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"texts.xml", 0, -1, FALSE), 2);
  // The three extra calls are the creation of Main, BeginRootUpdate and EndRootUpdate. The first
  // two come before the buttons, so case i is found at index 2 + i. All buttons are named B, and
  // only their order ties them to a case.
  ASSERT_EQ(m_uilib.Calls().size(), 3u + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(m_uilib.Calls()[2 + i], "CreateControl(B,2) {" + cases[i].expected + "; dword 0x100000=290}");
  }
}

TEST_F(UILayoutParserBinaryTest, PathTextsThatNameNoReadableFileAnswer0WithoutALine) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  const std::size_t linesBefore = LogLines().size();
  wchar_t name[16] = {};
  EXPECT_EQ(parser->LoadBinaryFile(0, L"main", 0, -1, FALSE), 0);
  EXPECT_EQ(parser->ApplyBinaryNode(0, L"main/OrvicUILayout", FALSE), 0);
  EXPECT_EQ(parser->GetBinaryNodeName(L"main", name, 16, FALSE), 0);
  EXPECT_EQ(parser->LoadBinaryFile(0, nullptr, 0, -1, FALSE), 0);
  // The count covers the four calls above: three paths without .xml and a null path. The two loads
  // below, an overlong name and an absent file, are held only to the result 0 and to making no
  // calls.
  EXPECT_EQ(LogLines().size(), linesBefore);
  EXPECT_EQ(parser->LoadBinaryFile(0, (std::wstring(300, L'x') + L".xml").c_str(), 0, -1, FALSE), 0);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"absent.xml", 0, -1, FALSE), 0);
  EXPECT_TRUE(m_uilib.Calls().empty());
}

// One parser reads an empty file, a good one and a cut one in turn: each load sees only its
// own file's bytes.
TEST_F(UILayoutParserBinaryTest, EachLoadReadsOnlyItsOwnFileWhateverTheLoadBeforeRead) {
  BinaryLayoutBuilder good;
  good.Begin(kDialog, L"Main").Begin(kButton, L"Ok").Property(0, 0x100003, 1).End().End();
  const std::string whole = good.Bytes();
  WriteBinary("empty.zubx", "");
  WriteBinary("good.zubx", whole);
  WriteBinary("cut.zubx", whole.substr(0, whole.size() - 3));
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"empty.xml", 0, -1, FALSE), 0);
  // The first thing a load reads is two bytes wide, so an empty file fails at position 0. It is
  // treated like any broken file loaded with parent 0, and the library is cleared although nothing
  // was made.
  EXPECT_TRUE(Logged(L"ZUB Binary File Data Error! BufferLength=0, CurrentBytePos=0, NeedToRead=2", 0));
  EXPECT_EQ(m_uilib.Calls(), Calls{"clearall"});
  // The calls of a load of the good file, made after `before` calls; the ids count on.
  auto goodLoadAfter = [&](std::size_t before, int okParent) {
    EXPECT_NE(parser->LoadBinaryFile(0, L"good.xml", 0, -1, FALSE), 0);
    const Calls made(m_uilib.Calls().begin() + static_cast<std::ptrdiff_t>(before), m_uilib.Calls().end());
    EXPECT_EQ(made, (Calls{"CreateControl(Main,0) {int 0x300010=1; dword 0x100000=289}", "BeginRootUpdate",
                           "CreateControl(Ok," + std::to_string(okParent) + ") {int 0x100003=1; dword 0x100000=290}",
                           "EndRootUpdate"}));
  };
  // One call, the clearall of the empty file, comes before this load.
  goodLoadAfter(1, 2);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"cut.xml", 0, -1, FALSE), 0);
  EXPECT_EQ(CountLinesStartingWith(L"ZUB Binary File Data Error! BufferLength=" + std::to_wstring(whole.size() - 3)), 1);
  // The first good load made controls 2 and 3, and the cut one made Main as 4 before it failed at
  // Ok. Clearing does not reset the count, so Main is now 5.
  goodLoadAfter(m_uilib.Calls().size(), 5);
}

TEST_F(UILayoutParserBinaryTest, RecordsNestedTooDeepAreBrokenDataNotACrash) {
  BinaryLayoutBuilder b;
  const int depth = Orvic::kBinaryLayoutMaxDepth + 10;
  // All records are begun before any is ended, so each is the only child of the one before. That
  // gives a single chain ten levels deeper than the limit.
  for (int i = 0; i < depth; ++i) b.Begin(0, L"");
  for (int i = 0; i < depth; ++i) b.End();
  WriteBinary("nest.zubx", b.Bytes());
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->LoadBinaryFile(0, L"nest.xml", 0, -1, FALSE), 0);
  EXPECT_EQ(CountLinesStartingWith(L"ZUB Binary File Data Error!"), 1);
  ASSERT_FALSE(m_uilib.Calls().empty());
  EXPECT_EQ(m_uilib.Calls().back(), "clearall");
  // Passing over such a subtree costs no stack either.
  EXPECT_EQ(parser->LoadBinaryFile(0, L"nest.xml/OrvicUILayout/UIObject/Children/UIObject?Missing", 0, -1, FALSE), 0);
}

}  // namespace
