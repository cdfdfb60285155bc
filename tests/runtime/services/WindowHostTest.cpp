// The native window host on the headless window system: its windows, their class names, the
// routing of their messages to handlers, and what ends with the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orvic/IWindowHost.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "runtime/services/WindowHost.h"
#include "support/DebugCapture.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

// Makes native windows through WindowHost on a headless driver and checks their class names, where
// their messages go and what is left once the host ends. A test passes a RecordingHandler to the
// host, sends messages to the window it gets back, and compares the handler's record and the
// returned results. Class names are built from the driver's tick count, so the clock decides
// whether two windows share a class. Ending a host still sends messages to its handlers, so a
// handler has to live until the host and its windows are gone.
constexpr UINT kProbeMessage = plat::WM_USER + 7;

// Records every message and answers the ones it was told to take.
class RecordingHandler final : public IWindowMessageHandler {
 public:
  struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // What to do with one message: handled is the return value, where 0 passes the message on, and
  // result is stored only when writeResult is set. Keeping the two apart lets a test take a
  // message without writing, or write a result and still decline.
  struct Answer {
    int handled;
    LRESULT result;
    bool writeResult;
  };

  int IsAlive() override { return 1; }
  // Records the message before looking for an answer, so declined messages are counted too. A
  // message without an entry returns 0 and leaves the result alone.
  int OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    seen.push_back({window, message, wParam, lParam});
    const auto found = answers.find(message);
    if (found == answers.end()) return 0;
    if (found->second.writeResult) *result = found->second.result;
    return found->second.handled;
  }

  // Adds up the message over all windows this handler serves; tests that share one handler between
  // windows have to allow for that.
  int Count(UINT message) const {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [message](const Seen& s) { return s.message == message; }));
  }

  // In order of arrival, so back() is the latest message.
  std::vector<Seen> seen;
  std::map<UINT, Answer> answers;
};

// Hosts made with new in these tests are ended by DeleteDirect; the ones made through the factory
// end by Release instead.
struct DirectHostDeleter {
  void operator()(WindowHost* host) const { WindowHost::DeleteDirect(host); }
};
using HostPtr = std::unique_ptr<WindowHost, DirectHostDeleter>;

// The buffer starts zeroed, so a call that writes nothing gives an empty string.
std::wstring WindowText(HWND window) {
  wchar_t text[128] = {};
  plat::GetWindowTextW(window, text, 128);
  return text;
}

std::wstring WindowHostClassOf(HWND window) {
  wchar_t name[128] = {};
  plat::GetClassNameW(window, name, 128);
  return name;
}

// Looks the name up under the process's own module; the lookup succeeds as long as the class is
// registered there, whether or not a window uses it.
bool WindowHostClassExists(const std::wstring& name) {
  plat::WNDCLASSW info;
  return plat::GetClassInfoW(plat::GetModuleHandleW(nullptr), name.c_str(), &info) != FALSE;
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hosts and timer tables live in module memory, which the shared services supply.
    OrvicTest::EnsureSharedServices();
    // The host's log channel registers with a factory module that is already loaded.
    ASSERT_NE(plat::LoadLibraryW(Orvic::kFactoryModuleName), nullptr);
    m_factory = Orvic::FindLoadedFactory();
    ASSERT_NE(m_factory, nullptr);
  }
  // Takes back the masks a test may have set in the factory, so error lines switched on by one
  // test do not show up in the next.
  void TearDown() override { m_factory->SetTraceMasks(kWindowHostId, 0, 0); }

  static HostPtr NewHost() { return HostPtr(new WindowHost()); }

  IComponentFactory* m_factory = nullptr;
  // The clock starts at tick 4321, which gives the name ClassName4321 used throughout. As a
  // fixture member the driver outlives the hosts, which are locals of the test bodies.
  OrvicTest::HeadlessDriver m_driver{4321};
};

// ---------------------------------------------------------------------------------------
// Windows and their classes
// ---------------------------------------------------------------------------------------

TEST_F(WindowHostTest, AMessageWindowIsHiddenParentlessZeroSizedAndNamedAfterItsClass) {
  RecordingHandler handler;
  HostPtr host = NewHost();
  HWND window = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&window, &handler), 1);

  ASSERT_TRUE(plat::IsWindow(window));
  EXPECT_FALSE(plat::IsWindowVisible(window));
  EXPECT_EQ(plat::GetParent(window), nullptr);
  // Starts with ones, so the zeros below show that the call filled it in.
  RECT rect{1, 1, 1, 1};
  ASSERT_TRUE(plat::GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 0);
  EXPECT_EQ(rect.bottom, 0);
  EXPECT_EQ(WindowHostClassOf(window), L"ClassName4321");
  EXPECT_EQ(WindowText(window), L"ClassName4321");
  EXPECT_EQ(std::wstring(host->GetClassName()), L"ClassName4321");
  // The window carries its host, which is how the class's procedure finds the handler.
  EXPECT_EQ(plat::GetWindowLongPtrW(window, plat::GWLP_USERDATA), reinterpret_cast<LONG_PTR>(host.get()));
}

struct TickCase {
  DWORD tick;
  const wchar_t* className;
};

// Kept apart from WindowHostTest because that fixture starts its driver at 4321, while here each
// case needs a start tick of its own.
class WindowHostTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(WindowHostTickTest, TheClassNameCarriesTheTickCountAsASignedNumber) {
  OrvicTest::EnsureSharedServices();
  ASSERT_NE(plat::LoadLibraryW(Orvic::kFactoryModuleName), nullptr);
  // Declared before the host, so it is destroyed after it and is still there when the host ends
  // its window.
  OrvicTest::HeadlessDriver driver(GetParam().tick);
  RecordingHandler handler;
  HostPtr host(new WindowHost());
  HWND window = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&window, &handler), 1);
  EXPECT_EQ(WindowHostClassOf(window), GetParam().className);
  EXPECT_EQ(WindowText(window), GetParam().className);
}

// Both sides of the sign change: 0x7FFFFFFF is the largest positive value, 0x80000000 reads as
// -2147483648 and 0xFFFFFFFF as -1.
INSTANTIATE_TEST_SUITE_P(Ticks, WindowHostTickTest,
                         ::testing::Values(TickCase{0, L"ClassName0"}, TickCase{0x7FFFFFFF, L"ClassName2147483647"},
                                           TickCase{0x80000000, L"ClassName-2147483648"},
                                           TickCase{0xFFFFFFFF, L"ClassName-1"}));

TEST_F(WindowHostTest, WindowsMadeAtDifferentTicksGetTheirOwnClassesAndHandlers) {
  RecordingHandler first;
  RecordingHandler second;
  HostPtr host = NewHost();
  HWND firstWindow = nullptr;
  HWND secondWindow = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&firstWindow, &first), 1);
  // 4321 + 5 = 4326, so the second window gets a class name of its own.
  m_driver.advance(5);
  ASSERT_EQ(host->CreateMessageWindow(&secondWindow, &second), 1);

  EXPECT_EQ(WindowHostClassOf(firstWindow), L"ClassName4321");
  EXPECT_EQ(WindowHostClassOf(secondWindow), L"ClassName4326");
  // Different wParam values show which of the two sends reached which handler.
  plat::SendMessageW(firstWindow, kProbeMessage, 1, 0);
  plat::SendMessageW(secondWindow, kProbeMessage, 2, 0);
  ASSERT_EQ(first.Count(kProbeMessage), 1);
  ASSERT_EQ(second.Count(kProbeMessage), 1);
  EXPECT_EQ(first.seen.back().window, firstWindow);
  EXPECT_EQ(first.seen.back().wParam, 1u);
  EXPECT_EQ(second.seen.back().wParam, 2u);
}

TEST_F(WindowHostTest, AHostWindowTakesTheStylesParentAndRectangle) {
  RecordingHandler handler;
  HostPtr host = NewHost();
  HWND parent = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&parent, &handler), 1);
  // Given as edges, not as a size: the width is 110 - 10 = 100 and the height 70 - 20 = 50. The
  // styles used below add no border, so the client area has the full size.
  const RECT rect{10, 20, 110, 70};
  HWND child = nullptr;
  ASSERT_EQ(host->CreateHostWindow(plat::WS_CHILD | plat::WS_VISIBLE, 0, parent, &rect, &child, &handler), 1);

  EXPECT_EQ(plat::GetParent(child), parent);
  RECT client{};
  ASSERT_TRUE(plat::GetClientRect(child, &client));
  EXPECT_EQ(client.right, 100);
  EXPECT_EQ(client.bottom, 50);
  EXPECT_EQ(host->GetWindowCount(), 2u);
}

// ---------------------------------------------------------------------------------------
// The window procedure
// ---------------------------------------------------------------------------------------

TEST_F(WindowHostTest, AHandlerThatTakesAMessageDecidesTheResult) {
  RecordingHandler handler;
  HostPtr host = NewHost();
  HWND window = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&window, &handler), 1);

  handler.answers[kProbeMessage] = {1, 1234, true};
  EXPECT_EQ(plat::SendMessageW(window, kProbeMessage, 0, 0), 1234);
  // Taken without writing: the result it was offered, 0.
  handler.answers[kProbeMessage] = {5, 0, false};
  // The answer is 5 here, so taking a message does not depend on the value being exactly 1.
  EXPECT_EQ(plat::SendMessageW(window, kProbeMessage, 0, 0), 0);
  // The window's text is the class name; a handler that takes the length request answers it.
  handler.answers[plat::WM_GETTEXTLENGTH] = {1, 99, true};
  // The default procedure would answer 13, the length of ClassName4321, so 99 can only come from
  // the handler.
  EXPECT_EQ(plat::SendMessageW(window, plat::WM_GETTEXTLENGTH, 0, 0), 99);
}

TEST_F(WindowHostTest, AHandlerThatAnswersZeroLeavesTheMessageToTheDefaultProcedure) {
  RecordingHandler handler;
  HostPtr host = NewHost();
  HWND window = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&window, &handler), 1);

  // Even a result it wrote does not count when it answers 0.
  handler.answers[plat::WM_GETTEXTLENGTH] = {0, 99, true};
  EXPECT_EQ(plat::SendMessageW(window, plat::WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(std::wcslen(L"ClassName4321")));
  // The handler was asked once, before the default procedure gave the answer.
  EXPECT_EQ(handler.Count(plat::WM_GETTEXTLENGTH), 1);
}

TEST_F(WindowHostTest, MessagesSentDuringCreationGoToTheDefaultProcedure) {
  RecordingHandler handler;
  HostPtr host = NewHost();
  // A handler that would refuse creation, were it asked.
  handler.answers[plat::WM_NCCREATE] = {1, FALSE, true};
  // FALSE for WM_NCCREATE or -1 for WM_CREATE makes creation fail, so a living window shows that
  // neither answer was used.
  handler.answers[plat::WM_CREATE] = {1, -1, true};
  HWND window = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&window, &handler), 1);
  EXPECT_TRUE(plat::IsWindow(window));
  EXPECT_EQ(handler.Count(plat::WM_NCCREATE), 0);
  EXPECT_EQ(handler.Count(plat::WM_CREATE), 0);
}

// ---------------------------------------------------------------------------------------
// The end of a host
// ---------------------------------------------------------------------------------------

TEST_F(WindowHostTest, EndingTheHostDestroysEachLiveWindowOnceAndUnregistersItsClasses) {
  RecordingHandler kept;
  RecordingHandler destroyedElsewhere;
  HostPtr host = NewHost();
  HWND keptWindow = nullptr;
  HWND goneWindow = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&keptWindow, &kept), 1);
  // Moves the clock so that the second window gets ClassName4322; the end of the host then has two
  // classes to unregister.
  m_driver.advance(1);
  ASSERT_EQ(host->CreateMessageWindow(&goneWindow, &destroyedElsewhere), 1);
  // Destroyed without telling the host, which keeps a handle that no longer names a window.
  ASSERT_TRUE(plat::DestroyWindow(goneWindow));
  ASSERT_EQ(destroyedElsewhere.Count(plat::WM_DESTROY), 1);
  EXPECT_EQ(host->GetWindowCount(), 2u);  // the stale handle stays until the host ends

  // The host has to pass over the stale handle: the WM_DESTROY count of its handler stays at 1
  // below.
  host.reset();
  EXPECT_FALSE(plat::IsWindow(keptWindow));
  // Messages of the destruction still reach the handler.
  EXPECT_EQ(kept.Count(plat::WM_DESTROY), 1);
  EXPECT_EQ(destroyedElsewhere.Count(plat::WM_DESTROY), 1);
  EXPECT_FALSE(WindowHostClassExists(L"ClassName4321"));
  EXPECT_FALSE(WindowHostClassExists(L"ClassName4322"));
}

TEST_F(WindowHostTest, AClassSharedByTwoHostsStaysUntilTheLastOfTheirWindowsIsGone) {
  RecordingHandler handler;
  HostPtr first = NewHost();
  HostPtr second = NewHost();
  HWND firstWindow = nullptr;
  HWND secondWindow = nullptr;
  ASSERT_EQ(first->CreateMessageWindow(&firstWindow, &handler), 1);
  ASSERT_EQ(second->CreateMessageWindow(&secondWindow, &handler), 1);
  // Both windows are made at tick 4321, so the second host meets a class that is already
  // registered and has to use it.
  ASSERT_EQ(WindowHostClassOf(firstWindow), WindowHostClassOf(secondWindow));

  // The class cannot go yet, because a window of the second host still belongs to it.
  first.reset();
  EXPECT_TRUE(WindowHostClassExists(L"ClassName4321"));
  EXPECT_TRUE(plat::IsWindow(secondWindow));
  // The first host is gone, yet the shared class must still route to the handler of the second.
  plat::SendMessageW(secondWindow, kProbeMessage, 0, 0);
  EXPECT_EQ(handler.Count(kProbeMessage), 1);
  second.reset();
  EXPECT_FALSE(WindowHostClassExists(L"ClassName4321"));
}

TEST_F(WindowHostTest, AHostMadeThroughTheFactoryIsPlainAndEndsItsWindowsOnRelease) {
  OrvicTest::ScopedRecordingFactory factory;
  const OrvicTest::ProductModuleEntries& module = OrvicTest::ProductModuleEntries::Get();
  IComponent* first = module.createComponent(kWindowHostId, 0);
  IComponent* second = module.createComponent(kWindowHostId, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two requests give two objects, so the factory does not treat the host as a singleton.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetComponentId(), kWindowHostId);
  EXPECT_EQ(first->GetVersion(), 1);
  second->Release(0);

  auto* host = dynamic_cast<IWindowHost*>(first);
  ASSERT_NE(host, nullptr);
  RecordingHandler handler;
  HWND window = nullptr;
  ASSERT_EQ(host->CreateMessageWindow(&window, &handler), 1);
  // The host ends here, so first and host must not be used any more; the window handle and the
  // handler are all that is left to check.
  first->Release(0);
  EXPECT_FALSE(plat::IsWindow(window));
  EXPECT_EQ(handler.Count(plat::WM_DESTROY), 1);
}

TEST_F(WindowHostTest, ListenersAreFiledOncePerListener) {
  RecordingHandler listener;
  HostPtr host = NewHost();
  host->AddListener(nullptr, 1);
  EXPECT_EQ(host->RemoveListener(nullptr), 0);
  host->AddListener(&listener, 1);
  // The same listener with another number adds no second entry: the first removal answers 1 and
  // the next one 0.
  host->AddListener(&listener, 2);
  EXPECT_EQ(host->RemoveListener(&listener), 1);
  EXPECT_EQ(host->RemoveListener(&listener), 0);
}

// ---------------------------------------------------------------------------------------
// Bad input and failures
// ---------------------------------------------------------------------------------------

TEST_F(WindowHostTest, ANullOutWindowOrHandlerMakesNothing) {
  RecordingHandler handler;
  HostPtr host = NewHost();
  // A marker value, so the test can tell that a refused call leaves the caller's variable alone.
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x5150));
  EXPECT_EQ(host->CreateMessageWindow(nullptr, &handler), 0);
  EXPECT_EQ(host->CreateMessageWindow(&window, nullptr), 0);
  EXPECT_EQ(host->CreateHostWindow(0, 0, nullptr, nullptr, nullptr, &handler), 0);
  EXPECT_EQ(host->CreateHostWindow(0, 0, nullptr, nullptr, &window, nullptr), 0);
  EXPECT_EQ(window, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x5150)));
  EXPECT_EQ(host->GetWindowCount(), 0u);
  EXPECT_EQ(std::wstring(host->GetClassName()), L"");
  // Refusal comes before the class is registered, so a bad call leaves nothing behind.
  EXPECT_FALSE(WindowHostClassExists(L"ClassName4321"));
}

TEST_F(WindowHostTest, AWindowThatCannotBeMadeWritesTheErrorLineAndAnswersZero) {
  // Has to come before the host is made, because a log channel takes its masks when it is
  // constructed. The error bit is set for the debugger and nothing for the file.
  m_factory->SetTraceMasks(kWindowHostId, TraceContext::kErrorBit, 0);
  HostPtr host = NewHost();
  OrvicTest::DebugCapture debug;
  RecordingHandler handler;
  HWND window = nullptr;
  const HWND notAWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7777));
  // A child window needs a parent, so creation fails; the next call fails because its parent is
  // not a window.
  EXPECT_EQ(host->CreateHostWindow(plat::WS_CHILD, 0, nullptr, nullptr, &window, &handler), 0);
  EXPECT_EQ(host->CreateHostWindow(0, 0, notAWindow, nullptr, &window, &handler), 0);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(host->GetWindowCount(), 0u);

  // Thread id, channel id, category and text, as the log channel lays out its lines; each of the
  // two failures writes it once.
  const std::wstring line = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M33][Error]创建窗口失败\n";
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{line, line}));
}

TEST_F(WindowHostTest, ExtremeRectanglesDoNotOverflowTheSize) {
  RecordingHandler handler;
  HostPtr host = NewHost();
  // Edges whose distance does not fit an int (INT_MIN itself is left out: as a position it
  // asks for the default place).
  const RECT rects[] = {{-2000000000, -2000000000, 2000000000, 2000000000},
                        {2000000000, 2000000000, -2000000000, -2000000000}};
  // The first rectangle is 2000000000 + 2000000000 = 4000000000 wide, above the int maximum of
  // 2147483647; the second gives the same distance with a minus sign.
  for (const RECT& rect : rects) {
    HWND window = nullptr;
    const int made = host->CreateHostWindow(0, 0, nullptr, &rect, &window, &handler);
    // Whether such a window can be made is left open; the return value and the handle only have to
    // agree.
    EXPECT_EQ(made != 0, window != nullptr);
  }
}

}  // namespace
