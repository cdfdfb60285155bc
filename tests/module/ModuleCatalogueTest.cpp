// The module's registrations against the table of what it must register: every position, id and
// singleton mark, the listing entry, what each id creates, and the ids the module refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/HostTestFiles.h"
#include "controls/basic/menu/MenuControl.h"
#include "controls/basic/menu/MenuCoreControl.h"
#include "orvic/IMenu.h"
#include "runtime/component/ComponentCatalogue.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/DebugCapture.h"
#include "support/ProductModuleSetup.h"
#include "support/RecordingFactory.h"

namespace {

using OrvicTest::ProductModuleEntries;

// One expected row of the table. The tests compare the module's list and catalogue with these rows
// by index, so the order of the rows is part of what is checked, not just their contents.
struct Registration {
  // Counted from 1, while the array and the catalogue count from 0: position 50 is element 49.
  int position;
  // Not a unique key: 1053 stands in two rows, so code that means one particular row has to go by
  // position.
  std::uint32_t id;
  // Used only in the failure text that Name builds; no test compares it with the module.
  const char* what;
  // Decides what two creations in a row must give: the same object when true, two different ones
  // when false. It also decides whether the id must turn up in the shared-instance registry.
  bool singleton;
};

// Every registration of the module, in the order the module makes them.
constexpr Registration kRegistrations[] = {
    {1, 185, "CUINodeTree, UI node tree", false},
    {2, 1043, "CClipboardText, clipboard text", false},
    {3, 286, "CThreePartImageH, horizontal three-part image element", false},
    {4, 287, "CThreePartImageV, vertical three-part image element", false},
    {5, 285, "CNinePartImage, nine-part image element", false},
    {6, 332, "CColorFill, colour fill element", false},
    {7, 337, "image host element", false},
    {8, 284, "CImageElementFactory, image element factory", true},
    {9, 371, "CBorderRect, bordered rectangle element", false},
    {10, 358, "CCaret, caret element", false},
    {11, 861, "CAnimationElement, animation element", false},
    {12, 0x1000003, "CFrameAnimation, frame animation element", false},
    {13, 0x100000A, "icon-and-caption element (second form)", false},
    {14, 796, "icon-and-caption element", false},
    {15, 214, "CImageFile, image file element", false},
    {16, 0x1000002, "CImageLoader, image loader", true},
    {17, 840, "icon-and-caption element (third form)", false},
    {18, 1423, "CRichText, run parser of the first-generation rich text", false},
    {19, 334, "image-part element", false},
    {20, 392, "animated image element", false},
    {21, 390, "CTextElement, state text element", false},
    {22, 215, "CNormalScene, scene", false},
    {23, 0x1000005, "CStateButtonElement, state-image button element", false},
    {24, 833, "CEditText, editable text element", false},
    {25, 1247, "row-list element", false},
    {26, 335, "ModelProvider, model provider", true},
    {27, 0x1000004, "image element", false},
    {28, 216, "animated image element (second form)", false},
    {29, 292, "state text element with effects", false},
    {30, 789, "grid-line element", false},
    {31, 402, "CBehaviorDesigner, behaviour animator", false},
    {32, 345, "CTContainerCtrl, container control", false},
    {33, 1217, "ScrollBarImageParser, scroll-bar image configuration", false},
    {34, 349, "CTAdapterCtrl, adapter control", false},
    {35, 808, "CTTableCtrl, table control", false},
    {36, 864, "CTLineCtrl, line control", false},
    {37, 290, "CTButtonCtrl, button", false},
    {38, 370, "CTCheckBoxCtrl, check box", false},
    {39, 372, "CTComboBoxCtrl, combo box", false},
    {40, 289, "CTDialogCtrl, dialog", false},
    {41, 353, "CTEditCtrl, edit", false},
    {42, 793, "CTHeaderCtrl, header", false},
    {43, 1118, "CTImageListCtrl, image list", false},
    {44, 350, "CTCaptionButtonsCtrl, caption buttons", false},
    {45, 799, "CTLabelCtrl, label", false},
    {46, 778, "HitRegionSet, hit-region dispatcher", false},
    {47, 385, "CTLevelBarCtrl, level bar", false},
    {48, 827, "CTListViewCtrl, list view", false},
    {49, 1053, "CTMenuCtrl, menu", false},
    {50, 1053, "CTMenuCore, menu core", false},
    {51, 845, "CTMultiImageAnimCtrl, multi-image animation control", false},
    {52, 977, "PathData, path data", false},
    {53, 978, "PathCache, path cache", true},
    {54, 1394, "CTZoomContainerCtrl, zoom container", false},
    {55, 831, "CTRichEditCtrl, rich edit", false},
    {56, 835, "CTRichTextViewCtrl, rich text view", false},
    {57, 418, "CTWinScrollBarCtrl, windowed scroll bar", false},
    {58, 821, "CTScrollViewCtrl, scroll view", false},
    {59, 394, "CTSliderCtrl, slider", false},
    {60, 1235, "CTSplitterCtrl, splitter", false},
    {61, 339, "CTStaticTextCtrl, static text", false},
    {62, 415, "CTTooltipCtrl, tooltip", false},
    {63, 1162, "CTFileImageListCtrl, file image list", false},
    {64, 1163, "CTTreeCtrl, windowless tree", false},
    {65, 1116, "CTNativeTreeCtrl, native tree", false},
    {66, 1171, "CTUserObjectCtrl, user object", false},
    {67, 1025, "CTWebBrowserCtrl, web browser", false},
    {68, 417, "CTWinContainerCtrl, windowed container", false},
    {69, 829, "CTWinlessDialogCtrl, windowless dialog", false},
    {70, 368, "CTListBoxCtrl, list box", false},
    {71, 364, "CTScrollBarCtrl, scroll bar", false},
    {72, 388, "CTWinListBoxCtrl, windowed list box", false},
    {73, 1055, "CTWinMenuCtrl, windowed menu", false},
    {74, 1062, "CTWinTooltipCtrl, windowed tooltip", false},
    {75, 347, "CTSelectionGroupCtrl, selection group", false},
    {76, 1379, "CTInputForwardCtrl, input forwarding", false},
    {77, 348, "CTCurrentSelectGroupCtrl, current-selection group", false},
    {78, 1079, "CTWinlessWebBrowserCtrl, windowless web browser", false},
    {79, 871, "CanvasFactory, canvas factory", true},
    {80, 408, "CursorFactory, cursor factory", true},
    {81, 222, "BaseOnlyComponent222, base-only model", false},
    {82, 221, "BaseOnlyComponent221, base-only model", false},
    {83, 407, "ZUBTrace, trace component", true},
    {84, 218, "BaseOnlyComponent218, base-only model", false},
    {85, 219, "BaseOnlyComponent219, base-only model", false},
    {86, 0x1000006, "FontPool, font pool", true},
    {87, 213, "ImplementationSelector213, drawing implementation selector", true},
    {88, 217, "edit text model", false},
    {89, 220, "rich text model", false},
    {90, 211, "DirtyRectList, dirty-rectangle list", false},
    {91, 889, "DirtyRectWholeSurface, whole-surface dirty collector", false},
    {92, 836, "DirtyRectGrid, dirty-rectangle grid", false},
    {93, 0x100000D, "InternalService0d, forwarding service", true},
    {94, 342, "KindObjectPool, object pool", true},
    {95, 1029, "ImplementationSelector1029, font engine selector", true},
    {96, 1030, "CZUBImageCreator, image creator", true},
    {97, 0x100000E, "rich text model (second form)", false},
    {98, 1129, "ColorLibComponent, colour library", true},
    {99, 1198, "CCustomEvent, custom events", true},
    {100, 377, "Name2idParser, name-to-id table", true},
    {101, 341, "StyleParser, style parser", false},
    {102, 181, "UILayoutParser, layout parser", false},
    {103, 1182, "LayoutWriter, layout writer", false},
    {104, 1181, "XmlParserFactory, XML parser factory", true},
    {105, 1386, "CAnchorLayoutManager, anchor layout manager", false},
    {106, 283, "ControlCreator, control creator", true},
    {107, 294, "CControlManager, control manager", false},
    {108, 805, "PercentLayoutManager, percentage layout manager", false},
    {109, 0x100000C, "UIAudio, UI audio configuration", false},
    {110, 798, "FrameTicker, frame ticker", false},
    {111, 771, "CUIConfig, configuration", true},
    {112, 186, "UILib, UI library", false},
    {113, 299, "WinControl, windowed control", false},
    {114, 300, "ControlWindowHelper, control-window helper", false},
    {115, 0x100000B, "LocalizationManager, localization", true},
    {116, 336, "UIProperty, property registry", true},
    {117, 0x100000F, "CTAccordionCtrl, accordion", false},
    {118, 0x1000000, "BehaviorDesigner2, key-frame behaviour", false},
    {119, 1248, "CTRichEdit2Ctrl, rich edit, second generation", false},
    {120, 1251, "CTRichTextBoxCtrl, rich text box", false},
    {121, 1387, "CTSliderStepperCtrl, stepped slider", false},
    {122, 1244, "CTIconBoxCtrl, icon box", false},
    {123, 1245, "CTIconBoxGridCtrl, icon box grid", false},
    {124, 0x1000009, "CTButton2Ctrl, second-generation button", false},
    {125, 0x1000008, "CTContainer2Ctrl, second-generation container", false},
    {126, 0x1000007, "CTStaticText2Ctrl, second-generation static text", false},
    {127, 1422, "CTMarqueeCtrl, marquee panel", false},
    {128, 1364, "CTTipsBinderCtrl, tips binder", false},
    {129, 1393, "CTSoftKeyboardCtrl, soft keyboard", false},
    {130, 925, "CTCardsCtrl, card hand", false},
    {131, 926, "SpecialCardLayer, special card layer", false},
    {132, 1119, "CTDigitNumberCtrl, digit number", false},
    {133, 1120, "DigitLayer, digit layer", false},
    {134, 1051, "MultiColorLayer, colour block layer", false},
    {135, 1168, "CTTransitionCtrl, timed transition", false},
    {136, 1167, "TransitionLayer, transition layer", false},
    {137, 1177, "CTFrameDrawCtrl, frame drawing", false},
    {138, 1178, "FrameDrawLayer, frame drawing layer", false},
    {139, 1061, "MessageBox, message box", false},
    {140, 1052, "CTMultiColorCtrl, colour block picker", false},
    {141, 1050, "MultiImageCtrl, multi-image control", false},
    {142, 838, "TimeKeeper, countdown", false},
    {143, 839, "TimeKeeperLayer, countdown layer", false},
    {144, 1127, "CTSpinCtrl, spin motion", false},
    {145, 1354, "CTCardColumnCtrl, card column", false},
    {146, 1356, "CardColumnLayer, card column layer", false},
    {147, 114, "ItemTreeStore, item tree store keyed by pointer", false},
    {148, 837, "IdItemTreeStore, item tree store keyed by id", false},
    {149, 0x1000020, "MemoryStats, memory statistics", true},
    {150, 1121, "XmlDocument, XML document", false},
    {151, 33, "WindowHost, native window host", false},
};

constexpr std::size_t kRegistrationCount = std::size(kRegistrations);
// A row added or removed stops the build here until the number is changed. The listing cases and
// the totals in TheTableIsWellFormed spell out their own numbers and have to be changed along with
// it.
static_assert(kRegistrationCount == 151);

constexpr std::uint32_t kMenuId = 1053;
// The creation loops skip this row by position, because skipping by id would also drop the menu
// control at position 49.
constexpr int kMenuCorePosition = 50;
// Every component answers version 1, except the frame animation element, which answers 0.
constexpr std::uint32_t kFrameAnimationId = 0x1000003;

// Ids are printed in decimal even where the table writes them in hexadecimal, so 0x1000003 shows
// up in a failure as 16777219.
std::string Name(const Registration& row) {
  return "position " + std::to_string(row.position) + ": id " + std::to_string(row.id) + " (" + row.what + ")";
}

// Keeps the capacity announced to the module apart from the real size of the array. A test can
// announce 10 or -1 and still own 400 slots, so a write past the announced capacity lands in owned
// memory and shows as a slot that lost its fill value. arraySize must cover whatever the module
// may copy under that capacity, and count must not be null, as it receives the module's answer.
std::vector<std::uint32_t> ListIds(int capacity, std::size_t arraySize, std::uint32_t fill, std::uint32_t* count) {
  std::vector<std::uint32_t> ids(arraySize, fill);
  *count = ProductModuleEntries::Get().listComponentIds(ids.data(), capacity);
  return ids;
}

TEST(ModuleCatalogue, TheTableIsWellFormed) {
  std::set<std::uint32_t> distinct;
  int singletons = 0;
  for (std::size_t i = 0; i < kRegistrationCount; ++i) {
    // The menu test turns a position into a catalogue index by subtraction, which holds only while
    // positions run from 1 without a gap or a swap.
    EXPECT_EQ(kRegistrations[i].position, static_cast<int>(i + 1)) << Name(kRegistrations[i]);
    distinct.insert(kRegistrations[i].id);
    singletons += kRegistrations[i].singleton ? 1 : 0;
  }
  // 151 rows less the one repeat leave 150 different ids; another id entered twice by mistake
  // would give 149.
  EXPECT_EQ(distinct.size(), 150u) << "only 1053 is registered twice";
  // A total kept apart from the rows, so a single mark changed by accident shows up here: one lost
  // singleton gives 21.
  EXPECT_EQ(singletons, 22);
}

TEST(ModuleCatalogue, ListComponentIdsAnswersEveryRegistrationInOrder) {
  // Ends the test at once on a null entry, because ListIds calls through it without a check.
  ASSERT_NE(ProductModuleEntries::Get().listComponentIds, nullptr);
  // No row has this id, so a slot that still holds it was not filled from the table.
  constexpr std::uint32_t kUntouched = 0xFFFFFFFFu;
  struct Case {
    // Signed, so that the negative capacity reaches the module as it is; copied is the number of
    // leading slots that must then hold ids.
    int capacity;
    std::size_t copied;
  };
  // A capacity of 151 or more copies every id; a smaller one copies that many; 0 or less copies none.
  const Case cases[] = {{151, 151}, {152, 151}, {400, 151}, {150, 150}, {10, 10}, {1, 1}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity));
    std::uint32_t count = 0;
    // The array has 400 slots in each case, as many as the largest capacity tried. With a capacity
    // of 10, slots 0 to 9 must hold the first ten ids and slots 10 to 399 the fill value.
    const std::vector<std::uint32_t> ids = ListIds(c.capacity, 400, kUntouched, &count);
    EXPECT_EQ(count, kRegistrationCount) << "every registration is counted, whatever the capacity";
    for (std::size_t i = 0; i < c.copied; ++i) EXPECT_EQ(ids[i], kRegistrations[i].id) << Name(kRegistrations[i]);
    // An ASSERT, unlike the check above, so a module that writes too far is reported once, at the
    // first bad slot, and not for hundreds of slots. It ends the whole test, with the later cases
    // left out.
    for (std::size_t i = c.copied; i < ids.size(); ++i) ASSERT_EQ(ids[i], kUntouched) << "slot " << i << " written";
  }
  std::uint32_t count = 0;
  // The exact fit, with no spare slot behind the last id. The count of 1053 below shows that the
  // module lists a repeated id twice and does not merge the two rows.
  const std::vector<std::uint32_t> all = ListIds(151, 151, 0, &count);
  EXPECT_EQ(std::count(all.begin(), all.end(), kMenuId), 2);
  // With no array to fill, the call still answers the full number in spite of the capacity of 151,
  // so a caller can ask for the size first.
  EXPECT_EQ(ProductModuleEntries::Get().listComponentIds(nullptr, 151), kRegistrationCount);
}

TEST(ModuleCatalogue, TheCatalogueHoldsACreatorForEveryRow) {
  const auto catalogue = Orvic::GetComponentCatalogue();
  // The loop runs to the length of the table, so a shorter catalogue has to stop the test before
  // it is indexed.
  ASSERT_EQ(catalogue.size(), kRegistrationCount);
  for (std::size_t i = 0; i < kRegistrationCount; ++i) {
    EXPECT_EQ(catalogue[i].componentId, kRegistrations[i].id) << Name(kRegistrations[i]);
    // Reading the catalogue by index reaches both rows of 1053, which a lookup by id could not
    // tell apart. It shows that a creator is present, not that it works; the creation test below
    // covers that.
    EXPECT_NE(catalogue[i].creator, nullptr) << Name(kRegistrations[i]);
  }
}

// Ends the singletons made, directly or by the components made, as the factory does at a clean
// shutdown: by force, the last registered first (a later one may hold an earlier one).
void ReleaseSingletons(OrvicTest::RecordingSingletonRegistry& registry) {
  // Remembers the objects already ended. One object can stand in the registrations more than once,
  // and a second forced release would touch an object that may be gone.
  std::set<IComponent*> released;
  const auto& registrations = registry.Registrations();
  for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) {
    // insert reports true only the first time a pointer is seen, so repeats are passed over. The
    // argument 1 asks for the forced release; the tests pass 0 to give back an ordinary object.
    if (released.insert(it->second).second) it->second->Release(1);
  }
  // Comes after the loop, which may be walking the registry's own list by reference.
  registry.Forget();
}

// Decides which nested creations go back to the module. An id in the table, such as 186, is passed
// on; one outside it, such as 282, is answered with null by the route itself.
bool IsRegistered(std::uint32_t id) {
  return std::any_of(std::begin(kRegistrations), std::end(kRegistrations),
                     [id](const Registration& row) { return row.id == id; });
}

// Creates every id through the module's entry, twice: a singleton answers its one instance, every
// other id a new object. Nested creations of this module's ids come back to the module; the other
// modules' components (canvases, drawers, engines) are absent here.
TEST(ModuleCatalogue, EveryIdCreatesItselfAndSingletonsAnswerOneInstance) {
  ASSERT_TRUE(OrvicTest::PrepareProductModule());
  const ProductModuleEntries& module = ProductModuleEntries::Get();
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().SetRoute([&module](std::uint32_t id) -> IComponent* {
    // An unknown id must not reach the module, which would write its two error lines for it; the
    // capture would pick them up and the check at the end of the test would fail.
    return IsRegistered(id) ? module.createComponent(id, 0) : nullptr;
  });
  // Begins after the setup, so only output from creating and releasing is collected, and lasts to
  // the end of the test, so the forced release of the singletons is covered too.
  OrvicTest::DebugCapture capture;
  for (const Registration& row : kRegistrations) {
    if (row.position == kMenuCorePosition) continue;  // listed, never used
    SCOPED_TRACE(Name(row));
    IComponent* first = module.createComponent(row.id, 0);
    ASSERT_NE(first, nullptr);
    IComponent* second = module.createComponent(row.id, 0);
    ASSERT_NE(second, nullptr);
    // The object reports its own id, so a creator attached to the wrong row is caught even though
    // creation itself succeeded.
    EXPECT_EQ(first->GetComponentId(), row.id);
    EXPECT_EQ(first->GetVersion(), row.id == kFrameAnimationId ? 0 : 1);
    if (row.singleton) {
      EXPECT_EQ(first, second) << "a singleton answers its one instance";
      continue;  // persistent: released by force below
    }
    // Both objects are alive at this point, so different addresses do prove two objects. Had first
    // been released before second was made, the allocator could have handed out the same address
    // again.
    EXPECT_NE(first, second) << "a new object on every call";
    second->Release(0);
    first->Release(0);
  }
  for (const Registration& row : kRegistrations) {
    if (!row.singleton) continue;
    // Looks for the id alone, in whatever order the entries were made, because a nested creation
    // may have registered a singleton before the loop reached its row.
    const bool registered = std::any_of(factory.Registry().Registrations().begin(),
                                        factory.Registry().Registrations().end(),
                                        [&](const auto& r) { return r.first == row.id; });
    EXPECT_TRUE(registered) << Name(row) << " registers at the shared-instance registry";
  }
  // Has to come before canUnloadNow: the loop left the singletons unreleased, and they would still
  // count as live.
  ReleaseSingletons(factory.Registry());
  EXPECT_EQ(module.canUnloadNow(), 1) << "nothing is left live";
  EXPECT_EQ(capture.breaks(), 0);
  // Every captured line is a failure and is shown with its own text. The characters are narrowed
  // one by one, which keeps plain ASCII messages readable.
  for (const std::wstring& line : capture.lines()) ADD_FAILURE() << std::string(line.begin(), line.end());
}

TEST(ModuleCatalogue, MenuIdMakesTheMenuControlNeverTheBareCore) {
  const auto catalogue = Orvic::GetComponentCatalogue();
  ASSERT_EQ(catalogue.size(), kRegistrationCount);
  // Position 49 is element 48, hence the 2 subtracted; the core at position 50 is element 49.
  EXPECT_EQ(catalogue[kMenuCorePosition - 2].creator, Orvic::kMenuControl.creator);
  EXPECT_EQ(catalogue[kMenuCorePosition - 1].creator, Orvic::kMenuCoreCreation.creator);
  // The id fits both rows, and the lookup must settle on the first of them.
  EXPECT_EQ(Orvic::ComponentRegistry::FindComponentCreator(kMenuId), Orvic::kMenuControl.creator);

  ASSERT_TRUE(OrvicTest::PrepareProductModule());
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().RouteToProductModule();
  // The checks above only compare creator pointers. This call goes through the module's entry, to
  // show that a real creation makes the same choice.
  IComponent* menu = ProductModuleEntries::Get().createComponent(kMenuId, 0);
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(dynamic_cast<IMenu*>(menu), nullptr) << "the menu control, with the menu's interface";
  menu->Release(0);
  // Making the menu can bring shared instances to life along the way; they are ended here so that
  // they do not carry over into a later test.
  ReleaseSingletons(factory.Registry());
}

TEST(ModuleCatalogue, UnregisteredIdsAreRefusedWithTwoDebugLines) {
  ASSERT_TRUE(OrvicTest::PrepareProductModule());
  const ProductModuleEntries& module = ProductModuleEntries::Get();
  // The property set, the timer component, the block cipher, the letter-pair code and the
  // component factory are not made by this module.
  for (const std::uint32_t id : {282u, 795u, 64u, 770u, 361u}) {
    SCOPED_TRACE(id);
    // A new capture for each id, so the lines compared below belong to this refusal alone.
    OrvicTest::DebugCapture capture;
    // The other tests pass 0 as the second argument; 7 is easy to recognise in the message, which
    // must repeat it as CreatorID=7.
    EXPECT_EQ(module.createComponent(id, 7), nullptr);
    const std::vector<std::wstring> expected = {
        L"Orvic[Error]: Can't find the factory method of Component\n",
        L"Orvic[Error]: ComponentID=" + std::to_wstring(id) + L" CreatorID=7"};
    // Compares the whole list, so a missing, additional or reordered line fails. For id 282 the
    // second line must read ComponentID=282 CreatorID=7 and, unlike the first, has no newline at
    // its end.
    EXPECT_EQ(capture.lines(), expected);
  }
  // A refused creation must not leave an object behind that keeps the module loaded.
  EXPECT_EQ(module.canUnloadNow(), 1);
}

// The sample host creates every id through the factory, as an application would: each reports
// its own id, a second creation shows whether it is a shared instance, and nothing stays live.
TEST(ModuleCatalogue, TheSampleHostCreatesAndReleasesEveryId) {
  // The system's fontconfig loses a block while it parses its configuration (a leak of the
  // library's, reported in the sanitizer build when a component opens a face).
  OrvicTest::TempFolder temp;
  // Placed in front of the command, the variable applies to the started program only, and the
  // quotes keep a path with spaces in one piece. The file belongs to temp, which therefore has to
  // outlive the loop.
  const std::string suppressions =
      "LSAN_OPTIONS=suppressions=\"" + plat::WideToUtf8(temp.Write("lsan.supp", "leak:libfontconfig.so\n")) + "\" ";
  for (const Registration& row : kRegistrations) {
    if (row.position == kMenuCorePosition) continue;
    SCOPED_TRACE(Name(row));
    // The command line gets the decimal form, so 0x1000020 is passed as 16777248, and the same
    // digits are looked for in the output.
    const std::string id = std::to_string(row.id);
    // Each id gets a process of its own, so no shared instance is carried from one row to the
    // next. Error output is joined to the normal output, so that the search for error marks at the
    // end sees both.
    const OrvicTest::CommandResult r = OrvicTest::RunCommand(suppressions + "\"" + std::string(ORVIC_BIN_DIR) +
                                                             "/orvic-viewer\" --component " + id + " 2>&1");
    const auto has = [&](const std::string& text) { return r.output.find(text) != std::string::npos; };
    // The checks on the output are EXPECTs, so one failing id still shows all its faults and the
    // remaining ids are tried as well.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string version = row.id == kFrameAnimationId ? "0" : "1";
    EXPECT_TRUE(has("Created component " + id + " (it reports id " + id + ", version " + version + ")\n")) << r.output;
    EXPECT_TRUE(has(row.singleton ? "A second creation answers the same object (a shared instance)\n"
                                  : "A second creation answers a new object\n"))
        << r.output;
    EXPECT_TRUE(has("Released component " + id + "\n")) << r.output;
    // The space before the 0 matters: without it, a line that reports 10 live components would
    // match too.
    EXPECT_TRUE(has(" 0 component(s) still live\nDone\n")) << r.output;
    // Looks for logged errors separately, because a program can write one and still finish with
    // exit code 0 and the expected lines.
    EXPECT_FALSE(has("Orvic[Error]") || has("[Orvic_Error]") || has("[log 0]")) << r.output;
  }
}

}  // namespace
