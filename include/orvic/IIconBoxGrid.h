// The icon box grid (component 1245): a control that makes icon boxes (orvic/IIconBox.h) as its
// children, arranges them in rows and columns of equal cells and lets a host address one cell by
// index or every cell at once. In OPTI MODE it tells each cell where in the scene a new layer of
// that cell goes, so that the layers of one kind of every cell lie together.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/IVisualElement.h"

struct IIconBox;

constexpr std::uint32_t kIconBoxGridCtrlId = 1245;

// An index below 0 or not below the number of cells makes a one-cell operation do nothing and
// answer 0 (or null); the every-cell operations answer the number of cells.
struct IIconBoxGrid : IControl {
  // 65. The cell's icon box, null outside the range; owned by the grid.
  virtual IIconBox* GetIconBox(int index) = 0;
  // 66. Makes or removes cells until there are count, held to the most cells a grid makes
  //     (16,384, as the layout's "IconboxCount"); a negative count changes nothing. The number
  //     of cells.
  virtual int SetIconBoxCount(int count) = 0;
  // 67. The number of cells.
  virtual int GetIconBoxCount() = 0;
  // 68..69. The cell's SetIconImageHandle and SetIconImage.
  virtual int SetIconImageHandle(int index, std::uint32_t handle) = 0;
  virtual int SetIconImage(int index, const wchar_t* path) = 0;
  // 70. The index of the cell that is the control of id; -1 for 0, an unknown id or another
  //     control.
  virtual int IndexOfControl(int controlId) = 0;
  // 71..72. ClearImages of one cell, of every cell.
  virtual int ClearImages(int index) = 0;
  virtual int ClearAllImages() = 0;
  // 73..76. The drag switches of every cell, of one cell.
  virtual int DisableAllDrag() = 0;
  virtual int EnableAllDrag() = 0;
  virtual int DisableDrag(int index) = 0;
  virtual int EnableDrag(int index) = 0;
  // 77..83. The cell's SetLayersEnabled, SetLayerImages, SetLayerImageHandle,
  //     SetBackgroundImage, SetCenterText, SetSubscriptText and SetTopscriptText.
  virtual int SetLayersEnabled(int index, int value) = 0;
  virtual int SetLayerImages(int index, const wchar_t* list) = 0;
  virtual int SetLayerImageHandle(int index, std::uint32_t handle) = 0;
  virtual int SetBackgroundImage(int index, const wchar_t* path) = 0;
  virtual int SetCenterText(int index, const wchar_t* text) = 0;
  virtual int SetSubscriptText(int index, const wchar_t* text) = 0;
  virtual int SetTopscriptText(int index, const wchar_t* text) = 0;
  // 84..89. The text colours and fonts of every cell.
  virtual int SetAllCenterTextColor(COLORREF color) = 0;
  virtual int SetAllSubscriptTextColor(COLORREF color) = 0;
  virtual int SetAllTopscriptTextColor(COLORREF color) = 0;
  virtual int SetAllCenterTextFont(const wchar_t* fontText) = 0;
  virtual int SetAllSubscriptTextFont(const wchar_t* fontText) = 0;
  virtual int SetAllTopscriptTextFont(const wchar_t* fontText) = 0;
  // 90. The cell's GetImage (which); null outside the range.
  virtual IElementImage* GetImage(int index, int which) = 0;
  // 91..96. The cell's SetIconRGBAlpha, SetLastLayerImageParams, SetAlpha, SetForegroundImage,
  //     SetForegroundImageHandle and SetForegroundRect.
  virtual int SetIconRGBAlpha(int index, int value) = 0;
  virtual int SetLastLayerImageParams(int index, int a, int b, int c) = 0;
  virtual int SetAlpha(int index, int alpha) = 0;
  virtual int SetForegroundImage(int index, const wchar_t* path) = 0;
  virtual int SetForegroundImageHandle(int index, std::uint32_t handle) = 0;
  virtual int SetForegroundRect(int index, int left, int top, int right, int bottom) = 0;
  // 97. In OPTI MODE: the element directly above which a new layer (0..13) of cell index goes;
  //     null when there is none or for a layer outside 0..13. Not owned by the caller.
  virtual IVisualElement* FindPreLayer(int index, int layer) = 0;

 protected:
  ~IIconBoxGrid() = default;
};
