// The text module's entries: the ids it lists, one shared engine per engine id, a new drawer
// per creation for each canvas format, and routing through the factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HostTestFiles.h"
#include "LinesTextModel.h"
#include "TextTestKit.h"
#include "factory/CComponentFactory.h"
#include "factory/CSingletonRegistry.h"
#include "orvic/IDrawers.h"
#include "text/CTextRenderer.h"
#include "text/TextModuleIds.h"

namespace {

// Loads the text module as a library and works with it through the two entries it exports, looked
// up by name. If loading fails the pointers stay null, and the tests that call an entry assert it
// first. Engines are shared per id and not owned by the caller, while a drawer belongs to whoever
// created it and is released in the test. The fixture unloads the module last, after the test body
// has let go of its drawers. Two tests go further: one creates through the factory, the other
// draws on a canvas from a second module.
class TextModuleTest : public ::testing::Test {
 protected:
  TextModuleTest() {
    m_module = plat::LoadLibraryW(m_path.c_str());
    if (m_module != nullptr) {
      // The cast is unchecked: the function type has to match the exported entry's real signature.
      m_create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(m_module, "CreateComponent"));
      m_list = reinterpret_cast<ListComponentIdsFn>(plat::GetProcAddress(m_module, "ListComponentIds"));
    }
  }
  ~TextModuleTest() override {
    if (m_module != nullptr) plat::FreeLibrary(m_module);
  }

  // Initialized before the constructor's body runs, which loads from it; the factory test passes
  // the same path.
  std::wstring m_path = OrvicTest::BinPath("GaxText.dll");
  HMODULE m_module = nullptr;
  CreateComponentFn m_create = nullptr;
  ListComponentIdsFn m_list = nullptr;
};

TEST_F(TextModuleTest, ListsTheEnginesAndTheDrawers) {
  ASSERT_NE(m_list, nullptr);
  // A null buffer with capacity 0 asks for the count alone; the second call fills a buffer of that
  // size.
  ASSERT_EQ(m_list(nullptr, 0), 5u);
  std::vector<std::uint32_t> ids(5);
  ASSERT_EQ(m_list(ids.data(), 5), 5u);
  // Sorted so that the order in which the module lists its ids does not matter.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{338, 344, 804, 815, 975}));
}

TEST_F(TextModuleTest, EachEngineIdHasOneSharedEngine) {
  ASSERT_NE(m_create, nullptr);
  IComponent* engine0 = m_create(kFontEngine0Id, 0);
  IComponent* engine2 = m_create(kFontEngine2Id, 0);
  ASSERT_NE(engine0, nullptr);
  ASSERT_NE(engine2, nullptr);
  EXPECT_NE(engine0, engine2);
  EXPECT_EQ(m_create(kFontEngine0Id, 0), engine0);
  EXPECT_EQ(engine0->GetComponentId(), kFontEngine0Id);
  EXPECT_EQ(engine2->GetComponentId(), kFontEngine2Id);
  engine0->Release(0);  // a temporary reference's release leaves the engine and its objects
  TextDrawRecord record{};
  record.font = OrvicTest::MakeLogFont(u"TestFixed", -20);
  IFontObject* font = static_cast<IFontEngine*>(engine0)->CreateFontObject(&record, 0);
  ASSERT_NE(font, nullptr);
  // An equal record and 3-D flag give back the same font object, even when the engine is asked for
  // again by its id.
  EXPECT_EQ(static_cast<IFontEngine*>(m_create(kFontEngine0Id, 0))->CreateFontObject(&record, 0), font);
  EXPECT_EQ(m_create(0x7777, 0), nullptr);
}

TEST_F(TextModuleTest, EachDrawerDrawsOnItsCanvasFormat) {
  ASSERT_NE(m_create, nullptr);
  // The accessor is how a drawer finds a PixelCanvas's pixels. It is static state of the class, so
  // the test sets it back to null at the end.
  Orvic::Host::CTextRenderer::SetSurfaceAccessor(&OrvicTest::PixelCanvas::Accessor);
  const LOGFONTW font = OrvicTest::MakeLogFont(u"TestFixed", -20);
  struct Case {
    std::uint32_t id;
    int format;
  };
  for (const Case& c :
       {Case{338, kCanvasFormatNormal}, Case{804, kCanvasFormatChannel4}, Case{815, kCanvasFormatThird}}) {
    IComponent* component = m_create(c.id, 0);
    ASSERT_NE(component, nullptr) << c.id;
    EXPECT_EQ(component->GetComponentId(), c.id);
    // Created while the first drawer is still alive, so a reused address cannot make two drawers
    // look like one.
    IComponent* another = m_create(c.id, 0);
    EXPECT_NE(another, component) << "a new drawer per creation";
    if (another != nullptr) another->Release(0);
    OrvicTest::PixelCanvas canvas(60, 40, c.format);
    OrvicTest::LinesTextModel model({L"A"});
    const TextDrawRecord record = OrvicTest::MakeRecord(font, 0, 0, RECT{0, 0, 60, 40}, 0xFF);
    EXPECT_EQ(static_cast<ITextDrawer*>(component)->DrawText(canvas.Canvas(), &model, &record), 1) << c.id;
    // In the test face at this size a narrow cell's box starts one pixel in from the left and the
    // top, so (1, 1) is the first pixel of "A".
    EXPECT_EQ(canvas.At(1, 1), OrvicTest::OpaquePixel(0xFF)) << c.id;
    component->Release(0);
  }
  Orvic::Host::CTextRenderer::SetSurfaceAccessor(nullptr);
}

TEST_F(TextModuleTest, TheFactoryRoutesCreationsToTheModule) {
  OrvicTest::TempFolder temp;
  const std::wstring noIni = temp.File("none.ini");
  Orvic::Host::CSingletonRegistry registry;
  // The factory keeps to the registry it is given, so the registry is declared first and destroyed
  // after it.
  Orvic::Host::CComponentFactory factory(registry);
  ASSERT_EQ(factory.AddModule(m_path.c_str()), 1);
  IComponent* engine = factory.CreateComponent(kFontEngine2Id, noIni.c_str());
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->GetComponentId(), kFontEngine2Id);
  IComponent* drawer = factory.CreateComponent(Orvic::Host::kTextDrawerFormat2Id, noIni.c_str());
  ASSERT_NE(drawer, nullptr);
  // An answer of 0 means the factory did not release the drawer, so the test does; releasing in
  // both cases would do it twice.
  if (factory.ReleaseComponent(drawer) == 0) drawer->Release(0);
}

using ProbeCreateCanvasFn = Orvic::IPellCanvas* (*)(int width, int height);
using ProbeCanvasPixelFn = std::uint32_t (*)(Orvic::IPellCanvas* canvas, int x, int y);
using ProbeCanvasMarksFn = int (*)(Orvic::IPellCanvas* canvas);

// No surface accessor is set here, so the drawer has to reach the pixels through the module the
// canvas comes from.
TEST_F(TextModuleTest, DrawersFindThePixelsThroughTheCanvasModule) {
  ASSERT_NE(m_create, nullptr);
  HMODULE canvasModule = plat::LoadLibraryW(OrvicTest::BinPath("GaxCanvasProbe.dll").c_str());
  ASSERT_NE(canvasModule, nullptr);
  auto createCanvas = reinterpret_cast<ProbeCreateCanvasFn>(plat::GetProcAddress(canvasModule, "ProbeCreateCanvas"));
  auto pixel = reinterpret_cast<ProbeCanvasPixelFn>(plat::GetProcAddress(canvasModule, "ProbeCanvasPixel"));
  auto marks = reinterpret_cast<ProbeCanvasMarksFn>(plat::GetProcAddress(canvasModule, "ProbeCanvasMarks"));
  ASSERT_TRUE(createCanvas && pixel && marks);

  Orvic::IPellCanvas* canvas = createCanvas(40, 30);
  IComponent* component = m_create(Orvic::Host::kTextDrawerFormat1Id, 0);
  auto* drawer = static_cast<ITextDrawer*>(component);
  OrvicTest::LinesTextModel model({L"A"});
  const TextDrawRecord record =
      OrvicTest::MakeRecord(OrvicTest::MakeLogFont(u"TestFixed", -20), 0, 0, RECT{0, 0, 40, 30}, 0xFF0000);
  EXPECT_EQ(drawer->DrawText(canvas, &model, &record), 1);
  // A COLORREF holds blue in its high byte, so 0xFF0000 is blue. The pixel at (0, 1) lies in the
  // margin left of the box and stays 0.
  EXPECT_EQ(pixel(canvas, 1, 1), OrvicTest::OpaquePixel(0xFF0000));
  EXPECT_EQ(pixel(canvas, 0, 1), 0u);
  EXPECT_EQ(marks(canvas), 1);

  // A canvas whose module hands out no pixels gets nothing drawn.
  OrvicTest::RecordingCanvas foreign(kCanvasFormatNormal);
  EXPECT_EQ(drawer->DrawText(&foreign, &model, &record), 0);

  component->Release(0);
  // The canvas's code lives in the canvas module, so it must be released before that module is
  // unloaded.
  canvas->Release(0);
  plat::FreeLibrary(canvasModule);
}

}  // namespace
