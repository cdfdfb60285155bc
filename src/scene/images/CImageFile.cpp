/*
 * Keeps one image with a source rectangle, taken from a path, an id, raw pixels or a provider, and
 * prepares the values it is drawn with. A new image comes in after Unload has let the old one go,
 * and Recompute then derives the size and builds m_params afresh; the setters write single values
 * into m_params, so they belong after a load. Multi-frame images run on a cached player tied to
 * the image and the owner's clock, which Unload and a change of owner detach. An image from a
 * shared load is exchanged for an own one, if the file still loads, before it is altered.
 */
#include "scene/images/CImageFile.h"

#include <charconv>
#include <cwchar>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IScene.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "runtime/component/CachedCast.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/images/CZUBImageCreator.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// The identity hash continued over more units.
template <class Unit>
std::uint32_t ContinueIdentityHash(std::uint32_t hash, std::basic_string_view<Unit> units) {
  for (const Unit unit : units) {
    // Rotates the hash left by 19 bits and adds the unit: "a" gives 97, and "ab" gives 97 * 2^19 +
    // 98 = 50856034. The hash is the only state carried on, so a text may be fed in pieces.
    hash = ((hash << 19) | (hash >> 13)) + static_cast<std::uint16_t>(unit);
  }
  return hash;
}

// The identity hash of the file followed by the rectangle's four numbers in decimal, as one
// text would give it; built without the text.
std::uint32_t HashFileAndRect(std::wstring_view file, const RECT& rect) {
  // For "a.png" and {0, 0, 32, 16} the result equals HashImageIdentity of "a.png003216"; no
  // separators go in.
  std::uint32_t hash = ContinueIdentityHash(0, file);
  for (const LONG value : {rect.left, rect.top, rect.right, rect.bottom}) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    // to_chars writes no terminator, so the length comes from the end pointer it returns.
    hash = ContinueIdentityHash(hash, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
  }
  return hash;
}

// The buttons of a page mostly load one picture with one cut: the last hash made is answered
// again for the same file and cut.
std::uint32_t KeptFileAndRectHash(std::wstring_view file, const RECT& rect) {
  struct Kept {
    std::wstring file;
    RECT rect{};
    std::uint32_t hash = 0;
    bool valid = false;
  };
  // One entry per thread, so no lock is needed. The valid flag keeps the fresh entry, with its
  // empty name and zero rectangle, from being taken for a hash already made.
  thread_local Kept kept;
  if (kept.valid && plat::EqualRect(&kept.rect, &rect) != 0 && file == kept.file) return kept.hash;
  const std::uint32_t hash = HashFileAndRect(file, rect);
  try {
    kept.file.assign(file);
    kept.rect = rect;
    kept.hash = hash;
    kept.valid = true;
  } catch (const std::bad_alloc&) {
    // Only the kept entry is lost when the name cannot be copied; the hash is already made and is
    // still returned.
    kept.valid = false;
  }
  return hash;
}

bool IsEmptyRect(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Up to three numbers separated by ";"; missing or unreadable ones are 0.
void ParseFactors(const wchar_t* text, float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = 0.0f;
  const wchar_t* cursor = text;
  for (int i = 0; i < 3 && cursor != nullptr; ++i) {
    // An empty field reads as 0 because the number reader stops at the separator: "1.5;;2" gives
    // 1.5, 0 and 2.
    out[i] = std::wcstof(cursor, nullptr);
    cursor = std::wcschr(cursor, L';');
    if (cursor != nullptr) ++cursor;
  }
}

}  // namespace

std::uint32_t HashImageIdentity(const std::wstring& text) { return ContinueIdentityHash<wchar_t>(0, text); }

// Only the region is deleted here; the image goes back to the creator in Unload, which Uninit
// calls.
CImageFile::~CImageFile() { DeleteRegion(); }

void CImageFile::Uninit() {
  Stop();
  Unload();
}

// ---------------------------------------------------------------------------------------
// Image and source rectangle
// ---------------------------------------------------------------------------------------

RECT CImageFile::WholeImage() const {
  if (m_pImage == nullptr) return RECT{};
  return RECT{0, 0, m_pImage->GetWidth(), m_pImage->GetHeight()};
}

bool CImageFile::IsValidSource(const RECT& rect) const {
  if (m_pImage == nullptr) return false;
  // Right and bottom are exclusive and may equal the image size: in a 64 x 32 image {32, 0, 64,
  // 32} passes and {32, 0, 65, 32} does not. The all-zero rectangle fails too, which is how a path
  // without a suffix comes to show the whole image.
  return rect.left >= 0 && rect.top >= 0 && rect.right >= 1 && rect.bottom >= 1 && rect.left < rect.right &&
         rect.top < rect.bottom && rect.right <= m_pImage->GetWidth() && rect.bottom <= m_pImage->GetHeight();
}

void CImageFile::DeleteRegion() {
  if (m_hRegion == nullptr) return;
  plat::DeleteObject(m_hRegion);
  m_hRegion = nullptr;
}

void CImageFile::Unload() {
  // The player was given this image in Init, so it is stopped before the image is released.
  // Clearing m_pPlayer below makes the next Play call Init again with the new image.
  Stop();
  // The player stays cached for the next multi-frame image.
  m_pPlayer = nullptr;
  DeleteRegion();
  if (m_pImage != nullptr && m_creator) m_creator->ReleaseImage(m_pImage);
  m_pImage = nullptr;
  m_bSharedImage = false;
  // The size becomes 0 as no image is held now. m_rcSource itself is left alone: the loaders set
  // it afterwards, and CopyTo relies on it staying.
  Recompute();
  m_strPath.clear();
}

IImageObject* CImageFile::LoadFileImage(const std::wstring& file, bool& shared) {
  shared = false;
  const BOOL mode = Is3DMode() ? 1 : 0;
  // A shared image is asked for only while no colour key is set, since the key is written into the
  // image itself. With another kind of creator the cast gives null and the plain load is used. The
  // caller must have checked m_creator.
  auto* sharing = m_crTransColor == Orvic::kNoTransColor ? CachedDynamicCast<CZUBImageCreator>(m_creator.Get()) : nullptr;
  return sharing != nullptr ? sharing->LoadSharedImage(file.c_str(), mode, shared)
                            : m_creator->LoadImage(file.c_str(), mode);
}

// To be called before anything that changes the image. It loads the file again from m_strPath and
// releases the shared image only once the own one is there.
void CImageFile::OwnImage() {
  if (!m_bSharedImage || m_pImage == nullptr || !m_creator) return;
  IImageObject* own = m_creator->LoadImage(m_strPath.c_str(), Is3DMode() ? 1 : 0);
  // A file gone since the batch loaded it leaves the shared image in place.
  if (own == nullptr) return;
  m_creator->ReleaseImage(m_pImage);
  m_pImage = own;
  m_bSharedImage = false;
  // The file may hold a smaller picture by now; a cut that no longer fits gives way to the whole
  // image.
  if (!IsValidSource(m_rcSource)) SetSource(WholeImage());
}

// Must run after each change of image or source. A source of {10, 5, 42, 21} gives 32 x 16, an
// empty one the size of the whole image. Of the values set earlier only alpha and frame are
// carried over; insets, factors, mix effect and identity hash are reset and have to be written
// again afterwards.
void CImageFile::Recompute() {
  m_nWidth = 0;
  m_nHeight = 0;
  if (m_pImage != nullptr) {
    const RECT shown = IsEmptyRect(m_rcSource) ? WholeImage() : m_rcSource;
    m_nWidth = shown.right - shown.left;
    m_nHeight = shown.bottom - shown.top;
  }
  m_params = ImageDrawParams{};
  m_params.alpha = GetAlpha();
  m_params.frame = m_nCurrentFrame;
  m_params.color = kImageNoColor;
  m_params.mixEffect = kImageMixPlain;
  m_params.destWidth = m_nWidth;
  m_params.destHeight = m_nHeight;
  ReportBounds();
}

BOOL CImageFile::LoadImage(const wchar_t* path) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || path == nullptr || path[0] == L'\0') return 0;
  const std::wstring_view text(path);
  const std::size_t mark = text.find(L'?');
  const std::wstring_view file = text.substr(0, mark);
  RECT requested{};
  if (mark != std::wstring_view::npos) {
    const std::wstring suffix(text.substr(mark + 1));
    // A suffix that does not fit the buffer is not read at all: the whole image is shown.
    if (suffix.size() < static_cast<std::size_t>(Orvic::kImageSuffixChars)) {
      // The values start at 0, so a suffix with too few numbers, such as "0,0,32", leaves bottom
      // at 0; IsValidSource refuses that below and the whole image is shown.
      int values[4] = {};
      ScanLayoutNumbers(suffix, values, 4);
      requested = RECT{values[0], values[1], values[2], values[3]};
    }
  }
  // For the file already held only the cut changes and nothing is loaded.
  if (file != m_strPath) {
    // The new picture is loaded before the one held is let go: a path that does not load
    // leaves the element as it was.
    std::wstring fileText(file);
    bool shared = false;
    IImageObject* image = m_creator ? LoadFileImage(fileText, shared) : nullptr;
    if (image == nullptr) return 0;
    // Unload clears the path and the shared flag as well as the image, so the new values are
    // stored after it.
    Unload();
    m_pImage = image;
    m_bSharedImage = shared;
    m_strPath = std::move(fileText);
    if (m_crTransColor != Orvic::kNoTransColor) m_pImage->SetColorKey(m_crTransColor);
  }
  SetSource(IsValidSource(requested) ? requested : WholeImage());
  // The hash is made from the source really in use, not the one asked for, and goes into m_params
  // last because SetSource has just rebuilt the record.
  m_nKeyHash = KeptFileAndRectHash(file, m_rcSource);
  m_params.identityHash = m_nKeyHash;
  return 1;
}

BOOL CImageFile::LoadImageById(int id) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  // Unlike in LoadImage, the old image goes first: an id that does not load leaves the element
  // empty. The path stays cleared, so a later LoadImage with a file name loads it anew.
  Unload();
  m_pImage = m_creator ? m_creator->LoadImageById(id, Is3DMode() ? 1 : 0) : nullptr;
  m_rcSource = WholeImage();
  Recompute();
  return m_pImage != nullptr ? 1 : 0;
}

BOOL CImageFile::UnloadImage() {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  // Saved first because Unload clears the path. A second call in a row saves an empty path, and
  // ReloadImage then has nothing to load.
  m_strSavedPath = m_strPath;
  m_rcSavedSource = m_rcSource;
  Unload();
  return 1;
}

BOOL CImageFile::ReloadImage() {
  // The saved path has no suffix: the saved cut goes back on as one.
  std::wstring path = m_strSavedPath;
  if (!path.empty() && !IsEmptyRect(m_rcSavedSource)) {
    // A saved "a.png" with {0, 0, 32, 16} becomes "a.png?0,0,32,16", the form LoadImage takes
    // apart. The answer is 1 whether or not the load succeeds.
    path += L"?" + std::to_wstring(m_rcSavedSource.left) + L"," + std::to_wstring(m_rcSavedSource.top) + L"," +
            std::to_wstring(m_rcSavedSource.right) + L"," + std::to_wstring(m_rcSavedSource.bottom);
  }
  LoadImage(path.c_str());
  return 1;
}

BOOL CImageFile::CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) {
  ComponentCallGuard guard(this);
  // Refused arguments leave the held image in place; after this check it is let go, even if the
  // creator then makes nothing.
  if (!guard.Entered() || bits == nullptr || width == 0 || height == 0) return 0;
  Unload();
  m_pImage = m_creator ? m_creator->CreateImage(bits, width, height, bitsPerPixel, pitch, flag, Is3DMode() ? 1 : 0)
                       : nullptr;
  m_rcSource = WholeImage();
  Recompute();
  return m_pImage != nullptr ? 1 : 0;
}

BOOL CImageFile::SetSourceRect(RECT rect) {
  if (!IsValidSource(rect)) return 0;
  SetSource(rect);
  return 1;
}

// Does not check the rectangle; callers pass one that IsValidSource accepted or the whole image.
void CImageFile::SetSource(const RECT& rect) {
  // The region is cut from the source: another cut needs another region.
  if (!plat::EqualRect(&rect, &m_rcSource)) DeleteRegion();
  m_rcSource = rect;
  Recompute();
}

void CImageFile::GetSourceRect(RECT* out) {
  if (out != nullptr) *out = m_rcSource;
}

void CImageFile::SetDrawMode(int mode, int width, int height) {
  m_nDrawMode = mode;
  if (mode == kPictureDrawNatural) {
    // Natural size ignores the width and height given. Without an image the earlier draw size
    // stays.
    if (m_pImage != nullptr) {
      m_nDrawWidth = m_nWidth;
      m_nDrawHeight = m_nHeight;
    }
    return;
  }
  m_nDrawWidth = width;
  m_nDrawHeight = height;
}

void CImageFile::GetDrawSize(int out[2]) {
  if (out == nullptr) return;
  // In natural mode the current size is answered, not the stored one, so it follows a later load
  // or cut.
  out[0] = m_nDrawMode == kPictureDrawNatural ? m_nWidth : m_nDrawWidth;
  out[1] = m_nDrawMode == kPictureDrawNatural ? m_nHeight : m_nDrawHeight;
}

BOOL CImageFile::Scale(float factor) {
  int size[2] = {};
  GetDrawSize(size);
  // Written as a negated comparison so that a NaN factor is refused too. Scaling starts from the
  // current draw size and cuts fractions off: 33 scaled twice by 0.5 gives 16, then 8.
  if (!(factor > 0.0f) || size[0] <= 0 || size[1] <= 0) return 0;
  SetDrawMode(kPictureDrawStretch, static_cast<int>(factor * static_cast<float>(size[0])),
              static_cast<int>(factor * static_cast<float>(size[1])));
  Recompute();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Record values
// ---------------------------------------------------------------------------------------

void CImageFile::SetAlpha(int alpha) {
  // The stored alpha is what Recompute reads back through GetAlpha; the record is also updated at
  // once, so no rebuild is needed.
  StoreAlpha(alpha);
  m_params.alpha = static_cast<BYTE>(alpha & 0xFF);
}

void CImageFile::SetMixEffect(int effect, DWORD color) {
  m_params.mixEffect = effect;
  m_params.color = color;
}

void CImageFile::SetImageParams(int a, int b, int c) {
  m_params.paramA = a;
  m_params.paramB = b;
  m_params.paramC = c;
}

void CImageFile::SetPendingFlag(BOOL pending) {
  const bool value = pending != 0;
  if (value == m_bPending) return;
  m_bPending = value;
  m_params.pending = value ? 1 : 0;
}

void CImageFile::SetInsets(int inset1, int inset2, int inset3, float insetFloat) {
  m_params.inset1 = inset1;
  m_params.inset2 = inset2;
  m_params.inset3 = inset3;
  m_params.insetFloat = insetFloat;
}

int CImageFile::ImageCall9(int a, int b, int c, float d) {
  OwnImage();
  return m_pImage != nullptr ? m_pImage->AdjustImage(a, b, c, d) : 0;
}

// ---------------------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------------------

int CImageFile::GetFrameCount() { return m_pImage != nullptr ? m_pImage->GetFrameCount() : 0; }

int CImageFile::GetFrameDelay(int index) { return m_pImage != nullptr ? m_pImage->GetFrameDelay(index) : 0; }

// Looks for the first frame whose delay equals the value, not for a frame number: with delays 100,
// 50, 50 the value 50 gives 1. Without an image the count is 0 and m_pImage is not touched.
int CImageFile::FindFrame(int value) {
  const int count = GetFrameCount();
  for (int i = 0; i < count; ++i)
    if (m_pImage->GetFrameDelay(i) == value) return i;
  return -1;
}

int CImageFile::SetCurrentFrame(int index) {
  // A refused index answers 0, the same as a change from frame 0.
  if (index < 0 || index >= GetFrameCount()) return 0;
  const int previous = m_nCurrentFrame;
  m_nCurrentFrame = index;
  m_params.frame = index;
  if (previous != index && IsShown() != 0 && GetHost() != nullptr) GetHost()->InvalidateElement(this);
  return previous;
}

void CImageFile::Play(int loops, IAnimationStopListener* listener) {
  // The owner is needed for its clock, and fewer than two frames leave nothing to play.
  if (m_bNoPlay != 0 || GetOwner() == nullptr || m_pImage == nullptr || m_pImage->GetFrameCount() < 2) return;
  if (m_pPlayer == nullptr) {
    // Each of the two player types has its own slot, so a player made once is used again when a
    // later image needs that type.
    const bool kind4 = m_pImage->GetKind() == kImageKindRemembered;
    Orvic::TCachedComponent<IFramePlayer>& slot = kind4 ? m_playerKind4 : m_playerOther;
    IFramePlayer* player = slot.GetOrCreate(kind4 ? kFramePlayerKind4Id : kFramePlayerId);
    if (player == nullptr) return;
    player->Init(this, m_pImage, GetOwner()->GetUIClock());
    m_pPlayer = player;
  }
  // The player is told only whether to loop for ever.
  m_pPlayer->Start(loops == kPlayForever ? 1 : 0, listener);
}

void CImageFile::Stop() {
  if (m_pPlayer != nullptr) m_pPlayer->Stop();
  m_nCurrentFrame = 0;
  // Frame 0 is set without asking for a redraw.
  m_params.frame = 0;
}

void CImageFile::DisablePlay() {
  m_bNoPlay = 1;
  Stop();
}

void CImageFile::SetOwner(ISceneBase* owner, IElementHost* host) {
  // Compared before the base class stores the new owner. Play comes after that call because it
  // takes the clock from GetOwner(); with a null owner it does nothing.
  if (owner != GetOwner() && m_pPlayer != nullptr) {
    // The player ticks on the old owner's clock: it leaves that clock now, while the clock is
    // alive, and the next play starts it on the new owner's.
    Stop();
    m_pPlayer->Init(this, m_pImage, nullptr);
    m_pPlayer = nullptr;
  }
  TVisualElementImpl::SetOwner(owner, host);
  if (m_bNoPlay == 0) Play(kPlayForever, nullptr);
}

// ---------------------------------------------------------------------------------------
// Properties, provider and copy
// ---------------------------------------------------------------------------------------

BOOL CImageFile::LoadFromPropertySet(IPropertySet* set) {
  // Values missing from the set keep their present state. Only alpha and the colour key make the
  // answer 1; the rest are applied without being counted.
  ComponentCallGuard guard(this);
  if (!guard.Entered() || set == nullptr) return 0;
  BOOL applied = 0;
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    SetAlpha(set->GetByte(Orvic::kPropAlpha, 0));
    applied = 1;
  }
  if (set->HasDWord(Orvic::kPropTransColor) != 0) {
    applied = 1;
    // A key given before an image is loaded is not kept.
    if (m_pImage != nullptr) {
      const auto key = static_cast<COLORREF>(set->GetDWord(Orvic::kPropTransColor, 0));
      if (key != Orvic::kNoTransColor) {
        // The key is written into the image, so a shared one is exchanged first.
        OwnImage();
        m_pImage->SetColorKey(key);
      }
      if (key != m_crTransColor) {
        // A region made under the old key no longer fits the new one.
        DeleteRegion();
        m_crTransColor = key;
      }
    }
  }
  if (set->HasDWord(Orvic::kPropRGBAlpha) != 0)
    m_params.color = static_cast<COLORREF>(set->GetDWord(Orvic::kPropRGBAlpha, 0));
  if (set->HasInt(Orvic::kPropImageOverturnMode) != 0)
    m_nOverturnMode = set->GetInt(Orvic::kPropImageOverturnMode, 0);
  if (set->HasInt(Orvic::kPropImageInset1) != 0) m_params.inset1 = set->GetInt(Orvic::kPropImageInset1, 0);
  if (set->HasInt(Orvic::kPropImageInset2) != 0) m_params.inset2 = set->GetInt(Orvic::kPropImageInset2, 0);
  if (set->HasInt(Orvic::kPropImageInset3) != 0) m_params.inset3 = set->GetInt(Orvic::kPropImageInset3, 0);
  if (set->HasFloat(Orvic::kPropImageInsetFloat) != 0)
    m_params.insetFloat = set->GetFloat(Orvic::kPropImageInsetFloat, 0);
  if (set->HasInt(Orvic::kPropMixSEffect) != 0) m_params.mixEffect = set->GetInt(Orvic::kPropMixSEffect, 0);
  if (set->HasString(Orvic::kPropImageFactors) != 0 &&
      set->GetStringLength(Orvic::kPropImageFactors) < Orvic::kImageSuffixChars) {
    wchar_t text[Orvic::kImageSuffixChars] = {};
    set->GetString(Orvic::kPropImageFactors, text, Orvic::kImageSuffixChars, 0);
    ParseFactors(text, m_params.factors);
  }
  if (set->HasDWord(Orvic::kPropImageProvider) != 0) {
    auto* provider = reinterpret_cast<IImageListData*>(set->GetDWord(Orvic::kPropImageProvider, 0));
    if (provider != m_pProvider) {
      // Kept as a plain pointer with no reference taken, so the provider must live as long as the
      // element may ask it for images.
      m_pProvider = provider;
      RefreshFromProvider();
    }
  }
  if (set->HasInt(Orvic::kPropImageProviderIndex) != 0) {
    m_nProviderIndex = set->GetInt(Orvic::kPropImageProviderIndex, 0);
    // Runs even for an unchanged index, which lets a caller fetch the provider's present image
    // again. A negative index is stored without a refresh.
    if (m_nProviderIndex >= 0) RefreshFromProvider();
  }
  // Comes after the provider steps, since a refresh rebuilds m_params and would reset the id.
  if (set->HasInt(Orvic::kPropImageRecordId) != 0) m_params.imageId = set->GetInt(Orvic::kPropImageRecordId, 0);
  if (GetOwner() != nullptr) GetOwner()->InvalidateAll();
  return applied;
}

void CImageFile::RefreshFromProvider() {
  if (m_pProvider == nullptr || !m_creator) return;
  IImageObject* image = m_pProvider->GetImage(m_nProviderIndex);
  // The same image is passed over only when the whole of it is shown; with a cut set, the
  // provider's rectangle is read again.
  if (image == nullptr || (image == m_pImage && IsEmptyRect(m_rcSource))) return;
  // The reference comes first: the same image given again survives the unload below.
  if (m_creator->AddRefImage(image) == 0) return;
  Unload();
  m_pImage = image;
  RECT source{};
  // A rectangle left empty by the provider shows the whole image, as Recompute treats an empty
  // source that way.
  m_pProvider->GetImageRect(&source, m_nProviderIndex);
  m_rcSource = source;
  Recompute();
}

void CImageFile::CopyTo(IVisualElement* other) {
  auto* target = dynamic_cast<CImageFile*>(other);
  // Copying onto itself has to stop here, as Unload below would release the very image to be
  // copied.
  if (target == nullptr || target == this) return;
  CPropertySetHolder bag;
  if (!bag) return;
  bag->SetByte(Orvic::kPropAlpha, GetAlpha());
  bag->SetDWord(Orvic::kPropTransColor, m_crTransColor);
  bag->SetInt(Orvic::kPropImageOverturnMode, m_nOverturnMode);
  bag->SetDWord(Orvic::kPropImageProvider, reinterpret_cast<DWORD_PTR>(m_pProvider));
  bag->SetInt(Orvic::kPropImageProviderIndex, m_nProviderIndex);
  target->m_rcSource = m_rcSource;
  target->m_nDrawMode = m_nDrawMode;
  target->m_nDrawWidth = m_nDrawWidth;
  target->m_nDrawHeight = m_nDrawHeight;
  target->m_nKeyHash = m_nKeyHash;
  // Releases the target's old image but leaves the source and draw size just copied.
  target->Unload();
  // The target takes its own reference to the same image, so either element can release it without
  // affecting the other.
  if (m_pImage != nullptr && target->m_creator && target->m_creator->AddRefImage(m_pImage) > 0)
    target->m_pImage = m_pImage;
  target->Recompute();
  // Comes last because a colour key is dropped while no image is held, and because Recompute would
  // reset record values set earlier. A provider in the bag may still replace the image just
  // copied.
  target->LoadFromPropertySet(bag.Get());
}

}  // namespace Orvic
