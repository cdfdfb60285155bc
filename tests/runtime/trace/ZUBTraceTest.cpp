// The icon component: shared, reference-counted icon handles per full path, the trace lines of
// a load, the logged line for an unknown handle, and the resource root forwarded to the
// configuration.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "StandInServiceFixture.h"
#include "orvic/IZUBTrace.h"
#include "platform/User.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"

using namespace Orvic;

namespace {

using OrvicTest::StandInServiceTest;

// Icon fields are little-endian, so the low byte goes first whatever the host's byte order: 0x0128
// is appended as 0x28, 0x01.
void PutLe16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void PutLe32(std::string& out, std::uint32_t v) {
  PutLe16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  PutLe16(out, static_cast<std::uint16_t>(v >> 16));
}

// The bytes of an .ico file holding one 32-bit image of side x side pixels.
std::string IconFileBytes(int side) {
  // Four bytes per pixel, so a side of 16 gives 1024 bytes.
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(side * side * 4);
  // The mask has one bit per pixel and each row is padded to a multiple of 32 bits. For side 16
  // that is (16 + 31) / 32 = 1 group of 4 bytes per row, 64 bytes in all.
  const std::uint32_t maskBytes = static_cast<std::uint32_t>((side + 31) / 32 * 4 * side);
  const std::uint32_t imageBytes = 40 + pixelBytes + maskBytes;
  std::string out;
  PutLe16(out, 0);  // reserved
  PutLe16(out, 1);  // icon
  PutLe16(out, 1);  // one image
  // Width and height have one byte each in the directory entry, so side has to stay below 256; the
  // tests use 8 to 32.
  out += static_cast<char>(side);
  out += static_cast<char>(side);
  out += '\0';  // colours
  out += '\0';  // reserved
  PutLe16(out, 1);   // planes
  PutLe16(out, 32);  // bits
  PutLe32(out, imageBytes);
  // The 6-byte file header and the single 16-byte directory entry come before the image, hence 22.
  // A second entry would move this offset.
  PutLe32(out, 22);  // offset of the image
  PutLe32(out, 40);  // info header size
  PutLe32(out, static_cast<std::uint32_t>(side));
  PutLe32(out, static_cast<std::uint32_t>(side * 2));  // colour and mask rows
  PutLe16(out, 1);
  PutLe16(out, 32);
  // The last six header fields stay zero. With the 16 bytes written since the header size, these
  // 24 complete the 40 bytes announced there.
  for (int i = 0; i < 6; ++i) PutLe32(out, 0);
  // Colour and mask share one filler value because the tests look at an icon's size and not at its
  // pixels.
  out.append(pixelBytes + maskBytes, '\x7f');
  return out;
}

// A handle counts as alive as long as the platform can still describe it, which is how the tests
// see a destroyed icon without touching the cache.
bool IsAlive(HICON icon) {
  plat::IconImageInfo info;
  return plat::GetIconImageInfo(icon, &info) != FALSE;
}

// A dead handle gives 0, which matches no side used here, so info.width is not read after a failed
// query.
int IconSide(HICON icon) {
  plat::IconImageInfo info;
  return plat::GetIconImageInfo(icon, &info) ? info.width : 0;
}

class ZUBTraceTest : public StandInServiceTest {
 protected:
  // The masks belong to the factory and not to the component, so they are cleared here, before the
  // base fixture tears down; tracing switched on by TracingTrace() could otherwise reach a later
  // test.
  void TearDown() override {
    if (IComponentFactory* factory = Orvic::FindLoadedFactory()) factory->SetTraceMasks(kZUBTraceId, 0, 0);
    StandInServiceTest::TearDown();
  }

  // The component is made on first use, so a test can set masks or take services away beforehand.
  // Later calls return the same pointer.
  IZUBTrace* Trace() {
    if (m_trace == nullptr) m_trace = Make<IZUBTrace>(kZUBTraceId);
    return m_trace;
  }
  // The component with its trace lines going to the debugger output.
  IZUBTrace* TracingTrace() {
    IComponentFactory* factory = Orvic::FindLoadedFactory();
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the null check below keeps the call from crashing.
    EXPECT_NE(factory, nullptr);
    if (factory != nullptr) factory->SetTraceMasks(kZUBTraceId, TraceContext::kTraceBit, 0);
    return Trace();
  }
  std::wstring Root() const { return HostDir() + L"data/ui/"; }
  void WriteIcon(const std::string& relative, int side) const {
    WriteHostFile("data/ui/" + relative, IconFileBytes(side));
  }
  // The line feed added here follows the message's own, so a message ending in one yields two. The
  // thread id is the caller's, so this must run on the thread that does the load.
  static std::wstring TraceLine(const std::wstring& message) {
    return L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M" + std::to_wstring(kZUBTraceId) +
           L"][Trace]" + message + L"\n";
  }
  static std::wstring Decimal(HICON icon) { return std::to_wstring(reinterpret_cast<std::intptr_t>(icon)); }

  // Not released by the fixture itself. A test that releases the singletons must set it back to
  // null, or Trace() would hand out a dead pointer.
  IZUBTrace* m_trace = nullptr;
};

TEST_F(ZUBTraceTest, TwoLoadsOfOnePathShareOneHandleUntilTheLastRelease) {
  WriteIcon("icons/a.ico", 16);
  // The file was written with a slash, so the loader has to accept the backslash as a separator
  // too.
  HICON first = Trace()->LoadIcon(L"icons\\a.ico");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(IconSide(first), 16);
  EXPECT_EQ(Trace()->LoadIcon(L"icons\\a.ico"), first);
  // The same full path written out is the same entry.
  EXPECT_EQ(Trace()->LoadIcon((Root() + L"icons\\a.ico").c_str()), first);

  // Three loads were made above, so the count goes 3, 2, 1 here and the icon is still alive; the
  // third release brings it to 0 and destroys it.
  Trace()->ReleaseIcon(first);
  Trace()->ReleaseIcon(first);
  EXPECT_TRUE(IsAlive(first));
  Trace()->ReleaseIcon(first);
  EXPECT_FALSE(IsAlive(first));
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ZUBTraceTest, AReleaseTooManyIsLoggedWithTheWholeHandle) {
  WriteIcon("a.ico", 16);
  HICON icon = Trace()->LoadIcon(L"a.ico");
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(Trace()->LoadIcon(L"a.ico"), icon);
  Trace()->ReleaseIcon(icon);
  Trace()->ReleaseIcon(icon);
  ASSERT_TRUE(LogLines().empty());
  Trace()->ReleaseIcon(icon);
  // The text needs 61 characters: 8 up to the 0x, 16 digits and 37 after them. With the terminator
  // it fits in 80.
  wchar_t expected[80];
  // Sixteen zero-padded digits show the whole pointer, including the upper half on a 64-bit build.
  // The line feed before the exclamation mark belongs to the expected text.
  std::swprintf(expected, 80, L"hIcon 0x%016llx is not Created or be delete before\n!",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(icon)));
  EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{{expected, 0}}));
}

TEST_F(ZUBTraceTest, ReleasingNullOrAForeignHandleChangesNothing) {
  WriteIcon("a.ico", 16);
  HICON icon = Trace()->LoadIcon(L"a.ico");
  const std::string bytes = IconFileBytes(8);
  // Made directly through the platform, so the cache has no entry for it and this test has to
  // destroy it.
  HICON foreign = plat::CreateIconFromFileBytes(bytes.data(), bytes.size(), 0, 0);
  ASSERT_NE(foreign, nullptr);
  Trace()->ReleaseIcon(nullptr);
  EXPECT_TRUE(LogLines().empty());
  Trace()->ReleaseIcon(foreign);
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_TRUE(IsAlive(foreign)) << "a handle the cache does not hold is not destroyed";
  EXPECT_TRUE(IsAlive(icon));
  plat::DestroyIcon(foreign);
}

TEST_F(ZUBTraceTest, PathsThatDifferInLetterCaseAreTwoIcons) {
  // Both files go into the virtual file system, since a disk that ignores letter case could not
  // hold them side by side. The different sides show which one each handle came from.
  FileSystem().AddFile(Root() + L"a.ico", IconFileBytes(16));
  FileSystem().AddFile(Root() + L"A.ico", IconFileBytes(32));
  HICON lower = Trace()->LoadIcon(L"a.ico");
  HICON upper = Trace()->LoadIcon(L"A.ico");
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(lower, upper);
  EXPECT_EQ(IconSide(lower), 16);
  EXPECT_EQ(IconSide(upper), 32);
}

TEST_F(ZUBTraceTest, AForcedReleaseDestroysEveryIconWhateverItsReferences) {
  WriteIcon("a.ico", 16);
  WriteIcon("b.ico", 16);
  HICON a = Trace()->LoadIcon(L"a.ico");
  // The second reference to a.ico shows that the forced release does not merely count down by one.
  Trace()->LoadIcon(L"a.ico");
  HICON b = Trace()->LoadIcon(L"b.ico");
  Trace()->Release(0);  // a singleton ignores this
  EXPECT_TRUE(IsAlive(a));
  ReleaseSingletons();
  // The component is gone after ReleaseSingletons(), so the kept pointer must not be used again.
  m_trace = nullptr;
  EXPECT_FALSE(IsAlive(a));
  EXPECT_FALSE(IsAlive(b));
}

TEST_F(ZUBTraceTest, TheLoadersBytesAreDecodedInMemoryAndTraced) {
  IZUBTrace* trace = TracingTrace();
  // Capture starts after the component exists, so lines traced while it was being made cannot
  // upset the exact comparison below.
  OrvicTest::DebugCapture capture;
  // One icon from disk, one only in the virtual file system.
  WriteIcon("disk.ico", 16);
  FileSystem().AddFile(Root() + L"vfs.ico", IconFileBytes(24));
  HICON disk = trace->LoadIcon(L"disk.ico");
  HICON vfs = trace->LoadIcon(L"vfs.ico");
  ASSERT_NE(disk, nullptr);
  ASSERT_NE(vfs, nullptr);
  EXPECT_EQ(IconSide(vfs), 24);
  trace->LoadIcon(L"disk.ico");  // from the cache: no line
  // Three loads give two lines. These lines have two blanks after the dash, the form for icons
  // decoded from the loader's bytes.
  EXPECT_EQ(capture.lines(),
            (std::vector<std::wstring>{
                TraceLine(L"ZUBTrace::LoadIcon -  IconResName:" + Root() + L"disk.ico  hIcon:" + Decimal(disk) + L"\n"),
                TraceLine(L"ZUBTrace::LoadIcon -  IconResName:" + Root() + L"vfs.ico  hIcon:" + Decimal(vfs) + L"\n"),
            }));
  // No temporary icon file anywhere the process would look for one.
  EXPECT_FALSE(std::filesystem::exists("Icon_Image_ZUB"));
  EXPECT_FALSE(std::filesystem::exists(m_dir / "Icon_Image_ZUB"));
}

TEST_F(ZUBTraceTest, AFileTheLoaderCannotReadIsLoadedFromThePathAndFails) {
  IZUBTrace* trace = TracingTrace();
  OrvicTest::DebugCapture capture;
  EXPECT_EQ(trace->LoadIcon(L"missing.ico"), nullptr);
  // One blank after the dash marks the other route, loading straight from the path, which is taken
  // when the loader delivers no bytes.
  EXPECT_EQ(capture.lines(), std::vector<std::wstring>{TraceLine(L"ZUBTrace::LoadIcon - IconResName:" + Root() +
                                                                 L"missing.ico  hIcon:0\n")});
  // The loader's own line for the missing file.
  EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{
                            {L"ZUBFile Load file " + Root() + L"missing.ico failed!", 0}}));
}

TEST_F(ZUBTraceTest, BytesThatAreNoIconGiveNullAndKeepNothing) {
  IZUBTrace* trace = TracingTrace();
  OrvicTest::DebugCapture capture;
  WriteHostFile("data/ui/text.ico", "not an icon");
  WriteHostFile("data/ui/empty.ico", "");
  // The loader can read both files, even the empty one, so the failure comes from decoding and the
  // lines have the two-blank form.
  EXPECT_EQ(trace->LoadIcon(L"text.ico"), nullptr);
  EXPECT_EQ(trace->LoadIcon(L"empty.ico"), nullptr);
  EXPECT_EQ(capture.lines(),
            (std::vector<std::wstring>{
                TraceLine(L"ZUBTrace::LoadIcon -  IconResName:" + Root() + L"text.ico  hIcon:0\n"),
                TraceLine(L"ZUBTrace::LoadIcon -  IconResName:" + Root() + L"empty.ico  hIcon:0\n"),
            }));
  // A later good file under the same name loads: nothing was cached for the failure.
  WriteIcon("text.ico", 16);
  EXPECT_NE(trace->LoadIcon(L"text.ico"), nullptr);
}

TEST_F(ZUBTraceTest, UnusablePathsGiveNullAndTraceNothing) {
  IZUBTrace* trace = TracingTrace();
  OrvicTest::DebugCapture capture;
  const std::wstring longAbsolute = L"/" + std::wstring(MAX_PATH - 1, L'x');  // 260 characters
  // The subtraction is unsigned, so it relies on the root being shorter than MAX_PATH. Root and
  // name together then have exactly 260 characters, which leaves no room for a terminator.
  const std::wstring longRelative(MAX_PATH - Root().size(), L'y');           // 260 with the root
  EXPECT_EQ(trace->LoadIcon(L""), nullptr);
  EXPECT_EQ(trace->LoadIcon(nullptr), nullptr);
  EXPECT_EQ(trace->LoadIcon(longAbsolute.c_str()), nullptr);
  EXPECT_EQ(trace->LoadIcon(longRelative.c_str()), nullptr);
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_TRUE(LogLines().empty()) << "the loader was not even asked";
}

TEST_F(ZUBTraceTest, SetResRootPathReachesTheConfiguration) {
  // The path climbs out of data/ui into data/skin, so the icon can only be found by its bare name
  // once the root has changed.
  WriteIcon("../skin/a.ico", 16);
  Trace()->SetResRootPath(L"data\\skin\\");
  EXPECT_EQ(Text([&](wchar_t* buffer, int count) { return Config()->GetResRootPath(buffer, count); }),
            HostDir() + L"data/skin/");
  EXPECT_NE(Trace()->LoadIcon(L"a.ico"), nullptr) << "later loads use the new root";
  Trace()->SetResRootPath(nullptr);  // passed on as it is; the configuration ignores it
  EXPECT_EQ(Text([&](wchar_t* buffer, int count) { return Config()->GetResRootPath(buffer, count); }),
            HostDir() + L"data/skin/");
}

TEST_F(ZUBTraceTest, WithoutAConfigurationOnlyAbsolutePathsLoad) {
  WriteIcon("a.ico", 16);
  // This has to come before the first Trace() call, which makes the component.
  m_standIns.SetUnavailable(kUIConfigId, true);
  // The file does exist below data/ui; the load fails because there is no root to put in front of
  // the name.
  EXPECT_EQ(Trace()->LoadIcon(L"a.ico"), nullptr);
  const std::wstring absolute = plat::Utf8ToWide((m_dir / "data/ui/a.ico").string());
  EXPECT_NE(Trace()->LoadIcon(absolute.c_str()), nullptr);
  // No expectation follows: the test passes if the call simply returns.
  Trace()->SetResRootPath(L"elsewhere");  // nothing to forward to
}

}  // namespace
