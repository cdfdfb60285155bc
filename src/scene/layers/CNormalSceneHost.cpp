// The scene as element host: update brackets, invalidation into the dirty collector, present
// requests; the registered dirty areas; and the paint-record and painting operations, whose
// drawing work belongs to the painting section (layers are painted by their elements there).
#include <algorithm>

#include "platform/User.h"
#include "scene/layers/CNormalScene.h"

using Orvic::LayerEntry;

void CNormalScene::RequestPresent() {
  if (m_nUpdateDepth != 0 || m_pPresentSink == nullptr || !m_bPresentEnabled) return;
  IDirtyRectCollector* collector = GetCollector();
  if (collector == nullptr || collector->IsEmpty() != 0) return;
  m_pPresentSink->Present(collector);
}

int CNormalScene::BeginUpdate() {
  ++m_nUpdateDepth;
  return 1;
}

int CNormalScene::EndUpdate() {
  --m_nUpdateDepth;
  RequestPresent();
  return 1;
}

int CNormalScene::SuspendInvalidate() {
  ++m_nSuspendCount;
  ++m_nUpdateDepth;
  return 1;
}

void CNormalScene::ResumeInvalidate() {
  --m_nSuspendCount;
  --m_nUpdateDepth;
  RequestPresent();
}

void CNormalScene::ClearDirty() {
  if (IDirtyRectCollector* collector = GetCollector()) collector->Clear();
}

BOOL CNormalScene::InvalidateRect(const RECT* rect) {
  if (m_bWholeSurface) {
    RequestPresent();
    return 1;
  }
  IDirtyRectCollector* collector = GetCollector();
  if (collector == nullptr) {
    RequestPresent();
    return 0;
  }
  if (m_nSuspendCount == 0 && rect != nullptr) collector->AddRect(rect);
  RequestPresent();
  return 1;
}

BOOL CNormalScene::InvalidateElement(IVisualElement* element) {
  const int index = m_table.IndexOf(element);
  if (index != 0) {
    m_table.Entry(index)->paintDirty = 1;
    if (element->IsShown() != 0) m_pending.insert(index);
  }
  if (m_bWholeSurface) {
    RequestPresent();
    return 1;
  }
  IDirtyRectCollector* collector = GetCollector();
  const bool exclusive = element != nullptr && element == m_pExclusive;
  if (collector == nullptr || element == nullptr || (index == 0 && !exclusive)) return 0;
  const POINT at = exclusive ? m_ptExclusive : POINT{m_table.Entry(index)->x, m_table.Entry(index)->y};
  const RECT area{at.x, at.y, at.x + element->GetWidth(), at.y + element->GetHeight()};
  if (plat::IsRectEmpty(&area) != 0) return 0;
  if (m_nSuspendCount == 0) collector->AddRect(&area);
  RequestPresent();
  return 1;
}

void CNormalScene::AddDirtyArea(const RECT* area, int firstLayerIndex, int lastLayerIndex) {
  if (area == nullptr) return;
  m_dirtyAreas.push_back(DirtyArea{*area, firstLayerIndex, lastLayerIndex});
}

void CNormalScene::RemoveDirtyArea(int firstLayerIndex, int lastLayerIndex) {
  auto found = std::find_if(m_dirtyAreas.begin(), m_dirtyAreas.end(), [&](const DirtyArea& area) {
    return area.firstLayer == firstLayerIndex && area.lastLayer == lastLayerIndex;
  });
  if (found != m_dirtyAreas.end()) m_dirtyAreas.erase(found);
}

void CNormalScene::SetTarget(void* target, int x, int y) {
  m_pTarget = target;
  m_ptTargetOffset = POINT{x, y};
}

int CNormalScene::GetLayerCookie(int layerIndex) {
  const LayerEntry* entry = m_table.Entry(layerIndex);
  return entry != nullptr ? entry->cookie : 0;
}

BOOL CNormalScene::TakeFullRedraw() {
  if (!m_bStructureChanged) return 0;
  m_pending.clear();
  return 1;
}

void CNormalScene::InvalidateAll() { MarkStructureChanged(); }

// Painting draws the layers through their elements; until it runs, a paint leaves the canvas
// as it is.
int CNormalScene::Draw(Orvic::IPellCanvas*) { return 1; }

int CNormalScene::DrawOffset(Orvic::IPellCanvas*, int, int) { return 1; }

// Paint records are collected layer by layer into the scene's record list; until that list
// exists a pass reports no layer and leaves the outputs untouched.
BOOL CNormalScene::CollectAllPaintRecords(int*, int*, PaintRecordPair**, int*) { return 0; }

BOOL CNormalScene::CollectDirtyPaintRecords(int*, int*, PaintRecordPair**, int*) { return 0; }
