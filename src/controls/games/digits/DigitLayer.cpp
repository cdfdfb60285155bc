#include "controls/games/digits/DigitLayer.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <limits>

#include "orvic/IPropertySet.h"
#include "platform/User.h"

namespace Orvic {
namespace {

bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// An unsigned property as the 32-bit value it stands for.
int ReadUnsignedAsInt(IPropertySet* set, std::uint32_t id) {
  return static_cast<int>(static_cast<std::uint32_t>(set->GetDWord(id, 0)));
}

}  // namespace

DigitLayer::DigitLayer() {
  // Before the strip ever gets an owner: with one it would start playing its frames.
  if (m_strip) m_strip->DisablePlay();
}

DigitLayer::~DigitLayer() {
  if (m_strip) m_strip->SetOwner(nullptr, nullptr);
}

void DigitLayer::OnAttached() {
  if (!m_strip) return;
  if (GetOwner() == nullptr)
    m_strip->SetOwner(nullptr, nullptr);
  else
    m_strip->SetOwner(GetOwner(), GetInnerHost());
}

BOOL DigitLayer::InvalidateRect(const RECT* rect) {
  return m_bDrawing ? 0 : TVisualElementHostImpl::InvalidateRect(rect);
}

BOOL DigitLayer::InvalidateElement(IVisualElement* element) {
  return m_bDrawing ? 0 : TVisualElementHostImpl::InvalidateElement(element);
}

// ---------------------------------------------------------------------------------------
// Number, properties and size
// ---------------------------------------------------------------------------------------

void DigitLayer::SetNumber(int number) {
  m_nNumber = number;
  UpdateSize();
}

void DigitLayer::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(kPropDigitNumber) != 0) m_nNumber = set->GetInt(kPropDigitNumber, 0);
  if (set->HasDWord(kPropDigitPlaces) != 0) m_nPlaces = ReadUnsignedAsInt(set, kPropDigitPlaces);
  if (set->HasDWord(kPropDigitSpace) != 0) m_nDigitSpace = ReadUnsignedAsInt(set, kPropDigitSpace);
  if (set->HasInt(kPropDigitZeroShow) != 0) m_bZeroShow = set->GetInt(kPropDigitZeroShow, 0);
  if (set->HasString(kPropDigitImage) != 0) {
    const wchar_t* path = set->GetStringPtr(kPropDigitImage);
    if (path != nullptr && std::wcslen(path) <= static_cast<std::size_t>(kDigitImageChars)) LoadStrip(path);
  }
  UpdateSize();
}

void DigitLayer::LoadStrip(const wchar_t* path) {
  if (!m_strip) return;
  m_strip->LoadImage(path);
  // A path that does not load leaves the strip as it was: its kind follows what it holds.
  const int frames = m_strip->GetFrameCount();
  m_nStripMode = frames == kDigitUnsignedFrames ? kDigitStripUnsigned
                 : frames == kDigitSignedFrames ? kDigitStripSigned
                                                : kDigitStripNone;
}

int DigitLayer::DigitCount() const {
  // A place count the 32-bit value makes negative counts as automatic.
  int n = m_nPlaces;
  if (n < 0) {
    n = 1;
    for (int v = m_nNumber / 10; v != 0 && n < kDigitPlacesMax; v /= 10) ++n;
  }
  n = std::min(n, kDigitPlacesMax);
  if (m_nStripMode == kDigitStripSigned && m_nNumber != 0) ++n;
  return n;
}

std::int64_t DigitLayer::Pitch() const {
  const std::int64_t d = m_strip ? m_strip->GetWidth() : 0;
  return d + m_nDigitSpace;
}

void DigitLayer::UpdateSize() {
  m_nHeight = m_strip ? m_strip->GetHeight() : 0;
  const std::int64_t width = static_cast<std::int64_t>(DigitCount()) * Pitch() - m_nDigitSpace;
  m_nWidth = static_cast<int>(std::clamp<std::int64_t>(width, 0, std::numeric_limits<int>::max()));
  ReportBounds();
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

int DigitLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (IsShown() == 0 || canvas == nullptr || m_nStripMode == kDigitStripNone || !m_strip) return 0;
  const std::int64_t rightX = static_cast<std::int64_t>(x) + m_nWidth - m_strip->GetWidth();
  m_bDrawing = true;
  if (m_nStripMode == kDigitStripUnsigned)
    DrawUnsigned(canvas, rightX, y, clip);
  else
    DrawSigned(canvas, rightX, y, clip);
  m_bDrawing = false;
  return 1;
}

void DigitLayer::DrawDigit(Orvic::IPellCanvas* canvas, std::int64_t px, int y, const RECT* clip, int frame) {
  if (frame < 0 || frame >= m_strip->GetFrameCount()) return;
  const std::int64_t right = px + m_strip->GetWidth();
  const std::int64_t bottom = static_cast<std::int64_t>(y) + m_strip->GetHeight();
  if (!FitsInt(px) || !FitsInt(right) || !FitsInt(bottom)) return;
  RECT area{static_cast<LONG>(px), y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
  if (clip != nullptr && plat::IntersectRect(&area, &area, clip) == 0) return;
  m_strip->SetCurrentFrame(frame);
  m_strip->Draw(canvas, static_cast<int>(px), y, &area);
}

void DigitLayer::DrawUnsigned(Orvic::IPellCanvas* canvas, std::int64_t rightX, int y, const RECT* clip) {
  if (m_nNumber == 0) {
    DrawDigit(canvas, rightX, y, clip, 0);
    return;
  }
  const int n = DigitCount();
  const std::int64_t pitch = Pitch();
  std::int64_t v = m_nNumber;
  for (int place = 0; place < n; ++place) {
    const std::int64_t q = v / 10;
    const int r = static_cast<int>(v % 10);
    // A negative number's digits are negative: they are not drawn.
    if (q != 0 || r != 0)
      DrawDigit(canvas, rightX - place * pitch, y, clip, r);
    else if (m_bZeroShow != 0)
      DrawDigit(canvas, rightX - place * pitch, y, clip, 0);
    v = q;
  }
}

void DigitLayer::DrawSigned(Orvic::IPellCanvas* canvas, std::int64_t rightX, int y, const RECT* clip) {
  if (m_nNumber == 0) {
    DrawDigit(canvas, rightX, y, clip, kDigitPositiveSign + 1);
    return;
  }
  const int sign = m_nNumber < 0 ? kDigitNegativeSign : kDigitPositiveSign;
  // The magnitude in 64 bits: the most negative 32-bit number has none in 32.
  std::int64_t v = m_nNumber < 0 ? -static_cast<std::int64_t>(m_nNumber) : m_nNumber;
  const int n = DigitCount();
  const std::int64_t pitch = Pitch();
  for (int place = 0; place < n; ++place) {
    const std::int64_t q = v / 10;
    const int r = static_cast<int>(v % 10);
    const std::int64_t px = rightX - place * pitch;
    if (q != 0 || r != 0) {
      DrawDigit(canvas, px, y, clip, sign + 1 + r);
    } else if (m_bZeroShow != 0 && place != n - 1) {
      DrawDigit(canvas, px, y, clip, sign + 1);
    } else {
      DrawDigit(canvas, px, y, clip, sign);
      return;
    }
    v = q;
  }
}

}  // namespace Orvic
