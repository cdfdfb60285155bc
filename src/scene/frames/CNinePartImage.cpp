/*
 * Lays out nine picture parts as a frame: the corners keep their own size, and the edges and the
 * centre get the space left between them. LoadFromPropertySet fills the parts and remembers their
 * loaded sizes. SetSize then turns those sizes and the edge mode into draw sizes, so newly loaded
 * parts or a new mode take effect only with the next SetSize. Part positions and the region are
 * worked out from the same remembered sizes.
 */
#include "scene/frames/CNinePartImage.h"

#include <algorithm>

#include "framework/properties/CommonPropertyKeys.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/FrameRegion.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

constexpr int kTopLeft = 0;
constexpr int kTop = 1;
constexpr int kTopRight = 2;
constexpr int kLeft = 3;
constexpr int kCentre = 4;
constexpr int kRight = 5;
constexpr int kBottomLeft = 6;
constexpr int kBottom = 7;
constexpr int kBottomRight = 8;

}  // namespace

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

int CNinePartImage::TopMax() const {
  // The tallest part of the top row decides where the middle row starts: heights of 10, 6 and 12
  // put the left, centre and right parts at y 12.
  return std::max({m_nPartHeight[kTopLeft], m_nPartHeight[kTop], m_nPartHeight[kTopRight]});
}

int CNinePartImage::BottomMax() const {
  return std::max({m_nPartHeight[kBottomLeft], m_nPartHeight[kBottom], m_nPartHeight[kBottomRight]});
}

POINT CNinePartImage::GetPartPosition(int index) const {
  const int* w = m_nPartWidth;
  const int* h = m_nPartHeight;
  switch (index) {
    case kTop: return POINT{w[kTopLeft], 0};
    // Right-hand parts are measured back from the right side: a part 12 wide in an element 100
    // wide starts at x 88. In an element narrower than the part the position is negative.
    case kTopRight: return POINT{m_nWidth - w[kTopRight], 0};
    case kLeft: return POINT{0, TopMax()};
    case kCentre: return POINT{w[kLeft], TopMax()};
    case kRight: return POINT{m_nWidth - w[kRight], TopMax()};
    case kBottomLeft: return POINT{0, m_nHeight - h[kBottomLeft]};
    // Each bottom part rests on the lower side by its own height: in an element 50 high, a corner
    // 8 high starts at y 42 and an edge 5 high at y 45.
    case kBottom: return POINT{w[kBottomLeft], m_nHeight - h[kBottom]};
    case kBottomRight: return POINT{m_nWidth - w[kBottomRight], m_nHeight - h[kBottomRight]};
    default: return POINT{0, 0};
  }
}

RECT CNinePartImage::PartRect(int index, int x, int y) const {
  int size[2] = {};
  // The current draw size is used, not the remembered one, because SetSize changes it for edges
  // and centre. The part must be loaded, as its pointer is not checked.
  m_parts[index]->GetDrawSize(size);
  const POINT at = GetPartPosition(index);
  return RECT{x + at.x, y + at.y, x + at.x + size[0], y + at.y + size[1]};
}

void CNinePartImage::SetSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  const int* w = m_nPartWidth;
  const int* h = m_nPartHeight;
  // Passed as computed, negative too: an element smaller than its corners draws no edges.
  const int middleHeight = height - BottomMax() - TopMax();
  // With every part loaded at 10 by 10, an element of 100 by 60 gives the centre 80 by 40, the
  // left and right edges 10 by 40, and the top and bottom edges 80 by 10. Corners are not listed,
  // so their draw size is not touched.
  const struct {
    int index;
    int width;
    int height;
  } sizes[] = {
      {kCentre, width - w[kRight] - w[kLeft], middleHeight},
      {kLeft, w[kLeft], middleHeight},
      {kRight, w[kRight], middleHeight},
      {kTop, width - w[kTopRight] - w[kTopLeft], h[kTop]},
      {kBottom, width - w[kBottomRight] - w[kBottomLeft], h[kBottom]},
  };
  for (const auto& size : sizes)
    if (m_parts[size.index] != nullptr) m_parts[size.index]->SetDrawMode(m_nEdgeMode, size.width, size.height);
  ReportBounds();
}

// ---------------------------------------------------------------------------------------
// Parts, properties and frames
// ---------------------------------------------------------------------------------------

BOOL CNinePartImage::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  BOOL applied = 0;
  for (int index = 0; index < kPartCount; ++index) {
    const std::uint32_t key = Orvic::PartKey(index);
    if (set->HasString(key) == 0) continue;
    // Cleared first, so that a part that fails to load takes no room in the layout. Parts the set
    // does not name keep their picture and size.
    m_nPartWidth[index] = 0;
    m_nPartHeight[index] = 0;
    LoadPart(set, key, &m_parts[index]);
    if (IAnimatedElement* part = m_parts[index]) {
      // Read straight after loading, before SetSize gives the part a draw size.
      m_nPartWidth[index] = part->GetElement()->GetWidth();
      m_nPartHeight[index] = part->GetElement()->GetHeight();
      applied = 1;
    }
  }
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    SetAlpha(set->GetByte(Orvic::kPropAlpha, 0));
    applied = 1;
  }
  // The whole set goes to each loaded part, including those from earlier calls.
  for (IAnimatedElement* part : m_parts)
    if (part != nullptr && part->LoadFromPropertySet(set) != 0) applied = 1;
  if (set->HasInt(Orvic::kPropImageDrawMode) != 0) {
    const int mode = Orvic::PartModeOfDescription(set->GetInt(Orvic::kPropImageDrawMode, 0));
    // An unknown mode answers 0 and leaves the current one. The new mode is only stored here;
    // SetSize hands it to the parts.
    if (mode != 0) m_nEdgeMode = mode;
  }
  return applied;
}

// ---------------------------------------------------------------------------------------
// Drawing, records, transparency and region
// ---------------------------------------------------------------------------------------

BOOL CNinePartImage::IsTransparentAt(int x, int y) {
  // A point that lies in no part counts as transparent.
  BOOL answer = 1;
  const POINT point{x, y};
  // The last part to contain the point, the one with the lowest index, decides.
  ForEachPart([&](int index) {
    const RECT rect = PartRect(index, 0, 0);
    if (plat::PtInRect(&rect, point) != 0)
      answer = m_parts[index]->GetElement()->IsTransparentAt(x - rect.left, y - rect.top);
  });
  return answer;
}

HRGN CNinePartImage::CreateRegion() {
  if (m_nWidth < 1 || m_nHeight < 1) return nullptr;
  // Starts as an empty region to which the parts are added; the caller owns the handle that is
  // returned.
  HRGN result = plat::CreateRectRgn(0, 0, 0, 0);
  if (result == nullptr) return nullptr;
  const int* w = m_nPartWidth;
  const int* h = m_nPartHeight;
  Orvic::AddPartRegion(result, m_parts[kTopLeft], 0, 0);
  Orvic::AddRepeatedRegion(result, m_parts[kTop], false, w[kTopLeft], m_nWidth - w[kTopRight], w[kTop], 0, 0, h[kTop]);
  Orvic::AddPartRegion(result, m_parts[kTopRight], m_nWidth - w[kTopRight], 0);
  // The band between the top and bottom rows is solid whatever the side and centre parts show;
  // corners taller than the element leave no band (never an inverted one).
  if (m_nHeight - h[kBottomLeft] > h[kTopLeft]) {
    // The band spans the full width and is measured by the left corners alone: corners 10 and 8
    // high in an element 60 high give a band from y 10 to y 52.
    if (HRGN band = plat::CreateRectRgn(0, h[kTopLeft], m_nWidth, m_nHeight - h[kBottomLeft])) {
      plat::CombineRgn(result, result, band, plat::RGN_OR);
      // CombineRgn copies the band into the result, so the band's handle still has to be deleted
      // here.
      plat::DeleteObject(band);
    }
  }
  Orvic::AddPartRegion(result, m_parts[kBottomLeft], 0, m_nHeight - h[kBottomLeft]);
  // The bottom edge's region lies at height - H6, where the bottom-left corner starts.
  Orvic::AddRepeatedRegion(result, m_parts[kBottom], false, w[kBottomLeft], m_nWidth - w[kBottomRight], w[kBottom],
                           m_nHeight - h[kBottomLeft], m_nHeight - h[kBottomLeft], m_nHeight);
  Orvic::AddPartRegion(result, m_parts[kBottomRight], m_nWidth - w[kBottomRight], m_nHeight - h[kBottomRight]);
  return result;
}

}  // namespace Orvic
