// The frame image animation control: the element placed by alignment or sizing the control, the
// same offsets when drawn into another canvas, the element's animation events and the six
// operations, images by index from a file image list, the Depositor's mouse state mirrored
// through the library hook, and a layout restored by the library and painted headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "canvas/GaxCanvasModule.h"
#include "controls/lists/multi_image_anim/CTMultiImageAnimCore.h"
#include "controls/lists/multi_image_anim/MultiImageAnimKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IImageList.h"
#include "orvic/ILabel.h"
#include "orvic/IMultiImageAnim.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/state_images/CStateAnimation.h"
#include "support/CanvasModuleTarget.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The pictures' colours as written (0xRRGGBBAA) and as a canvas holds them (0xAARRGGBB).
constexpr std::uint32_t kAnimRedRgba = 0xC80000FFu;
constexpr std::uint32_t kAnimGreenRgba = 0x00C800FFu;
// The shown values are the written ones with the alpha byte moved from the low end to the top:
// 0xC80000FF becomes 0xFFC80000. A pixel read back from a canvas or window must be compared with
// this form.
constexpr std::uint32_t kAnimRedShown = 0xFFC80000u;
constexpr std::uint32_t kAnimGreenShown = 0xFF00C800u;

// Each test starts from a 200 x 60 root and two 16 x 16 one-colour pictures. Controls are built
// with MakeAnim and driven by window messages, direct calls or hook events. The results are read
// from the core's element, the control's rectangle, the pixels or the recorded script calls.
class MultiImageAnimTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    m_root = MakeRoot({{L"Width", L"200"}, {L"Height", L"60"}});
    // A fatal failure here makes gtest skip the test body but still run TearDown, so TearDown must
    // cope with a half-finished set-up.
    ASSERT_NE(m_root, 0);
    m_red = WritePngFile("red.png", FilledPixels(16, 16, kAnimRedRgba));
    m_green = WritePngFile("green.png", FilledPixels(16, 16, kAnimGreenRgba));
    // The script host is shared between tests, so the records are emptied here for the tests to
    // count only their own calls.
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }

  // An 845 under the root with the normal picture red.png, placed and created as the library
  // does (the creation message follows Create).
  template <class TExtra = void (*)(IPropertySet*)>
  int MakeAnim(const Properties& more, TExtra extra = [](IPropertySet*) {}) {
    // Without auto-size these defaults give the rectangle (10, 10, 110, 40) that the layout tests
    // expect.
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"100"},
                        {L"Height", L"30"},  {L"Image", m_red.c_str()}};
    // The caller's texts go after the defaults. A test that passes Image again, such as the empty
    // one, relies on the later entry winning.
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Anim" + std::to_wstring(m_made.size());
    const int id = CreateControl(kMultiImageAnimCtrlId, name.c_str(), Control(m_root), texts, extra);
    // Id 0 means that creation failed, and then there is nothing to send to. The callers check the
    // returned id themselves.
    if (id != 0) Send(id, plat::WM_CREATE);
    return id;
  }
  void Send(int id, UINT message, WPARAM wParam = 0) {
    LRESULT result = 0;
    m_manager->DispatchControlMessage(message, wParam, 0, &result, id);
  }
  CTMultiImageAnimCore* Core(int id) { return CoreOf<CTMultiImageAnimCore>(id); }
  IMultiImageAnim* Anim(int id) { return dynamic_cast<IMultiImageAnim*>(Control(id)); }
  // Gives null both when the core has no element and when the element is of another class, so a
  // test that expects pictures must have a real element first.
  CStateAnimation* Element(int id) { return dynamic_cast<CStateAnimation*>(Core(id)->GetElement()); }
  // The element's offset in the control, as the core placed it; (-1, -1) when it is not placed.
  POINT ElementOffset(int id) {
    ControlElementList list;
    Core(id)->CopyElementList(&list);
    // The entry is found by comparing pointers with the core's own element, so other elements in
    // the list do not matter.
    for (const ControlElementEntry& entry : list)
      if (entry.element == Core(id)->GetElement()) return POINT{entry.x, entry.y};
    return POINT{-1, -1};
  }
  RECT RectOf(int id) {
    RECT rect{};
    // FALSE asks for the position within the parent. The Depositor test passes TRUE where it needs
    // screen coordinates.
    Control(id)->GetRect(&rect, FALSE);
    return rect;
  }
  // A control event of the Depositor as its hooks hear it: a window message (event key
  // 0x300010) unless eventKey says otherwise.
  void HookHears(int source, UINT message, WPARAM wParam = 0, std::uint32_t eventKey = kEventKeyMessage) {
    // The source is passed on apart from the hooked control: the event goes to the hooks of
    // m_depositor whatever source says. That lets a test send a foreign source down the same path
    // and see it turned away.
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
    set->SetInt(kSetKeyMessage, static_cast<int>(message));
    set->SetDWord(kSetKeyWParam, wParam);
    for (IControlEventSink* hook : m_library.HooksFor(m_depositor)) hook->OnEvent(source, set.Get());
  }

  int m_root = 0;
  // Stays 0 until a test creates the label. HookHears looks up hooks by this id, so it must be set
  // before that call.
  int m_depositor = 0;
  std::wstring m_red;
  std::wstring m_green;
};

// ---- Layout and drawing -----------------------------------------------------------------

TEST_F(MultiImageAnimTest, TheElementIsPlacedByAlignmentOrStretchedOverTheControl) {
  // The expected offsets follow from a 100 x 30 control and a 16 x 16 picture. RIGHT gives x = 100
  // - 16 = 84, CENTER gives (100 - 16) / 2 = 42, and y is (30 - 16) / 2 = 7 for these and LEFT.
  // STRETCH takes the control's full size at (0, 0).
  struct Case {
    const wchar_t* align;
    POINT offset;
    SIZE size;
    int drawMode;
  };
  const Case cases[] = {
      {L"RIGHT", {84, 7}, {16, 16}, kMultiImageDrawNatural},
      {L"LEFT", {0, 7}, {16, 16}, kMultiImageDrawNatural},
      {L"CENTER", {42, 7}, {16, 16}, kMultiImageDrawNatural},
      {L"STRETCH", {0, 0}, {100, 30}, kMultiImageDrawStretch},
  };
  for (const Case& c : cases) {
    // Auto-size has to be off here: it is on by default and would shrink the control to the
    // picture, leaving nothing to align or stretch.
    const int id = MakeAnim({{L"AutoSize", L"false"}, {L"AlignMode", c.align}});
    ASSERT_NE(id, 0);
    const std::string what = plat::WideToUtf8(c.align);
    EXPECT_EQ(RectOf(id), (RECT{10, 10, 110, 40})) << what;
    const POINT offset = ElementOffset(id);
    // Both coordinates are packed into one number, so (84, 7) becomes 84007. An element that was
    // not placed gives -1001, which matches none of the cases.
    EXPECT_EQ(offset.x * 1000 + offset.y, c.offset.x * 1000 + c.offset.y) << what;
    EXPECT_EQ(Element(id)->GetWidth(), c.size.cx) << what;
    EXPECT_EQ(Element(id)->GetHeight(), c.size.cy) << what;
    EXPECT_EQ(Element(id)->GetDrawMode(), c.drawMode) << what;
  }
}

TEST_F(MultiImageAnimTest, AutoSizeGivesTheControlTheElementsSizeWheneverItIsLaidOut) {
  // AutoSize is left out on purpose of the check below: the default is 1, and it wins over
  // STRETCH, so the element keeps its natural draw mode.
  const int id = MakeAnim({{L"AlignMode", L"STRETCH"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->GetAutoSize(), 1);
  // The 100 x 30 from the defaults is replaced by the picture's size: 10 + 16 = 26 on both axes.
  EXPECT_EQ(RectOf(id), (RECT{10, 10, 26, 26}));
  EXPECT_EQ(Element(id)->GetDrawMode(), kMultiImageDrawNatural);
  const POINT offset = ElementOffset(id);
  EXPECT_EQ(offset.x * 1000 + offset.y, 0);
  // The new rectangle is 100 x 40, but just its left and top survive. The size is taken from the
  // element again: 30 + 16 = 46 and 5 + 16 = 21.
  const RECT moved{30, 5, 130, 45};
  Control(id)->SetRect(&moved);
  EXPECT_EQ(RectOf(id), (RECT{30, 5, 46, 21}));
}

TEST_F(MultiImageAnimTest, DrawingIntoAnotherCanvasUsesTheSameOffsets) {
  const int right = MakeAnim({{L"AutoSize", L"false"}, {L"AlignMode", L"RIGHT"}});
  const int sized = MakeAnim({});
  ASSERT_NE(right, 0);
  ASSERT_NE(sized, 0);
  // Large enough for the whole control: drawn at (20, 10), its 100 x 30 area ends at (120, 40).
  CanvasModuleTarget canvas(140, 50);
  ASSERT_NE(canvas.Get(), nullptr);
  Control(right)->Draw(canvas.Get(), 20, 10);
  // The picture covers x 84 to 99 and y 7 to 22 inside the control. The first two checks take its
  // opposite corners, the next two the pixels just left of and just above it, which must stay
  // untouched.
  EXPECT_EQ(canvas.Pixel(20 + 84, 10 + 7), kAnimRedShown);
  EXPECT_EQ(canvas.Pixel(20 + 99, 10 + 22), kAnimRedShown);
  EXPECT_EQ(canvas.Pixel(20 + 83, 10 + 7), 0u);
  EXPECT_EQ(canvas.Pixel(20 + 84, 10 + 6), 0u);
  CanvasModuleTarget other(40, 40);
  Control(sized)->Draw(other.Get(), 3, 4);
  // With auto-size the picture starts at the draw origin. Its last pixel is (3 + 15, 4 + 15) =
  // (18, 19), and x = 19 is already outside.
  EXPECT_EQ(other.Pixel(3, 4), kAnimRedShown);
  EXPECT_EQ(other.Pixel(18, 19), kAnimRedShown);
  EXPECT_EQ(other.Pixel(19, 19), 0u);
}

// ---- Events and operations --------------------------------------------------------------

TEST_F(MultiImageAnimTest, AnElementEventWithAKeyFiresTheAnimateEvent) {
  const int id = MakeAnim({{L"OnMultiImageVerminAnimate", L"Anim_Animate"}});
  ASSERT_NE(id, 0);
  CPropertySetHolder withoutKey;
  // A set that carries no event key must not reach the script, even though a handler is named.
  Core(id)->OnElementEvent(withoutKey.Get());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("Anim_Animate").empty());
  CPropertySetHolder set;
  set->SetInt(kSetKeyEventKey, 4);
  Core(id)->OnElementEvent(set.Get());
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Anim_Animate");
  // The counts are asserted before the indexing below, which would otherwise read past the end of
  // an empty list.
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 2u);
  // The script learns which control fired from the second argument, the control's id.
  EXPECT_EQ(calls[0].args[1].integer, id);
}

TEST_F(MultiImageAnimTest, TheSixOperationsAnswerTheElementOrZeroWithoutOne) {
  const int id = MakeAnim({{L"AutoSize", L"false"}});
  ASSERT_NE(id, 0);
  IMultiImageAnim* anim = Anim(id);
  EXPECT_EQ(anim->PlayAnimation(1), 1);
  EXPECT_EQ(anim->StopAnimation(), 1);
  EXPECT_EQ(anim->SetCurrentFrame(0), Element(id)->GetCurrent()->GetCurrentFrame());
  EXPECT_EQ(anim->ReloadStateImages(), 1);
  EXPECT_NE(Element(id)->GetCurrent()->GetImage(), nullptr) << "reloaded";
  EXPECT_EQ(anim->ReloadStateImagesByName(), 1);
  EXPECT_EQ(anim->HaltAnimation(), 1);
  // An element without pictures has no current image.
  const int empty = MakeAnim({{L"Image", L""}, {L"AutoSize", L"false"}});
  ASSERT_NE(empty, 0);
  Element(empty)->UnloadImages();
  EXPECT_EQ(Element(empty)->GetCurrent(), nullptr);
  // The answer is -1, not 0: the element exists but has no current image. Zero is the answer when
  // the control has no element, as checked further down.
  EXPECT_EQ(Anim(empty)->SetCurrentFrame(0), -1);

  // The old route is copied into the lambda before the member is overwritten, so other component
  // ids still resolve as before. Controls made earlier in this test already have their elements;
  // the change shows in the one created next.
  m_extraRoute = [base = m_extraRoute](std::uint32_t component) -> IComponent* {
    // A component of another kind for the element's id: the core cannot use it and has none.
    if (component == kStateAnimationId) return Orvic::Host::CreateCanvasModuleComponent(kNormalCanvasId);
    return base(component);
  };
  const int bare = MakeAnim({{L"AutoSize", L"true"}});
  ASSERT_NE(bare, 0);
  EXPECT_EQ(Core(bare)->GetElement(), nullptr);
  // Auto-size is on, yet the rectangle keeps the given 100 x 30, because there is no element to
  // take a size from.
  EXPECT_EQ(RectOf(bare), (RECT{10, 10, 110, 40})) << "no layout without an element";
  IMultiImageAnim* none = Anim(bare);
  EXPECT_EQ(none->PlayAnimation(1) + none->StopAnimation() + none->SetCurrentFrame(0) + none->ReloadStateImages() +
                none->ReloadStateImagesByName() + none->HaltAnimation(),
            0);
  CanvasModuleTarget canvas(20, 20);
  // Drawing without an element must do nothing, so the canvas keeps its empty pixels.
  Control(bare)->Draw(canvas.Get(), 0, 0);
  EXPECT_EQ(canvas.Pixel(5, 5), 0u);
}

TEST_F(MultiImageAnimTest, IndexImagesComeFromAFileImageList) {
  // The semicolon separates the files and their order gives the indexes: red is 0 and green is 1.
  const std::wstring images = m_red + L";" + m_green;
  const int list = CreateControl(kFileImageListCtrlId, L"Icons", Control(m_root), {{L"Images", images.c_str()}});
  ASSERT_NE(list, 0);
  auto* data = dynamic_cast<IImageListData*>(Control(list));
  ASSERT_NE(data, nullptr);
  const int id = MakeAnim({{L"Image", L""}}, [data](IPropertySet* set) {
    set->RemoveString(0x100A00);
    // The list travels as a bare number, so it must be converted from exactly an IImageListData
    // pointer, and the list control must still exist while the images are fetched. As the checks
    // below show, 0x100A08 holds the index for the normal state and 0x100A09 the one for hover.
    set->SetDWord(0x10002F, reinterpret_cast<DWORD_PTR>(data));
    set->SetInt(0x100A08, 0);
    set->SetInt(0x100A09, 1);
  });
  ASSERT_NE(id, 0);
  ASSERT_NE(Element(id)->GetCurrent(), nullptr);
  // Pointers are compared, so the element must use the list's own image object and not an equal
  // copy.
  EXPECT_EQ(Element(id)->GetCurrent()->GetImage(), data->GetImage(0));
  Element(id)->SelectState(kMultiImageStateHover);
  ASSERT_NE(Element(id)->GetCurrent(), nullptr);
  EXPECT_EQ(Element(id)->GetCurrent()->GetImage(), data->GetImage(1));
}

// ---- The Depositor ----------------------------------------------------------------------

TEST_F(MultiImageAnimTest, TheDepositorsMouseStateIsMirrored) {
  // The label must exist before the animation is made, because the Depositor's name is looked up
  // during creation.
  m_depositor = CreateControl(kLabelCtrlId, L"Dep", Control(m_root),
                              {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"60"}, {L"Height", L"20"}});
  ASSERT_NE(m_depositor, 0);
  m_library.ClearHookChanges();
  const int id = MakeAnim({{L"Depositor", L"Dep"}, {L"ImageHover", m_green.c_str()}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->GetDepositorId(), m_depositor);
  // The full list is compared, so a second hook or a hook on another control would fail the test.
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"AddHook(" + std::to_string(m_depositor) + ")"}));
  // The rectangle is taken in screen coordinates because it is compared with the cursor position.
  // The label is 60 x 20, so five pixels in from the corner is over it and five past its right
  // edge is not.
  RECT screen{};
  Control(m_depositor)->GetRect(&screen, TRUE);
  const POINT inside{screen.left + 5, screen.top + 5};
  const POINT outside{screen.right + 5, screen.top + 5};

  // The steps run in order on one control and each starts from the state the last one left. Moving
  // or removing a row changes what the following rows prove.
  struct Step {
    const char* what;
    UINT message;
    WPARAM wParam;
    POINT cursor;
    int state;
  };
  // A release is decided by where the cursor is, not by the message: hover when over the
  // Depositor, normal when outside. Once disabled, presses and hovers change nothing until
  // WM_ENABLE arrives with 1, which gives normal even with the cursor inside. The last row keeps
  // the pressed state although the cursor is outside.
  const Step steps[] = {
      {"press", plat::WM_LBUTTONDOWN, 1, inside, kMultiImageStatePressed},
      {"release over it", plat::WM_LBUTTONUP, 0, inside, kMultiImageStateHover},
      {"press again", plat::WM_LBUTTONDOWN, 1, inside, kMultiImageStatePressed},
      {"release outside", plat::WM_LBUTTONUP, 0, outside, kMultiImageStateNormal},
      {"hover", plat::WM_MOUSEHOVER, 0, inside, kMultiImageStateHover},
      {"leave", plat::WM_MOUSELEAVE, 0, inside, kMultiImageStateNormal},
      {"disabled", plat::WM_ENABLE, 0, inside, kMultiImageStateDisabled},
      {"press while disabled", plat::WM_LBUTTONDOWN, 1, inside, kMultiImageStateDisabled},
      {"hover while disabled", plat::WM_MOUSEHOVER, 0, inside, kMultiImageStateDisabled},
      {"enabled again", plat::WM_ENABLE, 1, inside, kMultiImageStateNormal},
      {"press when enabled", plat::WM_LBUTTONDOWN, 1, inside, kMultiImageStatePressed},
      {"a message it ignores", plat::WM_MOUSEMOVE, 0, outside, kMultiImageStatePressed},
  };
  for (const Step& step : steps) {
    // The cursor is placed before the event is sent, since the release handling depends on its
    // position at that moment.
    m_library.SetCursorPosition(step.cursor);
    HookHears(m_depositor, step.message, step.wParam);
    EXPECT_EQ(Element(id)->GetState(), step.state) << step.what;
  }
  // A release over the Depositor while it is hidden shows the normal image.
  Control(m_depositor)->Show(0);
  m_library.SetCursorPosition(inside);
  // The steps ended in the pressed state, so reaching normal here is a real change. The cursor is
  // inside, so a visible Depositor would have given hover.
  HookHears(m_depositor, plat::WM_LBUTTONUP);
  EXPECT_EQ(Element(id)->GetState(), kMultiImageStateNormal);
  // Other sources and other events are not the Depositor's messages.
  HookHears(m_root, plat::WM_LBUTTONDOWN, 1);
  // Either press would show the pressed state if it were accepted. The first has the wrong source,
  // this one the wrong event key.
  HookHears(m_depositor, plat::WM_LBUTTONDOWN, 1, kEventKeyMessage + 1);
  EXPECT_EQ(Element(id)->GetState(), kMultiImageStateNormal);
  EXPECT_EQ(Element(id)->GetCurrent()->GetImage()->GetWidth(), 16);

  // A later Depositor name is stored, but the hook stays where creation put it; the release
  // takes the hook away.
  m_library.ClearHookChanges();
  CPropertySetHolder set;
  set->SetString(kPropMultiImageDepositor, L"Main");
  Control(id)->SetProperty(set.Get());
  // A second creation message gives the control a chance to hook again under the new name; the
  // empty change list shows that it does not.
  Send(id, plat::WM_CREATE);
  EXPECT_EQ(m_library.HookChanges(), std::vector<std::string>{});
  m_manager->RemoveControl(id);
  // The control is gone, so its id is also dropped from the fixture's list of made controls.
  std::erase(m_made, id);
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"RemoveHook(" + std::to_string(m_depositor) + ")"}));
}

TEST_F(MultiImageAnimTest, ADepositorThatIsNotFoundLeavesTheControlPassive) {
  m_depositor = CreateControl(kLabelCtrlId, L"Dep", Control(m_root), {{L"Width", L"60"}, {L"Height", L"20"}});
  ASSERT_NE(m_depositor, 0);
  m_library.ClearHookChanges();
  const int id = MakeAnim({{L"Depositor", L"Nobody"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->GetDepositorId(), 0);
  EXPECT_TRUE(m_library.HookChanges().empty());
  // The core is called directly because no hook exists to carry the event. A null set must be
  // tolerated, and the press after it must not change the state, as the Depositor id is 0.
  Core(id)->OnDepositorEvent(m_depositor, nullptr);
  CPropertySetHolder press;
  press->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
  press->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_LBUTTONDOWN));
  Core(id)->OnDepositorEvent(m_depositor, press.Get());
  EXPECT_EQ(Element(id)->GetState(), kMultiImageStateNormal);
}

// ---- End to end -------------------------------------------------------------------------

class MultiImageAnimLayoutTest : public MultiImageAnimTest {
 protected:
  void SetUp() override {
    MultiImageAnimTest::SetUp();
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp failed, so the pointer may be null. The
    // library is released before the base fixture takes down what it was built on.
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    MultiImageAnimTest::TearDown();
  }
  // A pixel of the window as the user sees it once time has passed (only what the controls
  // invalidated themselves painted again), as 0xAARRGGBB; 0 outside.
  std::uint32_t ShownAt(HWND hwnd, int x, int y) { return SettledPixel(hwnd, POINT{x, y}); }

  Orvic::IUILib* m_lib = nullptr;
};

TEST_F(MultiImageAnimLayoutTest, ALabelsHoverSwitchesTheAnimationToTheSecondIcon) {
  RgbaPixels iconPixels = FilledPixels(32, 16, kAnimRedRgba);
  // The right half, x 16 to 31, is repainted green. The bytes are copied in red, green, blue,
  // alpha order, so one 32 x 16 file holds both icons.
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) std::memcpy(iconPixels.At(x, y), "\x00\xC8\x00\xFF", 4);
  WriteHostFile("res/icons.png", EncodePng(iconPixels, true));
  const std::string icons = plat::WideToUtf8(HostDir()) + "res/icons.png";
  {
    TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    config->SetResRootPath((HostDir() + L"res/").c_str());
  }
  // The layout names its types by text and this table maps them to ids, so it must be in place
  // before the restore.
  WriteHostFile("config/name2id.xml",
                "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Label' ID='799'/>"
                "<UIClass Name='FileImageList' ID='1162'/><UIClass Name='MultiImageAnim' ID='845'/></UIComponentID>");
  // Both helpers paste text in without escaping, so values must not contain quotes, ampersands or
  // angle brackets.
  const auto object = [](const char* type, const char* name, const std::string& properties) {
    return std::string("<UIObject Type=\"") + type + "\" Name=\"" + name + "\"><Properties>" + properties +
           "</Properties></UIObject>";
  };
  const auto property = [](const char* name, const char* value) {
    return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
  };
  // The two images are cut from the same file by left, top, right and bottom: 0,0,16,16 is the red
  // half and 16,0,32,16 the green one. The animation gets no width, height or picture here; its
  // size has to come from the image set later.
  const std::string xml =
      "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
      property("CreateType", "win") + property("XOffset", "0") + property("YOffset", "0") + property("Width", "120") +
      property("Height", "40") + property("Background", "COLOR:RGB:255,255,255;") + "</Properties><Children>" +
      object("FileImageList", "Icons", property("Images", (icons + "?0,0,16,16;" + icons + "?16,0,32,16").c_str())) +
      object("Label", "Tip",
             property("XOffset", "0") + property("YOffset", "0") + property("Width", "60") + property("Height", "20") +
                 property("OnLButtonDown", "Tip_LButtonDown")) +
      object("MultiImageAnim", "Anim", property("XOffset", "80") + property("YOffset", "10") + property("Depositor", "Tip")) +
      "</Children></UIObject></OrvicUILayout>";
  WriteHostFile("config/layout/imageanim.xml", xml);
  // The pointer rests away from the page as it comes: the label's hover comes with a move.
  plat::headless::InjectMouseMove(POINT{400, 300});
  m_driver.pump_until_idle();
  ASSERT_EQ(m_lib->RestoreFromFile(L"imageanim.xml", 0), TRUE);
  const int list = m_lib->FindControlByName(L"Icons", 0);
  const int anim = m_lib->FindControlByName(L"Anim", 0);
  ASSERT_NE(list, 0);
  ASSERT_NE(anim, 0);
  auto* data = dynamic_cast<IImageListData*>(m_lib->GetControl(list));
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetImage(1), nullptr);
  // The list's images go to the animation by index, as a tree hands them to its buttons.
  CPropertySetHolder indexes;
  indexes->SetDWord(0x10002F, reinterpret_cast<DWORD_PTR>(data));
  indexes->SetInt(0x100A08, 0);
  indexes->SetInt(0x100A09, 1);
  // Here the images arrive through SetProperty on a control that already exists, so the control
  // must lay itself out again.
  m_lib->GetControl(anim)->SetProperty(indexes.Get());
  RECT placedAnim{};
  m_lib->GetControl(anim)->GetRect(&placedAnim, FALSE);
  // Auto-size at work: 80 + 16 = 96 and 10 + 16 = 26.
  EXPECT_EQ(placedAnim, (RECT{80, 10, 96, 26}));

  const HWND hwnd = m_lib->GetControl(anim)->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  // The point (88, 18) is the middle of the icon. The next one, x = 100, lies right of its edge at
  // 96 and must show the page's white background.
  EXPECT_EQ(ShownAt(hwnd, 88, 18), kAnimRedShown);
  EXPECT_EQ(ShownAt(hwnd, 100, 18), 0xFFFFFFFFu);

  RECT window{};
  plat::GetWindowRect(hwnd, &window);
  // The injected pointer uses screen coordinates, so the window's corner is added. The point (20,
  // 10) is the middle row of the 60 x 20 label and well away from the icon.
  const POINT overLabel{window.left + 20, window.top + 10};
  plat::headless::InjectMouseMove(overLabel);
  // Time has to pass because a hover message comes after the pointer has rested, not with the move
  // itself.
  m_driver.run_for(1000, 50);
  EXPECT_EQ(ShownAt(hwnd, 88, 18), kAnimGreenShown) << "the label's hover shows the second icon";

  DefaultRecordingScriptHost().ClearRecords();
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, overLabel);
  m_driver.pump_until_idle();
  // The label must still fire its own handler exactly once while the animation listens through the
  // hook.
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Tip_LButtonDown").size(), 1u);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, overLabel);
  m_driver.pump_until_idle();
  // The release happened over the label, which selects hover and not normal, so the second icon
  // stays.
  EXPECT_EQ(ShownAt(hwnd, 88, 18), kAnimGreenShown) << "still over the label";

  // The pointer leaves the page's window altogether: the window hears it go, and the label's
  // normal state shows the first icon again.
  plat::headless::InjectMouseMove(POINT{window.right + 40, window.bottom + 40});
  m_driver.run_for(100, 50);
  EXPECT_EQ(ShownAt(hwnd, 88, 18), kAnimRedShown) << "the pointer left the window";
}

}  // namespace
}  // namespace OrvicTest
