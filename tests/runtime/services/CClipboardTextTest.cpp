// The clipboard text component: lengths in UTF-16 units with the terminator, cut copies that
// always end in a terminator, the busy clipboard, and the inputs callers never pass.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "orvic/IClipboardText.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"

namespace {

using OrvicTest::HeadlessDriver;
using OrvicTest::ProductModuleEntries;

// Sets the clipboard text component against the raw block that the platform layer stores. SetUp
// creates a component through the module's entry table and TearDown releases it. PutBlock and
// BlockBytes bypass the component, so a test can give it odd blocks or see exact bytes, while
// Paste goes through GetText with a marked buffer that shows which characters were written. The
// headless driver can hold the clipboard for someone else, which produces the busy case.
class CClipboardTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module allocates through the shared allocator.
    OrvicTest::EnsureSharedServices();
    // A failed ASSERT returns from SetUp at once, so a null entry is not called; m_clipboard then
    // stays null, which is why TearDown tests it.
    ASSERT_NE(ProductModuleEntries::Get().createComponent, nullptr);
    IComponent* component = ProductModuleEntries::Get().createComponent(kClipboardTextId, 0);
    m_clipboard = dynamic_cast<IClipboardText*>(component);
    ASSERT_NE(m_clipboard, nullptr);
  }
  void TearDown() override {
    if (m_clipboard != nullptr) m_clipboard->Release(0);
  }

  // What GetText leaves in a buffer of count characters that held '#' characters before.
  std::wstring Paste(std::uint32_t count) {
    // The extra element holds a terminator of the helper's own, so the buffer can be read as a
    // string even when GetText writes nothing: with count 8 the result is then eight '#'.
    std::vector<wchar_t> buffer(count + 1, L'#');
    buffer[count] = L'\0';
    EXPECT_EQ(m_clipboard->GetText(buffer.data(), count), 0);
    return buffer.data();
  }
  // Puts raw bytes on the clipboard as its Unicode text block.
  static void PutBlock(const std::string& bytes) {
    ASSERT_TRUE(plat::OpenClipboard(nullptr));
    ASSERT_TRUE(plat::EmptyClipboard());
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, bytes.size());
    std::memcpy(plat::GlobalLock(block), bytes.data(), bytes.size());
    plat::GlobalUnlock(block);
    // Once SetClipboardData succeeds the clipboard owns the block, so it is not freed here.
    ASSERT_EQ(plat::SetClipboardData(plat::CF_UNICODETEXT, block), block);
    ASSERT_TRUE(plat::CloseClipboard());
  }
  // The clipboard's text block as bytes, or "<none>".
  static std::string BlockBytes() {
    if (!plat::OpenClipboard(nullptr)) return "<busy>";
    std::string bytes = "<none>";
    if (HANDLE block = plat::GetClipboardData(plat::CF_UNICODETEXT)) {
      // The size comes from the block, not from a terminator, so zero bytes inside or at the end
      // are part of the result and can be compared.
      bytes.assign(static_cast<const char*>(plat::GlobalLock(block)), plat::GlobalSize(block));
      plat::GlobalUnlock(block);
    }
    plat::CloseClipboard();
    return bytes;
  }

  HeadlessDriver m_driver;
  IClipboardText* m_clipboard = nullptr;
};

TEST_F(CClipboardTextTest, SetTextPutsATerminatedUtf16Block) {
  EXPECT_EQ(m_clipboard->SetText(L"héllo"), 1);
  EXPECT_EQ(BlockBytes(), plat::WideToUtf16LeBytes(L"héllo") + std::string(2, '\0'));
  EXPECT_EQ(m_clipboard->GetTextLength(), 6u);
  EXPECT_EQ(Paste(6), L"héllo");
  EXPECT_EQ(plat::GetOpenClipboardWindow(), nullptr);
  EXPECT_TRUE(plat::OpenClipboard(nullptr)) << "every call closes the clipboard again";
  plat::CloseClipboard();
}

TEST_F(CClipboardTextTest, AnEmptyTextIsAOneCharacterBlock) {
  EXPECT_EQ(m_clipboard->SetText(L""), 1);
  EXPECT_EQ(BlockBytes(), std::string(2, '\0'));
  // A length of 1 sets an empty text apart from a clipboard without text, which gives 0.
  EXPECT_EQ(m_clipboard->GetTextLength(), 1u);
  EXPECT_EQ(Paste(5), L"");
}

TEST_F(CClipboardTextTest, ABufferOfNCharactersTakesAtMostNMinusOne) {
  ASSERT_EQ(m_clipboard->SetText(L"abcdef"), 1);
  struct Case {
    std::uint32_t count;
    std::wstring expected;
  };
  // Count 1 has room for the terminator alone, 7 is the exact fit for six characters, and 100
  // shows that spare room adds nothing.
  for (const Case& c : {Case{1, L""}, Case{2, L"a"}, Case{4, L"abc"}, Case{7, L"abcdef"}, Case{100, L"abcdef"}}) {
    EXPECT_EQ(Paste(c.count), c.expected) << c.count;
  }
}

TEST_F(CClipboardTextTest, TheLengthAsCountGetsTheWholeText) {
  // A character outside the basic plane takes two units, so the length may exceed the text.
  const std::wstring text = L"a\U0001F600b";
  ASSERT_EQ(m_clipboard->SetText(text.c_str()), 1);
  const std::uint32_t length = m_clipboard->GetTextLength();
  // One unit for a, two for the pair, one for b and one for the terminator.
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(Paste(length), text);
}

TEST_F(CClipboardTextTest, ACutNeverSplitsAPair) {
  ASSERT_EQ(m_clipboard->SetText(L"a\U0001F600b"), 1);
  EXPECT_EQ(Paste(3), L"a") << "room for two units: the pair does not fit";
  // Count 4 leaves three units beside the terminator: one for a and two for the pair, so b is cut.
  EXPECT_EQ(Paste(4), L"a\U0001F600");
}

TEST_F(CClipboardTextTest, TheLengthIsTheBlockSizeEvenPastAnEarlyTerminator) {
  // Four bytes of text, four zero bytes and one odd byte: 9 / 2 gives 4 units, while the copy
  // stops at the first terminator.
  PutBlock(plat::WideToUtf16LeBytes(L"ab") + std::string(4, '\0') + "x");  // 9 bytes
  EXPECT_EQ(m_clipboard->GetTextLength(), 4u) << "bytes halved, rounded down";
  EXPECT_EQ(Paste(10), L"ab");
}

TEST_F(CClipboardTextTest, ABlockWithoutTerminatorIsStillTerminatedInTheBuffer) {
  PutBlock(plat::WideToUtf16LeBytes(L"xyz"));
  EXPECT_EQ(m_clipboard->GetTextLength(), 3u);
  // Without a stored terminator the length leaves no room for one, so using it as the count loses
  // the last character.
  EXPECT_EQ(Paste(3), L"xy");
  EXPECT_EQ(Paste(10), L"xyz");
}

TEST_F(CClipboardTextTest, AnEmptyClipboardOrOneWithoutTextLeavesTheBufferAlone) {
  EXPECT_EQ(m_clipboard->GetTextLength(), 0u);
  EXPECT_EQ(Paste(8), L"########");
  ASSERT_TRUE(plat::OpenClipboard(nullptr));
  plat::EmptyClipboard();
  plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 4);
  // A block in CF_TEXT alone must not count as Unicode text.
  plat::SetClipboardData(plat::CF_TEXT, block);
  plat::CloseClipboard();
  EXPECT_EQ(m_clipboard->GetTextLength(), 0u);
  EXPECT_EQ(Paste(8), L"########");
}

TEST_F(CClipboardTextTest, ABusyClipboardAnswersZeroAndIsLeftAsItWas) {
  ASSERT_EQ(m_clipboard->SetText(L"kept"), 1);
  m_driver.set_clipboard_held_by_other(true);
  EXPECT_EQ(m_clipboard->GetTextLength(), 0u);
  // GetText returns 0 here as it does on success, so the untouched '#' characters are what shows
  // that nothing was copied.
  EXPECT_EQ(Paste(8), L"########");
  EXPECT_EQ(m_clipboard->SetText(L"new"), 0);
  m_driver.set_clipboard_held_by_other(false);
  EXPECT_EQ(Paste(8), L"kept");
}

TEST_F(CClipboardTextTest, ACountOfZeroAndANullTextTouchNothing) {
  ASSERT_EQ(m_clipboard->SetText(L"kept"), 1);
  wchar_t buffer[4] = {L'#', L'#', L'#', L'\0'};
  EXPECT_EQ(m_clipboard->GetText(buffer, 0), 0);
  EXPECT_EQ(std::wstring(buffer), L"###");
  EXPECT_EQ(m_clipboard->GetText(nullptr, 10), 0);
  // Null is refused, unlike the empty text, which SetText accepts with 1.
  EXPECT_EQ(m_clipboard->SetText(nullptr), 0);
  EXPECT_EQ(Paste(8), L"kept") << "not even emptied";
}

TEST_F(CClipboardTextTest, EachCreationMakesANewObject) {
  // TearDown releases m_clipboard alone, so this second object has to be released by the test.
  IComponent* other = ProductModuleEntries::Get().createComponent(kClipboardTextId, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, static_cast<IComponent*>(m_clipboard));
  EXPECT_EQ(other->GetComponentId(), kClipboardTextId);
  other->Release(0);
}

}  // namespace
