/*
 * Keeps one owned picture element in a box and forwards drawing, paint records, transparency and
 * region to it, passing the draw mode and box size along. The picture comes from a path, an image
 * id or a part key in a property set, and after a load the host applies its mode and refreshes the
 * drawn size. Alpha, user data and visibility are repeated to the picture. Having no picture is a
 * normal state, before loading and after a failed load, so it has to be checked before use.
 */
#include "scene/frames/CImageHost.h"

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IImageEngine.h"
#include "orvic/IImageLoader.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/elements/ModePicture.h"
#include "scene/images/CImageFile.h"
#include "scene/painting/PaintRecordList.h"

// ---------------------------------------------------------------------------------------
// The picture as the element interfaces see it
// ---------------------------------------------------------------------------------------

namespace Orvic {

IElementImage* CImageHost::GetImage() {
  // The answer points at a member of this host, so it must not be used after the host is gone. It
  // needs a picture that has an image, while GetInnerImage asks only for the picture.
  return m_pPicture != nullptr && m_pPicture->GetImage() != nullptr ? &m_view : nullptr;
}

IElementImageHolder* CImageHost::GetInnerImage() { return m_pPicture != nullptr ? &m_view : nullptr; }

// ---------------------------------------------------------------------------------------
// Mode and size
// ---------------------------------------------------------------------------------------

void CImageHost::ApplyMode() {
  const int mode = Orvic::PictureModeOf(m_nDrawMode);
  // A mode of 0 means the draw mode has no picture mode; the picture then keeps the one it has.
  if (m_pPicture != nullptr && mode != 0) m_pPicture->SetDrawMode(mode, m_nWidth, m_nHeight);
}

void CImageHost::UpdateDrawSize() {
  const SIZE size = Orvic::ModePictureSize(m_pPicture, m_nDrawMode, m_nWidth, m_nHeight);
  m_nDrawWidth = size.cx;
  m_nDrawHeight = size.cy;
}

void CImageHost::SetSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  // The drawn size comes first because GetWidth and GetHeight answer it, so the bounds reported
  // next are already the new ones.
  UpdateDrawSize();
  ReportBounds();
  ApplyMode();
}

// ---------------------------------------------------------------------------------------
// Drawing, records, transparency and region
// ---------------------------------------------------------------------------------------

void CImageHost::PassPending() {
  if (!m_bPending) return;
  // The picture is used unchecked here, so callers must have tested it, as Draw and
  // CollectPaintRecords do.
  m_pPicture->SetPendingFlag(1);
  m_bPending = false;
}

int CImageHost::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (m_pPicture == nullptr || clip == nullptr) return 1;
  PassPending();
  Orvic::DrawModePicture(m_pPicture, m_nDrawMode, m_nWidth, m_nHeight, canvas, x, y, clip);
  return 1;
}

int CImageHost::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (m_pPicture == nullptr || list == nullptr) return 1;
  list->ReservePairs(list->GetPairCount() + 1);
  PassPending();
  Orvic::CollectModePicture(m_pPicture, m_nDrawMode, m_nWidth, m_nHeight, list, x, y, clip);
  return 1;
}

BOOL CImageHost::IsTransparentAt(int x, int y) {
  return Orvic::ModePictureTransparentAt(m_pPicture, m_nDrawMode, m_nWidth, m_nHeight, x, y);
}

HRGN CImageHost::CreateRegion() { return Orvic::CopyModePictureRegion(m_pPicture, m_nWidth, m_nHeight); }

// ---------------------------------------------------------------------------------------
// The picture
// ---------------------------------------------------------------------------------------

bool CImageHost::CreateEmptyPicture() {
  TOrvicPtr<IImageLoader> loader;
  m_pPicture = loader ? loader->CreateImageElement() : nullptr;
  return m_pPicture != nullptr;
}

void CImageHost::GiveBackPicture() {
  Orvic::ReleasePart(&m_pPicture);
  // Without the loader the picture is released here rather than kept past the element.
  if (m_pPicture != nullptr) Orvic::ReleaseThroughFactory(m_pPicture);
  m_pPicture = nullptr;
}

void CImageHost::ReleaseInnerImage() {
  if (m_pPicture == nullptr) return;
  // The drawn size is left as it was; LoadFromPropertySet refreshes it after calling this.
  Orvic::ReleaseThroughFactory(m_pPicture);
  m_pPicture = nullptr;
}

void CImageHost::Uninit() { GiveBackPicture(); }

BOOL CImageHost::LoadInnerImage(const wchar_t* path) {
  if (path == nullptr) return 0;
  TOrvicPtr<IImageLoader> loader;
  if (loader) {
    // The old picture goes back before the new one is loaded, so a failed load leaves the host
    // empty. Without a loader the old picture stays, and the answer is then 1 if there is one.
    if (m_pPicture != nullptr) loader->ReleaseImage(m_pPicture);
    m_pPicture = nullptr;
    loader->Set3DMode(Is3DMode() ? 1 : 0);
    m_pPicture = loader->LoadImage(path);
    if (m_pPicture != nullptr) {
      m_pPicture->GetElement()->Set3DMode(Is3DMode() ? 1 : 0);
      m_pPicture->GetElement()->SetUserData(GetUserData());
      ApplyMode();
    }
  }
  UpdateDrawSize();
  SetOwner(GetOwner(), GetHost());
  return m_pPicture != nullptr ? 1 : 0;
}

void CImageHost::SetInnerDrawMode(int mode) {
  // The mode is passed on as a picture mode and m_nDrawMode is not changed, so the next ApplyMode,
  // from SetSize for instance, can replace it.
  if (m_pPicture != nullptr) m_pPicture->SetDrawMode(mode, m_nWidth, m_nHeight);
}

void CImageHost::Play(int loops) {
  if (m_pPicture != nullptr) m_pPicture->Play(loops, nullptr);
}

void CImageHost::Stop() {
  if (m_pPicture != nullptr) m_pPicture->Stop();
}

void CImageHost::OnAttached() {
  if (m_pPicture != nullptr) m_pPicture->GetElement()->SetOwner(GetOwner(), GetInnerHost());
}

void CImageHost::OnStateChanged() {
  if (m_pPicture != nullptr) m_pPicture->GetElement()->SetVisible(IsShown());
}

void CImageHost::SetAlpha(int alpha) {
  StoreAlpha(alpha);
  if (m_pPicture != nullptr) m_pPicture->GetElement()->SetAlpha(alpha);
}

void CImageHost::SetUserData(void* value) {
  StoreUserData(value);
  if (m_pPicture != nullptr) m_pPicture->GetElement()->SetUserData(value);
}

// ---------------------------------------------------------------------------------------
// Properties and copy
// ---------------------------------------------------------------------------------------

BOOL CImageHost::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  // Noted before any loading, so that a picture made during this call can be told from one that
  // was already there.
  const bool hadPicture = m_pPicture != nullptr;
  // A container hands its own scene and host; they are taken without attaching anything yet.
  if (set->HasDWord(Orvic::kPropOwnerScene) != 0)
    StoreOwner(reinterpret_cast<ISceneBase*>(set->GetDWord(Orvic::kPropOwnerScene, 0)), GetHost());
  // GetOwner already answers the scene stored just above, so a set may give scene and host
  // together.
  if (set->HasDWord(Orvic::kPropOwnerHost) != 0)
    StoreOwner(GetOwner(), reinterpret_cast<IElementHost*>(set->GetDWord(Orvic::kPropOwnerHost, 0)));
  const bool gaveColor = set->HasDWord(Orvic::kPropTransColor) != 0;
  if (gaveColor) m_dwTransColor = static_cast<DWORD>(set->GetDWord(Orvic::kPropTransColor, 0));

  BOOL answer = 0;
  // The keys are tried in order: an image id wins over a part key, and the provider index counts
  // only when neither is given and there is no picture.
  if (set->HasDWord(Orvic::kPropImageIdToLoad) != 0) {
    // The id is taken out of the set so that the picture does not see it again.
    m_dwImageId = static_cast<DWORD>(set->GetDWord(Orvic::kPropImageIdToLoad, 1));
    // A picture that is already there is reused for the new id. If the id cannot be loaded the
    // picture is dropped, but the answer is still 1 because the key was handled.
    if (m_pPicture != nullptr || CreateEmptyPicture()) {
      m_pPicture->GetElement()->Set3DMode(Is3DMode() ? 1 : 0);
      m_pPicture->GetElement()->SetUserData(GetUserData());
      if (m_pPicture->LoadImageById(static_cast<int>(m_dwImageId)) == 0) {
        ReleaseInnerImage();
      } else {
        ApplyMode();
      }
      UpdateDrawSize();
    }
    answer = 1;
  } else if (set->HasString(Orvic::kImageKeyPart) != 0) {
    LoadPart(set, Orvic::kImageKeyPart, &m_pPicture);
    ApplyMode();
    UpdateDrawSize();
    answer = 1;
  } else if (set->HasInt(Orvic::kPropImageProviderIndex) != 0 && m_pPicture == nullptr) {
    // The picture alone reads the provider index: an empty one is made to receive it.
    CreateEmptyPicture();
  }
  SetOwner(GetOwner(), GetHost());

  // The mode is read only after the picture was loaded, so the ApplyMode calls above used the old
  // one. This is why mode and drawn size are worked out again at the end.
  if (set->HasInt(Orvic::kPropImageDrawMode) != 0) m_nDrawMode = set->GetInt(Orvic::kPropImageDrawMode, 0);
  if (m_pPicture == nullptr) return answer;
  // A new picture takes the colour remembered from an earlier set.
  if (!hadPicture && m_dwTransColor != Orvic::kNoHostTransColor && !gaveColor)
    set->SetDWord(Orvic::kPropTransColor, m_dwTransColor);
  const BOOL pictureAnswer = m_pPicture->LoadFromPropertySet(set);
  ApplyMode();
  UpdateDrawSize();
  return answer != 0 || pictureAnswer != 0 ? 1 : 0;
}

void CImageHost::CopyTo(IVisualElement* other) {
  auto* target = dynamic_cast<CImageHost*>(other);
  if (target == nullptr) return;
  CPropertySetHolder bag;
  if (!bag) return;
  // An id of 0 means none was ever given; a picture loaded from a path is therefore not named in
  // the bag.
  if (m_dwImageId != 0) bag->SetDWord(Orvic::kPropImageIdToLoad, m_dwImageId);
  bag->SetInt(Orvic::kPropImageDrawMode, m_nDrawMode);
  target->SetAlpha(static_cast<int>(GetAlpha()));
  // Size and pending flag are set before loading, so that the load applies the mode with the right
  // box size and the flag is waiting when the target is first painted.
  target->SetSize(m_nWidth, m_nHeight);
  target->SetPendingFlag(m_bPending ? 1 : 0);
  target->LoadFromPropertySet(bag.Get());
  // The target has a picture here if the load above made one or it had one before; only then is
  // there something to copy into.
  if (m_pPicture != nullptr && target->m_pPicture != nullptr)
    m_pPicture->GetElement()->CopyTo(target->m_pPicture->GetElement());
}

}  // namespace Orvic
