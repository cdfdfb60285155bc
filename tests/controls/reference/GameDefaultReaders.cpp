// Readers of the game controls' defaults: the countdown, the card hand, the digits, the card
// columns, the transition, the spin, the frame drawing, the colour blocks and the image grid,
// through their cores and the layers the cores hold.
#include <string>

#include "DefaultReaders.h"
#include "controls/games/card_column/CTCardColumnCtrl.h"
#include "controls/games/card_column/CardColumnLayer.h"
#include "controls/games/cards/CTCardsCtrl.h"
#include "controls/games/cards/CardHandLayer.h"
#include "controls/games/color_blocks/CTMultiColorCtrl.h"
#include "controls/games/color_blocks/MultiColorLayer.h"
#include "controls/games/countdown/TimeKeeperCore.h"
#include "controls/games/countdown/TimeKeeperLayer.h"
#include "controls/games/digits/CTDigitNumberCtrl.h"
#include "controls/games/digits/DigitLayer.h"
#include "controls/games/frame_draw/CTFrameDrawCtrl.h"
#include "controls/games/frame_draw/FrameDrawKeys.h"
#include "controls/games/frame_draw/FrameDrawLayer.h"
#include "controls/games/multi_image/MultiImageCtrl.h"
#include "controls/games/multi_image/MultiImageKeys.h"
#include "controls/games/spin/CTSpinCtrl.h"
#include "controls/games/transition/CTTransitionCtrl.h"
#include "controls/games/transition/TransitionLayer.h"
#include "orvic/ICardColumn.h"
#include "orvic/ICards.h"
#include "orvic/IFrameDraw.h"
#include "orvic/ITimeKeeper.h"

namespace OrvicTest::Defaults {

namespace {

using namespace Orvic;

// Reads through the layer a game control's core draws with; nothing without the layer.
template <class TCore, class TLayer, class TRead>
Reader ThroughLayer(TRead read) {
  // Through finds the core first and this lambda then asks it for the layer. The return type is
  // written out because the two returns differ, an empty optional and a value.
  return Through<TCore>([read](TCore& core) -> std::optional<Value> {
    // The cast covers both cases at once: a core without a layer and a layer of another class each
    // give null.
    auto* layer = dynamic_cast<TLayer*>(core.GetLayer());
    // No answer is not the same as a zero or an empty text, which would be a value to compare.
    if (layer == nullptr) return std::nullopt;
    return read(*layer);
  });
}

// Numbers as a layout writes a list of them: "a;b;c".
template <class TAt>
Value ListText(int count, TAt at) {
  // A count of 0 gives the empty text. With a count of 3 and the values 3, 0 and 5 the result is
  // "3;0;5", so zeros are written and not skipped.
  std::wstring text;
  // The separator goes before each number except the first, so the list has none at its end.
  for (int i = 0; i < count; ++i) text += (i > 0 ? L";" : L"") + std::to_wstring(at(i));
  return Text(text);
}

// The text a paint mode is written as (its first letter decides).
Value PaintModeText(int mode) {
  // The core keeps the mode as a number while the value to compare is a word, so the number is
  // turned back into the word here.
  switch (mode) {
    case kMIPaintTile:
      return Text(L"Tile");
    case kMIPaintCenter:
      return Text(L"Center");
    default:
      // Stretch shares this branch with numbers outside the three modes. Such a number gives "?",
      // which equals none of the three words and so shows in a comparison.
      return Text(mode == kMIPaintStretch ? L"Stretch" : L"?");
  }
}

}  // namespace

// Some names belong to several controls: Mode to the countdown and the card column, DigitSpace to
// the countdown and the digits, PopHeight to the hand and the column. All are kept under the one
// name, and the class each asks for decides which can answer. A new reader for a shared name must
// therefore ask for a class or interface that the other controls do not have, or it would answer
// for them too.
void AddGameReaders(Readers& readers) {
  using Clock = TimeKeeperCore;
  using Cards = CTCardsCtrl;
  using Column = CTCardColumnCtrl;
  using Frames = CTFrameDrawCtrl;
  using Blocks = CTMultiColorCtrl;
  // Through serves values that the core or the control reports itself, and ThroughLayer those that
  // only the drawing layer holds. Through tries the core before the control, so an entry that
  // names an interface works whichever of the two implements it. Flag turns any value other than
  // zero into 1, so a switch compares equal to a listed "1" whatever number the getter uses for
  // on. Number takes a double, which holds every 32-bit integer exactly, so colours lose no bits.
  const std::pair<const wchar_t*, Reader> rows[] = {
      // The countdown keeps milliseconds; a layout writes seconds.
      {L"Position", Through<ITimeKeeper>([](ITimeKeeper& c) { return Number(c.GetPosition() / 1000); })},
      {L"Max", Through<Clock>([](Clock& c) { return Number(c.GetMax() / 1000); })},
      {L"Min", Through<Clock>([](Clock& c) { return Number(c.GetMin() / 1000); })},
      {L"Mode", Through<Clock>([](Clock& c) { return Number(c.GetMode()); })},
      {L"Direction", Through<Clock>([](Clock& c) { return Number(c.GetDirection()); })},
      {L"FlashTime", Through<Clock>([](Clock& c) { return Number(c.GetFlashTime()); })},
      {L"Increase", Through<Clock>([](Clock& c) { return Flag(c.IsIncreasing()); })},
      {L"FlashEnable", Through<Clock>([](Clock& c) { return Flag(c.IsFlashEnabled()); })},
      {L"DigitSpace", ThroughLayer<Clock, TimeKeeperLayer>([](TimeKeeperLayer& l) { return Number(l.GetDigitSpace()); })},
      {L"DigitNumPositionX",
       ThroughLayer<Clock, TimeKeeperLayer>([](TimeKeeperLayer& l) { return Number(l.GetDigitNumPosition().x); })},
      {L"DigitNumPositionY",
       ThroughLayer<Clock, TimeKeeperLayer>([](TimeKeeperLayer& l) { return Number(l.GetDigitNumPosition().y); })},
      {L"EnableZeroShow",
       ThroughLayer<Clock, TimeKeeperLayer>([](TimeKeeperLayer& l) { return Flag(l.GetEnableZeroShow()); })},

      {L"Orientation", Through<ICardSet>([](ICardSet& c) { return Number(c.GetOrientation()); })},
      {L"FoldMode", Through<ICardSet>([](ICardSet& c) { return Number(c.GetFoldMode()); })},
      {L"PopHeight", ThroughLayer<Cards, SpecialCardLayer>([](SpecialCardLayer& l) { return Number(l.GetPopHeight()); })},
      {L"DeltaWidth",
       ThroughLayer<Cards, SpecialCardLayer>([](SpecialCardLayer& l) { return Number(l.GetDeltaWidth()); })},
      {L"DeltaOfLine",
       ThroughLayer<Cards, SpecialCardLayer>([](SpecialCardLayer& l) { return Number(l.GetLineDistance()); })},
      {L"DeltaOfColumn",
       ThroughLayer<Cards, SpecialCardLayer>([](SpecialCardLayer& l) { return Number(l.GetColumnDistance()); })},
      {L"SelectColor", ThroughLayer<Cards, SpecialCardLayer>([](SpecialCardLayer& l) {
         // The colour belongs to the overlay that the layer holds, so this read goes one step
         // beyond the layer. It relies on the overlay being there whenever the layer is.
         return Number(l.GetMarkOverlay()->GetColor());
       })},
      {L"SpeicalColor", ThroughLayer<Cards, SpecialCardLayer>([](SpecialCardLayer& l) {
         // The special cards have an overlay of their own, read in the same way as the mark's. The
         // property name is a key that is matched letter by letter, so its spelling has to stay as
         // it is.
         return Number(l.GetSpecialOverlay()->GetColor());
       })},

      {L"Number", ThroughLayer<CTDigitNumberCtrl, DigitLayer>([](DigitLayer& l) { return Number(l.GetNumber()); })},
      {L"DigitSpace", ThroughLayer<CTDigitNumberCtrl, DigitLayer>([](DigitLayer& l) { return Number(l.GetDigitSpace()); })},
      {L"ZeroShow", ThroughLayer<CTDigitNumberCtrl, DigitLayer>([](DigitLayer& l) { return Flag(l.GetZeroShow()); })},

      {L"Mode", Through<ICardColumn>([](ICardColumn& c) { return Number(c.GetMode()); })},
      {L"FoldDir", Through<ICardColumn>([](ICardColumn& c) { return Number(c.GetFoldDir()); })},
      {L"FoldDelta", Through<ICardColumn>([](ICardColumn& c) { return Number(c.GetFoldDelta()); })},
      {L"SelectMode", Through<ICardColumn>([](ICardColumn& c) { return Number(c.GetSelMode()); })},
      {L"Align", Through<ICardColumn>([](ICardColumn& c) { return Number(c.GetAlignMode()); })},
      {L"CanDragCursorID", Through<Column>([](Column& c) { return Number(c.GetDragCursorId()); })},
      {L"Lie", ThroughLayer<Column, CardColumnLayer>([](CardColumnLayer& l) { return Flag(l.GetLie()); })},
      {L"PopHeight", ThroughLayer<Column, CardColumnLayer>([](CardColumnLayer& l) { return Number(l.GetPopHeight()); })},

      {L"IntervalTime",
       ThroughLayer<CTTransitionCtrl, TransitionLayer>([](TransitionLayer& l) { return Number(l.GetInterval()); })},
      {L"ShowTime",
       ThroughLayer<CTTransitionCtrl, TransitionLayer>([](TransitionLayer& l) { return Number(l.GetShowTime()); })},

      {L"AddTime", Through<CTSpinCtrl>([](CTSpinCtrl& c) { return Number(c.GetMotion().addTime); })},
      {L"SubTime", Through<CTSpinCtrl>([](CTSpinCtrl& c) { return Number(c.GetMotion().subTime); })},
      {L"AvTime", Through<CTSpinCtrl>([](CTSpinCtrl& c) { return Number(c.GetMotion().avTime); })},
      {L"TargetS", Through<CTSpinCtrl>([](CTSpinCtrl& c) { return Number(c.GetMotion().targetS); })},
      {L"MaxV", Through<CTSpinCtrl>([](CTSpinCtrl& c) { return Number(c.GetMotion().maxV); })},

      {L"DrawMode", Through<IFrameDraw>([](IFrameDraw& c) { return Number(c.GetDrawMode()); })},
      {L"DrawDir", Through<IFrameDraw>([](IFrameDraw& c) { return Number(c.GetDrawDir()); })},
      {L"DeltaParam", ThroughLayer<Frames, FrameDrawLayer>([](FrameDrawLayer& l) {
         // The length of the list comes from the constant and not from the layer, so the text has
         // the same number of fields whatever the values are; three zeros would give "0;0;0". The
         // inner lambda may hold the layer by reference because ListText calls it before this
         // function returns.
         return ListText(kFrameDeltaCount, [&](int i) { return l.GetDelta(i); });
       })},
      {L"MulLineParam", ThroughLayer<Frames, FrameDrawLayer>([](FrameDrawLayer& l) {
         // The same form as DeltaParam but with its own count; mixing up the two constants would
         // change the number of fields, and the text would no longer equal the listed one.
         return ListText(kFrameLineCount, [&](int i) { return l.GetLineParam(i); });
       })},
      {L"ColorOffsetYonStandTile",
       ThroughLayer<Frames, FrameDrawLayer>([](FrameDrawLayer& l) { return Number(l.GetStandOffset()); })},
      {L"FrameResPath",
       ThroughLayer<Frames, FrameDrawLayer>([](FrameDrawLayer& l) { return Text(l.GetResourceFolder()); })},

      {L"MCVerticalGap",
       ThroughLayer<Blocks, MultiColorLayer>([](MultiColorLayer& l) { return Number(l.GetVerticalGap()); })},
      {L"MCHorizontalGap",
       ThroughLayer<Blocks, MultiColorLayer>([](MultiColorLayer& l) { return Number(l.GetHorizontalGap()); })},
      {L"MCColorBlockWidth",
       ThroughLayer<Blocks, MultiColorLayer>([](MultiColorLayer& l) { return Number(l.GetBlockWidth()); })},
      {L"MCColorBlockHeight",
       ThroughLayer<Blocks, MultiColorLayer>([](MultiColorLayer& l) { return Number(l.GetBlockHeight()); })},
      {L"MCColorBlockHasBorder",
       ThroughLayer<Blocks, MultiColorLayer>([](MultiColorLayer& l) { return Flag(l.HasBlockBorder()); })},
      {L"MCColorBlockBorderColor",
       ThroughLayer<Blocks, MultiColorLayer>([](MultiColorLayer& l) { return Number(l.GetBorderColor()); })},

      {L"MIImageWidth", Through<MultiImageCtrl>([](MultiImageCtrl& c) { return Number(c.GetImageWidth()); })},
      {L"MIImageHeight", Through<MultiImageCtrl>([](MultiImageCtrl& c) { return Number(c.GetImageHeight()); })},
      {L"MIHasSelBorder", Through<MultiImageCtrl>([](MultiImageCtrl& c) { return Flag(c.HasHoverFrame()); })},
      {L"MIBorderOffset", Through<MultiImageCtrl>([](MultiImageCtrl& c) { return Number(c.GetBorderOffset()); })},
      {L"MIMaxSelectIndex", Through<MultiImageCtrl>([](MultiImageCtrl& c) { return Number(c.GetMaxSelectIndex()); })},
      {L"MIImagePaintMode", Through<MultiImageCtrl>([](MultiImageCtrl& c) { return PaintModeText(c.GetPaintMode()); })},
  };
  // Entries under one name keep the order of the table, since a multimap adds an equal key after
  // those already there. AddAll only adds, so readers that other families have entered before stay
  // in place.
  AddAll(readers, rows);
}

}  // namespace OrvicTest::Defaults
