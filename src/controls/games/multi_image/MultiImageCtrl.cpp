/*
 * Lays out images in the cells of a grid, finds the cell under a point and draws the border, the
 * images and the grid lines. LoadProperties reads the numbers first, because the images, lines and
 * hover frame loaded after them are sized from those numbers. PutImage fills m_images, the map
 * from cell index to element and data, and an element enters the scene there or later in
 * SetBackgroundRect. GetCellPos gives the place of a cell to all who insert, move or draw. The
 * grid and the hover frame are inserted once, and m_bOverlaysPlaced tells PlaceCells that they may
 * be moved.
 */
#include "controls/games/multi_image/MultiImageCtrl.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/basic/CoreElementLookup.h"
#include "controls/games/GridListText.h"
#include "controls/games/LayerSetup.h"
#include "runtime/io/LayoutNumbers.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "scene/frames/ImageElementKeys.h"

namespace Orvic {
namespace {

// Takes a string property out of the set; true with its text when it was there and has at
// most limit characters.
bool TakeText(IPropertySet* set, std::uint32_t id, std::size_t limit, std::wstring* out) {
  // False means that the caller keeps its present value. A null text counts as an empty string
  // that was given.
  if (set->HasString(id) == 0) return false;
  const wchar_t* text = set->GetStringPtr(id);
  *out = text != nullptr ? text : L"";
  set->RemoveString(id);
  // A text over the limit has already left the set by now, so it is used up although it is
  // refused.
  return out->size() <= limit;
}

int PaintModeOf(const std::wstring& text) {
  if (text.empty()) return kMIPaintStretch;
  // Only the first letter counts, and only as a capital: "Center" gives centre, "center" falls to
  // stretch.
  switch (text[0]) {
    case L'C':
      return kMIPaintCenter;
    case L'T':
      return kMIPaintTile;
    default:
      return kMIPaintStretch;
  }
}

}  // namespace

MultiImageCtrl::MultiImageCtrl() = default;

MultiImageCtrl::~MultiImageCtrl() = default;

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

bool MultiImageCtrl::GetCellPos(int index, POINT* out) const {
  // On failure the output keeps what it held.
  if (out == nullptr || index < 0 || index >= m_nCellCount) return false;
  std::int64_t col = 0;
  std::int64_t row = 0;
  // With a zero size or no columns every index falls on the first cell, and the division by the
  // column count is avoided.
  if (m_nImageWidth != 0 && m_nImageHeight != 0 && m_nColumns != 0) {
    col = index % m_nColumns;
    row = index / m_nColumns;
  }
  // With 4 columns, width 50, gap 2 and border offset 3, index 6 is column 2 of row 1, and x is 2
  // * 52 + 3 + 1 = 108. The sums run in 64 bits because sizes and gap come from properties.
  out->x = ClampGridValue(col * (static_cast<std::int64_t>(m_nImageWidth) + m_nGap) + m_nBorderOffset + 1);
  out->y = ClampGridValue(row * (static_cast<std::int64_t>(m_nImageHeight) + m_nGap) + m_nBorderOffset + 1);
  return true;
}

int MultiImageCtrl::GetIndexAt(int x, int y) const {
  // Points left of or above the border offset are turned away first; a division rounding towards
  // zero would otherwise put those just outside into row or column 0.
  if (m_nImageWidth <= 0 || m_nImageHeight <= 0 || x < m_nBorderOffset || y < m_nBorderOffset) return kMINoIndex;
  const std::int64_t pitchX = static_cast<std::int64_t>(m_nImageWidth) + m_nGap;
  const std::int64_t pitchY = static_cast<std::int64_t>(m_nImageHeight) + m_nGap;
  // A negative gap as wide as a cell leaves no cell to hit.
  if (pitchX <= 0 || pitchY <= 0) return kMINoIndex;
  // Dividing by the pitch gives points in a gap to a cell as well. With width 50, gap 2 and offset
  // 3, x = 108 gives 105 / 52, column 2.
  const std::int64_t row = (static_cast<std::int64_t>(y) - m_nBorderOffset) / pitchY;
  const std::int64_t col = (static_cast<std::int64_t>(x) - m_nBorderOffset) / pitchX;
  // The column needs its own test: a point right of the last column would otherwise count as a
  // cell of the next row.
  if (row >= m_nRows || col >= m_nColumns) return kMINoIndex;
  const std::int64_t index = col + row * m_nColumns;
  // The index is compared with the cell count, not with the images, so a cell without an image can
  // be answered.
  return index < m_nCellCount ? static_cast<int>(index) : kMINoIndex;
}

// ---------------------------------------------------------------------------------------
// IMultiImage
// ---------------------------------------------------------------------------------------

MultiImageCtrl::ImageComponent* MultiImageCtrl::GetImageElement(int index) const {
  const auto found = m_images.find(index);
  return found != m_images.end() && found->second.element ? found->second.element->Get() : nullptr;
}

// Puts an image into a cell, reusing the element already there or making a new one. SetImage and
// AppendImage both end here; addNow tells whether a new element enters the scene at once.
int MultiImageCtrl::PutImage(int index, const wchar_t* image, int data, bool addNow) {
  if (image == nullptr || index < kMINoIndex || index >= m_nCellCount || !m_settings) return 0;
  // Appending takes the number of images held as the index, which is the next free cell as long as
  // the indexes run from 0 without a hole.
  if (index == kMINoIndex) index = static_cast<int>(m_images.size());
  // The next index of a full grid has no cell.
  if (index >= m_nCellCount) return 0;
  ImageComponent* element = GetImageElement(index);
  std::unique_ptr<TOrvicPtr<ImageComponent>> made;
  if (element == nullptr) {
    // The new component stays in this local pointer until it is loaded, so a failed creation
    // leaves m_images as it was.
    made.reset(new TOrvicPtr<ImageComponent>(nullptr, kImageHostId));
    if (!made || !*made) return 0;
    element = made->Get();
  }
  // m_settings is a working set shared with LoadHoverFrame. It is emptied before use so that no
  // entry of another element reaches this one, and again afterwards.
  m_settings->Clear();
  m_settings->SetString(kImageKeyPart, image);
  m_settings->SetInt(kPropImageDrawMode, m_nPaintMode);
  element->LoadFromPropertySet(m_settings.Get());
  element->SetSize(ClampGridValue(m_nImageWidth), ClampGridValue(m_nImageHeight));
  m_settings->Clear();
  // Creates the entry when the cell had none; for an existing one the data is replaced along with
  // the picture.
  ImageEntry& entry = m_images[index];
  entry.data = data;
  if (made) entry.element = std::move(made);
  POINT cell{};
  // An element already in the scene only needs redrawing. One that is not added now is inserted by
  // the next SetBackgroundRect, and the answer is 1 either way.
  if (CoreHoldsElement(this, element))
    InvalidateElement(element);
  else if (addNow && GetCellPos(index, &cell))
    AddElement(element, cell.x, cell.y, 0);
  return 1;
}

int MultiImageCtrl::SetImage(int index, const wchar_t* image, int data) { return PutImage(index, image, data, true); }

int MultiImageCtrl::AppendImage(const wchar_t* image, int data) { return PutImage(kMINoIndex, image, data, true); }

// The element leaves the scene before its owner is released, so that the scene does not keep an
// element that is gone.
void MultiImageCtrl::DropElement(ImageEntry& entry) {
  if (!entry.element) return;
  if (entry.element->Get() != nullptr) RemoveElement(entry.element->Get());
  entry.element.reset();
}

int MultiImageCtrl::RemoveImage(int index) {
  const auto found = m_images.find(index);
  if (found == m_images.end()) return 0;
  DropElement(found->second);
  // The other images keep their indexes and cells; nothing moves up into the gap.
  m_images.erase(found);
  return 0;
}

int MultiImageCtrl::SetImageData(int index, int data) {
  const auto found = m_images.find(index);
  if (found == m_images.end()) return 0;
  found->second.data = data;
  return 1;
}

int MultiImageCtrl::GetImageData(int index) {
  const auto found = m_images.find(index);
  // The answer 0 stands both for a missing image and for an image whose data is 0.
  return found != m_images.end() ? found->second.data : 0;
}

// When several images carry the same data, the one the map reaches first is answered.
int MultiImageCtrl::FindImageByData(int data) {
  for (const auto& [index, entry] : m_images) {
    if (entry.data == data) return index;
  }
  return kMINoIndex;
}

void MultiImageCtrl::RemoveAllImages() {
  // Each element is taken out of the scene first; clearing the map alone would skip that step.
  for (auto& [index, entry] : m_images) DropElement(entry);
  m_images.clear();
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void MultiImageCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // Holds from here to EndUpdate at the end. No return may come in between, or the update would
  // stay open.
  BeginUpdate();
  // 1. The grid numbers; the cell size and the grid stay for later readers of the set.
  ReadIntEntry(set, kPropMIGridRows, &m_nRows);
  ReadIntEntry(set, kPropMIGridColumns, &m_nColumns);
  ReadIntEntry(set, kPropMIBorderOffset, &m_nBorderOffset, 1);
  ReadIntEntry(set, kPropMIMaxSelectIndex, &m_nMaxSelectIndex, 1);
  ReadIntEntry(set, kPropMIImageWidth, &m_nImageWidth);
  ReadIntEntry(set, kPropMIImageHeight, &m_nImageHeight);
  // Must be known before the image list is read, because PutImage refuses an index at or above it.
  // A row or column count of zero or less gives no cells, and a product too large for an int is
  // limited.
  m_nCellCount = m_nRows > 0 && m_nColumns > 0 ? ClampToInt(static_cast<std::int64_t>(m_nRows) * m_nColumns) : 0;
  // 2. The paint mode, then 3. the image list, which replaces every image.
  std::wstring text;
  // Comes before the images because PutImage hands the mode to each element it loads. A new mode
  // without a new list leaves the loaded images as they are.
  if (TakeText(set, kPropMIPaintMode, kMIPaintModeChars, &text)) m_nPaintMode = PaintModeOf(text);
  // A list that is given but empty removes all images; one over the limit leaves them alone.
  if (TakeText(set, kPropMIImageList, kMIImageListChars, &text)) {
    RemoveAllImages();
    ParseImageProperty(text);
  }
  // 4. The grid lines.
  if (m_grid) {
    // The line width is also the space between cells, so it is read before the lines are laid out
    // and the cells are placed.
    ReadIntEntry(set, kPropGridLineWidth, &m_nGap);
    RECT client{};
    GetClientRect(&client);
    UpdateGrid(client.right - client.left, client.bottom - client.top);
    m_grid->LoadFromPropertySet(set);
  }
  // 5. The hover frame, 6. the border.
  LoadHoverFrame(set);
  ReadIntEntry(set, kPropHasBorder, &m_bBorder);
  if (m_border) m_border->LoadFromPropertySet(set);
  // The size, gap or offset may have changed, so elements already in the scene are moved to their
  // new places.
  PlaceCells();
  InvalidateElements();
  EndUpdate();
}

void MultiImageCtrl::LoadHoverFrame(IPropertySet* set) {
  if (!m_hoverFrame || !m_settings) return;
  m_settings->Clear();
  // Only entries present in the set are passed on, so the frame keeps its own value for those left
  // out.
  if (set->HasInt(kPropMIHasSelBorder) != 0) {
    m_bHoverFrame = set->GetInt(kPropMIHasSelBorder, 1);
    m_settings->SetInt(kPropHasBorder, m_bHoverFrame);
  }
  if (set->HasDWord(kPropMISelBorderColor) != 0)
    m_settings->SetDWord(kPropBorderColor, set->GetDWord(kPropMISelBorderColor, 1));
  // The frame is one pixel smaller than the cell on each side: a cell 50 wide gets a frame of 48.
  m_settings->SetInt(kPropWidth, ClampGridValue(static_cast<std::int64_t>(m_nImageWidth) - 2));
  m_settings->SetInt(kPropHeight, ClampGridValue(static_cast<std::int64_t>(m_nImageHeight) - 2));
  m_hoverFrame->LoadFromPropertySet(m_settings.Get());
  m_settings->Clear();
  // The frame shows on a hovered cell only.
  if (m_nHoverIndex == kMINoIndex || (m_nMaxSelectIndex != kMINoIndex && m_nHoverIndex > m_nMaxSelectIndex))
    m_hoverFrame->SetVisible(0);
}

// ---------------------------------------------------------------------------------------
// Elements and drawing
// ---------------------------------------------------------------------------------------

void MultiImageCtrl::UpdateGrid(int controlWidth, int controlHeight) {
  if (!m_grid) return;
  // The border offset plus one pixel on both sides: offset 3 gives 8. This matches the inner edge
  // at which the grid is placed, offset + 1.
  const int inset = ClampGridValue(2 * static_cast<std::int64_t>(m_nBorderOffset) + 2);
  const int width = std::max(0, ClampGridValue(static_cast<std::int64_t>(controlWidth) - inset));
  const int height = std::max(0, ClampGridValue(static_cast<std::int64_t>(controlHeight) - inset));
  m_grid->SetSize(height, width);
  // The lines are built anew each time, so the old ones must go first or they would pile up with
  // every resize.
  m_grid->ClearLines(kGridLineRow);
  m_grid->ClearLines(kGridLineColumn);
  // Lines beyond the grid's size would not show: the count stops there, however large the grid.
  const auto addLines = [this](int count, int cell, int extent, int kind) {
    // Starts at 1 because lines lie only between cells: four columns have three lines.
    for (std::int64_t i = 1; i < count; ++i) {
      // Each line begins right after its cell. With cells of 50 and a gap of 2 the lines are at
      // 50, 102 and 154.
      const std::int64_t at = i * cell + (i - 1) * static_cast<std::int64_t>(m_nGap);
      if (at > extent) break;
      m_grid->AddLine(static_cast<int>(at), kind);
    }
  };
  addLines(m_nRows, m_nImageHeight, height, kGridLineRow);
  addLines(m_nColumns, m_nImageWidth, width, kGridLineColumn);
}

void MultiImageCtrl::PlaceCells() {
  const int inner = ClampGridValue(static_cast<std::int64_t>(m_nBorderOffset) + 1);
  // Before SetBackgroundRect has inserted them the overlays are not in the scene and must not be
  // moved.
  if (m_grid && m_bOverlaysPlaced) MoveElement(m_grid.Get(), inner, inner, 1, 1);
  // The frame goes back to the first cell only while no cell is hovered; otherwise it stays where
  // it is.
  if (m_hoverFrame && m_bOverlaysPlaced && m_nHoverIndex == kMINoIndex) {
    // One pixel further in than the cell, which centres the smaller frame: with offset 3 the cell
    // starts at 4 and the frame at 5.
    m_ptHoverFrame = POINT{ClampGridValue(static_cast<std::int64_t>(inner) + 1), ClampGridValue(static_cast<std::int64_t>(inner) + 1)};
    MoveElement(m_hoverFrame.Get(), m_ptHoverFrame.x, m_ptHoverFrame.y, 1, 1);
  }
  for (auto& [index, entry] : m_images) {
    POINT cell{};
    IVisualElement* element = entry.element ? entry.element->Get() : nullptr;
    if (element != nullptr && GetCellPos(index, &cell) && CoreHoldsElement(this, element))
      MoveElement(element, cell.x, cell.y, 1, 1);
  }
}

void MultiImageCtrl::ShowHoverFrame(bool show) {
  if (!m_hoverFrame) return;
  // When the hover frame is switched off its visibility is not touched, but its area is still
  // redrawn.
  if (m_bHoverFrame != 0) m_hoverFrame->SetVisible(show ? 1 : 0);
  InvalidateElement(m_hoverFrame.Get());
}

void MultiImageCtrl::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // Elements can be inserted only once there is a scene.
  if (rect == nullptr || Scene() == nullptr) return;
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  UpdateGrid(width, height);
  if (m_border) m_border->SetSize(width, height);
  // Skips elements the scene already holds, so a repeated call adds only those put in since the
  // last one.
  const auto insert = [&](IVisualElement* element, int x, int y, BOOL top) {
    if (element != nullptr && !CoreHoldsElement(this, element)) InsertElement(element, rect, &ClipRect(), x, y, top);
  };
  insert(m_border.Get(), 0, 0, 0);
  for (auto& [index, entry] : m_images) {
    POINT cell{};
    // An image whose index lies outside the present grid has no position and is not inserted.
    if (entry.element && GetCellPos(index, &cell)) insert(entry.element->Get(), cell.x, cell.y, 0);
  }
  // From here on is done once only; later changes of place go through PlaceCells.
  if (m_bOverlaysPlaced) return;
  m_bOverlaysPlaced = true;
  const int inner = ClampGridValue(static_cast<std::int64_t>(m_nBorderOffset) + 1);
  if (m_grid) InsertElement(m_grid.Get(), rect, &ClipRect(), inner, inner, 1);
  if (!m_hoverFrame) return;
  m_ptHoverFrame = POINT{ClampGridValue(static_cast<std::int64_t>(inner) + 1), ClampGridValue(static_cast<std::int64_t>(inner) + 1)};
  InsertElement(m_hoverFrame.Get(), rect, &ClipRect(), m_ptHoverFrame.x, m_ptHoverFrame.y, 1);
  // The frame is hidden from the start and waits for a hovered cell.
  if (m_bHoverFrame != 0 && m_nHoverIndex == kMINoIndex) ShowHoverFrame(false);
}

// Only the grid and the border follow the control's size. Cell positions depend on cell size, gap
// and offset alone, so the images stay where they are.
void MultiImageCtrl::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr) return;
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  UpdateGrid(width, height);
  if (m_border) m_border->SetSize(width, height);
}

void MultiImageCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  StandardControlCore::Draw(target, x, y);
  if (target == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  // The control's area on the canvas; everything drawn below is clipped to it.
  const RECT area{x, y, ClampGridValue(static_cast<std::int64_t>(x) + client.right - client.left),
                  ClampGridValue(static_cast<std::int64_t>(y) + client.bottom - client.top)};
  if (m_bBorder != 0 && m_border) m_border->Draw(target, x, y, &area);
  for (auto& [index, entry] : m_images) {
    POINT cell{};
    IVisualElement* element = entry.element ? entry.element->Get() : nullptr;
    // After the grid has become smaller, images beyond its last cell stay in the map but are
    // skipped here.
    if (element == nullptr || !GetCellPos(index, &cell)) continue;
    const std::int64_t left = static_cast<std::int64_t>(x) + cell.x;
    const std::int64_t top = static_cast<std::int64_t>(y) + cell.y;
    const RECT place{ClampGridValue(left), ClampGridValue(top), ClampGridValue(left + element->GetWidth()),
                     ClampGridValue(top + element->GetHeight())};
    RECT clip{};
    // A cell beyond the canvas's coordinates is not drawn.
    if (place.left == left && place.top == top && plat::IntersectRect(&clip, &place, &area) != 0)
      element->Draw(target, place.left, place.top, &clip);
  }
  if (!m_grid) return;
  const int inner = ClampGridValue(static_cast<std::int64_t>(m_nBorderOffset) + 1);
  const RECT inside{ClampGridValue(static_cast<std::int64_t>(area.left) + inner),
                    ClampGridValue(static_cast<std::int64_t>(area.top) + inner),
                    ClampGridValue(static_cast<std::int64_t>(area.right) - inner),
                    ClampGridValue(static_cast<std::int64_t>(area.bottom) - inner)};
  // The grid comes last, so its lines lie over the images. With a width of 100 and offset 3 it
  // covers x + 4 to x + 96, the same 92 pixels that UpdateGrid gives it.
  if (plat::IsRectEmpty(&inside) == 0) m_grid->Draw(target, inside.left, inside.top, &inside);
}

// The base teardown must run while m_images still owns the elements; clearing the map first would
// release them while they are still in the scene.
void MultiImageCtrl::Uninit() {
  TWinlessControlImpl<IMultiImage, kMultiImageCtrlId>::Uninit();
  // The teardown took every element out of the scene; the images are released.
  m_images.clear();
}

}  // namespace Orvic
