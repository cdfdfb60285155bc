// The frame animation description reader: the root and animation elements, frames in document
// order with their sources, rectangles and times, the settings of the first Custom element,
// the folder the sources are taken from, and the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameAnimationTestBase.h"
#include "scene/animation/FrameAnimationReader.h"

using namespace Orvic;

namespace {

using OrvicTest::Description;
using OrvicTest::Settings;

// One string covers all four edges, so a single comparison checks the rectangle and a failure
// prints it whole, in the order left, top, right, bottom.
std::string FrameRectText(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

class FrameAnimationReaderTest : public OrvicTest::FrameAnimationTestBase {
 protected:
  // Reads xml, written as anim/<name>, into a new element; the answer in *answer.
  CFrameAnimation* Read(const std::string& xml, bool* answer = nullptr, const std::string& name = "hero.qmr") {
    // Without a name each call writes anim/hero.qmr again, so in the table tests every case
    // replaces the description of the one before.
    const std::wstring path = WriteDescription("anim/" + name, xml);
    CFrameAnimation* element = NewAnimation();
    const bool read = m_reader.Load(path, element);
    if (answer != nullptr) *answer = read;
    return element;
  }

  // One reader serves all loads of a test while each Read() gets a new element, so anything the
  // reader kept from an earlier file would show up in a later case.
  Orvic::FrameAnimationReader m_reader;
};

TEST_F(FrameAnimationReaderTest, FramesAreTheAnimationsChildElementsInDocumentOrder) {
  // The three images differ in size, so a frame's rectangle tells which image it received.
  AddFrameImage("anim", "a.png", 30, 20);
  AddFrameImage("anim", "b.png", 40, 10);
  AddFrameImage("anim", "c.png", 5, 5);
  bool read = false;
  // The element name does not matter, so Other counts as a frame as well, while the comment and
  // the text inside the last frame add none.
  CFrameAnimation* element = Read(Description("<Frame Source=\"a.png\" Time=\"100\"/>\n"
                                              "<Other Source=\"b.png\" Time=\"100\"/>\n"
                                              "<!-- a comment -->\n"
                                              "<Frame Source=\"c.png\" Time=\"200\">text</Frame>\n"),
                                  &read);
  ASSERT_TRUE(read);
  const auto& frames = element->GetFrames();
  ASSERT_EQ(frames.size(), 3U);
  // A frame without a Rectangle covers its whole image, from 0,0 to the image's width and height.
  EXPECT_EQ(FrameRectText(frames[0].rect), "{0,0,30,20}");
  EXPECT_EQ(FrameRectText(frames[1].rect), "{0,0,40,10}");
  EXPECT_EQ(FrameRectText(frames[2].rect), "{0,0,5,5}");
  EXPECT_EQ(frames[0].time, 100U);
  EXPECT_EQ(frames[2].time, 200U);
  for (const auto& frame : frames) EXPECT_NE(frame.image, nullptr);
  int size[2] = {};
  element->GetDrawSize(size);
  EXPECT_EQ(size[0], 30) << "the first image's size";
  EXPECT_EQ(size[1], 20);
  // Sources are joined to the folder with a backslash, even where the folder itself is written
  // with slashes, and each is loaded once in frame order.
  EXPECT_EQ(Factory2D()->loadedPaths,
            (std::vector<std::wstring>{HostPath("anim") + L"\\a.png", HostPath("anim") + L"\\b.png",
                                       HostPath("anim") + L"\\c.png"}));
}

TEST_F(FrameAnimationReaderTest, AttributesReadByTheLeadingNumberRules) {
  AddFrameImage("anim", "a.png", 30, 20);
  struct Case {
    const char* attributes;
    const char* rect;
    std::uint32_t time;
    bool image;
  };
  // Each number is read from its leading digits after optional blanks: \" 7,x,9,12\" gives 7, then
  // 0 for the x, then 9 and 12. Missing numbers are 0 and a fifth one is ignored. A given
  // Rectangle wins over the image size, so the 30 x 20 image keeps {2,3,12,13}. Attribute names
  // are case-sensitive, so a lower-case source loads nothing.
  const Case cases[] = {
      {"", "{0,0,0,0}", 0, false},
      {"Rectangle=\"10,20,30,40\"", "{10,20,30,40}", 0, false},
      {"Rectangle=\" 7,x,9,12\"", "{7,0,9,12}", 0, false},
      {"Rectangle=\"5,6\"", "{5,6,0,0}", 0, false},
      {"Rectangle=\"1,2,3,4,5\"", "{1,2,3,4}", 0, false},
      {"Time=\"abc\"", "{0,0,0,0}", 0, false},
      {"Time=\" 250ms\"", "{0,0,0,0}", 250, false},
      {"Source=\"a.png\" Rectangle=\"2,3,12,13\"", "{2,3,12,13}", 0, true},
      {"Source=\"missing.png\" Time=\"40\"", "{0,0,0,0}", 40, false},
      {"source=\"a.png\"", "{0,0,0,0}", 0, false},
  };
  for (const Case& c : cases) {
    CFrameAnimation* element = Read(Description(std::string("<Frame ") + c.attributes + "/>\n"));
    // Every row must still yield its frame, even when the source is missing or the attributes are
    // unusable; only the image or the numbers are lost.
    ASSERT_EQ(element->GetFrames().size(), 1U) << c.attributes;
    const auto& frame = element->GetFrames().front();
    EXPECT_EQ(FrameRectText(frame.rect), c.rect) << c.attributes;
    EXPECT_EQ(frame.time, c.time) << c.attributes;
    EXPECT_EQ(frame.image != nullptr, c.image) << c.attributes;
  }
}

TEST_F(FrameAnimationReaderTest, OnlyTheRootFrameAnimationsIsRead) {
  struct Case {
    std::string xml;
    bool read;
    std::size_t frames;
  };
  // Well-formed XML counts as read even when the root has another name or holds no frames; only
  // empty or malformed input is refused. In the fifth row the two frames of A are taken and the
  // one in B is not, which gives 2.
  const Case cases[] = {
      {"<frameanimations><A><F/></A></frameanimations>", true, 0},
      {"<Other><A><F/></A></Other>", true, 0},
      {"<FrameAnimations/>", true, 0},
      {"<FrameAnimations><A/></FrameAnimations>", true, 0},
      {"<FrameAnimations><A><F/><F/></A><B><F/></B></FrameAnimations>", true, 2},
      {"", false, 0},
      {"<FrameAnimations><A><F></A></FrameAnimations>", false, 0},
      {"not xml at all <", false, 0},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected answer means the check passes only if Read()
    // really stored a result.
    bool read = !c.read;
    CFrameAnimation* element = Read(c.xml, &read);
    EXPECT_EQ(read, c.read) << c.xml;
    EXPECT_EQ(element->GetFrames().size(), c.frames) << c.xml;
  }
}

TEST_F(FrameAnimationReaderTest, AMissingFileOrNullElementIsRefusedAndLeavesTheElementAlone) {
  CFrameAnimation* element = NewAnimation();
  EXPECT_FALSE(m_reader.Load(HostPath("anim/none.qmr"), element));
  EXPECT_TRUE(element->GetFrames().empty());
  // A new element loops endlessly, so this value shows that the failed load changed no setting.
  EXPECT_EQ(element->GetLoopCount(), Orvic::kEndlessLoops);
  // The description itself is good, so the refusal below can only be due to the null element.
  const std::wstring path = WriteDescription("anim/ok.qmr", Description("<F/>"));
  EXPECT_FALSE(m_reader.Load(path, nullptr));
}

TEST_F(FrameAnimationReaderTest, SettingsComeFromTheFirstCustomAfterTheAnimation) {
  // The first Custom sets Loop to 3 and then to 5, and the 5 has to win. The 9 and the event name
  // Second stand in another Custom and must not show up in the results.
  const std::string settings = Settings({{"Loop", "3"}, {"StopAt", "2"}, {"HideAsStop", "true"},
                                         {"FrameEvent", "OnFrame"}, {"LoopEvent", "OnLoop"}, {"Loop", "5"}}) +
                               Settings({{"Loop", "9"}, {"FrameEvent", "Second"}});
  CFrameAnimation* element = Read(Description("<F/>", settings));
  EXPECT_EQ(element->GetLoopCount(), 5U) << "a later setting overrides an earlier one";
  EXPECT_EQ(element->GetStopAt(), 2U);
  EXPECT_TRUE(element->GetHideAsStop());
  EXPECT_EQ(element->GetFrameEvent(), "OnFrame") << "only the first Custom is read";
  EXPECT_EQ(element->GetLoopEvent(), "OnLoop");
}

TEST_F(FrameAnimationReaderTest, SettingElementsStartAtTheFirstPropertyAndNeedNameAndValue) {
  // Once the first Property is reached, its later siblings count under any name, so Other sets
  // Loop to 2. An entry without Name or without Value is skipped, and an unknown name has no
  // effect.
  const std::string settings =
      "<Custom>\n"
      "<Setting Name=\"StopAt\" Value=\"4\"/>\n"  // before the first Property: not read
      "<Property Name=\"HideAsStop\" Value=\"True\"/>\n"
      "<Other Name=\"Loop\" Value=\"2\"/>\n"
      "<Property Name=\"FrameEvent\"/>\n"
      "<Property Value=\"OnLoop\"/>\n"
      "<Property Name=\"Unknown\" Value=\"1\"/>\n"
      "</Custom>\n";
  // The Before element stands ahead of Custom to show that elements of other names are passed over
  // in the search for it.
  CFrameAnimation* element = Read(Description("<F/>", "<Before/>\n" + settings));
  EXPECT_EQ(element->GetLoopCount(), 2U);
  // Still the initial 0, because the 4 stood ahead of the first Property.
  EXPECT_EQ(element->GetStopAt(), 0U);
  EXPECT_FALSE(element->GetHideAsStop()) << "only \"true\" hides";
  EXPECT_EQ(element->GetFrameEvent(), "");
  EXPECT_EQ(element->GetLoopEvent(), "");
}

TEST_F(FrameAnimationReaderTest, LoopValuesAreTakenAsUnsigned) {
  // \"-1\" wraps to the largest 32-bit value instead of being refused, and text without a leading
  // number gives 0.
  const std::pair<const char*, std::uint32_t> cases[] = {{"0", 0U}, {"1", 1U}, {"-1", 0xFFFFFFFFu}, {"x", 0U}};
  for (const auto& [value, loops] : cases) {
    CFrameAnimation* element = Read(Description("<F/>", Settings({{"Loop", value}})));
    EXPECT_EQ(element->GetLoopCount(), loops) << value;
  }
  // Without a Loop setting the element keeps its endless default, which differs from a Loop that
  // cannot be read as a number: that one gives 0.
  EXPECT_EQ(Read(Description("<F/>"))->GetLoopCount(), Orvic::kEndlessLoops);
}

TEST_F(FrameAnimationReaderTest, CarriageReturnsBecomeLineFeedsBeforeParsing) {
  // Carriage returns appear in pairs with a line feed and alone, both between elements and inside
  // attribute values, so each combination passes through the conversion.
  const std::string xml = "<FrameAnimations>\r\n<A>\r<F Time=\"5\"/>\r\n</A>\r\n<Custom>\r\n"
                          "<Property Name=\"FrameEvent\" Value=\"On\rFrame\"/>\r\n"
                          "<Property Name=\"LoopEvent\" Value=\"On\r\nLoop\"/>\r\n</Custom>\r\n</FrameAnimations>\r\n";
  bool read = false;
  CFrameAnimation* element = Read(xml, &read);
  ASSERT_TRUE(read);
  ASSERT_EQ(element->GetFrames().size(), 1U);
  EXPECT_EQ(element->GetFrames().front().time, 5U);
  // TinyXML turns a line feed inside an attribute into a space; the point is that no CR is left.
  EXPECT_EQ(element->GetFrameEvent().find('\r'), std::string::npos);
  EXPECT_EQ(element->GetLoopEvent().find('\r'), std::string::npos);
}

TEST_F(FrameAnimationReaderTest, SourcesLieInTheDescriptionsFolderWhicheverSeparatorEndsIt) {
  AddFrameImage("anim", "a.png", 4, 4);
  // The plain file writer is used because the test builds both spellings of the path itself.
  WriteHostFile("anim/hero.qmr", Description("<F Source=\"a.png\"/>"));
  const std::wstring folder = HostPath("anim");
  // Both spellings name the same file. The folder has to end at whichever separator comes last, or
  // the source would be looked up in the wrong place.
  for (const std::wstring& path : {folder + L"/hero.qmr", folder + L"\\hero.qmr"}) {
    CFrameAnimation* element = NewAnimation();
    ASSERT_TRUE(m_reader.Load(path, element));
    ASSERT_EQ(element->GetFrames().size(), 1U);
    // The image is registered only below anim, so a non-null image proves that the folder was
    // split off correctly.
    EXPECT_NE(element->GetFrames().front().image, nullptr);
  }
}

TEST_F(FrameAnimationReaderTest, APathWithoutFolderTakesSourcesAsTheyAreNotBelowTheLastFolder) {
  AddFrameImage("anim", "a.png", 4, 4);
  // The same name is registered a second time without a folder and with another size, so the
  // rectangle shows which of the two was taken: 4 x 4 from anim or 6 x 6 from the bare name.
  Factory2D()->AddFile(L"a.png", 6, 6);
  // This load makes anim the last folder the reader has seen. The next one uses the same reader,
  // so a folder left over from here would give {0,0,4,4} there.
  ASSERT_TRUE(m_reader.Load(WriteDescription("anim/first.qmr", Description("<F Source=\"a.png\"/>")), NewAnimation()));
  // A name without folder is read below the resource root.
  WriteHostFile("data/ui/bare.qmr", Description("<F Source=\"a.png\"/>"));
  CFrameAnimation* element = NewAnimation();
  ASSERT_TRUE(m_reader.Load(L"bare.qmr", element));
  ASSERT_EQ(element->GetFrames().size(), 1U);
  EXPECT_EQ(FrameRectText(element->GetFrames().front().rect), "{0,0,6,6}");
  EXPECT_EQ(Factory2D()->loadedPaths.back(), L"a.png");
}

}  // namespace

namespace {

// The sample descriptions that come with the example program read as their comments say.
TEST_F(FrameAnimationReaderTest, TheSampleDescriptionsRead) {
  // The path is put together at compile time from the source directory, so the source tree must
  // still be in place when the test runs.
  const std::string folder = ORVIC_SOURCE_DIR "/examples/resources/data/ui/animations";
  const std::wstring wideFolder = plat::Utf8ToWide(folder);
  // The descriptions are the real files, but the images are registered by hand with the 2D
  // factory. Their paths need the backslash before the name, because that is how the reader joins
  // folder and source.
  Factory2D()->AddFile(wideFolder + L"\\spinner.png", 64, 16);
  Factory2D()->AddFile(wideFolder + L"\\lamp_on.png", 12, 12);
  Factory2D()->AddFile(wideFolder + L"\\lamp_off.png", 12, 12);

  CFrameAnimation* spinner = NewAnimation();
  ASSERT_TRUE(m_reader.Load(wideFolder + L"/spinner.qmr", spinner));
  ASSERT_EQ(spinner->GetFrames().size(), 4U);
  // The strip is 64 pixels wide and holds four frames of 16, so the frame with index 3 starts at 3
  // * 16 = 48 and ends at 64.
  EXPECT_EQ(FrameRectText(spinner->GetFrames()[3].rect), "{48,0,64,16}");
  EXPECT_EQ(spinner->GetFrames()[3].time, 80U);
  EXPECT_EQ(spinner->GetLoopCount(), Orvic::kEndlessLoops);
  // The element is as wide as one frame, not as the whole 64-pixel strip.
  EXPECT_EQ(spinner->GetWidth(), 16);

  CFrameAnimation* blink = NewAnimation();
  ASSERT_TRUE(m_reader.Load(wideFolder + L"/blink.qmr", blink));
  ASSERT_EQ(blink->GetFrames().size(), 2U);
  EXPECT_EQ(FrameRectText(blink->GetFrames()[1].rect), "{0,0,12,12}");
  EXPECT_EQ(blink->GetLoopCount(), 3U);
  EXPECT_FALSE(blink->GetHideAsStop());
  EXPECT_EQ(blink->GetFrameEvent(), "OnLampFrame");
  EXPECT_EQ(blink->GetLoopEvent(), "OnLampLoop");
  // An image is null when its source is not registered above, so this also catches a sample that
  // names another file.
  for (const auto* element : {spinner, blink})
    for (const auto& frame : element->GetFrames()) EXPECT_NE(frame.image, nullptr);
}

}  // namespace
