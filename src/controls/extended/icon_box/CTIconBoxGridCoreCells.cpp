// CTIconBoxGridCore: the operations on one cell or on every cell, and the OPTI MODE search for
// where a cell's new layer goes.
#include "controls/extended/icon_box/CTIconBoxGridCore.h"

#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"

namespace Orvic {

// Carries out operations on the grid's cells, which m_cells records by control id rather than by
// pointer. Box turns an index into a live icon box through the control manager and gives null when
// the index is outside the records. Single-cell operations pass a method of IIconBox to OnCell,
// whole-grid ones pass a lambda to ForEachBox, and FindPreLayer walks the cells through Box.
// IndexOfControl goes from id to index, and it can add a record while a cell is being made, so the
// order of m_cells matters to the layer search.
IIconBox* CTIconBoxGridCore::Box(int index) const {
  if (index < 0 || index >= static_cast<int>(m_cells.size())) return nullptr;
  return BoxOf(m_cells[static_cast<std::size_t>(index)]);
}

// The id is looked up again on each call, so no box pointer is kept between calls. Id 0, a grid
// without a manager, an id the manager does not know and a control that is not an icon box all
// give null.
IIconBox* CTIconBoxGridCore::BoxOf(const Cell& cell) const {
  IControlManager* manager = ControlManager();
  return manager != nullptr && cell.id != 0 ? dynamic_cast<IIconBox*>(manager->GetControl(cell.id)) : nullptr;
}

IIconBox* CTIconBoxGridCore::GetIconBox(int index) { return Box(index); }

// The manager is asked before the records, so an id it no longer knows gives -1 even if m_cells
// still lists it.
int CTIconBoxGridCore::IndexOfControl(int controlId) {
  IControlManager* manager = ControlManager();
  IControl* control = controlId != 0 && manager != nullptr ? manager->GetControl(controlId) : nullptr;
  if (control == nullptr) return -1;
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    if (m_cells[i].id == controlId) return static_cast<int>(i);
  }
  // A cell asks while the library is still making it, before the grid has heard its id: the
  // cell being made is recorded now, so its layers find their places among the cells before.
  auto* box = dynamic_cast<IIconBox*>(control);
  // All conditions are needed: outside the making of a cell, or for a box under another parent
  // node, a mere question would add a foreign control to the grid.
  if (!m_bMakingCell || box == nullptr || NodeTree() == nullptr || NodeTree()->GetParentNode(controlId) != GetControlID())
    return -1;
  // The new index is the old size: with three cells recorded, the new one gets 3. A second
  // question about the same id finds this record in the loop above, so it is not added twice.
  m_cells.push_back(Cell{0, 0, controlId});
  return static_cast<int>(m_cells.size()) - 1;
}

// ---- One cell ----

int CTIconBoxGridCore::SetIconImageHandle(int index, std::uint32_t handle) {
  return static_cast<int>(OnCell(index, &IIconBox::SetIconImageHandle, handle));
}
int CTIconBoxGridCore::SetIconImage(int index, const wchar_t* path) {
  return OnCell(index, &IIconBox::SetIconImage, path);
}
int CTIconBoxGridCore::ClearImages(int index) {
  return OnCell(index, &IIconBox::ClearImages);
}
int CTIconBoxGridCore::DisableDrag(int index) {
  return OnCell(index, &IIconBox::DisableDrag);
}
int CTIconBoxGridCore::EnableDrag(int index) {
  return OnCell(index, &IIconBox::EnableDrag);
}
int CTIconBoxGridCore::SetLayersEnabled(int index, int value) {
  return OnCell(index, &IIconBox::SetLayersEnabled, value);
}
int CTIconBoxGridCore::SetLayerImages(int index, const wchar_t* list) {
  return OnCell(index, &IIconBox::SetLayerImages, list);
}
int CTIconBoxGridCore::SetLayerImageHandle(int index, std::uint32_t handle) {
  return OnCell(index, &IIconBox::SetLayerImageHandle, handle);
}
int CTIconBoxGridCore::SetBackgroundImage(int index, const wchar_t* path) {
  return OnCell(index, &IIconBox::SetBackgroundImage, path);
}
int CTIconBoxGridCore::SetCenterText(int index, const wchar_t* text) {
  return OnCell(index, &IIconBox::SetCenterText, text);
}
int CTIconBoxGridCore::SetSubscriptText(int index, const wchar_t* text) {
  return OnCell(index, &IIconBox::SetSubscriptText, text);
}
int CTIconBoxGridCore::SetTopscriptText(int index, const wchar_t* text) {
  return OnCell(index, &IIconBox::SetTopscriptText, text);
}
IElementImage* CTIconBoxGridCore::GetImage(int index, int which) {
  return OnCell(index, &IIconBox::GetImage, which);
}
int CTIconBoxGridCore::SetIconRGBAlpha(int index, int value) {
  return OnCell(index, &IIconBox::SetIconRGBAlpha, value);
}
int CTIconBoxGridCore::SetLastLayerImageParams(int index, int a, int b, int c) {
  return OnCell(index, &IIconBox::SetLastLayerImageParams, a, b, c);
}
// Looks the box up itself instead of using OnCell: 1 means only that the cell was found, as
// nothing the box answers is passed on.
int CTIconBoxGridCore::SetAlpha(int index, int alpha) {
  IIconBox* box = Box(index);
  if (box == nullptr) return 0;
  box->SetAlpha(alpha);
  return 1;
}
int CTIconBoxGridCore::SetForegroundImage(int index, const wchar_t* path) {
  return OnCell(index, &IIconBox::SetForegroundImage, path);
}
int CTIconBoxGridCore::SetForegroundImageHandle(int index, std::uint32_t handle) {
  return static_cast<int>(OnCell(index, &IIconBox::SetForegroundImageHandle, handle));
}
int CTIconBoxGridCore::SetForegroundRect(int index, int left, int top, int right, int bottom) {
  return OnCell(index, &IIconBox::SetForegroundRect, left, top, right, bottom);
}

// ---- Every cell ----

int CTIconBoxGridCore::ClearAllImages() {
  // The lambda returns nothing, here and in the methods below, so the result of a single box's
  // call does not reach ForEachBox.
  return ForEachBox([](IIconBox* box) { box->ClearImages(); });
}
int CTIconBoxGridCore::DisableAllDrag() {
  return ForEachBox([](IIconBox* box) { box->DisableDrag(); });
}
int CTIconBoxGridCore::EnableAllDrag() {
  return ForEachBox([](IIconBox* box) { box->EnableDrag(); });
}
int CTIconBoxGridCore::SetAllCenterTextColor(COLORREF color) {
  return ForEachBox([color](IIconBox* box) { box->SetCenterTextColor(color); });
}
int CTIconBoxGridCore::SetAllSubscriptTextColor(COLORREF color) {
  return ForEachBox([color](IIconBox* box) { box->SetSubscriptTextColor(color); });
}
int CTIconBoxGridCore::SetAllTopscriptTextColor(COLORREF color) {
  return ForEachBox([color](IIconBox* box) { box->SetTopscriptTextColor(color); });
}
int CTIconBoxGridCore::SetAllCenterTextFont(const wchar_t* fontText) {
  return ForEachBox([fontText](IIconBox* box) { box->SetCenterTextFont(fontText); });
}
int CTIconBoxGridCore::SetAllSubscriptTextFont(const wchar_t* fontText) {
  return ForEachBox([fontText](IIconBox* box) { box->SetSubscriptTextFont(fontText); });
}
int CTIconBoxGridCore::SetAllTopscriptTextFont(const wchar_t* fontText) {
  return ForEachBox([fontText](IIconBox* box) { box->SetTopscriptTextFont(fontText); });
}

// ---- OPTI MODE ----

IVisualElement* CTIconBoxGridCore::FindPreLayer(int index, int layer) {
  const int count = static_cast<int>(m_cells.size());
  // A layer outside 0..kGridLastLayer has no place: nothing, rather than a walk through every
  // kind of layer from a host's negative number up.
  if (count == 0 || index < 0 || index >= count || layer < 0 || layer > kGridLastLayer) return nullptr;
  // The same layer of the nearest earlier cell.
  for (int i = index - 1; i >= 0; --i) {
    // With index 5 and layer 4, cells 4, 3, 2, 1 and 0 are asked in turn for their layer 4. A cell
    // whose box cannot be found is passed over. For index 0 this loop does not run.
    IIconBox* box = Box(i);
    if (IVisualElement* found = box != nullptr ? box->GetLayer(layer) : nullptr) return found;
  }
  // Else the next lower kind of layer of the last cell that has one.
  for (int kind = layer + 1; kind <= kGridLastLayer; ++kind) {
    // This pass starts at the last cell, not at index, so it takes in the asking cell and those
    // after it. For layer 4 it tries kind 5 in every cell before kind 6, up to 13. For layer 13
    // there is no further kind, and the answer is null unless an earlier cell has a background.
    for (int i = count - 1; i >= 0; --i) {
      IIconBox* box = Box(i);
      if (IVisualElement* found = box != nullptr ? box->GetLayer(kind) : nullptr) return found;
    }
  }
  return nullptr;
}

}  // namespace Orvic
