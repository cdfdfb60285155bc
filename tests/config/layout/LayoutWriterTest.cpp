// The layout writer: documents built element by element, what each operation writes and
// leaves out, where files land, and a written layout read back by the layout parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UILayoutParserTestFixture.h"
#include "config/layout/LayoutWriter.h"

using namespace Orvic;

namespace {

using Calls = std::vector<std::string>;

// Keeps the one writer of a test in m_writer, which Text() reads, so NewWriter must come first and
// is called once per test.
class LayoutWriterTest : public OrvicTest::LayoutParserTestBase {
 protected:
  // The writer comes straight from the product module and is not in the base class's list of made
  // parsers, so it is released here, before the base class ends the singletons.
  void TearDown() override {
    if (m_writer != nullptr) m_writer->Release(0);
    m_writer = nullptr;
    LayoutParserTestBase::TearDown();
  }
  // Answers null when the component is missing or of another type. EXPECT_NE does not stop the
  // test, so each test asserts the result again before using it.
  LayoutWriter* NewWriter() {
    // The layout folder exists, as it does in any installation that has layouts.
    WriteHostFile("config/layout/.keep", "");
    m_writer = dynamic_cast<LayoutWriter*>(OrvicTest::ProductModuleEntries::Get().createComponent(kLayoutWriterId, 0));
    EXPECT_NE(m_writer, nullptr);
    return m_writer;
  }
  // The document as it stands in memory, without saving it. The buffer is zero-filled, so a
  // document that writes nothing gives an empty string.
  std::wstring Text() {
    std::vector<wchar_t> buffer(8192, L'\0');
    m_writer->GetDocument().GetDocumentTextW(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
  }
  static bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

  LayoutWriter* m_writer = nullptr;
};

// Builds a dialog with two children, saves it, and compares the parser's calls with what was
// written. The style file supplies Height, which the layout itself never mentions, so the style
// path has to survive the round trip too.
TEST_F(LayoutWriterTest, AWrittenLayoutReadsBackAsTheSameObjects) {
  WriteStyles("dialogs.xml",
              "<Control Name='Dialog'><Style Name='Big'><Properties><Property Name='Height' Value='300'/>"
              "</Properties></Style></Control>");
  LayoutWriter* writer = NewWriter();
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(writer->BeginLayout(L"1.0", L"colors.xml"), 1);
  writer->AddObject(L"Dialog", L"Main", nullptr);
  writer->EnterObject();
  writer->BeginProperties(L"dialogs.xml/Dialog/Big");
  writer->AddProperty(L"Width", L"80");
  writer->EndProperties();
  writer->BeginChildren();
  writer->AddObject(L"Button", L"Ok", L"");
  writer->EnterObject();
  writer->BeginProperties(nullptr);
  writer->AddProperty(L"Text", L"Go & <stop>");
  writer->EndProperties();
  // Goes back from Ok to the children of Main, which makes Notes a sibling of Ok. Notes is never
  // entered, so it needs no LeaveObject of its own.
  writer->LeaveObject();
  writer->AddObject(L"Edit", L"Notes", nullptr);
  writer->EndChildren();
  writer->LeaveObject();
  writer->EndLayout();
  ASSERT_NE(writer->SaveFile(L"written.xml"), 0);

  const std::string bytes = ReadHostFile("config/layout/written.xml");
  ASSERT_GE(bytes.size(), 3u);
  // The UTF-8 byte order mark takes the first three bytes, so the declaration is expected at
  // offset 3.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  // The declaration node as the document prints it (its printer puts a blank before "?>").
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"";
  EXPECT_EQ(bytes.substr(3, declaration.size()), declaration);
  // The declaration starts at offset 3, so a search from 4 can only find a second one.
  EXPECT_EQ(bytes.find("<?xml", 4), std::string::npos);

  UseRecordingRegistry();
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->RestoreXMLFile(L"written.xml", FALSE), 1);
  // The UI library writes into the same journal, so only the registry's "Set(" entries are kept,
  // in call order.
  const std::vector<std::string> set = [&] {
    std::vector<std::string> entries;
    for (const std::string& entry : m_journal.Entries())
      if (entry.rfind("Set(", 0) == 0) entries.push_back(entry);
    return entries;
  }();
  Calls creates;
  // Each call is cut at its first blank, which drops the recorded properties and leaves name and
  // parent. Main has parent 0; Ok and Notes both have parent 2, the id Main was given.
  for (const std::string& call : m_uilib.Calls())
    if (call.rfind("CreateControl(", 0) == 0) creates.push_back(call.substr(0, call.find(' ')));
  EXPECT_EQ(creates, (Calls{"CreateControl(Main,0)", "CreateControl(Ok,2)", "CreateControl(Notes,2)"}));
  // The style's Height comes before the layout's own Width. The ampersand and angle brackets
  // return unchanged, so they were escaped in the file.
  EXPECT_EQ(set, (Calls{"Set(Height=300)", "Set(Width=80)", "Set(Text=Go & <stop>)"}));
}

TEST_F(LayoutWriterTest, NullAndEmptyArgumentsWriteNoAttributeAndPropertiesAreReused) {
  LayoutWriter* writer = NewWriter();
  ASSERT_NE(writer, nullptr);
  writer->BeginLayout(nullptr, nullptr);
  writer->AddObject(L"Dialog", L"Main", nullptr);
  writer->EnterObject();
  writer->BeginProperties(L"");
  writer->AddProperty(L"A", L"1");
  writer->EndProperties();
  // Called again on the same object, this must reuse the existing element and still add the style
  // path that the empty first call left out.
  writer->BeginProperties(L"s.xml/Dialog/Big");
  writer->AddProperty(L"B", L"2");
  writer->EndProperties();
  writer->BeginChildren();
  writer->EndChildren();
  writer->BeginChildren();
  writer->EndChildren();
  const std::wstring text = Text();
  EXPECT_TRUE(Contains(text, L"<OrvicUILayout>")) << plat::WideToUtf8(text);
  EXPECT_FALSE(Contains(text, L"Version"));
  EXPECT_FALSE(Contains(text, L"ColorLib"));
  EXPECT_FALSE(Contains(text, L"ScriptFile"));
  // Equal first and last positions mean that the element was not written twice. Closing tags and
  // single Property elements do not match the searched text.
  EXPECT_EQ(text.find(L"<Properties"), text.rfind(L"<Properties"));
  EXPECT_EQ(text.find(L"<Children"), text.rfind(L"<Children"));
  EXPECT_TRUE(Contains(text, L"StylePath=\"s.xml/Dialog/Big\""));

  // A second layout replaces the first.
  writer->BeginLayout(L"2", nullptr);
  const std::wstring second = Text();
  EXPECT_FALSE(Contains(second, L"Main"));
  EXPECT_EQ(second.find(L"<OrvicUILayout"), second.rfind(L"<OrvicUILayout"));
}

// The same writer saves twice, so saving does not use up the document. A null name and a
// 304-character name are both refused with 0.
TEST_F(LayoutWriterTest, SaveFilePlacesRelativeNamesUnderTheLayoutRootAndAbsoluteOnesAsGiven) {
  LayoutWriter* writer = NewWriter();
  ASSERT_NE(writer, nullptr);
  writer->BeginLayout(L"1", nullptr);
  EXPECT_NE(writer->SaveFile(L"rel.xml"), 0);
  EXPECT_FALSE(ReadHostFile("config/layout/rel.xml").empty());
  const std::wstring absolute = HostPath("abs.xml");
  EXPECT_NE(writer->SaveFile(absolute.c_str()), 0);
  EXPECT_FALSE(ReadHostFile("abs.xml").empty());
  EXPECT_EQ(writer->SaveFile(nullptr), 0);
  EXPECT_EQ(writer->SaveFile((std::wstring(300, L'x') + L".xml").c_str()), 0);
}

}  // namespace
