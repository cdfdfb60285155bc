// MultiImageCtrl: the multi-image selector (component 1050), one object that carries its
// standard core. It has no layer: each image is an image host element (component 337) of its
// own, placed at its index's cell, and the grid lines (component 789), the frame on the hovered
// cell and the control's own border (both bordered rectangles, component 371) are elements too.
//
// Cells are image width x image height with "GridLineWidth" (the gap) between them; the grid
// starts border offset + 1 pixels from the control's corner, and the gap after a cell (to its
// right and below it) belongs to it when a point is tested. Moving onto another cell moves the
// hover frame there and asks the script for a tooltip text, shown through the control's tip
// control; cells above "MIMaxSelectIndex" take no hover. A press reports the cell and its data;
// leaving is told to hooks and listeners and hides the tooltip.
//
// Sections (the class spans two source files):
//   MultiImageCtrl.cpp        the images, the cells, properties, elements and drawing
//   MultiImageCtrlInput.cpp   the image-list reader, the mouse and the events
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "controls/games/multi_image/MultiImageKeys.h"
#include "orvic/IGridLineElement.h"
#include "orvic/IImageElements.h"
#include "orvic/IMultiImage.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

class MultiImageCtrl final : public TWinlessControlImpl<IMultiImage, kMultiImageCtrlId> {
 public:
  using ImageComponent = TElementComponent<IImageHost>;

  MultiImageCtrl();
  ~MultiImageCtrl() override;

  // ---- IMultiImage ----
  int SetImage(int index, const wchar_t* image, int data) override;
  int AppendImage(const wchar_t* image, int data) override;
  int RemoveImage(int index) override;
  int SetImageData(int index, int data) override;
  int GetImageData(int index) override;
  int FindImageByData(int data) override;
  void RemoveAllImages() override;

  // ---- IControl ----
  // The background, the border, each image at its cell and the grid lines, each clipped to the
  // control's area at (x, y) (the grid to that area less border offset + 1 on every side).
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The background, then the border, the images at their cells, the grid lines and the hover
  // frame (the last two topmost), once; the hover frame starts hidden.
  void SetBackgroundRect(const RECT* rect) override;
  // The grid numbers, paint mode, image list, grid lines, hover frame and border, in this order.
  void LoadProperties(IPropertySet* set) override;
  // The grid lines and the border follow the control's size.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  // Final release: the core's teardown, then every image element goes.
  void Uninit() override;

  // ---- Geometry (control coordinates) ----
  // The cell's top-left corner; false for an index outside 0 .. cells - 1.
  bool GetCellPos(int index, POINT* out) const;
  // The cell under a point, -1 for none (also when image size plus gap is 0 or less).
  int GetIndexAt(int x, int y) const;

  // Reads an image list ("index,image,data;..."; an image may be quoted) into the images.
  // Format errors are logged and end the reading; the entries before them stay.
  void ParseImageProperty(std::wstring_view list);

  // ---- State for tests ----
  int GetRows() const { return m_nRows; }
  int GetColumns() const { return m_nColumns; }
  int GetCellCount() const { return m_nCellCount; }
  int GetGap() const { return m_nGap; }
  int GetImageWidth() const { return m_nImageWidth; }
  int GetImageHeight() const { return m_nImageHeight; }
  int GetBorderOffset() const { return m_nBorderOffset; }
  int GetMaxSelectIndex() const { return m_nMaxSelectIndex; }
  int GetHoverIndex() const { return m_nHoverIndex; }
  int GetPaintMode() const { return m_nPaintMode; }
  int HasHoverFrame() const { return m_bHoverFrame; }
  int HasBorderFlag() const { return m_bBorder; }
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  // The hover frame's offset in the control.
  POINT GetHoverFramePos() const { return m_ptHoverFrame; }
  // The image element of a cell, null when the cell has none.
  ImageComponent* GetImageElement(int index) const;
  IGridLineElement* GetGrid() const { return m_grid.Get(); }
  IBorderRect* GetHoverFrame() const { return m_hoverFrame.Get(); }
  IBorderRect* GetBorder() const { return m_border.Get(); }
  // The control manager the control was given (a test registers its tooltip there).
  IControlManager* GetManager() const { return ControlManager(); }

 protected:
  // Mouse moves, presses, hover and leave while the core has its element host and control
  // manager; always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  using BorderComponent = TElementComponent<IBorderRect>;
  using GridComponent = TElementComponent<IGridLineElement>;
  struct ImageEntry {
    int data = 0;
    std::unique_ptr<TOrvicPtr<ImageComponent>> element;
  };
  using ImageMap = std::map<int, ImageEntry, std::less<int>, ModuleStdAllocator<std::pair<const int, ImageEntry>>>;

  // Shows the image text at the index (-1: the next index) with the data; addNow also puts a
  // new element into the scene. 1, or 0 with nothing changed.
  int PutImage(int index, const wchar_t* image, int data, bool addNow);
  // Takes one image's element out of the scene and releases it (the entry stays).
  void DropElement(ImageEntry& entry);
  // The grid element's size and lines from the control's size, the grid and the gap.
  void UpdateGrid(int controlWidth, int controlHeight);
  // Moves the grid lines and the images the scene holds to their places after a change.
  void PlaceCells();
  void LoadHoverFrame(IPropertySet* set);
  void ShowHoverFrame(bool show);

  void OnMouseHover(POINT point);
  void OnClick(POINT point);
  void OnLeave();
  // Shows the text through the control's tip control (next to the pointer); nothing when empty.
  void ShowTip(const wchar_t* text);
  void HideTip();
  // A set with key 4 = eventKey, the cell and, for a cell with an image, its data.
  bool FillCellSet(IPropertySet* set, std::uint32_t eventKey, int index);

  int m_nRows = 0;
  int m_nColumns = 0;
  int m_nGap = kMIDefaultGap;
  int m_nImageWidth = 0;
  int m_nImageHeight = 0;
  int m_nCellCount = 0;
  int m_nHoverIndex = kMINoIndex;
  int m_nMaxSelectIndex = kMINoIndex;
  int m_nBorderOffset = 0;
  int m_bBorder = 1;
  int m_bHoverFrame = 1;
  int m_nPaintMode = kMIPaintStretch;
  // The grid lines and the hover frame are topmost: the core's element list does not show
  // whether they were inserted, so the control remembers it.
  bool m_bOverlaysPlaced = false;
  POINT m_ptHoverFrame{1, 1};
  ImageMap m_images;
  TOrvicPtr<GridComponent> m_grid;
  TOrvicPtr<BorderComponent> m_hoverFrame{nullptr, kBorderRectId};
  TOrvicPtr<BorderComponent> m_border{nullptr, kBorderRectId};
  CPropertySetHolder m_settings;
};

}  // namespace Orvic
