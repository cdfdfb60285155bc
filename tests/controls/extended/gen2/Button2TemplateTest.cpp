// The second-generation template as the button carries it: the "UnImplemented!" lines of the
// operations it does not offer, its ids, custom data, the platform capture and the fades.
#include <functional>
#include <string>
#include <vector>

#include "Button2Fixture.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Checks the parts of the button that come from its template: operations it does not offer, ids
// and custom data, mouse capture and fades. An operation not offered returns 0 or null where it
// has a result and logs one line built from the control's full name and a fixed word, so the tests
// clear the logger, make the call and compare the text. That line needs the library context the
// button got at creation; without it nothing is logged. Capture is followed both in the platform
// and in the manager, and fades through the animator and the painted pixels.
std::wstring FullNameOf(IControlManager* manager, int id) {
  wchar_t name[260] = {};
  manager->GetControlFullName(id, name, 260);
  return name;
}

// Keeps the texts and drops the levels, so whole logs can be compared as one vector. The level is
// checked only in the Move2 test.
std::vector<std::wstring> LoggedTexts(const Orvic::Host::CConsoleLogger& logger) {
  std::vector<std::wstring> texts;
  for (const auto& line : logger.GetLines()) texts.push_back(line.text);
  return texts;
}

TEST_F(Button2Test, Move2LogsOneLineAtLevelZeroAndMovesNothing) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  RECT before{};
  Control(id)->GetRect(&before, 0);
  // Cleared after the first GetRect, so the single line counted below can come only from Move2.
  Logger().Clear();
  Control(id)->Move2(Control(m_root), 0, 5, 7);
  RECT after{};
  Control(id)->GetRect(&after, 0);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  const auto lines = Logger().GetLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, L"Control:(" + FullNameOf(m_manager, id) + L") Function(Move2) UnImplemented!");
  EXPECT_EQ(lines[0].level, 0);
  // Without this an empty name on both sides would still let the text comparison pass.
  EXPECT_NE(FullNameOf(m_manager, id), L"");
}

TEST_F(Button2Test, EveryOperationNotOfferedWritesItsOwnWord) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  IControl* button = Control(id);
  CPropertySetHolder set;
  wchar_t buffer[16] = {};
  // The word is the name expected in the log line. The calls check their own results where there
  // are any, and capture the test's locals by reference, so they must run while the test is still
  // in scope.
  struct Case {
    const wchar_t* word;
    std::function<void()> call;
  };
  const std::vector<Case> cases = {
      {L"SetParent", [&] { button->SetParent(Control(m_root)); }},
      {L"GetProperty", [&] { EXPECT_EQ(button->GetProperty(set.Get()), 0); }},
      {L"Move3", [&] { button->Move3(nullptr, 0, 1, 1); }},
      {L"Move2", [&] { button->Move2(nullptr, 0, 1, 1); }},
      {L"SetToolTipText", [&] { button->SetToolTipText(L"tip"); }},
      {L"ShowToolTip", [&] { button->ShowToolTip(); }},
      {L"SendUIEvent", [&] { button->SendUIEvent(set.Get()); }},
      {L"DisableFadeEffect", [&] { button->DisableFadeEffect(1); }},
      {L"GetDataSource", [&] { EXPECT_EQ(button->GetDataSource(buffer, 16), 0); }},
      {L"ResizeByChildren", [&] { button->ResizeByChildren(1); }},
      {L"SetCustomCursorID", [&] { button->SetCustomCursorID(3); }},
      {L"SetAnchor", [&] { EXPECT_EQ(button->SetAnchor(0, 0, 0, 0, 0.f, 0.f), 0); }},
      {L"RemoveAnchor", [&] { EXPECT_EQ(button->RemoveAnchor(0), 0); }},
      {L"ClearAllAnchor", [&] { EXPECT_EQ(button->ClearAllAnchor(), 0); }},
      {L"SetControlSize", [&] { EXPECT_EQ(button->SetControlSize(0, 1.f, 1.f), 0); }},
      {L"UpdateWidgetPos", [&] { button->UpdateWidgetPos(0); }},
      {L"Clone", [&] { EXPECT_EQ(button->Clone(Control(m_root)), 0); }},
      {L"GetScriptFuncName", [&] { EXPECT_EQ(button->GetScriptFuncName(41), nullptr); }},
      // The two-argument form reports under the same word.
      {L"ResizeByChildren", [&] { button->ResizeByChildren(1, 1); }},
  };
  const std::wstring name = FullNameOf(m_manager, id);
  for (const Case& c : cases) {
    Logger().Clear();
    c.call();
    // Comparing with a one-element vector also rules out a second line, for instance from an
    // operation that calls another one not offered.
    EXPECT_EQ(LoggedTexts(Logger()),
              std::vector<std::wstring>{L"Control:(" + name + L") Function(" + c.word + L") UnImplemented!"})
        << std::wstring(c.word);
  }
}

TEST_F(Button2Test, WithoutAContextTheOperationsNotOfferedWriteNothing) {
  // Made straight from the module's factory, with no creation set, so the button never receives a
  // library context. The calls must cope with that and stay silent.
  IComponent* component = ProductModuleEntries::Get().createComponent(Orvic::kButton2CtrlId, 0);
  auto* button = dynamic_cast<IButton*>(component);
  ASSERT_NE(button, nullptr);
  Logger().Clear();
  button->Move2(nullptr, 0, 1, 1);
  button->ResizeByChildren(1, 1);
  button->SetAnchor(0, 0, 0, 0, 0.f, 0.f);
  EXPECT_TRUE(Logger().GetLines().empty());
  EXPECT_EQ(button->GetCaption(), nullptr);
  // No manager knows this button, so the test gives up its own reference.
  component->Release(0);
}

TEST_F(Button2Test, IdsAreTheButtonsAndCustomDataReadsBack) {
  const int id = MakeButton({{L"CustomData", L"7"}});
  ASSERT_NE(id, 0);
  IControl* button = Control(id);
  EXPECT_EQ(dynamic_cast<IComponent*>(button)->GetComponentId(), Orvic::kButton2CtrlId);
  EXPECT_EQ(button->GetTypeID(), Orvic::kButton2CtrlId);
  EXPECT_EQ(button->GetCustomData(), 7);
  // A negative value must come back with its sign.
  button->SetCustomData(-12);
  EXPECT_EQ(button->GetCustomData(), -12);
}

TEST_F(Button2Test, CaptureTakesTheHostWindowAndReleasesOnlyItsOwnPlatformCapture) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  IControl* button = Control(id);
  const HWND host = button->GetHostWindow();
  ASSERT_NE(host, nullptr);
  button->SetCapture();
  EXPECT_EQ(plat::GetCapture(), host);
  // Taking the capture sets two records: the platform's names the host window, the manager's names
  // the control within it.
  EXPECT_EQ(m_manager->GetCaptureControl(), id);
  button->ReleaseCapture();
  EXPECT_EQ(plat::GetCapture(), nullptr);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);

  // Another window's capture stays when the button lets go.
  plat::WNDCLASSW wc{};
  wc.lpfnWndProc = &plat::DefWindowProcW;
  wc.lpszClassName = L"Button2OtherWindow";
  plat::RegisterClassW(&wc);
  const HWND otherWindow = plat::CreateWindowExW(0, wc.lpszClassName, L"", plat::WS_POPUP, 0, 0, 10, 10, nullptr,
                                                 nullptr, nullptr, nullptr);
  ASSERT_NE(otherWindow, nullptr);
  plat::SetCapture(otherWindow);
  button->SetCapture();
  // The other window takes the capture back behind the manager's back, so the two records now
  // disagree: the manager still names the button while the platform names the other window.
  plat::SetCapture(otherWindow);
  // Releasing clears the manager's record in either case, but gives up the platform's capture only
  // if the host window still holds it. Otherwise it would take the capture from a window that has
  // nothing to do with the button.
  button->ReleaseCapture();
  EXPECT_EQ(plat::GetCapture(), otherWindow);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  // The test set this capture itself, so it lets go before destroying the window.
  plat::ReleaseCapture();
  plat::DestroyWindow(otherWindow);
}

TEST_F(Button2Test, TheFadesComeFromTheCore) {
  const int id = MakeButton({{L"Background", L"COLOR:RGB:255,255,255;"}});
  ASSERT_NE(id, 0);
  Orvic::CTButton2Ctrl* button = Button2(id);
  // The animator does not exist until the first fade asks for one, so code that reads it must
  // expect null.
  ASSERT_EQ(button->GetFadeAnimator(), nullptr);
  const HWND window = WindowOf(m_root)->GetHwnd();
  // The button covers x from 20 to 120 and y from 10 to 50 by the fixture's defaults, so this
  // point lies well inside it.
  const POINT inside{50, 30};
  ASSERT_EQ(SettledPixel(window, inside), kButton2White);
  button->FadeShow(1, 300);
  ASSERT_NE(button->GetFadeAnimator(), nullptr);
  EXPECT_EQ(button->GetFadeAnimator()->GetAlpha(), 0) << "a fade in starts from nothing";
  // The UI clock moves the fade on: half way the button lies over the root, half seen.
  const std::uint32_t halfWay = SettledPixel(window, inside, 150);
  EXPECT_GT(button->GetFadeAnimator()->GetAlpha(), 0);
  EXPECT_LT(button->GetFadeAnimator()->GetAlpha(), 255);
  // White at partial alpha over the root's colour must match neither of the two.
  EXPECT_NE(halfWay, kButton2White);
  EXPECT_NE(halfWay, kButton2RootColor);
  // The two waits add up to 550, past the fade's length of 300, so the button is opaque again and
  // the animator has stopped.
  EXPECT_EQ(SettledPixel(window, inside, 400), kButton2White) << "the fade ended";
  EXPECT_FALSE(button->GetFadeAnimator()->IsRunning());
}

}  // namespace
}  // namespace OrvicTest
