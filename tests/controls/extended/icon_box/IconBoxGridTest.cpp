// The icon box grid restored by the UI library: columns and cell places, margins, autosize
// between its limits, the cell count, the cells' script functions, the scroll content, OPTI MODE
// and the bounds of the cell operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/extended/icon_box/CTIconBoxCore.h"
#include "controls/extended/icon_box/CTIconBoxCtrl.h"
#include "controls/extended/icon_box/CTIconBoxGridCtrl.h"
#include "controls/extended/icon_box/IconBoxGridKeys.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "orvic/IIconBox.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/IScrollContent.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "scene/layers/CNormalScene.h"
#include "support/DebugCapture.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class IconBoxGridTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='IconBox' ID='1244'/>"
                  "<UIClass Name='IconBoxGrid' ID='1245'/><UIClass Name='ScrollView' ID='821'/></UIComponentID>");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
    Logger().Clear();
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    DefaultRecordingScriptHost().ClearRecords();
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    ControlLayoutTest::TearDown();
  }
  // Restores a page holding one grid with the properties given (name, value pairs of XML text);
  // the grid, null when the restore failed.
  CTIconBoxGridCtrl* Restore(const std::string& gridProperties) {
    std::string properties;
    WriteHostFile("config/layout/grid_page.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
                  "<Property Name=\"CreateType\" Value=\"win\"/><Property Name=\"Width\" Value=\"320\"/>"
                  "<Property Name=\"Height\" Value=\"240\"/>"
                  "<Property Name=\"Background\" Value=\"COLOR:RGB:64,64,255;\"/></Properties><Children>"
                  "<UIObject Type=\"IconBoxGrid\" Name=\"Grid\"><Properties>" +
                      gridProperties + "</Properties></UIObject></Children></UIObject></OrvicUILayout>");
    if (m_lib->RestoreFromFile(L"grid_page.xml", 0) == 0) return nullptr;
    m_grid = m_lib->FindControlByName(L"Grid", 0);
    return dynamic_cast<CTIconBoxGridCtrl*>(m_lib->GetControl(m_grid));
  }
  static std::string Prop(const char* name, const char* value) {
    return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
  }
  RECT RectOf(IControl* control) {
    RECT rect{};
    control->GetRect(&rect, 0);
    return rect;
  }

  static std::wstring LayerList(CTIconBoxGridCtrl* grid, int index) {
    wchar_t buffer[256] = {};
    grid->GetIconBox(index)->GetLayerImages(buffer, 256);
    return buffer;
  }
  // The element's place in its cell's scene, bottom first; -1 when it is not in the scene.
  static int ZOf(CTIconBoxCore* cell, IVisualElement* element) {
    auto* scene = dynamic_cast<CNormalScene*>(cell->GetScene());
    if (scene == nullptr || element == nullptr || element->GetLayerIndex() == 0) return -1;
    const std::vector<int> order = scene->GetZOrder();
    const auto found = std::find(order.begin(), order.end(), element->GetLayerIndex());
    return found != order.end() ? static_cast<int>(found - order.begin()) : -1;
  }
  static CTIconBoxCore* CellCore(CTIconBoxGridCtrl* grid, int index) {
    auto* cell = dynamic_cast<CTIconBoxCtrl*>(grid->GetIconBox(index));
    return cell != nullptr ? cell->Core() : nullptr;
  }
  void SetText(IControl* control, const wchar_t* property, const wchar_t* text) {
    CPropertySetHolder set;
    TOrvicPtr<IUIProperty> registry;
    ASSERT_TRUE(registry);
    registry->SelectClass(static_cast<std::int32_t>(kIconBoxGridCtrlId));
    ASSERT_EQ(registry->SetPropertyFromText(property, text, set.Get()), 1) << property;
    registry->ClearSelection();
    control->SetProperty(set.Get());
  }

  Orvic::IUILib* m_lib = nullptr;
  int m_grid = 0;
};

// Hears the content-size notices of one control.
class IconBoxGridSizeSink final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override {
    if (set == nullptr || static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyContentSizeChanged) return;
    sizes.push_back(SIZE{set->GetInt(kSetKeyContentWidth, -1), set->GetInt(kSetKeyContentHeight, -1)});
  }
  std::vector<SIZE> sizes;
};

TEST_F(IconBoxGridTest, CellsFillColumnsByTheGridsWidth) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxWidth", "30") +
                                    Prop("ColSpace", "10") + Prop("RowSpace", "5") + Prop("IconboxCount", "8") +
                                    Prop("IconboxBackground", "COLOR:RGB:200,0,0;"));
  ASSERT_NE(grid, nullptr);
  CTIconBoxGridCore* core = grid->Core();
  EXPECT_EQ(core->GetColumns(), 5);
  ASSERT_EQ(grid->GetIconBoxCount(), 8);
  EXPECT_EQ(core->Cells()[7].x, 80);
  EXPECT_EQ(core->Cells()[7].y, 35);
  const RECT seventh = RectOf(grid->GetIconBox(7));
  EXPECT_EQ(seventh.left, 80);
  EXPECT_EQ(seventh.top, 35);
  EXPECT_EQ(seventh.right - seventh.left, 30);
  // Every cell is the grid's child and knows its place.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(grid->IndexOfControl(grid->GetIconBox(i)->GetControlID()), i);
    EXPECT_EQ(grid->GetIconBox(i)->GetGrid(), static_cast<IIconBoxGrid*>(grid));
  }
  EXPECT_EQ(grid->IndexOfControl(0), -1);
  EXPECT_EQ(grid->IndexOfControl(m_grid), -1);
  // The grid with all its cells draws (its page window is the grid's host window).
  ASSERT_TRUE(PresentPlain(WinControlOf(grid->GetHostWindow())).has_value());
}

TEST_F(IconBoxGridTest, MarginsKeepTheFieldsTheTextLacksAndNoColumnsStackTheCells) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("Margins", "3,4") +
                                    Prop("IconboxCount", "2"));
  ASSERT_NE(grid, nullptr);
  int margins[4] = {};
  grid->Core()->GetMargins(margins);
  EXPECT_EQ(margins[0], 3);
  EXPECT_EQ(margins[1], 4);
  EXPECT_EQ(margins[2], 0);
  EXPECT_EQ(margins[3], 0);
  // (200 + 0 - 0 - 3) / 30 = 6 columns.
  EXPECT_EQ(grid->Core()->GetColumns(), 6);
  EXPECT_EQ(grid->Core()->Cells()[1].x, 33);
  EXPECT_EQ(grid->Core()->Cells()[1].y, 4);

  CTIconBoxGridCtrl* flat = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxWidth", "0") +
                                    Prop("IconboxCount", "3"));
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->Core()->GetColumns(), 0);
  for (const auto& cell : flat->Core()->Cells()) {
    EXPECT_EQ(cell.x, 0);
    EXPECT_EQ(cell.y, 0);
  }
}

TEST_F(IconBoxGridTest, AutosizeFitsTheCellsBetweenTheLimits) {
  struct Case {
    const char* count;
    const char* maxHeight;
    int columns;
    SIZE size;
  };
  const Case cases[] = {{"3", "0", 3, SIZE{110, 30}}, {"12", "0", 5, SIZE{190, 3 * 35 - 5}}, {"12", "60", 5, SIZE{190, 60}}};
  for (const Case& c : cases) {
    CTIconBoxGridCtrl* grid = Restore(Prop("Width", "50") + Prop("Height", "50") + Prop("Autosize", "true") +
                                      Prop("MaxWidth", "200") + Prop("MinWidth", "0") + Prop("ColSpace", "10") +
                                      Prop("RowSpace", "5") + Prop("MaxHeight", c.maxHeight) +
                                      Prop("IconboxCount", c.count));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Core()->GetColumns(), c.columns) << c.count;
    const RECT rect = RectOf(grid);
    EXPECT_EQ(rect.right - rect.left, c.size.cx) << c.count;
    EXPECT_EQ(rect.bottom - rect.top, c.size.cy) << c.count;
  }
  CTIconBoxGridCtrl* wide = Restore(Prop("Width", "300") + Prop("Height", "50"));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->Core()->GetMaxWidth(), 300);
  EXPECT_EQ(wide->Core()->GetMaxHeight(), 9999);
}

TEST_F(IconBoxGridTest, TheCountMakesAndRemovesCells) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxCount", "3"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 3);
  const int last = grid->GetIconBox(2)->GetControlID();
  EXPECT_EQ(grid->SetIconBoxCount(-1), 3);
  EXPECT_EQ(grid->SetIconBoxCount(3), 3);
  EXPECT_EQ(grid->SetIconBoxCount(1), 1);
  EXPECT_EQ(m_lib->GetControl(last), nullptr) << "the removed cell's control is gone";
  EXPECT_EQ(grid->SetIconBoxCount(0), 0);
  EXPECT_EQ(grid->SetIconBoxCount(2), 2);
  // Cells the library refuses are skipped with their line; the grid keeps the ones it got.
  m_refusedIds.insert(kIconBoxCtrlId);
  Logger().Clear();
  EXPECT_EQ(grid->SetIconBoxCount(4), 2);
  int failures = 0;
  for (const auto& line : Logger().GetLines()) failures += line.text == L"Create Iconbox control failure!\n" ? 1 : 0;
  EXPECT_EQ(failures, 2);
}

// One limit for both paths: a layout's count and a host's past the most cells a grid makes are
// held to it, and the layout's is made whole.
TEST_F(IconBoxGridTest, LayoutAndHostCountsAreHeldToTheMostCellsAGridMakes) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxCount", "2147483647"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), kGridMostCells);
  EXPECT_NE(grid->GetIconBox(kGridMostCells - 1), nullptr);
  // The grid is full: a host's larger count makes nothing more (each cell is costly to make in
  // the sanitizer build, so the cells are not made twice).
  for (const int count : {kGridMostCells + 1, INT_MAX}) {
    // A count not held would go on making cells until memory runs out: the test stops at once.
    ASSERT_EQ(grid->SetIconBoxCount(count), kGridMostCells) << count;
    EXPECT_EQ(grid->GetIconBoxCount(), kGridMostCells);
  }
  EXPECT_EQ(grid->SetIconBoxCount(INT_MIN), kGridMostCells) << "a negative count changes nothing";
}

TEST_F(IconBoxGridTest, TheGridsEventsNameTheCellsScripts) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxCount", "2") +
                                    Prop("OnIBLBtnDown", "Grid_Down") + Prop("OnIBClick", "Grid_Click"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 2);
  for (int i = 0; i < 2; ++i) {
    IControl* cell = grid->GetIconBox(i);
    ASSERT_NE(cell->GetScriptFuncName(15), nullptr);
    EXPECT_STREQ(cell->GetScriptFuncName(15), L"Grid_Down");
    ASSERT_NE(cell->GetScriptFuncName(41), nullptr);
    EXPECT_STREQ(cell->GetScriptFuncName(41), L"Grid_Click");
  }
}

TEST_F(IconBoxGridTest, ScrollingMovesTheGridAndTheRestoreEndUnhooksTheLibrary) {
  CTIconBoxGridCtrl* grid = Restore(Prop("XOffset", "0") + Prop("Width", "200") + Prop("Height", "100") +
                                    Prop("IconboxCount", "4"));
  ASSERT_NE(grid, nullptr);
  CTIconBoxGridCore* core = grid->Core();
  EXPECT_EQ(core->IsLibraryHooked(), 0);
  IScrollContent* content = core->GetScrollContent();
  ASSERT_NE(content, nullptr);
  content->SetScrollX(25);
  RECT rect = RectOf(grid);
  EXPECT_EQ(rect.left, -25);
  EXPECT_EQ(rect.right - rect.left, 200);
  content->SetScrollY(7);
  rect = RectOf(grid);
  EXPECT_EQ(rect.top, -7);
  EXPECT_EQ(rect.bottom - rect.top, 100);
  const RECT view{0, 0, 10, 10};
  content->SetViewRect(&view);
  EXPECT_EQ(RectOf(grid).left, -25);
  EXPECT_EQ(content->GetContentWidth(), 0);
  EXPECT_EQ(content->GetContentHeight(), 0);
}

TEST_F(IconBoxGridTest, OptiModeStacksLikeLayersAndTheBoundsAnswerNothing) {
  const std::wstring red = WritePngFile("grid_red.png", FilledPixels(4, 4, 0xC80000FFu));
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconOpti", "true") +
                                    Prop("IconboxBackground", "COLOR:RGB:200,200,200;") + Prop("IconboxCount", "3"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->SetIconImage(i, red.c_str()), grid->GetIconBox(i)->SetIconImage(red.c_str()));
  IIconBox* cells[] = {grid->GetIconBox(0), grid->GetIconBox(1), grid->GetIconBox(2)};
  ASSERT_NE(cells[1]->GetLayer(kIconBoxLayerIcon), nullptr);
  EXPECT_EQ(grid->FindPreLayer(2, kIconBoxLayerIcon), cells[1]->GetLayer(kIconBoxLayerIcon));
  EXPECT_EQ(grid->FindPreLayer(0, kIconBoxLayerIcon), cells[2]->GetLayer(kIconBoxLayerBackground));
  EXPECT_EQ(grid->FindPreLayer(0, 14), nullptr);
  EXPECT_EQ(grid->FindPreLayer(-1, kIconBoxLayerIcon), nullptr);
  EXPECT_EQ(grid->FindPreLayer(3, kIconBoxLayerIcon), nullptr);
  EXPECT_EQ(grid->Core()->GetOptiMode(), 1);

  // Out of range: nothing and 0 (or null); every-cell operations answer the count.
  EXPECT_EQ(grid->GetIconBox(3), nullptr);
  EXPECT_EQ(grid->GetIconBox(-1), nullptr);
  EXPECT_EQ(grid->SetCenterText(3, L"x"), 0);
  EXPECT_EQ(grid->GetImage(-1, 0), nullptr);
  EXPECT_EQ(grid->SetAlpha(5, 10), 0);
  EXPECT_EQ(grid->ClearAllImages(), 3);
  EXPECT_EQ(grid->SetAllCenterTextColor(0x0000FF), 3);
  EXPECT_EQ(grid->DisableAllDrag(), 3);
  EXPECT_EQ(grid->EnableAllDrag(), 3);
}

// A scroll view 220 x 60 at (10, 10) of a page at (100, 80) on the screen, holding a grid of 12
// cells 30 x 30 (5 columns, rows 35 apart, 190 x 100) with a script on "OnIBLBtnDown". The
// grid's "Height" states its fitted size: a size fitted while the grid is created reaches its
// rectangle but not its painted area.
TEST_F(IconBoxGridTest, AGridInAScrollViewShowsScrollsAndCallsTheScriptOfTheClickedCell) {
  WriteHostFile("config/layout/grid_view_page.xml",
                "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
                    Prop("CreateType", "win") + Prop("XOffset", "100") + Prop("YOffset", "80") + Prop("Width", "260") +
                    Prop("Height", "100") + Prop("Background", "COLOR:RGB:64,64,255;") +
                    "</Properties><Children><UIObject Type=\"ScrollView\" Name=\"View\"><Properties>" +
                    Prop("XOffset", "10") + Prop("YOffset", "10") + Prop("Width", "220") + Prop("Height", "60") +
                    Prop("Background", "COLOR:RGB:255,255,255;") +
                    "</Properties><Children><UIObject Type=\"IconBoxGrid\" Name=\"Grid\"><Properties>" +
                    Prop("Width", "190") + Prop("Height", "100") + Prop("Autosize", "true") + Prop("MinWidth", "0") +
                    Prop("MaxWidth", "200") + Prop("ColSpace", "10") + Prop("RowSpace", "5") +
                    Prop("IconboxBackground", "COLOR:RGB:200,0,0;") + Prop("OnIBLBtnDown", "Grid_Down") +
                    Prop("IconboxCount", "12") + "</Properties></UIObject></Children></UIObject></Children></UIObject>"
                    "</OrvicUILayout>");
  ASSERT_EQ(m_lib->RestoreFromFile(L"grid_view_page.xml", 0), TRUE);
  auto* grid = dynamic_cast<CTIconBoxGridCtrl*>(m_lib->GetControl(m_lib->FindControlByName(L"Grid", 0)));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 12);
  EXPECT_EQ(grid->Core()->GetColumns(), 5);
  const RECT size = RectOf(grid);
  EXPECT_EQ(size.right - size.left, 190);
  EXPECT_EQ(size.bottom - size.top, 100);
  auto* window =
      reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(grid->GetHostWindow(), plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  constexpr std::uint32_t kCell = 0xFFC80000u;
  auto shown = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 10 + 15, 10 + 15), kCell) << "cell 0";
  EXPECT_EQ(Pixel(*shown, 10 + 80 + 15, 10 + 35 + 15), kCell) << "cell 7";
  EXPECT_NE(Pixel(*shown, 10 + 35, 10 + 15), kCell) << "between cells 0 and 1";
  EXPECT_NE(Pixel(*shown, 10 + 80 + 15, 10 + 35 - 3), kCell) << "above cell 7";
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("Grid_Down").empty());

  // A click on cell 7 calls the grid's script with the cell.
  const int seventh = grid->GetIconBox(7)->GetControlID();
  ClickAt(POINT{100 + 10 + 80 + 15, 80 + 10 + 35 + 15});
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Grid_Down");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_GE(calls[0].args.size(), 2u);
  EXPECT_EQ(calls[0].args[1].integer, seventh);

  // Scrolled down by one row, cell 7 stands where cell 2 stood.
  IScrollContent* content = grid->Core()->GetScrollContent();
  ASSERT_NE(content, nullptr);
  content->SetScrollY(35);
  EXPECT_EQ(RectOf(grid).top, -35);
  shown = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 10 + 80 + 15, 10 + 15), kCell) << "cell 7 moved up";
  EXPECT_NE(Pixel(*shown, 10 + 80 + 15, 10 + 35 - 3), kCell) << "below it, the gap above cell 12's row";
  ClickAt(POINT{100 + 10 + 80 + 15, 80 + 10 + 15});
  const auto after = DefaultRecordingScriptHost().GetCallsTo("Grid_Down");
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].args[1].integer, seventh);
}

TEST_F(IconBoxGridTest, EveryCellIsMadeFromTheGridsSettingsWithATraceLine) {
  const std::wstring disc = WritePngFile("grid_disc.png", FilledPixels(8, 8, 0x00C800FFu));
  Orvic::FindLoadedFactory()->SetTraceMasks(kIconBoxGridCtrlId, TraceContext::kTraceBit, 0);
  DebugCapture debug;
  std::string mask(disc.begin(), disc.end());
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconOpti", "true") +
                                    Prop("IconboxBackground", "COLOR:RGB:200,0,0;") + Prop("IconboxMask", mask.c_str()) +
                                    Prop("IconSize", "20,18") + Prop("IconboxCount", "3"));
  Orvic::FindLoadedFactory()->SetTraceMasks(kIconBoxGridCtrlId, 0, 0);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 3);
  std::vector<std::wstring> traced;
  for (const std::wstring& line : debug.lines()) {
    const auto at = line.find(L"[Trace]i = ");
    // Less the line end the channel adds.
    if (at != std::wstring::npos) traced.push_back(line.substr(at + 7, line.size() - at - 8));
  }
  EXPECT_EQ(traced, (std::vector<std::wstring>{L"i = 0\n", L"i = 1\n", L"i = 2\n"}));
  for (int i = 0; i < 3; ++i) {
    CTIconBoxCore* cell = CellCore(grid, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(grid->GetIconBox(i)->IsVisible(), 0) << i;
    const RECT rect = RectOf(grid->GetIconBox(i));
    EXPECT_EQ(rect.right - rect.left, 30) << i;
    EXPECT_EQ(rect.bottom - rect.top, 30) << i;
    EXPECT_NE(cell->IsOptiMode(), 0) << i;
    EXPECT_EQ(LayerList(grid, i), disc) << i;
    EXPECT_EQ(cell->GetForegroundElement(), nullptr) << "an empty foreground is not passed";
    EXPECT_EQ(cell->GetIconSize().cx, 20) << i;
    EXPECT_EQ(cell->GetIconSize().cy, 18) << i;
    EXPECT_EQ(cell->GetTopscriptAlign(), kGridDefaultTopscriptAlign) << i;
    EXPECT_EQ(cell->GetSubscriptAlign(), kGridDefaultSubscriptAlign) << i;
  }

  // OPTI MODE other than exactly 1 is not passed; neither is an empty mask.
  CTIconBoxGridCtrl* plain = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxCount", "1"));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(CellCore(plain, 0), nullptr);
  EXPECT_EQ(CellCore(plain, 0)->IsOptiMode(), 0);
  EXPECT_EQ(LayerList(plain, 0), L"");
}

// In OPTI MODE the cells made by the grid ask it, while they are being made, where their
// layers go: each cell's background goes directly above the background of the cell before and
// each cell's mask directly above the mask of the cell before, so the masks lie together above
// every background, and no cell is left without its layers.
TEST_F(IconBoxGridTest, OptiModeCellsPutTheirMasksIntoTheSceneAboveTheCellBefore) {
  const std::wstring disc = WritePngFile("grid_mask.png", FilledPixels(8, 8, 0x00C800FFu));
  const std::string mask(disc.begin(), disc.end());
  Orvic::FindLoadedFactory()->SetTraceMasks(kIconBoxCtrlId, TraceContext::kErrorBit, 0);
  DebugCapture debug;
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconOpti", "true") +
                                    Prop("IconboxBackground", "COLOR:RGB:200,0,0;") + Prop("IconboxMask", mask.c_str()) +
                                    Prop("IconboxCount", "3"));
  Orvic::FindLoadedFactory()->SetTraceMasks(kIconBoxCtrlId, 0, 0);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 3);
  EXPECT_TRUE(debug.lines().empty()) << "no cell misses its pre-layer";
  std::vector<int> places;
  std::vector<int> backgrounds;
  for (int i = 0; i < 3; ++i) {
    CTIconBoxCore* cell = CellCore(grid, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(grid->IndexOfControl(grid->GetIconBox(i)->GetControlID()), i);
    places.push_back(ZOf(cell, cell->GetMaskElement(1)));
    backgrounds.push_back(ZOf(cell, cell->GetBackground()));
    EXPECT_GE(places.back(), 0) << "cell " << i << "'s mask is in the scene";
    EXPECT_GE(backgrounds.back(), 0) << "cell " << i << "'s background is in the scene";
  }
  EXPECT_EQ(backgrounds[1], backgrounds[0] + 1);
  EXPECT_EQ(backgrounds[2], backgrounds[1] + 1);
  EXPECT_EQ(places[0], backgrounds[2] + 1) << "the first mask lies directly above the last background";
  EXPECT_EQ(places[1], places[0] + 1);
  EXPECT_EQ(places[2], places[1] + 1);
}

// Three cells 30 x 30, 40 apart, each on its grey background with a 20 x 20 mask in its middle
// whose left half is green and whose right half is clear. Once the host gives every cell a red
// icon and a blue centre text, each cell shows the mask over the icon and the text over both;
// the pointer resting on a cell brings its hover background under them. OPTI MODE stacks the
// cells' layers by kind but shows the same pixels as the grid without it.
TEST_F(IconBoxGridTest, EveryCellShowsItsLayersOverItsBackgroundInOptiModeAsWithout) {
  RgbaPixels halfMask = FilledPixels(8, 8, 0x00C800FFu);
  for (int y = 0; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) halfMask.At(x, y)[3] = 0;
  }
  const std::wstring mask = WritePngFile("grid_half_mask.png", halfMask);
  const std::string maskText(mask.begin(), mask.end());
  const std::wstring red = WritePngFile("grid_red_icon.png", FilledPixels(4, 4, 0xC80000FFu));
  constexpr std::uint32_t kGrey = 0xFFC8C8C8u;
  constexpr std::uint32_t kHover = 0xFFF0F0F0u;
  constexpr std::uint32_t kGreen = 0xFF00C800u;
  constexpr std::uint32_t kRed = 0xFFC80000u;
  constexpr std::uint32_t kBlue = 0xFF0000FFu;
  // Inside cell i (the page and the grid lie at the screen's origin): a point of the mask's
  // left half, of its clear right half and of the border the mask leaves.
  const auto maskAt = [](int i) { return POINT{40 * i + 7, 6}; };
  const auto clearAt = [](int i) { return POINT{40 * i + 22, 6}; };
  const auto borderAt = [](int i) { return POINT{40 * i + 1, 1}; };
  const auto at = [](const plat::headless::LayeredCapture& shot, POINT point) { return Hex(Pixel(shot, point.x, point.y)); };
  constexpr RECT kGridArea{0, 0, 110, 30};
  std::optional<plat::headless::LayeredCapture> plain;
  for (const bool opti : {false, true}) {
    SCOPED_TRACE(opti ? "OPTI MODE" : "without OPTI MODE");
    CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("ColSpace", "10") +
                                      Prop("IconOpti", opti ? "true" : "false") +
                                      Prop("IconboxBackground", "COLOR:RGB:200,200,200;") +
                                      Prop("IconboxBGHover", "COLOR:RGB:240,240,240;") +
                                      Prop("IconboxMask", maskText.c_str()) + Prop("IconSize", "20,20") +
                                      Prop("IconboxCount", "3"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetIconBoxCount(), 3);
    ASSERT_EQ(CellCore(grid, 2)->IsOptiMode(), opti ? 1 : 0);
    Orvic::WinControl* window = WinControlOf(grid->GetHostWindow());
    // The pointer rests on the page's empty part.
    m_driver.mouse_move(200, 200);
    auto shown = SettledPlain(window);
    ASSERT_TRUE(shown.has_value());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(at(*shown, maskAt(i)), Hex(kGreen)) << "the mask of cell " << i;
      EXPECT_EQ(at(*shown, clearAt(i)), Hex(kGrey)) << "the background under the mask of cell " << i;
      EXPECT_EQ(at(*shown, borderAt(i)), Hex(kGrey)) << "the background of cell " << i;
    }

    for (int i = 0; i < 3; ++i) {
      grid->SetIconImage(i, red.c_str());
      grid->SetCenterText(i, L"ab");
    }
    grid->SetAllCenterTextColor(RGB(0, 0, 255));
    shown = SettledPlain(window);
    ASSERT_TRUE(shown.has_value());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(at(*shown, maskAt(i)), Hex(kGreen)) << "the mask over the icon of cell " << i;
      EXPECT_EQ(at(*shown, clearAt(i)), Hex(kRed)) << "the icon of cell " << i;
      const RECT cell{40 * i, 0, 40 * i + 30, 30};
      const RECT text = BoxOf(*shown, cell, [](std::uint32_t pixel) { return pixel == kBlue; });
      EXPECT_GT(text.right, text.left) << "the text of cell " << i;
    }

    // The pointer comes to rest on cell 1.
    m_driver.mouse_move(40 + 28, 28);
    shown = SettledPlain(window);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(at(*shown, borderAt(1)), Hex(kHover));
    EXPECT_EQ(at(*shown, maskAt(1)), Hex(kGreen)) << "the mask over the hover background";
    EXPECT_EQ(at(*shown, clearAt(1)), Hex(kRed)) << "the icon over the hover background";
    EXPECT_EQ(at(*shown, borderAt(0)), Hex(kGrey)) << "cell 0 keeps its own background";
    if (!opti) {
      plain = shown;
    } else {
      ASSERT_TRUE(plain.has_value());
      int differing = 0;
      for (int y = kGridArea.top; y < kGridArea.bottom; ++y) {
        for (int x = kGridArea.left; x < kGridArea.right; ++x) differing += Pixel(*shown, x, y) != Pixel(*plain, x, y);
      }
      EXPECT_EQ(differing, 0) << "pixels of the grid that OPTI MODE shows otherwise";
    }
    ASSERT_NE(m_lib->DestroyControl(m_lib->FindControlByName(L"Page", 0)), 0);
  }
}

TEST_F(IconBoxGridTest, ChangedSharedSettingsReachTheCellsThatExistButOptiModeDoesNot) {
  const std::wstring disc = WritePngFile("grid_disc2.png", FilledPixels(8, 8, 0x00C800FFu));
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxCount", "2"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 2);
  SetText(grid, L"IconboxMask", disc.c_str());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LayerList(grid, i), disc) << i;
  SetText(grid, L"IconboxBackground", L"COLOR:RGB:0,0,200;");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LayerList(grid, i), disc) << "the mask is passed again with the background";
  // An emptied mask is passed too.
  SetText(grid, L"IconboxMask", L"");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LayerList(grid, i), L"") << i;

  SetText(grid, L"IconOpti", L"true");
  EXPECT_EQ(grid->Core()->GetOptiMode(), 1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CellCore(grid, i)->IsOptiMode(), 0) << "cell " << i << " keeps its mode";
  ASSERT_EQ(grid->SetIconBoxCount(3), 3);
  EXPECT_NE(CellCore(grid, 2)->IsOptiMode(), 0) << "a cell made afterwards gets it";
}

TEST_F(IconBoxGridTest, EveryRectangleChangeReportsTheDocumentSize) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxCount", "2"));
  ASSERT_NE(grid, nullptr);
  IconBoxGridSizeSink sink;
  ASSERT_NE(m_lib->AddHook(m_grid, &sink), 0);
  const RECT moved{5, 6, 125, 86};
  grid->SetRect(&moved);
  ASSERT_FALSE(sink.sizes.empty());
  EXPECT_EQ(sink.sizes.back().cx, 120);
  EXPECT_EQ(sink.sizes.back().cy, 80);
  const std::size_t before = sink.sizes.size();
  grid->Core()->GetScrollContent()->SetScrollY(10);
  ASSERT_GT(sink.sizes.size(), before) << "scrolling changes the rectangle and reports again";
  EXPECT_EQ(sink.sizes.back().cx, 120);
  EXPECT_EQ(sink.sizes.back().cy, 80);
  m_lib->RemoveHook(m_grid, &sink);
}

TEST_F(IconBoxGridTest, TheReleaseTakesTheGridsHookOffEveryCell) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxCount", "3"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 3);
  IControlEventSink* hook = grid->Core()->GetCellHook();
  std::vector<int> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(grid->GetIconBox(i)->GetControlID());
  // Cell 0 moves to the page and outlives the grid; the library destroys the others, the grid's
  // children, along with the grid.
  IControl* page = m_lib->GetControl(m_lib->FindControlByName(L"Page", 0));
  ASSERT_NE(page, nullptr);
  m_lib->GetControl(cells[0])->SetParent(page);
  ASSERT_NE(m_lib->DestroyControl(m_grid), 0);
  EXPECT_EQ(m_lib->GetControl(m_grid), nullptr);
  EXPECT_NE(m_lib->GetControl(cells[0]), nullptr);
  EXPECT_EQ(m_lib->GetControl(cells[1]), nullptr);
  for (const int id : cells) EXPECT_EQ(m_lib->RemoveHook(id, hook), FALSE) << "the grid's hook is still on cell " << id;
}

// A host may destroy a cell (the cells have no names of their own, so a lookup by the empty name
// finds one); the grid then leaves it out of every cell operation, its layout and its drawing.
TEST_F(IconBoxGridTest, ACellTheHostDestroyedIsLeftOutOfTheGrid) {
  CTIconBoxGridCtrl* grid = Restore(Prop("Width", "200") + Prop("Height", "100") + Prop("IconboxWidth", "30") +
                                    Prop("IconboxHeight", "30") + Prop("ColSpace", "10") + Prop("IconboxCount", "4"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetIconBoxCount(), 4);
  const int gone = grid->GetIconBox(1)->GetControlID();
  ASSERT_NE(m_lib->DestroyControl(gone), 0);

  EXPECT_EQ(grid->GetIconBox(1), nullptr);
  EXPECT_EQ(grid->IndexOfControl(gone), -1);
  EXPECT_EQ(grid->SetCenterText(1, L"x"), 0);
  EXPECT_EQ(grid->IndexOfControl(grid->GetIconBox(2)->GetControlID()), 2);
  // A narrower grid lays the cells that are left out again: two columns of 40.
  RECT narrow{0, 0, 80, 100};
  grid->SetRect(&narrow);
  EXPECT_EQ(grid->Core()->GetColumns(), 2);
  const RECT third = RectOf(grid->GetIconBox(2));
  EXPECT_EQ(third.left, 0);
  EXPECT_EQ(third.top, 30);
  EXPECT_EQ(grid->SetAllCenterTextColor(0x0000FF), 4);
  // The grid draws without the cell the host destroyed.
  EXPECT_TRUE(PresentPlain(WinControlOf(grid->GetHostWindow())).has_value());
}

}  // namespace
}  // namespace OrvicTest
