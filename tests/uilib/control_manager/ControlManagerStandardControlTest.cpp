// Standard controls under the manager: a removed control's layers, its background included,
// leave the scene and the component ends through the control creator; a control without a
// TipName follows the manager's default tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <tuple>

#include "ControlManagerFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "runtime/component/ComponentRegistry.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingImageElement.h"
#include "support/RecordingLayerScene.h"
#include "support/RecordingTooltip.h"
#include "support/RecordingVisualElement.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr std::uint32_t kRemovedControlId = 0x7E003001;

// Image elements for the cores of this test, which cannot create real ones yet.
std::deque<std::unique_ptr<RecordingImageElement>>& Images() {
  static std::deque<std::unique_ptr<RecordingImageElement>> images;
  return images;
}

class CImageCore : public StandardControlCore {
 protected:
  // The background is the recorded plain element too, not the module's state image.
  IImageElement* CreateBackgroundElement(IComponent** component) override {
    IImageElementComponent* element = CreateImageElement();
    *component = element;
    return element;
  }
  IImageElementComponent* CreateImageElement() override {
    Images().push_back(std::make_unique<RecordingImageElement>());
    return Images().back().get();
  }
};

using CRemovedControl = TControlImpl<IControl, kRemovedControlId, CImageCore>;

class StandardRemovalTest : public ControlManagerTest {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      ComponentRegistry::RegisterComponentCreator(kRemovedControlId, &Orvic::CreatePlainComponent<CRemovedControl>);
      return true;
    }();
    (void)registered;
    ControlManagerTest::SetUp();
  }
  void TearDown() override {
    ControlManagerTest::TearDown();
    Images().clear();
  }

  // A standard control with a background image, created under parent in the test's scene.
  CRemovedControl* MakeControl(const wchar_t* name, IControl* parent) {
    auto* control = static_cast<CRemovedControl*>(ProductModuleEntries::Get().createComponent(kRemovedControlId, 0));
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return nullptr;
    control->SetInitialRect(RECT{0, 0, 60, 40});
    control->SetScene(&m_scene, &m_host);
    CPropertySetHolder set;
    set->SetDWord(Orvic::kServiceKeyTypeId, kRemovedControlId);
    set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
    set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
    set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
    set->SetString(Orvic::kImageKeyPart, L"bg.png");
    control->SetProperty(set.Get());
    EXPECT_EQ(control->Create(name, parent), 1);
    control->Show(1);
    // The window places the background when it lays the control out.
    const RECT place{0, 0, 60, 40};
    control->SetBackgroundRect(&place);
    return control;
  }

  RecordingLayerScene m_scene;
  RecordingElementHost m_host;
};

TEST_F(StandardRemovalTest, RemovedStandardControlsLeaveNoLayerBehind) {
  CRemovedControl* root = MakeControl(L"Main", nullptr);
  CRemovedControl* child = MakeControl(L"Child", root);
  ASSERT_NE(child, nullptr);
  const int childId = child->GetControlID();
  const int rootId = root->GetControlID();
  RecordingVisualElement extra;
  child->AddElement(&extra, 1, 1, 0);
  ASSERT_NE(child->GetBackground(), nullptr) << "the background is one of the layers";
  ASSERT_EQ(m_scene.layers.size(), 3u) << "two backgrounds and the extra element";

  EXPECT_EQ(m_manager->RemoveControl(childId), 1);  // ends the child
  EXPECT_EQ(m_scene.layers.size(), 1u) << "only the root's background is left";
  EXPECT_EQ(m_manager->GetControl(childId), nullptr);
  EXPECT_EQ(m_manager->FindControlByPath(L"Main\\Child", 0), 0);

  EXPECT_EQ(m_manager->RemoveControl(rootId), 1);
  EXPECT_TRUE(m_scene.layers.empty());
}

// A control with a tip and no TipName follows the default tooltip: switching the default gives
// its tip to the new one and its mouse rests are relayed there.
TEST_F(StandardRemovalTest, SwitchingTheDefaultTooltipRebindsAControlWithoutATipName) {
  CRemovedControl* root = MakeControl(L"Main", nullptr);
  CRemovedControl* x = MakeControl(L"X", root);
  ASSERT_NE(x, nullptr);
  x->SetToolTipText(L"hello");
  const int xId = x->GetControlID();
  RecordingTooltip a, b;
  FakeControlCore aCore, bCore;
  for (auto [tooltip, core, name] : {std::tuple{&a, &aCore, L"TipA"}, std::tuple{&b, &bCore, L"TipB"}}) {
    tooltip->id = m_manager->AddControl(name, root->GetControlID(), tooltip, core);
    ASSERT_NE(tooltip->id, 0);
  }
  const std::string setTip = "SetTip(" + std::to_string(xId) + ",0)";
  const std::string relayed = "RelayMessage(" + std::to_string(xId) + "," + std::to_string(plat::WM_MOUSEHOVER) + ")";

  m_manager->SetDefaultToolTip(&a);
  EXPECT_NE(std::find(a.tipCalls.begin(), a.tipCalls.end(), setTip), a.tipCalls.end());
  m_manager->SetDefaultToolTip(&b);
  EXPECT_NE(std::find(b.tipCalls.begin(), b.tipCalls.end(), setTip), b.tipCalls.end()) << "B holds X's tip";
  EXPECT_EQ(x->GetToolTipControl(), &b);
  a.tipCalls.clear();
  b.tipCalls.clear();
  LRESULT result = 0;
  m_manager->DispatchControlMessage(plat::WM_MOUSEHOVER, 0, 0, &result, xId);
  EXPECT_NE(std::find(b.tipCalls.begin(), b.tipCalls.end(), relayed), b.tipCalls.end());
  EXPECT_EQ(std::find(a.tipCalls.begin(), a.tipCalls.end(), relayed), a.tipCalls.end());

  for (RecordingTooltip* tooltip : {&a, &b}) m_manager->RemoveControl(tooltip->id);
  m_manager->RemoveControl(xId);
  m_manager->RemoveControl(root->GetControlID());
}

}  // namespace
}  // namespace OrvicTest
