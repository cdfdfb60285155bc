// The clipboard on a private Xvfb, shared with another program of the display: what this
// process copies that program reads, what it copies this process pastes, and whoever copied
// last holds the clipboard. Without Xvfb the cases are skipped.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "DisplayPeerFixture.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Puts text on the clipboard as a program copies: open, empty, hand over a block, close.
void Copy(HWND owner, const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  const std::string units = WideToUtf16LeBytes(text);
  const HGLOBAL block = GlobalAlloc(GHND, units.size() + 2);
  ASSERT_NE(block, nullptr);
  std::memcpy(GlobalLock(block), units.data(), units.size());
  GlobalUnlock(block);
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  ASSERT_TRUE(CloseClipboard());
}

// The clipboard's text as a program pastes it; nothing when it holds none.
std::optional<std::wstring> Paste() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::wstring> text;
  if (const HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    const std::wstring whole = Utf16LeToWide(GlobalLock(block), GlobalSize(block));
    GlobalUnlock(block);
    text = whole.substr(0, whole.find(L'\0'));
  }
  CloseClipboard();
  return text;
}

class DisplayClipboardTest : public DisplayPeerTest {
 protected:
  void SetUp() override {
    DisplayPeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    owner = windows.Create(10, 10, 50, 50);
    driver.pump_until_idle();
  }

  std::optional<std::string> PeerReads(const std::string& target) { return peer->ReadClipboard(target, Pump(), kPeerWaitMs); }
  std::vector<std::string> PeerTargets() { return peer->ClipboardTargets(Pump(), kPeerWaitMs); }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  CRecordingWindows windows{L"DisplayClipboardWindow"};
  HWND owner = nullptr;
};

TEST_F(DisplayClipboardTest, AnotherProgramReadsWhatThisProcessCopiedWithItsOwnLineBreaks) {
  Copy(owner, L"Gr\u00fc\u00dfe\r\nzweite \u884c");
  EXPECT_EQ(PeerReads("UTF8_STRING"), std::optional<std::string>("Gr\xc3\xbc\xc3\x9f" "e\nzweite \xe8\xa1\x8c"));
  const std::vector<std::string> targets = PeerTargets();
  EXPECT_TRUE(Has(targets, "TARGETS"));
  EXPECT_TRUE(Has(targets, "TIMESTAMP"));
  EXPECT_TRUE(Has(targets, "UTF8_STRING"));
  EXPECT_EQ(PeerReads("text/html"), std::nullopt) << "a form it does not offer is refused";
  EXPECT_EQ(GetClipboardOwner(), owner);
  EXPECT_EQ(Paste(), std::optional<std::wstring>(L"Gr\u00fc\u00dfe\r\nzweite \u884c")) << "this process reads its own";

  // A later copy is what the other program reads next.
  Copy(owner, L"second");
  EXPECT_EQ(PeerReads("UTF8_STRING"), std::optional<std::string>("second"));
}

TEST_F(DisplayClipboardTest, AnEmptiedClipboardOffersNoText) {
  Copy(owner, L"gone soon");
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  const std::vector<std::string> targets = PeerTargets();
  EXPECT_TRUE(Has(targets, "TARGETS"));
  EXPECT_FALSE(Has(targets, "UTF8_STRING"));
  EXPECT_EQ(PeerReads("UTF8_STRING"), std::nullopt);
}

TEST_F(DisplayClipboardTest, APasteReadsTheTextAnotherProgramCopied) {
  std::string large;
  std::wstring largeWide;
  for (int i = 0; large.size() < 300000; ++i) {
    large += "line " + std::to_string(i) + "\n";
    largeWide += L"line " + std::to_wstring(i) + L"\r\n";
  }
  struct Case {
    const char* name;
    ClipboardOffer offer;
    std::optional<std::wstring> pasted;
  };
  const Case cases[] = {
      {"UTF-8 with line feeds", {{{"UTF8_STRING", "one\ntwo \xc3\xbc"}}}, L"one\r\ntwo \u00fc"},
      {"Latin-1 only", {{{"STRING", "caf\xe9"}}}, L"caf\u00e9"},
      {"UTF-8 before Latin-1", {{{"UTF8_STRING", "\xe2\x82\xac"}, {"STRING", "E"}}}, L"\u20ac"},
      {"a line break already CR LF", {{{"UTF8_STRING", "a\r\nb"}}}, L"a\r\nb"},
      {"the text ends at a zero", {{{"UTF8_STRING", std::string("ab\0cd", 5)}}}, L"ab"},
      {"sent in pieces", {{{"UTF8_STRING", large}}, 65536}, largeWide},
      {"no text at all", {{{"image/png", "\x89PNG"}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    Copy(owner, L"ours before");
    ASSERT_TRUE(peer->Offer(c.offer)) << c.name;
    EXPECT_EQ(Paste(), c.pasted) << c.name;
    EXPECT_EQ(IsClipboardFormatAvailable(CF_UNICODETEXT), c.pasted ? TRUE : FALSE) << c.name;
    EXPECT_EQ(CountClipboardFormats(), c.pasted ? 1 : 0) << c.name;
    EXPECT_EQ(GetClipboardOwner(), nullptr) << c.name << ": the owner is the other program's";
    EXPECT_GE(peer->Answered(), c.pasted ? 1 : 0) << c.name;
    peer->StopOffering();
  }
}

TEST_F(DisplayClipboardTest, AProgramThatNeverAnswersLeavesNothingToPasteAndTheLoopGoesOn) {
  Copy(owner, L"ours before");
  ASSERT_TRUE(peer->Offer(ClipboardOffer{{{"UTF8_STRING", "never sent"}}, 0, true}));
  EXPECT_EQ(Paste(), std::nullopt);
  windows.Clear();
  PostMessageW(owner, WM_USER, 0, 0);
  driver.pump_until_idle();
  EXPECT_EQ(windows.Of(WM_USER, owner).size(), 1u);
}

TEST_F(DisplayClipboardTest, WhoeverCopiedLastHoldsTheClipboard) {
  Copy(owner, L"ours");
  ASSERT_TRUE(peer->Offer(ClipboardOffer{{{"UTF8_STRING", "theirs"}}}));
  // The notice that another program took it comes through the loop, as other programs' do.
  ASSERT_TRUE(PumpUntil([] { return GetClipboardOwner() == nullptr; }));
  EXPECT_EQ(Paste(), std::optional<std::wstring>(L"theirs"));

  // A copy here takes it back: the other program learns it lost the clipboard.
  Copy(owner, L"ours again");
  EXPECT_TRUE(PumpUntil([this] { return !peer->StillOffering(); }));
  EXPECT_EQ(PeerReads("UTF8_STRING"), std::optional<std::string>("ours again"));
  EXPECT_EQ(GetClipboardOwner(), owner);

  // When the program that copied last ends, no one holds the clipboard: nothing is left.
  ASSERT_TRUE(peer->Offer(ClipboardOffer{{{"UTF8_STRING", "theirs"}}}));
  ASSERT_TRUE(PumpUntil([] { return GetClipboardOwner() == nullptr; }));
  peer->StopOffering();
  ASSERT_TRUE(PumpUntil([this] { return !peer->ClipboardHasOwner(); }));
  EXPECT_EQ(Paste(), std::nullopt);
  EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(DisplayClipboardTest, ACopyMadeWithoutTheDisplayStaysThisProcesssUntilAnotherProgramCopies) {
  display::UseHeadless();
  Copy(owner, L"kept");
  std::string why;
  ASSERT_TRUE(display::UseDisplayIfAvailable(&why, s_probe->DisplayName().c_str())) << why;
  EXPECT_EQ(Paste(), std::optional<std::wstring>(L"kept"));
  ASSERT_TRUE(peer->Offer(ClipboardOffer{{{"UTF8_STRING", "theirs"}}}));
  EXPECT_EQ(Paste(), std::optional<std::wstring>(L"theirs"));
}

}  // namespace
}  // namespace OrvicTest
