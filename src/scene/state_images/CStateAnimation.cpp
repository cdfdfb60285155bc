/*
 * Keeps a map from control state to picture and forwards drawing, sizes, hits and playing to the
 * one m_pCurrent points at. LoadFromPropertySet first stores the shared settings, then loads the
 * states through LoadState, where the first picture to arrive while none is current becomes
 * current. SelectState moves m_pCurrent later on. The map owns the pictures and m_pCurrent only
 * borrows one, so it has to be cleared whenever its picture is given back. Map entries may be
 * null, which is why settings go out through ForEachPicture.
 */
#include "scene/state_images/CStateAnimation.h"

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IImageLoader.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/images/CImageFile.h"

// ---------------------------------------------------------------------------------------
// Drawing and queries: the current picture answers
// ---------------------------------------------------------------------------------------

namespace Orvic {

int CStateAnimation::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  return m_pCurrent != nullptr ? m_pCurrent->GetElement()->Draw(canvas, x, y, clip) : 0;
}

int CStateAnimation::GetWidth() {
  // Outside the natural mode the set size counts, picture or no picture; in natural mode an
  // element without a current picture is 0 wide.
  if (m_nDrawMode != kPictureDrawNatural) return m_nWidth;
  return m_pCurrent != nullptr ? m_pCurrent->GetElement()->GetWidth() : 0;
}

int CStateAnimation::GetHeight() {
  if (m_nDrawMode != kPictureDrawNatural) return m_nHeight;
  return m_pCurrent != nullptr ? m_pCurrent->GetElement()->GetHeight() : 0;
}

BOOL CStateAnimation::HitTest(int x, int y) {
  return m_pCurrent != nullptr ? m_pCurrent->GetElement()->HitTest(x, y) : 0;
}

BOOL CStateAnimation::IsTransparentAt(int x, int y) {
  // With no picture, each point counts as transparent.
  return m_pCurrent != nullptr ? m_pCurrent->GetElement()->IsTransparentAt(x, y) : 1;
}

int CStateAnimation::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (m_pCurrent == nullptr || list == nullptr) return 0;
  return m_pCurrent->GetElement()->CollectPaintRecords(list, x, y, clip);
}

IAnimatedElement* CStateAnimation::GetStatePicture(std::uint32_t state) const {
  const auto found = m_images.find(state);
  return found != m_images.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------------------------------
// Settings handed to every picture
// ---------------------------------------------------------------------------------------

void CStateAnimation::SetAlpha(int alpha) {
  StoreAlpha(alpha);
  ForEachPicture([alpha](IAnimatedElement* picture) { picture->GetElement()->SetAlpha(alpha); });
}

void CStateAnimation::Set3DMode(BOOL mode) {
  Store3DMode(mode != 0);
  ForEachPicture([this](IAnimatedElement* picture) {
    picture->GetElement()->Set3DMode(Is3DMode() ? 1 : 0);
    picture->GetElement()->SetUserData(GetUserData());
  });
}

void CStateAnimation::SetUserData(void* value) {
  StoreUserData(value);
  ForEachPicture([value](IAnimatedElement* picture) { picture->GetElement()->SetUserData(value); });
}

void CStateAnimation::SetSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  ForEachPicture([this](IAnimatedElement* picture) { picture->SetDrawMode(m_nDrawMode, m_nWidth, m_nHeight); });
  ReportBounds();
}

void CStateAnimation::OnAttached() {
  ForEachPicture([this](IAnimatedElement* picture) { picture->GetElement()->SetOwner(GetOwner(), GetInnerHost()); });
}

void CStateAnimation::OnStateChanged() {
  // Showing the element again starts the current picture in the loop mode last stored; hiding it
  // stops the picture.
  if (IsShown() != 0) {
    Play(m_nLoopMode);
  } else {
    Stop();
  }
}

// ---------------------------------------------------------------------------------------
// Playing
// ---------------------------------------------------------------------------------------

void CStateAnimation::Play(int loopMode) {
  // Stored even without a picture, because SelectState and OnStateChanged start playing with it.
  // Only kLoopForever loops; another value plays once.
  m_nLoopMode = loopMode;
  if (m_pCurrent != nullptr) m_pCurrent->Play(loopMode == Orvic::kLoopForever ? kPlayForever : Orvic::kPlayOnce, m_pListener);
}

void CStateAnimation::Stop() {
  if (m_pCurrent != nullptr) m_pCurrent->Stop();
}

void CStateAnimation::DisablePlay() {
  if (m_pCurrent != nullptr) m_pCurrent->DisablePlay();
}

int CStateAnimation::ShowFrame(int index) {
  if (m_pCurrent == nullptr) return -1;
  // Stopped first, or a running animation could move on from the chosen frame.
  Stop();
  return m_pCurrent->SetCurrentFrame(index);
}

BOOL CStateAnimation::UnloadImages() {
  ForEachPicture([](IAnimatedElement* picture) { picture->UnloadImage(); });
  return 1;
}

BOOL CStateAnimation::ReloadImages() {
  ForEachPicture([](IAnimatedElement* picture) { picture->ReloadImage(); });
  return 1;
}

void CStateAnimation::SelectState(int index) {
  // Picking the state already stored does nothing, so a playing animation is not restarted.
  if (index == m_nState) return;
  // Stored even when the state has no picture: GetState then names the new state while the old
  // picture shows.
  m_nState = index;
  IAnimatedElement* picture = GetStatePicture(static_cast<std::uint32_t>(index));
  // A state without a picture keeps the old one showing.
  if (picture == nullptr) return;
  // The old picture is stopped while m_pCurrent still points at it; after the switch Stop would
  // reach the new one.
  Stop();
  m_pCurrent = picture;
  ReportBounds();
  Play(m_nLoopMode);
}

// ---------------------------------------------------------------------------------------
// Loading and release
// ---------------------------------------------------------------------------------------

void CStateAnimation::Uninit() {
  TOrvicPtr<IImageLoader> loader;
  ForEachPicture([&loader](IAnimatedElement* picture) {
    if (loader) {
      loader->ReleaseImage(picture);
    } else {
      // Without the loader the picture is released here rather than kept past the element.
      Orvic::ReleaseThroughFactory(picture);
    }
  });
  m_images.clear();
  m_pCurrent = nullptr;
}

BOOL CStateAnimation::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  if (set->HasDWord(Orvic::kPropImageProvider) != 0) {
    const DWORD_PTR provider = set->GetDWord(Orvic::kPropImageProvider, 0);
    // A new provider goes to the existing pictures in a bag of its own, so nothing else from the
    // set reaches them here.
    if (provider != m_pProvider) {
      m_pProvider = provider;
      CPropertySetHolder bag;
      if (bag) {
        bag->SetDWord(Orvic::kPropImageProvider, provider);
        ForEachPicture([&bag](IAnimatedElement* picture) { picture->LoadFromPropertySet(bag.Get()); });
      }
    }
  }
  if (set->HasInt(Orvic::kPropImageDrawMode) != 0) m_nDrawMode = set->GetInt(Orvic::kPropImageDrawMode, 0);
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    const BYTE alpha = set->GetByte(Orvic::kPropAlpha, 0);
    // Reaches the pictures already there; those loaded below take the stored value in LoadState.
    SetAlpha(alpha);
  }
  if (set->HasInt(Orvic::kPropAutoLoop) != 0) m_nLoopMode = set->GetInt(Orvic::kPropAutoLoop, 0);
  BOOL answer = 0;
  // One success is enough for 1, and a state the set does not mention counts as one, so 0 comes
  // back only when each state failed.
  for (std::uint32_t state = 0; state < static_cast<std::uint32_t>(kStateCount); ++state)
    if (LoadState(set, Orvic::kPropStatePicturePaths[state], state) != 0) answer = 1;
  if (set->HasInt(Orvic::kPropCurrentFrame) != 0) {
    DisablePlay();
    ShowFrame(set->GetInt(Orvic::kPropCurrentFrame, 0));
  }
  return answer;
}

BOOL CStateAnimation::LoadState(IPropertySet* set, std::uint32_t pathId, std::uint32_t state) {
  const std::uint32_t indexId = pathId + Orvic::kProviderIndexOffset;
  // A provider index wins over a path given for the same state.
  const bool byIndex = set->HasInt(indexId) != 0;
  if (!byIndex && set->HasString(pathId) == 0) return 1;
  TOrvicPtr<IImageLoader> loader;
  // Without the loader nothing can be loaded or given back: the state keeps its picture.
  if (!loader) return 0;
  if (IAnimatedElement* old = GetStatePicture(state)) {
    // Cleared before the release; a picture loaded below can then take over as current.
    if (old == m_pCurrent) m_pCurrent = nullptr;
    loader->ReleaseImage(old);
  }
  loader->Set3DMode(Is3DMode() ? 1 : 0);
  IAnimatedElement* picture = nullptr;
  if (byIndex) {
    picture = loader->CreateImageElement();
  } else {
    wchar_t path[Orvic::kPathTextSize] = {};
    set->GetString(pathId, path, Orvic::kPathTextSize, 0);
    // An empty path loads nothing, so it empties the state: the old picture is already gone and
    // null is stored.
    if (path[0] != L'\0') picture = loader->LoadImage(path);
  }
  m_images[state] = picture;
  if (picture == nullptr) return 0;

  IVisualElement* element = picture->GetElement();
  element->SetUserData(GetUserData());
  // The picture first gets its own index and the provider, because the copy of the set read
  // further down has both taken out.
  if (byIndex) {
    CPropertySetHolder bag;
    if (bag) {
      bag->SetInt(Orvic::kPropImageProviderIndex, set->GetInt(indexId, 0));
      bag->SetDWord(Orvic::kPropImageProvider, m_pProvider);
      picture->LoadFromPropertySet(bag.Get());
    }
  }
  element->SetOwner(GetOwner(), GetInnerHost());
  // The set's provider index is the normal state's (0x100A08): a picture of another state that
  // read it would show the normal state's image, so every picture reads the set without it.
  CPropertySetHolder rest;
  if (rest) {
    set->CopyAllTo(rest.Get(), 1);
    rest->RemoveInt(Orvic::kPropImageProviderIndex);
    rest->RemoveDWord(Orvic::kPropImageProvider);
    picture->LoadFromPropertySet(rest.Get());
  }
  // Comes after the loads, so the element's alpha is the last one set.
  element->SetAlpha(GetAlpha());
  // The first picture also sets the state: if only state 2 loads on a fresh element, m_nState
  // becomes 2.
  if (m_pCurrent == nullptr) {
    m_pCurrent = picture;
    m_nState = static_cast<int>(state);
  }
  ReportBounds();
  return 1;
}

}  // namespace Orvic
