// The native tree (1116) restored by the UI library: the tree view child window it makes and
// configures, the tree-view messages behind each ITree operation, the refused operations and
// their log lines, focus, resizing and release, and the clicks that fire its item events; and
// the page painted headless with the image list's icons and the labels in the library's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/lists/native_tree/CTNativeTreeCtrl.h"
#include "controls/lists/native_tree/CTTreeCore.h"
#include "framework/cores/ControlMessage.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IImageList.h"
#include "orvic/IImageListData.h"
#include "orvic/ITree.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Gdi.h"
#include "platform/TreeView.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/text_elements/TextElementServices.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A tree-view message (or a right press) as the tree view received it, with the records it
// pointed at copied.
struct NativeTreeSeen {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // Copied only for TVM_INSERTITEMW; for other messages it stays empty. The pszText inside the
  // copy still points into the sender's memory, so read the label from text instead.
  plat::TVINSERTSTRUCTW insert;
  std::wstring text;
};

// What the recording tree view class saw; the class procedure of the platform's tree view.
std::vector<NativeTreeSeen>* g_nativeTreeSeen = nullptr;
// Set in SetUp from the platform's class, before a window of the recording class exists; the
// recording procedure calls it without a null check.
plat::WNDPROC g_nativeTreeSystemProc = nullptr;

// Records first and forwards afterwards, so the list keeps arrival order: a message that the
// platform's procedure sends to the same window while handling another comes after the one that
// caused it.
LRESULT NativeTreeRecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Both ends are included, and the test is purely numeric: a message numbered between them is
  // recorded even if no test names it. Tests that compare whole sequences therefore fail on an
  // unexpected extra message too.
  const bool treeMessage = msg >= plat::TVM_DELETEITEM && msg <= plat::TVM_SETITEMW;
  if (g_nativeTreeSeen != nullptr && (treeMessage || msg == plat::WM_RBUTTONDOWN)) {
    NativeTreeSeen seen{msg, wParam, lParam, {}, {}};
    // The lParam is a pointer only for an insert, so it is dereferenced for that message alone and
    // only when it is not null.
    if (msg == plat::TVM_INSERTITEMW && lParam != 0) {
      seen.insert = *reinterpret_cast<const plat::TVINSERTSTRUCTW*>(lParam);
      // The sender's buffer need not outlive the send, so the characters are copied now; a null
      // pszText leaves text empty.
      if (seen.insert.item.pszText != nullptr) seen.text = seen.insert.item.pszText;
    }
    g_nativeTreeSeen->push_back(seen);
  }
  return g_nativeTreeSystemProc(hwnd, msg, wParam, lParam);
}

// The focus messages the control's own window receives.
std::vector<UINT>* g_nativeTreeParentFocus = nullptr;
// The procedure displaced from the control's window when a focus test installs
// NativeTreeParentProc. The replacement stays installed to the end of the test, so this must stay
// set while that window lives.
plat::WNDPROC g_nativeTreeParentProc = nullptr;

// Only the recording is switched by g_nativeTreeParentFocus; forwarding goes on when the list is
// null, so the window keeps working after a test stops counting.
LRESULT NativeTreeParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_nativeTreeParentFocus != nullptr && (msg == plat::WM_SETFOCUS || msg == plat::WM_KILLFOCUS))
    g_nativeTreeParentFocus->push_back(msg);
  return plat::CallWindowProcW(g_nativeTreeParentProc, hwnd, msg, wParam, lParam);
}

// Icons as the BMP files hold them (RGBA) and as the tree view shows them (0xAARRGGBB).
constexpr std::uint32_t kNativeTreeRedRgba = 0xE02020FFu;
constexpr std::uint32_t kNativeTreeBlueRgba = 0x2020E0FFu;
// The same red with alpha moved from the lowest byte to the highest: 0xE02020FF in the file reads
// back as 0xFFE02020 on the screen.
constexpr std::uint32_t kNativeTreeRedShown = 0xFFE02020u;
constexpr std::uint32_t kNativeTreeBlueShown = 0xFF2020E0u;
constexpr std::uint32_t kNativeTreeBackgroundShown = 0xFFFFFFE0u;  // RGB 255,255,224

// Fixture that restores a small page from a layout file and puts a recording procedure beneath the
// tree view, so that a test can compare what ITree answers with the messages that really arrived.
// Restore must succeed before Core, TreeWindow or OnTree is of use.
class NativeTreeTest : public LibraryLayoutTest {
 protected:
  // Calls ControlLayoutTest's SetUp by name, so a SetUp in LibraryLayoutTest does not run; the
  // library is made here instead, after the name table and the image files have been written.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The Type names in Restore's page are looked up by these entries, so a control type added to
    // that layout needs its entry here as well.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ImageList' ID='1118'/>"
                  "<UIClass Name='NativeTree' ID='1116'/></UIComponentID>");
    WriteHostFile("res/a.bmp", EncodeBmp24(FilledPixels(16, 16, kNativeTreeRedRgba)));
    WriteHostFile("res/b.bmp", EncodeBmp24(FilledPixels(16, 16, kNativeTreeBlueRgba)));
    // Starts with the two letters of a bitmap's signature but has no valid header after them, so
    // loading has to fail on the content and not on a missing file.
    WriteHostFile("res/corrupt.bmp", "BM this is no bitmap");
    MakeLibrary();
    TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    const std::wstring resources = HostDir() + L"res/";
    // The layout and AddImage name images without a directory, as in "a.bmp"; this root makes them
    // resolve to the files written to res/ above.
    config->SetResRootPath(resources.c_str());
    // A tree view class of the application's own, found before the platform's: it records
    // the tree-view messages and passes everything on to the platform's procedure.
    plat::WNDCLASSW system;
    // The platform's class has to be read before the recording class of the same name is
    // registered. A later lookup could return the recording class, and its procedure would then
    // forward to itself without end.
    ASSERT_TRUE(plat::GetClassInfoW(nullptr, plat::kTreeViewClassName, &system));
    g_nativeTreeSystemProc = system.lpfnWndProc;
    plat::WNDCLASSW recording;
    recording.style = system.style;
    recording.lpfnWndProc = &NativeTreeRecordingProc;
    recording.lpszClassName = plat::kTreeViewClassName;
    ASSERT_NE(plat::RegisterClassW(&recording), 0);
    // Recording starts before a page is restored, so the messages sent while the tree view is
    // created are in the list as well.
    g_nativeTreeSeen = &m_seen;
  }
  // The pointers are cleared before the base class tears down, so messages from windows that end
  // there are not recorded, and no global is left pointing at the members of a finished fixture.
  void TearDown() override {
    g_nativeTreeSeen = nullptr;
    g_nativeTreeParentFocus = nullptr;
    LibraryLayoutTest::TearDown();
  }
  // Builds the element by plain joining without escaping, so a value must hold no quote, ampersand
  // or angle bracket.
  static std::string Prop(const char* name, const std::string& value) {
    return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
  }
  // A page of 200 x 160 at the screen's origin with a native tree of 150 x 120 at (10, 10);
  // with an image list "Icons" of the two 16 x 16 files before it when asked.
  ITree* Restore(bool withImageList, const std::string& more = "") {
    // Two semicolons separate the files. Their order gives the image indexes the tests use: a.bmp,
    // the red one, is 0 and b.bmp, the blue one, is 1.
    const std::string list = "<UIObject Type=\"ImageList\" Name=\"Icons\"><Properties>" + Prop("ImageWidth", "16") +
                             Prop("ImageHeight", "16") + Prop("Images", "a.bmp;;b.bmp") + "</Properties></UIObject>";
    WriteHostFile("config/layout/native_tree_page.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
                      Prop("CreateType", "win") + Prop("XOffset", "0") + Prop("YOffset", "0") + Prop("Width", "200") +
                      Prop("Height", "160") + Prop("Background", "COLOR:RGB:255,255,255;") + "</Properties><Children>" +
                      (withImageList ? list : "") + "<UIObject Type=\"NativeTree\" Name=\"Tree\"><Properties>" +
                      Prop("XOffset", "10") + Prop("YOffset", "10") + Prop("Width", "150") + Prop("Height", "120") +
                      Prop("Background", "COLOR:RGB:255,255,224;") + Prop("TextColor", "RGB:64,0,0") +
                      (withImageList ? Prop("ImageList", "Icons") : "") + Prop("OnTreeSelectItem", "OnSelect") +
                      Prop("OnTreeDBClickItem", "OnDoubleClick") + more +
                      "</Properties></UIObject></Children></UIObject></OrvicUILayout>");
    // A failed restore answers null, which the ASSERT_NE after the call in each test turns into a
    // stop.
    if (m_lib->RestoreFromFile(L"native_tree_page.xml", 0) == 0) return nullptr;
    // Kept for Core and TreeWindow, which look the control up by this id.
    m_treeId = Find(L"Tree");
    return dynamic_cast<ITree*>(m_lib->GetControl(m_treeId));
  }
  // Looks the control up anew on each call and keeps no pointer. An id that finds no control, or
  // one of another class, gives null, since dynamic_cast of a null pointer is null.
  CTTreeCore* Core() {
    auto* wrapper = dynamic_cast<CTNativeTreeCtrl*>(m_lib->GetControl(m_treeId));
    return wrapper != nullptr ? wrapper->Core() : nullptr;
  }
  HWND TreeWindow() { return Core() != nullptr ? Core()->GetTreeWindow() : nullptr; }
  // Message numbers in arrival order, for tests that compare an entire exchange and not just
  // single counts.
  std::vector<UINT> SeenMessages() const {
    std::vector<UINT> messages;
    for (const NativeTreeSeen& seen : m_seen) messages.push_back(seen.message);
    return messages;
  }
  std::size_t CountSeen(UINT message) const {
    std::size_t count = 0;
    for (const NativeTreeSeen& seen : m_seen) count += seen.message == message ? 1 : 0;
    return count;
  }
  // Appends the item after its siblings and uses one index for both the normal and the selected
  // image. The answer is the new item's handle, or 0 when the insert was refused.
  std::uint32_t Add(ITree* tree, const wchar_t* text, int image = 0, std::uint32_t parent = kTreeRootHandle,
                    std::uint32_t data = 0) {
    return tree->InsertTextItem(text, image, image, data, parent, kTreeInsertLast, 1);
  }
  // A window's rectangle in its parent's client coordinates.
  static RECT PlacedInParent(HWND window) {
    // GetWindowRect answers screen coordinates, so the parent's client origin is subtracted. With
    // the control at (10, 10) on a page at the screen's origin, 10,10,160,130 becomes 0,0,150,120.
    RECT placed{};
    plat::GetWindowRect(window, &placed);
    POINT origin{0, 0};
    plat::ClientToScreen(plat::GetParent(window), &origin);
    plat::OffsetRect(&placed, -origin.x, -origin.y);
    return placed;
  }
  // The screen point of a client point of the tree view.
  POINT OnTree(int x, int y) {
    POINT point{x, y};
    plat::ClientToScreen(TreeWindow(), &point);
    return point;
  }
  std::vector<std::wstring> LoggedTexts() {
    std::vector<std::wstring> texts;
    for (const auto& line : Logger().GetLines()) texts.push_back(line.text);
    return texts;
  }

  // 0 until Restore has found the tree.
  int m_treeId = 0;
  std::vector<NativeTreeSeen> m_seen;
  std::vector<UINT> m_parentFocus;
};

// The key and reserved operations are the wrapper's own: they are declared in the wrapper, not
// inherited from the forwarding level, so they cannot reach the core.
static_assert(std::is_same_v<decltype(&CTNativeTreeCtrl::GetItemKey),
                             BOOL (CTNativeTreeCtrl::*)(std::uint32_t, wchar_t*, int)>);
// The type of a pointer to member names the class that declares the member. Were SetItemKey merely
// inherited, decltype would give a pointer to a member of the base class, and the comparison would
// fail at compile time.
static_assert(std::is_same_v<decltype(&CTNativeTreeCtrl::SetItemKey),
                             BOOL (CTNativeTreeCtrl::*)(std::uint32_t, const wchar_t*)>);
static_assert(std::is_same_v<decltype(&CTNativeTreeCtrl::FindItemByKey),
                             std::uint32_t (CTNativeTreeCtrl::*)(const wchar_t*)>);
static_assert(std::is_same_v<decltype(&CTNativeTreeCtrl::ReservedA), int (CTNativeTreeCtrl::*)(int, int)>);
static_assert(std::is_same_v<decltype(&CTNativeTreeCtrl::ReservedB), int (CTNativeTreeCtrl::*)(int, int)>);
static_assert(std::is_same_v<decltype(&CTNativeTreeCtrl::RefreshItems), void (CTNativeTreeCtrl::*)()>);
static_assert(std::is_same_v<decltype(&CTNativeTreeCtrl::SetFocus), void (CTNativeTreeCtrl::*)()>);

// Runs one table of calls against a live tree view. Each must answer 0, write exactly its own log
// line or none, and leave the recorded message list empty.
TEST_F(NativeTreeTest, OperationsATreeViewCannotServeAreRefusedMostWithALogLine) {
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  // A real item, so that a refusal below cannot be put down to a bad handle.
  const std::uint32_t item = Add(tree, L"one");
  ASSERT_NE(item, 0u);
  struct Case {
    const char* what;
    // Flags, handles and pointers are all widened to one integer type, so a single comparison with
    // 0 serves the entire table.
    std::function<std::uintptr_t()> call;
    const wchar_t* line;  // null: silent
  };
  // Holds a known text before GetItemKey is given it, so the check after the loop can tell that
  // the refused call wrote nothing.
  wchar_t key[8] = L"k";
  const Case cases[] = {
      {"InsertItem", [&] { return tree->InsertItem(0xFF, L"x", 0, 0, 0, kTreeRootHandle, kTreeInsertLast, 1); },
       L"CTTreeCore::InsertItem Can't not support colorful item"},
      {"SetItemFile", [&] { return tree->SetItemFile(item, L"a.bmp"); }, L"CTTreeCore::SetItemFile Can't not use file path"},
      {"SetItemTextColor", [&] { return tree->SetItemTextColor(item, 0xFF); },
       L"CTTreeCore::SetItemTextColor Can't not support colorful item"},
      {"IsItemExpanding", [&] { return tree->IsItemExpanding(item); },
       L"CTTreeCore::IsItemExpanding Can't not support Getting Item Expanding State"},
      {"Expand", [&] { return tree->Expand(item, 1); }, L"CTTreeCore::Expand Can't not support Expanding function"},
      {"MoveAfterItem", [&] { return tree->MoveAfterItem(item, item); },
       L"CTTreeCore::MoveAfterItem Can't not support MoveAfterItem function"},
      {"MoveToFirst", [&] { return tree->MoveToFirst(item, kTreeRootHandle); },
       L"CTTreeCore::MoveToFirst Can't not support MoveToFirst function"},
      {"GetItemPtr", [&] { return reinterpret_cast<std::uintptr_t>(tree->GetItemPtr(item)); },
       L"CTTreeCore::GetItemPtr Can't not support GetItemPtr function"},
      {"GetReplaceItemPtr", [&] { return reinterpret_cast<std::uintptr_t>(tree->GetReplaceItemPtr()); },
       L"CTTreeCore::GetReplaceItemPtr Can't not support GetReplaceItemPtr function"},
      {"MoveToLast", [&] { return tree->MoveToLast(item, kTreeRootHandle); }, nullptr},
      {"FindItemByData", [&] { return tree->FindItemByData(0); }, nullptr},
      {"GetItemKey", [&] { return tree->GetItemKey(item, key, 8); }, nullptr},
      {"SetItemKey", [&] { return tree->SetItemKey(item, L"k"); }, nullptr},
      {"FindItemByKey", [&] { return tree->FindItemByKey(L"k"); }, nullptr},
      {"ReservedA", [&] { return static_cast<std::uintptr_t>(tree->ReservedA(1, 2)); }, nullptr},
      {"ReservedB", [&] { return static_cast<std::uintptr_t>(tree->ReservedB(1, 2)); }, nullptr},
      {"RefreshItems", [&] { tree->RefreshItems(); return std::uintptr_t{0}; }, nullptr},
  };
  for (const Case& c : cases) {
    // Both records are emptied before each call; otherwise the line or message of an earlier case
    // would count against the next one.
    Logger().Clear();
    m_seen.clear();
    EXPECT_EQ(c.call(), 0u) << c.what;
    // The whole log is compared, so a second line fails just as a missing one does; a null line
    // asks for an empty log.
    const std::vector<std::wstring> expected = c.line != nullptr ? std::vector<std::wstring>{c.line}
                                                                 : std::vector<std::wstring>{};
    EXPECT_EQ(LoggedTexts(), expected) << c.what;
    if (c.line != nullptr) {
      EXPECT_TRUE(Logger().Contains(c.line, 0)) << c.what << ": level 0";
    }
    EXPECT_TRUE(m_seen.empty()) << c.what << " sends nothing to the tree view";
  }
  EXPECT_EQ(std::wstring(key), L"k");
}

// Covers the tree that names no image list: the child window exists, but it is neither subclassed
// nor configured, and the insert and set operations answer 0 without a message.
TEST_F(NativeTreeTest, WithoutAnImageListNoItemGoesInAndTheTreeViewKeepsItsOwnLook) {
  ITree* tree = Restore(false);
  ASSERT_NE(tree, nullptr);
  const HWND view = TreeWindow();
  ASSERT_TRUE(plat::IsWindow(view));
  EXPECT_EQ(Add(tree, L"one"), 0u);
  // The handle 1 stands for no inserted item. The return value alone would not tell a refusal by
  // the core from one by the tree view, so the loop below also checks that no TVM_SETITEMW was
  // sent.
  EXPECT_EQ(tree->SetItemText(1, L"x"), 0);
  EXPECT_EQ(tree->SetItemData(1, 5), 0);
  EXPECT_EQ(tree->SetItemImage(1, 1, 1), 0);
  // The window still has the class procedure, here the recording one, so the core has not put its
  // own in front.
  EXPECT_EQ(plat::GetWindowLongPtrW(view, plat::GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&NativeTreeRecordingProc))
      << "not subclassed";
  for (UINT message : {plat::TVM_SETIMAGELIST, plat::TVM_SETBKCOLOR, plat::TVM_SETTEXTCOLOR, plat::TVM_INSERTITEMW,
                       plat::TVM_SETITEMW})
    EXPECT_EQ(CountSeen(message), 0u) << std::hex << message;
  // A COLORREF keeps red in the lowest byte: 255,255,224 from the layout becomes 0x00E0FFFF, and
  // the text's 64,0,0 becomes 0x00000040.
  EXPECT_EQ(Core()->GetBackgroundColor(), 0x00E0FFFFu) << "stored all the same";
  EXPECT_EQ(Core()->GetTextColor(), 0x00000040u);

  // Focus reaches the tree view, but its focus messages stay away from the control's window.
  const HWND parent = plat::GetParent(view);
  g_nativeTreeParentProc = reinterpret_cast<plat::WNDPROC>(
      plat::SetWindowLongPtrW(parent, plat::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeTreeParentProc)));
  g_nativeTreeParentFocus = &m_parentFocus;
  m_lib->GetControl(m_treeId)->SetFocus();
  EXPECT_EQ(plat::GetFocus(), view);
  // Without the core's procedure in front there is nothing to pass the focus messages on, so the
  // control's window sees none although the tree view has the focus.
  EXPECT_EQ(std::count(m_parentFocus.begin(), m_parentFocus.end(), plat::WM_SETFOCUS), 0);
  g_nativeTreeParentFocus = nullptr;
}

// Counterpart of the test without an image list: the same layout with a list named makes the core
// subclass the tree view and send its three configuring messages.
TEST_F(NativeTreeTest, WithAnImageListCreationSubclassesAndConfiguresTheTreeViewOnce) {
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  const HWND view = TreeWindow();
  ASSERT_TRUE(plat::IsWindow(view));
  const HWND parent = plat::GetParent(view);
  EXPECT_EQ(parent, tree->GetHostWindow());
  // The complete style word is compared, so a bit added or dropped at creation fails here.
  EXPECT_EQ(static_cast<DWORD>(plat::GetWindowLongPtrW(view, plat::GWL_STYLE)), 0x56000007u);
  EXPECT_EQ(PlacedInParent(view), (RECT{0, 0, 150, 120}));
  EXPECT_EQ(plat::GetWindowLongPtrW(view, plat::GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CTTreeCore::TreeWindowProc));
  // The core keeps the procedure it displaced in the window's user data. That slot is therefore
  // taken, and writing something else there would lose the procedure.
  EXPECT_EQ(plat::GetWindowLongPtrW(view, plat::GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&NativeTreeRecordingProc));

  auto* images = dynamic_cast<IImageListData*>(m_lib->GetControl(Find(L"Icons")));
  ASSERT_NE(images, nullptr);
  // The list goes back to SetUp, so this is all that was sent during the restore: three messages
  // in this order, none repeated. The ASSERT also guards the indexing below.
  ASSERT_EQ(SeenMessages(),
            (std::vector<UINT>{plat::TVM_SETIMAGELIST, plat::TVM_SETBKCOLOR, plat::TVM_SETTEXTCOLOR}));
  EXPECT_EQ(m_seen[0].wParam, plat::TVSIL_NORMAL);
  EXPECT_EQ(m_seen[0].lParam, reinterpret_cast<LPARAM>(images->GetImageListHandle()));
  EXPECT_EQ(m_seen[1].lParam, 0x00E0FFFF);
  EXPECT_EQ(m_seen[2].lParam, 0x00000040);

  m_seen.clear();
  // The two image indexes differ, so swapped fields would show, and kTreeInsertFirst is used
  // because Add only ever appends.
  const std::uint32_t item = tree->InsertTextItem(L"Bracken", 1, 0, 0x77, kTreeRootHandle, kTreeInsertFirst, 0);
  EXPECT_NE(item, 0u);
  ASSERT_EQ(SeenMessages(), std::vector<UINT>{plat::TVM_INSERTITEMW});
  // Refers into m_seen[0], so it is valid only until the list is changed; the checks on it have to
  // come before the clear further down.
  const plat::TVINSERTSTRUCTW& insert = m_seen[0].insert;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(insert.hParent), kTreeRootHandle);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(insert.hInsertAfter), kTreeInsertFirst);
  // The mask is compared exactly, as the tree view reads only the fields it names; the text, both
  // image indexes and the item data are checked below.
  EXPECT_EQ(insert.item.mask, 0x27u);
  EXPECT_EQ(m_seen[0].text, L"Bracken");
  EXPECT_EQ(insert.item.iImage, 1);
  EXPECT_EQ(insert.item.iSelectedImage, 0);
  EXPECT_EQ(insert.item.lParam, 0x77);

  // Colours given later are stored only.
  CPropertySetHolder later;
  later->SetDWord(kPropNativeTreeBackgroundColor, 0x00112233);
  later->SetDWord(kPropTextColor, 0x00445566);
  m_seen.clear();
  m_lib->GetControl(m_treeId)->SetProperty(later.Get());
  EXPECT_EQ(Core()->GetBackgroundColor(), 0x00112233u);
  EXPECT_EQ(Core()->GetTextColor(), 0x00445566u);
  EXPECT_TRUE(m_seen.empty());

  // The subclassed tree view passes its focus messages to the control's window first.
  g_nativeTreeParentProc = reinterpret_cast<plat::WNDPROC>(
      plat::SetWindowLongPtrW(parent, plat::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeTreeParentProc)));
  g_nativeTreeParentFocus = &m_parentFocus;
  m_lib->GetControl(m_treeId)->SetFocus();
  EXPECT_EQ(plat::GetFocus(), view);
  EXPECT_EQ(std::count(m_parentFocus.begin(), m_parentFocus.end(), plat::WM_SETFOCUS), 1);
  // The parent takes the focus itself and so gets a WM_SETFOCUS of its own. Only WM_KILLFOCUS is
  // counted, since that one can come only from the tree view's loss.
  plat::SetFocus(parent);
  EXPECT_EQ(std::count(m_parentFocus.begin(), m_parentFocus.end(), plat::WM_KILLFOCUS), 1)
      << "the tree view's loss, passed on";
  g_nativeTreeParentFocus = nullptr;
}

// Walks through the operations a tree view can serve, on two top-level items with two children
// under the first. The data values 11 to 14 differ, so an answer for the wrong item would be
// noticed.
TEST_F(NativeTreeTest, ItemOperationsAreTheTreeViewsMessages) {
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  const std::uint32_t top = Add(tree, L"Moorland", 0, kTreeRootHandle, 11);
  const std::uint32_t second = Add(tree, L"Fen", 1, kTreeRootHandle, 12);
  const std::uint32_t childA = Add(tree, L"Sedge", 0, top, 13);
  const std::uint32_t childB = Add(tree, L"Rush", 0, top, 14);
  ASSERT_TRUE(top != 0 && second != 0 && childA != 0 && childB != 0);

  wchar_t buffer[16];
  // A filler that occurs in no label, so a write beyond the given size becomes visible.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  // The size counts the terminator: with 5, "Moorland" is cut to "Moor" plus its null in buffer[0]
  // to buffer[4], and buffer[5] keeps its filler.
  EXPECT_EQ(tree->GetItemText(top, buffer, 5), 0) << "answers 0 after filling";
  EXPECT_EQ(std::wstring(buffer), L"Moor");
  EXPECT_EQ(buffer[5], L'#');
  m_seen.clear();
  // A null buffer and a size of zero or less are turned away before a message is sent, as the
  // empty list shows.
  EXPECT_EQ(tree->GetItemText(top, nullptr, 5), 0);
  EXPECT_EQ(tree->GetItemText(top, buffer, 0), 0);
  EXPECT_EQ(tree->GetItemText(top, buffer, -3), 0);
  EXPECT_TRUE(m_seen.empty());
  EXPECT_EQ(tree->GetItemData(second), 12u);
  // An unknown handle answers 0, the same as an item whose data is 0, so the answer alone cannot
  // tell the two apart.
  EXPECT_EQ(tree->GetItemData(0xBADu), 0u);

  EXPECT_EQ(tree->SetItemText(second, L"Carr"), 1);
  EXPECT_EQ(tree->SetItemData(second, 42), 1);
  EXPECT_EQ(tree->SetItemImage(second, 0, 1), 1);
  tree->GetItemText(second, buffer, 16);
  EXPECT_EQ(std::wstring(buffer), L"Carr");
  EXPECT_EQ(tree->GetItemData(second), 42u);
  int image = -1;
  int selected = -1;
  EXPECT_EQ(tree->GetItemImage(second, &image, &selected), 1);
  // Checks both values at once: image 0 and selected image 1 give 0 * 10 + 1 = 1, while swapped
  // values would give 10.
  EXPECT_EQ(image * 10 + selected, 1);
  EXPECT_EQ(tree->GetItemImage(0xBADu, &image, &selected), 0);
  EXPECT_EQ(tree->GetItemImage(second, nullptr, nullptr), 1) << "null outs are skipped";

  // Navigation answers the tree view's own handles.
  const HWND view = TreeWindow();
  // Asks the tree view directly, past the core, for a handle to compare with. These queries pass
  // through the recording procedure too, so the list is cleared again before the next sequence is
  // compared.
  const auto next = [view](WPARAM code, std::uint32_t item) {
    return static_cast<std::uint32_t>(plat::SendMessageW(view, plat::TVM_GETNEXTITEM, code, static_cast<LPARAM>(item)));
  };
  EXPECT_EQ(tree->GetRootItem(), top);
  EXPECT_EQ(tree->GetRootItem(), next(plat::TVGN_ROOT, 0));
  EXPECT_EQ(tree->GetNextSiblingItem(top), second);
  EXPECT_EQ(tree->GetPrevSiblingItem(second), top);
  EXPECT_EQ(tree->GetChildItem(top), childA);
  EXPECT_EQ(tree->GetParentItem(childB), top);
  EXPECT_EQ(tree->GetSelectedItem(), 0u);
  EXPECT_EQ(tree->SelectItem(childB), 1);
  EXPECT_EQ(tree->GetSelectedItem(), childB);
  EXPECT_EQ(tree->GetSelectedItem(), next(plat::TVGN_CARET, 0));
  // The item has to come to the top of the view, not merely somewhere into it, as the first
  // visible item is then second itself.
  EXPECT_EQ(tree->EnsureVisible(second), 1);
  EXPECT_EQ(tree->GetFirstVisibleItem(), second);

  // The children go one by one, each next sibling fetched before its elder goes.
  m_seen.clear();
  // Answers 0 even though the children are deleted, so the result cannot be used as a sign of
  // success.
  EXPECT_EQ(tree->DeleteChildItems(top, 1), 0);
  // In order: the first child of top is childA; its next sibling is childB; childA is deleted;
  // childB has no next sibling; childB is deleted. Asked after the deletion, childA's handle could
  // no longer lead to childB.
  EXPECT_EQ(SeenMessages(), (std::vector<UINT>{plat::TVM_GETNEXTITEM, plat::TVM_GETNEXTITEM, plat::TVM_DELETEITEM,
                                               plat::TVM_GETNEXTITEM, plat::TVM_DELETEITEM}));
  EXPECT_EQ(tree->GetChildItem(top), 0u);
  EXPECT_EQ(tree->DeleteItem(second, 1), 1);
  // The handle went with the first deletion, so the second answers 0.
  EXPECT_EQ(tree->DeleteItem(second, 1), 0);
  EXPECT_EQ(tree->DeleteAllItems(), 1);
  EXPECT_EQ(tree->GetRootItem(), 0u);
}

TEST_F(NativeTreeTest, WithoutItsWindowEveryItemOperationAnswersZeroAndSendsNothing) {
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  const std::uint32_t item = Add(tree, L"one");
  ASSERT_NE(item, 0u);
  // A wrapper that was never created has no tree view yet.
  auto* fresh = Make<ITree>(kNativeTreeCtrlId);
  ASSERT_NE(fresh, nullptr);
  // The tree view destroyed behind the control's back.
  ASSERT_TRUE(plat::DestroyWindow(TreeWindow()));
  // Cleared after the window is destroyed, so neither the insert above nor messages sent during
  // the destruction are counted.
  m_seen.clear();
  // Both ways of having no window must act alike: a wrapper whose tree view was never made, and
  // one that still holds the handle of a destroyed window.
  for (ITree* target : {fresh, tree}) {
    wchar_t buffer[8] = L"kept";
    EXPECT_EQ(Add(target, L"two"), 0u);
    EXPECT_EQ(target->DeleteItem(item, 1), 0);
    EXPECT_EQ(target->DeleteAllItems(), 0);
    EXPECT_EQ(target->DeleteChildItems(item, 1), 0);
    EXPECT_EQ(target->SetItemText(item, L"x"), 0);
    EXPECT_EQ(target->GetItemData(item), 0u);
    EXPECT_EQ(target->GetItemText(item, buffer, 8), 0);
    // GetItemText must leave the caller's buffer as it was, not empty it.
    EXPECT_EQ(std::wstring(buffer), L"kept");
    EXPECT_EQ(target->GetRootItem(), 0u);
    EXPECT_EQ(target->GetSelectedItem(), 0u);
    EXPECT_EQ(target->SelectItem(item), 0);
    EXPECT_EQ(target->EnsureVisible(item), 0);
    EXPECT_EQ(target->GetFirstVisibleItem(), 0u);
    target->SetFocus();
  }
  EXPECT_TRUE(m_seen.empty());
  // Made by this test and not by the page, so it is released here; the restored tree is left to
  // the library.
  fresh->Release(0);
}

// Follows clicks from the driver to the recorded script calls, then feeds notices straight to the
// core to show which point it uses to find the item.
TEST_F(NativeTreeTest, ClicksOnAnItemFireItsEventsAtTheLibrarysLastMousePoint) {
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  const std::uint32_t first = Add(tree, L"Ling");
  const std::uint32_t second = Add(tree, L"Bilberry", 1);
  ASSERT_NE(second, 0u);
  // The library's last mouse point lies far away until the tree view's own mouse messages
  // move it.
  m_lib->SetCursorScreenPos(5.0f, 150.0f);

  // Rows 16 high; a top-level label starts after the button column (16) and the icon (16).
  ClickAt(OnTree(40, 16 + 8));
  // The click at (40, 24) lies in the second row, which spans y 16 to 31, and past the 32 pixels
  // of button column and icon, so it is on the label.
  EXPECT_EQ(tree->GetSelectedItem(), second);
  auto calls = DefaultRecordingScriptHost().GetCallsTo("OnSelect");
  ASSERT_EQ(calls.size(), 1u);
  // Three arguments: an object, the control's id and the item's handle; the last two are checked
  // by value.
  EXPECT_EQ(calls[0].signature, "oii");
  ASSERT_EQ(calls[0].args.size(), 3u);
  EXPECT_EQ(calls[0].args[1].integer, m_treeId);
  EXPECT_EQ(calls[0].args[2].integer, second);

  // The icon fires too, also when the selection does not change; below the rows and the
  // button fire nothing.
  ClickAt(OnTree(16 + 8, 16 + 8));
  ClickAt(OnTree(40, 100));
  ClickAt(OnTree(8, 8));
  calls = DefaultRecordingScriptHost().GetCallsTo("OnSelect");
  // Of the three clicks only (24, 24), on the second row's icon, adds a call. (40, 100) is below
  // the two rows, which end at 32, and (8, 8) is in the first row's button column.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].args[2].integer, second);

  // A right click: the tree view tells the control with a notice of its own, which fires
  // nothing and moves no selection.
  m_driver.mouse_move(OnTree(40, 8).x, OnTree(40, 8).y);
  m_driver.click(OnTree(40, 8).x, OnTree(40, 8).y, plat::headless::MouseButton::Right);
  m_driver.pump_until_idle();
  EXPECT_EQ(CountSeen(plat::WM_RBUTTONDOWN), 1u) << "the press reached the tree view";
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("OnSelect").size(), 2u);
  // The right press was on the first row, so a selection that followed it would now be first.
  EXPECT_EQ(tree->GetSelectedItem(), second);
  // Nor does a notice of any other kind that reaches the core.
  const auto notice = [&](UINT code) {
    // The header lives on this stack frame and is passed by address, which holds because the core
    // handles the message before the lambda returns. No tree view click is involved, so only the
    // code and the library's point can decide the outcome.
    plat::NMHDR header;
    header.hwndFrom = TreeWindow();
    header.code = code;
    CPropertySetHolder message;
    ControlMessage::Write(message.Get(), plat::WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), 0);
    Core()->HandleControlMessage(message.Get());
  };
  // Notice codes are negative numbers carried in an unsigned type, hence the cast: -12 becomes
  // 0xFFFFFFF4.
  for (UINT code : {plat::NM_RCLICK, static_cast<UINT>(-12), 0u}) notice(code);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("OnSelect").size(), 2u);
  // A click on the first item's label fires with the first item, where the cursor rests.
  m_driver.advance(1000);
  ClickAt(OnTree(40, 8));
  calls = DefaultRecordingScriptHost().GetCallsTo("OnSelect");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].args[2].integer, first);
  EXPECT_EQ(tree->GetSelectedItem(), first);
  POINT last{};
  ASSERT_NE(m_lib->GetCursorScreenPos(&last), 0);
  EXPECT_EQ(last.x, OnTree(40, 8).x) << "the tree view's mouse messages are the library's last mouse point";
  EXPECT_EQ(last.y, OnTree(40, 8).y);
  // The notice reads the library's point, not the platform cursor's.
  m_lib->SetCursorScreenPos(static_cast<float>(OnTree(40, 16 + 8).x), static_cast<float>(OnTree(40, 16 + 8).y));
  notice(plat::NM_CLICK);
  calls = DefaultRecordingScriptHost().GetCallsTo("OnSelect");
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[3].args[2].integer, second);
  // The tree view covers the screen from (10, 10) to (160, 130), so (5, 150) is outside it and no
  // item is found.
  m_lib->SetCursorScreenPos(5.0f, 150.0f);
  notice(plat::NM_CLICK);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("OnSelect").size(), 4u) << "no item there";

  // A double click on the first item.
  m_driver.advance(1000);
  ClickAt(OnTree(40, 8));
  ClickAt(OnTree(40, 8));
  const auto doubles = DefaultRecordingScriptHost().GetCallsTo("OnDoubleClick");
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0].args[2].integer, first);
  EXPECT_EQ(tree->GetSelectedItem(), first);
}

TEST_F(NativeTreeTest, TheTreeViewFollowsTheWindowAndGoesBeforeTheControl) {
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  // Both handles are taken while the control exists, because TreeWindow finds nothing once it is
  // destroyed, and the tree pointer must not be used then either.
  const HWND view = TreeWindow();
  const HWND parent = plat::GetParent(view);
  // 190 - 10 by 150 - 10 gives the 180 x 140 that the tree view has to fill, from its parent's
  // origin.
  const RECT larger{10, 10, 190, 150};
  tree->SetRect(&larger);
  m_driver.pump_until_idle();
  EXPECT_EQ(PlacedInParent(view), (RECT{0, 0, 180, 140}));

  // Releasing the control ends the tree view and, with the core and the window service, the
  // control's own window.
  ASSERT_NE(m_lib->DestroyControl(m_treeId), 0);
  EXPECT_FALSE(plat::IsWindow(view));
  EXPECT_FALSE(plat::IsWindow(parent));
}

// The page painted: the tree view's background in the empty area and each row's icon; a
// corrupt file adds no image, so a row naming the next index has none.
TEST_F(NativeTreeTest, ThePagePaintsTheTreeViewWithTheImageListsIcons) {
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  auto* list = dynamic_cast<IImageList*>(m_lib->GetControl(Find(L"Icons")));
  ASSERT_NE(list, nullptr);
  // The failed image answers -1 and takes no index, so the list still holds only 0 and 1 when the
  // third row asks for 2.
  EXPECT_EQ(list->AddImage(L"corrupt.bmp"), -1);
  Add(tree, L"Red", 0);
  Add(tree, L"Blue", 1);
  Add(tree, L"None", 2);
  const HWND view = TreeWindow();
  m_driver.pump_until_idle();
  // Coordinates are the tree view's own. A pixel that cannot be read becomes 0, which equals none
  // of the opaque colours expected below and so fails.
  const auto pixel = [&](int x, int y) { return m_driver.screen_pixel(view, x, y).value_or(0); };
  EXPECT_EQ(pixel(75, 100), kNativeTreeBackgroundShown) << "the empty area";
  // The icon column spans x 16 to 31 and rows are 16 high, so (24, 8) is the middle of the first
  // row's icon; adding 16 to y moves one row down.
  EXPECT_EQ(pixel(16 + 8, 8), kNativeTreeRedShown);
  EXPECT_EQ(pixel(16 + 8, 16 + 8), kNativeTreeBlueShown);
  EXPECT_EQ(pixel(16 + 8, 32 + 8), kNativeTreeBackgroundShown) << "no image at index 2";
  // The label starts at 32 with 2 pixels of padding; 3 more should land on ink of the first
  // letter. This depends on the default font, so another font may need another point. The text
  // colour 64,0,0 shows as 0xFF400000.
  EXPECT_EQ(pixel(32 + 2 + 3, 8), 0xFF400000u) << "the label in the text colour";
}

// The labels are the library's text: each label's box shows what the library's text drawer
// draws of the label in the configuration's default font, in the text colour on the tree's
// background, and the caret's in white on the highlight.
TEST_F(NativeTreeTest, TheLabelsAreWrittenInTheLibrarysDefaultFontTheCaretsInItsHighlight) {
  // Draws each label a second time on a canvas of its own with the library's text drawer, then
  // compares that picture pixel by pixel with the tree view's label box on the screen.
  ITree* tree = Restore(true);
  ASSERT_NE(tree, nullptr);
  Add(tree, L"Red", 0);
  const std::uint32_t blue = Add(tree, L"Blue", 1);
  // Selected before the pump paints the page, so the second row is shown in the highlight colours
  // while the first keeps the tree's own.
  ASSERT_NE(tree->SelectItem(blue), 0);
  const HWND view = TreeWindow();
  m_driver.pump_until_idle();

  // Shared by both rows: the font and alpha are set once, while position, clip and colour are set
  // again for each row.
  TextDrawRecord record{};
  record.font = GetConfiguredDefaultFont();
  record.alpha = kOpaqueTextAlpha;
  IFontObject* font = CreateFontObject(record, false);
  ASSERT_NE(font, nullptr);
  // A row is never lower than the 16-pixel icon: a line height of 13 gives 16, one of 19 gives 19.
  const int rowHeight = std::max(16, font->GetLineHeight());
  struct Row {
    const wchar_t* text;
    COLORREF ground;
    COLORREF ink;
  };
  const Row rows[] = {{L"Red", RGB(255, 255, 224), RGB(64, 0, 0)}, {L"Blue", RGB(0, 120, 215), RGB(255, 255, 255)}};
  for (int index = 0; index < 2; ++index) {
    const Row& row = rows[index];
    SCOPED_TRACE(plat::WideToUtf8(row.text));
    // One indent column and a 16-pixel icon before the label; 2 pixels of padding each side.
    const int left = 32;
    const int top = index * rowHeight;
    const int width = font->GetTextWidth(row.text, static_cast<int>(std::wcslen(row.text))) + 4;
    IComponent* component = Orvic::Host::CreateCanvasModuleComponent(kNormalCanvasId);
    auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(component);
    ASSERT_NE(canvas, nullptr);
    canvas->SetSize(width, rowHeight);
    const RECT all{0, 0, width, rowHeight};
    // The ground has to be filled before the text is drawn, since smoothed letter edges mix with
    // what lies beneath them.
    canvas->FillRect(&all, row.ground, 255);
    record.x = 2;
    // Centres the line in the row, rounding down: a row of 16 and a line of 13 give y = 1.
    record.y = (rowHeight - font->GetLineHeight()) / 2;
    record.clip = all;
    record.textColor = row.ink;
    IEditTextModel* model = CreateTextModel(kEditTextModelKind);
    ASSERT_NE(model, nullptr);
    model->SetFont(font);
    model->SetText(row.text);
    ITextDrawer* drawer = FindTextDrawer(canvas, model);
    ASSERT_NE(drawer, nullptr);
    ASSERT_EQ(drawer->DrawText(canvas, model, &record), 1);
    ReleaseTextModel(model);
    plat::BitmapSurface drawn;
    auto* layered = dynamic_cast<Orvic::ILayeredSurface*>(canvas);
    ASSERT_TRUE(layered != nullptr && plat::GetBitmapSurface(layered->GetBitmap(), &drawn));
    // Rebuilds the ground as 0xAARRGGBB, because a COLORREF has red and blue the other way round:
    // RGB(255, 255, 224) is 0x00E0FFFF and becomes 0xFFFFFFE0.
    const std::uint32_t ground = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(row.ground)) << 16) |
                                 (static_cast<std::uint32_t>(GetGValue(row.ground)) << 8) | GetBValue(row.ground);
    // Counts reference pixels that differ from the ground. Without it, a drawer that drew nothing
    // would match a tree view that showed no text, and the comparison would pass.
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < rowHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t expected = 0;
        // Rows are stride bytes apart and pixels 4 bytes wide; memcpy reads the value without
        // asking anything of the pointer's alignment or type.
        std::memcpy(&expected, drawn.bits + y * drawn.stride + x * 4, sizeof(expected));
        inked += expected != ground ? 1 : 0;
        const std::uint32_t shown = m_driver.screen_pixel(view, left + x, top + y).value_or(0);
        // The increment runs only for a pixel that differs, so differing counts them all while the
        // message is written for the first one alone.
        if (shown != expected && differing++ == 0)
          ADD_FAILURE() << "first other pixel at " << x << "," << y << " of the label: " << std::hex << shown << " for "
                        << expected;
      }
    }
    EXPECT_GT(inked, 0) << "the library draws the text";
    EXPECT_EQ(differing, 0);
    // Released only after the comparison, because drawn.bits points into this canvas's bitmap.
    component->Release(0);
  }
}

}  // namespace
}  // namespace OrvicTest
