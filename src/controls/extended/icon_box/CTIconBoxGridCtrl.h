// The icon box grid control (component 1245): the windowless wrapper over the grid core. Every
// operation of the grid's own interface goes on to the core; a wrapper whose core is gone answers
// as a grid without cells.
#pragma once

#include <cstdint>

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/extended/icon_box/CTIconBoxGridCore.h"
#include "orvic/IIconBoxGrid.h"

namespace Orvic {

// Passes each call of the grid's interface to the CTIconBoxGridCore that Core() returns, adding no
// state and no checks of its own on indices, handles or texts. Core() is tested on every call, so
// a method can still be called after the core has gone. The fallback follows the return type: null
// for pointers, 0 for counts and operations, and -1 for an index. Arguments and results otherwise
// pass through unchanged, so range checks and the handling of missing cells belong in the core.
class CTIconBoxGridCtrl final : public TControlWrapper<IIconBoxGrid, kIconBoxGridCtrlId, CTIconBoxGridCore, false> {
 public:
  // The core finds the box from the cell's id on each call, and null also stands for an index
  // outside the cells or a cell whose control is gone.
  IIconBox* GetIconBox(int index) override { return Core() != nullptr ? Core()->GetIconBox(index) : nullptr; }
  int SetIconBoxCount(int count) override { return Core() != nullptr ? Core()->SetIconBoxCount(count) : 0; }
  int GetIconBoxCount() override { return Core() != nullptr ? Core()->GetIconBoxCount() : 0; }
  int SetIconImageHandle(int index, std::uint32_t handle) override { return Core() != nullptr ? Core()->SetIconImageHandle(index, handle) : 0; }
  int SetIconImage(int index, const wchar_t* path) override { return Core() != nullptr ? Core()->SetIconImage(index, path) : 0; }
  // The fallback is -1 because 0 is the index of the first cell. This is not a pure read: while a
  // cell is being made, the core may record it during this call, which raises the number of its
  // records.
  int IndexOfControl(int controlId) override { return Core() != nullptr ? Core()->IndexOfControl(controlId) : -1; }
  int ClearImages(int index) override { return Core() != nullptr ? Core()->ClearImages(index) : 0; }
  int ClearAllImages() override { return Core() != nullptr ? Core()->ClearAllImages() : 0; }
  int DisableAllDrag() override { return Core() != nullptr ? Core()->DisableAllDrag() : 0; }
  int EnableAllDrag() override { return Core() != nullptr ? Core()->EnableAllDrag() : 0; }
  int DisableDrag(int index) override { return Core() != nullptr ? Core()->DisableDrag(index) : 0; }
  int EnableDrag(int index) override { return Core() != nullptr ? Core()->EnableDrag(index) : 0; }
  int SetLayersEnabled(int index, int value) override { return Core() != nullptr ? Core()->SetLayersEnabled(index, value) : 0; }
  int SetLayerImages(int index, const wchar_t* list) override { return Core() != nullptr ? Core()->SetLayerImages(index, list) : 0; }
  int SetLayerImageHandle(int index, std::uint32_t handle) override { return Core() != nullptr ? Core()->SetLayerImageHandle(index, handle) : 0; }
  int SetBackgroundImage(int index, const wchar_t* path) override { return Core() != nullptr ? Core()->SetBackgroundImage(index, path) : 0; }
  int SetCenterText(int index, const wchar_t* text) override { return Core() != nullptr ? Core()->SetCenterText(index, text) : 0; }
  int SetSubscriptText(int index, const wchar_t* text) override { return Core() != nullptr ? Core()->SetSubscriptText(index, text) : 0; }
  int SetTopscriptText(int index, const wchar_t* text) override { return Core() != nullptr ? Core()->SetTopscriptText(index, text) : 0; }
  // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red and 0xFF0000 is pure blue.
  int SetAllCenterTextColor(COLORREF color) override { return Core() != nullptr ? Core()->SetAllCenterTextColor(color) : 0; }
  int SetAllSubscriptTextColor(COLORREF color) override { return Core() != nullptr ? Core()->SetAllSubscriptTextColor(color) : 0; }
  int SetAllTopscriptTextColor(COLORREF color) override { return Core() != nullptr ? Core()->SetAllTopscriptTextColor(color) : 0; }
  int SetAllCenterTextFont(const wchar_t* fontText) override { return Core() != nullptr ? Core()->SetAllCenterTextFont(fontText) : 0; }
  int SetAllSubscriptTextFont(const wchar_t* fontText) override { return Core() != nullptr ? Core()->SetAllSubscriptTextFont(fontText) : 0; }
  int SetAllTopscriptTextFont(const wchar_t* fontText) override { return Core() != nullptr ? Core()->SetAllTopscriptTextFont(fontText) : 0; }
  // The index picks the cell and which picks the element inside it, numbered by the kIconBoxImage
  // constants: 0 for the background, 1 for the icon, 2 for the masks and 3 for the foreground.
  IElementImage* GetImage(int index, int which) override { return Core() != nullptr ? Core()->GetImage(index, which) : nullptr; }
  int SetIconRGBAlpha(int index, int value) override { return Core() != nullptr ? Core()->SetIconRGBAlpha(index, value) : 0; }
  int SetLastLayerImageParams(int index, int a, int b, int c) override { return Core() != nullptr ? Core()->SetLastLayerImageParams(index, a, b, c) : 0; }
  // 0 can mean a missing core or a missing cell, and the caller cannot tell them apart; 1 means
  // the cell was found.
  int SetAlpha(int index, int alpha) override { return Core() != nullptr ? Core()->SetAlpha(index, alpha) : 0; }
  int SetForegroundImage(int index, const wchar_t* path) override { return Core() != nullptr ? Core()->SetForegroundImage(index, path) : 0; }
  int SetForegroundImageHandle(int index, std::uint32_t handle) override { return Core() != nullptr ? Core()->SetForegroundImageHandle(index, handle) : 0; }
  // All five arguments are ints, so the compiler would not notice two of them swapped; the order
  // must stay index, left, top, right, bottom down to the box.
  int SetForegroundRect(int index, int left, int top, int right, int bottom) override { return Core() != nullptr ? Core()->SetForegroundRect(index, left, top, right, bottom) : 0; }
  // Null has several causes: no core, an index outside the cells, a layer outside 0 to 13, or no
  // cell with a suitable layer.
  IVisualElement* FindPreLayer(int index, int layer) override { return Core() != nullptr ? Core()->FindPreLayer(index, layer) : nullptr; }
};

}  // namespace Orvic
