/*
 * Turns a property set into one owned picture and draws it under the element's draw mode and size.
 * LoadFromPropertySet stores owner, host and colour key, lets LoadPicture make or replace the
 * picture, then hands the same set on to the picture itself. Drawing and paint records go through
 * the mode picture helpers, which get picture, mode and set size on each call. The draw size is
 * kept apart from the set size and has to be worked out again after the picture, the mode or the
 * size changes.
 */
#include "scene/state_images/CSingleImage.h"

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IImageLoader.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/elements/ModePicture.h"
#include "scene/elements/PartImage.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/state_images/StateImageKeys.h"

// ---------------------------------------------------------------------------------------
// Mode and size
// ---------------------------------------------------------------------------------------

namespace Orvic {

// A draw mode that PictureModeOf turns into 0 is not handed on: the picture keeps the mode it had.
void CSingleImage::ApplyMode() {
  const int mode = Orvic::PictureModeOf(m_nMode);
  if (m_pImage != nullptr && mode != 0) m_pImage->SetDrawMode(mode, m_nWidth, m_nHeight);
}

void CSingleImage::UpdateDrawSize() {
  const SIZE size = Orvic::ModePictureSize(m_pImage, m_nMode, m_nWidth, m_nHeight);
  m_nDrawWidth = size.cx;
  m_nDrawHeight = size.cy;
}

// The draw size is renewed before the bounds are reported, because GetWidth and GetHeight answer
// from it.
void CSingleImage::SetSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  UpdateDrawSize();
  ReportBounds();
  ApplyMode();
}

// ---------------------------------------------------------------------------------------
// Drawing, records, hits, transparency and region
// ---------------------------------------------------------------------------------------

void CSingleImage::PassPending() {
  // Needs a picture: both callers return early without one, and the flag then waits for a later
  // draw.
  if (!m_bPending) return;
  m_pImage->SetPendingFlag(1);
  m_bPending = false;
}

int CSingleImage::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (m_pImage == nullptr || clip == nullptr) return 1;
  PassPending();
  Orvic::DrawModePicture(m_pImage, m_nMode, m_nWidth, m_nHeight, canvas, x, y, clip);
  return 1;
}

int CSingleImage::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (m_pImage == nullptr || list == nullptr) return 1;
  list->ReservePairs(list->GetPairCount() + 1);
  PassPending();
  Orvic::CollectModePicture(m_pImage, m_nMode, m_nWidth, m_nHeight, list, x, y, clip);
  return 1;
}

// Right and bottom edges are outside: a draw size of 20 by 10 is hit at (19, 9) but not at (20,
// 9).
BOOL CSingleImage::HitTest(int x, int y) {
  return x >= 0 && y >= 0 && x < m_nDrawWidth && y < m_nDrawHeight ? 1 : 0;
}

BOOL CSingleImage::IsTransparentAt(int x, int y) {
  return Orvic::ModePictureTransparentAt(m_pImage, m_nMode, m_nWidth, m_nHeight, x, y);
}

HRGN CSingleImage::CreateRegion() { return Orvic::CopyModePictureRegion(m_pImage, m_nWidth, m_nHeight); }

IElementImage* CSingleImage::GetImage() {
  return m_pImage != nullptr && m_pImage->GetImage() != nullptr ? &m_view : nullptr;
}

void CSingleImage::SetAlpha(int alpha) {
  StoreAlpha(alpha);
  if (m_pImage != nullptr) m_pImage->GetElement()->SetAlpha(alpha);
}

// ---------------------------------------------------------------------------------------
// The picture
// ---------------------------------------------------------------------------------------

void CSingleImage::GiveBackPicture() {
  // ReleasePart gets the pointer's address; a picture it leaves there is released directly
  // instead.
  Orvic::ReleasePart(&m_pImage);
  if (m_pImage != nullptr) Orvic::ReleaseThroughFactory(m_pImage);
  m_pImage = nullptr;
}

void CSingleImage::Uninit() { GiveBackPicture(); }

void CSingleImage::OnAttached() {
  if (m_pImage != nullptr) m_pImage->GetElement()->SetOwner(GetOwner(), GetInnerHost());
}

void CSingleImage::PreparePicture() {
  // The flag is read only here, so switching animation on later does not reach a picture already
  // prepared.
  if (m_bAnimated == 0) m_pImage->DisablePlay();
  m_pImage->GetElement()->Set3DMode(Is3DMode() ? 1 : 0);
}

// An id wins over a path. The answer tells whether the set named a picture, not whether it loaded:
// a failed load also gives 1.
BOOL CSingleImage::LoadPicture(IPropertySet* set) {
  if (set->HasDWord(Orvic::kPropImageIdToLoad) != 0) {
    // The id is taken out of the caller's set, so that a reused set does not load it again.
    m_nImageId = static_cast<DWORD>(set->GetDWord(Orvic::kPropImageIdToLoad, 1));
    if (m_pImage == nullptr) m_pImage = TOrvicPtr<IAnimatedElement>().Detach();
    if (m_pImage == nullptr) return 1;
    PreparePicture();
    // A failed load drops the element, even one that showed an earlier picture, so IsEmpty then
    // answers 1.
    if (m_pImage->LoadImageById(static_cast<int>(m_nImageId)) == 0) {
      Orvic::ReleaseThroughFactory(m_pImage);
      m_pImage = nullptr;
      return 1;
    }
    ApplyMode();
    UpdateDrawSize();
    return 1;
  }
  if (set->HasString(Orvic::kImageKeyPart) == 0) return 0;
  wchar_t path[Orvic::kPathTextSize] = {};
  set->GetString(Orvic::kImageKeyPart, path, Orvic::kPathTextSize, 0);
  TOrvicPtr<IImageLoader> loader;
  if (!loader) return 1;
  // The old picture goes back before the new path is tried, so a path that fails to load leaves no
  // picture.
  if (m_pImage != nullptr) loader->ReleaseImage(m_pImage);
  loader->Set3DMode(Is3DMode() ? 1 : 0);
  m_pImage = loader->LoadImage(path);
  if (m_pImage == nullptr) return 1;
  PreparePicture();
  ApplyMode();
  UpdateDrawSize();
  return 1;
}

BOOL CSingleImage::LoadFromPropertySet(IPropertySet* set) {
  // Noted before the load, since afterwards a first picture can't be told from a replaced one.
  const bool hadPicture = m_pImage != nullptr;
  if (set == nullptr) return 0;
  if (set->HasDWord(Orvic::kPropOwnerScene) != 0)
    StoreOwner(reinterpret_cast<ISceneBase*>(set->GetDWord(Orvic::kPropOwnerScene, 0)), GetHost());
  if (set->HasDWord(Orvic::kPropOwnerHost) != 0)
    StoreOwner(GetOwner(), reinterpret_cast<IElementHost*>(set->GetDWord(Orvic::kPropOwnerHost, 0)));
  const bool gaveColor = set->HasDWord(Orvic::kPropTransColor) != 0;
  if (gaveColor) m_crTransColor = static_cast<DWORD>(set->GetDWord(Orvic::kPropTransColor, 0));

  const BOOL answer = LoadPicture(set);
  // Attached after the load, so that a picture made now joins the scene too (and starts
  // playing there when it was allowed to).
  SetOwner(GetOwner(), GetHost());
  if (set->HasInt(Orvic::kPropImageDrawMode) != 0) {
    // The mode is kept even without a picture and serves the next one. LoadPicture worked with the
    // old mode, so mode and draw size are applied again.
    m_nMode = set->GetInt(Orvic::kPropImageDrawMode, 0);
    if (m_pImage == nullptr) return answer;
    ApplyMode();
    UpdateDrawSize();
  }
  if (m_pImage == nullptr) return answer;
  // A first picture takes the colour key remembered from an earlier set.
  if (!hadPicture && m_crTransColor != Orvic::kNoTransColor && !gaveColor)
    set->SetDWord(Orvic::kPropTransColor, m_crTransColor);
  const BOOL pictureAnswer = m_pImage->LoadFromPropertySet(set);
  return answer != 0 || pictureAnswer != 0 ? 1 : 0;
}

void CSingleImage::CopyTo(IVisualElement* other) {
  auto* target = dynamic_cast<CSingleImage*>(other);
  if (target == nullptr || target == this) return;
  CPropertySetHolder bag;
  if (!bag) return;
  if (m_nImageId != 0) bag->SetDWord(Orvic::kPropImageIdToLoad, m_nImageId);
  bag->SetInt(Orvic::kPropImageDrawMode, m_nMode);
  target->SetAlpha(static_cast<int>(GetAlpha()));
  // Size goes before the load, because the target's LoadPicture applies the mode with the size it
  // finds.
  target->SetSize(m_nWidth, m_nHeight);
  target->SetPendingFlag(m_bPending ? 1 : 0);
  target->LoadFromPropertySet(bag.Get());
  if (m_pImage != nullptr && target->m_pImage != nullptr)
    m_pImage->GetElement()->CopyTo(target->m_pImage->GetElement());
}

}  // namespace Orvic
