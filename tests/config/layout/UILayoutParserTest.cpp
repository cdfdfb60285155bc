// The layout parser's whole-file load: the root, the colour library and the listeners'
// consent, the per-object order of notifications and creation, the property merge with
// styles, clones, scripts and the failures that skip or keep parts of a layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UILayoutParserTestFixture.h"
#include "orvic/IColorLib.h"
#include "support/RecordingLayoutListener.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingLayoutListener;
using Calls = std::vector<std::string>;

class UILayoutParserTest : public OrvicTest::LayoutParserTestBase {};

// An empty root counts as a successful load, unlike a missing file or a foreign root, which answer
// 0. The library is not even asked for a root update, since that belongs to an object with
// children.
TEST_F(UILayoutParserTest, ARootWithoutObjectsAnswers1AndCallsNothing) {
  WriteLayout("empty.xml", "");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"empty.xml", FALSE), 1);
  EXPECT_TRUE(m_uilib.Calls().empty());
}

// The first file is well formed and holds a usable object, so only the name of its root can make
// the load fail. A missing file and a null name end in the same answer, and in none of the three
// cases does the library hear anything.
TEST_F(UILayoutParserTest, AFileWithoutTheLayoutRootOrNoFileAnswers0) {
  WriteHostFile("config/layout/other.xml", "<Layout><UIObject Type='Button' Name='Ok'/></Layout>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"other.xml", FALSE), 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"absent.xml", FALSE), 0);
  EXPECT_EQ(parser->RestoreXMLFile(nullptr, FALSE), 0);
  EXPECT_TRUE(m_uilib.Calls().empty());
}

// The order is proved from inside the notification: the listener's hook asks the colour library
// for colour 5 while OnLayoutBegin is running. Were the library loaded afterwards, the lookup
// could not find the value written in colors.xml.
TEST_F(UILayoutParserTest, TheColourLibraryIsLoadedBeforeTheListenersHearTheLayoutBegin) {
  WriteHostFile("config/lib/colors.xml", "<colorlib><color id='5' value='ff00'/></colorlib>");
  WriteLayout("main.xml", "<UIObject Type='Button' Name='Ok'/>", " Version='1.2' ColorLib='colors.xml'");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  // Starts at 0 so that a hook that never runs, or whose assertion leaves it early, also fails the
  // comparison below. The text 'ff00' is read as hexadecimal, hence 0xff00.
  COLORREF seen = 0;
  listener.After("OnLayoutBegin", [&] {
    TOrvicPtr<IColorLib> colors;
    // A fatal assertion in a lambda leaves only the lambda; the test body goes on and then fails
    // on `seen`, which is still 0.
    ASSERT_TRUE(colors);
    seen = colors->GetColor(5);
  });
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(seen, 0xff00u);
  ASSERT_FALSE(m_journal.Entries().empty());
  EXPECT_EQ(m_journal.Entries().front(), "a:OnLayoutBegin(1.2,colors.xml,1)");
}

// Consent is asked once, before the walk. With a refusal the restore answers 0, and because the
// library writes to this journal too, the single entry also proves that no control was created.
TEST_F(UILayoutParserTest, AListenerThatRefusesStopsTheLoadBeforeAnyObject) {
  WriteLayout("main.xml", "<UIObject Type='Button' Name='Ok'/>", " Version='3'");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener refusing(m_journal, "a");
  refusing.SetProceed(0);
  parser->AddListener(&refusing, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 0);
  EXPECT_EQ(m_journal.Entries(), (Calls{"a:OnLayoutBegin(3,,1)"}));
}

// One object with a style, an own property and a child, then a second top-level object, show the
// whole sequence. The style's Height reaches the bag as 300 but is not announced as a property;
// listeners hear only the style path and the Width written in the object itself.
TEST_F(UILayoutParserTest, EachObjectIsAnnouncedReadCreatedAndThenItsChildrenInsideOneRootUpdate) {
  WriteStyles("dialogs.xml",
              "<Control Name='Dialog'><Style Name='Big'><Properties><Property Name='Height' Value='300'/>"
              "</Properties></Style></Control>");
  WriteLayout("main.xml",
              "<UIObject Type='Dialog' Name='Main'>"
              "  <Properties StylePath='dialogs.xml/Dialog/Big'><Property Name='Width' Value='80'/></Properties>"
              "  <Children><UIObject Type='Button' Name='Ok'/></Children>"
              "</UIObject>"
              "<UIObject Type='Edit' Name='Free'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  // The listener's answer for Main, 7, is carried on by the parser: it comes back in Main's own
  // later notifications and as the parent value when Ok begins. Objects without such an answer
  // show 0.
  listener.SetValue(L"Main", 7);
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  // Ids run from 2 in creation order, so Ok is created under 2, the id Main received. Key 0x100000
  // carries the class: 289 for the dialog, 290 for the button, 353 for the edit. Key 0x300010
  // appears on the two top-level objects and not on the child.
  EXPECT_EQ(WalkCalls(), (Calls{
                             "a:OnLayoutBegin(,,1)",
                             "a:OnObjectBegin(0,null,Dialog,Main,,0)",
                             "a:OnStylePath(7,Main,dialogs.xml/Dialog/Big)",
                             "a:OnProperty(7,Main,Width,80)",
                             "CreateControl(Main,0) {int 0x100003=80; int 0x100004=300; int 0x300010=1; "
                             "dword 0x100000=289}",
                             "a:OnObjectCreated(7,2,Main)",
                             "BeginRootUpdate",
                             "a:OnObjectBegin(7,Main,Button,Ok,,0)",
                             "CreateControl(Ok,2) {dword 0x100000=290}",
                             "a:OnObjectCreated(0,3,Ok)",
                             "EndRootUpdate",
                             "a:OnObjectBegin(0,null,Edit,Free,,0)",
                             "CreateControl(Free,0) {int 0x300010=1; dword 0x100000=353}",
                             "a:OnObjectCreated(0,4,Free)",
                         }));
}

// The walk lets each object's elements go once the object is made, when the document is its
// own: comments, text and other elements between the objects, nesting and a first object
// without siblings before it must not change what is made, and a document shared through the
// cache must come whole to its next restore.
TEST_F(UILayoutParserTest, EveryObjectIsMadeOnceInFileOrderWhateverStandsBetweenAndAgainAtTheNextRestore) {
  // Hidden sits inside an element that is not a UIObject, so it must not be made, while its
  // neighbour C must be. B has children of its own between two siblings, which checks that the
  // walk finds its way back up to C after going down.
  WriteLayout("main.xml",
              "<UIObject Type='Dialog' Name='Main'>"
              "  <Children><UIObject Type='Button' Name='A'/><!-- note -->loose text<Other/>"
              "    <UIObject Type='Button' Name='B'><Children><UIObject Type='Edit' Name='B1'/>"
              "      <UIObject Type='Edit' Name='B2'/></Children></UIObject>"
              "    <Other><UIObject Type='Button' Name='Hidden'/></Other><UIObject Type='Button' Name='C'/>"
              "  </Children>"
              "</UIObject>"
              "<!-- between --><UIObject Type='Edit' Name='Last'/>");
  // Parent ids follow the nesting: B receives 4, so B1 and B2 are created under 4, while A, B and
  // C are created under Main's 2. B has children as well, yet there is one root update only,
  // opened for Main and closed after its whole subtree.
  const Calls once = {
      "a:OnLayoutBegin(,,1)",
      "a:OnObjectBegin(0,null,Dialog,Main,,0)",
      "CreateControl(Main,0) {int 0x300010=1; dword 0x100000=289}",
      "a:OnObjectCreated(0,2,Main)",
      "BeginRootUpdate",
      "a:OnObjectBegin(0,Main,Button,A,,0)",
      "CreateControl(A,2) {dword 0x100000=290}",
      "a:OnObjectCreated(0,3,A)",
      "a:OnObjectBegin(0,Main,Button,B,,0)",
      "CreateControl(B,2) {dword 0x100000=290}",
      "a:OnObjectCreated(0,4,B)",
      "a:OnObjectBegin(0,B,Edit,B1,,0)",
      "CreateControl(B1,4) {dword 0x100000=353}",
      "a:OnObjectCreated(0,5,B1)",
      "a:OnObjectBegin(0,B,Edit,B2,,0)",
      "CreateControl(B2,4) {dword 0x100000=353}",
      "a:OnObjectCreated(0,6,B2)",
      "a:OnObjectBegin(0,Main,Button,C,,0)",
      "CreateControl(C,2) {dword 0x100000=290}",
      "a:OnObjectCreated(0,7,C)",
      "EndRootUpdate",
      "a:OnObjectBegin(0,null,Edit,Last,,0)",
      "CreateControl(Last,0) {int 0x300010=1; dword 0x100000=353}",
      "a:OnObjectCreated(0,8,Last)",
  };
  // Both kinds of document must give the same list. Without the cache the restore owns its
  // document and may drop elements as it goes; with it, the second restore meets the document the
  // first one walked, so anything dropped there would be missing from the list.
  for (const BOOL useCache : {FALSE, TRUE}) {
    UILayoutParser* parser = NewLayoutParser();
    ASSERT_NE(parser, nullptr);
    RecordingLayoutListener listener(m_journal, "a");
    parser->AddListener(&listener, 0);
    for (int restore = 0; restore < 2; ++restore) {
      // The journal and the id counter are reset before each restore, since `once` expects a
      // single load with ids starting at 2. Without the reset, the second restore would add to the
      // first one's entries and number its controls from 9.
      m_journal.Clear();
      m_uilib.SetNextId(2);
      EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", useCache), 1);
      EXPECT_EQ(WalkCalls(), once) << "cache " << useCache << ", restore " << restore;
    }
    // The parser was given the address of a local listener, so the listener is taken off before
    // the end of this pass destroys it.
    parser->RemoveListener(&listener);
    ReleaseMade(parser);
  }
}

// A dialog holding a long list of buttons (long enough for a restore of its own document to
// parse it one button at a time), some with a child of their own, comments among them.
std::string LongButtonList(int buttons) {
  std::string body = "<UIObject Type='Dialog' Name='Main'><Children>\n";
  for (int i = 0; i < buttons; ++i) {
    const std::string n = std::to_string(i);
    // The caption contains an escaped ampersand on purpose: the value has to be decoded, so B399
    // must be announced as "C399 & x" whichever way the document is parsed.
    body += "  <UIObject Type='Button' Name='B" + n + "'><Properties><Property Name='Caption' Value='C" + n +
            " &amp; x'/><Property Name='Left' Value='" + n + "'/></Properties>";
    // Every ninth button gets an edit as its child. For 400 buttons these are the numbers 0, 9, up
    // to 396, which makes 45 edits; the count checked by the test that uses this list depends on
    // it.
    if (i % 9 == 0) body += "<Children><UIObject Type='Edit' Name='E" + n + "'/></Children>";
    body += "</UIObject>\n";
    // A comment after every fourth button puts nodes other than objects between the siblings, so
    // moving on to the next button has to step over them.
    if (i % 4 == 0) body += "  <!-- after B" + n + " -->\n";
  }
  return body + "</Children></UIObject>";
}

// The restore's own document parses the list while the walk makes the buttons; the cached one
// is parsed whole. Both make, convert and announce the same, in the same order.
TEST_F(UILayoutParserTest, ALongListOfObjectsIsMadeAsTheWholeParseMakesIt) {
  WriteLayout("long.xml", LongButtonList(400));
  std::vector<std::string> expected;
  // The cached pass comes first because its whole parse supplies the expected entries. The two
  // passes without the cache follow with a new parser each, so the piecewise parse is compared
  // with the whole one twice.
  for (const BOOL useCache : {TRUE, FALSE, FALSE}) {
    UILayoutParser* parser = NewLayoutParser();
    ASSERT_NE(parser, nullptr);
    RecordingLayoutListener listener(m_journal, "a");
    parser->AddListener(&listener, 0);
    m_journal.Clear();
    m_uilib.SetNextId(2);
    EXPECT_EQ(parser->RestoreXMLFile(L"long.xml", useCache), 1);
    // Only the first pass finds the list empty and fills it; later passes are compared with it.
    // Should that first pass record nothing, the counts after the loop would still fail unless a
    // later pass had filled the list correctly.
    if (expected.empty()) {
      expected = m_journal.Entries();
    } else {
      EXPECT_EQ(m_journal.Entries(), expected) << "cache " << useCache;
    }
    parser->RemoveListener(&listener);
    ReleaseMade(parser);
  }
  // Comparing the passes with each other would not notice objects missing from all of them, so the
  // total is checked too: one dialog, 400 buttons and 45 edits give 446 creations. `rfind` with
  // position 0 tests for a prefix.
  const auto made = std::count_if(expected.begin(), expected.end(),
                                  [](const std::string& entry) { return entry.rfind("CreateControl(", 0) == 0; });
  EXPECT_EQ(made, 1 + 400 + 45);
  EXPECT_NE(std::find(expected.begin(), expected.end(), "a:OnProperty(0,B399,Caption,C399 & x)"), expected.end());
}

// However a long layout is cut or broken, the restore answers 0 before making or announcing
// anything, whether its document is its own or the cache's.
TEST_F(UILayoutParserTest, ALongLayoutCutOrBrokenAnywhereMakesAndAnnouncesNothing) {
  // The root is written out by hand here, since the damaged texts must reach the file exactly as
  // cut. `last` is the start of button 399 and `middle` the start of the name attribute of button
  // 200, both deep in the list, after many objects that are intact.
  const std::string whole = "<OrvicUILayout>" + LongButtonList(400) + "</OrvicUILayout>";
  const std::size_t last = whole.rfind("<UIObject Type='Button'");
  const std::size_t middle = whole.find("Name='B200'");
  // Works on a copy, so each broken text differs from the whole layout in one place only. A length
  // of 0 inserts without removing anything.
  auto changed = [&](std::size_t at, std::size_t length, const std::string& by) {
    return std::string(whole).replace(at, length, by);
  };
  // The offsets depend on the text of LongButtonList. In "Name='B200'" the closing quote is at
  // index 10. Cutting 40 characters into the last button stops after "<Pro", inside its Properties
  // tag. Replacing the 9 characters of "<UIObject" leaves a second Type attribute behind. Button
  // 200 has no child, because 200 is not a multiple of 9, so the next end tag of 11 characters is
  // its own.
  const std::pair<const char*, std::string> broken[] = {
      {"without its last '>'", whole.substr(0, whole.size() - 1)},
      {"cut before the list ends", whole.substr(0, whole.rfind("</Children>"))},
      {"cut inside the last button", whole.substr(0, last + 40)},
      {"a doubled attribute in the last button", changed(last, 9, "<UIObject Type='Edit'")},
      {"an end tag of another name in the middle", changed(whole.find("</UIObject>", middle), 11, "</UIObjekt>")},
      {"an unclosed quote in the middle", changed(middle + 10, 1, "")},
      {"a start tag cut in the middle", changed(middle, 0, "<")},
  };
  for (const auto& [what, text] : broken) {
    // The same file name is rewritten for each case, so the cached pass also needs the parser to
    // read the present text and not one kept from an earlier case.
    WriteHostFile("config/layout/broken.xml", text);
    for (const BOOL useCache : {FALSE, TRUE}) {
      SCOPED_TRACE(std::string(what) + (useCache ? ", cached" : ", own"));
      UILayoutParser* parser = NewLayoutParser();
      ASSERT_NE(parser, nullptr);
      RecordingLayoutListener listener(m_journal, "a");
      parser->AddListener(&listener, 0);
      m_journal.Clear();
      // The damage may lie far behind the first object, so a restore that parses piece by piece
      // must still find it before it calls a listener or creates a control. An answer of 0 after
      // half the buttons had been made would fail the next check.
      EXPECT_EQ(parser->RestoreXMLFile(L"broken.xml", useCache), 0);
      // The streamed message is evaluated only when the check fails, that is when there is at
      // least one entry, so calling front() on an empty list cannot happen.
      EXPECT_TRUE(m_journal.Entries().empty()) << m_journal.Entries().front();
      parser->RemoveListener(&listener);
      ReleaseMade(parser);
    }
  }
}

// A load with nobody to consent goes ahead: the absence of listeners is not a refusal. The whole
// journal is compared, so the creation has to be its only entry.
TEST_F(UILayoutParserTest, WithoutListenersNothingIsAnnouncedAndTheObjectsAreCreated) {
  WriteLayout("main.xml", "<UIObject Type='Button' Name='Ok'/>", " Version='1'");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(m_journal.Entries(), (Calls{"CreateControl(Ok,0) {int 0x300010=1; dword 0x100000=290}"}));
}

// Merging works by exact name, so "text" and "Text" are two properties, and the explicit "Text"
// replaces the style's. Of the two explicit Heights the later one, 30, wins and is set once. Width
// comes from the style alone. Names are converted in character order, where capitals come before
// small letters, so "text" is last.
TEST_F(UILayoutParserTest, ExplicitPropertiesOverrideTheStyleByExactNameAndConvertInNameOrder) {
  UseRecordingRegistry();
  WriteStyles("buttons.xml",
              "<Control Name='Button'><Style Name='Big'><Properties>"
              "<Property Name='Width' Value='120'/><Property Name='Text' Value='Styled'/>"
              "</Properties></Style></Control>");
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='Ok'><Properties StylePath='buttons.xml/Button/Big'>"
              "<Property Name='text' Value='lower'/><Property Name='Text' Value='Explicit'/>"
              "<Property Name='Height' Value='10'/><Property Name='Height' Value='30'/>"
              "</Properties></UIObject>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(m_registry.Calls(), (Calls{"SelectClass(290)", "Set(Height=30)", "Set(Text=Explicit)", "Set(Width=120)",
                                       "Set(text=lower)", "ClearSelection"}));
}

// The style Push of the Button entries in buttons.xml, and objects that name it.
class UILayoutParserStyleTest : public UILayoutParserTest {
 protected:
  // Restores a layout of objects after writing the style with those properties.
  void RestoreWithStyle(const std::string& styleProperties, const std::string& objects) {
    // The file is written anew at each call, so successive calls in one test can use different
    // style contents under the same path.
    WriteStyles("buttons.xml", "<Control Name='Button'><Style Name='Push'><Properties>" + styleProperties +
                                   "</Properties></Style></Control>");
    WriteLayout("main.xml", objects);
    UILayoutParser* parser = NewLayoutParser();
    // A fatal assertion returns from this helper only, not from the test that calls it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on to read bags of
    // controls that were never made.
    ASSERT_NE(parser, nullptr);
    ASSERT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  }
  // An object of the type that names the style, with its own properties.
  static std::string Styled(const char* type, const char* name, const std::string& own = "") {
    // The path names the Button entry whatever the object's type is, which lets a test put an Edit
    // under the same style as a Button.
    return std::string("<UIObject Type='") + type + "' Name='" + name +
           "'><Properties StylePath='buttons.xml/Button/Push'>" + own + "</Properties></UIObject>";
  }
  // The bag text the library was given for the control of that name; empty when none.
  std::string BagOf(const std::string& name) const {
    // The comma belongs to the searched text, so that looking for "A" does not find a control
    // called "Again".
    const std::string head = "CreateControl(" + name + ",";
    for (const std::string& call : m_uilib.Calls()) {
      // The first matching call wins, so a test that restores the same names twice must clear the
      // calls in between. Cutting from the brace leaves out the name and parent id, which makes
      // the bags of differently named controls comparable.
      if (call.rfind(head, 0) == 0) return call.substr(call.find('{'));
    }
    return std::string();
  }
};

// B stands between A and C and overrides two of the style's entries. C must still equal A, so B's
// own values may not leak into whatever the parser keeps of the style for the next object.
TEST_F(UILayoutParserStyleTest, EveryObjectOfAStyleGetsItsValuesAndAnOwnTextReplacesTheStylesEntryWhole) {
  ASSERT_NO_FATAL_FAILURE(RestoreWithStyle(
      "<Property Name='Background' Value='ONEIMAGE:push.png;Stretch'/><Property Name='Width' Value='96'/>"
      "<Property Name='Caption' Value='Styled'/>",
      Styled("Button", "A") +
          Styled("Button", "B", "<Property Name='Background' Value='COLOR:RGB:1,2,3;'/><Property Name='Width' Value='40'/>") +
          Styled("Button", "C")));
  const std::string a = BagOf("A");
  const std::string b = BagOf("B");
  EXPECT_EQ(BagOf("C"), a) << "the second object of the style gets what the first got";
  EXPECT_NE(a.find("str 0x200005=\"push.png\""), std::string::npos) << a;
  EXPECT_NE(a.find("int 0x100003=96"), std::string::npos) << a;
  EXPECT_NE(b.find("int 0x100003=40"), std::string::npos) << b;
  EXPECT_NE(b.find("str 0x101a02=\"Styled\""), std::string::npos) << "the style's other entries stay: " << b;
  // The colour replaces the picture description: nothing of the style's picture is left.
  EXPECT_EQ(b.find("0x200005"), std::string::npos) << b;
  EXPECT_EQ(b.find("0x20000b"), std::string::npos) << b;
  EXPECT_NE(b.find("dword 0x20000a="), std::string::npos) << b;
}

// However the parser shares the work for one style among its objects, the complaint about an
// unknown name must not be shared: three objects give three log lines. The entry that failed does
// not cost them the rest of the style either, as the Width shows.
TEST_F(UILayoutParserStyleTest, AStyleNameTheClassDoesNotKnowIsReportedForEachObjectOfTheStyle) {
  const std::wstring unknown = L"UIProperty can't find property name Nowhere, value: x";
  auto reports = [&] {
    const auto lines = LogLines();
    return std::count(lines.begin(), lines.end(), std::make_pair(unknown, 1));
  };
  // Taking the count before and after makes the check independent of lines that were already in
  // the log.
  const auto before = reports();
  ASSERT_NO_FATAL_FAILURE(RestoreWithStyle("<Property Name='Nowhere' Value='x'/><Property Name='Width' Value='96'/>",
                                           Styled("Button", "A") + Styled("Button", "B") + Styled("Button", "C")));
  EXPECT_EQ(reports() - before, 3);
  for (const char* name : {"A", "B", "C"}) EXPECT_NE(BagOf(name).find("int 0x100003=96"), std::string::npos);
}

// The edit stands between two buttons on purpose. Its class has no use for ButtonType and must not
// get the button's key, and the button after it must get the full set again, not what remained for
// the edit.
TEST_F(UILayoutParserStyleTest, OneStyleServesObjectsOfTwoClassesEachConvertedForItsClass) {
  ASSERT_NO_FATAL_FAILURE(
      RestoreWithStyle("<Property Name='ButtonType' Value='reversedbutton'/><Property Name='Width' Value='50'/>",
                       Styled("Button", "Push") + Styled("Edit", "Field") + Styled("Button", "Again")));
  const std::string push = BagOf("Push");
  const std::string field = BagOf("Field");
  EXPECT_NE(push.find("str 0x100200=\"reversedbutton\""), std::string::npos) << push;
  EXPECT_EQ(field.find("0x100200"), std::string::npos) << "the edit has no button type: " << field;
  EXPECT_NE(field.find("int 0x100003=50"), std::string::npos) << field;
  EXPECT_EQ(BagOf("Again"), push);
}

TEST_F(UILayoutParserStyleTest, ObjectsOfAStyleGetWhatEachWouldGetAloneWhereverTheirOwnTextsFall) {
  // In name order these entries are Background, Caption, Height, Nowhere and Width. The own texts
  // are chosen against that order: Aardvark falls before all of them, OnClick between Nowhere and
  // Width, and XOffset after the last.
  const std::string style =
      "<Property Name='Background' Value='ONEIMAGE:push.png;Stretch'/><Property Name='Caption' Value='Styled'/>"
      "<Property Name='Height' Value='20'/><Property Name='Nowhere' Value='x'/><Property Name='Width' Value='96'/>";
  // Own texts before, between, over and after the style's entries; two sets name the same
  // properties with other values.
  const std::vector<std::string> owns = {
      "",
      "<Property Name='Width' Value='40'/>",
      "<Property Name='Width' Value='41'/>",
      "<Property Name='XOffset' Value='5'/><Property Name='Caption' Value='Own'/>",
      "<Property Name='OnClick' Value='Clicked'/><Property Name='Aardvark' Value='1'/>",
      "<Property Name='Background' Value='COLOR:RGB:1,2,3;'/><Property Name='Height' Value='7'/>",
      "<Property Name='Background' Value='COLOR:RGB:9,9,9;'/><Property Name='Height' Value='8'/>",
  };
  // Each set is first restored in a layout of its own, which gives the reference. The controls
  // need distinct names, Alone0 to Alone6, because the library's calls are not cleared here and
  // BagOf returns the first match.
  std::vector<std::string> alone;
  for (std::size_t i = 0; i < owns.size(); ++i) {
    const std::string name = "Alone" + std::to_string(i);
    ASSERT_NO_FATAL_FAILURE(RestoreWithStyle(style, Styled("Button", name.c_str(), owns[i])));
    alone.push_back(BagOf(name));
  }
  // Sets 1 and 2, and likewise 5 and 6, name the same properties with different values. Their
  // references must differ, otherwise the comparison below could not notice one object receiving
  // the other's values.
  EXPECT_NE(alone[1], alone[2]);
  EXPECT_NE(alone[5], alone[6]);
  std::string together;
  // Three rounds of seven sets make 21 objects in one layout, so each set comes round again after
  // all the others have been used. Anything the parser keeps from an earlier object with the same
  // names has to survive that or be replaced correctly.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < owns.size(); ++i) {
      together += Styled("Button", ("T" + std::to_string(round) + "_" + std::to_string(i)).c_str(), owns[i]);
    }
  }
  ASSERT_NO_FATAL_FAILURE(RestoreWithStyle(style, together));
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < owns.size(); ++i) {
      EXPECT_EQ(BagOf("T" + std::to_string(round) + "_" + std::to_string(i)), alone[i]) << round << " " << owns[i];
    }
  }
}

// Objects under two styles in turn, some naming the same own properties: each gets what it
// gets alone, whichever object came before it.
TEST_F(UILayoutParserStyleTest, ObjectsNamingTheSameOwnPropertiesUnderTwoStylesInTurnGetWhatEachGetsAlone) {
  WriteStyles("buttons.xml",
              "<Control Name='Button'>"
              "<Style Name='Push'><Properties><Property Name='Caption' Value='Pushed'/>"
              "<Property Name='Width' Value='96'/></Properties></Style>"
              "<Style Name='Flat'><Properties><Property Name='Alpha' Value='9'/><Property Name='Height' Value='20'/>"
              "<Property Name='XOffset' Value='3'/></Properties></Style></Control>");
  struct Object {
    std::string name;
    const char* style;
    std::string own;
  };
  // The three sets meet the two styles in different ways. Under Push, captionHeight replaces
  // Caption and adds Height; under Flat it adds Caption and replaces Height. Likewise alphaBeta
  // replaces Alpha under Flat, while both its names are new under Push.
  const std::string captionHeight = "<Property Name='Caption' Value='Own'/><Property Name='Height' Value='7'/>";
  const std::string heightWidth = "<Property Name='Height' Value='5'/><Property Name='Width' Value='50'/>";
  const std::string alphaBeta = "<Property Name='Alpha' Value='1'/><Property Name='Beta' Value='2'/>";
  // Caption and Height fall under Flat where Height and Width fall under Push.
  const std::vector<Object> objects = {
      {"PHW1", "Push", heightWidth},  {"PHW2", "Push", heightWidth},   {"F1", "Flat", captionHeight},
      {"F2", "Flat", captionHeight},  {"P1", "Push", captionHeight},   {"P2", "Push", captionHeight},
      {"FA", "Flat", alphaBeta},      {"P3", "Push", alphaBeta},       {"F3", "Flat", captionHeight},
      {"P4", "Push", captionHeight},
  };
  auto text = [](const Object& o) {
    return "<UIObject Type='Button' Name='" + o.name + "'><Properties StylePath='buttons.xml/Button/" + o.style +
           "'>" + o.own + "</Properties></UIObject>";
  };
  std::vector<std::string> alone;
  for (const Object& o : objects) {
    // Each object is restored alone by a new parser, so nothing from an earlier object can
    // influence its reference bag.
    m_uilib.ClearCalls();
    WriteLayout("main.xml", text(o));
    UILayoutParser* parser = NewLayoutParser();
    ASSERT_NE(parser, nullptr);
    ASSERT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
    alone.push_back(BagOf(o.name));
  }
  // F2 and P1 have the same own texts under different styles. Their references must differ, or a
  // mix-up of the two styles would go unnoticed.
  EXPECT_NE(alone[3], alone[4]);
  std::string together;
  for (const Object& o : objects) together += text(o);
  // The combined layout uses the same names as the single ones, and BagOf returns the first match,
  // so without this the old bags would be compared with themselves.
  m_uilib.ClearCalls();
  WriteLayout("main.xml", together);
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(BagOf(objects[i].name), alone[i]) << objects[i].name;
}

// Own texts replace style entries of the same name only. Caption_LID is another name, so it stays,
// is converted after Caption and overwrites the value at 0x101a02: id 1001 becomes "Start" and the
// own caption is lost. This must hold for the first object and for later ones that name the same
// properties.
TEST_F(UILayoutParserStyleTest, AStyleEntryAfterAnOwnTextInNameOrderWinsTheValueBothWriteForEveryObject) {
  // "Caption_LID" comes after "Caption" and writes the caption too, as its translation.
  WriteHostFile("config/Localization/en.xml",
                "<ZUBLocalization><ItemSet><Item ID='1001' Translation='Start'/></ItemSet></ZUBLocalization>");
  // Set before the restore, because the id is turned into its translation while the properties are
  // converted.
  Config()->SetLocalizationFilePath(L"config\\Localization\\en.xml");
  ASSERT_NO_FATAL_FAILURE(RestoreWithStyle(
      "<Property Name='AlignMode' Value='CENTER'/><Property Name='Caption_LID' Value='1001'/>"
      "<Property Name='Width' Value='96'/>",
      Styled("Button", "A", "<Property Name='Caption' Value='Own'/>") +
          Styled("Button", "B", "<Property Name='Caption' Value='Other'/><Property Name='Height' Value='5'/>") +
          Styled("Button", "C", "<Property Name='Caption' Value='Third'/>") +
          Styled("Button", "D", "<Property Name='Caption' Value='Fourth'/><Property Name='Height' Value='5'/>")));
  for (const char* name : {"A", "B", "C", "D"}) {
    EXPECT_NE(BagOf(name).find("str 0x101a02=\"Start\""), std::string::npos) << name << BagOf(name);
    EXPECT_NE(BagOf(name).find("int 0x100003=96"), std::string::npos) << name << BagOf(name);
  }
  // The own captions differ, but all are overwritten by the translation, so objects with the same
  // remaining texts end up with equal bags.
  EXPECT_EQ(BagOf("C"), BagOf("A"));
  EXPECT_EQ(BagOf("D"), BagOf("B"));
}

// The same parser is kept across both restores, since a new one could not show a stale style.
// Width must change from 96 to 50 for A, which takes the style as it is, and for B, which merges a
// Height of its own into it.
TEST_F(UILayoutParserStyleTest, AStyleRewrittenBetweenTwoRestoresOfOneParserIsWhatTheSecondGives) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  const std::string objects = Styled("Button", "A") + Styled("Button", "B", "<Property Name='Height' Value='9'/>");
  for (const char* width : {"96", "50"}) {
    WriteStyles("buttons.xml", std::string("<Control Name='Button'><Style Name='Push'><Properties>") +
                                   "<Property Name='Width' Value='" + width + "'/></Properties></Style></Control>");
    WriteLayout("main.xml", objects);
    // A and B exist in both restores, so the first round's calls have to go before BagOf can see
    // the second round's.
    m_uilib.ClearCalls();
    ASSERT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
    for (const char* name : {"A", "B"}) {
      EXPECT_NE(BagOf(name).find(std::string("int 0x100003=") + width), std::string::npos) << name << BagOf(name);
    }
  }
}

TEST_F(UILayoutParserTest, AStyleFileThatFailsIsTriedAgainAndEveryOpeningEmptiesTheCache) {
  WriteStyles("buttons.xml",
              "<Control Name='Button'><Style Name='Big'><Properties><Property Name='Width' Value='1'/>"
              "</Properties></Style></Control>");
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='A'><Properties StylePath='missing.xml/Button/Big'/></UIObject>"
              "<UIObject Type='Button' Name='B'><Properties StylePath='missing.xml/Button/Big'/></UIObject>"
              "<UIObject Type='Button' Name='C'><Properties StylePath='buttons.xml/Button/Big'/></UIObject>"
              "<UIObject Type='Button' Name='D'><Properties StylePath='buttons.xml/Button/Big'/></UIObject>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // A style parser is created for each attempt to load a style file, so the number of creations
  // tells how often the cache did not help.
  auto styleParsersMade = [&] { return m_factory.Factory().CountCreations(kStyleParserId); };

  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  // A and B each try missing.xml, because a failure is not remembered; C loads buttons.xml and D
  // takes it from the cache. That makes 2 + 1 = 3, and only the file that loaded is counted in the
  // cache.
  EXPECT_EQ(styleParsersMade(), 3) << "missing.xml twice, buttons.xml once";
  EXPECT_EQ(parser->GetStyleCacheSize(), 1u);

  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  // The second restore starts with an empty cache and repeats all three loads, including the one
  // for buttons.xml that had succeeded, so the total is 6 and not 5.
  EXPECT_EQ(styleParsersMade(), 6);

  wchar_t name[64] = {};
  // Asking for a node's name opens a layout file as well, and that alone empties the style cache
  // although no object is created.
  EXPECT_EQ(parser->GetXMLNodeName(L"main.xml/OrvicUILayout/UIObject", name, 64, FALSE), 1);
  EXPECT_EQ(parser->GetStyleCacheSize(), 0u);
  // This restore fills the cache again, so that the size of 0 below is the work of
  // ReleaseStyleCache and not left over from the call before.
  parser->RestoreXMLFile(L"main.xml", FALSE);
  parser->ReleaseStyleCache();
  EXPECT_EQ(parser->GetStyleCacheSize(), 0u);
}

// Inner and B have no Properties element, and A's Width of 5 must not stay in the bag for either
// of them. Inner comes right after A and B after the return from A's subtree, so both ways of
// reaching the next object are covered.
TEST_F(UILayoutParserTest, AnObjectWithoutPropertiesAfterOneWithThemGetsOnlyItsOwnKeys) {
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='A'><Properties><Property Name='Width' Value='5'/></Properties>"
              "<Children><UIObject Type='Button' Name='Inner'/></Children></UIObject>"
              "<UIObject Type='Button' Name='B'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(m_uilib.Calls(), (Calls{
                                 "CreateControl(A,0) {int 0x100003=5; int 0x300010=1; dword 0x100000=290}",
                                 "BeginRootUpdate",
                                 "CreateControl(Inner,2) {dword 0x100000=290}",
                                 "EndRootUpdate",
                                 "CreateControl(B,0) {int 0x300010=1; dword 0x100000=290}",
                             }));
}

// The attribute is a list separated by semicolons. The empty entry between the two semicolons is
// passed over, the relative names are put below the script root with their backslash kept, and the
// path starting with a slash is used as written.
TEST_F(UILayoutParserTest, ScriptFilesAreLoadedInOrderBelowTheScriptRootUnlessAbsolute) {
  WriteLayout("main.xml", "<UIObject Type='Button' Name='Ok' ScriptFile='a.lua;sub\\b.lua;;/opt/x/c.lua'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  wchar_t root[MAX_PATH] = {};
  ASSERT_TRUE(Config()->GetScriptRootPath(root, MAX_PATH));
  // The expected paths are made by plain joining, so the root path is relied on to end with its
  // own separator.
  const std::string scriptRoot = plat::WideToUtf8(root);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(OrvicTest::DefaultRecordingScriptHost().GetLoadedScripts(),
            (std::vector<std::string>{scriptRoot + "a.lua", scriptRoot + "sub\\b.lua", "/opt/x/c.lua"}));
}

// The two conditions are tested one at a time. Without a script host the control is still created
// and the restore still answers 1.
TEST_F(UILayoutParserTest, ScriptFilesAreIgnoredWithoutAScriptHostOrAUILibrary) {
  WriteLayout("main.xml", "<UIObject Type='Button' Name='Ok' ScriptFile='a.lua'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  OrvicTest::DefaultSharedServices().SetScriptHost(nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(m_uilib.Calls().size(), 1u) << "the object is created all the same";

  // The host is put back so that the missing library is the only possible reason why no script is
  // loaded in the second restore.
  OrvicTest::DefaultSharedServices().SetScriptHost(&OrvicTest::DefaultRecordingScriptHost());
  parser->SetUILib(nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_TRUE(OrvicTest::DefaultRecordingScriptHost().GetLoadedScripts().empty());
}

// An object without a type ends its branch: the listener hears nothing of it, and Inner is not
// visited although it is complete. The next sibling is handled as usual and receives the first id,
// 2.
TEST_F(UILayoutParserTest, AnObjectWithoutTypeIsSkippedWithItsSubtreeSilently) {
  WriteLayout("main.xml",
              "<UIObject Name='NoType'><Children><UIObject Type='Button' Name='Inner'/></Children></UIObject>"
              "<UIObject Type='Button' Name='After'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(WalkCalls(), (Calls{"a:OnLayoutBegin(,,1)", "a:OnObjectBegin(0,null,Button,After,,0)",
                                "CreateControl(After,0) {int 0x300010=1; dword 0x100000=290}",
                                "a:OnObjectCreated(0,2,After)"}));
  EXPECT_TRUE(LogLines().empty());
}

// In contrast to a missing type, an unknown one is announced and its children are visited. The
// library is not asked to create it, so its id is 0, and C is created with parent 0. C still lacks
// the key 0x300010 that objects directly under the root carry, and hears G as its parent's name.
TEST_F(UILayoutParserTest, AnUnknownTypeCreatesNothingAndItsChildrenGoToTheTop) {
  WriteLayout("main.xml",
              "<UIObject Type='Gadget' Name='G'><Children><UIObject Type='Button' Name='C'/></Children></UIObject>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(WalkCalls(), (Calls{"a:OnLayoutBegin(,,1)", "a:OnObjectBegin(0,null,Gadget,G,,0)",
                                "a:OnObjectCreated(0,0,G)", "BeginRootUpdate", "a:OnObjectBegin(0,G,Button,C,,0)",
                                "CreateControl(C,0) {dword 0x100000=290}", "a:OnObjectCreated(0,2,C)",
                                "EndRootUpdate"}));
  EXPECT_TRUE(LogLines().empty());
}

// The listener sees the same as for an unknown type, an id of 0 and children created under 0, but
// here the library was asked and said no, which leaves a log line naming the class id. The refusal
// uses up no id: C gets 2.
TEST_F(UILayoutParserTest, ARefusedCreationIsLoggedAndTheChildrenAreStillVisited) {
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='Bad'><Children><UIObject Type='Edit' Name='C'/></Children></UIObject>");
  m_uilib.Refuse(L"Bad");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(WalkCalls(), (Calls{"a:OnLayoutBegin(,,1)", "a:OnObjectBegin(0,null,Button,Bad,,0)",
                                "CreateControl(Bad,0) {int 0x300010=1; dword 0x100000=290}",
                                "a:OnObjectCreated(0,0,Bad)", "BeginRootUpdate", "a:OnObjectBegin(0,Bad,Edit,C,,0)",
                                "CreateControl(C,0) {dword 0x100000=353}", "a:OnObjectCreated(0,2,C)",
                                "EndRootUpdate"}));
  EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{
                            {L"UILayoutParser CreateControl(typeid=290) failed", 0}}));
}

// Two orders show in one journal. The listener hears the properties in file order, Width before
// Height, while the registry gets them afterwards in name order. Both a missing and an empty name
// drop the property for listener and registry alike; a missing value is passed on as empty text.
// The recording registry puts nothing in the bag, so CreateControl shows no Width.
TEST_F(UILayoutParserTest, APropertyWithoutNameIsSkippedAndOneWithoutValueSetsTheEmptyText) {
  UseRecordingRegistry();
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='Ok'><Properties>"
              "<Property Name='Width' Value='5'/><Property Value='7'/><Property Name='' Value='8'/>"
              "<Property Name='Height'/></Properties></UIObject>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(m_journal.Entries(),
            (Calls{"a:OnLayoutBegin(,,1)", "a:OnObjectBegin(0,null,Button,Ok,,0)", "a:OnProperty(0,Ok,Width,5)",
                   "a:OnProperty(0,Ok,Height,)", "SelectClass(290)", "Set(Height=)", "Set(Width=5)",
                   "ClearSelection", "CreateControl(Ok,0) {int 0x300010=1; dword 0x100000=290}",
                   "a:OnObjectCreated(0,2,Ok)"}));
}

// Each object's header and property texts are read into room an earlier object left: what an
// object lacks or writes shorter must never show the earlier object's text.
TEST_F(UILayoutParserTest, AnObjectHearsOnlyItsOwnAttributesAfterALongerFullerOne) {
  WriteStyles("dialogs.xml",
              "<Control Name='Button'><Style Name='Big'><Properties><Property Name='Height' Value='300'/>"
              "</Properties></Style></Control>");
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='LongerName' ScriptFile='first.lua'>"
              "<Properties StylePath='dialogs.xml/Button/Big'><Property Name='Caption' Value='A long caption'/>"
              "</Properties><Children><UIObject Type='Edit' Name='In'><Properties>"
              "<Property Name='Caption' Value='Inner'/></Properties></UIObject></Children></UIObject>"
              "<UIObject Type='Edit' Name='B'><Properties><Property Name='Width' Value='9'/>"
              "<Property Name='Caption'/></Properties></UIObject>"
              "<UIObject Type='Button' Name='C'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  std::vector<std::string> heard;
  for (const std::string& call : WalkCalls()) {
    // Creations, ids and root updates are left out, so the comparison covers only the texts read
    // from the file.
    if (call.rfind("a:OnObjectBegin", 0) == 0 || call.rfind("a:OnProperty", 0) == 0 ||
        call.rfind("a:OnStylePath", 0) == 0) {
      heard.push_back(call);
    }
  }
  // LongerName fills script, style path and caption; the objects after it lack some or all of
  // these. In's header must show an empty script, B's Caption without a value must be empty and
  // not "Inner", and C must bring no property at all.
  EXPECT_EQ(heard, (Calls{
                       "a:OnObjectBegin(0,null,Button,LongerName,first.lua,0)",
                       "a:OnStylePath(0,LongerName,dialogs.xml/Button/Big)",
                       "a:OnProperty(0,LongerName,Caption,A long caption)",
                       "a:OnObjectBegin(0,LongerName,Edit,In,,0)",
                       "a:OnProperty(0,In,Caption,Inner)",
                       "a:OnObjectBegin(0,null,Edit,B,,0)",
                       "a:OnProperty(0,B,Width,9)",
                       "a:OnProperty(0,B,Caption,)",
                       "a:OnObjectBegin(0,null,Button,C,,0)",
                   }));
}

// B has fewer properties than A and must not convert A's Height, Width or Alpha again. Its two
// Text entries collapse into the later one, "bb". C has none, so its class is selected and the
// selection cleared with nothing set between.
TEST_F(UILayoutParserTest, EachObjectConvertsOnlyItsOwnTextsInNameOrderAfterAFullerObject) {
  UseRecordingRegistry();
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='A'><Properties><Property Name='Width' Value='1'/>"
              "<Property Name='Text' Value='a'/><Property Name='Height' Value='2'/><Property Name='Alpha' Value='3'/>"
              "</Properties></UIObject>"
              "<UIObject Type='Button' Name='B'><Properties><Property Name='Text' Value='b'/>"
              "<Property Name='Beta' Value='4'/><Property Name='Text' Value='bb'/></Properties></UIObject>"
              "<UIObject Type='Button' Name='C'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(m_registry.Calls(), (Calls{"SelectClass(290)", "Set(Alpha=3)", "Set(Height=2)", "Set(Text=a)",
                                       "Set(Width=1)", "ClearSelection", "SelectClass(290)", "Set(Beta=4)",
                                       "Set(Text=bb)", "ClearSelection", "SelectClass(290)", "ClearSelection"}));
}

// Overlong texts are shortened, not refused, and the load still answers 1. From 2000 characters
// there remain 14 of the version, 63 of an object or property name, 259 of the script file and
// 1023 of a value. Listeners and library get the same cut name.
TEST_F(UILayoutParserTest, AttributesLongerThanTheirBuffersAreCut) {
  const std::string longText(2000, 'x');
  WriteLayout("main.xml",
              "<UIObject Type='Button' Name='" + longText + "' ScriptFile='" + longText + "'><Properties>"
              "<Property Name='" + longText + "' Value='" + longText + "'/></Properties></UIObject>",
              " Version='" + longText + "'");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(&listener, 0);
  // Without a script host the long script name is only announced and no script of that name is
  // asked for.
  OrvicTest::DefaultSharedServices().SetScriptHost(nullptr);
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  const std::string x14(14, 'x'), x63(63, 'x'), x259(259, 'x'), x1023(1023, 'x');
  EXPECT_EQ(WalkCalls(), (Calls{"a:OnLayoutBegin(" + x14 + ",,1)",
                                "a:OnObjectBegin(0,null,Button," + x63 + "," + x259 + ",0)",
                                "a:OnProperty(0," + x63 + "," + x63 + "," + x1023 + ")",
                                "CreateControl(" + x63 + ",0) {int 0x300010=1; dword 0x100000=290}",
                                "a:OnObjectCreated(0,2," + x63 + ")"}));
}

// The direct call reaches the registry as one SetClass with class, name and value together, not
// through the SelectClass and Set sequence a restore uses, and the answer 1 comes back to the
// caller. LoadBinaryFile answers 0 for the file named here.
TEST_F(UILayoutParserTest, SetClassPropertyFromTextForwardsToTheRegistry) {
  UseRecordingRegistry();
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  CPropertySetHolder bag;
  EXPECT_EQ(parser->SetClassPropertyFromText(290, L"Width", L"5", bag.Get()), 1);
  EXPECT_EQ(m_registry.Calls(), (Calls{"SetClass(290,Width=5)"}));
  EXPECT_EQ(parser->LoadBinaryFile(0, L"main.zubx", 0, 0, FALSE), 0);
}

}  // namespace
