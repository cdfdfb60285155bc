// The interfaces shared with other modules keep their operations in their fixed slots, counted
// from 1 as the headers number them.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "orvic/ICanvasFactory.h"
#include "orvic/IDirtyRectCollector.h"
#include "orvic/IDrawers.h"
#include "orvic/IImageEngine.h"
#include "orvic/IPellCanvas.h"
#include "orvic/ITextModel.h"
#include "support/VirtualSlot.h"

namespace {

using OrvicTest::VirtualSlot;

struct Slot {
  const char* name;
  std::size_t slot;
  std::size_t expected;
};

void ExpectSlots(const char* interfaceName, const std::vector<Slot>& slots) {
  for (const Slot& s : slots) EXPECT_EQ(s.slot, s.expected) << interfaceName << "::" << s.name;
}

#define SLOT(type, operation, expected) Slot{#operation, VirtualSlot(&type::operation), expected}

TEST(InterfaceSlotOrder, CanvasAndLayeredSurface) {
  using Orvic::ILayeredSurface;
  using Orvic::IPellCanvas;
  ExpectSlots("IPellCanvas", {
      SLOT(IPellCanvas, GetComponentId, 1), SLOT(IPellCanvas, Reserved8, 8),
      SLOT(IPellCanvas, GetPixelFormat, 9), SLOT(IPellCanvas, FillRect, 10), SLOT(IPellCanvas, FrameRect, 11),
      SLOT(IPellCanvas, DrawLine, 12), SLOT(IPellCanvas, FillRectPoints, 13), SLOT(IPellCanvas, GetDirtyRegion, 14),
      SLOT(IPellCanvas, SetSize, 15), SLOT(IPellCanvas, AttachWindow, 16), SLOT(IPellCanvas, BeginDraw, 17),
      SLOT(IPellCanvas, EndDraw, 18), SLOT(IPellCanvas, Reserved19, 19), SLOT(IPellCanvas, GetSize, 20),
      SLOT(IPellCanvas, Reserved21, 21), SLOT(IPellCanvas, BlitSurface, 22), SLOT(IPellCanvas, Reserved23, 23),
      SLOT(IPellCanvas, GetLayeredSurface, 24),
  });
  ExpectSlots("ILayeredSurface", {
      SLOT(ILayeredSurface, GetLayeredSurface, 24), SLOT(ILayeredSurface, GetBitmap, 25),
      SLOT(ILayeredSurface, EndRect, 26), SLOT(ILayeredSurface, BeginRect, 27),
  });
}

TEST(InterfaceSlotOrder, CollectorComesFirstAndCanvasFactoryAfterTheComponent) {
  ExpectSlots("IDirtyRectCollector", {
      SLOT(IDirtyRectCollector, Reserved1, 1), SLOT(IDirtyRectCollector, Reserved2, 2),
      SLOT(IDirtyRectCollector, AddRect, 3), SLOT(IDirtyRectCollector, NeedsRect, 4),
      SLOT(IDirtyRectCollector, Clear, 5), SLOT(IDirtyRectCollector, GetRects, 6),
      SLOT(IDirtyRectCollector, IsEmpty, 7), SLOT(IDirtyRectCollector, Offset, 8),
      SLOT(IDirtyRectCollector, IsDisjoint, 9),
  });
  ExpectSlots("ICanvasFactory", {SLOT(ICanvasFactory, CreateCanvas, 9), SLOT(ICanvasFactory, ReleaseCanvas, 10)});
}

TEST(InterfaceSlotOrder, ImageEngine) {
  ExpectSlots("IImageObject", {
      SLOT(IImageObject, GetKind, 1), SLOT(IImageObject, GetWidth, 2), SLOT(IImageObject, GetHeight, 3),
      SLOT(IImageObject, HasAlphaChannel, 4), SLOT(IImageObject, GetPixel, 5), SLOT(IImageObject, GetFrameCount, 6),
      SLOT(IImageObject, GetFrameDelay, 7), SLOT(IImageObject, SetColorKey, 8),
      SLOT(IImageObject, IsTransparentAt, 9), SLOT(IImageObject, AdjustImage, 10),
  });
  ExpectSlots("IImageFactory", {
      SLOT(IImageFactory, LoadImage, 9), SLOT(IImageFactory, LoadImageById, 10), SLOT(IImageFactory, CreateImage, 11),
      SLOT(IImageFactory, ReleaseImage, 12), SLOT(IImageFactory, AddRefImage, 13),
  });
  ExpectSlots("IFramePlayer", {
      SLOT(IFramePlayer, Reserved9, 9), SLOT(IFramePlayer, Init, 10), SLOT(IFramePlayer, Start, 11),
      SLOT(IFramePlayer, Stop, 12),
  });
  ExpectSlots("IAnimationStopListener", {SLOT(IAnimationStopListener, OnAnimationStopped, 1)});
}

TEST(InterfaceSlotOrder, DrawersDrawInTheFirstSlotAfterTheComponent) {
  ExpectSlots("drawers", {SLOT(IImageDrawer, DrawImage, 9), SLOT(ITextDrawer, DrawText, 9),
                          SLOT(IRecordDrawer, DrawRecord, 9)});
}

TEST(InterfaceSlotOrder, TextModels) {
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
  ExpectSlots("IVerticalTextModel",
              {SLOT(IVerticalTextModel, SetSpacing, 37), SLOT(IVerticalTextModel, GetSpacing, 38)});
  ExpectSlots("ITextEffectService", {SLOT(ITextEffectService, CreateUserEffect, 9)});
}

#undef SLOT

}  // namespace
