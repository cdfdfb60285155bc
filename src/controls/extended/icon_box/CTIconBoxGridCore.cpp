// CTIconBoxGridCore: properties, columns and places, making and removing cells, the cell
// settings, scrolling, the hooks, drawing and the release.
#include "controls/extended/icon_box/CTIconBoxGridCore.h"

#include <algorithm>

#include "controls/extended/icon_box/IconBoxKeys.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "orvic/SharedServices.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"
#include "scene/state_images/StateImageKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

namespace {

// The restore-end notice of the library and the key of the restored root.
constexpr std::uint32_t kGridRestoreEndNotice = 0x300060;

// Tests for presence, not for a new value: a key that repeats the current setting still counts as
// changed and leads to a fresh layout or another pass over the cells.
bool SetHoldsAnyInt(IPropertySet* set, std::initializer_list<std::uint32_t> keys) {
  return std::any_of(keys.begin(), keys.end(), [set](std::uint32_t key) { return set->HasInt(key) != 0; });
}

}  // namespace

CTIconBoxGridCore::~CTIconBoxGridCore() = default;

// A text of exactly max characters is accepted. On false, out is left as it was, which is how a
// field keeps its old value; a key present with a null pointer gives an empty text and true.
bool CTIconBoxGridCore::ReadText(IPropertySet* set, std::uint32_t key, int max, Text* out) {
  if (set->HasString(key) == 0 || set->GetStringLength(key) > max) return false;
  const wchar_t* text = set->GetStringPtr(key);
  *out = text != nullptr ? text : L"";
  return true;
}

// Left, top, right, bottom: the same order in which LoadProperties scans the margins text.
void CTIconBoxGridCore::GetMargins(int out[4]) const {
  out[0] = m_marginLeft;
  out[1] = m_marginTop;
  out[2] = m_marginRight;
  out[3] = m_marginBottom;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTIconBoxGridCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  StandardControlCore::LoadProperties(set);
  // Size limits.
  ReadLayoutSize(set, kPropMinWidth, &m_minWidth);
  ReadLayoutSize(set, kPropMinHeight, &m_minHeight);
  ReadLayoutSize(set, kPropMaxWidth, &m_maxWidth);
  // A maximum width of zero means none was given, so the control's plain width stands in for it.
  // ComputeColumns needs this limit in auto size, where it decides how many columns fit.
  if (m_maxWidth == 0) ReadLayoutSize(set, kPropWidth, &m_maxWidth);
  ReadLayoutSize(set, kPropMaxHeight, &m_maxHeight);
  if (m_maxHeight == 0) m_maxHeight = kGridUnlimitedHeight;

  // Layout.
  const bool layoutChanged = SetHoldsAnyInt(set, {kPropGridRowSpace, kPropGridColSpace, kPropGridCellWidth,
                                                   kPropGridCellHeight, kPropGridAutoSize}) ||
                             set->HasString(kPropGridMargins) != 0;
  ReadLayoutPlace(set, kPropGridRowSpace, &m_rowSpace);
  ReadLayoutPlace(set, kPropGridColSpace, &m_colSpace);
  ReadLayoutSize(set, kPropGridCellWidth, &m_cellWidth);
  ReadLayoutSize(set, kPropGridCellHeight, &m_cellHeight);
  // Any nonzero value is stored as 1; an absent key leaves the mode alone.
  if (set->HasInt(kPropGridAutoSize) != 0) m_autoSize = set->GetInt(kPropGridAutoSize, 0) != 0 ? 1 : 0;
  Text margins;
  if (ReadText(set, kPropGridMargins, kGridShortTextMax, &margins)) {
    // Fields the text lacks keep their values.
    int values[4] = {m_marginLeft, m_marginTop, m_marginRight, m_marginBottom};
    ScanLayoutNumbers(margins.c_str(), values, 4);
    m_marginLeft = values[0];
    m_marginTop = values[1];
    m_marginRight = values[2];
    m_marginBottom = values[3];
  }
  // The text leaves the set even when it was too long to be read. layoutChanged was worked out
  // above, before this removal, so the new margins still lead to a layout.
  if (set->HasString(kPropGridMargins) != 0) set->RemoveString(kPropGridMargins);
  // Without a control id there is no rectangle to measure yet. The columns are then worked out
  // later, by OnRectChanged or SetIconBoxCount.
  if (GetControlID() != 0 && layoutChanged) {
    RECT rect{};
    GetRect(&rect, 0);
    m_gridWidth = rect.right - rect.left;
    m_gridHeight = rect.bottom - rect.top;
    ComputeColumns();
  }

  // Cell settings: a text over its limit is not read and the field keeps its value. Only the
  // settings the set gives reach the cells again.
  unsigned settingsChanged = 0;
  // One row per text: its key, longest length, field, whether it is taken out of the set after
  // reading, and the bit that tells ApplyCellSettings what to hand on. The three backgrounds share
  // one bit because WriteCellSettings writes them together.
  const struct {
    std::uint32_t key;
    int max;
    Text* field;
    bool remove;
    unsigned setting;
  } texts[] = {{kPropGridCellBackground, kGridDescriptionMax, &m_cellBackground, true, kCellBackgrounds},
               {kPropGridCellBGHover, kGridDescriptionMax, &m_cellBackgroundHover, true, kCellBackgrounds},
               {kPropGridCellBGPressed, kGridDescriptionMax, &m_cellBackgroundPressed, true, kCellBackgrounds},
               {kPropIconBoxMaskImage, kGridDescriptionMax, &m_cellMask, false, kCellMask},
               {kPropIconBoxForegroundImage, kGridDescriptionMax, &m_cellForeground, false, kCellForeground},
               {kPropIconSize, kGridShortTextMax, &m_cellIconSize, false, kCellIconSize}};
  for (const auto& text : texts) {
    if (set->HasString(text.key) == 0) continue;
    // The bit is raised before the text is read, so a text over its limit makes the cells receive
    // the kept value once more.
    settingsChanged |= text.setting;
    ReadText(set, text.key, text.max, text.field);
    if (text.remove) set->RemoveString(text.key);
  }
  if (set->HasInt(kPropIconBoxTopscriptAlign) != 0) {
    m_cellTopscriptAlign = set->GetInt(kPropIconBoxTopscriptAlign, 0);
    settingsChanged |= kCellAligns;
  }
  if (set->HasInt(kPropIconBoxSubscriptAlign) != 0) {
    m_cellSubscriptAlign = set->GetInt(kPropIconBoxSubscriptAlign, 0);
    settingsChanged |= kCellAligns;
  }

  // Drag settings.
  const bool dragChanged = SetHoldsAnyInt(set, {kPropGridCellDragMode, kPropGridCellDragStartMode,
                                                 kPropGridCellEnableDragIn, kPropGridCellEnableDrag});
  if (set->HasInt(kPropGridCellDragMode) != 0) m_cellDragMode = set->GetInt(kPropGridCellDragMode, 1);
  if (set->HasInt(kPropGridCellDragStartMode) != 0) m_cellDragStartMode = set->GetInt(kPropGridCellDragStartMode, 1);
  if (set->HasInt(kPropGridCellEnableDragIn) != 0) m_cellEnableDragIn = set->GetInt(kPropGridCellEnableDragIn, 1);
  if (set->HasInt(kPropGridCellEnableDrag) != 0) m_cellEnableDrag = set->GetInt(kPropGridCellEnableDrag, 1);

  if (set->HasInt(kPropIconBoxOpti) != 0) m_optiMode = set->GetInt(kPropIconBoxOpti, 1);

  const int countBefore = m_cellCount;
  if (set->HasInt(kPropGridCellCount) != 0) {
    // A negative count is ignored; a larger one is held to the most cells a grid makes.
    const int count = std::min(set->GetInt(kPropGridCellCount, 1), kGridMostCells);
    if (count >= 0) {
      if (GetControlID() != 0) {
        // Changing the count makes or destroys controls, whose handlers may end this grid. The
        // reference is taken beforehand because the members must not be read afterwards unless the
        // control is still alive.
        const ControlRef self(ControlManager(), GetControlID());
        SetIconBoxCount(count);
        if (!self.Alive()) return;
      } else {
        // Before creation the number is just remembered; HandleMessage makes the cells when
        // WM_CREATE arrives.
        m_cellCount = count;
      }
    }
  }
  if (!m_cells.empty() && m_cellCount == countBefore) {
    if (layoutChanged) Relayout();
    if (settingsChanged != 0) ApplyCellSettings(settingsChanged);
  }
  if (dragChanged) ApplyCellDragSettings();
}

// ---------------------------------------------------------------------------------------
// Columns, places and size
// ---------------------------------------------------------------------------------------

void CTIconBoxGridCore::ComputeColumns() {
  // Held numbers, summed wide.
  const std::int64_t step = std::int64_t{m_cellWidth} + m_colSpace;
  // n cells need n * step - m_colSpace plus the margins, so the missing last gap is added back
  // before dividing. With width 320, cells of 64, a gap of 10 and side margins of 5 each: (320 +
  // 10 - 5 - 5) / 74 = 4 columns. The step must be checked before calling, since zero would
  // divide.
  const auto fit = [this, step](std::int64_t width) {
    return ClampToInt((width + m_colSpace - m_marginRight - m_marginLeft) / step);
  };
  // At a fixed size the columns follow the grid's present width. A step of zero or less leaves the
  // last column count standing.
  if (m_autoSize == 0) {
    if (step > 0) m_columns = fit(m_gridWidth);
    return;
  }
  if (step < 1) return;
  // In auto size the columns follow the cell count, held between what fits the two width limits.
  // If 4 fit the maximum and 2 the minimum, 10 cells give 4 columns, 3 cells give 3 and a single
  // cell gives 2.
  const int fitMax = fit(m_maxWidth);
  if (fitMax < m_cellCount) {
    m_columns = fitMax;
    return;
  }
  const int fitMin = fit(m_minWidth);
  m_columns = m_cellCount >= fitMin ? m_cellCount : fitMin;
}

// Cells fill a row from the left before the next row starts. With 4 columns, cells of 64, gaps of
// 10 and margins of 5, index 6 is column 2 of row 1: x = 5 + 74 * 2 = 153, y = 5 + 74 = 79.
// Without columns the division is avoided and the corner is 0, 0.
POINT CTIconBoxGridCore::CellPlace(int index) const {
  if (m_columns <= 0) return POINT{0, 0};
  return POINT{ClampToLayout(m_marginLeft + (std::int64_t{m_cellWidth} + m_colSpace) * (index % m_columns)),
               ClampToLayout(m_marginTop + std::int64_t{index / m_columns} * (std::int64_t{m_cellHeight} + m_rowSpace))};
}

// Uses m_columns as it stands, so ComputeColumns has to run first whenever a width, gap, margin or
// count changed.
void CTIconBoxGridCore::Relayout() {
  // Walks by index against the current size, because a handler reached through SetRect may add or
  // remove cells and so invalidate an iterator.
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    const POINT at = CellPlace(static_cast<int>(i));
    Cell& cell = m_cells[i];
    cell.x = at.x;
    cell.y = at.y;
    if (IIconBox* box = BoxOf(cell)) {
      const RECT rect{at.x, at.y, SaturatedAdd(at.x, m_cellWidth), SaturatedAdd(at.y, m_cellHeight)};
      // The box's new place may reach handlers that end the grid with its page (or change its
      // cells): the cell is written before, and the walk stops once the grid ended.
      box->SetRect(&rect);
      if (Ended()) return;
    }
  }
  if (m_autoSize != 0) AutoSize();
  InvalidateElements();
}

// Works out the size from m_columns and the cells really present, not from m_cellCount. With no
// cells or no columns the minimum size is used.
void CTIconBoxGridCore::AutoSize() {
  RECT rect{};
  GetRect(&rect, 0);
  int width = m_minWidth;
  int height = m_minHeight;
  if (!m_cells.empty() && m_columns > 0) {
    // The gap after the last column is taken off again: 4 columns of 64 with gaps of 10 and
    // margins of 5 give 4 * 74 + 5 + 5 - 10 = 296.
    width = std::max(m_minWidth, ClampToLayout(m_columns * (std::int64_t{m_cellWidth} + m_colSpace) + m_marginRight +
                                               m_marginLeft - m_colSpace));
    // Rounds up to whole rows: 8 cells in 4 columns give 7 / 4 + 1 = 2 rows, and 9 cells give 8 /
    // 4 + 1 = 3.
    const int rows = (static_cast<int>(m_cells.size()) - 1) / m_columns + 1;
    // The maximum is applied last, so it wins if the minimum height is the larger of the two.
    height = std::min(m_maxHeight,
                      std::max(m_minHeight, ClampToLayout(rows * (std::int64_t{m_cellHeight} + m_rowSpace) + m_marginBottom +
                                                          m_marginTop - m_rowSpace)));
  }
  // The left and top edges stay where they are, so a scrolled grid keeps its offset while it grows
  // or shrinks to the right and downwards.
  const RECT sized{rect.left, rect.top, SaturatedAdd(rect.left, width), SaturatedAdd(rect.top, height)};
  m_gridHeight = height;
  // The rectangle change lays the cells out again and comes back here: an unchanged size ends it.
  if (sized.right == rect.right && sized.bottom == rect.bottom) return;
  if (IControl* owner = Owner()) owner->SetRect(&sized);
}

void CTIconBoxGridCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr) return;
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  // The columns must be renewed from the new width before Relayout, which places the cells by
  // them.
  if (GetControlID() != 0) {
    m_gridWidth = width;
    m_gridHeight = height;
    ComputeColumns();
    if (!m_cells.empty()) Relayout();
  }
  if (ControlManager() != nullptr) {
    // The size is kept in members because OnHookEvent reports it a second time, when no rectangle
    // is at hand.
    m_docWidth = width;
    m_docHeight = height;
    FireDocumentSize();
  }
}

// Sends the same size twice in one event: as keys in the property set for listeners and as
// arguments for the script handler. If no set can be made the event is dropped, but EndUpdate
// still balances BeginUpdate.
void CTIconBoxGridCore::FireDocumentSize() {
  BeginUpdate();
  CPropertySetHolder set;
  if (set) {
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyContentSizeChanged));
    set->SetInt(kSetKeyContentWidth, m_docWidth);
    set->SetInt(kSetKeyContentHeight, m_docHeight);
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                              ScriptArg::Int(m_docWidth), ScriptArg::Int(m_docHeight)};
    FireEvent(kEventKeyContentSizeChanged, set.Get(), kHandlerContentSizeChanged, L"oiii", args, std::size(args));
  }
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// Making and removing cells
// ---------------------------------------------------------------------------------------

int CTIconBoxGridCore::SetIconBoxCount(int count) {
  const int have = static_cast<int>(m_cells.size());
  // A negative count changes nothing and the answer is the number of cells present. That number
  // can stay below m_cellCount when some cells could not be made.
  if (count < 0) return have;
  // Each cell is a control of its own: a host's count is held as a layout's is.
  count = std::min(count, kGridMostCells);
  if (count == have) return have;
  // The count is stored before ComputeColumns, which reads it in auto size, and the columns are
  // ready before CreateIconBoxes asks CellPlace for places.
  m_cellCount = count;
  ComputeColumns();
  if (count > have)
    CreateIconBoxes(have, count - have);
  else
    RemoveIconBoxes(have - count);
  return static_cast<int>(m_cells.size());
}

void CTIconBoxGridCore::WriteCellSettings(IPropertySet* set, bool withEmpty, unsigned settings) {
  TOrvicPtr<IUIProperty> registry;
  // The background texts are turned into properties by the registry, which must have the icon box
  // class selected to know their names. The selection is cleared again afterwards; with no
  // registry the backgrounds are left out.
  if ((settings & kCellBackgrounds) != 0 && registry) {
    registry->SelectClass(static_cast<std::int32_t>(kIconBoxCtrlId));
    registry->SetPropertyFromText(L"Background", m_cellBackground.c_str(), set);
    registry->SetPropertyFromText(L"BackgroundHover", m_cellBackgroundHover.c_str(), set);
    registry->SetPropertyFromText(L"BackgroundPressed", m_cellBackgroundPressed.c_str(), set);
    registry->ClearSelection();
  }
  // New cells are made with withEmpty false, so an empty text adds no key. ApplyCellSettings
  // passes true, so that a mask or foreground emptied later also reaches the cells that already
  // exist.
  if ((settings & kCellMask) != 0 && (withEmpty || !m_cellMask.empty()))
    set->SetString(kPropIconBoxMaskImage, m_cellMask.c_str());
  if ((settings & kCellForeground) != 0 && (withEmpty || !m_cellForeground.empty()))
    set->SetString(kPropIconBoxForegroundImage, m_cellForeground.c_str());
  if ((settings & kCellIconSize) != 0) set->SetString(kPropIconSize, m_cellIconSize.c_str());
  if ((settings & kCellAligns) != 0) {
    set->SetInt(kPropIconBoxTopscriptAlign, m_cellTopscriptAlign);
    set->SetInt(kPropIconBoxSubscriptAlign, m_cellSubscriptAlign);
  }
}

// One property set serves all the new cells: everything shared is written once and the loop
// changes just the two offsets. Places come from the number of cells present; first is merely
// checked for being negative.
int CTIconBoxGridCore::CreateIconBoxes(int first, int count) {
  Orvic::IUILib* library = UILib();
  if (first < 0 || library == nullptr) return static_cast<int>(m_cells.size());
  CPropertySetHolder set;
  if (!set) return static_cast<int>(m_cells.size());
  set->SetDWord(kServiceKeyTypeId, kIconBoxCtrlId);
  set->SetInt(kPropVisible, 1);
  set->SetInt(kPropWidth, m_cellWidth);
  set->SetInt(kPropHeight, m_cellHeight);
  if (m_optiMode == 1) set->SetInt(kPropIconBoxOpti, 1);
  WriteCellSettings(set.Get(), false, kCellEverySetting);
  // A cell's OnInit may end the grid (or its page, and restore the next, whose controls take
  // the same ids): its teardown then let the cells go, and the rest are not its to make.
  const ControlRef self(ControlManager(), GetControlID());
  // The cells know the grid as the library does: its control.
  auto* ownControl = dynamic_cast<IIconBoxGrid*>(Owner());
  set->SetDWord(kPropIconBoxOwnerGrid,
                reinterpret_cast<DWORD_PTR>(ownControl != nullptr ? ownControl : static_cast<IIconBoxGrid*>(this)));
  bool named = false;
  // Hands the script functions named on the grid down to the cells by shifting their index:
  // kGridFirstCellHandler goes to kEventIdBase, the next one to kEventIdBase + 1. Handlers without
  // a name are skipped, and the marker below is set once at least one was found.
  for (int handler = kGridFirstCellHandler; handler <= kLastHandlerIndex; ++handler) {
    wchar_t name[kScriptNameSize] = {};
    if (GetScriptFunction(handler, name, kScriptNameSize) == 0 || name[0] == L'\0') continue;
    set->SetString(kEventIdBase + static_cast<std::uint32_t>(handler - kGridFirstCellHandler), name);
    named = true;
  }
  if (named) set->SetInt(kHasScriptEventsMarker, 1);
  set->SetInt(kPropDragMode, m_cellDragMode);
  set->SetInt(kPropDragStartMode, m_cellDragStartMode);

  for (int i = 0; i < count; ++i) {
    m_trace.Trace(kGridCellTrace, i);
    // Placed by the cells present rather than by i, so a cell that could not be made leaves no
    // hole: the next one takes its place.
    const POINT at = CellPlace(static_cast<int>(m_cells.size()));
    set->SetInt(kPropXOffset, at.x);
    set->SetInt(kPropYOffset, at.y);
    const std::size_t before = m_cells.size();
    m_bMakingCell = true;
    const int id = library->CreateControl(set.Get(), L"", GetControlID());
    m_bMakingCell = false;
    if (!self.Alive()) return 0;
    IControl* control = id != 0 ? library->GetControl(id) : nullptr;
    auto* box = dynamic_cast<IIconBox*>(control);
    // The cell may have been recorded while it was being made (OPTI MODE asks for its index).
    const bool recorded = m_cells.size() > before && m_cells.back().id == id && box != nullptr;
    // Drops an entry added during creation that does not belong to a usable icon box with this id,
    // so that the list holds no cell for a failed control.
    if (!recorded) m_cells.resize(before);
    if (box == nullptr) {
      // A failed cell is logged if a logger can be had, and the loop goes on with the rest.
      if (ISharedServiceHost* host = GetSharedServiceHost()) {
        if (ILogger* logger = host->GetLogger()) logger->Log(kGridCellFailed, 0);
      }
      continue;
    }
    RECT rect{};
    // The corner is read back from the box instead of taken from at, so the stored place, which
    // Draw uses, is the one the box really has.
    box->GetRect(&rect, 0);
    if (!recorded) m_cells.push_back(Cell{});
    m_cells.back() = Cell{rect.left, rect.top, id};
    HookControl(id, &m_hook);
  }
  if (m_autoSize != 0) AutoSize();
  return static_cast<int>(m_cells.size());
}

// Takes cells from the end, so the indexes of the remaining ones do not shift. A count above the
// number present stops at an empty list.
void CTIconBoxGridCore::RemoveIconBoxes(int count) {
  Orvic::IUILib* library = UILib();
  for (int i = 0; i < count && !m_cells.empty(); ++i) {
    // The entry is copied and leaves the list before the control is destroyed, so code run by the
    // destruction no longer finds it there. The hook goes first for the same reason: the grid is
    // not called back about a cell it is dropping.
    const Cell cell = m_cells.back();
    m_cells.pop_back();
    if (library != nullptr) {
      library->RemoveHook(cell.id, &m_hook);
      library->DestroyControl(cell.id);
    }
  }
  if (m_autoSize != 0) AutoSize();
  InvalidateElements();
}

void CTIconBoxGridCore::ApplyCellSettings(unsigned settings) {
  // The settings are written (their texts read by the registry) once and copied to each cell,
  // which takes only those that changed.
  CPropertySetHolder settingsSet;
  CPropertySetHolder set;
  if (!settingsSet || !set) return;
  WriteCellSettings(settingsSet.Get(), true, settings);
  // By index: a cell's new properties may reach handlers that end the grid (its page) or
  // change its cells.
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    IIconBox* box = BoxOf(m_cells[i]);
    if (box == nullptr) continue;
    // Each cell gets a fresh copy, cleared after use, because loading may take entries out of a
    // set, as this grid's own LoadProperties does. Sharing one set could leave later cells without
    // them.
    settingsSet->CopyAllTo(set.Get(), 0);
    box->SetProperty(set.Get());
    if (Ended()) return;
    set->Clear();
  }
  InvalidateElements();
}

void CTIconBoxGridCore::ApplyCellDragSettings() {
  if (m_cells.empty()) return;
  CPropertySetHolder set;
  if (!set) return;
  // By index, and no further once a cell's handlers ended the grid, as in ApplyCellSettings.
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    IIconBox* box = BoxOf(m_cells[i]);
    if (box == nullptr) continue;
    // All four values are written anew on each pass, so a cell that removes keys from the set does
    // not affect the next one.
    set->SetInt(kPropDragMode, m_cellDragMode);
    set->SetInt(kPropDragStartMode, m_cellDragStartMode);
    set->SetInt(kPropEnableDrag, m_cellEnableDrag);
    set->SetInt(kPropEnableDragIn, m_cellEnableDragIn);
    box->SetProperty(set.Get());
    if (Ended()) return;
  }
}

// ---------------------------------------------------------------------------------------
// Scrolling, messages, hooks
// ---------------------------------------------------------------------------------------

void CTIconBoxGridCore::ScrollTo(int offset, bool horizontal) {
  // Scrolling moves the whole control against the offset and keeps its size: at width 296, an
  // offset of 30 gives left = -30 and right = 266. If the edge is already there, nothing is sent.
  RECT rect{};
  GetRect(&rect, 0);
  const int current = horizontal ? rect.left : rect.top;
  if (-offset == current) return;
  BeginUpdate();
  if (horizontal) {
    const int width = rect.right - rect.left;
    rect.left = -offset;
    rect.right = rect.left + width;
  } else {
    const int height = rect.bottom - rect.top;
    rect.top = -offset;
    rect.bottom = rect.top + height;
  }
  // Goes through the owning control, as AutoSize does, and not by writing the position here.
  if (IControl* owner = Owner()) owner->SetRect(&rect);
  EndUpdate();
}

void CTIconBoxGridCore::SetScrollX(int x) { ScrollTo(x, true); }
void CTIconBoxGridCore::SetScrollY(int y) { ScrollTo(y, false); }

BOOL CTIconBoxGridCore::HandleMessage(const Orvic::ControlMessage& message) {
  // Only creation matters here, and the answer is 0 even then.
  if (message.message != plat::WM_CREATE) return 0;
  if (m_cellCount > 0) {
    const ControlRef self(ControlManager(), GetControlID());
    SetIconBoxCount(m_cellCount);
    // Making the cells may have ended the grid; registering its hook after that would leave the
    // library with a dead one.
    if (!self.Alive()) return 0;
    ApplyCellDragSettings();
  }
  // Control id -1 registers for the library's own notices rather than those of one control. The
  // flag prevents a second registration and tells OnHookEvent and Uninit whether there is one to
  // remove.
  if (!m_libraryHooked && UILib() != nullptr) m_libraryHooked = HookControl(-1, &m_hook) != 0;
  return 0;
}

void CTIconBoxGridCore::OnHookEvent(int controlId, IPropertySet* set) {
  // The same hook sits on each cell, so their events arrive here too; the id of -1 lets through
  // just the library's notices.
  if (controlId != -1 || set == nullptr) return;
  if (set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kGridRestoreEndNotice)) return;
  // Once restoring has ended, the stored size is reported again and the library hook is removed,
  // so this happens once per registration.
  FireDocumentSize();
  if (m_libraryHooked && UILib() != nullptr) UILib()->RemoveHook(-1, &m_hook);
  m_libraryHooked = false;
}

// ---------------------------------------------------------------------------------------
// Drawing and release
// ---------------------------------------------------------------------------------------

void CTIconBoxGridCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // The background is drawn first so that the cells lie over it. Cell corners are relative to the
  // grid and are added to its drawing position; a cell whose box is gone is passed over.
  if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  for (const Cell& cell : m_cells) {
    if (IIconBox* box = BoxOf(cell)) box->Draw(target, x + cell.x, y + cell.y);
  }
}

void CTIconBoxGridCore::Uninit() {
  Orvic::IUILib* library = UILib();
  // The grid's hook also leaves every cell, so that a cell event after the grid is gone finds no
  // dead hook.
  if (library != nullptr) {
    // The ids in m_cells are needed to take the hooks off, so this comes before the list is
    // cleared. The cell controls themselves are not destroyed here, and Destroy comes last.
    for (const Cell& cell : m_cells) library->RemoveHook(cell.id, &m_hook);
    if (m_libraryHooked) library->RemoveHook(-1, &m_hook);
  }
  m_libraryHooked = false;
  m_cells.clear();
  Destroy();
}

}  // namespace Orvic
