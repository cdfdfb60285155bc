// A document loaded for one walk: a long list of small elements is parsed one child at a time
// as the child searches reach it. Whatever the text, the load answers as the whole parse does,
// and a walk that reads everything sees the whole parse's tree.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "config/xml/XmlDocument.h"
#include "runtime/memory/ModuleMemory.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

// The text as a loader hands it over: its bytes and two zero bytes in module memory.
ZUBFileBytes OneWalkBytes(const std::string& text) {
  auto* bytes = static_cast<std::uint8_t*>(ModuleNew(text.size() + 2));
  if (bytes == nullptr) return nullptr;
  std::memcpy(bytes, text.data(), text.size());
  bytes[text.size()] = 0;
  bytes[text.size() + 1] = 0;
  return ZUBFileBytes(bytes);
}

// A layout as the sample skin writes them, long enough for its list of objects to be parsed
// one at a time: comments, nested children, entities and both quotes among the objects.
std::string OneWalkLayout(int objects) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- generated -->\n<OrvicUILayout Version=\"1\">\n";
  text += "<UIObject Type=\"Container\" Name=\"Root\"><Properties><Property Name=\"Width\" Value=\"640\"/></Properties>";
  text += "<Children>\n";
  for (int i = 0; i < objects; ++i) {
    const std::string n = std::to_string(i);
    text += "  <UIObject Type=\"Button\" Name=\"B" + n + "\">\n    <Properties StylePath='s.xml|Button|Push'>";
    text += "<Property Name=\"Caption\" Value=\"Save &amp; close " + n + "\"/><Property Name='Left' Value='" + n + "'/>";
    text += "</Properties>\n";
    if (i % 7 == 0) text += "    <Children><UIObject Type=\"Edit\" Name=\"E" + n + "\"/></Children>\n";
    text += "  </UIObject>\n";
    if (i % 5 == 0) text += "  <!-- after B" + n + " -->\n";
  }
  text += "</Children></UIObject>\n</OrvicUILayout>\n";
  return text;
}

std::wstring PrintedTree(XmlDocument& document) {
  // One buffer for every print: a fresh megabyte each time costs more than the parses.
  static std::vector<wchar_t> buffer(1 << 20);
  buffer[0] = 0;
  document.GetDocumentTextW(buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

// Enters every element below the main one, depth first, through the child searches.
void ReadChildrenOf(XmlDocument& document) {
  document.ResetChildCursor();
  while (document.FindChild(nullptr)) {
    document.EnterChild();
    ReadChildrenOf(document);
    document.LeaveToParent();
  }
}

void ReadEveryElementOf(XmlDocument& document) {
  document.ResetCursor();
  while (document.FindSibling(nullptr)) ReadChildrenOf(document);
}

class XmlDocumentOneWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { OrvicTest::EnsureSharedServices(); }

  // Loads the text both ways and expects the same answer and, after a walk over every
  // element, the same tree.
  static void ExpectAsWholeParse(const std::string& text,
                                 std::size_t minRunBytes = XmlDocument::kMinDeferredRunBytes) {
    XmlDocument whole;
    XmlDocument walked;
    const BOOL expected = whole.LoadXmlText(text.c_str());
    ASSERT_EQ(walked.LoadXmlTextForOneWalk(OneWalkBytes(text), minRunBytes), expected);
    if (expected == FALSE) return;
    EXPECT_EQ(walked.IsUtf8(), whole.IsUtf8());
    ReadEveryElementOf(walked);
    EXPECT_FALSE(walked.HasDeferredChildren());
    EXPECT_EQ(PrintedTree(walked), PrintedTree(whole));
  }
};

TEST_F(XmlDocumentOneWalkTest, ALongListIsLeftToTheWalkAndReadsAsTheWholeParse) {
  const std::string text = OneWalkLayout(300);
  XmlDocument document;
  ASSERT_TRUE(document.LoadXmlTextForOneWalk(OneWalkBytes(text)));
  EXPECT_TRUE(document.HasDeferredChildren());
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::pair<const char*, std::string> variants[] = {
      {"as written", text},
      {"with CR LF line ends", crlf},
      {"after a byte-order mark", "\xEF\xBB\xBF" + text},
      {"short, parsed whole", OneWalkLayout(3)},
      {"with text among the objects, parsed whole", OneWalkLayout(300).insert(text.size() / 2, "loose")},
  };
  for (const auto& [what, variant] : variants) {
    SCOPED_TRACE(what);
    ExpectAsWholeParse(variant);
  }
}

// Cut or damaged anywhere, a text fails or succeeds as the whole parse decides, before the
// walk is handed any of it.
TEST_F(XmlDocumentOneWalkTest, ACutOrDamagedTextAnswersAsTheWholeParse) {
  // A short list with a small least run: the walk takes the list as it would a long one, and
  // every cut and damage costs two parses of a few kilobytes, not of tens.
  constexpr std::size_t kLeastRun = 512;
  const std::string text = OneWalkLayout(24);
  {
    XmlDocument document;
    ASSERT_TRUE(document.LoadXmlTextForOneWalk(OneWalkBytes(text), kLeastRun));
    ASSERT_TRUE(document.HasDeferredChildren()) << "the list is left to the walk";
  }
  std::vector<std::size_t> cuts;
  for (std::size_t at = 0; at < 300; ++at) cuts.push_back(at);
  for (std::size_t at = 300; at < text.size() - 300; at += 7) cuts.push_back(at);
  for (std::size_t at = text.size() - 300; at <= text.size(); ++at) cuts.push_back(at);
  for (const std::size_t at : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(at));
    ExpectAsWholeParse(text.substr(0, at), kLeastRun);
  }
  const std::string replacements = "<>/\"'=&#!-?[] \txZ\xC3";
  std::mt19937 random(20261216u);
  for (int round = 0; round < 400; ++round) {
    std::string damaged = text;
    const std::size_t at = random() % damaged.size();
    damaged[at] = replacements[random() % replacements.size()];
    SCOPED_TRACE("byte " + std::to_string(at) + " made " + damaged.substr(at, 1));
    ExpectAsWholeParse(damaged, kLeastRun);
  }
}

TEST_F(XmlDocumentOneWalkTest, EachObjectIsParsedWhenTheSearchReachesItAndWhatTheWalkRemovesIsGone) {
  XmlDocument document;
  ASSERT_TRUE(document.LoadXmlTextForOneWalk(OneWalkBytes(OneWalkLayout(300))));
  ASSERT_TRUE(document.FindSibling(L"OrvicUILayout"));
  ASSERT_TRUE(document.FindChild(L"UIObject") && document.EnterChild());
  ASSERT_TRUE(document.FindChild(L"Children") && document.EnterChild());
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(document.FindChild(L"UIObject")) << i;
    wchar_t name[16] = {};
    ASSERT_TRUE(document.GetChildAttribute(L"Name", name, 16));
    EXPECT_EQ(std::wstring(name), L"B" + std::to_wstring(i));
    if (i == 150) {
      // Only what the searches reached is there, less what was removed.
      const std::wstring printed = PrintedTree(document);
      EXPECT_NE(printed.find(L"\"B150\""), std::wstring::npos);
      EXPECT_EQ(printed.find(L"\"B149\""), std::wstring::npos);
      EXPECT_EQ(printed.find(L"\"B151\""), std::wstring::npos);
    }
    document.RemoveChildElement();
  }
  EXPECT_TRUE(document.HasDeferredChildren());
  EXPECT_FALSE(document.FindChild(L"UIObject"));
  EXPECT_FALSE(document.HasDeferredChildren());
}

TEST_F(XmlDocumentOneWalkTest, TheListEndsWithItsElementOrTheNextLoad) {
  const std::string text = OneWalkLayout(300);
  XmlDocument document;
  ASSERT_TRUE(document.LoadXmlTextForOneWalk(OneWalkBytes(text)));
  ASSERT_TRUE(document.FindSibling(L"OrvicUILayout"));
  ASSERT_TRUE(document.FindChild(L"UIObject") && document.EnterChild());
  ASSERT_TRUE(document.FindChild(L"Children") && document.EnterChild());
  ASSERT_TRUE(document.FindChild(L"UIObject"));
  // The root object goes, and the list with it: nothing more of it is parsed.
  ASSERT_TRUE(document.LeaveToParent());
  ASSERT_TRUE(document.RemoveMainElement());
  EXPECT_FALSE(document.HasDeferredChildren());
  ReadEveryElementOf(document);
  EXPECT_EQ(PrintedTree(document).find(L"UIObject"), std::wstring::npos);

  ASSERT_TRUE(document.LoadXmlTextForOneWalk(OneWalkBytes(text)));
  ASSERT_TRUE(document.LoadXmlText("<r><a/></r>"));
  EXPECT_FALSE(document.HasDeferredChildren());
  ReadEveryElementOf(document);
  XmlDocument small;
  ASSERT_TRUE(small.LoadXmlText("<r><a/></r>"));
  EXPECT_EQ(PrintedTree(document), PrintedTree(small));
}

}  // namespace
