/*
 * Turns mouse messages into region states and clicks. Each handled point resolves to the lowest-id
 * rectangle containing it, whose listeners get the state code; the hover and pressed ids kept
 * between messages then decide which region returns to normal or counts as clicked. Listeners are
 * held as bare pointers the set never deletes, and they are called from copies because they may
 * call back into the set.
 */
#include "uilib/hit_region/HitRegionSet.h"

#include <cstdint>
#include <new>

#include "platform/WindowConstants.h"

namespace Orvic {

namespace {

// Right and bottom edges lie outside, so regions that share an edge never both match: with spans 0
// to 10 and 10 to 20, x = 10 belongs to the second only.
bool Contains(const RECT& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The signed 16-bit halves of a packed point.
int PointX(LPARAM lParam) { return static_cast<std::int16_t>(static_cast<std::uintptr_t>(lParam) & 0xFFFF); }
// The 16-bit cast keeps points above or left of the origin negative: a half of 0xFFFF becomes -1,
// not 65535.
int PointY(LPARAM lParam) { return static_cast<std::int16_t>((static_cast<std::uintptr_t>(lParam) >> 16) & 0xFFFF); }

}  // namespace

int HitRegionSet::AddRegion(int left, int top, int right, int bottom, void* const* tags,
                            IHitRegionState* const* listeners, int count) {
  if (count <= 0 || tags == nullptr || listeners == nullptr) return kNoRegion;
  try {
    Region region;
    region.rect = RECT{left, top, right, bottom};
    for (int j = 0; j < count; ++j) {
      // Tags and listeners stay paired by index, so a null in either drops both.
      if (tags[j] == nullptr || listeners[j] == nullptr) continue;
      region.tags.push_back(tags[j]);
      region.listeners.push_back(listeners[j]);
    }
    if (region.listeners.empty()) return kNoRegion;
    const int id = m_lastId + 1;
    m_regions.emplace(id, std::move(region));
    // Advanced only once the region is stored, so a failed allocation uses up no id; removed ids
    // are not handed out again.
    m_lastId = id;
    return id;
  } catch (const std::bad_alloc&) {
    return kNoRegion;
  }
}

// Answers the old rectangle through out, or all zeros for an unknown id, which changes nothing.
RECT* HitRegionSet::SetRegionRect(RECT* out, int id, int left, int top, int right, int bottom) {
  const auto found = m_regions.find(id);
  RECT previous{};
  if (found != m_regions.end()) {
    previous = found->second.rect;
    found->second.rect = RECT{left, top, right, bottom};
  }
  if (out != nullptr) *out = previous;
  return out;
}

BOOL HitRegionSet::RemoveRegion(int id) { return m_regions.erase(id) != 0 ? 1 : 0; }

// The pointer leads into the map's own entry: it shows later SetRegionRect changes and dangles
// once the region is removed.
const RECT* HitRegionSet::GetRegionRect(int id) {
  const auto found = m_regions.find(id);
  return found != m_regions.end() ? &found->second.rect : nullptr;
}

int HitRegionSet::RegionFromPoint(int x, int y) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return kNoRegion;
  for (const auto& [id, region] : m_regions) {
    if (Contains(region.rect, x, y)) return id;
  }
  return kNoRegion;
}

void HitRegionSet::Notify(int id, int code) {
  const auto found = m_regions.find(id);
  if (found == m_regions.end()) return;
  // A listener may remove or change the region while it is told: walk a copy.
  const ListenerList listeners = found->second.listeners;
  for (IHitRegionState* listener : listeners) listener->SetRegionState(code);
}

int HitRegionSet::TestPoint(int x, int y, int code) {
  const int id = RegionFromPoint(x, y);
  Notify(id, code);
  return id;
}

void HitRegionSet::NotifyClick(int region) {
  // The copy keeps the walk valid; the lookup in the live map skips a listener that an earlier one
  // removed, and one added meanwhile waits for the next click.
  const ClickMap listeners = m_clickListeners;
  for (const auto& entry : listeners) {
    if (m_clickListeners.find(entry.first) == m_clickListeners.end()) continue;
    if (auto* listener = dynamic_cast<IHitRegionListener*>(entry.first)) listener->OnRegionClick(region);
  }
}

int HitRegionSet::OnMouseMessage(UINT message, WPARAM, LPARAM lParam) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  const int x = PointX(lParam);
  const int y = PointY(lParam);
  switch (message) {
    case plat::WM_MOUSEMOVE: {
      // While the button is held, moves leave the hover region as it was.
      if (m_pressed != 0) break;
      const int hit = TestPoint(x, y, kRegionHover);
      // Going from region 1 to 2 tells 2 hover first, then 1 normal; a move within one region only
      // repeats hover.
      if (hit != m_hoverId) {
        Notify(m_hoverId, kRegionNormal);
        m_hoverId = hit;
      }
      break;
    }
    case plat::WM_LBUTTONDOWN:
      m_pressed = 1;
      m_pressedId = TestPoint(x, y, kRegionPressed);
      break;
    case plat::WM_LBUTTONUP: {
      if (m_pressed == 0) break;
      const int hit = TestPoint(x, y, kRegionHover);
      // A press and release outside every region is no click: no listener hears of region -1.
      if (hit == m_pressedId && hit != kNoRegion) {
        NotifyClick(m_pressedId);
        m_pressed = 0;
      } else {
        // Pressed on 1 and released on 2: 2 has just been told hover, 1 goes back to normal, and
        // no click is sent.
        Notify(m_pressedId, kRegionNormal);
        m_pressedId = hit;
        m_pressed = 0;
      }
      break;
    }
    case plat::WM_MOUSELEAVE: {
      // Both regions as the pointer left them, read before either region's listeners run.
      const int hovered = m_hoverId;
      const int pressed = m_pressedId;
      Notify(hovered, kRegionNormal);
      Notify(pressed, kRegionNormal);
      break;
    }
    default:
      break;
  }
  return 0;
}

void HitRegionSet::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener == nullptr) return;
  // Adding a listener again replaces its cookie, so it is still told once per click.
  m_clickListeners.insert_or_assign(listener, cookie);
}

int HitRegionSet::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_clickListeners.erase(listener)); }

void HitRegionSet::Uninit() {
  m_regions.clear();
  m_clickListeners.clear();
}

}  // namespace Orvic
