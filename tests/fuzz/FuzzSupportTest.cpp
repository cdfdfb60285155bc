// The fuzz entries find leaks and traps only through the footprint check: it must see each
// kind of thing left behind, and nothing when all is given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/xml/XmlDocument.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/ModuleMemory.h"
#include "support/TestServices.h"
#include "targets/FuzzSupport.h"

using namespace Orvic;

namespace {

// Checks that the footprint comparison reports deliberate leaks and stays quiet after balanced
// work. The footprint tests take one footprint, do something, take a second and hand both to
// CheckSameFootprint; its faults reach m_faults through the handler installed in SetUp instead of
// ending the process. The remaining tests cover what a fault does without a handler, and the
// private paths given to files of the fuzz process.
class FuzzSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    OrvicTest::PrepareFuzzProcess();
    // The lambda holds this, so it must not stay installed after the fixture is gone; the handler
    // it replaces is kept for TearDown to put back.
    m_previous = OrvicTest::SetFuzzFailureHandler([this](const std::string& message) { m_faults.push_back(message); });
  }
  void TearDown() override { OrvicTest::SetFuzzFailureHandler(m_previous); }

  std::vector<std::string> m_faults;
  OrvicTest::FuzzFailureHandler m_previous;
};

TEST_F(FuzzSupportTest, FootprintSeesWhatIsLeftBehind) {
  struct Case {
    const char* what;
    const char* reported;  // a word of the fault message
    // Two stages keep the leak alive while it is measured: leave runs between the two footprints,
    // and the function it returns runs only after the checks.
    std::function<std::function<void()>()> leave;  // leaves something behind, answers its clean-up
  };
  const Case cases[] = {
      {"a component made by id", "live components",
       [] {
         IComponent* component = ComponentRegistry::CreateComponent(kXmlDocumentId, 0);
         return std::function<void()>([component] { component->Release(0); });
       }},
      {"a small module block", "small-block",
       [] {
         void* block = Orvic::ModuleNew(40);
         return std::function<void()>([block] { Orvic::ModuleDelete(block); });
       }},
      {"a large module block", "large-block",
       [] {
         void* block = Orvic::ModuleNew(64 * 1024);
         return std::function<void()>([block] { Orvic::ModuleDelete(block); });
       }},
      {"a debug break", "debug break", [] {
         plat::DebugBreak();
         return std::function<void()>([] {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_faults.clear();
    // Taken anew for each case, because the debug break has nothing to undo and its trace must not
    // count against a later case.
    const OrvicTest::ModuleFootprint before = OrvicTest::TakeModuleFootprint();
    const std::function<void()> cleanUp = c.leave();
    OrvicTest::CheckSameFootprint(before, OrvicTest::TakeModuleFootprint(), "probe");
    // A component also holds module blocks: more than one fault may name it.
    ASSERT_FALSE(m_faults.empty());
    EXPECT_TRUE(std::any_of(m_faults.begin(), m_faults.end(),
                            [&](const std::string& f) { return f.find(c.reported) != std::string::npos; }))
        << m_faults[0];
    // Searching backwards from position 0 can only match at the very start, so 0 means the fault
    // begins with the label passed to the check.
    for (const std::string& fault : m_faults) EXPECT_EQ(fault.rfind("probe: ", 0), 0u) << fault;
    cleanUp();
  }
}

TEST_F(FuzzSupportTest, FootprintIsQuietWhenEverythingIsGivenBack) {
  const OrvicTest::ModuleFootprint before = OrvicTest::TakeModuleFootprint();
  {
    IComponent* component = ComponentRegistry::CreateComponent(kXmlDocumentId, 0);
    ASSERT_NE(component, nullptr);
    auto* document = dynamic_cast<IXmlDocument*>(component);
    ASSERT_TRUE(document->LoadXmlText("<a><b/></a>"));
    ASSERT_TRUE(document->FindChild(L"b"));
    ASSERT_TRUE(document->SaveBookmark(L"b"));
    // document is another view of the same object, so this one release covers both pointers. It
    // must come before the second footprint is taken.
    component->Release(0);
    Orvic::ModuleDelete(Orvic::ModuleNew(64 * 1024));
  }
  OrvicTest::CheckSameFootprint(before, OrvicTest::TakeModuleFootprint(), "probe");
  EXPECT_TRUE(m_faults.empty()) << m_faults.front();
}

TEST_F(FuzzSupportTest, WithoutAHandlerAFaultEndsTheProcess) {
  // An empty handler brings back the default reaction. EXPECT_DEATH runs the call in a child
  // process and matches its error output, so this process goes on to TearDown.
  OrvicTest::SetFuzzFailureHandler({});
  EXPECT_DEATH(OrvicTest::ReportFuzzFailure("leak of 1 block"), "orvic fuzz.*leak of 1 block");
}

TEST_F(FuzzSupportTest, TempPathsLieInAPrivateFolder) {
  const std::wstring a = OrvicTest::FuzzTempPath(L"a.ini");
  const std::uint8_t bytes[] = {'[', 'S', ']'};
  ASSERT_TRUE(OrvicTest::WriteFuzzFile(a, bytes, sizeof bytes));
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(plat::ReadWholeFile(a, back));
  EXPECT_EQ(back, std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
  EXPECT_NE(a.find(L"orvic-fuzz-"), std::wstring::npos);
}

}  // namespace
