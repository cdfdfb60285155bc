// The leak report at unload, seen from outside: each case runs this test program again as a
// child process with one of the child bodies below, and reads what its debug output (standard
// error, as no sink is installed there) says after the program has ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/RecordingComponent.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/ModuleState.h"

using namespace Orvic;

namespace {

using OrvicTest::ProductModuleEntries;
using OrvicTest::TRecordingComponent;

using Leaky = TRecordingComponent<0x7E000601>;
using SharedOne = TRecordingComponent<0x7E000602>;

// The child's filter picks a single test, so this summary text is fixed. Its position in the
// output marks the point where the test program itself was done.
const char* const kEndOfTests = "[  PASSED  ] 1 test.";
// The report has this line above and below its entries, so one complete report adds two to a count
// of it.
const char* const kRule = "Orvic[Error]:=================================================================\n";
// The text stops before the number. A case can append "1\n" to check one exact count, or search
// for it as it stands to find reports of whatever count.
const char* const kFoundLeak = "Orvic[Error]:Found leak Orvic components. Count:";

// The function-local static runs the lambda once per process, so each child body can call this
// first without registering an ID twice.
void RegisterUnloadCreators() {
  static const bool registered = [] {
    OrvicTest::EnsureSharedServices();
    ComponentRegistry::RegisterComponentCreator(Leaky::kComponentId, &Orvic::CreatePlainComponent<Leaky>);
    ComponentRegistry::RegisterComponentCreator(SharedOne::kComponentId, &Orvic::CreateSingletonComponent<SharedOne>);
    return true;
  }();
  (void)registered;
}

// The exit code stays -1 when the child could not be started and is also -1 when it did not exit
// normally, so a check for 0 covers both.
struct ChildRun {
  int exitCode = -1;
  std::string output;
};

// Takes the body's name without its DISABLED_ prefix and blocks until the child has ended.
// Standard error is merged into the pipe, so the position of a report relative to printed lines
// can be compared.
ChildRun RunChild(const std::string& body) {
  // The link is resolved here, in this process; inside the shell command the same path would name
  // the shell.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The child leaks on purpose; the leak checker of a sanitizer build must not fail it.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + self + "' --gtest_filter=RegistryUnloadChild.DISABLED_" +
                              body + " --gtest_also_run_disabled_tests 2>&1";
  ChildRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  // The pipe is drained to its end before pclose waits for the child, as a child with much to say
  // would otherwise block on a full pipe.
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, got);
  int status = ::pclose(pipe);
  // Only a normal exit has a meaningful exit status; a child ended by a signal is turned into -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Counts matches that do not overlap, since the search resumes behind each match. The searched
// text must hold at least one character, because its length is what moves the search forward.
int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// Builds the expected entry for one component. ID 0x7E000601, creator 0x55 and pointer 0x7f00 give
// "ComponentID:0x7e000601 CreatorID:0x00000055 Pointer:0x0000000000007f00" behind the error
// prefix. The line is 84 characters long and fits the buffer.
std::string LeakLine(std::uint32_t id, std::uint32_t creatorId, std::uintptr_t pointer) {
  char line[128];
  std::snprintf(line, sizeof line, "Orvic[Error]:ComponentID:0x%08x CreatorID:0x%08x Pointer:0x%016llx\n", id, creatorId,
                static_cast<unsigned long long>(pointer));
  return line;
}

// ---------------------------------------------------------------------------------------
// Child bodies: run only inside a child process started by the cases below.
// ---------------------------------------------------------------------------------------

TEST(RegistryUnloadChild, DISABLED_LeakOneComponent) {
  RegisterUnloadCreators();
  // The second argument is the creator ID that the parent expects to read back in the report. The
  // reference is never released, which is the leak.
  IComponent* leaked = ProductModuleEntries::Get().createComponent(Leaky::kComponentId, 0x55);
  ASSERT_NE(leaked, nullptr);
  // The address differs from run to run, so the child tells it to the parent, in hexadecimal
  // without a prefix.
  std::printf("leaked=%llx\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(leaked)));
  // Standard output is fully buffered on a pipe while standard error is not; the flush keeps this
  // line ahead of anything reported later.
  std::fflush(stdout);
}

// Shutting down explicitly, with two components alive, gives the registry two occasions to report
// them: this call and the end of the process.
TEST(RegistryUnloadChild, DISABLED_LeakTwoThenShutDown) {
  RegisterUnloadCreators();
  ProductModuleEntries::Get().createComponent(Leaky::kComponentId, 1);
  ProductModuleEntries::Get().createComponent(Leaky::kComponentId, 2);
  ProductModuleEntries::Get().shutdownRegistry();
}

// The question is asked after the shutdown while the component still lives, so the answer has to
// come from what is alive and not from the registry being open.
TEST(RegistryUnloadChild, DISABLED_LeakOneShutDownThenAsk) {
  RegisterUnloadCreators();
  ProductModuleEntries::Get().createComponent(Leaky::kComponentId, 3);
  ProductModuleEntries::Get().shutdownRegistry();
  std::printf("can-unload-after-shutdown=%d alive=%d\n", ProductModuleEntries::Get().canUnloadNow(),
              Orvic::GetModuleAlive());
  std::fflush(stdout);
}

TEST(RegistryUnloadChild, DISABLED_ReleaseEverything) {
  RegisterUnloadCreators();
  // Asked before the first component is created, so the answer describes a module that has done
  // nothing but register its creators.
  std::printf("can-unload-at-start=%d\n", ProductModuleEntries::Get().canUnloadNow());
  std::fflush(stdout);
  OrvicTest::ScopedRecordingFactory factory;
  ProductModuleEntries::Get().createComponent(Leaky::kComponentId, 0)->Release(0);
}

TEST(RegistryUnloadChild, DISABLED_LeaveTheSingletonToTheFactory) {
  RegisterUnloadCreators();
  const ProductModuleEntries& module = ProductModuleEntries::Get();
  HMODULE factoryModule = plat::LoadLibraryW((plat::Utf8ToWide(ORVIC_BIN_DIR) + L"/GaxFact.dll").c_str());
  ASSERT_NE(factoryModule, nullptr);
  module.setFactoryModule(factoryModule);
  IComponent* shared = module.createComponent(SharedOne::kComponentId, 0);
  ASSERT_NE(shared, nullptr);
  TOrvicPtr<ISingletonRegistry> registry;
  ASSERT_TRUE(registry);
  // Finding the very same object in the singleton registry shows that the registry knows it. This
  // body then ends without releasing it.
  ASSERT_EQ(registry->FindSingleton(SharedOne::kComponentId), shared);
  std::printf("registered\n");
  std::fflush(stdout);
}

// ---------------------------------------------------------------------------------------
// Cases
// ---------------------------------------------------------------------------------------

TEST(RegistryUnload, ALeakedComponentIsReportedOnceAfterTheProgramEnds) {
  ChildRun run = RunChild("LeakOneComponent");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::size_t pointerAt = run.output.find("leaked=");
  ASSERT_NE(pointerAt, std::string::npos) << run.output;
  // The offset 7 skips "leaked=", and the base 16 conversion stops at the line break behind the
  // digits.
  std::uintptr_t pointer = std::stoull(run.output.substr(pointerAt + 7), nullptr, 16);

  // The report is matched as one unbroken text, so a further entry, another order or a missing
  // closing rule would each make the count 0.
  const std::string report = std::string(kRule) + kFoundLeak + "1\n" + LeakLine(Leaky::kComponentId, 0x55, pointer) + kRule;
  EXPECT_EQ(Count(run.output, report), 1) << run.output;
  // Unload comes after the test program's last word, and the report still finds its entry:
  // the live map outlives the module's static destruction.
  EXPECT_GT(run.output.find(report), run.output.find(kEndOfTests)) << run.output;
}

TEST(RegistryUnload, ShutdownThenUnloadReportsOnce) {
  ChildRun run = RunChild("LeakTwoThenShutDown");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, std::string(kFoundLeak) + "2\n"), 1) << run.output;
  // Searched without a number, so a second report with another count, such as 0, would be noticed
  // too.
  EXPECT_EQ(Count(run.output, kFoundLeak), 1) << run.output;
  EXPECT_EQ(Count(run.output, kRule), 2) << run.output;
  EXPECT_EQ(Count(run.output, "Orvic[Error]:ComponentID:"), 2) << run.output;
}

TEST(RegistryUnload, AskingAfterShutdownAnswersFromTheMapAndReportsOnce) {
  ChildRun run = RunChild("LeakOneShutDownThenAsk");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The 0 is fixed because the component is still alive. The text ends at "alive=" so that the
  // number behind it is left open.
  EXPECT_EQ(Count(run.output, "can-unload-after-shutdown=0 alive="), 1) << run.output;
  // The shutdown's report is the only one: the question did not bring the lock back, so the
  // unload finds the registry closed.
  EXPECT_EQ(Count(run.output, std::string(kFoundLeak) + "1\n"), 1) << run.output;
  EXPECT_EQ(Count(run.output, kRule), 2) << run.output;
  // The report comes from the shutdown call itself, so it stands before the line that the child
  // prints afterwards.
  EXPECT_LT(run.output.find(kFoundLeak), run.output.find("can-unload-after-shutdown")) << run.output;
}

TEST(RegistryUnload, AFreshModuleHoldsNothingAndReportsNothingWhenEverythingWasReleased) {
  ChildRun run = RunChild("ReleaseEverything");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "can-unload-at-start=1\n"), 1) << run.output;
  // A filter that matches no test also exits with 0, so this line is needed to show that the body
  // really ran.
  EXPECT_EQ(Count(run.output, kEndOfTests), 1) << run.output;
  // The bare prefix covers more than leak reports: no other error line may appear either.
  EXPECT_EQ(Count(run.output, "Orvic[Error]"), 0) << run.output;
}

TEST(RegistryUnload, SingletonsTheFactoryReleasesAtExitAreNoLeak) {
  ChildRun run = RunChild("LeaveTheSingletonToTheFactory");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "registered\n"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "Orvic[Error]"), 0) << run.output;
}

}  // namespace
