// Cursors: the display counter, the current cursor, system cursors, confinement, and cursors
// and icons made from file bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "CursorFileWriter.h"
#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// ---- .ico / .cur file bytes -----------------------------------------------------------

struct ImageSpec {
  int width;
  int height;
  // Bits per pixel; with 8 or fewer the image also carries a palette.
  int bitCount;
  WORD hotX = 0;  // cursor files only
  WORD hotY = 0;
  // Writes the start of a PNG in place of a bitmap.
  bool png = false;
};

// Low byte first, as icon files store their numbers: 0x1234 becomes 34 12. Higher bits are
// dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
// Low half first, so 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
// PNG stores its numbers high byte first, the reverse of the icon directory around it.
void Put32Be(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Gives one image as it stands inside an icon file: either a PNG that stops after its header
// chunk, or a bitmap header followed by palette, colour rows and mask rows that are all zero. Only
// sizes and layout matter to the tests, not the pixels.
std::vector<std::uint8_t> ImageBytes(const ImageSpec& shape) {
  std::vector<std::uint8_t> image;
  if (shape.png) {
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    image.assign(std::begin(signature), std::end(signature));
    // The length of the chunk's data: 4 bytes of width, 4 of height and the 5 single bytes below.
    Put32Be(image, 13);
    for (char c : std::string("IHDR")) image.push_back(static_cast<std::uint8_t>(c));
    Put32Be(image, static_cast<std::uint32_t>(shape.width));
    Put32Be(image, static_cast<std::uint32_t>(shape.height));
    // 8 bits a channel and colour type 6, which is RGB with alpha; then the compression, filter
    // and interlace bytes.
    image.insert(image.end(), {8, 6, 0, 0, 0});
    Put32Be(image, 0);  // CRC, not checked here
    return image;
  }
  // The length of the bitmap header itself, which the fields down to the six zeros fill: 16 bytes
  // written one by one and 6 * 4 more.
  Put32(image, 40);
  Put32(image, static_cast<std::uint32_t>(shape.width));
  // Colour rows and mask rows count as one bitmap, so a 32 pixel high image says 64.
  Put32(image, static_cast<std::uint32_t>(shape.height * 2));
  Put16(image, 1);
  Put16(image, static_cast<std::uint32_t>(shape.bitCount));
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  // Four bytes for each possible colour: 8 bytes at 1 bit, 1024 at 8 bits, and no palette above
  // that.
  const std::size_t palette = shape.bitCount <= 8 ? (std::size_t{1} << shape.bitCount) * 4 : 0;
  // Rows are padded to whole groups of 4 bytes: 32 pixels at 4 bits are 128 bits or 16 bytes, and
  // 16 pixels at 1 bit still take 4.
  const std::size_t colorRow = static_cast<std::size_t>((shape.width * shape.bitCount + 31) / 32 * 4);
  const std::size_t maskRow = static_cast<std::size_t>((shape.width + 31) / 32 * 4);
  // For 32 by 32 at 1 bit this makes 40 + 8 + (4 + 4) * 32 = 304 bytes.
  image.resize(image.size() + palette + (colorRow + maskRow) * static_cast<std::size_t>(shape.height), 0);
  return image;
}

// Puts together the 6 byte header, one 16 byte directory entry for each image, and then the
// images. Type 1 is an icon file and type 2 a cursor file.
std::vector<std::uint8_t> IconFile(WORD type, const std::vector<ImageSpec>& specs) {
  std::vector<std::uint8_t> file;
  Put16(file, 0);
  Put16(file, type);
  Put16(file, static_cast<std::uint32_t>(specs.size()));
  std::vector<std::vector<std::uint8_t>> images;
  // Built before the directory, because the entries need the images' sizes and offsets.
  for (const ImageSpec& shape : specs) images.push_back(ImageBytes(shape));
  // The first image follows the directory: at 22 for one image, at 54 for three.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * specs.size());
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const ImageSpec& shape = specs[i];
    // The size has one byte here, so 256 does not fit and is written as 0.
    file.push_back(static_cast<std::uint8_t>(shape.width >= 256 ? 0 : shape.width));
    file.push_back(static_cast<std::uint8_t>(shape.height >= 256 ? 0 : shape.height));
    file.push_back(0);
    file.push_back(0);
    // These two words have a meaning that depends on the type: the hot spot in a cursor file,
    // planes and bit depth in an icon file.
    Put16(file, type == 2 ? shape.hotX : 1);
    Put16(file, type == 2 ? shape.hotY : static_cast<std::uint32_t>(shape.bitCount));
    Put32(file, static_cast<std::uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  // Must keep the order of the entries, since their offsets were added up in that order.
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

class UserCursorTest : public ::testing::Test {
 protected:
  HeadlessDriver driver;
};

TEST_F(UserCursorTest, TheDisplayCounterStartsAtZero) {
  // ShowCursor answers the counter after the change, so -1 on the first hide means it stood at 0.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(ShowCursor(TRUE), 1);
}

TEST_F(UserCursorTest, SystemCursorsAreDistinctSharedHandles) {
  const WORD ids[] = {32512, 32513, 32514, 32642, 32643, 32644, 32645, 32646, 32648, 32649};
  std::set<HCURSOR> seen;
  for (WORD id : ids) {
    HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
    ASSERT_NE(cursor, nullptr) << id;
    // Loading the same id twice gives the same handle; the set then shows that no two ids share
    // one.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(id)), cursor) << id;
    seen.insert(cursor);
  }
  EXPECT_EQ(seen.size(), std::size(ids));
  // Refused are a number that names no system cursor, a text name, and a known id asked from a
  // module instead of from null.
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32000)), nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, L"Arrow"), nullptr);
  EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), IDC_ARROW), nullptr);
  // A system cursor survives being destroyed: everybody shares it.
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  // Answers true yet leaves the handle usable, unlike a cursor made from bytes, which is gone
  // after its first destroy.
  EXPECT_TRUE(DestroyCursor(arrow));
  ICONINFO info;
  EXPECT_TRUE(GetIconInfo(arrow, &info));
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
}

TEST_F(UserCursorTest, SetCursorAnswersThePreviousCursor) {
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  EXPECT_EQ(SetCursor(arrow), nullptr);
  EXPECT_EQ(SetCursor(hand), arrow);
  // Null is also the answer when there was no cursor before, so the GetCursor check is what shows
  // the refusal.
  EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(0x7770))), nullptr);
  EXPECT_EQ(GetCursor(), hand);  // an unknown handle changes nothing
  EXPECT_EQ(SetCursor(nullptr), hand);
}

// The window's class cursor on WM_SETCURSOR, then its own on the move that follows, as a window
// that picks its cursor by the point does: the screen sees the move's cursor only, once.
TEST_F(UserCursorTest, TheScreenShowsTheCursorAMessagesHandlingEndsWithAndNothingBetween) {
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  CRecordingWindows windows{L"UserCursorByPoint", 0, arrow};
  windows.handler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // An empty result leaves the message to the usual handling, which on WM_SETCURSOR sets the
    // class cursor, the arrow.
    if (message != WM_MOUSEMOVE) return std::nullopt;
    SetCursor(hand);
    // Hidden and shown again within the same move: the screen never sees it hidden.
    ShowCursor(FALSE);
    ShowCursor(TRUE);
    return 0;
  };
  windows.Create(100, 100, 200, 100);
  // Lets the messages of the window's creation run out first, so they are not part of the count.
  driver.pump_until_idle();
  const DWORD before = headless::CursorsHandedToScreen();
  driver.mouse_move(150, 150);
  driver.pump_until_idle();
  EXPECT_EQ(headless::CursorsHandedToScreen() - before, 1u) << "the arrow of WM_SETCURSOR stays off the screen";
  EXPECT_EQ(headless::CursorOnScreen(), hand);
  // Every further move sets the arrow and then the hand again. Since the cursor at the end of each
  // is the one already on the screen, nothing more is handed over.
  for (int step = 1; step <= 10; ++step) {
    const DWORD handed = headless::CursorsHandedToScreen();
    driver.mouse_move(150 + step, 150 + step % 3);
    driver.pump_until_idle();
    EXPECT_EQ(headless::CursorsHandedToScreen(), handed) << "move " << step;
    EXPECT_EQ(headless::CursorOnScreen(), hand) << "move " << step;
    EXPECT_EQ(GetCursor(), hand) << "move " << step;
  }
}

// A host's wait cursor before a long piece of work, with no message pumped during it: the screen
// shows it, and the display counter's changes, as they are made. A message the host sends
// outside the loop shows the cursor its handling ends with when it returns; one sent while the
// loop's own message is handled waits for that message's end like any other.
TEST_F(UserCursorTest, ACursorSetWhileNoMessageIsHandledShowsAtOnce) {
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  constexpr UINT kSetTwice = WM_USER + 1;
  constexpr UINT kSendSetTwice = WM_USER + 2;
  CRecordingWindows windows{L"UserCursorOutsideLoop", 0, arrow};
  windows.handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Sets two cursors in one message, so an arrow that reached the screen on the way would raise
    // the count by two instead of one.
    if (message == kSetTwice) {
      SetCursor(arrow);
      SetCursor(hand);
      return 0;
    }
    if (message != kSendSetTwice) return std::nullopt;
    // The sent message ends with the hand, but it is nested in a posted one, so the screen keeps
    // the wait cursor until the outer handling ends with the arrow.
    SendMessageW(hwnd, kSetTwice, 0, 0);
    EXPECT_EQ(headless::CursorOnScreen(), wait) << "the posted message is still being handled";
    SetCursor(arrow);
    return 0;
  };
  const HWND window = windows.Create(100, 100, 200, 100);
  driver.pump_until_idle();

  DWORD handed = headless::CursorsHandedToScreen();
  SetCursor(wait);
  EXPECT_EQ(headless::CursorOnScreen(), wait) << "no message pumped";
  EXPECT_EQ(headless::CursorsHandedToScreen() - handed, 1u);
  ShowCursor(FALSE);
  // Null on the screen means no cursor is drawn; the current cursor is kept and comes back when
  // the counter returns to 0.
  EXPECT_EQ(headless::CursorOnScreen(), nullptr) << "hidden by the display counter";
  ShowCursor(TRUE);
  EXPECT_EQ(headless::CursorOnScreen(), wait);

  handed = headless::CursorsHandedToScreen();
  SendMessageW(window, kSetTwice, 0, 0);
  EXPECT_EQ(headless::CursorOnScreen(), hand) << "sent from outside the loop";
  EXPECT_EQ(headless::CursorsHandedToScreen() - handed, 1u) << "the arrow set on the way stays off the screen";

  // Puts a known cursor on the screen for the check inside the handler. It shows at once, so the
  // count is read after it and not before.
  SetCursor(wait);
  handed = headless::CursorsHandedToScreen();
  PostMessageW(window, kSendSetTwice, 0, 0);
  driver.pump_until_idle();
  EXPECT_EQ(headless::CursorOnScreen(), arrow);
  EXPECT_EQ(headless::CursorsHandedToScreen() - handed, 1u) << "only the cursor the posted message ended with";
  // The pump has returned, so the counter's change shows at once again.
  ShowCursor(FALSE);
  EXPECT_EQ(headless::CursorOnScreen(), nullptr);
  ShowCursor(TRUE);

  // A loop ended by the quit request handles nothing more: what the host sets after it shows.
  PostQuitMessage(0);
  MSG msg;
  // GetMessageW answers FALSE for the quit request, which is what ends a message loop.
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  SetCursor(wait);
  EXPECT_EQ(headless::CursorOnScreen(), wait) << "after the loop";
}

TEST_F(UserCursorTest, ConfinementKeepsInjectedAndSetPositionsInside) {
  // The positions allowed are 100 to 199 across and 100 to 149 down.
  const RECT box{100, 100, 200, 150};
  ASSERT_TRUE(ClipCursor(&box));
  POINT cursor;
  // Each coordinate is limited on its own: 10 rises to 100 and 500 falls to 149.
  driver.mouse_move(10, 500);
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 100);
  EXPECT_EQ(cursor.y, 149);  // right and bottom are outside
  // 300 falls to 199, while 120 is inside already and stays.
  SetCursorPos(300, 120);
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 199);
  EXPECT_EQ(cursor.y, 120);
  RECT clip;
  GetClipCursor(&clip);
  EXPECT_EQ(clip.right, 200);

  ASSERT_TRUE(ClipCursor(nullptr));
  SetCursorPos(300, 120);
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 300);
  GetClipCursor(&clip);
  // Without confinement the clip rectangle is the whole screen again.
  EXPECT_EQ(clip.right, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(UserCursorTest, SettingThePositionMovesThePointerOverWindows) {
  CRecordingWindows windows;
  HWND hwnd = windows.Create(0, 0, 100, 100);
  driver.pump_until_idle();
  // Drops what creation recorded, so the one move found below comes from SetCursorPos.
  windows.Clear();
  SetCursorPos(40, 30);
  driver.pump_until_idle();
  ASSERT_EQ(windows.Of(WM_MOUSEMOVE, hwnd).size(), 1u);
  // The window's corner is at 0, 0, so client and screen coordinates are the same here.
  EXPECT_EQ(windows.Of(WM_MOUSEMOVE, hwnd)[0].lParam, MAKELPARAM(40, 30));
}

TEST_F(UserCursorTest, ACursorFileGivesItsSizeAndHotSpot) {
  const auto bytes = IconFile(2, {ImageSpec{32, 32, 1, 5, 7}});
  HCURSOR cursor = CreateCursorFromFileBytes(bytes.data(), bytes.size());
  ASSERT_NE(cursor, nullptr);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 5u);
  EXPECT_EQ(info.yHotspot, 7u);
  IconImageInfo image;
  ASSERT_TRUE(GetIconImageInfo(cursor, &image));
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.height, 32);
  EXPECT_EQ(image.bitCount, 1);
  // The file without its 6 byte header and one 16 byte directory entry: 326 - 22 = 304.
  EXPECT_EQ(image.imageSize, bytes.size() - 22);

  // Made current first, so that the null from GetCursor shows what destroying it did.
  SetCursor(cursor);
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_EQ(GetCursor(), nullptr);  // a destroyed cursor is no longer current
  EXPECT_FALSE(DestroyCursor(cursor));
  EXPECT_FALSE(GetIconInfo(cursor, &info));
}

TEST_F(UserCursorTest, AnIconFileGivesTheImageClosestToTheAskedSize) {
  // The 256 pixel image has 0 in its directory bytes, so finding it at its real size shows that 0
  // is not taken literally.
  const auto bytes = IconFile(1, {ImageSpec{16, 16, 32}, ImageSpec{48, 48, 8}, ImageSpec{256, 256, 32, 0, 0, true}});
  struct Case {
    int cx;
    int cy;
    int width;
  };
  // 0, 0 takes the first image. 32 is as far from 16 as from 48 and gets 16, the smaller and
  // earlier one; 40 is nearer to 48, and 200 is nearer to 256.
  for (const Case& c : {Case{0, 0, 16}, Case{32, 32, 16}, Case{40, 40, 48}, Case{200, 200, 256}}) {
    HICON icon = CreateIconFromFileBytes(bytes.data(), bytes.size(), c.cx, c.cy);
    ASSERT_NE(icon, nullptr) << c.cx;
    IconImageInfo image;
    ASSERT_TRUE(GetIconImageInfo(icon, &image));
    EXPECT_EQ(image.width, c.width) << c.cx;
    EXPECT_EQ(image.isPng, c.width == 256) << c.cx;
    EXPECT_EQ(image.hotSpot.x, c.width / 2);  // an icon's hot spot is its centre
    EXPECT_TRUE(image.isIcon);
    EXPECT_TRUE(DestroyIcon(icon));
  }
}

struct BadBytesCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<BadBytesCase> BadBytesCases() {
  // A well-formed file that the changed cases below are copied from, so each of them differs from
  // it in one place. The image starts at byte 22.
  const auto good = IconFile(2, {ImageSpec{32, 32, 4, 1, 1}});
  std::vector<BadBytesCase> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"shorter_than_the_header", {0, 0, 2, 0, 1}});
  auto reserved = good;
  reserved[0] = 1;
  cases.push_back({"reserved_word_set", reserved});
  auto type = good;
  type[2] = 3;
  cases.push_back({"unknown_type", type});
  auto none = good;
  none[4] = 0;
  cases.push_back({"no_images", none});
  // Twelve bytes keep the header whole but end inside the 16 byte directory entry.
  cases.push_back({"directory_cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)});
  cases.push_back({"image_cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
  auto pastEnd = good;
  pastEnd[18] = 0xFF;  // offset far beyond the file
  cases.push_back({"offset_past_the_end", pastEnd});
  auto badDepth = good;
  // The bit depth stands 14 bytes into the bitmap header, after its length, width, doubled height
  // and planes.
  badDepth[22 + 14] = 3;
  cases.push_back({"odd_bit_count", badDepth});
  auto huge = good;
  // The highest byte of the width: 0x7F000020 pixels at 4 bits are more than a 32-bit row
  // calculation can hold.
  huge[22 + 7] = 0x7F;  // width near 2^31
  cases.push_back({"huge_width", huge});
  const std::string text = "not a cursor at all, just some text";
  cases.push_back({"text", std::vector<std::uint8_t>(text.begin(), text.end())});
  // A PNG may stand inside an icon file, but without the directory around it, it is refused.
  const auto pngFile = ImageBytes(ImageSpec{16, 16, 32, 0, 0, true});
  cases.push_back({"bare_png", pngFile});
  return cases;
}

// GoogleTest finds this by the argument's type and prints the case's name instead of its bytes.
void PrintTo(const BadBytesCase& c, std::ostream* os) { *os << c.name; }

class UserBadCursorBytesTest : public ::testing::TestWithParam<BadBytesCase> {};

TEST_P(UserBadCursorBytesTest, TruncatedOrForeignBytesGiveNull) {
  HeadlessDriver driver;
  const auto& bytes = GetParam().bytes;
  // The empty case passes a size of 0, possibly with a null pointer, so the size has to be checked
  // before anything is read.
  EXPECT_EQ(CreateCursorFromFileBytes(bytes.data(), bytes.size()), nullptr);
  EXPECT_EQ(CreateIconFromFileBytes(bytes.data(), bytes.size(), 0, 0), nullptr);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UserBadCursorBytesTest, ::testing::ValuesIn(BadBytesCases()),
                         [](const ::testing::TestParamInfo<BadBytesCase>& info) { return std::string(info.param.name); });

TEST_F(UserCursorTest, CursorsAndIconsLoadFromFiles) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvic-user-cursor-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const auto cursorBytes = IconFile(2, {ImageSpec{32, 32, 1, 3, 4}});
  const auto iconBytes = IconFile(1, {ImageSpec{16, 16, 32}, ImageSpec{32, 32, 32}});
  const std::wstring cursorPath = (folder / "pointer.cur").wstring();
  const std::wstring iconPath = (folder / "app.ico").wstring();
  ASSERT_TRUE(WriteWholeFile(cursorPath, cursorBytes.data(), cursorBytes.size()));
  ASSERT_TRUE(WriteWholeFile(iconPath, iconBytes.data(), iconBytes.size()));

  HCURSOR cursor = LoadCursorFromFileW(cursorPath.c_str());
  ASSERT_NE(cursor, nullptr);
  ICONINFO info;
  GetIconInfo(cursor, &info);
  EXPECT_EQ(info.xHotspot, 3u);

  HANDLE icon = LoadImageW(nullptr, iconPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
  ASSERT_NE(icon, nullptr);
  IconImageInfo image;
  GetIconImageInfo(static_cast<HICON>(icon), &image);
  EXPECT_EQ(image.width, 16);  // the first image's own size
  // With LR_DEFAULTSIZE the two zeros stand for the system's icon size instead of the first
  // image's own, which picks the 32 pixel image.
  HANDLE large = LoadImageW(nullptr, iconPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
  GetIconImageInfo(static_cast<HICON>(large), &image);
  EXPECT_EQ(image.width, 32);

  EXPECT_EQ(LoadCursorFromFileW((folder / "missing.cur").wstring().c_str()), nullptr);
  // Without LR_LOADFROMFILE the text is a resource name and not a path, so the existing file is
  // not opened.
  EXPECT_EQ(LoadImageW(nullptr, iconPath.c_str(), IMAGE_ICON, 0, 0, 0), nullptr);  // no resources here
  EXPECT_EQ(LoadImageW(nullptr, iconPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  std::filesystem::remove_all(folder);
}

// ---- .ani animated cursor files ------------------------------------------------------

std::string AnimationFrame(int side, int hotX) {
  // Frames differ in side and horizontal hot spot, which lets a test tell which of them was read.
  return CursorFileOf(FramedCursorPicture(side, side, 0xFF102030), CursorStorage::Alpha32, hotX, 1);
}

TEST_F(UserCursorTest, AnAnimatedCursorFileGivesItsFirstFramesSizeAndHotSpot) {
  // The order list begins with frame 1, which is 24 wide with its hot spot at 9. The size and hot
  // spot expected below, 16 and 4, are those of frame 0, the first one stored in the file.
  const std::string file = AnimatedCursorFileOf({AnimationFrame(16, 4), AnimationFrame(24, 9)}, {3, 5, 7}, {1, 0, 1}, 6);
  HCURSOR cursor = CreateCursorFromFileBytes(file.data(), file.size());
  ASSERT_NE(cursor, nullptr);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 4u);
  IconImageInfo image;
  ASSERT_TRUE(GetIconImageInfo(cursor, &image));
  EXPECT_EQ(image.width, 16);
  EXPECT_TRUE(DestroyCursor(cursor));

  // From a file as a cursor; an icon is never animated.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("orvic-user-ani-" + std::to_string(GetCurrentProcessId()) + ".ani");
  ASSERT_TRUE(WriteWholeFile(path.wstring(), file.data(), file.size()));
  EXPECT_NE(LoadCursorFromFileW(path.wstring().c_str()), nullptr);
  EXPECT_NE(LoadImageW(nullptr, path.wstring().c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE), nullptr);
  // The same file that loads as a cursor is refused when it is asked for as an icon, both by path
  // and by bytes.
  EXPECT_EQ(LoadImageW(nullptr, path.wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(CreateIconFromFileBytes(file.data(), file.size(), 0, 0), nullptr);
  std::filesystem::remove(path);
}

TEST_F(UserCursorTest, AnAnimatedCursorFileThatDoesNotHoldTogetherGivesNull) {
  const std::vector<std::string> frames = {AnimationFrame(16, 0), AnimationFrame(16, 0)};
  const std::string good = AnimatedCursorFileOf(frames, {}, {}, 6);
  // The unchanged file has to load, or the nulls below would say nothing about the changes.
  ASSERT_NE(CreateCursorFromFileBytes(good.data(), good.size()), nullptr);
  // The header's numbers stand after "RIFF", the form's size, "ACON", "anih" and its length.
  constexpr std::size_t kFrameCountAt = 24;
  // The header's numbers begin at 20 and take 4 bytes each: its own length, then the frame count
  // at 24 and the step count at 28.
  constexpr std::size_t kStepCountAt = 28;
  // The ninth number of the header: 20 + 8 * 4 = 52.
  constexpr std::size_t kFlagsAt = 52;
  // Changes one byte in a copy, so the cases do not add up. The numbers are stored low byte first,
  // so a small value needs just that byte.
  const auto with = [&good](std::size_t at, std::uint8_t value) {
    std::string changed = good;
    changed[at] = static_cast<char>(value);
    return changed;
  };
  std::string headless = good;
  // Renames the "anih" chunk at byte 12 and keeps all lengths, so the other chunks are still found
  // and the header alone is missing.
  headless.replace(12, 4, "xxxx");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"more frames said than given", with(kFrameCountAt, 3)},
      {"more steps than frames without an order", with(kStepCountAt, 3)},
      {"frames that are raw bitmaps", with(kFlagsAt, 0)},
      {"no header", headless},
      {"cut short", good.substr(0, good.size() - 10)},
      {"a step naming a frame it lacks", AnimatedCursorFileOf(frames, {}, {0, 2}, 6)},
      {"fewer times than steps", AnimatedCursorFileOf(frames, {6}, {}, 6)},
      {"a frame that is no cursor file", AnimatedCursorFileOf({frames[0], "not a cursor file"}, {}, {}, 6)},
      {"no frames", AnimatedCursorFileOf({}, {}, {}, 6)},
      {"the form alone", std::string("RIFF\x04\0\0\0ACON", 12)},
      {"a form size too small for its own type, chunks after it", [&good] {
         std::string shrunk = good;
         // Bytes 4 to 7 hold the form's size. At 0 it does not even cover the 4 bytes of "ACON",
         // although the chunks still follow in the data.
         shrunk.replace(4, 4, std::string(4, '\0'));
         return shrunk;
       }()},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so ERROR_INVALID_DATA must come from that case's own call.
    SetLastError(0);
    EXPECT_EQ(CreateCursorFromFileBytes(c.bytes.data(), c.bytes.size()), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA) << c.name;
  }
}

}  // namespace
}  // namespace OrvicTest
