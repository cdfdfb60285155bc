// Target tracking during a press-and-drag (enter, leave, over) and the end of the drag on the
// release: drop test, drop, cancel, and the capture loss that resets everything.
#include <cstring>
#include <string>
#include <vector>

#include "DragDropFixture.h"

namespace OrvicTest {
namespace {

class DragTargetsTest : public DragDropTest {
 protected:
  void SetUp() override {
    DragDropTest::SetUp();
    ContinueOnBegin(kSource);
    ContinueOnBegin(kChild);
  }
  // Presses the control and drags it 20 pixels to the right at once.
  void StartDrag(int id) {
    Press(id, 5, 5);
    Move(id, 25, 5);
    ASSERT_TRUE(Began(id));
  }
  bool Traced(const DebugCapture& debug, const std::wstring& text) const {
    for (const std::wstring& line : debug.lines())
      if (line.find(L"[M0][Trace]" + text + L"\n") != std::wstring::npos) return true;
    return false;
  }
};

TEST_F(DragTargetsTest, EnterLeaveAndOverFollowTheControlsThatTakeDrops) {
  DebugCapture debug;
  StartDrag(kSource);
  MoveToScreen(140, 120);  // still over the source
  MoveToScreen(310, 120);  // the plain control takes no drops
  MoveToScreen(312, 122);
  EXPECT_EQ(DragEvents(), std::vector<std::string>{"30@2"}) << "nothing over the source or a plain control";

  POINT seen{-1, -1};
  std::string pointType;
  Core(kTarget)->answer = [&](int handler, IPropertySet* set, const ScriptArg* args, std::size_t count) {
    if (handler != 33) return;
    ASSERT_EQ(count, 5u);
    seen = *static_cast<POINT*>(args[4].object->pObject);
    pointType = args[4].object->szTypeName;
    EXPECT_EQ(set->GetDWord(0x30002C, 0), reinterpret_cast<DWORD_PTR>(args[4].object->pObject));
    EXPECT_EQ(set->GetDWord(0x30002B, 0), static_cast<DWORD_PTR>(kSource));
    EXPECT_EQ(args[1].integer, kTarget);
    EXPECT_EQ(args[2].integer, kSource);
  };
  MoveToScreen(210, 120);  // enters the target: no over in the same move
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3"}));
  Logger().Clear();
  MoveToScreen(215, 125);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "33@3"}));
  EXPECT_EQ(seen.x, 15) << "the point in the target's frame";
  EXPECT_EQ(seen.y, 15);
  EXPECT_EQ(pointType, "POINT");
  EXPECT_EQ(Lines(3), std::vector<std::wstring>{L"CDragDrop dragover ControlID=2 hoverid=3"});
  EXPECT_EQ(Core(kTarget)->fired[0].signature, L"oii");
  EXPECT_EQ(Core(kTarget)->fired[1].signature, L"oiiio");

  MoveToScreen(410, 120);  // from the target to another one
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "33@3", "32@3", "31@7"}));
  EXPECT_TRUE(Traced(debug, L"CDragDrop dragenter ControlID=2 hoverid=3"));
  EXPECT_TRUE(Traced(debug, L"CDragDrop dragleave ControlID=2 hoverid=3"));
  EXPECT_TRUE(Traced(debug, L"CDragDrop dragenter ControlID=2 hoverid=7"));
  EXPECT_GT(m_scene.invalidations, 0) << "every move redraws the source's scene";
}

// A leave handler may end the page and bring the next one, whose controls take the same ids:
// the control the pointer moved to went with the page, and no control of the next page is
// entered for it.
TEST_F(DragTargetsTest, ALeaveHandlerThatEndsThePageEntersNoControlOfTheNextPage) {
  StartDrag(kSource);
  MoveToScreen(210, 120);  // enters the target
  ASSERT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3"}));
  bool ended = false;
  Core(kTarget)->answer = [this, &ended](int handler, IPropertySet*, const ScriptArg*, std::size_t) {
    if (handler != 32 || ended) return;
    ended = true;
    m_manager->RemoveAllControls();
    m_tree->ClearAll();
    AddPage();
  };
  MoveToScreen(410, 120);  // leaves the target for the other control, which takes drops
  ASSERT_TRUE(ended);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "32@3"}));
}

TEST_F(DragTargetsTest, AnAcceptedReleaseDropsThenTheCaptureLossResets) {
  int testAcceptStart = -1;
  int dropAcceptStart = -1;
  POINT dropPoint{};
  Core(kTarget)->answer = [&](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
    if (handler == 34) testAcceptStart = *args[4].outInt;
    if (handler == 29) {
      dropAcceptStart = *args[5].outInt;
      dropPoint = *static_cast<POINT*>(args[4].object->pObject);
      *args[5].outInt = 1;
    }
  };
  StartDrag(kSource);
  MoveToScreen(210, 120);
  MoveToScreen(215, 125);
  Release(kSource, 107, 17);  // screen (217, 127)
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "33@3", "34@3", "29@3"}));
  EXPECT_EQ(testAcceptStart, 1);
  EXPECT_EQ(dropAcceptStart, 0);
  EXPECT_EQ(dropPoint.x, 17);
  EXPECT_EQ(dropPoint.y, 17);
  EXPECT_EQ(Core(kTarget)->fired.back().signature, L"oiiio>bis");
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(m_scene.exclusive, nullptr);
  EXPECT_EQ(Core(kSource)->dragStates.back(), 0) << "reset by the capture loss";
  // Nothing is dragged any more.
  MoveToScreen(216, 126);
  EXPECT_EQ(DragEvents().size(), 5u);
}

TEST_F(DragTargetsTest, ARefusedReleaseCancelsOnTheSourceUnlessItKeepsDragging) {
  int reason = -1;
  DWORD_PTR target = 0;
  Core(kTarget)->answer = [](int handler, IPropertySet* set, const ScriptArg*, std::size_t) {
    if (handler == 34) set->SetInt(0x300034, 0);  // a hook refuses
  };
  Core(kSource)->answer = [&](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler == 30) *args[3].outInt = 1;
    if (handler == 35) {
      reason = set->GetInt(0x30003C, -1);
      target = set->GetDWord(0x300038, 0);
      EXPECT_EQ(*args[4].outInt, 0) << "keep starts at 0";
    }
  };
  DebugCapture debug;
  StartDrag(kSource);
  MoveToScreen(210, 120);
  Release(kSource, 100, 10);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "34@3", "35@2"}));
  EXPECT_EQ(reason, 1);
  EXPECT_EQ(target, static_cast<DWORD_PTR>(kTarget));
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(m_scene.exclusive, nullptr);

  // A drop that the target's script does not accept ends with the drop-end line.
  Core(kTarget)->answer = nullptr;
  m_events.clear();
  StartDrag(kSource);
  MoveToScreen(210, 120);
  Release(kSource, 100, 10);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "34@3", "29@3"}));
  EXPECT_TRUE(Traced(debug, L"CDragDrop drop end dragid=2, HoverID=3"));
}

TEST_F(DragTargetsTest, ADropOnAnAncestorOfTheSourceIsRefusedWithoutAskingIt) {
  StartDrag(kChild);
  MoveToScreen(105, 205);  // the panel, around the child
  Release(kChild, 0, 0);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@6", "31@5", "35@6"}));
}

TEST_F(DragTargetsTest, AHookAnswerReplacesTheDropsAccepted) {
  Core(kTarget)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler == 29) {
      *args[5].outInt = 1;
      set->SetInt(0x30002E, 0);
    }
  };
  DebugCapture debug;
  StartDrag(kSource);
  MoveToScreen(210, 120);
  Release(kSource, 100, 10);
  EXPECT_TRUE(Traced(debug, L"CDragDrop drop end dragid=2, HoverID=3"));
}

TEST_F(DragTargetsTest, ControlsWithoutACoreTakeNoPartInADrag) {
  // A control registered without a core over the plain control's place.
  DragTestControl bare(kDragControlType);
  const int id = m_manager->AddControl(L"bare", kRoot, &bare, nullptr);
  ASSERT_NE(id, 0);
  bare.id = id;
  bare.manager = m_manager;
  ASSERT_EQ(m_tree->AddTopUINode(kRoot, id, RECT{200, 60, 250, 90}), 1);
  m_tree->SetNodeVisible(id, 1);
  bare.screenRect = RECT{300, 160, 350, 190};
  StartDrag(kSource);
  MoveToScreen(310, 170);
  MoveToScreen(312, 172);
  Release(kSource, 202, 62);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "35@2"})) << "a target without a core accepts nothing";
  EXPECT_EQ(m_manager->BeginControlDrag(id), 0);
}

}  // namespace
}  // namespace OrvicTest
