/*
 * Runs the slide show as a small state machine driven by clock ticks and draws whatever the state
 * calls for. Play starts a transition in or out, OnUIClock moves between the states by elapsed
 * time, and Draw reads the same state, phase start and effect to paint. The current and next
 * images are positions in the text-ordered map, not pointers, so a position that names no image
 * simply draws nothing. The map holds raw element pointers that the layer owns and releases
 * through the factory.
 */
#include "controls/games/transition/TransitionLayer.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "controls/games/LayerSetup.h"
#include "controls/games/transition/TransitionEffects.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/ModuleRandom.h"

namespace Orvic {

// Plain wstring order differs where wchar_t has 32 bits: U+10000 sorts before U+FF5E here, because
// its first UTF-16 unit is 0xD800. The map also uses this order to find duplicates, so it must
// stay consistent.
bool Utf16TextLess::operator()(const std::wstring& a, const std::wstring& b) const {
  return plat::WideToUtf16(a) < plat::WideToUtf16(b);
}

TransitionLayer::TransitionLayer() = default;

// After Uninit the map is already empty, so nothing is released twice.
TransitionLayer::~TransitionLayer() { ReleaseImages(); }

void TransitionLayer::Uninit() {
  ReleaseImages();
  m_nCurrent = kTransitionNoImage;
  m_nNext = kTransitionNoImage;
  m_nState = kTransitionIdle;
  m_bListenOnNextClock = false;
  Clock().Leave();
}

// ---------------------------------------------------------------------------------------
// The image list
// ---------------------------------------------------------------------------------------

IAnimatedElement* TransitionLayer::GetImage(int index) const {
  if (index < 0 || index >= GetImageCount()) return nullptr;
  // Walks the map from its start, so the cost grows with the index; adding or removing a text can
  // shift the positions behind it.
  return std::next(m_images.begin(), index)->second;
}

std::wstring TransitionLayer::GetImageText(int index) const {
  if (index < 0 || index >= GetImageCount()) return {};
  return std::next(m_images.begin(), index)->first;
}

void TransitionLayer::AddImage(const wchar_t* text) {
  if (text == nullptr || m_images.find(text) != m_images.end()) return;
  TOrvicPtr<IAnimatedElement> image;
  if (!image) return;
  image->DisablePlay();
  // A failed load releases the element with the reference.
  if (image->LoadImage(text) == 0) return;
  // Detach hands the reference to the map, so whatever drops an entry must release its element.
  m_images.emplace(text, image.Detach());
  Redraw();
}

void TransitionLayer::RemoveImage(const wchar_t* text) {
  if (text == nullptr) return;
  const auto found = m_images.find(text);
  if (found == m_images.end()) return;
  IAnimatedElement* image = found->second;
  // Erased before the release, so the map never holds a pointer to a released element.
  m_images.erase(found);
  ReleaseThroughFactory(static_cast<IComponent*>(image));
  Redraw();
}

void TransitionLayer::ReleaseImages() {
  ImageMap images;
  // The member is emptied first, so code reached during the releases finds no old entries.
  images.swap(m_images);
  for (auto& [text, image] : images) ReleaseThroughFactory(static_cast<IComponent*>(image));
}

void TransitionLayer::SetSize(int width, int height) {
  m_nWidth = std::max(width, 0);
  m_nHeight = std::max(height, 0);
  for (auto& [text, image] : m_images) image->SetDrawMode(kPictureDrawNatural, m_nWidth, m_nHeight);
  ReportBounds();
}

void TransitionLayer::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(kPropTransitionIntervalTime) != 0) m_nInterval = set->GetInt(kPropTransitionIntervalTime, 0);
  // The registry stores "ShowTime" as an integer; a host's set may carry the unsigned kind.
  if (set->HasDWord(kPropTransitionShowTime) != 0)
    m_nShowTime = static_cast<std::uint32_t>(set->GetDWord(kPropTransitionShowTime, 0) & 0xFFFFFFFFu);
  else if (set->HasInt(kPropTransitionShowTime) != 0)
    m_nShowTime = static_cast<std::uint32_t>(set->GetInt(kPropTransitionShowTime, 0));
  if (set->HasString(kPropTransitionContent) == 0) return;
  // A text too long for the buffer reads as empty: the list is emptied all the same. The
  // indices are kept; they may name other images now, or none.
  std::wstring text;
  ReadLimitedString(set, kPropTransitionContent, kTransitionContentChars - 1, &text);
  ReleaseImages();
  std::wstring_view rest = text;
  while (!rest.empty()) {
    // A missing separator gives npos, which min turns into the rest of the text. "a;;b" adds a,
    // skips the empty part and then adds b.
    const std::size_t end = std::min(rest.find(kTransitionContentSeparator), rest.size());
    if (end > 0) AddImage(std::wstring(rest.substr(0, end)).c_str());
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  Redraw();
}

// ---------------------------------------------------------------------------------------
// The show
// ---------------------------------------------------------------------------------------

void TransitionLayer::ChooseEffect() { m_nEffect = DrawModuleRandom() % kTransitionEffectCount + 1; }

void TransitionLayer::Redraw() {
  if (GetHost() != nullptr) GetHost()->InvalidateElement(this);
}

void TransitionLayer::Play(int flag) {
  if (flag != 0) {
    // The clock is fetched only when none is held; a later change of scene is handled in
    // OnAttached.
    if (Clock().GetClock() == nullptr && GetOwner() != nullptr) Clock().SetClock(GetOwner()->GetUIClock());
    Clock().Listen();
    m_nState = kTransitionIn;
    m_nNext = 0;
  } else {
    m_nState = kTransitionOut;
    // With no next image the incoming pieces draw nothing, so the current image is wiped away to
    // the background.
    m_nNext = kTransitionNoImage;
  }
  m_nPhaseStart = plat::GetTickCount();
  ChooseEffect();
}

void TransitionLayer::OnAttached() {
  // Until the first start the layer holds no clock: the start fetches it.
  if (Clock().GetClock() == nullptr && !m_bListenOnNextClock) return;
  IUIClock* clock = GetOwner() != nullptr ? GetOwner()->GetUIClock() : nullptr;
  if (clock == Clock().GetClock()) return;
  // Read before SetClock, which leaves the old clock. The flag stays set through a scene without a
  // clock until one arrives.
  m_bListenOnNextClock = m_bListenOnNextClock || Clock().IsListening();
  Clock().SetClock(clock);
  if (clock != nullptr && m_bListenOnNextClock) {
    m_bListenOnNextClock = false;
    Clock().Listen();
  }
}

void TransitionLayer::OnUIClock() {
  if (GetHost() == nullptr) return;
  const DWORD now = plat::GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 gives 512
  // ms.
  const DWORD elapsed = now - m_nPhaseStart;
  switch (m_nState) {
    case kTransitionShowing:
      // Nothing follows while there is no image: the show waits here.
      if (m_images.empty() || elapsed <= static_cast<DWORD>(m_nInterval)) return;
      // The interval counts from here and is not restarted when the transition ends: 6000 ms with
      // a 2000 ms transition leaves about 4000 ms at rest.
      m_nPhaseStart = now;
      m_nState = kTransitionIn;
      // Wraps to the first image after the last; the empty check above also keeps this from
      // dividing by zero. A single image passes to itself.
      m_nNext = (m_nCurrent + 1) % GetImageCount();
      ChooseEffect();
      Redraw();
      return;
    case kTransitionIn:
      if (elapsed > m_nShowTime) {
        m_nState = kTransitionShowing;
        // The phase start is kept on purpose of the interval count; only the current image
        // changes.
        m_nCurrent = m_nNext;
      }
      Redraw();
      return;
    case kTransitionOut:
      if (elapsed > m_nShowTime) {
        m_nState = kTransitionIdle;
        m_nCurrent = kTransitionNoImage;
        m_nNext = kTransitionNoImage;
        // Once idle, no tick is needed until the next Play listens again.
        Clock().Leave();
      }
      Redraw();
      return;
    default:
      return;
  }
}

double TransitionLayer::Progress() const {
  // Avoids a division by zero and shows the finished transition at once.
  if (m_nShowTime == 0) return 1.0;
  const DWORD elapsed = plat::GetTickCount() - m_nPhaseStart;
  // Ticks can come late, so the ratio is capped: 500 of 2000 ms gives 0.25, 2100 ms gives 1.
  return std::min(static_cast<double>(elapsed) / static_cast<double>(m_nShowTime), 1.0);
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

int TransitionLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (IsShown() == 0 || canvas == nullptr) return 0;
  switch (m_nState) {
    case kTransitionShowing: {
      const RECT whole{x, y, x + m_nWidth, y + m_nHeight};
      DrawImage(canvas, x, y, m_nCurrent, clip != nullptr ? *clip : whole);
      break;
    }
    case kTransitionIn:
    case kTransitionOut:
      DrawEffect(canvas, x, y, clip);
      break;
    default:
      break;
  }
  return 1;
}

void TransitionLayer::DrawEffect(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  TransitionPiece pieces[kTransitionMaxPieces];
  const int count = GetTransitionPieces(m_nEffect, m_nWidth, m_nHeight, Progress(), pieces);
  for (int i = 0; i < count; ++i) {
    RECT area = pieces[i].rect;
    // The pieces are in layer coordinates, while the clip and the images use canvas coordinates.
    plat::OffsetRect(&area, x, y);
    if (clip != nullptr && plat::IntersectRect(&area, &area, clip) == 0) continue;
    // Each piece draws its image at the same centred place and only the visible area differs, so
    // the images stand still while the edge moves.
    DrawImage(canvas, x, y, pieces[i].incoming ? m_nNext : m_nCurrent, area);
  }
}

void TransitionLayer::DrawImage(Orvic::IPellCanvas* canvas, int x, int y, int index, const RECT& area) {
  IAnimatedElement* image = GetImage(index);
  if (image == nullptr) return;
  const int width = image->GetWidth();
  const int height = image->GetHeight();
  // An image larger than the layer gets a negative offset: 400 in a layer of 300 starts at x - 50,
  // and the area cuts off both sides.
  const int left = x + (m_nWidth - width) / 2;
  const int top = y + (m_nHeight - height) / 2;
  const RECT own{left, top, left + width, top + height};
  RECT drawn{};
  // Limits drawing to the image's own rectangle and skips images that the area misses altogether.
  if (plat::IntersectRect(&drawn, &own, &area) == 0) return;
  image->Draw(canvas, left, top, &drawn);
}

}  // namespace Orvic
