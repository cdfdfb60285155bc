// Painting the scene onto a canvas: every shown layer, or only what lies in the canvas's dirty
// rectangles; runs of layers that do not change inside a registered dirty area are cached in
// format-2 surfaces (binds) so that an animation repaints only its own layers; the exclusive
// element is drawn last, above everything and regardless of the dirty rectangles.
#include <vector>

#include <string_view>

#include "orvic/IUIConfig.h"
#include "platform/User.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/layers/CNormalScene.h"

namespace Orvic {

using Orvic::LayerEntry;

namespace {

constexpr int kBindSurfaceFormat = 2;
// A virtual file system whose file name starts with this number shows the marker caption.
constexpr int kMarkerFileNumber = 905;
constexpr const wchar_t* kMarkerCaption = L"v o r l a n e \nz u b";
constexpr RECT kMarkerClip{0, 0, 100, 100};

// The parts of rect outside cut (up to four bands), appended to out.
void AddOutside(const RECT& rect, const RECT& cut, std::vector<RECT>* out) {
  RECT meet{};
  if (plat::IntersectRect(&meet, &rect, &cut) == 0) {
    out->push_back(rect);
    return;
  }
  if (rect.top < meet.top) out->push_back(RECT{rect.left, rect.top, rect.right, meet.top});
  if (meet.bottom < rect.bottom) out->push_back(RECT{rect.left, meet.bottom, rect.right, rect.bottom});
  if (rect.left < meet.left) out->push_back(RECT{rect.left, meet.top, meet.left, meet.bottom});
  if (meet.right < rect.right) out->push_back(RECT{meet.right, meet.top, rect.right, meet.bottom});
}

// The rectangles cut so that no pixel lies in two of them: the canvas clears its dirty region
// once, and a translucent layer drawn twice where two rectangles overlap would show darker
// there than in a whole paint. Rectangles that overlap none before them stay as they are.
std::vector<RECT> Disjoint(const std::vector<RECT>& rects) {
  std::vector<RECT> kept;
  std::vector<RECT> pieces;
  std::vector<RECT> next;
  for (const RECT& rect : rects) {
    if (plat::IsRectEmpty(&rect) != 0) continue;
    pieces.assign(1, rect);
    for (const RECT& earlier : kept) {
      next.clear();
      for (const RECT& piece : pieces) AddOutside(piece, earlier, &next);
      pieces.swap(next);
      if (pieces.empty()) break;
    }
    kept.insert(kept.end(), pieces.begin(), pieces.end());
  }
  return kept;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

int CNormalScene::Draw(Orvic::IPellCanvas* canvas) {
  Paint(canvas, 0, 0);
  return 1;
}

int CNormalScene::DrawOffset(Orvic::IPellCanvas* canvas, int dx, int dy) {
  Paint(canvas, dx, dy);
  return 1;
}

void CNormalScene::DrawLayerClipped(Orvic::IPellCanvas* canvas, int position, const RECT& clip, int dx, int dy) {
  const LayerEntry* entry = m_table.Entry(m_table.Order()[position]);
  if (entry == nullptr || entry->element == nullptr || entry->element->IsShown() == 0) return;
  RECT drawn{};
  if (plat::IntersectRect(&drawn, &entry->bounds, &clip) == 0) return;
  plat::OffsetRect(&drawn, dx, dy);
  entry->element->Draw(canvas, dx + entry->x, dy + entry->y, &drawn);
}

void CNormalScene::Paint(Orvic::IPellCanvas* canvas, int dx, int dy) {
  if (canvas == nullptr) return;
  if (m_bOrderDirty) RebuildOrder();

  IDirtyRectCollector* region = canvas->GetDirtyRegion();
  if (!m_bWholeSurface && region != nullptr) {
    const int n = region->GetRects(nullptr, 0);
    std::vector<RECT> rects(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n > 0) region->GetRects(rects.data(), n);
    for (RECT c : Disjoint(rects)) {
      plat::OffsetRect(&c, -dx, -dy);
      for (int position = 0; position < m_table.OrderedCount(); ++position) {
        if (!m_binds.empty() && DrawBind(&position, c, canvas, dx, dy)) continue;
        DrawLayerClipped(canvas, position, c, dx, dy);
      }
    }
  } else {
    for (int position = 0; position < m_table.OrderedCount(); ++position) {
      const LayerEntry* entry = m_table.Entry(m_table.Order()[position]);
      if (entry == nullptr || entry->element == nullptr || entry->element->IsShown() == 0) continue;
      RECT clip = entry->bounds;
      plat::OffsetRect(&clip, dx, dy);
      entry->element->Draw(canvas, dx + entry->x, dy + entry->y, &clip);
    }
  }

  if (m_pExclusive != nullptr && m_pExclusive->IsShown() != 0) {
    RECT clip = m_rcExclusive;
    plat::OffsetRect(&clip, dx, dy);
    int size[2] = {0, 0};
    canvas->GetSize(size);
    if (size[0] > 0 && size[1] > 0) {
      const RECT whole{0, 0, size[0], size[1]};
      plat::IntersectRect(&clip, &clip, &whole);
    }
    m_pExclusive->Draw(canvas, dx + m_ptExclusive.x, dy + m_ptExclusive.y, &clip);
  }

  if (m_bMarker && m_pCaption != nullptr && *m_pCaption) {
    (*m_pCaption)->Draw(canvas, m_ptExclusive.x, m_ptExclusive.y, &kMarkerClip);
  }
}

// ---------------------------------------------------------------------------------------
// Marker caption
// ---------------------------------------------------------------------------------------

void CNormalScene::CheckMarker() {
  TOrvicPtr<IUIConfig> config;
  if (!config) return;
  UIVfsConfig vfs;
  config->GetVfsConfig(&vfs);
  const std::wstring_view path(vfs.file);
  // Either separator ends a folder: the configured path may use both.
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  if (Orvic::ParseDecimalInt32(name) != kMarkerFileNumber) return;
  m_bMarker = true;
  auto* caption = new TOrvicPtr<IEffectTextElementComponent>();
  if (caption == nullptr) return;
  if (!*caption) {
    delete caption;
    return;
  }
  m_pCaption = caption;
  auto* set = new CPropertySet();
  if (set == nullptr) return;
  set->SetString(kCaptionPropertyId, kMarkerCaption);
  set->SetInt(kMultiLinePropertyId, 1);
  (*m_pCaption)->LoadFromPropertySet(set);
  set->Release(0);
}

// ---------------------------------------------------------------------------------------
// Binds
// ---------------------------------------------------------------------------------------

void CNormalScene::DropBindSurface(SceneBind* bind) {
  if (bind->surface == nullptr) return;
  if (ICanvasFactory* factory = GetCanvasFactory()) factory->ReleaseCanvas(bind->surface);
  bind->surface = nullptr;
}

void CNormalScene::DropAllBinds() {
  for (SceneBind& bind : m_binds) DropBindSurface(&bind);
  m_binds.clear();
}

bool CNormalScene::DirtyAreaPositions(const DirtyArea& area, int* first, int* last) const {
  const LayerEntry* firstEntry = m_table.Entry(area.firstLayer);
  const LayerEntry* lastEntry = m_table.Entry(area.lastLayer);
  if (firstEntry == nullptr || lastEntry == nullptr || firstEntry->element == nullptr ||
      lastEntry->element == nullptr || firstEntry->linked == 0 || lastEntry->linked == 0) {
    return false;
  }
  *first = firstEntry->orderPosition;
  *last = lastEntry->orderPosition;
  return *first <= *last && *last < m_table.OrderedCount();
}

void CNormalScene::RebuildBinds() {
  DropAllBinds();
  const int ordered = m_table.OrderedCount();
  std::vector<char> marks;
  for (const DirtyArea& a : m_dirtyAreas) {
    // An area whose run is not in the scene or runs backwards in the z-order marks nothing and
    // gets no binds: its marks would run over positions it does not own.
    int aFirst = 0;
    int aLast = 0;
    if (!DirtyAreaPositions(a, &aFirst, &aLast)) continue;
    marks.assign(static_cast<std::size_t>(ordered), 0);
    for (const DirtyArea& b : m_dirtyAreas) {
      RECT meet{};
      int first = 0;
      int last = 0;
      if (plat::IntersectRect(&meet, &a.area, &b.area) == 0 || !DirtyAreaPositions(b, &first, &last)) continue;
      for (int p = first; p <= last; ++p) marks[static_cast<std::size_t>(p)] = 1;
    }
    for (int i = 0; i < ordered;) {
      if (marks[static_cast<std::size_t>(i)] != 0) {
        ++i;
        continue;
      }
      int j = i;
      while (j + 1 < ordered && marks[static_cast<std::size_t>(j + 1)] == 0) ++j;
      m_binds.push_back(SceneBind{a.area, i, j, nullptr});
      m_trace.Trace(L"CNormalScene::ReloadBindInfo bind(%d, %d), Rect(%d,%d,%d,%d)", i, j, a.area.left, a.area.top,
                    a.area.right, a.area.bottom);
      i = j + 1;
    }
  }
}

bool CNormalScene::DrawBind(int* position, const RECT& c, Orvic::IPellCanvas* canvas, int dx, int dy) {
  for (std::size_t k = 0; k < m_binds.size(); ++k) {
    SceneBind& bind = m_binds[k];
    if (bind.first != *position || !Contains(bind.area, c)) continue;
    if (bind.surface == nullptr && plat::EqualRect(&c, &bind.area) != 0) CacheBind(static_cast<int>(k));
    if (bind.surface == nullptr) return false;
    canvas->BlitSurface(bind.surface, c.left - bind.area.left, c.top - bind.area.top, dx + c.left, dy + c.top,
                        c.right - c.left, c.bottom - c.top);
    *position = bind.last;
    return true;
  }
  return false;
}

void CNormalScene::CacheBind(int bindIndex) {
  m_trace.Trace(L"NormalScene::CacheBind, nBindIndex=%d", bindIndex);
  ICanvasFactory* factory = GetCanvasFactory();
  Orvic::IPellCanvas* surface = factory != nullptr ? factory->CreateCanvas(kBindSurfaceFormat) : nullptr;
  if (surface == nullptr) return;
  SceneBind& bind = m_binds[static_cast<std::size_t>(bindIndex)];
  surface->SetSize(bind.area.right - bind.area.left, bind.area.bottom - bind.area.top);
  for (int position = bind.first; position <= bind.last; ++position) {
    const LayerEntry* entry = m_table.Entry(m_table.Order()[position]);
    if (entry == nullptr || entry->element == nullptr || entry->element->IsShown() == 0) continue;
    RECT clip{};
    if (plat::IntersectRect(&clip, &entry->bounds, &bind.area) == 0) continue;
    plat::OffsetRect(&clip, -bind.area.left, -bind.area.top);
    entry->element->Draw(surface, entry->x - bind.area.left, entry->y - bind.area.top, &clip);
  }
  bind.surface = surface;
}

}  // namespace Orvic
