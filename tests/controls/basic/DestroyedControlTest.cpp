// A control its page destroyed must never be touched again. Where the address sanitizer runs,
// the module's blocks (a control's, and its core's beside it) come from the sanitizer's heap,
// so a planted touch of a destroyed button after other controls were made in its place is
// reported as a use after free, instead of reading whatever object took its block over.
#include <gtest/gtest.h>

#include <functional>

#include "ControlLayoutFixture.h"
#include "orvic/IButton.h"
#include "orvic/IControlCore.h"
#include "orvic/ILabel.h"
#include "runtime/memory/ModuleMemory.h"

namespace OrvicTest {
namespace {

class DestroyedControlTest : public ControlLayoutTest {};

TEST_F(DestroyedControlTest, TouchingARemovedButtonAfterNewControlsWereMadeIsReportedAsAUseAfterFree) {
  if (!Orvic::kSmallBlocksFromSanitizerHeap) {
    GTEST_SKIP() << "only a build under the address sanitizer reports the touch; the pool of this build "
                    "hands the button's block to the next control of its size";
  }
  const int root = MakeRoot();
  ASSERT_NE(root, 0);
  const Properties texts = {{L"XOffset", L"20"}, {L"YOffset", L"10"}, {L"Width", L"100"},
                            {L"Height", L"40"},  {L"Caption", L"OK"}};
  const int button = CreateControl(kButtonCtrlId, L"Button", Control(root), texts);
  ASSERT_NE(button, 0);
  IControl* control = Control(button);
  IControlCore* core = m_manager->GetControlCore(button);
  ASSERT_NE(control, nullptr);
  ASSERT_NE(core, nullptr);
  ASSERT_EQ(m_manager->RemoveControl(button), 1);
  // A label of the same block size as the button's control, and a button whose core has the
  // size of the removed one's: a pool would hand them the freed blocks.
  ASSERT_NE(CreateControl(kLabelCtrlId, L"Label", Control(root), texts), 0);
  ASSERT_NE(CreateControl(kButtonCtrlId, L"Next", Control(root), texts), 0);

  struct Case {
    const char* what;
    std::function<void()> touch;
  };
  const Case cases[] = {
      {"the control", [control] { control->GetControlID(); }},
      {"its core", [core] { core->GetScene(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(c.touch(), "AddressSanitizer: heap-use-after-free");
  }
}

}  // namespace
}  // namespace OrvicTest
