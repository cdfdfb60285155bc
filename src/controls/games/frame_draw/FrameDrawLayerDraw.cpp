// The frame drawing layer's drawing: rows of records with their shadow runs, groups of three
// and four tiles, single tiles with body, face and dimming, and the three draw modes. Positions
// are computed in 64 bits (the distances come from text) and held in 32 where they are drawn.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "controls/games/frame_draw/FrameDrawLayer.h"
#include "controls/games/frame_draw/FrameDrawTiles.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// A working list of records of one row, in drawing order.
using FrameRowOrder = std::array<int, kMaxFrameScriptRecords>;

// The list first..first + count - 1, in that order or reversed.
int FillFrameRow(FrameRowOrder* order, int first, int count, bool reversed) {
  // With first 4 and count 3 the list is 4, 5, 6, or 6, 5, 4 when reversed. The caller keeps count
  // within the array, because nothing here checks it.
  for (int i = 0; i < count; ++i) (*order)[static_cast<std::size_t>(i)] = reversed ? first + count - 1 - i : first + i;
  return count;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Draw and the three modes
// ---------------------------------------------------------------------------------------

int FrameDrawLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  // The origin is stored before the tests below, so it follows the layer even when nothing is
  // drawn. DrawTile subtracts it to get rectangles in layer coordinates.
  m_ptOrigin = POINT{x, y};
  // Both early returns leave the tile rectangles of the previous draw in place, since the array is
  // emptied only after them. Being hidden or having no canvas answers 0, an empty script answers
  // 1.
  if (IsShown() == 0 || canvas == nullptr) return 0;
  if (m_pScript == nullptr || m_nRecordCount == 0) return 1;
  // Every rectangle is that of this draw: a record drawn nowhere has none.
  std::fill(std::begin(m_tileRects), std::end(m_tileRects), RECT{});
  // The canvas and the clip are kept in members for DrawImage, which every image and shadow of
  // this draw passes through. The canvas pointer is valid only until it is set back to null below.
  m_pCanvas = canvas;
  m_rcClip = clip != nullptr ? *clip : RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  WhileDrawing([this] {
    // An unknown mode draws nothing, yet Draw still answers 1 and the rectangles stay empty.
    switch (m_nDrawMode) {
      case kFrameDrawPlayTile:
        DrawPlayTile();
        break;
      case kFrameDrawWall:
        DrawWall();
        break;
      case kFrameDrawGiveTile:
        DrawGiveTile();
        break;
      default:
        break;
    }
  });
  m_pCanvas = nullptr;
  return 1;
}

void FrameDrawLayer::DrawPlayTile() {
  // The four directions are tested as a range, so their constants must stay consecutive, with Left
  // first and Bottom last.
  if (m_nDrawDir < kFrameDirLeft || m_nDrawDir > kFrameDirBottom) return;
  const bool reversed = m_nDrawDir == kFrameDirTop || m_nDrawDir == kFrameDirRight;
  const bool vertical = m_nDrawDir == kFrameDirLeft || m_nDrawDir == kFrameDirRight;
  FrameRowOrder order{};
  const int count = FillFrameRow(&order, 0, m_nRecordCount, reversed);
  long long x = m_ptOrigin.x;
  // In a layer 1000 wide a row of length 700 starts 300 to the right of the origin. A row longer
  // than the layer gives a negative shift and starts before the origin.
  long long y = m_ptOrigin.y;
  // A reversed row ends at the far edge.
  if (reversed && !vertical) x += m_nWidth - RowLength(order.data(), count);
  if (reversed && vertical) y += m_nHeight - RowLength(order.data(), count);
  DrawRow(order.data(), count, vertical, true, x, y);
}

void FrameDrawLayer::DrawWall() {
  if (m_nDrawDir < kFrameDirLeft || m_nDrawDir > kFrameDirBottom) return;
  // The wall is reversed for Left and Bottom, whereas DrawPlayTile reverses Top and Right.
  const bool reversed = m_nDrawDir == kFrameDirLeft || m_nDrawDir == kFrameDirBottom;
  const bool vertical = m_nDrawDir == kFrameDirLeft || m_nDrawDir == kFrameDirRight;
  // The lower tier holds the even records, the upper one the odd records.
  for (const int tier : {0, 1}) {
    FrameRowOrder order{};
    int count = 0;
    // Five records give 0, 2, 4 for the lower tier and 1, 3 for the upper one.
    for (int i = tier; i < m_nRecordCount; i += 2) order[static_cast<std::size_t>(count++)] = i;
    if (reversed) std::reverse(order.begin(), order.begin() + count);
    // The lower tier is shifted down by the tier gap and drawn first, so the upper tier covers
    // part of it. Only the lower tier gets shadows.
    const long long lift = tier == 0 ? m_delta[kDeltaTierGap] : 0;
    DrawRow(order.data(), count, vertical, tier == 0, m_ptOrigin.x, m_ptOrigin.y + lift);
  }
}

void FrameDrawLayer::DrawGiveTile() {
  if (m_nDrawDir < kFrameDirLeft || m_nDrawDir > kFrameDirBottom) return;
  // The lines in script order: line L holds up to its capacity, the last what is left.
  struct Line {
    int first = 0;
    int count = 0;
  };
  std::array<Line, kMaxFrameScriptRecords> lines{};
  int lineCount = 0;
  for (int first = 0; first < m_nRecordCount; ++lineCount) {
    // Each line must take at least one record, otherwise first would not advance and the loop
    // would not end. The array has a place for every record, which is enough even with one record
    // to a line.
    const int count = std::min(LineCapacity(lineCount), m_nRecordCount - first);
    lines[static_cast<std::size_t>(lineCount)] = Line{first, count};
    first += count;
  }
  const bool backwards = m_nDrawDir == kFrameDirRight || m_nDrawDir == kFrameDirBottom;
  const long long unit = m_delta[kDeltaLyingStep];
  const long long gap = m_delta[kDeltaTierGap];
  const long long margin = m_delta[kDeltaEdgeMargin];
  for (int k = 0; k < lineCount; ++k) {
    const int line = backwards ? lineCount - 1 - k : k;
    const Line& part = lines[static_cast<std::size_t>(line)];
    const int capacity = LineCapacity(line);
    // Shorter lines are centred under the first; a line not full closes up to its far end.
    const long long h = (LineCapacity(0) - capacity) / 2;
    // Both values count tile steps. With a first line of 10 and this line of 6 holding 4 records,
    // h is 2 and tail is 2 + 6 - 4 = 4. The 4 tiles then end at step 8, where a full line would
    // end too. The reversed directions, Top and Right, start at tail and the others at h.
    const long long tail = h + capacity - part.count;
    const bool reversed = m_nDrawDir == kFrameDirTop || m_nDrawDir == kFrameDirRight;
    FrameRowOrder order{};
    const int count = FillFrameRow(&order, part.first, part.count, reversed);
    long long x = m_ptOrigin.x;
    long long y = m_ptOrigin.y;
    switch (m_nDrawDir) {
      case kFrameDirLeft:
        x += line * gap;
        y += h * unit;
        break;
      case kFrameDirTop:
        y += line * gap;
        x += tail * unit;
        break;
      case kFrameDirRight:
        x += m_nWidth - margin - (line + 1) * gap;
        y += tail * unit;
        break;
      default:
        y += m_nHeight - margin - (line + 1) * gap;
        x += h * unit;
        break;
    }
    DrawRow(order.data(), count, m_nDrawDir == kFrameDirLeft || m_nDrawDir == kFrameDirRight, true, x, y);
  }
}

// ---------------------------------------------------------------------------------------
// Rows and groups
// ---------------------------------------------------------------------------------------

long long FrameDrawLayer::Advance(int r, int next) const {
  // The distance from the start of record r to the start of the next one in drawing order; next is
  // -1 after the last record.
  const FrameScriptRecord& record = m_pScript[r];
  const bool nextGroup = next >= 0 && IsGroupKind(m_pScript[next].kind);
  if (IsGroupKind(record.kind)) {
    const FramePart info = FramePartOf(record.part, record.kind);
    const long long step = info.stepDelta >= 0 ? m_delta[static_cast<std::size_t>(info.stepDelta)] : 0;
    // A group covers two steps inside itself, and the gap entry runs from the start of its third
    // tile to the next record. A step of 30 and a gap of 40 move the row on by 100.
    return 2 * step + m_delta[nextGroup ? kDeltaGroupToGroup : kDeltaGroupGap];
  }
  // A coming group or a tile set apart decides the distance before the record's own part does.
  if (nextGroup) return m_delta[kDeltaGroupGap];
  if (next >= 0 && m_pScript[next].kind == kFrameKindApart) return m_delta[kDeltaApartGap];
  const FramePart info = FramePartOf(record.part, record.kind);
  return info.stepDelta >= 0 ? m_delta[static_cast<std::size_t>(info.stepDelta)] : 0;
}

// Measures a row so that DrawPlayTile can align its end. The margin and one standing step cover
// the last tile, and the loop adds the distances between neighbours: margin 10, step 40 and three
// standing tiles give 10 + 40 + 80 = 130. Single tiles count with the standing step and groups
// with the lying step whatever their part, while Advance goes by the part.
long long FrameDrawLayer::RowLength(const int* order, int count) const {
  long long length = static_cast<long long>(m_delta[kDeltaEdgeMargin]) + m_delta[kDeltaStandStep];
  for (int i = 0; i + 1 < count; ++i) {
    const FrameScriptRecord& record = m_pScript[order[i]];
    const FrameScriptRecord& next = m_pScript[order[i + 1]];
    if (IsGroupKind(record.kind)) {
      length += 2LL * m_delta[kDeltaLyingStep] + m_delta[IsGroupKind(next.kind) ? kDeltaGroupToGroup : kDeltaGroupGap];
    } else if (next.kind == kFrameKindApart) {
      length += m_delta[kDeltaApartGap];
    } else {
      length += m_delta[IsGroupKind(next.kind) ? kDeltaGroupGap : kDeltaStandStep];
    }
  }
  return length;
}

// Walks the records in the given order. x and y hold the running place in the row; offsets that
// concern one record go into px and py, so that they do not add up along the row.
void FrameDrawLayer::DrawRow(const int* order, int count, bool vertical, bool shadows, long long x, long long y) {
  const bool playTile = m_nDrawMode == kFrameDrawPlayTile;
  bool runStarts = true;
  for (int i = 0; i < count; ++i) {
    const int r = order[i];
    const int next = i + 1 < count ? order[i + 1] : -1;
    const FrameScriptRecord& record = m_pScript[r];
    long long px = x;
    long long py = y;
    if (playTile) {
      // The standing parts of the side sit apart from the others across the row.
      if (m_nDrawDir == kFrameDirLeft || m_nDrawDir == kFrameDirRight) {
        px += m_delta[record.part == 13 || record.part == 15 ? kDeltaAcrossStanding : kDeltaAcrossOther];
      } else {
        py += m_delta[record.part == 12 || record.part == 14 ? kDeltaAcrossStanding : kDeltaAcrossOther];
      }
      // Seen from the bottom, the row is lowered by the raise distance and a raised tile is lifted
      // by the same amount below, so it ends at the row's undisplaced height.
      if (m_nDrawDir == kFrameDirBottom) py += m_delta[kDeltaRaise];
    }
    if (IsGroupKind(record.kind)) {
      DrawGroup(r, px, py);
    } else {
      if (shadows && record.part != kFramePartEmpty) {
        // A run of three tiles along x gets pieces 0, 1, 1 and then 2 on the last tile; a lone
        // tile gets 0 and 2. Along y the end pieces change places.
        DrawShadow(record.part, runStarts ? (vertical ? 2 : 0) : 1, px, py);
        runStarts = false;
        // A group, an empty place or a tile set apart closes the run, so the tile after it begins
        // a new one.
        const bool runEnds = next < 0 || IsGroupKind(m_pScript[next].kind) || m_pScript[next].part == kFramePartEmpty ||
                             m_pScript[next].kind == kFrameKindApart;
        if (runEnds) {
          DrawShadow(record.part, vertical ? 0 : 2, px, py);
          runStarts = true;
        }
      }
      // Raised only after the shadow is drawn, which leaves the shadow where the tile stood.
      if (record.raised != 0) py -= m_delta[kDeltaRaise];
      DrawTile(r, record.value, record.part, px, py);
    }
    (vertical ? y : x) += Advance(r, next);
  }
}

// Draws three tiles one lying step apart and, for the four-tile kinds, a fourth above the middle
// one. All of them pass the same index to DrawTile, so the record's rectangle ends up as that of
// the last tile drawn.
void FrameDrawLayer::DrawGroup(int index, long long x, long long y) {
  const FrameScriptRecord& record = m_pScript[index];
  const bool alongY = m_nDrawDir == kFrameDirLeft || m_nDrawDir == kFrameDirRight;
  const long long step = m_delta[kDeltaLyingStep];
  const int startPiece = alongY ? 2 : 0;
  const int endPiece = alongY ? 0 : 2;
  const auto move = [&](long long by) { (alongY ? y : x) += by; };
  // Shadow pieces of a group are drawn whether the row has shadows or not.
  const bool run = record.kind == kFrameKindRun;
  std::uint8_t value = record.value;
  DrawShadow(record.part, startPiece, x, y);
  DrawTile(index, value, record.part, x, y);
  move(step);
  // A run from 3 shows 3, 4, 5. A run from 8 shows 8, 9 and then a body without a face, as 9 has
  // no successor.
  if (run) value = SuccessorOfValue(value);
  DrawShadow(record.part, 1, x, y);
  DrawTile(index, value, record.part, x, y);
  move(step);
  if (run) value = SuccessorOfValue(value);
  DrawShadow(record.part, 1, x, y);
  DrawShadow(record.part, endPiece, x, y);
  DrawTile(index, value, record.part, x, y);
  if (record.kind == kFrameKindRun || record.kind == kFrameKindTriple) return;
  // The fourth tile lies on the middle one; a hidden four seen from the bottom shows it face up.
  move(-step);
  std::uint8_t part = record.part;
  if (record.kind == kFrameKindFourHidden && m_nDrawDir == kFrameDirBottom) {
    // Parts 11 and 0 both map to body 5, which shows a face, and the hidden kind changes the body
    // of parts 1 to 3 only.
    if (m_nDrawMode == kFrameDrawPlayTile) part = 11;
    if (m_nDrawMode == kFrameDrawGiveTile) part = 0;
  }
  DrawTile(index, record.value, part, x, y - m_delta[kDeltaTierGap]);
}

// ---------------------------------------------------------------------------------------
// Tiles, shadows and images
// ---------------------------------------------------------------------------------------

void FrameDrawLayer::DrawShadow(std::uint8_t part, int k, long long x, long long y) {
  if (m_pShadowImage == nullptr || part == kFramePartEmpty) return;
  // Part 12 has shadow base 3, so its middle piece is frame 4. Kind 0 will do here because the
  // kind changes only the body, not the shadow.
  m_pShadowImage->SetCurrentFrame(FramePartOf(part, 0).shadowBase + k);
  DrawImage(m_pShadowImage, x, y);
}

// Sets colour and alpha on the image itself, so they hold for later draws until Dim is called
// again with the full values.
void FrameDrawLayer::Dim(IAnimatedElement* image, DWORD color, BYTE alpha) {
  if (image == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetDWord(kPropRGBAlpha, color);
  set->SetByte(kPropAlpha, alpha);
  image->LoadFromPropertySet(set.Get());
}

void FrameDrawLayer::DrawTile(int index, std::uint8_t value, std::uint8_t part, long long x, long long y) {
  if (part == kFramePartEmpty) return;
  const FrameScriptRecord& record = m_pScript[index];
  const FramePart info = FramePartOf(part, record.kind);
  IAnimatedElement* body = Body(info.body);
  // A body that did not load draws nothing of its tile, which keeps an empty rectangle.
  if (body == nullptr || body->GetWidth() <= 0 || body->GetHeight() <= 0) return;
  // The flag counts only for a tile drawn as the standing part; on other parts it has no effect.
  const bool dimmed = (record.flags & kFrameFlagDimmed) != 0 && part == kFramePartStanding;
  if (dimmed) {
    Dim(body, kFrameDimColor, kFrameDimAlpha);
    Dim(m_pColorImage, kFrameDimColor, kFrameDimAlpha);
  }
  const long long left = x - m_ptOrigin.x;
  const long long top = y - m_ptOrigin.y;
  // The whole tile is recorded before clipping, so a tile partly or fully outside the clip still
  // has its full rectangle.
  m_tileRects[index] = RECT{ClampFrameCoordinate(left), ClampFrameCoordinate(top),
                            ClampFrameCoordinate(left + body->GetWidth()), ClampFrameCoordinate(top + body->GetHeight())};
  DrawImage(body, x, y);
  const int face = FaceOfValue(value);
  // The face goes over the body. Value 12 shows frame 12 - 1 - 1 = 10; a value without a face
  // leaves the body bare.
  if (m_pColorImage != nullptr && BodyShowsFace(info.body) && face != kFrameNoFace) {
    m_pColorImage->SetCurrentFrame(face);
    const long long down = info.body == 7 ? m_nStandOffset : 0;
    DrawImage(m_pColorImage, x + m_delta[kDeltaFaceX], y + m_delta[kDeltaFaceY] + down);
  }
  if (dimmed) {
    // The face strip serves every tile, so without this step the tiles drawn after a dimmed one
    // would be dimmed too.
    Dim(body, kFrameFullColor, kFrameFullAlpha);
    Dim(m_pColorImage, kFrameFullColor, kFrameFullAlpha);
  }
}

// The far edges are added in 64 bits and then clamped, so a tile far outside cannot wrap round
// into view. Nothing is drawn where the image and the clip do not meet.
void FrameDrawLayer::DrawImage(IAnimatedElement* image, long long x, long long y) {
  const int left = ClampFrameCoordinate(x);
  const int top = ClampFrameCoordinate(y);
  const RECT own{left, top, ClampFrameCoordinate(x + image->GetWidth()), ClampFrameCoordinate(y + image->GetHeight())};
  RECT shown{};
  if (plat::IntersectRect(&shown, &own, &m_rcClip) == 0) return;
  image->Draw(m_pCanvas, left, top, &shown);
}

}  // namespace Orvic
