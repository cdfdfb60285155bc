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

}  // namespace
}  // namespace OrvicTest
