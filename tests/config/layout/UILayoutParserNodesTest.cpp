// The layout parser's node paths (opening, names, restoring one object and clones), the
// operations that re-apply a layout to existing controls, and the listener registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UILayoutParserTestFixture.h"
#include "support/RecordingLayoutListener.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingLayoutListener;
using Calls = std::vector<std::string>;

// First and Second differ in what they test: First has a style path, a property and a child with a
// property, while Second has only a child. The text holds no OrvicUILayout element, though the
// paths below start with it, so it has to come from WriteLayout.
constexpr const char* kTwoObjects =
    "<UIObject Type='Dialog' Name='First'>"
    "  <Properties StylePath='dialogs.xml/Dialog/Big'><Property Name='Width' Value='80'/></Properties>"
    "  <Children><UIObject Type='Button' Name='Ok'><Properties><Property Name='Height' Value='20'/></Properties>"
    "  </UIObject></Children>"
    "</UIObject>"
    "<UIObject Type='Dialog' Name='Second'>"
    "  <Children><UIObject Type='Button' Name='Inner'/></Children>"
    "</UIObject>";

class UILayoutParserNodesTest : public OrvicTest::LayoutParserTestBase {
 protected:
  // The style Big gives Height 300 and First itself gives Width 80. Both meet in one bag as
  // 0x100004=300 and 0x100003=80, so the expected calls show whether the style was resolved.
  void SetUp() override {
    LayoutParserTestBase::SetUp();
    WriteStyles("dialogs.xml",
                "<Control Name='Dialog'><Style Name='Big'><Properties><Property Name='Height' Value='300'/>"
                "</Properties></Style></Control>");
    WriteLayout("main.xml", kTwoObjects);
  }
};

TEST_F(UILayoutParserNodesTest, NodePathsNameOneElement) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  struct Case {
    const wchar_t* path;
    int result;
    std::wstring name;  // "-" when the buffer must stay as it was
  };
  // Repeated slashes and one at the end change nothing. A step without a name settles on the first
  // match: UIObject/Children/UIObject?Inner fails because the first UIObject is First, and the
  // search does not go back to try Second. The path to OrvicUILayout opens and answers 1, but that
  // element has no name, so the buffer keeps its mark.
  const Case cases[] = {
      {L"main.xml/OrvicUILayout/UIObject", 1, L"First"},
      {L"main.xml//OrvicUILayout/UIObject", 1, L"First"},
      {L"main.xml///OrvicUILayout//UIObject/", 1, L"First"},
      {L"main.xml/OrvicUILayout/UIObject?Second", 1, L"Second"},
      {L"main.xml/OrvicUILayout/UIObject?Second/Children/UIObject", 1, L"Inner"},
      {L"main.xml/OrvicUILayout/UIObject?First/Children/UIObject?Ok", 1, L"Ok"},
      {L"main.xml/OrvicUILayout", 1, L"-"},
      {L"main.xml/OrvicUILayout/UIObject?Missing", 0, L"-"},
      {L"main.xml/OrvicUILayout/UIObject/Children/UIObject?Inner", 0, L"-"},
      {L"main.xml/Layout/UIObject", 0, L"-"},
      {L"main.xml", 0, L"-"},
      {L"absent.xml/OrvicUILayout/UIObject", 0, L"-"},
      {L"", 0, L"-"},
      {L"///", 0, L"-"},
      {nullptr, 0, L"-"},
  };
  for (const Case& c : cases) {
    const std::wstring shown = c.path != nullptr ? c.path : L"(null)";
    // The buffer is marked anew for each case, so a name left by an earlier case cannot pass for
    // an untouched buffer.
    wchar_t buffer[64] = L"-";
    EXPECT_EQ(parser->GetXMLNodeName(c.path, buffer, 64, FALSE), c.result) << plat::WideToUtf8(shown);
    EXPECT_EQ(std::wstring(buffer), c.name) << plat::WideToUtf8(shown);
  }
  EXPECT_EQ(parser->GetXMLNodeName(L"main.xml/OrvicUILayout/UIObject", nullptr, 64, FALSE), 0);
  // A name that does not fit is cut and still answers 1: four characters hold Fir and the
  // terminator.
  wchar_t small[4] = L"-";
  EXPECT_EQ(parser->GetXMLNodeName(L"main.xml/OrvicUILayout/UIObject", small, 4, FALSE), 1);
  EXPECT_EQ(std::wstring(small), L"Fir");
  EXPECT_TRUE(m_uilib.Calls().empty());
}

TEST_F(UILayoutParserNodesTest, RestoreXMLNodeCreatesTheTargetAsATopObjectUnderTheParent) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // The name of the parent control is asked for once, and it reaches the listener as the parent
  // name of the target. For the child Inner, that place holds Second.
  m_uilib.SetControlName(9, L"Host");
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(&listener, 0);
  // The 5 arrives only in the OnObjectBegin of the target itself; the one for its child gets 0.
  // First, the sibling before the target, does not appear at all.
  EXPECT_EQ(parser->RestoreXMLNode(9, L"main.xml/OrvicUILayout/UIObject?Second", 5, 0, 0, FALSE), 2);
  EXPECT_EQ(WalkCalls(), (Calls{"GetControlName(9)", "a:OnObjectBegin(5,Host,Dialog,Second,,0)",
                                "CreateControl(Second,9) {int 0x300010=1; dword 0x100000=289}",
                                "a:OnObjectCreated(0,2,Second)", "a:OnObjectBegin(0,Second,Button,Inner,,0)",
                                "CreateControl(Inner,2) {dword 0x100000=290}", "a:OnObjectCreated(0,3,Inner)"}));
}

TEST_F(UILayoutParserNodesTest, APathThatDoesNotOpenCreatesNothing) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->RestoreXMLNode(9, L"main.xml/OrvicUILayout/UIObject?Missing", 0, 0, 0, FALSE), 0);
  // This path does open, as GetXMLNodeName shows, but it leads to the root element and not to an
  // object, so there is nothing to create.
  EXPECT_EQ(parser->RestoreXMLNode(9, L"main.xml/OrvicUILayout", 0, 0, 0, FALSE), 0);
  EXPECT_EQ(parser->RestoreXMLNode(9, nullptr, 0, 0, 0, FALSE), 0);
  EXPECT_EQ(parser->RestoreXMLNode(9, L"", 0, 0, 0, FALSE), 0);
  // Only creations are ruled out. Other calls, such as asking for the name of control 9, are
  // allowed here.
  for (const std::string& call : m_uilib.Calls()) EXPECT_EQ(call.rfind("CreateControl", 0), std::string::npos);
}

TEST_F(UILayoutParserNodesTest, ACloneIsNamedWithItsIndexAndToldTheIndexAfterItsChildren) {
  WriteLayout("rows.xml",
              "<UIObject Type='Dialog' Name='Row'><Children><UIObject Type='Button' Name='Cell'/></Children>"
              "</UIObject>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // The 1 asks for a clone and the 3 is the index. The root becomes Row_3 while Cell keeps its
  // name, and the index is set on control 2 as the last call, when its child already exists.
  EXPECT_EQ(parser->RestoreXMLNode(9, L"rows.xml/OrvicUILayout/UIObject", 0, 1, 3, FALSE), 2);
  EXPECT_EQ(m_uilib.Calls(), (Calls{"GetControlName(9)",
                                    "CreateControl(Row_3,9) {int 0x300010=1; dword 0x100000=289}",
                                    "CreateControl(Cell,2) {dword 0x100000=290}",
                                    "SetControlProperty(2) {int 0x101502=3}"}));
}

TEST_F(UILayoutParserNodesTest, ACloneNameThatDoesNotFitIsCutTo63Characters) {
  const std::string name(60, 'r');
  WriteLayout("rows.xml", "<UIObject Type='Button' Name='" + name + "'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // The full name would be 60 characters plus _12345, 66 in all. Cut to 63, it keeps only _12 of
  // the suffix, so clones with long names can end up with the same name.
  EXPECT_EQ(parser->RestoreXMLNode(0, L"rows.xml/OrvicUILayout/UIObject", 0, 1, 12345, FALSE), 2);
  ASSERT_EQ(m_uilib.Controls().count(2), 1u);
  EXPECT_EQ(m_uilib.Controls().at(2).name, std::wstring(60, L'r') + L"_12");
}

TEST_F(UILayoutParserNodesTest, ApplyXMLFileReappliesOnlyTheFirstTopObjectByName) {
  // Second gets an answer too, so its absence from the expected calls shows that the walk ends
  // after the first top object and not that a lookup failed.
  m_uilib.SetPathAnswer(L"First", 0, 10);
  m_uilib.SetPathAnswer(L"Ok", 10, 11);
  m_uilib.SetPathAnswer(L"Second", 0, 12);
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  listener.SetValue(L"First", 7);
  parser->AddListener(&listener, 0);
  EXPECT_EQ(parser->ApplyXMLFile(L"main.xml", FALSE), 1);
  // The control is looked up before its properties are read, and the style path is reported before
  // the property. The value 7 that the listener holds for First shows up nowhere in these calls.
  EXPECT_EQ(WalkCalls(), (Calls{"FindControlByPath(First,0)", "a:OnStylePath(0,First,dialogs.xml/Dialog/Big)",
                                "a:OnProperty(0,First,Width,80)",
                                "SetControlProperty(10) {int 0x100003=80; int 0x100004=300}",
                                "FindControlByPath(Ok,10)", "a:OnProperty(0,Ok,Height,20)",
                                "SetControlProperty(11) {int 0x100004=20}"}));
}

TEST_F(UILayoutParserNodesTest, ApplyingSkipsTheSubtreeOfAControlThatIsNotFound) {
  // First has no answer. The result is 0, Ok is not looked up under it, and the walk does not move
  // on to Second, which could be found.
  m_uilib.SetPathAnswer(L"Second", 0, 12);
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->ApplyXMLFile(L"main.xml", FALSE), 0);
  EXPECT_EQ(m_uilib.Calls(), (Calls{"FindControlByPath(First,0)"}));
}

TEST_F(UILayoutParserNodesTest, ApplyXMLFileWithoutAUILibraryIsLoggedAndAnswers0) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  parser->SetUILib(nullptr);
  EXPECT_EQ(parser->ApplyXMLFile(L"main.xml", FALSE), 0);
  // The whole log is compared, so this one line at level 0 must be the only one. ApplyXMLNode
  // below is held only to its result.
  EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{{L"Create XMLParser handle failed!", 0}}));
  EXPECT_EQ(parser->ApplyXMLNode(10, L"main.xml/OrvicUILayout/UIObject", FALSE), 0);
}

TEST_F(UILayoutParserNodesTest, ApplyXMLNodeReappliesTheTargetToTheGivenControlAndItsChildrenByName) {
  m_uilib.SetPathAnswer(L"Ok", 40, 41);
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // Control 0 is refused before any call is made. For this operation 0 does not stand for the top
  // level, as it does for the parent in RestoreXMLNode.
  EXPECT_EQ(parser->ApplyXMLNode(0, L"main.xml/OrvicUILayout/UIObject?First", FALSE), 0);
  EXPECT_TRUE(m_uilib.Calls().empty());
  EXPECT_EQ(parser->ApplyXMLNode(40, L"main.xml/OrvicUILayout/UIObject?Missing", FALSE), 0);
  EXPECT_EQ(parser->ApplyXMLNode(40, L"main.xml/OrvicUILayout/UIObject?First", FALSE), 1);
  // Control 40 is taken as given and First is never looked up by name; only the child Ok is. The
  // calls were not cleared, so this list also proves that the load of the missing node made none.
  EXPECT_EQ(m_uilib.Calls(), (Calls{"SetControlProperty(40) {int 0x100003=80; int 0x100004=300}",
                                    "FindControlByPath(Ok,40)", "SetControlProperty(41) {int 0x100004=20}"}));
}

TEST_F(UILayoutParserNodesTest, ListenersAreFiledOnceAndNullIsIgnored) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  parser->AddListener(nullptr, 1);
  parser->AddListener(&listener, 1);
  // The listener itself decides whether it is already filed. A second number with the same
  // listener makes no second entry, so one RemoveListener is enough.
  parser->AddListener(&listener, 2);
  EXPECT_EQ(parser->GetListenerCount(), 1u);
  EXPECT_EQ(parser->RemoveListener(&listener), 1);
  EXPECT_EQ(parser->RemoveListener(&listener), 0);
  EXPECT_EQ(parser->RemoveListener(nullptr), 0);
}

TEST_F(UILayoutParserNodesTest, ListenersMayChangeTheRegistrationsWhileTheyAreCalled) {
  WriteLayout("one.xml", "<UIObject Type='Button' Name='Ok'/>");
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  // Members of one object, so the listeners are called in the order of their addresses.
  struct Three {
    RecordingLayoutListener a, b, c;
  } three{{m_journal, "a"}, {m_journal, "b"}, {m_journal, "c"}};
  RecordingLayoutListener& a = three.a;
  RecordingLayoutListener& b = three.b;
  RecordingLayoutListener& c = three.c;
  parser->AddListener(&a, 0);
  parser->AddListener(&b, 0);
  // This runs while OnObjectBegin is being handed round. b is removed before its turn and must not
  // be called any more; c is added in mid-round and first hears the next event, OnObjectCreated.
  a.After("OnObjectBegin", [&] {
    parser->RemoveListener(&b);
    parser->AddListener(&c, 0);
  });
  // Taking itself out and filing itself again must not earn b a second call in the same round:
  // OnLayoutBegin appears once for it.
  b.After("OnLayoutBegin", [&] { parser->RemoveListener(&b); parser->AddListener(&b, 0); });
  c.After("OnObjectCreated", [&] { parser->RemoveListener(&c); });
  EXPECT_EQ(parser->RestoreXMLFile(L"one.xml", FALSE), 1);
  EXPECT_EQ(WalkCalls(), (Calls{"a:OnLayoutBegin(,,1)", "b:OnLayoutBegin(,,1)", "a:OnObjectBegin(0,null,Button,Ok,,0)",
                                "CreateControl(Ok,0) {int 0x300010=1; dword 0x100000=290}",
                                "a:OnObjectCreated(0,2,Ok)", "c:OnObjectCreated(0,2,Ok)"}));
  // b was removed by a, and c removed itself, so only a is left.
  EXPECT_EQ(parser->GetListenerCount(), 1u);
}

TEST_F(UILayoutParserNodesTest, AListenerThatReleasesTheParserEndsTheWalk) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  RecordingLayoutListener listener(m_journal, "a");
  // The parser is released from inside its own callback, so the walk has to notice this before it
  // touches its members again. The parser pointer must not be used after the load returns.
  listener.After("OnObjectBegin", [&] { ReleaseMade(parser); });
  parser->AddListener(&listener, 0);
  // The answer is still 1, although the walk ended before First was created. The result therefore
  // does not tell a caller that the layout was completed.
  EXPECT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  EXPECT_EQ(WalkCalls(), (Calls{"a:OnLayoutBegin(,,1)", "a:OnObjectBegin(0,null,Dialog,First,,0)"}));
}

TEST_F(UILayoutParserNodesTest, AParserReleasedWhileItReadsPropertiesTouchesNoControlAfterwards) {
  struct Case {
    const char* releasedAfter;
    bool apply;
  };
  // The style path is read before the properties, so the cases stop the reading at two different
  // points. Creating and re-applying are both covered, because each would use the finished bag on
  // a control.
  for (const Case& c : {Case{"OnStylePath", false}, Case{"OnProperty", false}, Case{"OnStylePath", true}}) {
    m_uilib.ClearCalls();
    UILayoutParser* parser = NewLayoutParser();
    ASSERT_NE(parser, nullptr);
    RecordingLayoutListener listener(m_journal, "a");
    listener.After(c.releasedAfter, [&] { ReleaseMade(parser); });
    parser->AddListener(&listener, 0);
    if (c.apply) {
      // A control other than 0 is needed here: with 0 this operation makes no calls anyway, and
      // the check below would prove nothing.
      parser->ApplyXMLNode(40, L"main.xml/OrvicUILayout/UIObject", FALSE);
    } else {
      parser->RestoreXMLFile(L"main.xml", FALSE);
    }
    EXPECT_TRUE(m_uilib.Calls().empty()) << c.releasedAfter << (c.apply ? " (apply)" : "");
  }
}

}  // namespace
