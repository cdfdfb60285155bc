/*
 * Draws an integer from a strip of digit frames and works out the size it takes. A new number or
 * property set ends in UpdateSize, which derives the extent from the strip, the place count and
 * the space; Draw starts from that stored width and walks the digits from right to left. The
 * strip's frame count fixes its kind, which decides whether a sign place is counted and which
 * drawing path runs. Horizontal positions stay in 64 bits until they are known to fit an int.
 */
#include "controls/games/digits/DigitLayer.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <limits>

#include "orvic/IPropertySet.h"
#include "platform/User.h"

namespace Orvic {
namespace {

bool DigitFitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// An unsigned property as the 32-bit value it stands for.
int DigitReadUnsigned(IPropertySet* set, std::uint32_t id) {
  return static_cast<int>(static_cast<std::uint32_t>(set->GetDWord(id, 0)));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Number, properties and size
// ---------------------------------------------------------------------------------------

void DigitLayer::SetNumber(int number) {
  m_nNumber = number;
  UpdateSize();
}

// A property missing from the set keeps its current value, and a path that is null or longer than
// kDigitImageChars leaves the strip alone. UpdateSize comes last because the number, places, space
// and strip all feed it.
void DigitLayer::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(kPropDigitNumber) != 0) m_nNumber = set->GetInt(kPropDigitNumber, 0);
  if (set->HasDWord(kPropDigitPlaces) != 0) m_nPlaces = DigitReadUnsigned(set, kPropDigitPlaces);
  if (set->HasDWord(kPropDigitSpace) != 0) m_nDigitSpace = DigitReadUnsigned(set, kPropDigitSpace);
  if (set->HasInt(kPropDigitZeroShow) != 0) m_bZeroShow = set->GetInt(kPropDigitZeroShow, 0);
  if (set->HasString(kPropDigitImage) != 0) {
    const wchar_t* path = set->GetStringPtr(kPropDigitImage);
    if (path != nullptr && std::wcslen(path) <= static_cast<std::size_t>(kDigitImageChars)) LoadStrip(path);
  }
  UpdateSize();
}

// Does not measure: the caller has to run UpdateSize afterwards, since both the digit size and the
// sign place can change here.
void DigitLayer::LoadStrip(const wchar_t* path) {
  IAnimatedElement* strip = GetStrip();
  if (strip == nullptr) return;
  strip->LoadImage(path);
  // A path that does not load leaves the strip as it was: its kind follows what it holds.
  const int frames = strip->GetFrameCount();
  m_nStripMode = frames == kDigitUnsignedFrames ? kDigitStripUnsigned
                 : frames == kDigitSignedFrames ? kDigitStripSigned
                                                : kDigitStripNone;
}

int DigitLayer::DigitCount() const {
  // A place count the 32-bit value makes negative counts as automatic.
  int n = m_nPlaces;
  if (n < 0) {
    n = 1;
    // Counts decimal digits by division: 450 gives 45, 4, then 0, so n is 3. Zero counts as one
    // digit.
    for (int v = m_nNumber / 10; v != 0 && n < kDigitPlacesMax; v /= 10) ++n;
  }
  n = std::min(n, kDigitPlacesMax);
  // The sign takes a place of its own on top of the limit; zero is drawn without one.
  if (m_nStripMode == kDigitStripSigned && m_nNumber != 0) ++n;
  return n;
}

std::int64_t DigitLayer::Pitch() const {
  const std::int64_t d = GetStrip() != nullptr ? GetStrip()->GetWidth() : 0;
  return d + m_nDigitSpace;
}

void DigitLayer::UpdateSize() {
  m_nHeight = GetStrip() != nullptr ? GetStrip()->GetHeight() : 0;
  // No space follows the last digit: three digits 20 wide with a space of 5 give 3 * 25 - 5 = 70.
  // Zero places would give -5, which is held to 0.
  const std::int64_t width = static_cast<std::int64_t>(DigitCount()) * Pitch() - m_nDigitSpace;
  m_nWidth = static_cast<int>(std::clamp<std::int64_t>(width, 0, std::numeric_limits<int>::max()));
  ReportBounds();
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

int DigitLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (IsShown() == 0 || canvas == nullptr || m_nStripMode == kDigitStripNone || GetStrip() == nullptr) return 0;
  // Left edge of the rightmost digit: in that 70 wide layer it is x + 50, and the next places fall
  // at x + 25 and x.
  const std::int64_t rightX = static_cast<std::int64_t>(x) + m_nWidth - GetStrip()->GetWidth();
  WhileDrawing([&] {
    if (m_nStripMode == kDigitStripUnsigned)
      DrawUnsigned(canvas, rightX, y, clip);
    else
      DrawSigned(canvas, rightX, y, clip);
  });
  return 1;
}

void DigitLayer::DrawDigit(Orvic::IPellCanvas* canvas, std::int64_t px, int y, const RECT* clip, int frame) {
  IAnimatedElement* strip = GetStrip();
  if (frame < 0 || frame >= strip->GetFrameCount()) return;
  const std::int64_t right = px + strip->GetWidth();
  const std::int64_t bottom = static_cast<std::int64_t>(y) + strip->GetHeight();
  // A digit whose edges leave the int range is skipped, as narrowing would put it somewhere else.
  if (!DigitFitsInt(px) || !DigitFitsInt(right) || !DigitFitsInt(bottom)) return;
  RECT area{static_cast<LONG>(px), y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
  if (clip != nullptr && plat::IntersectRect(&area, &area, clip) == 0) return;
  strip->SetCurrentFrame(frame);
  strip->Draw(canvas, static_cast<int>(px), y, &area);
}

void DigitLayer::DrawUnsigned(Orvic::IPellCanvas* canvas, std::int64_t rightX, int y, const RECT* clip) {
  // Zero needs its own branch: in the loop q and r would both be 0, and nothing would appear
  // without m_bZeroShow.
  if (m_nNumber == 0) {
    DrawDigit(canvas, rightX, y, clip, 0);
    return;
  }
  const int n = DigitCount();
  const std::int64_t pitch = Pitch();
  std::int64_t v = m_nNumber;
  // Lowest digit first. For 105 the middle 0 is drawn because q is still 1; with five places the
  // two zeros in front depend on m_bZeroShow.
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
    // With m_bZeroShow, -42 in four places has n = 5: 2, 4, two zeros, then the sign in the last
    // place. Without it the sign comes straight after the 4 and ends the walk.
    if (q != 0 || r != 0) {
      // The digits 0 to 9 follow their sign's frame in the strip, hence the + 1.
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
