// The windowed control's properties: window styles from the control's flags, the caption and
// the input-method switch taken out of the set, the region text and the colour key it writes
// back, the icon loaded through the icon component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WinControlFixture.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::WinControl;

// Most tests need only MakeWindow and the control's getters. The one that reads the caption back
// from the window system uses OpenWindow, since it needs a window handle.
class WinControlPropertiesTest : public WinControlTest {};

TEST_F(WinControlPropertiesTest, StylesFollowTheWindowFlags) {
  // One property and the two style words expected from it; key 0 means that the set stays empty.
  // The minimize box is on by default, so only an explicit 0 removes it. 0x80000 stands in both
  // columns but in separate words: TaskMenu sets it in the style, LayeredWindow in the extended
  // style.
  struct Case {
    const char* name;
    std::uint32_t key;
    int value;
    DWORD style;
    DWORD exStyle;
  };
  const DWORD base = plat::WS_MINIMIZEBOX;
  const std::vector<Case> cases{
      {"nothing", 0, 0, base, 0},
      {"EnableMini FALSE", Orvic::kPropEnableMini, 0, 0, 0},
      {"EnableMini TRUE", Orvic::kPropEnableMini, 1, base, 0},
      {"EnableMaxi", Orvic::kPropEnableMaxi, 1, base | 0x10000, 0},
      {"EnableMaxi FALSE", Orvic::kPropEnableMaxi, 0, base, 0},
      {"TaskMenu", Orvic::kPropTaskMenu, 1, base | 0x80000, 0},
      {"LayeredWindow", Orvic::kPropLayeredWindow, 1, base, 0x80000},
      {"LayeredWindow FALSE", Orvic::kPropLayeredWindow, 0, base, 0},
      {"ToolWindow", Orvic::kPropToolWindow, 1, base, 0x80},
  };
  for (const Case& c : cases) {
    CPropertySetHolder set;
    if (c.key != 0) set->SetInt(c.key, c.value);
    WinControl* window = MakeWindow(1, set.Get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetStyle(), c.style) << c.name;
    EXPECT_EQ(window->GetExStyle(), c.exStyle) << c.name;
    // Every case uses control id 1, so the window is given up before the next one is made.
    Forget(window);
  }
}

TEST_F(WinControlPropertiesTest, CaptionAndNoImeAreReadAndTakenOut) {
  CPropertySetHolder set;
  const std::wstring longCaption(40, L'c');
  set->SetString(Orvic::kPropCaption, longCaption.c_str());
  // 0 is the value that differs from the default: without this key GetNoIME gives TRUE, so FALSE
  // proves that the key was read before it was taken out.
  set->SetInt(Orvic::kPropNoIME, 0);
  set->SetInt(Orvic::kCreateKeyNoParent, 1);
  WinControl* window = MakeWindow(1, set.Get());
  EXPECT_EQ(window->GetCaption(), std::wstring(32, L'c')) << "at most 32 characters";
  EXPECT_EQ(window->GetNoIME(), FALSE);
  EXPECT_EQ(set->HasString(Orvic::kPropCaption), 0);
  EXPECT_EQ(set->HasInt(Orvic::kPropNoIME), 0);
  EXPECT_EQ(set->HasInt(Orvic::kCreateKeyNoParent), 0);
}

TEST_F(WinControlPropertiesTest, NoImeIsOnUnlessTheSetSaysOtherwise) {
  WinControl* window = MakeWindow(1);
  EXPECT_EQ(window->GetNoIME(), TRUE);
}

TEST_F(WinControlPropertiesTest, ACaptionGivenToAWindowBecomesItsText) {
  AddControl(1, RECT{0, 0, 100, 80});
  WinControl* window = OpenWindow(1);
  CPropertySetHolder set;
  // The window already exists here, so SetProperty has to pass the caption on to it at once.
  set->SetString(Orvic::kPropCaption, L"Title");
  window->SetProperty(set.Get());
  wchar_t text[64] = {};
  plat::GetWindowTextW(window->GetHwnd(), text, 64);
  EXPECT_EQ(std::wstring(text), L"Title");
}

TEST_F(WinControlPropertiesTest, RegionFromBackgroundImagesGivesColourKeyAndNames) {
  CPropertySetHolder set;
  // The part up to the first comma is the colour in hexadecimal, and the rest are control names,
  // kept in their order. The colour is also written back into the caller's set.
  set->SetString(Orvic::kPropRegionSet, L"FROMBGIMAGES:ff00ff,a,b");
  WinControl* window = MakeWindow(1, set.Get());
  EXPECT_EQ(window->GetTransparentColor(), 0xFF00FFu);
  EXPECT_EQ(window->IsRegionEnabled(), TRUE);
  EXPECT_EQ(window->IsRegionDirty(), TRUE);
  EXPECT_EQ(window->GetRegionNames(), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(set->GetDWord(Orvic::kPropTransColor, 0), 0xFF00FFu);
}

TEST_F(WinControlPropertiesTest, OtherRegionTextsSwitchTheRegionOff) {
  for (const wchar_t* text : {L"FROMBGIMAGES", L"FROMIMAGES:ff00ff,a", L"", L"fromBgImages:ff00ff"}) {
    CPropertySetHolder set;
    // The region is switched on first, with colour 0xFF, so the checks below show a real change
    // and not the starting state. The other texts fail for a missing colon, a different word or
    // different letter case.
    set->SetString(Orvic::kPropRegionSet, L"FROMBGIMAGES:ff,a");
    WinControl* window = MakeWindow(1, set.Get());
    CPropertySetHolder second;
    second->SetString(Orvic::kPropRegionSet, text);
    window->SetProperty(second.Get());
    EXPECT_EQ(window->IsRegionEnabled(), FALSE) << std::wstring(text).size();
    EXPECT_EQ(window->GetTransparentColor(), 0xFFFFFFFFu);
    EXPECT_EQ(second->GetDWord(Orvic::kPropTransColor, 0), 0xFFFFFFFFu);
    Forget(window);
  }
}

TEST_F(WinControlPropertiesTest, WithoutRegionTextOnlyAnImageDescriptionGetsTheColourKey) {
  CPropertySetHolder plain;
  MakeWindow(1, plain.Get());
  EXPECT_EQ(plain->HasDWord(Orvic::kPropTransColor), 0);

  CPropertySetHolder image;
  image->SetInt(0x200000, 2);
  MakeWindow(2, image.Get());
  // The default of 0 differs from 0xFFFFFFFF, so a key that was not written would fail the check.
  EXPECT_EQ(image->GetDWord(Orvic::kPropTransColor, 0), 0xFFFFFFFFu);
}

TEST_F(WinControlPropertiesTest, ARegionColourThatIsNotHexadecimalReadsAsZero) {
  CPropertySetHolder set;
  set->SetString(Orvic::kPropRegionSet, L"FROMBGIMAGES:zz,a");
  WinControl* window = MakeWindow(1, set.Get());
  // 0 is a real colour key here, unlike 0xFFFFFFFF, which stands for none. That is why the region
  // stays on and the name after the comma is still read.
  EXPECT_EQ(window->GetTransparentColor(), 0u);
  EXPECT_EQ(window->IsRegionEnabled(), TRUE);
  EXPECT_EQ(window->GetRegionNames(), std::vector<std::wstring>{L"a"});
}

TEST_F(WinControlPropertiesTest, FrameLimitsAreTakenOnlyWhenPositive) {
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropMinWidth, 200);
  // Both -5 and 0 are passed over, and the limit keeps its 0.
  set->SetInt(Orvic::kPropMinHeight, -5);
  set->SetInt(Orvic::kPropMaxWidth, 0);
  set->SetInt(Orvic::kPropMaxHeight, 600);
  set->SetInt(Orvic::kPropCaptionHeight, 24);
  set->SetInt(Orvic::kPropSizeBox, 1);
  WinControl* window = MakeWindow(1, set.Get());
  EXPECT_EQ(window->GetFrame().minWidth, 200);
  EXPECT_EQ(window->GetFrame().minHeight, 0);
  EXPECT_EQ(window->GetFrame().maxWidth, 0);
  EXPECT_EQ(window->GetFrame().maxHeight, 600);
  EXPECT_EQ(window->GetFrame().captionHeight, 24);
  EXPECT_EQ(window->GetFrame().sizeBox, TRUE);
}

// The bytes of an .ico file holding one 32-bit image of 16 x 16 pixels.
std::string SmallIconBytes() {
  // The bytes are written lowest first, as the format wants. A 6-byte header and one 16-byte entry
  // put the image at offset 22, and its size is 40 + 1024 + 64 = 1128 bytes.
  std::string out;
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const std::uint32_t pixels = 16 * 16 * 4;
  // One bit a pixel makes 2 bytes for a row of 16, padded to 4, times 16 rows.
  const std::uint32_t mask = 4 * 16;
  put(0, 2), put(1, 2), put(1, 2);
  put(16, 1), put(16, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2);
  put(40 + pixels + mask, 4), put(22, 4);
  // The height is given as 32 because it counts the colour rows and the mask rows together. The
  // six zero values after this line fill the header up to its 40 bytes.
  put(40, 4), put(16, 4), put(32, 4), put(1, 2), put(32, 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  out.append(pixels + mask, '\x7f');
  return out;
}

TEST_F(WinControlPropertiesTest, AnIconPathOf260CharactersOrMoreLoadsNothingAndKeepsTheIcon) {
  const std::wstring path = HostDir() + L"data\\ui\\app.ico";
  FileSystem().AddFile(path, SmallIconBytes());
  CPropertySetHolder set;
  set->SetString(Orvic::kPropIcon, path.c_str());
  WinControl* window = MakeWindow(1, set.Get());
  const HICON loaded = window->GetIcon();
  ASSERT_NE(loaded, nullptr);

  CPropertySetHolder tooLong;
  // The padding brings the text to exactly 260 characters, the shortest length that is refused. It
  // still ends in the path of the file that loaded before, and the handle must stay the same.
  tooLong->SetString(Orvic::kPropIcon, (std::wstring(260 - path.size(), L'\\') + path).c_str());
  window->SetProperty(tooLong.Get());
  EXPECT_EQ(window->GetIcon(), loaded);

  // A text that fits is taken: the old icon goes back and the missing file gives none.
  CPropertySetHolder fits;
  fits->SetString(Orvic::kPropIcon, L"missing.ico");
  window->SetProperty(fits.Get());
  EXPECT_EQ(window->GetIcon(), nullptr);
}

}  // namespace
}  // namespace OrvicTest
