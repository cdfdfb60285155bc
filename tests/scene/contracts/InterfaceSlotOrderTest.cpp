// The interfaces shared with other modules keep their operations in their fixed slots, counted
// from 1 as the headers number them.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "orvic/IAnimatedElement.h"
#include "orvic/ICanvasFactory.h"
#include "orvic/ICookiePool.h"
#include "orvic/IDirtyRectCollector.h"
#include "orvic/IDrawers.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ISimpleText.h"
#include "orvic/ITextElement.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IImageCreator.h"
#include "orvic/IImageEngine.h"
#include "orvic/IImageLoader.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IScene.h"
#include "orvic/ITextModel.h"
#include "orvic/IVisualElement.h"
#include "support/VirtualSlot.h"

namespace {

using OrvicTest::VirtualSlot;

// One row of a slot check: the operation's name for the message, the position found in the virtual
// table, and the position other modules rely on.
struct Slot {
  const char* name;
  std::size_t slot;
  std::size_t expected;
};

// Mismatches do not stop the loop. An operation inserted in the middle makes each later row fail
// by one, so the first failing row points at the place of the change.
void ExpectSlots(const char* interfaceName, const std::vector<Slot>& slots) {
  for (const Slot& s : slots) EXPECT_EQ(s.slot, s.expected) << interfaceName << "::" << s.name;
}

// The operation token gives both the printed name and the member pointer, so a row cannot name one
// operation and measure another. The type is part of the pointer, so an inherited operation can be
// checked through the derived interface.
#define SLOT(type, operation, expected) Slot{#operation, VirtualSlot(&type::operation), expected}

// The layered surface extends the canvas table: GetLayeredSurface is 24 through either type, and
// the surface's own operations start at 25.
TEST(InterfaceSlotOrder, CanvasAndLayeredSurface) {
  using Orvic::ILayeredSurface;
  using Orvic::IPellCanvas;
  // The reserved operations hold places in the table and must stay. Dropping Reserved19, for
  // example, would move GetSize from 20 to 19 and each operation after it along with it.
  ExpectSlots("IPellCanvas", {
      SLOT(IPellCanvas, GetComponentId, 1), SLOT(IPellCanvas, Reserved8, 8),
      SLOT(IPellCanvas, GetPixelFormat, 9), SLOT(IPellCanvas, FillRect, 10), SLOT(IPellCanvas, FrameRect, 11),
      SLOT(IPellCanvas, DrawLine, 12), SLOT(IPellCanvas, FillRectPoints, 13), SLOT(IPellCanvas, GetDirtyRegion, 14),
      SLOT(IPellCanvas, SetSize, 15), SLOT(IPellCanvas, AttachWindow, 16), SLOT(IPellCanvas, BeginDraw, 17),
      SLOT(IPellCanvas, EndDraw, 18), SLOT(IPellCanvas, Reserved19, 19), SLOT(IPellCanvas, GetSize, 20),
      SLOT(IPellCanvas, Reserved21, 21), SLOT(IPellCanvas, BlitSurface, 22), SLOT(IPellCanvas, Reserved23, 23),
      SLOT(IPellCanvas, GetLayeredSurface, 24),
  });
  // EndRect comes before BeginRect, the reverse of the order in which they are called. Sorting
  // them into call order would swap 26 and 27.
  ExpectSlots("ILayeredSurface", {
      SLOT(ILayeredSurface, GetLayeredSurface, 24), SLOT(ILayeredSurface, GetBitmap, 25),
      SLOT(ILayeredSurface, EndRect, 26), SLOT(ILayeredSurface, BeginRect, 27),
  });
}

// The two interfaces start differently: the collector's operations begin at slot 1, while the
// factory's begin at 9, after the eight component slots.
TEST(InterfaceSlotOrder, CollectorComesFirstAndCanvasFactoryAfterTheComponent) {
  // The two reserved operations at the front are why AddRect is 3 and not 1.
  ExpectSlots("IDirtyRectCollector", {
      SLOT(IDirtyRectCollector, Reserved1, 1), SLOT(IDirtyRectCollector, Reserved2, 2),
      SLOT(IDirtyRectCollector, AddRect, 3), SLOT(IDirtyRectCollector, NeedsRect, 4),
      SLOT(IDirtyRectCollector, Clear, 5), SLOT(IDirtyRectCollector, GetRects, 6),
      SLOT(IDirtyRectCollector, IsEmpty, 7), SLOT(IDirtyRectCollector, Offset, 8),
      SLOT(IDirtyRectCollector, IsDisjoint, 9),
  });
  // Create and release stay next to each other at 9 and 10; a new factory operation can only go
  // after them.
  ExpectSlots("ICanvasFactory", {SLOT(ICanvasFactory, CreateCanvas, 9), SLOT(ICanvasFactory, ReleaseCanvas, 10)});
}

TEST(InterfaceSlotOrder, ImageEngine) {
  // An image object has no component slots in front, so GetKind is the very first entry of its
  // table.
  ExpectSlots("IImageObject", {
      SLOT(IImageObject, GetKind, 1), SLOT(IImageObject, GetWidth, 2), SLOT(IImageObject, GetHeight, 3),
      SLOT(IImageObject, HasAlphaChannel, 4), SLOT(IImageObject, GetPixel, 5), SLOT(IImageObject, GetFrameCount, 6),
      SLOT(IImageObject, GetFrameDelay, 7), SLOT(IImageObject, SetColorKey, 8),
      SLOT(IImageObject, IsTransparentAt, 9), SLOT(IImageObject, AdjustImage, 10),
  });
  // Loading, creating, releasing and adding a reference share one table, and IImageCreator below
  // uses the same names in the same slots 9 to 13.
  ExpectSlots("IImageFactory", {
      SLOT(IImageFactory, LoadImage, 9), SLOT(IImageFactory, LoadImageById, 10), SLOT(IImageFactory, CreateImage, 11),
      SLOT(IImageFactory, ReleaseImage, 12), SLOT(IImageFactory, AddRefImage, 13),
  });
  // Reserved9 fills the first slot after the component, so Init is 10 rather than 9.
  ExpectSlots("IFramePlayer", {
      SLOT(IFramePlayer, Reserved9, 9), SLOT(IFramePlayer, Init, 10), SLOT(IFramePlayer, Start, 11),
      SLOT(IFramePlayer, Stop, 12),
  });
  // A listener with a single operation has it in slot 1, with nothing inherited before it.
  ExpectSlots("IAnimationStopListener", {SLOT(IAnimationStopListener, OnAnimationStopped, 1)});
}

// Each of the three drawers has its own operation in slot 9, but the operations are different
// ones, so the drawer's kind must be known before the call.
TEST(InterfaceSlotOrder, DrawersDrawInTheFirstSlotAfterTheComponent) {
  ExpectSlots("drawers", {SLOT(IImageDrawer, DrawImage, 9), SLOT(ITextDrawer, DrawText, 9),
                          SLOT(IRecordDrawer, DrawRecord, 9)});
}

TEST(InterfaceSlotOrder, TextModels) {
  // All 36 slots are listed without a gap, so a swap of two neighbours, such as MoveLeft and
  // MoveRight, is caught as well as an insertion.
  ExpectSlots("IEditTextModel", {
      SLOT(IEditTextModel, GetModelKind, 1), SLOT(IEditTextModel, SetText, 2), SLOT(IEditTextModel, GetText, 3),
      SLOT(IEditTextModel, SetWrap, 4), SLOT(IEditTextModel, GetTextExtent, 5),
      SLOT(IEditTextModel, SetMultiLine, 6), SLOT(IEditTextModel, SetNumberOnly, 7),
      SLOT(IEditTextModel, SetPassword, 8), SLOT(IEditTextModel, SetMaxChars, 9),
      SLOT(IEditTextModel, PositionFromPoint, 10), SLOT(IEditTextModel, PointFromPosition, 11),
      SLOT(IEditTextModel, MoveLeft, 12), SLOT(IEditTextModel, MoveRight, 13), SLOT(IEditTextModel, MoveUp, 14),
      SLOT(IEditTextModel, MoveDown, 15), SLOT(IEditTextModel, InsertWideChar, 16),
      SLOT(IEditTextModel, InsertInputChar, 17), SLOT(IEditTextModel, DeleteBackward, 18),
      SLOT(IEditTextModel, DeleteForward, 19), SLOT(IEditTextModel, SetSelection, 20),
      SLOT(IEditTextModel, GetSelectedText, 21), SLOT(IEditTextModel, DeleteSelection, 22),
      SLOT(IEditTextModel, SetFont, 23), SLOT(IEditTextModel, GetLineCount, 24),
      SLOT(IEditTextModel, GetLineText, 25), SLOT(IEditTextModel, GetLineLength, 26),
      SLOT(IEditTextModel, InsertText, 27), SLOT(IEditTextModel, SetWrapMode, 28),
      SLOT(IEditTextModel, SetMaxLines, 29), SLOT(IEditTextModel, GetFont, 30),
      SLOT(IEditTextModel, MoveLineEnd, 31), SLOT(IEditTextModel, MoveTextEnd, 32),
      SLOT(IEditTextModel, PositionToIndex, 33), SLOT(IEditTextModel, IndexToPosition, 34),
      SLOT(IEditTextModel, SetLineSpacing, 35), SLOT(IEditTextModel, GetLineHeight, 36),
  });
  // The vertical model continues directly after GetLineHeight at 36. An operation added to the end
  // of IEditTextModel would therefore push SetSpacing and GetSpacing to 38 and 39.
  ExpectSlots("IVerticalTextModel",
              {SLOT(IVerticalTextModel, SetSpacing, 37), SLOT(IVerticalTextModel, GetSpacing, 38)});
  ExpectSlots("ITextEffectService", {SLOT(ITextEffectService, CreateUserEffect, 9)});
}

// The first table is the base of the others: a change among its 25 operations moves the own
// operations of each interface built on it, such as the 13 of IImageElement from 26 to 38.
TEST(InterfaceSlotOrder, ElementsKeepTheirTwentyFiveAndThirteenOperations) {
  // The query placeholders at 21, 23 and 24 sit between real queries, so removing one would move
  // IsMultiLineTextElement or SetUserData.
  ExpectSlots("IVisualElement", {
      SLOT(IVisualElement, Draw, 1), SLOT(IVisualElement, DrawDirty, 2), SLOT(IVisualElement, GetWidth, 3),
      SLOT(IVisualElement, GetHeight, 4), SLOT(IVisualElement, HitTest, 5), SLOT(IVisualElement, GetAlpha, 6),
      SLOT(IVisualElement, SetAlpha, 7), SLOT(IVisualElement, IsShown, 8), SLOT(IVisualElement, SetVisible, 9),
      SLOT(IVisualElement, SetEnabled, 10), SLOT(IVisualElement, IsTransparentAt, 11),
      SLOT(IVisualElement, SetOwner, 12), SLOT(IVisualElement, SetRect, 13), SLOT(IVisualElement, GetRect, 14),
      SLOT(IVisualElement, SetLayerIndex, 15), SLOT(IVisualElement, GetLayerIndex, 16),
      SLOT(IVisualElement, Set3DMode, 17), SLOT(IVisualElement, CopyTo, 18),
      SLOT(IVisualElement, CollectPaintRecords, 19), SLOT(IVisualElement, IsTextElement, 20),
      SLOT(IVisualElement, QueryReserved1, 21), SLOT(IVisualElement, IsMultiLineTextElement, 22),
      SLOT(IVisualElement, QueryReserved2, 23), SLOT(IVisualElement, QueryReserved3, 24),
      SLOT(IVisualElement, SetUserData, 25),
  });
  // SetUserData is checked again through the derived type, which shows that the inherited part
  // still ends at 25 before GetImageKind takes 26.
  ExpectSlots("IImageElement", {
      SLOT(IImageElement, SetUserData, 25), SLOT(IImageElement, GetImageKind, 26),
      SLOT(IImageElement, LoadFromPropertySet, 27), SLOT(IImageElement, SetSize, 28),
      SLOT(IImageElement, CreateRegion, 29), SLOT(IImageElement, GetFrameCount, 30),
      SLOT(IImageElement, FindFrame, 31), SLOT(IImageElement, SetCurrentFrame, 32), SLOT(IImageElement, IsEmpty, 33),
      SLOT(IImageElement, GetImage, 34), SLOT(IImageElement, SetRGBAlpha, 35),
      SLOT(IImageElement, SetImageParams, 36), SLOT(IImageElement, SetPendingFlag, 37),
      SLOT(IImageElement, GetInnerImage, 38),
  });
}

// The count follows from the slots: 26 to 52 inclusive is 27 operations.
TEST(InterfaceSlotOrder, AnimatedElementAddsTwentySevenOperationsAfterTheElement) {
  // Several names also exist in IImageElement at other slots. SetCurrentFrame is 36 here and 32
  // there, and GetImage is 44 here and 34 there, so the two interfaces cannot stand in for each
  // other.
  ExpectSlots("IAnimatedElement", {
      SLOT(IAnimatedElement, SetUserData, 25), SLOT(IAnimatedElement, LoadImage, 26),
      SLOT(IAnimatedElement, LoadImageById, 27), SLOT(IAnimatedElement, UnloadImage, 28),
      SLOT(IAnimatedElement, ReloadImage, 29), SLOT(IAnimatedElement, CreateImage, 30),
      SLOT(IAnimatedElement, SetDrawMode, 31), SLOT(IAnimatedElement, GetDrawSize, 32),
      SLOT(IAnimatedElement, GetRegion, 33), SLOT(IAnimatedElement, LoadFromPropertySet, 34),
      SLOT(IAnimatedElement, GetCurrentFrame, 35), SLOT(IAnimatedElement, SetCurrentFrame, 36),
      SLOT(IAnimatedElement, GetFrameCount, 37), SLOT(IAnimatedElement, GetFrameDelay, 38),
      SLOT(IAnimatedElement, FindFrame, 39), SLOT(IAnimatedElement, Play, 40), SLOT(IAnimatedElement, Stop, 41),
      SLOT(IAnimatedElement, DisablePlay, 42), SLOT(IAnimatedElement, SetMixEffect, 43),
      SLOT(IAnimatedElement, GetImage, 44), SLOT(IAnimatedElement, SetRGBAlpha, 45),
      SLOT(IAnimatedElement, SetImageParams, 46), SLOT(IAnimatedElement, SetPendingFlag, 47),
      SLOT(IAnimatedElement, Scale, 48), SLOT(IAnimatedElement, SetSourceRect, 49),
      SLOT(IAnimatedElement, GetSourceRect, 50), SLOT(IAnimatedElement, SetInsets, 51),
      SLOT(IAnimatedElement, ImageCall9, 52),
  });
  ExpectSlots("IImageCreator", {
      SLOT(IImageCreator, LoadImage, 9), SLOT(IImageCreator, LoadImageById, 10), SLOT(IImageCreator, CreateImage, 11),
      SLOT(IImageCreator, ReleaseImage, 12), SLOT(IImageCreator, AddRefImage, 13),
  });
}

// IScene extends ISceneBase, so its own operations begin at 38, after InvalidateAll at 37. An
// operation added to the base would shift all eleven of them.
TEST(InterfaceSlotOrder, SceneAndElementHost) {
  // The drawing lock and the dirty-area operations are reached by number like the rest, so related
  // operations cannot be regrouped for readability.
  ExpectSlots("ISceneBase", {
      SLOT(ISceneBase, GetVersion, 1), SLOT(ISceneBase, Init, 2), SLOT(ISceneBase, AddElement, 3),
      SLOT(ISceneBase, AddElementEx, 4), SLOT(ISceneBase, Draw, 5), SLOT(ISceneBase, DrawOffset, 6),
      SLOT(ISceneBase, GetElementPos, 7), SLOT(ISceneBase, SetElementPos, 8), SLOT(ISceneBase, RemoveElement, 9),
      SLOT(ISceneBase, RemoveAll, 10), SLOT(ISceneBase, ElementFromPoint, 11), SLOT(ISceneBase, BringToTop, 12),
      SLOT(ISceneBase, SendToBottom, 13), SLOT(ISceneBase, InsertAbove, 14), SLOT(ISceneBase, InsertBelow, 15),
      SLOT(ISceneBase, MoveLayer, 16), SLOT(ISceneBase, SetExclusiveElement, 17),
      SLOT(ISceneBase, MoveExclusiveElement, 18), SLOT(ISceneBase, SetOffset, 19),
      SLOT(ISceneBase, GetExclusiveElement, 20), SLOT(ISceneBase, OnElementShowChanged, 21),
      SLOT(ISceneBase, OnElementRectChanged, 22), SLOT(ISceneBase, GetElementBounds, 23),
      SLOT(ISceneBase, AddDirtyArea, 24), SLOT(ISceneBase, RemoveDirtyArea, 25), SLOT(ISceneBase, GetUIClock, 26),
      SLOT(ISceneBase, LockDraw, 27), SLOT(ISceneBase, UnlockDraw, 28), SLOT(ISceneBase, IsDrawLocked, 29),
      SLOT(ISceneBase, SetTarget, 30), SLOT(ISceneBase, GetTarget, 31),
      SLOT(ISceneBase, CollectAllPaintRecords, 32), SLOT(ISceneBase, GetLayerCookie, 33),
      SLOT(ISceneBase, TakeFullRedraw, 34), SLOT(ISceneBase, GetDirtyLayerCount, 35),
      SLOT(ISceneBase, CollectDirtyPaintRecords, 36), SLOT(ISceneBase, InvalidateAll, 37),
  });
  // The three reserved slots from 40 to 42 keep GetLayerGroup at 43.
  ExpectSlots("IScene", {
      SLOT(IScene, SetPresentSink, 38), SLOT(IScene, SetGroup, 39), SLOT(IScene, Reserved40, 40),
      SLOT(IScene, Reserved41, 41), SLOT(IScene, Reserved42, 42), SLOT(IScene, GetLayerGroup, 43),
      SLOT(IScene, FindGroupElement, 44), SLOT(IScene, GetGroupFirstElement, 45), SLOT(IScene, GetGroupSize, 46),
      SLOT(IScene, UpdateGroup, 47), SLOT(IScene, SetGroupElements, 48),
  });
  // The host is a table of its own that starts at 1, not a continuation of the scene's.
  ExpectSlots("IElementHost", {
      SLOT(IElementHost, BeginUpdate, 1), SLOT(IElementHost, InvalidateRect, 2),
      SLOT(IElementHost, InvalidateElement, 3), SLOT(IElementHost, EndUpdate, 4), SLOT(IElementHost, ClearDirty, 5),
      SLOT(IElementHost, SuspendInvalidate, 6), SLOT(IElementHost, ResumeInvalidate, 7),
  });
  ExpectSlots("IPresentSink", {SLOT(IPresentSink, Present, 1)});
}

TEST(InterfaceSlotOrder, CookiePoolAndImageLoaderFollowTheComponent) {
  ExpectSlots("ICookiePool", {
      SLOT(ICookiePool, AllocCookie, 9), SLOT(ICookiePool, FreeCookie, 10), SLOT(ICookiePool, ResetCookies, 11),
  });
  // ReleaseImage is 10 here but 12 in IImageFactory and IImageCreator. Only LoadImage at 9
  // matches, so a loader must not be called through either of those types.
  ExpectSlots("IImageLoader", {
      SLOT(IImageLoader, LoadImage, 9), SLOT(IImageLoader, ReleaseImage, 10), SLOT(IImageLoader, Set3DMode, 11),
      SLOT(IImageLoader, CreateImageElement, 12),
  });
}

TEST(InterfaceSlotOrder, FrameTickerAndItsListener) {
  // GetComponentId at 1 and SetInterval at 9 mark the two ends of the component part; slots 2 to 8
  // between them are not listed.
  ExpectSlots("IFrameTicker", {
      SLOT(IFrameTicker, GetComponentId, 1), SLOT(IFrameTicker, SetInterval, 9), SLOT(IFrameTicker, GetInterval, 10),
      SLOT(IFrameTicker, Start, 11), SLOT(IFrameTicker, Stop, 12), SLOT(IFrameTicker, SetTimer, 13),
      SLOT(IFrameTicker, KillTimer, 14), SLOT(IFrameTicker, Update, 15), SLOT(IFrameTicker, SetElementHost, 16),
      SLOT(IFrameTicker, ClearElementHost, 17),
  });
  // IsAlive comes first, before the two notifications, as it does not depend on which of them is
  // sent.
  ExpectSlots("IUIClockSink", {
      SLOT(IUIClockSink, IsAlive, 1), SLOT(IUIClockSink, OnUIClock, 2), SLOT(IUIClockSink, OnInterval, 3),
  });
  // Only the first own operation is checked here; the later ones follow in the next test.
  ExpectSlots("IEffectTextElement", {SLOT(IEffectTextElement, LoadFromPropertySet, 26)});
}

// The text interfaces start their own operations at 26 with LoadFromPropertySet and then diverge:
// slot 27 is ApplyTextStyle in two of them and GetText in ITextElement.
TEST(InterfaceSlotOrder, TextElements) {
  // The rows are spaced through the table rather than listing each slot. An operation added or
  // removed between two of them still moves the next row: one more before MoveDown would turn 34
  // into 35.
  ExpectSlots("IEffectTextElement", {
      SLOT(IEffectTextElement, ApplyTextStyle, 27), SLOT(IEffectTextElement, GetLineStep, 28),
      SLOT(IEffectTextElement, PositionFromPoint, 29), SLOT(IEffectTextElement, MoveDown, 34),
      SLOT(IEffectTextElement, GetText, 39), SLOT(IEffectTextElement, SetDrawOption, 43),
      SLOT(IEffectTextElement, GetLineHeight, 47), SLOT(IEffectTextElement, SetText, 49),
      SLOT(IEffectTextElement, LineEndPosition, 53), SLOT(IEffectTextElement, SetLogFont, 57),
      SLOT(IEffectTextElement, SetTextEffect, 58), SLOT(IEffectTextElement, SetVertical, 59),
      SLOT(IEffectTextElement, SetAutoLine, 62), SLOT(IEffectTextElement, SetPassword, 67),
      SLOT(IEffectTextElement, GetLogFont, 71), SLOT(IEffectTextElement, SetPerLineMode, 72),
  });
  ExpectSlots("ITextElement", {
      SLOT(ITextElement, LoadFromPropertySet, 26), SLOT(ITextElement, GetText, 27),
      SLOT(ITextElement, SetDrawOption, 28),
  });
  ExpectSlots("IStateSelector", {SLOT(IStateSelector, SelectState, 1)});
  // Slots 29, 30 and 33 to 35 are left out, but the rows around them fix how many operations lie
  // between.
  ExpectSlots("ISimpleText", {
      SLOT(ISimpleText, LoadFromPropertySet, 26), SLOT(ISimpleText, ApplyTextStyle, 27),
      SLOT(ISimpleText, SetText, 28), SLOT(ISimpleText, SetFontId, 31), SLOT(ISimpleText, SetLogFont, 32),
      SLOT(ISimpleText, GetLogFont, 36),
  });
}

#undef SLOT

}  // namespace
