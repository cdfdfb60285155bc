// The dialog control as a layout makes it: the windowed dialog (289) in a layered window of its
// own painting a nine-part background whose corners are see-through, the windowless twin
// (829) under a windowed container, their size limits, placement, moving by the caption, the
// modal loop and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "LayoutFixture.h"
#include "canvas/GaxCanvasModule.h"
#include "controls/basic/dialog/CTDialogCore.h"
#include "host/imaging/ImageFixtures.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IDialog.h"
#include "platform/User.h"

namespace OrvicTest {
namespace {

// Pixels as the layered window shows them (0xAARRGGBB).
constexpr std::uint32_t kCentreColour = 0xFF2080C0u;
constexpr std::uint32_t kEdgeColour = 0xFF40A040u;
constexpr int kCorner = 8;

bool Among(std::span<const std::uint32_t> ids, std::uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class DialogTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    plat::SetCursorPos(0, 0);
  }
  void TearDown() override {
    ControlLayoutTest::TearDown();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
  }

  // Real images: the imaging module decodes them and the canvas module draws them.
  void UseRealImages() {
    m_extraRoute = [](std::uint32_t id) -> IComponent* {
      if (Among(OrvicHost::ImagingModuleIds(), id)) return OrvicHost::CreateImagingModuleComponent(id);
      if (Among(OrvicHost::CanvasModuleIds(), id)) return OrvicHost::CreateCanvasModuleComponent(id);
      return nullptr;
    };
  }
  // Writes a PNG of one RGBA colour into the test's own folder; its absolute path.
  std::wstring WritePng(const char* name, int width, int height, std::uint32_t rgba) {
    if (m_folder.empty()) {
      m_folder = std::filesystem::temp_directory_path() /
                 ("orvic_dialog_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(m_folder);
    }
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << EncodePng(FilledPixels(width, height, rgba), true);
    return path.wstring();
  }

  int MakeDialog(std::uint32_t type, IControl* parent, const Properties& more) {
    Properties texts;
    for (const auto& entry : Properties{{L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"120"}, {L"Height", L"90"}}) {
      const bool given = std::any_of(more.begin(), more.end(),
                                     [&](const auto& m) { return std::wstring(m.first) == entry.first; });
      if (!given) texts.push_back(entry);
    }
    texts.insert(texts.end(), more.begin(), more.end());
    const int id = CreateControl(type, (L"Dlg" + std::to_wstring(++m_dialogs)).c_str(), parent, texts);
    // As the library does after creating a control.
    if (id != 0) m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, id);
    return id;
  }
  // A windowless dialog of 120 x 90 at (10, 10) under a windowed container root.
  int MakeWinless(const Properties& more = {}) {
    if (m_root == 0) m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"300"}});
    if (m_root == 0) return 0;
    Properties texts = {{L"CreateType", L"winless"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return MakeDialog(kDialogCtrlId, Control(m_root), texts);
  }
  IDialog* Dialog(int id) { return dynamic_cast<IDialog*>(Control(id)); }
  CTDialogCore* Core(int id) { return CoreOf<CTDialogCore>(id); }
  RECT RectOf(int id) {
    RECT rect{};
    Control(id)->GetRect(&rect, 0);
    return rect;
  }
  LRESULT Send(int id, UINT message, int x = 0, int y = 0) {
    LRESULT result = 0;
    const LPARAM point = static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (x & 0xFFFF));
    m_manager->DispatchControlMessage(message, 0, point, &result, id);
    return result;
  }

  std::filesystem::path m_folder;
  int m_root = 0;
  int m_dialogs = 0;
};

// ---------------------------------------------------------------------------------------
// Creation and painting
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, ALayeredDialogShowsItsNinePartBackgroundWithSeeThroughCorners) {
  UseRealImages();
  const std::wstring corner = WritePng("corner.png", kCorner, kCorner, 0x00000000u);
  const std::wstring edge = WritePng("edge.png", kCorner, kCorner, 0x40A040FFu);
  const std::wstring centre = WritePng("centre.png", kCorner, kCorner, 0x2080C0FFu);
  const std::wstring background = L"9IMAGES:" + corner + L";" + edge + L";" + corner + L";" + edge + L";" + centre +
                                  L";" + edge + L";" + corner + L";" + edge + L";" + corner + L";Stretch";
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"LayeredWindow", L"1"}, {L"Background", background.c_str()}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(static_cast<IComponent*>(Control(id))->GetComponentId(), kDialogCtrlId);
  ASSERT_NE(Dialog(id), nullptr);
  ASSERT_NE(m_manager->GetControlWindow(id), nullptr) << "the dialog has its own window";

  const auto capture = Present(WindowOf(id));
  ASSERT_TRUE(capture.has_value()) << "the window is layered";
  ASSERT_EQ(capture->size.cx, 120);
  ASSERT_EQ(capture->size.cy, 90);
  for (const POINT at : {POINT{0, 0}, POINT{119, 0}, POINT{0, 89}, POINT{119, 89}, POINT{kCorner - 1, kCorner - 1}})
    EXPECT_EQ(Pixel(*capture, at.x, at.y) >> 24, 0u) << "corner pixel " << at.x << "," << at.y << " is see-through";
  EXPECT_EQ(Pixel(*capture, 60, 45), kCentreColour) << "the centre";
  EXPECT_EQ(Pixel(*capture, 60, 2), kEdgeColour) << "the top edge";
  EXPECT_EQ(Pixel(*capture, 2, 45), kEdgeColour) << "the left edge";
}

TEST_F(DialogTest, ADialogWithoutBackgroundIsAGreyPanel) {
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"LayeredWindow", L"1"}});
  ASSERT_NE(id, 0);
  const auto capture = Present(WindowOf(id));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 0, 0), 0xFFC0C0C0u);
  EXPECT_EQ(Pixel(*capture, 60, 45), 0xFFC0C0C0u);
}

TEST_F(DialogTest, CreateTypeWinlessMakesTheWindowlessTwinWithoutWindowOperations) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  EXPECT_EQ(static_cast<IComponent*>(Control(id))->GetComponentId(), kWinlessDialogCtrlId);
  EXPECT_EQ(Control(id)->GetTypeID(), kDialogCtrlId);
  EXPECT_EQ(m_manager->GetControlWindow(id), nullptr);
  ASSERT_NE(Core(id), nullptr);
  EXPECT_EQ(Core(id)->IsWindowed(), 0);
  EXPECT_EQ(Dialog(id)->EnableSysMenuItem(0xF060, FALSE), 0);
  EXPECT_EQ(Dialog(id)->SetWindowPos(nullptr, 1, 2, 3, 4, 0), 0);
}

struct LimitCase {
  const wchar_t* name;
  const wchar_t* value;
  SIZE min;
  SIZE max;
};

TEST_F(DialogTest, SizeLimitsBelowOneBecomeOneAndAMaximumBelowItsMinimumIsRaised) {
  const LimitCase cases[] = {
      {L"MinWidth", L"0", {1, 30}, {1024, 768}},
      {L"MinWidth", L"500", {500, 30}, {1024, 768}},
      {L"MinWidth", L"2000", {2000, 30}, {2000, 768}},
      {L"MaxHeight", L"-4", {100, 30}, {1024, 30}},
      {L"MinHeight", L"900", {100, 900}, {1024, 900}},
  };
  for (const LimitCase& c : cases) {
    const int id = MakeWinless({{c.name, c.value}});
    ASSERT_NE(id, 0) << c.name;
    const SIZE min = Core(id)->GetMinSize();
    const SIZE max = Core(id)->GetMaxSize();
    EXPECT_EQ(min.cx, c.min.cx) << c.name << "=" << c.value;
    EXPECT_EQ(min.cy, c.min.cy) << c.name << "=" << c.value;
    EXPECT_EQ(max.cx, c.max.cx) << c.name << "=" << c.value;
    EXPECT_EQ(max.cy, c.max.cy) << c.name << "=" << c.value;
  }
}

TEST_F(DialogTest, InitPositionIsComparedExactly) {
  const std::pair<const wchar_t*, int> cases[] = {
      {L"center", kDialogInitCenter}, {L"fullscreen", kDialogInitFullScreen}, {L"reserve", kDialogInitReserve},
      {L"Center", kDialogInitNone},   {L"", kDialogInitNone}};
  for (const auto& [text, mode] : cases) {
    const int id = MakeWinless({{L"InitPosition", text}});
    ASSERT_NE(id, 0);
    EXPECT_EQ(Core(id)->GetInitPosition(), mode) << "\"" << std::wstring(text).size() << "\"";
  }
}

TEST_F(DialogTest, AnExtraDragRectOutsideTheDialogIsRefused) {
  const int id = MakeWinless({{L"ExtraDragRect", L"[0,40,20,60][30,40"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->GetExtraDragRectCount(), 1u) << "the incomplete group ends the list";
  EXPECT_EQ(Dialog(id)->AddExtraDragRect(200, 200, 300, 300), 0);
  EXPECT_EQ(Core(id)->GetExtraDragRectCount(), 1u);
  EXPECT_EQ(Dialog(id)->AddExtraDragRect(100, 80, 300, 300), 1) << "clipped to the dialog";
  Dialog(id)->ClearExtraDragRects();
  EXPECT_EQ(Core(id)->GetExtraDragRectCount(), 0u);
}

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, AWindowlessDialogCentresInItsHost) {
  const int id = MakeWinless({{L"InitPosition", L"center"}});
  ASSERT_NE(id, 0);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, (400 - 120) / 2);
  EXPECT_EQ(rect.top, (300 - 90) / 2);
  EXPECT_EQ(rect.right - rect.left, 120);
}

TEST_F(DialogTest, ATopLevelDialogCentresInTheWorkAreaByItsSizeAlone) {
  m_driver.set_work_area(RECT{100, 0, 900, 600});
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"InitPosition", L"center"}});
  ASSERT_NE(id, 0);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, (800 - 120) / 2) << "the work area's own left is not added";
  EXPECT_EQ(rect.top, (600 - 90) / 2);
  RECT window{};
  plat::GetWindowRect(m_manager->GetControlWindow(id), &window);
  EXPECT_EQ(window.left, rect.left) << "the window follows";
}

TEST_F(DialogTest, MoveToCenterBeforeCreationDoesNothing) {
  auto* control = dynamic_cast<IDialog*>(m_creator->CreateControlComponent([&] {
    static CPropertySetHolder set;
    set->SetDWord(Orvic::kServiceKeyTypeId, kDialogCtrlId);
    return set.Get();
  }()));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->MoveToCenter(), 0);
  m_creator->ReleaseControlComponent(control);
}

// ---------------------------------------------------------------------------------------
// Moving by the caption, window states
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, DraggingTheCaptionMovesAWindowlessDialog) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  RECT screen{};
  Control(id)->GetRect(&screen, 1);
  plat::SetCursorPos(screen.left + 20, screen.top + 5);
  Send(id, plat::WM_LBUTTONDOWN, 20, 5);
  EXPECT_EQ(Core(id)->IsMoving(), 1);
  plat::SetCursorPos(screen.left + 35, screen.top + 12);
  Send(id, plat::WM_MOUSEMOVE, 35, 12);
  plat::SetCursorPos(screen.left + 45, screen.top + 32);
  Send(id, plat::WM_MOUSEMOVE, 35, 12);
  Send(id, plat::WM_LBUTTONUP, 35, 12);
  EXPECT_EQ(Core(id)->IsMoving(), 0);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, 10 + 25);
  EXPECT_EQ(rect.top, 10 + 27);
  EXPECT_EQ(rect.right - rect.left, 120) << "the size stays";
  EXPECT_EQ(m_manager->GetCaptureControl(), 0) << "the capture is released";
}

TEST_F(DialogTest, AnExtraDragRectMovesTheDialogLikeItsCaption) {
  const int id = MakeWinless({{L"ExtraDragRect", L"[0,60,40,90]"}});
  ASSERT_NE(id, 0);
  RECT screen{};
  Control(id)->GetRect(&screen, 1);
  plat::SetCursorPos(screen.left + 5, screen.top + 70);
  Send(id, plat::WM_LBUTTONDOWN, 5, 70);
  EXPECT_EQ(Core(id)->IsMoving(), 1);
  plat::SetCursorPos(screen.left + 15, screen.top + 60);
  Send(id, plat::WM_MOUSEMOVE, 15, 60);
  Send(id, plat::WM_LBUTTONUP, 15, 60);
  EXPECT_EQ(RectOf(id).left, 20);
  EXPECT_EQ(RectOf(id).top, 0);
}

TEST_F(DialogTest, APressBelowTheCaptionOrOnAMaximisedDialogDoesNotMove) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Send(id, plat::WM_LBUTTONDOWN, 20, 50);
  EXPECT_EQ(Core(id)->IsMoving(), 0) << "below the caption";
  Send(id, plat::WM_LBUTTONUP, 20, 50);
  EXPECT_EQ(Dialog(id)->Maximize(), kDialogStateInitial);
  const RECT maximised = RectOf(id);
  EXPECT_EQ(maximised.left, 0);
  EXPECT_EQ(maximised.right, 400) << "fills its parent";
  EXPECT_EQ(maximised.bottom, 300);
  Send(id, plat::WM_LBUTTONDOWN, 20, 5);
  EXPECT_EQ(Core(id)->IsMoving(), 0) << "maximised";
  Send(id, plat::WM_LBUTTONUP, 20, 5);
  Dialog(id)->Restore();
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateRestored);
  const RECT restored = RectOf(id);
  EXPECT_EQ(restored.left, 10);
  EXPECT_EQ(restored.right, 130);
}

TEST_F(DialogTest, MinimisingShrinksToAStripAtZeroForNegativeAnswersAndRestoreBringsItBack) {
  const int id = MakeWinless({{L"CaptionHeight", L"24"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Dialog(id)->MinimizeToPos(), kDialogStateInitial);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateMinimized);
  const RECT strip = RectOf(id);
  EXPECT_EQ(strip.right - strip.left, 150);
  EXPECT_EQ(strip.bottom - strip.top, 24);
  EXPECT_GE(strip.left, 0);
  EXPECT_GE(strip.top, 0);
  Dialog(id)->Restore();
  const RECT back = RectOf(id);
  EXPECT_EQ(back.left, 10);
  EXPECT_EQ(back.bottom, 100);
}

TEST_F(DialogTest, AWindowedDialogLeavesTheWindowStatesToItsWindow) {
  const int id = MakeDialog(kDialogCtrlId, nullptr, {});
  ASSERT_NE(id, 0);
  const HWND window = m_manager->GetControlWindow(id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Dialog(id)->Maximize(), kDialogStateInitial);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateMaximized);
  EXPECT_NE(plat::IsZoomed(window), 0) << "the window is maximised";
  Dialog(id)->Restore();
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateRestored);
  EXPECT_EQ(plat::IsZoomed(window), 0);
}

TEST_F(DialogTest, DoubleClickingTheCaptionMaximisesAndRestoresWithTheSizeBox) {
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  Send(id, plat::WM_LBUTTONDBLCLK, 40, 5);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateInitial) << "the top 10 pixels belong to the size box";
  Send(id, plat::WM_LBUTTONDBLCLK, 40, 15);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateMaximized);
  Send(id, plat::WM_LBUTTONDBLCLK, 40, 15);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateRestored);
}

TEST_F(DialogTest, ADialogFollowsTheControlItNamesInMoveWith) {
  const int first = MakeWinless();
  ASSERT_NE(first, 0);
  const int follower = MakeDialog(kDialogCtrlId, Control(m_root),
                                  {{L"CreateType", L"winless"}, {L"XOffset", L"200"}, {L"MoveWith", L"Dlg1"}});
  ASSERT_NE(follower, 0);
  EXPECT_EQ(Core(follower)->GetMoveWithId(), first);
  const RECT moved{40, 30, 160, 120};
  Control(first)->SetRect(&moved);
  const RECT rect = RectOf(follower);
  EXPECT_EQ(rect.left, 200 + 30) << "keeps its offset from the followed dialog";
  EXPECT_EQ(rect.top, 10 + 20);
  Control(first)->Show(FALSE);
  EXPECT_EQ(Control(follower)->IsVisible(), 0) << "hides with it";
  Control(first)->Show(TRUE);
  EXPECT_EQ(Control(follower)->IsVisible(), 1) << "shows with it";
}

TEST_F(DialogTest, TwoDialogsNamingEachOtherDoNotFollowMutually) {
  const int first = MakeWinless();
  ASSERT_NE(first, 0);
  const int second = MakeDialog(kDialogCtrlId, Control(m_root), {{L"CreateType", L"winless"}, {L"MoveWith", L"Dlg1"}});
  ASSERT_NE(second, 0);
  CPropertySetHolder set;
  set->SetString(kPropDialogMoveWith, L"Dlg2");
  Control(first)->SetProperty(set.Get());
  EXPECT_EQ(Core(second)->GetMoveWithId(), first);
  EXPECT_EQ(Core(first)->GetMoveWithId(), 0) << "the second one applied does not follow";
}

// ---------------------------------------------------------------------------------------
// The size box
// ---------------------------------------------------------------------------------------

class DialogSizeBoxTest : public DialogTest {
 protected:
  // Drags from a point in dialog coordinates by (dx, dy) in steps, as the mouse would.
  void Drag(int id, POINT from, int dx, int dy, int steps = 4) {
    RECT screen{};
    Control(id)->GetRect(&screen, 1);
    const POINT start{screen.left + from.x, screen.top + from.y};
    plat::SetCursorPos(start.x, start.y);
    Send(id, plat::WM_LBUTTONDOWN, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
      plat::SetCursorPos(start.x + dx * i / steps, start.y + dy * i / steps);
      LRESULT result = 0;
      m_manager->DispatchControlMessage(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 0, &result, id);
    }
    Send(id, plat::WM_LBUTTONUP, from.x, from.y);
  }
};

TEST_F(DialogSizeBoxTest, TheZonesAreLookedUpInOrder) {
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  const std::pair<POINT, int> cases[] = {
      {{2, 40}, 0},  {{117, 40}, 1}, {{60, 2}, 2},  {{60, 87}, 3}, {{2, 2}, 4},
      {{117, 2}, 5}, {{2, 87}, 6},   {{117, 87}, 7}, {{60, 40}, -1}};
  for (const auto& [point, zone] : cases) EXPECT_EQ(Core(id)->ZoneAt(point), zone) << point.x << "," << point.y;
}

TEST_F(DialogSizeBoxTest, DraggingTheBottomRightCornerResizesBothSizes) {
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  Drag(id, POINT{117, 87}, 20, 16);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.right - rect.left, 140);
  EXPECT_EQ(rect.bottom - rect.top, 106);
  EXPECT_EQ(rect.left, 10) << "the left edge stays";
  EXPECT_EQ(rect.top, 10);
}

TEST_F(DialogSizeBoxTest, ACornerAtMinWidthKeepsResizingTheHeightOnly) {
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  Drag(id, POINT{117, 87}, -60, 60, 60);
  const RECT rect = RectOf(id);
  EXPECT_GE(rect.right - rect.left, 100) << "never below MinWidth";
  EXPECT_LT(rect.right - rect.left, 120);
  EXPECT_GT(rect.bottom - rect.top, 90 + 30) << "the height kept following past the width's limit";
}

TEST_F(DialogSizeBoxTest, WithMinWidthOneTheWidthHasNoLowerLimit) {
  const int id = MakeWinless({{L"SizeBox", L"1"}, {L"MinWidth", L"1"}});
  ASSERT_NE(id, 0);
  Drag(id, POINT{117, 40}, -100, 0, 50);
  EXPECT_EQ(RectOf(id).right - RectOf(id).left, 20);
}

TEST_F(DialogSizeBoxTest, DockLeftMakesTheLeftEdgeAndCornersInert) {
  // No caption: a press in the top-left corner would also start a move.
  const int id = MakeWinless({{L"SizeBox", L"1"}, {L"Dock", L"left"}, {L"CaptionHeight", L"0"}});
  ASSERT_NE(id, 0);
  for (const POINT from : {POINT{2, 40}, POINT{2, 2}, POINT{2, 87}}) {
    Drag(id, from, -5, 0);
    EXPECT_EQ(RectOf(id).left, 10) << from.x << "," << from.y;
  }
  Drag(id, POINT{117, 40}, 10, 0);
  EXPECT_EQ(RectOf(id).right, 140) << "the right edge still resizes";
}

// ---------------------------------------------------------------------------------------
// The modal loop and closing
// ---------------------------------------------------------------------------------------

IDialog* g_timerDialog = nullptr;
int g_timerValue = 0;
UINT g_timerMessage = 0;
IControlManager* g_timerManager = nullptr;
int g_timerId = 0;

void EndFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  if (g_timerMessage == 0)
    g_timerDialog->EndModal(g_timerValue);
  else if (g_timerMessage == plat::WM_QUIT)
    plat::PostQuitMessage(g_timerValue);
  else
    g_timerManager->DispatchControlMessage(g_timerMessage, 0, 0, nullptr, g_timerId);
}

class DialogModalTest : public DialogTest {
 protected:
  void Arm(int id, UINT message, int value) {
    g_timerDialog = Dialog(id);
    g_timerManager = m_manager;
    g_timerId = id;
    g_timerMessage = message;
    g_timerValue = value;
    plat::SetTimer(nullptr, 0, 50, &EndFromTimer);
  }
};

TEST_F(DialogModalTest, EndModalEndsTheLoopWithItsValueAndRemovesTheMask) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Control(id)->Show(FALSE);
  Arm(id, 0, 7);
  EXPECT_EQ(Dialog(id)->DoModal(), 7);
  EXPECT_EQ(Core(id)->IsModal(), 0);
  EXPECT_EQ(Control(id)->IsVisible(), 0) << "hidden when the loop ends";
}

TEST_F(DialogModalTest, ClosingAModalDialogWithoutHandlerEndsTheLoopWithZero) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Arm(id, plat::WM_CLOSE, 0);
  EXPECT_EQ(Dialog(id)->DoModal(), 0);
  EXPECT_EQ(Core(id)->IsModal(), 0);
}

TEST_F(DialogModalTest, AQuitMessageEndsTheModalLoopAndStillReachesTheHostLoop) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Arm(id, plat::WM_QUIT, 3);
  EXPECT_EQ(Dialog(id)->DoModal(), 0);
  plat::MSG msg{};
  EXPECT_EQ(plat::GetMessageW(&msg, nullptr, 0, 0), 0) << "the host's loop sees a quit too";
}

TEST_F(DialogModalTest, EndModalOnADialogThatIsNotModalDoesNothing) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Dialog(id)->EndModal(5);
  EXPECT_EQ(Control(id)->IsVisible(), 1);
}

TEST_F(DialogTest, ClosingAModelessDialogHidesIt) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  ASSERT_EQ(Control(id)->IsVisible(), 1);
  EXPECT_EQ(Send(id, plat::WM_CLOSE), 0) << "nobody kept it open";
  EXPECT_EQ(Control(id)->IsVisible(), 0);
}

// A handler that answers OnDialogClose by leaving its answer in the event's set.
struct CloseAnswer final : IControlEventListener {
  int answer = 0;
  int heard = 0;
  void OnEvent(int, std::uint32_t, IPropertySet* set) override {
    ++heard;
    set->SetInt(kSetKeyDialogCloseAnswer, answer);
  }
};

TEST_F(DialogTest, AHandlerAnsweringTrueKeepsTheDialogOpen) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  CloseAnswer keep;
  keep.answer = 1;
  ASSERT_NE(m_manager->GetControlCore(id)->AddEventListener(kEventKeyDialogClose, &keep), 0);
  EXPECT_EQ(Send(id, plat::WM_CLOSE), 1);
  EXPECT_EQ(keep.heard, 1);
  EXPECT_EQ(Control(id)->IsVisible(), 1) << "kept open";
  keep.answer = 0;
  EXPECT_EQ(Send(id, plat::WM_CLOSE), 0);
  EXPECT_EQ(Control(id)->IsVisible(), 0);
  m_manager->GetControlCore(id)->RemoveEventListener(kEventKeyDialogClose, &keep);
}

}  // namespace
}  // namespace OrvicTest
