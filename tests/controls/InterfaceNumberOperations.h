// The numeric operations of the controls' own interfaces, one row each: the operation called on
// a control with the numbers NumberArgs gives (one number, or every number, at the value under
// test, the others 0: the first item where the control has items), the text "A" and zeroed
// records where it takes them. A row answers false for a control without that interface.
// Left out: operations whose count or size vouches for a buffer the caller hands in (a text
// buffer and its size, an array and its count), and those that take another component.
#pragma once

#include <cstdint>

#include "orvic/IAccordion.h"
#include "orvic/IBehaviorDesigner.h"
#include "orvic/IBehaviorDesigner2.h"
#include "orvic/IButton.h"
#include "orvic/ICardColumn.h"
#include "orvic/ICards.h"
#include "orvic/ICheckBox.h"
#include "orvic/IComboBox.h"
#include "orvic/IContainer.h"
#include "orvic/IControl.h"
#include "orvic/IDialog.h"
#include "orvic/IDigitNumber.h"
#include "orvic/IFrameDraw.h"
#include "orvic/IHeader.h"
#include "orvic/IIconBox.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/IImageList.h"
#include "orvic/IInputForward.h"
#include "orvic/ILevelBar.h"
#include "orvic/IListBox.h"
#include "orvic/IMarquee.h"
#include "orvic/IMenu.h"
#include "orvic/IMultiImage.h"
#include "orvic/IMultiImageAnim.h"
#include "orvic/IRichEdit.h"
#include "orvic/IRichEdit2.h"
#include "orvic/IRichTextBox.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "orvic/ISelectionGroup.h"
#include "orvic/ISlider.h"
#include "orvic/ISliderStepper.h"
#include "orvic/ISoftKeyboard.h"
#include "orvic/IStaticText.h"
#include "orvic/ITable.h"
#include "orvic/ITimeKeeper.h"
#include "orvic/ITooltipControl.h"
#include "orvic/ITransition.h"
#include "orvic/ITree.h"
#include "orvic/IUserObject.h"
#include "orvic/IZoomContainer.h"

namespace OrvicTest {

// The numbers of one call: slot -1 puts value in every numeric parameter, another slot only in
// that one (the rest 0). A point at v is (v, v); a rectangle at v spans from 0 to v (v below 0:
// from v to 0). The pointer forms point at storage of the arguments, valid for the call.
struct NumberArgs {
  // Nothing here checks slotGiven against a row. A caller covers a row with slots N by passing -1
  // and then 0 to N-1; for N = 2 that is three calls per value. A slot of N or more matches no k
  // in the row, so every number becomes 0 and the value under test is lost without any error.
  NumberArgs(int slotGiven, int valueGiven) : slot(slotGiven), value(valueGiven) {}

  // Zero-based index of the numeric parameter under test, counted over the numeric parameters
  // alone: texts, null pointers and zeroed records take no index. In the IComboBox::InsertItemEx
  // row slot 0 is the first int, slot 1 the COLORREF and slot 2 the last int, although two texts
  // stand among them.
  int slot = -1;
  // Held as an int whatever type the parameter has, and converted only when a row asks for it.
  // Unsigned values above the int range are therefore reached through negative ones: INT_MIN
  // arrives as 0x80000000 in a 32-bit unsigned parameter, and -1 as 0xFFFFFFFF.
  int value = 0;

  // The condition groups as (slot < 0 || slot == k) ? value : 0, so any negative slot means every
  // parameter, not just -1. With slot 1 and value 7 a row reading k = 0 and k = 1 gets 0 and 7;
  // with slot -1 it gets 7 and 7. The other helpers all take their numbers from here, so this is
  // the one place that decides which parameters carry the value.
  int operator()(int k) const { return slot < 0 || slot == k ? value : 0; }
  template <class T>
  T As(int k) const {
    // The explicit cast keeps sign changes from being narrowing errors or warnings in the rows.
    // Conversion to an unsigned type wraps modulo its range, so -1 becomes 4294967295 for
    // std::uint32_t, COLORREF or DWORD. BOOL is an int type, so a value such as 2 or -1 reaches
    // the operation unchanged instead of being reduced to 0 or 1.
    return static_cast<T>((*this)(k));
  }
  // One slot drives both coordinates, which is why a point counts once in a row's slots. Value 7
  // in the chosen slot gives (7, 7), and any other slot gives (0, 0), so x and y cannot be varied
  // separately. Returned by value, for operations that take the point itself, as in
  // ITooltipControl::ShowAt.
  POINT Point(int k) const { return POINT{(*this)(k), (*this)(k)}; }
  // Width and height share the slot in the same way. The value is not normalized as it is in Rect:
  // -5 gives a size of (-5, -5), so an operation that reads the size it is handed can meet a
  // negative extent.
  SIZE Size(int k) const { return SIZE{(*this)(k), (*this)(k)}; }
  // Builds a square with one corner at the origin, so one number is enough to place all four
  // edges. Both branches keep left <= right and top <= bottom; an operation is thus tried with
  // large, negative or empty rectangles but not with inverted ones.
  RECT Rect(int k) const {
    // Read once, so the sign test and the edges below use the same number. For a slot that is not
    // under test this is 0, which leads to the empty rectangle {0, 0, 0, 0}.
    const int v = (*this)(k);
    // Value 5 gives {0, 0, 5, 5} and -5 gives {-5, -5, 0, 0}. The negative value is used as an
    // edge and is not negated, so INT_MIN is representable here too; the width of that rectangle,
    // 0 - INT_MIN, no longer fits in an int, which makes it an edge case for operations that
    // compute right - left.
    return v >= 0 ? RECT{0, 0, v, v} : RECT{v, v, 0, 0};
  }
  // The assignment yields a reference to m_point, so the address returned is that of the member
  // and not of the temporary from Point. The storage is refilled each time a row's arguments are
  // evaluated, so what an operation writes through the pointer does not carry over into the next
  // call. There is one POINT per NumberArgs: a row using PointAt twice would hand out the same
  // address twice, with both parameters seeing the number evaluated last.
  POINT* PointAt(int k) const { return &(m_point = Point(k)); }
  // Works like PointAt with its own storage, so a row may combine the two. For an operation that
  // only fills the size in, the value is merely what the record holds beforehand.
  SIZE* SizeAt(int k) const { return &(m_size = Size(k)); }
  // Passes the ordered rectangle from Rect by address, again with one RECT per NumberArgs. In the
  // ICards::GetCardRect row the rectangle is slot 1: with slot 0 under test it starts as {0, 0, 0,
  // 0}, and with slot 1 and value 5 it starts as {0, 0, 5, 5}.
  RECT* RectAt(int k) const { return &(m_rect = Rect(k)); }

 private:
  // Mutable because the rows receive the arguments as a const reference while PointAt has to fill
  // this in. Pointers to it last as long as the NumberArgs object, so an object built for one call
  // must not be a source of pointers that are kept afterwards.
  mutable POINT m_point{};
  // Separate from m_point so that a point and a size requested in one argument list do not
  // overwrite each other.
  mutable SIZE m_size{};
  // Written by RectAt alone, and by whatever the called operation stores through the pointer. slot
  // and value stay untouched by that, so the same NumberArgs can be passed to several rows.
  mutable RECT m_rect{};
};

// Four zeroed records of the kind (room for the operations that fill up to four), valid until
// the next call for the same kind.
template <class T>
T* Zeroed() {
  // Static, so the pointer stays valid after the return, and one array exists per T. Two calls for
  // the same T give the same address: in the ITree::GetItemImage row both int pointers name the
  // same records[0], while Zeroed<int>() and Zeroed<SCROLLINFO>() are distinct storage. An
  // operation that writes more than four records through the pointer would run past the array, so
  // a row for such an operation needs a larger one.
  static T records[4];
  // Clears what the previous operation left in the records, so a row does not depend on the rows
  // run before it. T{} value-initializes: plain records become all zero, including size members
  // such as the cbSize of SCROLLINFO, whereas a type with default member initializers would get
  // those defaults instead.
  for (T& record : records) record = T{};
  // The array decays to a pointer to its first record, which suits both an operation taking one
  // record and one filling several. The bound of four is not passed along.
  return records;
}

// An aggregate that the macro below fills by position, so the members must keep the order name,
// slots, call. A test walks the table, picks the slots to try from slots, and runs call with one
// NumberArgs per attempt. Because call is a plain function pointer, a row cannot carry state of
// its own: everything that varies comes in through its two parameters.
struct InterfaceNumberOperation {
  // A string literal of the form "IButton::SetButtonImage", valid for the whole program and fit
  // for failure messages. The interface part is needed because operations share names:
  // IIconBox::SetAlpha and IIconBoxGrid::SetAlpha are different rows.
  const char* name;
  // The number of numeric parameters (a point or a rectangle counts once).
  int slots;
  // Calls the operation; false when the control has no such interface.
  bool (*call)(IControl* control, const NumberArgs& a);
};

// Each row becomes a captureless lambda, which converts to the function pointer in call. The
// argument list is pasted into its body, so rows must name the numbers a, and Zeroed and PointAt
// run anew on each call, after the interface check. dynamic_cast finds the interface from the
// IControl pointer and yields null both for a control without it and for a null control; either
// way the row answers false. The operation's own result is dropped: true means only that it was
// called and returned.
#define ORVIC_NUMBER_OPERATION(Interface, Operation, Slots, ...)           \
  InterfaceNumberOperation {                                               \
    #Interface "::" #Operation, Slots, [](IControl* c, const NumberArgs& a) { \
      auto* control = dynamic_cast<Interface*>(c);                         \
      if (control == nullptr) return false;                                \
      control->Operation(__VA_ARGS__);                                     \
      return true;                                                         \
    }                                                                      \
  }

// When adding a row, number its numeric parameters 0, 1, 2 without gaps and give their count as
// Slots; the compiler does not compare the two. A count too small leaves the last parameters
// untested on their own, one too large adds calls with nothing but zeros. Floats are converted
// from the int, so INT_MAX arrives rounded to 2147483648. Rows run on one control share its state,
// so each meets what earlier operations left behind. Being inline, the table is one object however
// many test sources include it.
inline const InterfaceNumberOperation kInterfaceNumberOperations[] = {
    ORVIC_NUMBER_OPERATION(IAccordion, GetItemButtonId, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IAccordion, SetCurrentItem, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(IAccordion, GetItemPageId, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IAccordion, RemoveItem, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IBehaviorDesigner, Play, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IBehaviorDesigner2, SetBehaviorCount, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(IButton, SetButtonImage, 1, L"A", a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, SetCardsCount, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, SetMode, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, SetFoldDir, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, SetFoldDelta, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, SetSelMode, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, SetAlignMode, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, Reserved1, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ICardColumn, GetColumnPos, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, Reserved2, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, Reserved3, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, Reserved4, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, SortColumns, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICardColumn, GetColumnCards, 1, a.As<int>(0), Zeroed<CardColumnRecord>()),
    ORVIC_NUMBER_OPERATION(ICards, GetCardsPos, 1, a.PointAt(0)),
    ORVIC_NUMBER_OPERATION(ICards, GetCardsSize, 1, a.SizeAt(0)),
    ORVIC_NUMBER_OPERATION(ICards, SetAlignMode, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ICards, SetCenter, 1, a.PointAt(0)),
    ORVIC_NUMBER_OPERATION(ICards, SetSelectColor, 1, a.As<DWORD>(0)),
    ORVIC_NUMBER_OPERATION(ICards, HitTestCard, 1, a.PointAt(0)),
    ORVIC_NUMBER_OPERATION(ICards, SetCardMixEffect, 3, a.As<std::uint32_t>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ICards, GetCardRect, 2, a.As<std::uint32_t>(0), a.RectAt(1)),
    ORVIC_NUMBER_OPERATION(ICards, SetCardValue, 1, a.As<int>(0), Zeroed<CardValue>()),
    ORVIC_NUMBER_OPERATION(ICards, SetSpecialImagePos, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ICards, Scale, 1, static_cast<float>(a(0))),
    ORVIC_NUMBER_OPERATION(ICheckBox, SetCheck, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IComboBox, AddItemEx, 2, L"A", a.As<COLORREF>(0), L"A", a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IComboBox, AddItem, 1, L"A", a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IComboBox, DeleteItem, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IComboBox, SetCurSel, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IComboBox, InsertItemEx, 3, L"A", a.As<int>(0), a.As<COLORREF>(1), L"A", a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(IComboBox, InsertItem, 2, L"A", a.As<int>(0), a.As<COLORREF>(1)),
    ORVIC_NUMBER_OPERATION(IComboBox, InsertString, 1, L"A", a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IComboBox, SetItemData, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IComboBox, GetItemData, 1, a.As<int>(0), Zeroed<int>()),
    ORVIC_NUMBER_OPERATION(IComboBox, SetItemState, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IContainer, AdjustBackgroundImage, 3, a.As<int>(0), a.As<int>(1), static_cast<float>(a(2))),
    ORVIC_NUMBER_OPERATION(IDialog, EndModal, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IDialog, EnableSysMenuItem, 2, a.As<UINT>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(IDialog, SetWindowPos, 5, nullptr, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3),
                           a.As<UINT>(4)),
    ORVIC_NUMBER_OPERATION(IDialog, AddExtraDragRect, 4, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3)),
    ORVIC_NUMBER_OPERATION(IDialog, ShowDialog, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(IDigitNumber, SetNumber, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IFrameDraw, SetDrawMode, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IFrameDraw, SetDrawDir, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IFrameDraw, HitTestTile, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IFrameDraw, GetTileRect, 2, a.RectAt(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IHeader, SetItem, 1, Zeroed<HeaderItemInfo>(), a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IHeader, InsertItem, 1, Zeroed<HeaderItemInfo>(), a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IHeader, DeleteItem, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IHeader, GetItemId, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IHeader, FindItem, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IHeader, GetItemWidth, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IHeader, GetItemPos, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IHeader, SetScrollOffset, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetIconImageHandle, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetIconUseHandle, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetLayersUseHandle, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetLayersEnabled, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetLayerImageHandle, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetCenterTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetSubscriptTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetTopscriptTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, GetImage, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetIconRGBAlpha, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetLastLayerImageParams, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetForegroundImageHandle, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetForegroundUseHandle, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetAlpha, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetImageId, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IIconBox, SetForegroundRect, 4, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3)),
    ORVIC_NUMBER_OPERATION(IIconBox, GetLayer, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, GetIconBox, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetIconBoxCount, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetIconImageHandle, 2, a.As<int>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetIconImage, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, IndexOfControl, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, ClearImages, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, DisableDrag, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, EnableDrag, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetLayersEnabled, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetLayerImages, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetLayerImageHandle, 2, a.As<int>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetBackgroundImage, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetCenterText, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetSubscriptText, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetTopscriptText, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetAllCenterTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetAllSubscriptTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetAllTopscriptTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, GetImage, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetIconRGBAlpha, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetLastLayerImageParams, 4, a.As<int>(0), a.As<int>(1), a.As<int>(2),
                           a.As<int>(3)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetAlpha, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetForegroundImage, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetForegroundImageHandle, 2, a.As<int>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, SetForegroundRect, 5, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3),
                           a.As<int>(4)),
    ORVIC_NUMBER_OPERATION(IIconBoxGrid, FindPreLayer, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IImageList, RemoveImage, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IInputForward, AddFocusGuardId, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IInputForward, RemoveFocusGuardId, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ILevelBar, SetRange, 3, a.As<int>(0), a.As<int>(1), a.As<BOOL>(2)),
    ORVIC_NUMBER_OPERATION(ILevelBar, SetPos, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(ILevelBar, OffsetPos, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(ILevelBar, SetTextVisible, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(ILevelBar, SetTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(ILevelBar, QueryTextPoint, 2, Zeroed<TextPosition>(), a.Point(0), a.PointAt(1)),
    ORVIC_NUMBER_OPERATION(ILevelBar, SetStep, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ILevelBar, StepIt, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(ILevelBar, SetShineEnabled, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(IListBox, AddStringWithOffset, 2, L"A", a.As<COLORREF>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IListBox, AddItem, 2, L"A", L"A", a.As<COLORREF>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IListBox, AddStringWithColor, 1, L"A", a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(IListBox, DeleteItem, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IListBox, SetCurSel, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IListBox, InsertStringWithOffset, 3, L"A", a.As<int>(0), a.As<COLORREF>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(IListBox, InsertItem, 3, L"A", L"A", a.As<int>(0), a.As<COLORREF>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(IListBox, InsertStringWithColor, 2, L"A", a.As<int>(0), a.As<COLORREF>(1)),
    ORVIC_NUMBER_OPERATION(IListBox, InsertString, 1, L"A", a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IListBox, SetItemData, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IListBox, GetItemData, 1, a.As<int>(0), Zeroed<int>()),
    ORVIC_NUMBER_OPERATION(IListBox, EnsureVisible, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IListBox, EnableItem, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(IListBox, GetItemOffset, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IListBox, GetItemControl, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IMarquee, StartSlide, 3, a.As<std::uint32_t>(0), a.As<std::uint32_t>(1),
                           a.As<std::uint32_t>(2)),
    ORVIC_NUMBER_OPERATION(IMenu, CreateItem, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IMenu, InsertItem, 1, a.As<unsigned>(0), nullptr),
    ORVIC_NUMBER_OPERATION(IMenu, GetItem, 1, a.As<unsigned>(0)),
    ORVIC_NUMBER_OPERATION(IMenu, DeleteItemAt, 1, a.As<unsigned>(0)),
    ORVIC_NUMBER_OPERATION(IMenu, TrackPopup, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(IMenu, ContainsPoint, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IMultiImage, SetImage, 2, a.As<int>(0), L"A", a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IMultiImage, AppendImage, 1, L"A", a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IMultiImage, RemoveImage, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IMultiImage, SetImageData, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IMultiImage, GetImageData, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IMultiImage, FindImageByData, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IMultiImageAnim, PlayAnimation, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IMultiImageAnim, SetCurrentFrame, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IRichEdit, SetScrollOffset, 1, a.PointAt(0)),
    ORVIC_NUMBER_OPERATION(IRichEdit, SetScrollMode, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(IRichEdit, ScrollPageDown, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IRichEdit, ScrollPageUp, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IRichEdit2, DeleteText, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IRichEdit2, GetElementCount, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IRichTextBox, SetLinkAsText, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IScrollBar, SetMinThumbLength, 4, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3)),
    ORVIC_NUMBER_OPERATION(IScrollBar, SetPos, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IScrollBar, SetScrollRange, 5, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3),
                           a.As<int>(4)),
    ORVIC_NUMBER_OPERATION(IScrollBar, SetScrollInfo, 1, Zeroed<SCROLLINFO>(), a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IScrollBar, ScrollBy, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IScrollView, Scroll, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IScrollView, GetViewRect, 1, a.RectAt(0)),
    ORVIC_NUMBER_OPERATION(IScrollView, HScrollBy, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IScrollView, VScrollBy, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISelectionGroup, SelectIndex, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISelectionGroup, SelectId, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISlider, SetLineSize, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISlider, SetPageSize, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISlider, SetRange, 3, a.As<int>(0), a.As<int>(1), a.As<BOOL>(2)),
    ORVIC_NUMBER_OPERATION(ISlider, SetPos, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(ISlider, SetAccessibleMin, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISlider, SetAccessibleMax, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISlider, SetVirtualPos, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(ISlider, Decide, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISliderStepper, EnableChildren, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(ISliderStepper, ShowButtons, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(ISoftKeyboard, SetShift, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ISoftKeyboard, SetCapsLock, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(IStaticText, SetTextColor, 1, a.As<COLORREF>(0)),
    ORVIC_NUMBER_OPERATION(ITable, InsertRow, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, DeleteRow, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, AppendRow, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, InsertColumn, 2, a.As<int>(0), Zeroed<TableColumnInfo>(), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, DeleteColumn, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, AppendColumn, 1, Zeroed<TableColumnInfo>(), a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, SetItem, 2, L"A", L"A", a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, GetItemControl, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, SetHScrollPos, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, SetVScrollPos, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, GetColumnContentWidth, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, ReservedOp2, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, ReservedOp3, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, ShowSplitLine, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, GetColumn, 1, Zeroed<TableColumnInfo>(), a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, SetColumnWidth, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, HitTestFrom, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, GetRowData, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, FindRowByData, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, SelectItem, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, InsertColumnSimple, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, AppendColumnSimple, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, InsertTemplateColumn, 3, a.As<int>(0), a.As<int>(1), L"A", L"A", a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, AppendTemplateColumn, 2, a.As<int>(0), L"A", L"A", a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, GetItemText, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, GetItemRect, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, SetItemTemplate, 2, L"A", a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, EnsureRowVisible, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, SetRowTextColor, 2, a.As<int>(0), a.As<COLORREF>(1)),
    ORVIC_NUMBER_OPERATION(ITable, SetItemTip, 2, a.As<int>(0), a.As<int>(1), L"A"),
    ORVIC_NUMBER_OPERATION(ITable, SetItemTextTip, 2, a.As<int>(0), a.As<int>(1), L"A"),
    ORVIC_NUMBER_OPERATION(ITable, InsertRows, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, AppendRows, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, DeleteRows, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, SetRowData, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, ReservedOp4, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITable, ReservedOp6, 3, a.As<int>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITable, ReservedOp7, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, ReservedOp8, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITable, SetRowTip, 1, a.As<int>(0), L"A"),
    ORVIC_NUMBER_OPERATION(ITable, SetHoverItem, 3, a.As<int>(0), a.As<int>(1), a.As<BOOL>(2)),
    ORVIC_NUMBER_OPERATION(ITable, SetAutoRefresh, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(ITable, ScrollRowToTop, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, Start, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetRange, 2, a.As<std::uint32_t>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetPosition, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetMode, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetDirection, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetFlashTime, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetDigitNumPosition, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetDigitSpace, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITimeKeeper, SetEnableZeroShow, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITooltipControl, SetTip, 2, a.As<int>(0), L"A", a.As<int>(1), L"A"),
    ORVIC_NUMBER_OPERATION(ITooltipControl, RemoveTip, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITooltipControl, ShowAt, 1, a.Point(0)),
    ORVIC_NUMBER_OPERATION(ITooltipControl, SetDelayTime, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITooltipControl, SetShowTime, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITooltipControl, HideAfter, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITooltipControl, ShowTipNow, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITransition, Play, 1, a.As<int>(0)),
    ORVIC_NUMBER_OPERATION(ITree, InsertItem, 7, a.As<COLORREF>(0), L"A", a.As<int>(1), a.As<int>(2),
                           a.As<std::uint32_t>(3), a.As<std::uint32_t>(4), a.As<std::uint32_t>(5), a.As<BOOL>(6)),
    ORVIC_NUMBER_OPERATION(ITree, InsertTextItem, 6, L"A", a.As<int>(0), a.As<int>(1), a.As<std::uint32_t>(2),
                           a.As<std::uint32_t>(3), a.As<std::uint32_t>(4), a.As<BOOL>(5)),
    ORVIC_NUMBER_OPERATION(ITree, DeleteItem, 2, a.As<std::uint32_t>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(ITree, DeleteChildItems, 2, a.As<std::uint32_t>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(ITree, SetItemText, 1, a.As<std::uint32_t>(0), L"A"),
    ORVIC_NUMBER_OPERATION(ITree, SetItemImage, 3, a.As<std::uint32_t>(0), a.As<int>(1), a.As<int>(2)),
    ORVIC_NUMBER_OPERATION(ITree, SetItemData, 2, a.As<std::uint32_t>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(ITree, GetItemImage, 1, a.As<std::uint32_t>(0), Zeroed<int>(), Zeroed<int>()),
    ORVIC_NUMBER_OPERATION(ITree, GetItemData, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, SetItemFile, 1, a.As<std::uint32_t>(0), L"A"),
    ORVIC_NUMBER_OPERATION(ITree, SetItemTextColor, 2, a.As<std::uint32_t>(0), a.As<COLORREF>(1)),
    ORVIC_NUMBER_OPERATION(ITree, FindItemByData, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, GetParentItem, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, GetChildItem, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, GetNextSiblingItem, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, GetPrevSiblingItem, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, SelectItem, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, EnsureVisible, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, IsItemExpanding, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, Expand, 2, a.As<std::uint32_t>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITree, MoveAfterItem, 2, a.As<std::uint32_t>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(ITree, MoveToFirst, 2, a.As<std::uint32_t>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(ITree, MoveToLast, 2, a.As<std::uint32_t>(0), a.As<std::uint32_t>(1)),
    ORVIC_NUMBER_OPERATION(ITree, GetItemPtr, 1, a.As<std::uint32_t>(0)),
    ORVIC_NUMBER_OPERATION(ITree, SetItemKey, 1, a.As<std::uint32_t>(0), L"A"),
    ORVIC_NUMBER_OPERATION(ITree, ReservedA, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(ITree, ReservedB, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IUserObject, ShowContent, 1, a.As<BOOL>(0)),
    ORVIC_NUMBER_OPERATION(IZoomContainer, AcquireChild, 4, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3)),
    ORVIC_NUMBER_OPERATION(IZoomContainer, ReleaseChild, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(IZoomContainer, Pan, 2, a.As<int>(0), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IZoomContainer, Zoom, 2, static_cast<float>(a(0)), a.As<int>(1)),
    ORVIC_NUMBER_OPERATION(IZoomContainer, SetChildPinned, 2, a.As<int>(0), a.As<BOOL>(1)),
    ORVIC_NUMBER_OPERATION(IZoomContainer, MoveChild, 5, a.As<int>(0), a.As<int>(1), a.As<int>(2), a.As<int>(3),
                           a.As<int>(4)),
    ORVIC_NUMBER_OPERATION(IZoomContainer, SetPanBounds, 1, a.Rect(0)),
};

#undef ORVIC_NUMBER_OPERATION

}  // namespace OrvicTest
