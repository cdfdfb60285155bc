// The scene as element host: update brackets, invalidation into the dirty collector (dropping
// the cached binds a change spoils), present requests; and the registered dirty areas.
#include <algorithm>

#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"
#include "scene/layers/CNormalScene.h"

namespace Orvic {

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
  // Looked up once: the hide pass of a clear invalidates every element of the page.
  LayerEntry* entry = index != 0 ? m_table.Entry(index) : nullptr;
  if (entry != nullptr) {
    entry->paintDirty = 1;
    if (element->IsShown() != 0) m_pending.insert(index);
  }
  if (m_bWholeSurface) {
    RequestPresent();
    return 1;
  }
  IDirtyRectCollector* collector = GetCollector();
  const bool exclusive = element != nullptr && element == m_pExclusive;
  if (collector == nullptr || element == nullptr || (index == 0 && !exclusive)) return 0;
  const POINT at = exclusive || entry == nullptr ? m_ptExclusive : POINT{entry->x, entry->y};
  // Summed wide: an element far out, or one of any size, stops at the end of the int range.
  const RECT area{at.x, at.y, SaturatedAdd(at.x, element->GetWidth()), SaturatedAdd(at.y, element->GetHeight())};
  if (area.right <= area.left || area.bottom <= area.top) return 0;
  if (entry != nullptr) {
    const int position = entry->orderPosition;
    for (std::size_t k = 0; k < m_binds.size(); ++k) {
      SceneBind& bind = m_binds[k];
      RECT meet{};
      if (bind.surface == nullptr || plat::IntersectRect(&meet, &bind.area, &area) == 0) continue;
      if (position < bind.first || position > bind.last) continue;
      m_trace.Trace(L"delete cache bindindex = %d, layerorder=%d", static_cast<int>(k), position);
      DropBindSurface(&bind);
    }
  }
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

// An index at or beyond the capacity names no entry: 0, never a read past the table.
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

}  // namespace Orvic

