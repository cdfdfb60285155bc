// The image cell (component 840): one cell of a picture made of equal cells in rows (a strip or
// sheet of glyphs, cards or icons). The picture is an image file element the cell owns from
// construction to destruction; the element's size is the cell size and the cell index chooses
// the cell, numbered left to right, then row by row.
#pragma once

#include "orvic/IAnimatedElement.h"
#include "orvic/IStateImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/TVisualElementImpl.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

class CImageCell final : public TVisualElementImpl<IImageCell, kImageCellId> {
 public:
  CImageCell() = default;
  ~CImageCell() override = default;
  CImageCell(const CImageCell&) = delete;
  CImageCell& operator=(const CImageCell&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nCellWidth; }
  int GetHeight() override { return m_nCellHeight; }
  BOOL HitTest(int, int) override { return 0; }
  void SetAlpha(int) override {}
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IImageCell
  void LoadImage(const wchar_t* path) override;
  void SetCellSize(int width, int height) override {
    m_nCellWidth = width;
    m_nCellHeight = height;
  }
  void SetCellIndex(int index) override { m_nCellIndex = index; }

  // Inspection for tests.
  IAnimatedElement* GetPicture() const { return m_image.Get(); }
  int GetCellIndex() const { return m_nCellIndex; }

 private:
  // Where the picture is drawn so that the chosen cell lands on (x, y), and the cell's
  // rectangle there cut to clip; false when there is nothing to draw: no picture, an empty
  // one, a cell size below 1 or no column.
  bool PlaceCell(int x, int y, const RECT& clip, POINT* at, RECT* shown);

  TOrvicPtr<IAnimatedElement> m_image;
  int m_nCellWidth = Orvic::kDefaultCellWidth;
  int m_nCellHeight = Orvic::kDefaultCellHeight;
  int m_nCellIndex = 0;
};

}  // namespace Orvic
