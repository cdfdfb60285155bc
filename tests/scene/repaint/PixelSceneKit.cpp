/*
 * Lets scene tests compare real pixels from two ways of painting the same scene. On the direct way
 * PaintRects sets the dirty rectangles and the scene draws its elements onto the canvas. On the
 * other, RecordConsumer copies the paint records by cookie and replays them in Render. The fill
 * element works out its rectangle in one place for both ways, so the results can be compared with
 * CanvasPixelList and FirstDifference. CollectAll must run before Render, because it alone sets
 * the order in which cookies are drawn.
 */
#include "repaint/PixelSceneKit.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "canvas/GaxCanvasModule.h"
#include "orvic/DrawRecords.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "scene/painting/PaintRecordList.h"

namespace OrvicTest {

namespace {

// The record kind a fill record is allocated as (28 bytes).
constexpr int kFillRecordKind = 3;

RECT Cut(const RECT& a, const RECT& b) {
  RECT out{};
  // Without an overlap the result is the all-zero rectangle, which stays empty through further
  // cuts, so calls can be nested.
  if (plat::IntersectRect(&out, &a, &b) == 0) return RECT{};
  return out;
}

}  // namespace

void RouteCanvasModule(RecordingFactory& factory, StandInComponents& standIns) {
  factory.SetRoute([&standIns](std::uint32_t id) -> IComponent* {
    for (std::uint32_t own : Orvic::Host::CanvasModuleIds()) {
      if (own == id) return Orvic::Host::CreateCanvasModuleComponent(id);
    }
    return standIns.Create(id);
  });
}

// ---------------------------------------------------------------------------------------
// Fill element
// ---------------------------------------------------------------------------------------

PixelFillElement::PixelFillElement(int width, int height, COLORREF color, BYTE alpha, IRecordDrawer* recordDrawer)
    : m_width(width), m_height(height), m_color(color), m_alpha(alpha), m_recordDrawer(recordDrawer),
      m_rect{0, 0, width, height} {}

RECT PixelFillElement::Drawn(int x, int y, const RECT& clip) const {
  RECT own = m_rect;
  plat::OffsetRect(&own, x, y);
  // A 10 x 10 element with m_rect (2, 2, 20, 20) drawn at (100, 50) has its rectangle moved to
  // (102, 52, 120, 70). Cut to the element's bounds this is (102, 52, 110, 60), and the clip can
  // only shrink it further.
  return Cut(Cut(RECT{x, y, x + m_width, y + m_height}, own), clip);
}

int PixelFillElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr || clip == nullptr || !m_visible) return 1;
  const RECT drawn = Drawn(x, y, *clip);
  if (plat::IsRectEmpty(&drawn) == 0) canvas->FillRect(&drawn, m_color, m_alpha);
  return 1;
}

int PixelFillElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 1;
  const RECT drawn = Drawn(x, y, clip);
  // Answering 1 without a record is meaningful: the consumer then replaces what it kept for this
  // cookie with nothing.
  if (plat::IsRectEmpty(&drawn) != 0) return 1;
  // Room is asked for one pair beyond those present, since AddPair does not make room itself.
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<FillRecord*>(list->NewRecord(kFillRecordKind));
  if (record == nullptr) return 1;
  record->alpha = m_alpha;
  record->rect = drawn;
  record->color = m_color;
  list->AddPair(m_recordDrawer, record);
  return 1;
}

void PixelFillElement::SetVisible(BOOL visible) {
  // Setting the same state again returns early, so the owner hears only of real changes. The new
  // state is stored before the owner is told.
  if ((visible != 0) == m_visible) return;
  m_visible = visible != 0;
  if (m_owner != nullptr) m_owner->OnElementShowChanged(this, IsShown());
}

void PixelFillElement::SetRect(const RECT* rect) {
  if (rect == nullptr) return;
  m_rect = *rect;
  ReportBounds();
}

void PixelFillElement::Resize(int width, int height) {
  // This must be tested against the old size. A rectangle that covered the whole element grows or
  // shrinks with it, while a partial one such as (0, 0, 5, 5) in a 10 x 10 element stays as it is.
  if (m_rect.left == 0 && m_rect.top == 0 && m_rect.right == m_width && m_rect.bottom == m_height) {
    m_rect = RECT{0, 0, width, height};
  }
  m_width = width;
  m_height = height;
  ReportBounds();
}

void PixelFillElement::ReportBounds() {
  // The bounds are in the element's own coordinates, and a rectangle reaching past the element is
  // reported cut to its size.
  RECT bounds = Cut(RECT{0, 0, m_width, m_height}, m_rect);
  if (m_owner != nullptr) m_owner->OnElementRectChanged(this, &bounds);
}

// ---------------------------------------------------------------------------------------
// Pixels and painting
// ---------------------------------------------------------------------------------------

std::vector<std::uint32_t> CanvasPixelList(Orvic::IPellCanvas* canvas) {
  auto* layered = dynamic_cast<Orvic::ILayeredSurface*>(canvas);
  plat::BitmapSurface surface;
  if (layered == nullptr || !plat::GetBitmapSurface(layered->GetBitmap(), &surface) || surface.bits == nullptr) {
    return {};
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height));
  // Rows are copied one at a time because the stride may be larger than width * 4. The result has
  // no padding, which FirstDifference needs to turn an index into a position.
  for (int y = 0; y < surface.height; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * surface.width,
                surface.bits + static_cast<std::size_t>(y) * surface.stride, static_cast<std::size_t>(surface.width) * 4);
  }
  return pixels;
}

namespace {

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  // Takes the largest difference of the four bytes, not their sum: 0x00102030 against 0x00102533
  // differs by 0, 0, 5 and 3, giving 5.
  for (int shift = 0; shift < 32; shift += 8) {
    const int da = static_cast<int>((a >> shift) & 0xFF);
    const int db = static_cast<int>((b >> shift) & 0xFF);
    largest = std::max(largest, da > db ? da - db : db - da);
  }
  return largest;
}

}  // namespace

std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                            int tolerance) {
  std::ostringstream out;
  if (a.size() != b.size()) {
    out << "sizes " << a.size() << " and " << b.size();
    return out.str();
  }
  // An empty string means equal. This quick check settles identical images without going through
  // the channels.
  if (std::memcmp(a.data(), b.data(), a.size() * sizeof(std::uint32_t)) == 0) return {};
  int differing = 0;
  std::size_t first = a.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LargestChannelDifference(a[i], b[i]) <= tolerance) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return {};
  // With a width of 10, index 23 is (3, 2). The hex setting stays on in the stream, so the decimal
  // numbers are written before it.
  out << differing << " pixels differ, first (" << first % width << ", " << first / width << "): " << std::hex << "0x"
      << a[first] << " vs 0x" << b[first];
  return out.str();
}

void PaintRects(ISceneBase* scene, Orvic::IPellCanvas* canvas, const std::vector<RECT>& rects) {
  IDirtyRectCollector* region = canvas->GetDirtyRegion();
  // Rectangles left from earlier would widen the paint, so the region is emptied before and after.
  // The new ones are added ahead of BeginDraw. The canvas must have a dirty region, as the pointer
  // is used unchecked.
  region->Clear();
  for (const RECT& rect : rects) region->AddRect(&rect);
  canvas->BeginDraw();
  scene->Draw(canvas);
  canvas->EndDraw();
  region->Clear();
}

// ---------------------------------------------------------------------------------------
// Paint-record consumer
// ---------------------------------------------------------------------------------------

void RecordConsumer::Keep(int cookie, PaintRecordPair* pairs, int count) {
  std::vector<Kept>& kept = m_layers[cookie];
  // New records replace the old ones for the cookie. A count of zero leaves an empty entry, so the
  // layer then draws nothing.
  kept.clear();
  for (int i = 0; i < count && pairs != nullptr; ++i) {
    Kept k;
    k.drawer = pairs[i].drawer;
    // The pair does not carry its record's size, so the drawer decides it: the fill drawer means a
    // FillRecord, and any other is taken to be an image. The bytes are copied so that Render does
    // not depend on the scene's list.
    const std::size_t size = pairs[i].drawer == m_fillDrawer ? sizeof(FillRecord) : sizeof(ImageDrawParams);
    const auto* bytes = static_cast<const std::uint8_t*>(pairs[i].record);
    k.record.assign(bytes, bytes + size);
    kept.push_back(std::move(k));
  }
}

void RecordConsumer::CollectAll(ISceneBase* scene) {
  // Only the order is rebuilt. The kept records stay, because a layer reported with kind 0 relies
  // on them.
  m_order.clear();
  int cookie = 0;
  int kind = 0;
  PaintRecordPair* pairs = nullptr;
  int count = 0;
  while (scene->CollectAllPaintRecords(&cookie, &kind, &pairs, &count) != 0) {
    m_order.push_back(cookie);
    if (kind != 0) Keep(cookie, pairs, count);
  }
}

void RecordConsumer::CollectDirty(ISceneBase* scene) {
  int cookie = 0;
  int kind = 0;
  PaintRecordPair* pairs = nullptr;
  int count = 0;
  while (scene->CollectDirtyPaintRecords(&cookie, &kind, &pairs, &count) != 0) Keep(cookie, pairs, count);
}

void RecordConsumer::Render(Orvic::IPellCanvas* canvas) const {
  int size[2] = {0, 0};
  canvas->GetSize(size);
  const RECT all{0, 0, size[0], size[1]};
  // Starts from opaque black, so nothing from an earlier picture shows through where no record
  // draws.
  canvas->FillRect(&all, 0x000000, 255);
  for (int cookie : m_order) {
    const auto found = m_layers.find(cookie);
    // A cookie reported only with kind 0 has no entry yet and is passed over.
    if (found == m_layers.end()) continue;
    for (const Kept& k : found->second) {
      if (k.drawer == m_fillDrawer) {
        m_fillDrawer->DrawRecord(canvas, k.record.data());
      } else {
        ImageDrawParams params;
        // The kept bytes are copied into a proper structure first, because a byte vector does not
        // promise its alignment. For these pairs the drawer pointer is the image itself.
        std::memcpy(&params, k.record.data(), sizeof(params));
        m_imageDrawer->DrawImage(canvas, static_cast<IImageObject*>(k.drawer), &params);
      }
    }
  }
}

}  // namespace OrvicTest
