// The clipboard: UTF-16LE text blocks, opening rules, ownership of the blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// A terminated UTF-16LE block of the text, as the product's clipboard component makes it.
HGLOBAL TextBlock(const std::wstring& text) {
  std::string bytes = WideToUtf16LeBytes(text);
  // The terminator is one UTF-16 unit of two zero bytes, so "héllo" gives 5 * 2 + 2 = 12 bytes.
  bytes.append(2, '\0');
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
  // A moveable block's handle is not its address; the memory is reached only between lock and
  // unlock.
  void* data = GlobalLock(block);
  std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(block);
  // The caller owns the block until SetClipboardData accepts it.
  return block;
}

class UserClipboardTest : public ::testing::Test {
 protected:
  HeadlessDriver driver;
};

TEST_F(UserClipboardTest, TextIsKeptAsAUtf16LeBlockWithItsTerminator) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = TextBlock(L"héllo");
  // Getting the same handle back means success, and from here on the block belongs to the
  // clipboard, so the test does not free it.
  ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  ASSERT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(GlobalSize(data), 12u);
  const void* bytes = GlobalLock(data);
  // Leaves out the two bytes of the terminator: 10 bytes give the five characters.
  EXPECT_EQ(Utf16LeToWide(bytes, GlobalSize(data) - 2), L"héllo");
  GlobalUnlock(data);
  // No CF_TEXT version is made from the Unicode text; just the format that was set can be read.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
}

TEST_F(UserClipboardTest, OpeningFailsWhileAnotherWindowHoldsTheClipboard) {
  driver.set_clipboard_held_by_other(true);
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  driver.set_clipboard_held_by_other(false);
  EXPECT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(UserClipboardTest, OnlyOneOpenerAtATime) {
  CRecordingWindows windows;
  HWND first = windows.Create(0, 0, 10, 10);
  HWND second = windows.Create(0, 0, 10, 10);
  ASSERT_TRUE(OpenClipboard(first));
  // The window that holds the clipboard may open it again; a different window may not.
  EXPECT_TRUE(OpenClipboard(first));
  EXPECT_FALSE(OpenClipboard(second));
  EXPECT_EQ(GetOpenClipboardWindow(), first);
  // Emptying is what makes the window that opened the clipboard its owner.
  EmptyClipboard();
  EXPECT_EQ(GetClipboardOwner(), first);
  DestroyWindow(first);  // closes the clipboard it held open
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_TRUE(OpenClipboard(second));
  CloseClipboard();
}

TEST_F(UserClipboardTest, NothingWorksOnAClosedClipboard) {
  HGLOBAL block = TextBlock(L"x");
  EXPECT_FALSE(EmptyClipboard());
  // A refused block stays with the caller, which is why the GlobalFree at the end succeeds.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_FALSE(CloseClipboard());
  // GlobalFree answers null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(UserClipboardTest, TheClipboardOwnsItsBlocks) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL first = TextBlock(L"first");
  SetClipboardData(CF_UNICODETEXT, first);
  EXPECT_EQ(GlobalFree(first), first);  // refused: the clipboard hands it out
  EXPECT_EQ(GlobalSize(first), 12u);

  HGLOBAL second = TextBlock(L"second");
  SetClipboardData(CF_UNICODETEXT, second);  // replaces and frees the first block
  // A size of 0 means the handle is no longer known: the first block was freed when the second
  // took its place.
  EXPECT_EQ(GlobalSize(first), 0u);
  // Setting the same format twice replaces the entry, so one format remains.
  EXPECT_EQ(CountClipboardFormats(), 1);

  // Only handles that GlobalAlloc gave are taken; an invented one and null are both refused.
  EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x1230))), nullptr);
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EmptyClipboard();
  EXPECT_EQ(GlobalSize(second), 0u);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  CloseClipboard();
}

TEST_F(UserClipboardTest, GlobalBlocksLockAndFree) {
  // A block of zero bytes is still a real block that can be locked.
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_NE(GlobalLock(block), nullptr);
  EXPECT_NE(GlobalLock(block), nullptr);
  // Locks are counted: after two locks the first unlock answers true because one is left, the
  // second false because none is.
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  // A second free of the same handle is refused and gives the handle back.
  EXPECT_EQ(GlobalFree(block), block);
  // 2^40 bytes are too many; the call has to answer null.
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, std::size_t{1} << 40), nullptr);
}

}  // namespace
}  // namespace OrvicTest
