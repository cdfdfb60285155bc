// Custom drawing handed to scripts, a host's pixels shown over the container, the container's
// property reading, Clone, Draw and the final release.
#include "CTContainerCoreTestRig.h"

#include <algorithm>
#include <cstdint>

using namespace Orvic;

namespace OrvicTest {
namespace {

// Checks the two optional elements of a container, one for custom drawing and one for a host's
// pixels, from creation to final release. Tests switch kPropCustomDraw or call SetImageBits, then
// read what the recording elements, the scene and the factory saw. A drawing callback starts at
// the custom draw element, passes through the container as its sink and ends as a script call or a
// control manager event. The recording elements outlive their release by the container, so they
// can still be inspected afterwards, until a test clears their lists.
class ContainerDrawingTest : public ContainerCoreFixture {
 protected:
  // A placed container with custom drawing on and a picture of the 4 x 4 pixels.
  CTContainerCore* MakeWithBothElements(std::uint32_t (&bits)[16]) {
    CPropertySetHolder on;
    on->SetInt(kPropCustomDraw, 1);
    CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40}, on.Get());
    // A pitch of 16 bytes is exactly one row of 4 pixels at 4 bytes each. The array belongs to the
    // caller, since the container passes the pointer on without copying.
    box->SetImageBits(4, 4, bits, 16);
    return box;
  }
};

// The storage is static, so each call returns the same address and tests can compare pointers. No
// canvas object lives there: the pointer may be passed along and compared, but calling a method
// through it would be undefined.
Orvic::IPellCanvas* FakeCanvas() {
  static char canvas[8];
  return reinterpret_cast<Orvic::IPellCanvas*>(&canvas[0]);
}

// The fields hold different values so that swapped arguments in a forwarded call show up as a
// mismatch.
CustomDrawRecord Record() {
  CustomDrawRecord record;
  record.canvas = FakeCanvas();
  record.x = 7;
  record.y = 9;
  record.flag = 200;
  record.rect = RECT{1, 2, 30, 40};
  return record;
}

// Builds a fresh set for each call, because SetProperty takes some entries out of the set it is
// given and a reused one might no longer carry them.
void SetOne(CTContainerCore* box, std::uint32_t key, int value) {
  CPropertySetHolder set;
  set->SetInt(key, value);
  box->SetProperty(set.Get());
}

TEST_F(ContainerDrawingTest, CustomDrawOnCreatesTheElementOffReleasesItOnAgainMakesANewOne) {
  CTContainerCore* box = MakePlaced(RECT{0, 0, 120, 80});
  SetOne(box, kPropCustomDraw, 1);
  ASSERT_EQ(customDraws.size(), 1U);
  RecordingCustomDrawElement* first = customDraws[0].get();
  EXPECT_EQ(m_factory.Factory().CountCreations(kCustomDrawElementId), 1);
  // The cast matters: the sink base may sit at a different address from the container itself, and
  // the listener list holds the sink's address.
  EXPECT_EQ(first->listeners, std::vector<ICallbackBase*>{static_cast<ICustomDrawSink*>(box)});
  EXPECT_EQ(box->GetCustomDrawElement(), first);
  // The background is already placed: the element joins the control over it at once.
  EXPECT_EQ(m_scene.IndexOf(&first->element), m_scene.IndexOf(box->GetBackground()) + 1);
  EXPECT_EQ(first->sizes.back(), std::make_pair(120, 80));

  // Repeating the value already in force must not create a second element or replace the first.
  SetOne(box, kPropCustomDraw, 1);
  EXPECT_EQ(customDraws.size(), 1U);

  // The factory's list is cumulative, so the check compares growth with this baseline and not with
  // a total.
  const std::size_t releasedBefore = m_factory.Factory().ReleasedComponents().size();
  SetOne(box, kPropCustomDraw, 0);
  EXPECT_EQ(box->GetCustomDrawElement(), nullptr);
  EXPECT_EQ(first->Releases(), std::vector<int>{0});
  // Given back through the factory, so its count of live components drops.
  EXPECT_EQ(m_factory.Factory().ReleasedComponents().size(), releasedBefore + 1);
  EXPECT_TRUE(first->listeners.empty());
  EXPECT_EQ(m_scene.IndexOf(&first->element), -1);

  // Switching on again asks the factory for a new element; the released one is never taken back
  // into use.
  SetOne(box, kPropCustomDraw, 1);
  ASSERT_EQ(customDraws.size(), 2U);
  EXPECT_EQ(box->GetCustomDrawElement(), customDraws[1].get());
}

TEST_F(ContainerDrawingTest, CustomDrawBeforeCreationJoinsWhenTheBackgroundIsPlaced) {
  CPropertySetHolder set;
  set->SetInt(kPropCustomDraw, 1);
  set->SetDWord(kPropUserValue, 77);
  CTContainerCore* box = Make(RECT{0, 0, 50, 40}, set.Get());
  ASSERT_EQ(customDraws.size(), 1U);
  // An index of -1 means the element is not in the scene: it exists already, but has no background
  // to sit on yet.
  EXPECT_EQ(m_scene.IndexOf(&customDraws[0]->element), -1);
  RECT origin{0, 0, 50, 40};
  box->SetBackgroundRect(&origin);
  // Placing the background a second time must not add the elements again. The count below stays at
  // 2, the background and the custom draw element.
  box->SetBackgroundRect(&origin);
  EXPECT_EQ(customDraws[0]->recordValues.back(), 77U);
  EXPECT_EQ(box->GetElementCount(), 2);
  EXPECT_EQ(m_scene.IndexOf(&customDraws[0]->element), m_scene.IndexOf(box->GetBackground()) + 1);
}

TEST_F(ContainerDrawingTest, ADrawCallbackFiresTheScriptEventWithCanvasAndRectangleAsObjects) {
  CPropertySetHolder set;
  set->SetInt(kPropCustomDraw, 1);
  set->SetDWord(kPropUserValue, 0x1234);
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40}, set.Get());
  // This path ends in a script call, so a function must be bound before the draw for CallsTo to
  // find anything.
  box->SetScriptFunction(kHandlerContainerCustomDraw, L"OnDraw");
  ASSERT_EQ(customDraws.size(), 1U);
  const CustomDrawRecord record = Record();
  customDraws[0]->DrawWith(record);

  const auto calls = CallsTo("OnDraw");
  ASSERT_EQ(calls.size(), 1U);
  // One letter per argument, o for an object and i for an integer: library, control id, canvas, x,
  // y, rectangle, flag, user value.
  EXPECT_EQ(calls[0].signature, "oioiioii");
  ASSERT_EQ(calls[0].args.size(), 8U);
  EXPECT_EQ(calls[0].args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(calls[0].args[1].integer, box->GetControlID());
  EXPECT_EQ(calls[0].args[2].typeName, "Orvic::IPellCanvas");
  EXPECT_EQ(calls[0].args[2].objectPointer, FakeCanvas());
  EXPECT_EQ(calls[0].args[3].integer, 7);
  EXPECT_EQ(calls[0].args[4].integer, 9);
  EXPECT_EQ(calls[0].args[5].typeName, "RECT");
  EXPECT_EQ(calls[0].args[6].integer, 200);
  EXPECT_EQ(calls[0].args[7].integer, 0x1234);

  ASSERT_EQ(drawEvents.size(), 1U);
  const HeardContainerEvent& heard = drawEvents[0];
  EXPECT_EQ(heard.eventKey, static_cast<int>(kEventKeyContainerCustomDraw));
  EXPECT_EQ(heard.canvas, reinterpret_cast<DWORD_PTR>(FakeCanvas()));
  // The event and the script are given the same RECT object, so the address in the event must
  // equal the pointer in argument 5.
  EXPECT_EQ(heard.rectAddress, reinterpret_cast<DWORD_PTR>(calls[0].args[5].objectPointer));
  EXPECT_EQ(heard.userValue, 0x1234U);
  EXPECT_EQ(heard.x, 7);
  EXPECT_EQ(heard.y, 9);
  EXPECT_EQ(heard.flag, 200);
}

TEST_F(ContainerDrawingTest, APaintCallbackFiresThroughTheControlManagerWithTheCanvasAsAnInteger) {
  CPropertySetHolder set;
  set->SetInt(kPropCustomDraw, 1);
  set->SetDWord(kPropUserValue, 5);
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40}, set.Get());
  // No script function is bound here: a paint goes out as a control manager event, not along the
  // script path that a draw takes.
  customDraws[0]->PaintWith(Record());
  ASSERT_EQ(m_manager.fireCalls.size(), 1U);
  const auto& call = m_manager.fireCalls[0];
  EXPECT_EQ(call.id, box->GetControlID());
  EXPECT_EQ(call.eventNumber, kHandlerContainerCustomDraw);
  // Differs from the draw signature only in its third letter, where the canvas travels as an
  // integer instead of an object. The rectangle is still an object.
  EXPECT_EQ(call.signature, L"oiiiioii");
  ASSERT_EQ(call.args.size(), 8U);
  EXPECT_EQ(call.args[2].kind, ScriptArgKind::Integer);
  EXPECT_EQ(static_cast<std::uintptr_t>(call.args[2].integer), reinterpret_cast<std::uintptr_t>(FakeCanvas()));
  EXPECT_EQ(call.args[5].typeName, "RECT");
  EXPECT_EQ(call.args[6].integer, 200);
  EXPECT_EQ(call.args[7].integer, 5);
  EXPECT_EQ(call.ints.at(Orvic::kSetKeyEventKey), static_cast<int>(kEventKeyContainerCustomDraw));
  EXPECT_EQ(call.ints.at(kSetKeyCustomDrawX), 7);
}

TEST_F(ContainerDrawingTest, WithCustomDrawOffNothingFires) {
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40});
  box->SetScriptFunction(kHandlerContainerCustomDraw, L"OnDraw");
  // With the option off there is no element to call back, so the sink methods are called directly.
  // The bound script function ensures that the silence comes from the option and not from a
  // missing handler.
  box->OnCustomDraw(Record());
  box->OnCustomPaint(Record());
  EXPECT_TRUE(CallsTo("OnDraw").empty());
  EXPECT_TRUE(drawEvents.empty());
  EXPECT_TRUE(m_manager.fireCalls.empty());
}

TEST_F(ContainerDrawingTest, AFlagsEntryWithBitZeroOnlyRedraws) {
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40});
  // Drops the redraws caused by placing the container, so that any entry found later comes from
  // SetProperty.
  m_host.invalidated.clear();
  CPropertySetHolder set;
  set->SetFlags(3, 0x1, 1);
  set->SetInt(kPropClassID, 9);
  set->SetInt(kPropCustomDraw, 1);
  box->SetProperty(set.Get());
  EXPECT_EQ(box->GetClassID(), 0);
  EXPECT_TRUE(customDraws.empty());
  // The entry is still in the set, which shows it was not read at all; a normal read would have
  // removed it.
  EXPECT_EQ(set->HasInt(kPropClassID), 1);
  EXPECT_FALSE(m_host.invalidated.empty());
}

TEST_F(ContainerDrawingTest, AFlagsEntryWithoutBitZeroReadsOnlyTheImageModeAndANewPart) {
  CTContainerCore* box = MakePlaced(RECT{0, 0, 200, 100});
  RecordingBackgroundElement* bg = BackgroundOf(box);
  // The element is smaller than the placed 200 x 100, so auto sizing has a visible effect: the
  // control ends at 100 x 50.
  bg->element.width = 100;
  bg->element.height = 50;
  SetOne(box, kPropAutoSize, 1);
  bg->modes.clear();
  CPropertySetHolder set;
  // Only bit one is set, so this takes the partial path and not the redraw-only one.
  set->SetFlags(3, 0x2, 1);
  set->SetInt(0x20000B, 3);
  set->SetString(0x200005, L"images/other.png");
  set->SetInt(kPropClassID, 9);
  set->SetInt(kPropZoomDirection, kZoomMiddleMiddle);
  box->SetProperty(set.Get());
  EXPECT_EQ(box->GetImageMode(), 3);
  // The container reports mode 3 as it was set, while the background element receives it as 4.
  EXPECT_EQ(bg->modes.back(), 4);
  EXPECT_EQ(box->GetClassID(), 0);
  // The zoom direction in the set is skipped like the class id, so the earlier value stands.
  EXPECT_EQ(box->GetZoomDirection(), kZoomRightBottom);
  EXPECT_EQ(RectOf(RectOfControl(box)), "{0,0,100,50}");
}

TEST_F(ContainerDrawingTest, ClassIdAndUserValueAreTakenOutOfTheSet) {
  // Custom drawing is on because the user value is also passed down to that element, which is
  // checked below.
  CPropertySetHolder on;
  on->SetInt(kPropCustomDraw, 1);
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40}, on.Get());
  CPropertySetHolder set;
  set->SetInt(kPropClassID, 42);
  set->SetDWord(kPropUserValue, 0xFEEDu);
  box->SetProperty(set.Get());
  EXPECT_EQ(box->GetClassID(), 42);
  EXPECT_EQ(box->GetUserValue(), 0xFEEDu);
  EXPECT_EQ(customDraws[0]->recordValues.back(), 0xFEEDu);
  // Entries the container has read are removed, so code that reads the same set afterwards does
  // not see them.
  EXPECT_EQ(set->HasInt(kPropClassID), 0);
  EXPECT_EQ(set->HasDWord(kPropUserValue), 0);
}

TEST_F(ContainerDrawingTest, SetImageBitsCreatesThePictureOnceAndHandsEveryBufferOn) {
  CPropertySetHolder frequent;
  frequent->SetInt(Orvic::kPropFrequentUpdate, 1);
  // A non-zero screen origin exposes any mix-up of screen and window coordinates: the picture
  // would land at 115, 226 instead of 15, 26.
  m_tree.SetScreenOrigin(POINT{100, 200});
  CTContainerCore* root = MakePlaced(RECT{0, 0, 400, 400});
  CTContainerCore* frame = MakePlaced(RECT{5, 6, 300, 300}, nullptr, root);
  // The nesting makes the offsets add up: x is 0 + 5 + 10 = 15 and y is 0 + 6 + 20 = 26.
  CTContainerCore* box = MakePlaced(RECT{10, 20, 74, 68}, frequent.Get(), frame);
  m_scene.dirty.clear();
  std::uint32_t pixelsA[4 * 3] = {};
  std::uint32_t pixelsB[4 * 3] = {};
  box->SetImageBits(4, 3, pixelsA, 16);
  ASSERT_EQ(pixels.size(), 1U);
  RecordingPixelElement* picture = pixels[0].get();
  // The picture element is its own layer.
  IVisualElement* layer = picture->GetElement();
  // At the control's rectangle in window coordinates, clipped to the control's own area in
  // its own coordinates (as every element of a control is).
  EXPECT_EQ(m_scene.positions[layer].x, 15);
  EXPECT_EQ(m_scene.positions[layer].y, 26);
  // The clip starts at 0, 0 because it is relative to the control; its size is 74 - 10 = 64 by 68
  // - 20 = 48.
  EXPECT_EQ(RectOf(picture->element.clip), "{0,0,64,48}");
  EXPECT_FALSE(m_scene.dirty.empty());
  // Cleared between the two buffers so that the final count covers only the second one.
  m_host.invalidated.clear();
  box->SetImageBits(4, 3, pixelsB, 16);

  EXPECT_EQ(pixels.size(), 1U);
  EXPECT_EQ(box->GetPixelElement(), picture);
  ASSERT_EQ(picture->images.size(), 2U);
  // A pointer comparison: the picture gets the caller's own buffer, so that buffer has to stay
  // valid for as long as the picture reads from it.
  EXPECT_EQ(picture->images[1].bits, pixelsB);
  EXPECT_EQ(picture->images[1].width, 4);
  EXPECT_EQ(picture->images[1].height, 3);
  EXPECT_EQ(picture->images[1].bitsPerPixel, 32);
  EXPECT_EQ(picture->images[1].pitch, 16);
  EXPECT_EQ(picture->images[1].flag, 1);
  // A new buffer on an existing picture asks for one redraw of its layer, no more.
  EXPECT_EQ(std::count(m_host.invalidated.begin(), m_host.invalidated.end(), layer), 1);
}

TEST_F(ContainerDrawingTest, BadPixelBuffersCreateNothing) {
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40});
  std::uint32_t buffer[16] = {};
  struct Case {
    int width;
    int height;
    const void* bits;
    int pitch;
  };
  // Each case breaks a single rule: no buffer, a zero or negative size, or a pitch too short for
  // the row. A width of 4 needs 4 x 4 = 16 bytes, so 8 and 0 are refused.
  const Case cases[] = {
      {4, 4, nullptr, 16}, {0, 4, buffer, 16}, {4, 0, buffer, 16}, {-4, 4, buffer, 16}, {4, -1, buffer, 16},
      {4, 4, buffer, 8},   {4, 4, buffer, 0},
  };
  // All cases go to the same container, so one check after the loop is enough: a picture made by
  // any of them would still be there.
  for (const Case& c : cases) box->SetImageBits(c.width, c.height, c.bits, c.pitch);
  EXPECT_TRUE(pixels.empty());
  EXPECT_EQ(box->GetPixelElement(), nullptr);
}

TEST_F(ContainerDrawingTest, ElementsThatCannotBeMadeLeaveTheirFeatureOffSilently) {
  // A budget of 0 makes creation fail. The container must then carry on with a null element and
  // write nothing to the debug output.
  customDrawBudget = 0;
  pixelBudget = 0;
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40});
  m_debug.clear();
  SetOne(box, kPropCustomDraw, 1);
  std::uint32_t buffer[16] = {};
  box->SetImageBits(4, 4, buffer, 16);
  EXPECT_EQ(box->GetCustomDrawElement(), nullptr);
  EXPECT_EQ(box->GetPixelElement(), nullptr);
  EXPECT_TRUE(m_debug.lines().empty());
}

TEST_F(ContainerDrawingTest, BackgroundImageAndAdjustmentGoToTheBackgroundElement) {
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40});
  RecordingBackgroundElement* bg = BackgroundOf(box);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(box->GetBackgroundImage(), &bg->image);
  // The 7 comes from the recording holder and is passed back unchanged. The container adds the
  // mode of 1 itself, since the caller gives only the two integers and the float.
  EXPECT_EQ(box->AdjustBackgroundImage(3, 4, 0.5F), 7);
  ASSERT_EQ(bg->holder.adjustments.size(), 1U);
  EXPECT_EQ(bg->holder.adjustments[0].mode, 1);
  EXPECT_EQ(bg->holder.adjustments[0].a, 3);
  EXPECT_EQ(bg->holder.adjustments[0].b, 4);
  EXPECT_FLOAT_EQ(bg->holder.adjustments[0].x, 0.5F);
  // With neither an inner object nor an image on the element, the adjustment reports 0 and the
  // image is null instead of failing.
  bg->hasInner = false;
  bg->hasImage = false;
  EXPECT_EQ(box->AdjustBackgroundImage(3, 4, 0.5F), 0);
  EXPECT_EQ(box->GetBackgroundImage(), nullptr);
}

TEST_F(ContainerDrawingTest, DrawDrawsOnlyTheBackgroundThroughDrawDirty) {
  CPropertySetHolder on;
  on->SetInt(kPropCustomDraw, 1);
  CTContainerCore* box = MakePlaced(RECT{0, 0, 50, 40}, on.Get());
  static_cast<IControl*>(box)->Draw(FakeCanvas(), 3, 4);
  RecordingBackgroundElement* bg = BackgroundOf(box);
  ASSERT_EQ(bg->element.dirtyDraws.size(), 1U);
  EXPECT_EQ(bg->element.dirtyDraws[0].target, FakeCanvas());
  EXPECT_EQ(bg->element.dirtyDraws[0].x, 3);
  EXPECT_EQ(bg->element.dirtyDraws[0].y, 4);
  // The plain draw counter stays at 0 since the background was painted by its dirty draw. The
  // custom draw element is skipped even though the option is on.
  EXPECT_EQ(bg->element.draws, 0);
  EXPECT_EQ(customDraws[0]->element.draws, 0);
}

TEST_F(ContainerDrawingTest, CloneCopiesCustomDrawAndTheBackgroundLook) {
  CPropertySetHolder on;
  on->SetInt(kPropCustomDraw, 1);
  CTContainerCore* source = MakePlaced(RECT{0, 0, 50, 40}, on.Get());
  // The target differs in size and has custom drawing off, so each copied value is visible as a
  // change.
  CTContainerCore* target = MakePlaced(RECT{0, 0, 20, 20});
  EXPECT_EQ(source->Clone(target), 1);
  EXPECT_EQ(target->GetCustomDraw(), 1);
  EXPECT_EQ(RectOf(RectOfControl(target)), "{0,0,50,40}");
  // The copy runs from source to target: the source's background is the one asked, with the
  // target's background as its argument.
  EXPECT_EQ(BackgroundOf(source)->element.copies, std::vector<IVisualElement*>{target->GetBackground()});
  EXPECT_EQ(source->Clone(nullptr), 0);
}

TEST_F(ContainerDrawingTest, FinalReleaseRemovesAndReleasesBothElementsAndTheHook) {
  std::uint32_t buffer[16] = {};
  CTContainerCore* box = MakeWithBothElements(buffer);
  m_innerManager.DispatchControlMessage(1, 0, 0, nullptr, box->GetControlID());
  // Forgets what the message above recorded, so the list compared at the end holds only the change
  // made by the release.
  m_library.ClearHookChanges();
  ASSERT_EQ(customDraws.size(), 1U);
  ASSERT_EQ(pixels.size(), 1U);
  // The container is about to go, so the fixture's list must not keep a pointer to it. The erase
  // relies on the container being in that list, since erasing the end iterator is undefined.
  m_controls.erase(std::find(m_controls.begin(), m_controls.end(), static_cast<IControl*>(box)));
  const std::size_t releasedBefore = m_factory.Factory().ReleasedComponents().size();
  box->Release(0);
  EXPECT_EQ(customDraws[0]->Releases(), std::vector<int>{0});
  EXPECT_EQ(pixels[0]->Releases(), std::vector<int>{0});
  // At least two, not exactly two, because other components of the container may go back through
  // the factory in the same release.
  EXPECT_GE(m_factory.Factory().ReleasedComponents().size(), releasedBefore + 2) << "both through the factory";
  EXPECT_EQ(m_scene.IndexOf(&customDraws[0]->element), -1);
  EXPECT_EQ(m_scene.IndexOf(pixels[0]->GetElement()), -1);
  EXPECT_EQ(m_library.HookChanges(), std::vector<std::string>{"RemoveHook(-1)"});
}

TEST_F(ContainerDrawingTest, FinalReleaseLeavesNoLayerOfTheContainerInTheScene) {
  std::uint32_t buffer[16] = {};
  CTContainerCore* box = MakeWithBothElements(buffer);
  RecordingBackgroundElement* background = BackgroundOf(box);
  ASSERT_NE(background, nullptr);
  // The background has to be in the scene beforehand, otherwise the -1 after the release would
  // hold trivially.
  ASSERT_NE(m_scene.IndexOf(background), -1);
  m_controls.erase(std::find(m_controls.begin(), m_controls.end(), static_cast<IControl*>(box)));
  box->Release(0);
  EXPECT_EQ(m_scene.IndexOf(background), -1);
  EXPECT_TRUE(m_scene.layers.empty());
  EXPECT_EQ(background->Releases(), std::vector<int>{0});

  // The elements go with their makers; a redraw walking the scene must reach none of them.
  backgrounds.clear();
  customDraws.clear();
  pixels.clear();
  for (IVisualElement* layer : m_scene.layers) layer->IsShown();
}

TEST_F(ContainerDrawingTest, WithoutServicesEveryPathDoesNothing) {
  // Comes straight from the creator and is never created as a control or placed, so every call
  // below must cope without a scene, host or background.
  IComponent* component = ProductModuleEntries::Get().createComponent(kTestContainerCreatorId, 0);
  auto* bare = dynamic_cast<CTContainerCore*>(component);
  ASSERT_NE(bare, nullptr);
  // Added by hand because this container did not come from the fixture's own Make helpers.
  m_controls.push_back(bare);
  std::uint32_t buffer[16] = {};
  // The buffer itself is valid, so only the missing services can keep the picture from being made.
  bare->SetImageBits(4, 4, buffer, 16);
  // The scroll content must exist even on a bare container, since its result is used without a
  // check.
  bare->GetScrollContent()->SetScrollX(10);
  bare->GetScrollContent()->SetScrollY(10);
  static_cast<IControl*>(bare)->Draw(FakeCanvas(), 0, 0);
  EXPECT_EQ(bare->AdjustBackgroundImage(1, 2, 3.0F), 0);
  EXPECT_EQ(bare->GetBackgroundImage(), nullptr);
  bare->OnCustomDraw(Record());
  bare->OnCustomPaint(Record());
  CPropertySetHolder create;
  create->SetInt(Orvic::kSetKeyMessage, 1);
  EXPECT_EQ(bare->HandleControlMessage(create.Get()), 0);
  EXPECT_EQ(bare->HandleControlMessage(nullptr), 0);
  CPropertySetHolder set;
  set->SetInt(kPropAutoSize, 1);
  set->SetInt(kPropZoomDirection, kZoomMiddleMiddle);
  // Turning options on with nothing to apply them to must be harmless, as must the null set after
  // it.
  set->SetInt(kPropCustomDraw, 1);
  bare->SetProperty(set.Get());
  bare->SetProperty(nullptr);
  EXPECT_EQ(bare->Clone(nullptr), 0);
  EXPECT_TRUE(pixels.empty());
}

}  // namespace
}  // namespace OrvicTest
