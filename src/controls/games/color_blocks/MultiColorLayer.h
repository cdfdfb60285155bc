// MultiColorLayer: the colour block picker's layer (component 1051). It holds the grid (rows,
// columns, block size and the gaps around the blocks) and an ordered map of block colours, and
// draws each coloured block as a filled rectangle, framed in the border colour when the block
// frame is on. Its width is columns x block width + (columns + 1) x vertical gap, its height
// rows x block height + (rows + 1) x horizontal gap; a grid of no block keeps the last size.
//
// Colours kept for blocks that a later, smaller grid no longer has stay in the map but are
// neither drawn nor hit. Sizes and places are computed in 64 bits and kept within
// kGridExtent (16,777,216) pixels, so a huge grid from a layout cannot overflow.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "controls/games/color_blocks/IMultiColorLayer.h"
#include "controls/games/color_blocks/MultiColorKeys.h"
#include "orvic/IUIProperty.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "scene/elements/TVisualElementHostImpl.h"

namespace Orvic {

class MultiColorLayer final : public TVisualElementHostImpl<IMultiColorLayerComponent, kMultiColorLayerId>,
                              public IColorBlocks {
 public:
  MultiColorLayer() = default;
  ~MultiColorLayer() override = default;
  MultiColorLayer(const MultiColorLayer&) = delete;
  MultiColorLayer& operator=(const MultiColorLayer&) = delete;

  // ---- IVisualElement ----
  // The coloured blocks that meet the clip (each cut to it); 0 without blocks or canvas.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  // The layer is never hit as an element; the picker asks HitTestBlock.
  BOOL HitTest(int, int) override { return 0; }

  // ---- IMultiColorLayer ----
  int LoadFromPropertySet(IPropertySet* set) override;
  int HitTestBlock(int x, int y) override;

  // ---- IColorBlocks ----
  int SetBlockColor(int index, std::uint32_t color) override;
  int RemoveBlockColor(int index) override;
  std::uint32_t GetBlockColor(int index) override;
  int ClearBlockColors() override;

  // Clears the colours, then applies the pairs of a colour list ("index,colour;..."), later
  // pairs for one index replacing earlier ones; indices outside the grid are dropped.
  void ParseColorList(std::wstring_view list);

  // The block's rectangle in layer coordinates; empty for an index outside the grid.
  RECT GetBlockRect(int index) const;

  // ---- State for the picker and tests ----
  int GetRows() const { return m_nRows; }
  int GetColumns() const { return m_nColumns; }
  int GetBlockCount() const { return m_nBlockCount; }
  int GetVerticalGap() const { return m_nVerticalGap; }
  int GetHorizontalGap() const { return m_nHorizontalGap; }
  int GetBlockWidth() const { return m_nBlockWidth; }
  int GetBlockHeight() const { return m_nBlockHeight; }
  int HasBlockBorder() const { return m_bBlockBorder; }
  std::uint32_t GetBorderColor() const { return m_dwBorderColor; }
  std::size_t GetColorCount() const { return m_colors.size(); }

 private:
  using ColorMap = std::map<int, std::uint32_t, std::less<int>, ModuleStdAllocator<std::pair<const int, std::uint32_t>>>;

  // The block count and, for a grid of at least one block, the size; the owner hears new bounds.
  void UpdateGeometry();
  bool IsBlock(int index) const { return index >= 0 && index < m_nBlockCount; }
  // The block whose rectangle holds the point when blocks do not overlap, -1 for none.
  int BlockAt(int x, int y) const;

  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nRows = 0;
  int m_nColumns = 0;
  int m_nVerticalGap = 0;
  int m_nHorizontalGap = 0;
  int m_nBlockCount = 0;
  int m_nBlockWidth = 0;
  int m_nBlockHeight = 0;
  int m_bBlockBorder = 1;
  std::uint32_t m_dwBorderColor = kDefaultBlockBorderColor;
  ColorMap m_colors;
  // Converts the colour texts of the colour list.
  TOrvicPtr<IUIProperty> m_converter;
};

}  // namespace Orvic
