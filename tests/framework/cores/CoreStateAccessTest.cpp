// The cores keep their state private: a core derived from them changes it only through the
// protected verbs and reads it through the accessors. The checks run in the derived core's own
// context, where protected members would be reachable and private ones are not.
#include <gtest/gtest.h>

#include <memory>

#include "ControlCoreBaseTestRig.h"
#include "framework/cores/ControlCore2Reporters.h"
#include "framework/cores/StandardControlCore.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A derived core that tries the base's members directly, and otherwise uses the verbs. A member
// is tried by naming it as a pointer to member, which any direct write needs too: for a
// private one the check answers false without a word from the compiler (a member access
// expression would print a hint towards the accessor on every build).
class CVerbCore : public CTestCore {
 public:
  template <class T>
  static constexpr bool WritesIdDirectly() { return requires { &T::m_nControlId; }; }
  template <class T>
  static constexpr bool WritesPendingSetDirectly() { return requires { &T::m_pPendingProps; }; }
  template <class T>
  static constexpr bool WritesServicesDirectly() { return requires { &T::m_services; }; }
  template <class T>
  static constexpr bool WritesStateBitsDirectly() { return requires { &T::m_stateBits; }; }
  template <class T>
  static constexpr bool WritesOwnerDirectly() { return requires { &T::m_pOwner; }; }
  // Guards the checks above: a protected member of the probe's own base is reachable here.
  template <class T>
  static constexpr bool ReachesProtectedVerb() { return requires(T& core) { core.AssignControlId(1); }; }

  static constexpr bool TouchesBaseState() {
    return WritesIdDirectly<CVerbCore>() || WritesPendingSetDirectly<CVerbCore>() ||
           WritesServicesDirectly<CVerbCore>() || WritesStateBitsDirectly<CVerbCore>() ||
           WritesOwnerDirectly<CVerbCore>();
  }
  static constexpr bool ReachesVerbs() { return ReachesProtectedVerb<CVerbCore>(); }

  // What a reading chain does, through the verbs only.
  void ApplyLikeAReadingChain() {
    SetStateBit(kStateDisableDblClick, 1);
    SetStateBit(kStateShowTip, 0);
    SetOwnCursorId(7);
    SetLayoutContext(42);
    ApplyDataSource(L"scores");
  }
};

class CSecondGenerationProbe : public ControlCore2Reporters {
 public:
  template <class T>
  static constexpr bool WritesIdDirectly() { return requires { &T::m_nControlId; }; }
  template <class T>
  static constexpr bool WritesContextDirectly() { return requires { &T::m_pContext; }; }
  template <class T>
  static constexpr bool ReachesAccessor() { return requires(T& core) { core.NodeTree(); }; }
  static constexpr bool TouchesBaseState() {
    return WritesIdDirectly<CSecondGenerationProbe>() || WritesContextDirectly<CSecondGenerationProbe>();
  }
  static constexpr bool ReachesAccessors() { return ReachesAccessor<CSecondGenerationProbe>(); }
};

class CStandardProbe : public StandardControlCore {
 public:
  template <class T>
  static constexpr bool WritesBackgroundDirectly() { return requires { &T::m_pBackground; }; }
  template <class T>
  static constexpr bool WritesFadeDirectly() { return requires { &T::m_bFadeEnabled; }; }
  template <class T>
  static constexpr bool ReachesAccessor() { return requires(T& core) { core.BackgroundImage(); }; }
  static constexpr bool TouchesOwnState() {
    return WritesBackgroundDirectly<CStandardProbe>() || WritesFadeDirectly<CStandardProbe>();
  }
  static constexpr bool ReachesAccessors() { return ReachesAccessor<CStandardProbe>(); }
};

static_assert(CVerbCore::ReachesVerbs() && !CVerbCore::TouchesBaseState());
static_assert(CSecondGenerationProbe::ReachesAccessors() && !CSecondGenerationProbe::TouchesBaseState());
static_assert(CStandardProbe::ReachesAccessors() && !CStandardProbe::TouchesOwnState());

constexpr std::uint32_t kVerbControlId = 0x7E001002;
using CVerbControl = TControlImpl<IControl, kVerbControlId, CVerbCore>;

class CoreStateAccess : public ControlCoreFixture {};

TEST_F(CoreStateAccess, TheVerbsChangeWhatThePublicOperationsAnswer) {
  static const bool registered = [] {
    ComponentRegistry::RegisterComponentCreator(kVerbControlId, &Orvic::CreatePlainComponent<CVerbControl>);
    return true;
  }();
  (void)registered;
  auto* control = static_cast<CVerbControl*>(ProductModuleEntries::Get().createComponent(kVerbControlId, 0));
  ASSERT_NE(control, nullptr);
  const std::unique_ptr<CVerbControl, void (*)(CVerbControl*)> release(control, [](CVerbControl* c) { c->Release(0); });
  CPropertySetHolder services;
  services->SetDWord(Orvic::kServiceKeyTypeId, kVerbControlId);
  services->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
  services->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&m_tree));
  services->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
  control->SetProperty(services.Get());
  ASSERT_EQ(control->Create(L"verbs", nullptr), 1) << "Create assigns the id through the verb";
  EXPECT_NE(control->GetControlID(), 0);

  control->ApplyLikeAReadingChain();
  EXPECT_EQ(control->GetDisableDblClick(), 1);
  EXPECT_EQ(control->GetShowTip(), 0);
  EXPECT_EQ(control->GetCustomCursorID(), 7);
  wchar_t source[16] = {};
  EXPECT_EQ(control->GetDataSource(source, 16), 1);
  EXPECT_STREQ(source, L"scores");
  CPropertySetHolder context;
  context->SetInt(Orvic::kServiceKeyLayoutContext, 0);
  control->GetProperty(context.Get());
  EXPECT_EQ(context->GetInt(Orvic::kServiceKeyLayoutContext, 0), 42);
}

}  // namespace
}  // namespace OrvicTest
