/*
 * Forwards the host's script, settings and size to one frame drawing layer, and can draw a sample
 * script through that same layer. The script's pointer and count are held twice: the layer draws
 * from its own, and the control keeps another so that Draw can restore it after lending the layer
 * the sample. The layer joins the scene once a background rectangle arrives, and takes its size
 * separately, from rectangle changes.
 */
#include "controls/games/frame_draw/CTFrameDrawCtrl.h"

#include <array>
#include <cstdint>
#include <vector>

#include "controls/basic/CoreElementLookup.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// The preview
// ---------------------------------------------------------------------------------------

namespace {

constexpr bool IsFrameDir(int dir) { return dir >= kFrameDirLeft && dir <= kFrameDirBottom; }

// The part of a record by side (left, top, right, bottom); 0 for a side outside them.
std::uint8_t PartBySide(int dir, std::array<std::uint8_t, 4> parts) {
  // The range check must come first, because a side outside 0..3 would index past the four
  // entries.
  return IsFrameDir(dir) ? parts[static_cast<std::size_t>(dir)] : 0;
}

// Records 0..count - 1 with value k and the part.
void WritePreviewRecords(FrameScriptRecord* records, int count, std::uint8_t part) {
  for (int k = 0; k < count; ++k) {
    records[k].value = static_cast<std::uint8_t>(k);
    records[k].part = part;
  }
}

}  // namespace

int WriteFramePreview(int mode, int dir, FrameScriptRecord* records, int previousCount) {
  switch (mode) {
    case kFrameDrawPlayTile: {
      // A run, a four, a hidden four and standing tiles; from the bottom a raised one, three
      // dimmed ones and a last tile set apart.
      WritePreviewRecords(records, 8, PartBySide(dir, {15, 14, 13, 12}));
      struct Group {
        std::uint8_t value;
        std::uint8_t kind;
        std::array<std::uint8_t, 4> parts;
      };
      // Records 0 to 2 become groups, while 3 to 7 keep their index as value. From the bottom (3)
      // the groups get parts 11, 11 and 7, from the left (0) 3, 3 and 10.
      constexpr Group kGroups[] = {{4, kFrameKindRun, {3, 2, 1, 11}},
                                   {15, kFrameKindFourShown, {3, 2, 1, 11}},
                                   {16, kFrameKindFourHidden, {10, 9, 8, 7}}};
      for (int i = 0; i < 3; ++i) {
        records[i].value = kGroups[i].value;
        records[i].kind = kGroups[i].kind;
        records[i].part = PartBySide(dir, kGroups[i].parts);
      }
      // The eighth record is written but not counted here. A side outside 0..3 also ends here,
      // with part 0 throughout.
      if (dir != kFrameDirBottom) return 7;
      for (const int i : {4, 6, 7}) records[i].flags = kFrameFlagDimmed;
      records[4].raised = 1;
      records[7].value = 15;
      records[7].kind = kFrameKindApart;
      records[7].part = kFramePartStanding;
      return 8;
    }
    case kFrameDrawWall:
      WritePreviewRecords(records, 36, PartBySide(dir, {4, 6, 4, 5}));
      records[33].part = kFramePartEmpty;
      return 36;
    case kFrameDrawGiveTile:
      WritePreviewRecords(records, 32, PartBySide(dir, {3, 2, 1, 0}));
      if (!IsFrameDir(dir)) return previousCount;
      return dir == kFrameDirLeft || dir == kFrameDirRight ? 30 : 32;
    default:
      return previousCount;
  }
}

// ---------------------------------------------------------------------------------------
// The host's operations
// ---------------------------------------------------------------------------------------

void CTFrameDrawCtrl::SetFrameScript(const FrameScriptRecord* records, int count) {
  // Neither the control nor the layer copies the records, so the host's array must stay valid
  // until another script replaces it.
  if (!m_layer) return;
  m_pScript = records;
  m_nRecordCount = count;
  m_layer->SetFrameScript(records, count);
}

void CTFrameDrawCtrl::SetDrawMode(int mode) {
  if (m_layer) m_layer->SetDrawMode(mode);
}

int CTFrameDrawCtrl::GetDrawMode() { return m_layer ? m_layer->GetDrawMode() : 0; }

void CTFrameDrawCtrl::SetDrawDir(int dir) {
  if (m_layer) m_layer->SetDrawDir(dir);
}

int CTFrameDrawCtrl::GetDrawDir() { return m_layer ? m_layer->GetDrawDir() : 0; }

int CTFrameDrawCtrl::HitTestTile(int x, int y) { return m_layer ? m_layer->HitTestTile(x, y) : -1; }

void CTFrameDrawCtrl::GetTileRect(RECT* out, int index) {
  // The rectangle keeps its old content when there is no layer or script, or the index lies
  // outside the script.
  if (m_layer) m_layer->GetTileRect(out, index);
}

// ---------------------------------------------------------------------------------------
// Drawing and core hooks
// ---------------------------------------------------------------------------------------

void CTFrameDrawCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (!m_layer) return;
  // An unknown mode passes the host's count through; the layer cuts a count of 200 to 144, which
  // this buffer holds. Fields the preview does not set must be zero.
  std::vector<FrameScriptRecord, ModuleStdAllocator<FrameScriptRecord>> preview(kMaxFrameScriptRecords);
  const int count = WriteFramePreview(m_layer->GetDrawMode(), m_layer->GetDrawDir(), preview.data(), m_nRecordCount);
  m_layer->SetFrameScript(preview.data(), count);
  m_layer->DrawDirty(target, x, y);
  // The preview lives only for this draw: the layer draws the host's script again (or none).
  m_layer->SetFrameScript(m_pScript, m_nRecordCount);
}

void CTFrameDrawCtrl::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // The last test keeps a later call from inserting the layer twice.
  if (rect == nullptr || Scene() == nullptr || !m_layer || CoreHoldsElement(this, m_layer.Get())) return;
  InsertElement(m_layer.Get(), rect, &ClipRect(), 0, 0, 0);
}

void CTFrameDrawCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr || !m_layer) return;
  m_layer->LoadFromPropertySet(set);
  // The layer only stores values such as the distance list, so the redraw is requested here.
  InvalidateElement(m_layer.Get());
}

void CTFrameDrawCtrl::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  // Only the extent is passed on: left 10 and right 110 give a width of 100. The layer turns a
  // negative extent into 0.
  if (newRect != nullptr && m_layer) m_layer->SetSize(newRect->right - newRect->left, newRect->bottom - newRect->top);
}

BOOL CTFrameDrawCtrl::HandleMessage(const Orvic::ControlMessage&) { return 1; }

}  // namespace Orvic
