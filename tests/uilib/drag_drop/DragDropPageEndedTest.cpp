// A drag whose page a handler ends: the begin's handler, and the press the drag would start from.
// The next page gives the same ids to controls of the same kinds (its source is draggable as
// well): none of them may be taken for the ended page's source, begin a drag the user never
// started, or hear drag events of the ended one.
#include <functional>
#include <string>
#include <vector>

#include "DragDropFixture.h"

namespace OrvicTest {
namespace {

class DragDropPageEndedTest : public DragDropTest {
 protected:
  // Ends the page as a handler would, and brings the next one with the same ids.
  void EndThePage() {
    ++m_ended;
    m_manager->RemoveAllControls();
    m_tree->ClearAll();
    AddPage();
  }
  // Removes one control as a handler that moves it elsewhere does; the rest of the page stays.
  void RemoveAlone(int id) {
    m_manager->RemoveControl(id);
    m_tree->RemoveUINode(id);
  }
  // What was done to the next page's controls: their drag states, the capture they were given.
  void ExpectTheNextPageUntouched() {
    for (int id = kRoot; id <= kOther; ++id) {
      SCOPED_TRACE("the next page's control " + std::to_string(id));
      EXPECT_TRUE(Core(id)->dragStates.empty()) << "its drag state changed";
      EXPECT_TRUE(Control(id)->calls.empty()) << "it was captured or released";
    }
    EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  }
  int m_ended = 0;
};

// The source's OnDragBegin ends the page and answers to go on, in each mode.
TEST_F(DragDropPageEndedTest, ABeginWhoseHandlerEndedThePageBeginsNothingOnTheNextPage) {
  struct Mode {
    const char* name;
    const char* config;
    std::function<void()> start;
  };
  const auto pressAndMove = [this] {
    Press(kSource, 5, 5);
    Move(kSource, 25, 5);
  };
  const Mode modes[] = {
      {"press and drag", "DragMode=\"0\"", pressAndMove},
      {"pick up and put down", "DragMode=\"1\"", pressAndMove},
      {"click to carry", "DragMode=\"3\"",
       [this] {
         Core(kSource)->noFocusWhenLBD = 1;
         Click(kSource);
       }},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    Configure(mode.config);
    m_ended = 0;
    m_events.clear();
    m_cursor.standard.clear();
    Core(kSource)->answer = [this](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
      if (handler != 30 || m_ended != 0) return;
      EndThePage();
      *args[3].outInt = 1;
    };
    mode.start();
    ASSERT_EQ(m_ended, 1) << "the drag began";
    EXPECT_EQ(DragEvents(), std::vector<std::string>{"30@2"});
    EXPECT_TRUE(m_cursor.standard.empty()) << "the drag cursor shows over the next page";

    // The pointer goes on over the next page, to its target and back, and is released there.
    MoveToScreen(210, 120);
    MoveToScreen(120, 120);
    Release(kTarget, 10, 10);
    EXPECT_EQ(DragEvents(), std::vector<std::string>{"30@2"}) << "a drag of the ended page went on";
    ExpectTheNextPageUntouched();
    m_manager->RemoveAllControls();
    m_tree->ClearAll();
    AddPage();
  }
}

// The source's press handler ends the page: the next page's draggable control of the same id is
// not armed by that press, whatever the pointer does next.
TEST_F(DragDropPageEndedTest, APressWhoseHandlerEndedThePageArmsNoDragOfTheNextPage) {
  Configure("DragMode=\"0\" StartMode=\"2\" DelayTime=\"300\" PixelNumber=\"5\"");
  ContinueOnBegin(kSource);
  Core(kSource)->onMessage = [this](IPropertySet* message) -> BOOL {
    if (message->GetInt(0, 0) == static_cast<int>(plat::WM_LBUTTONDOWN) && m_ended == 0) EndThePage();
    return 0;
  };
  Press(kSource, 5, 5);
  ASSERT_EQ(m_ended, 1);
  ContinueOnBegin(kSource);
  Wait(400);
  Move(kSource, 25, 5);
  EXPECT_TRUE(DragEvents().empty()) << "the next page's control began a drag nobody started";
  ExpectTheNextPageUntouched();
}

// The drag ends at the release: the target's drop handler, or the source's cancel handler, ends
// the page (or removes the source alone, as a drop that moves what was dragged does). The source
// took its capture along, so the capture loss that ends a press-and-drag never comes: the drag
// ends there all the same, and the next drag, on the next page or from another control, begins
// anew, its image shown while it lasts and no other drag's.
TEST_F(DragDropPageEndedTest, ADropOrCancelWhoseHandlerEndedTheSourceEndsTheDragAndTheNextOneBeginsAnew) {
  struct Case {
    const char* name;
    // The handler that ends the source: the target's drop (accepted) or the source's cancel.
    int handler;
    bool wholePage;
  };
  const Case cases[] = {
      {"the target's drop ends the page", 29, true},
      {"the source's cancel ends the page", 35, true},
      {"the target's drop removes the source", 29, false},
  };
  Configure("DragMode=\"0\"");
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    m_ended = 0;
    ContinueOnBegin(kSource);
    const int owner = item.handler == 29 ? kTarget : kSource;
    Core(owner)->answer = [this, &item](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
      if (handler == 30) *args[3].outInt = 1;
      if (handler != item.handler || m_ended != 0) return;
      if (handler == 29) *args[5].outInt = 1;
      if (item.wholePage) {
        EndThePage();
        return;
      }
      ++m_ended;
      RemoveAlone(kSource);
    };
    if (item.handler == 35) {
      // The target refuses the drop: the source hears the cancel.
      Core(kTarget)->answer = [](int handler, IPropertySet* set, const ScriptArg*, std::size_t) {
        if (handler == 34) set->SetInt(0x300034, 0);
      };
    }
    Press(kSource, 5, 5);
    Move(kSource, 25, 5);
    MoveToScreen(210, 120);
    Release(kSource, 100, 10);
    ASSERT_EQ(m_ended, 1) << "the handler ran";
    EXPECT_EQ(m_scene.exclusive, nullptr) << "the ended drag's image stays";
    EXPECT_EQ(m_manager->GetCaptureControl(), 0);

    // The next drag: the next page's source, or the other draggable control.
    const int next = item.wholePage ? kSource : kOther;
    m_events.clear();
    ContinueOnBegin(next);
    Press(next, 5, 5);
    Move(next, 25, 5);
    EXPECT_TRUE(Began(next)) << "the next drag began with its own begin";
    EXPECT_EQ(m_scene.exclusive, static_cast<IVisualElement*>(&m_image)) << "its image shows";
    Release(next, 25, 5);
    EXPECT_EQ(m_scene.exclusive, nullptr);
    m_manager->RemoveAllControls();
    m_tree->ClearAll();
    AddPage();
  }
}

// Click-to-carry goes on carrying its control after a drop on a target; a drop whose handler
// removed that control (it moved what was carried) ends the carry: the next click drops nothing
// more, the scene is free, and another control is carried anew.
TEST_F(DragDropPageEndedTest, ACarriedDropWhoseHandlerRemovedTheCarriedControlEndsTheCarry) {
  Configure("DragMode=\"3\"");
  for (int id : {kSource, kOther}) {
    Core(id)->noFocusWhenLBD = 1;
    ContinueOnBegin(id);
  }
  Core(kTarget)->answer = [this](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
    if (handler != 29) return;
    *args[5].outInt = 1;
    if (m_ended++ == 0) RemoveAlone(kSource);
  };
  Click(kSource);
  ASSERT_TRUE(Began(kSource));
  MoveToScreen(210, 120);
  Click(kTarget, 10, 10);
  ASSERT_EQ(m_ended, 1) << "the target took the drop";
  EXPECT_EQ(m_scene.locks, 0) << "the scene is left locked for a carry of nothing";
  EXPECT_EQ(m_scene.exclusive, nullptr) << "the removed control's image stays";
  m_events.clear();
  MoveToScreen(215, 125);
  Click(kTarget, 15, 15);
  EXPECT_TRUE(DragEvents().empty()) << "the next click dropped a control that is gone";
  Click(kOther);
  EXPECT_TRUE(Began(kOther)) << "another control is carried anew";
}

// A drag that ends with a right-button cancel, a put-down or a carried drop whose handler ends
// the page: the drag unlocks the scene it drew in and takes its image off while the window that
// scene belongs to is there (the library's own window outlives its pages), and leaves alone the
// scene of a page's window that ended with it (the window took its scene along).
TEST_F(DragDropPageEndedTest, ADragEndedWithItsPageFreesTheSceneOfALivingWindowAndLeavesAnEndedWindowsAlone) {
  struct Case {
    const char* name;
    const char* config;
    // The handler that ends the page: the source's cancel (35) or the target's drop (29).
    int handler;
    // Starts the drag of the panel's child, and ends it with the handler.
    std::function<void()> run;
  };
  const auto pickUp = [this] {
    Press(kChild);
    Move(kChild, 25, 5);
    Release(kChild, 25, 5);
    MoveToScreen(210, 120);
  };
  const auto carry = [this] {
    Core(kChild)->noFocusWhenLBD = 1;
    Click(kChild);
    MoveToScreen(210, 120);
  };
  const Case cases[] = {
      {"pick up, the right button cancels", "DragMode=\"1\"", 35,
       [&] {
         pickUp();
         Send(plat::WM_RBUTTONDOWN, kTarget, 10, 10);
       }},
      {"pick up, put down on the target", "DragMode=\"1\"", 29,
       [&] {
         pickUp();
         Click(kTarget, 10, 10);
       }},
      {"carry, the right button cancels", "DragMode=\"3\"", 35,
       [&] {
         carry();
         Send(plat::WM_RBUTTONDOWN, kTarget, 10, 10);
       }},
      {"carry, dropped on the target", "DragMode=\"3\"", 29,
       [&] {
         carry();
         Click(kTarget, 10, 10);
       }},
      {"press and drag, released on the target", "DragMode=\"0\"", 29,
       [&] {
         Press(kChild);
         Move(kChild, 25, 5);
         MoveToScreen(210, 120);
         // The child holds the capture: the release reaches it, in its own frame.
         Release(kChild, 210 - Control(kChild)->screenRect.left, 120 - Control(kChild)->screenRect.top);
       }},
  };
  // The panel's window, where it lies on the screen, for the pages whose panel has one.
  const HWND panelWindow = plat::CreateWindowExW(0, L"DragTestWindow", L"", plat::WS_POPUP | plat::WS_VISIBLE, 100,
                                                 200, 200, 150, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(panelWindow, nullptr);
  for (const Case& item : cases) {
    for (const bool windowed : {false, true}) {
      SCOPED_TRACE(std::string(item.name) + (windowed ? ", the panel's own window" : ", the library's window"));
      Configure(item.config);
      if (windowed) ASSERT_EQ(m_manager->SetControlWindow(kPanel, panelWindow), TRUE);
      m_ended = 0;
      m_scene = RecordingDragScene();
      ContinueOnBegin(kChild);
      // What the scene had been told when the page ended.
      int locks = -1;
      std::size_t exclusiveCalls = 0;
      const int owner = item.handler == 35 ? kChild : kTarget;
      Core(owner)->answer = [&](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
        if (handler == 30) *args[3].outInt = 1;
        if (handler != item.handler || m_ended != 0) return;
        if (handler == 29) *args[5].outInt = 1;
        locks = m_scene.locks;
        exclusiveCalls = m_scene.exclusiveCalls.size();
        EndThePage();
      };
      item.run();
      ASSERT_EQ(m_ended, 1) << "the handler ended the page";
      if (windowed) {
        EXPECT_EQ(m_scene.locks, locks) << "the ended window's scene was unlocked";
        EXPECT_EQ(m_scene.exclusiveCalls.size(), exclusiveCalls) << "the ended window's scene was told of the image";
      } else {
        EXPECT_EQ(m_scene.locks, 0) << "the window's scene stays locked";
        EXPECT_EQ(m_scene.exclusive, nullptr) << "the ended drag's image stays";
      }
      m_manager->RemoveAllControls();
      m_tree->ClearAll();
      AddPage();
    }
  }
  plat::DestroyWindow(panelWindow);
}

}  // namespace
}  // namespace OrvicTest
