#include "scene/state_images/CStateImage.h"

#include <new>

#include "framework/properties/CommonPropertyKeys.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/images/CImageFile.h"
#include "scene/state_images/StateImageKeys.h"

// ---------------------------------------------------------------------------------------
// Drawing and queries: the drawn image answers, else the size set by SetSize
// ---------------------------------------------------------------------------------------

namespace Orvic {

int CStateImage::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  return m_pCurrent != nullptr ? m_pCurrent->Draw(canvas, x, y, clip) : 0;
}

int CStateImage::GetWidth() {
  const int width = m_pCurrent != nullptr ? m_pCurrent->GetWidth() : 0;
  return width >= 1 ? width : m_nWidth;
}

int CStateImage::GetHeight() {
  const int height = m_pCurrent != nullptr ? m_pCurrent->GetHeight() : 0;
  return height >= 1 ? height : m_nHeight;
}

// Only a state's own image takes hits: a state drawn with the normal image stays clickable
// through.
BOOL CStateImage::HitTest(int x, int y) {
  IImageElement* image = SelectedImage();
  return image != nullptr ? image->HitTest(x, y) : 0;
}

BOOL CStateImage::IsTransparentAt(int x, int y) {
  return m_pCurrent != nullptr ? m_pCurrent->IsTransparentAt(x, y) : 0;
}

int CStateImage::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (m_pCurrent == nullptr || list == nullptr) return 0;
  return m_pCurrent->CollectPaintRecords(list, x, y, clip);
}

int CStateImage::GetImageKind() {
  IImageElement* image = SelectedImage();
  return image != nullptr ? image->GetImageKind() : 0;
}

HRGN CStateImage::CreateRegion() {
  IImageElement* image = SelectedImage();
  return image != nullptr ? image->CreateRegion() : nullptr;
}

IElementImage* CStateImage::GetImage() {
  IImageElement* normal = GetStateImage(kStateNormal);
  return normal != nullptr ? normal->GetImage() : nullptr;
}

IElementImageHolder* CStateImage::GetInnerImage() {
  IImageElement* normal = GetStateImage(kStateNormal);
  return normal != nullptr ? normal->GetInnerImage() : nullptr;
}

IImageElement* CStateImage::GetStateImage(std::uint32_t state) {
  if (m_pending.count(state) != 0) MakePending(state);
  const auto found = m_images.find(state);
  return found != m_images.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------------------------------
// Settings handed to every image
// ---------------------------------------------------------------------------------------

void CStateImage::SetAlpha(int alpha) {
  StoreAlpha(alpha);
  for (const auto& [state, image] : m_images)
    if (image != nullptr) image->SetAlpha(alpha);
  for (auto& [state, pending] : m_pending) {
    pending.alphaGiven = true;
    pending.alpha = alpha;
  }
}

void CStateImage::Set3DMode(BOOL mode) {
  Store3DMode(mode != 0);
  for (const auto& [state, image] : m_images)
    if (image != nullptr) image->Set3DMode(Is3DMode() ? 1 : 0);
}

void CStateImage::SetUserData(void* value) {
  StoreUserData(value);
  for (const auto& [state, image] : m_images)
    if (image != nullptr) image->SetUserData(value);
}

void CStateImage::SetSize(int width, int height) {
  if (width == m_nWidth && height == m_nHeight) return;
  m_nWidth = width;
  m_nHeight = height;
  for (const auto& [state, image] : m_images)
    if (image != nullptr) image->SetSize(width, height);
  ReportBounds();
}

void CStateImage::OnAttached() {
  for (const auto& [state, image] : m_images)
    if (image != nullptr) image->SetOwner(GetOwner(), GetInnerHost());
}

void CStateImage::OnStateChanged() {
  if (m_pCurrent != nullptr) m_pCurrent->SetVisible(IsShown());
}

// ---------------------------------------------------------------------------------------
// The images
// ---------------------------------------------------------------------------------------

void CStateImage::GiveBack(IImageElement* image) {
  if (image == nullptr) return;
  if (m_factory) {
    m_factory->ReleaseElement(image);
  } else if (auto* component = dynamic_cast<IComponent*>(image)) {
    // Without the factory the image is released here rather than kept past the element.
    Orvic::ReleaseThroughFactory(component);
  }
}

void CStateImage::ClearImages() {
  m_pending.clear();
  for (const auto& [state, image] : m_images) GiveBack(image);
  m_images.clear();
  m_pCurrent = nullptr;
}

void CStateImage::RemoveStateImage(std::uint32_t state) {
  m_pending.erase(state);
  const auto found = m_images.find(state);
  if (found == m_images.end()) return;
  if (found->second == m_pCurrent) m_pCurrent = nullptr;
  GiveBack(found->second);
  m_images.erase(found);
}

IImageElement* CStateImage::CreateStateImage(std::uint32_t state, int kind) {
  m_pending.erase(state);
  if (IImageElement* old = GetStateImage(state)) {
    if (old == m_pCurrent) m_pCurrent = nullptr;
    GiveBack(old);
  }
  IImageElement* made = nullptr;
  CPropertySetHolder bag;
  if (bag && m_factory) {
    bag->SetInt(Orvic::kImageDescriptionKind, kind);
    made = m_factory->CreateElement(bag.Get());
    if (made != nullptr) made->SetOwner(GetOwner(), GetInnerHost());
  }
  m_images[state] = made;
  return made;
}

BOOL CStateImage::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  if (set->HasDWord(Orvic::kPropTransColor) != 0)
    m_crTransColor = static_cast<DWORD>(set->GetDWord(Orvic::kPropTransColor, 0));
  BOOL answer = 0;
  for (std::uint32_t state = 0; state < static_cast<std::uint32_t>(kStateCount); ++state)
    if (LoadState(set, state) != 0) answer = 1;
  IImageElement* normal = GetStateImage(kStateNormal);
  m_bFrames = normal != nullptr && normal->GetFrameCount() > 1;
  SelectState(m_nState);
  return answer;
}

BOOL CStateImage::LoadState(IPropertySet* set, std::uint32_t state) {
  const std::uint32_t base = kImageStateNormalBase + Orvic::kStateImageIdStep * state;
  const std::uint32_t kindId = base | kImageKindOffset;
  const bool kindGiven = set->HasInt(kindId) != 0;
  const int kind = kindGiven ? set->GetInt(kindId, 0) : 0;
  // A put-off image that this load does not replace is made first, so the load finds it.
  const auto pending = m_pending.find(state);
  if (pending != m_pending.end() && !(kindGiven && kind != pending->second.kind)) MakePending(state);
  const int pendingKind = m_pending.count(state) != 0 ? m_pending[state].kind : 0;
  CPropertySetHolder bag;
  if (!bag) return 0;
  IImageElement* image = nullptr;
  if (const auto found = m_images.find(state); found != m_images.end()) image = found->second;
  BOOL answer = 0;
  bool isNew = false;
  if (kindGiven) {
    bag->SetInt(Orvic::kImageDescriptionKind, kind);
    if (kind != (image != nullptr ? image->GetImageKind() : pendingKind)) {
      answer = 1;
      isNew = true;
      RemoveStateImage(state);
      if (PutsOff(state) && m_factory) {
        PendingImage entry;
        entry.kind = kind;
        entry.partsGiven = DescribeState(set, state, true, bag.Get());
        entry.mode3D = Is3DMode();
        entry.userData = GetUserData();
        if (set->HasByte(Orvic::kPropAlpha) != 0) {
          entry.alphaGiven = true;
          entry.alpha = set->GetByte(Orvic::kPropAlpha, 0);
        }
        entry.description.reset(bag.Detach());
        try {
          m_pending[state] = std::move(entry);
          return answer;
        } catch (const std::bad_alloc&) {
          // No room to keep it: the image is made now after all.
          bag.CreatePropertySet();
          if (!bag) return answer;
          bag->SetInt(Orvic::kImageDescriptionKind, kind);
        }
      }
      image = m_factory ? m_factory->CreateElement(bag.Get()) : nullptr;
      if (image != nullptr) {
        image->SetOwner(GetOwner(), GetInnerHost());
        m_images[state] = image;
      }
    }
  }
  if (image == nullptr) return answer;

  const bool partsGiven = DescribeState(set, state, isNew, bag.Get());
  image->Set3DMode(Is3DMode() ? 1 : 0);
  image->SetUserData(GetUserData());
  if (image->LoadFromPropertySet(bag.Get()) != 0) answer = 1;
  image->SetSize(m_nWidth, m_nHeight);
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    image->SetAlpha(set->GetByte(Orvic::kPropAlpha, 0));
    answer = 1;
  }
  // A state whose parts came to nothing is drawn with the normal image instead.
  if (partsGiven && image->IsEmpty() != 0) RemoveStateImage(state);
  return answer;
}

bool CStateImage::DescribeState(IPropertySet* set, std::uint32_t state, bool isNew, IPropertySet* bag) {
  const std::uint32_t base = kImageStateNormalBase + Orvic::kStateImageIdStep * state;
  // The state's description is handed over under the normal state's ids, which the image
  // elements read.
  bool partsGiven = false;
  if (set->HasDWord(base | kImageColorOffset) != 0) {
    bag->SetDWord(Orvic::kImageDescriptionColor, set->GetDWord(base | kImageColorOffset, 0));
    partsGiven = true;
  }
  for (std::uint32_t part = 0; part < kImagePartCount; ++part) {
    const std::uint32_t id = base + kImageFirstPartOffset + part;
    if (set->HasString(id) == 0) continue;
    Orvic::CopyLimitedString(set, id, bag, Orvic::kImageDescriptionFirstPart + part, Orvic::kPathTextSize);
    partsGiven = true;
  }
  if (set->HasString(base + Orvic::kImageFactorsOffset) != 0)
    Orvic::CopyLimitedString(set, base + Orvic::kImageFactorsOffset, bag, Orvic::kPropImageFactors,
                             Orvic::kLongTextSize);

  set->CopyDWordTo(bag, Orvic::kPropTransColor);
  // A new image takes the colour key of an earlier load when this set gives none.
  if (isNew && m_crTransColor != Orvic::kNoTransColor && bag->HasDWord(Orvic::kPropTransColor) == 0)
    bag->SetDWord(Orvic::kPropTransColor, m_crTransColor);
  set->CopyIntTo(bag, Orvic::kPropImageOverturnMode);
  if (set->HasInt(base | kImageDrawModeOffset) != 0)
    bag->SetInt(Orvic::kPropImageDrawMode, set->GetInt(base | kImageDrawModeOffset, 0));
  set->CopyIntTo(bag, kImageIdPropertyId);
  set->CopyDWordTo(bag, Orvic::kPropRGBAlpha);
  return partsGiven;
}

void CStateImage::MakePending(std::uint32_t state) {
  const auto found = m_pending.find(state);
  if (found == m_pending.end()) return;
  PendingImage entry = std::move(found->second);
  m_pending.erase(found);
  IImageElement* image = m_factory ? m_factory->CreateElement(entry.description.get()) : nullptr;
  if (image == nullptr) return;
  m_images[state] = image;
  // As it would have been made, before the element joined its scene; then what it was given
  // since.
  image->SetOwner(nullptr, GetInnerHost());
  image->Set3DMode(entry.mode3D ? 1 : 0);
  image->SetUserData(entry.userData);
  image->LoadFromPropertySet(entry.description.get());
  image->SetSize(m_nWidth, m_nHeight);
  if (entry.alphaGiven) image->SetAlpha(entry.alpha);
  image->Set3DMode(Is3DMode() ? 1 : 0);
  image->SetUserData(GetUserData());
  image->SetOwner(GetOwner(), GetInnerHost());
  if (entry.partsGiven && image->IsEmpty() != 0) RemoveStateImage(state);
}

void CStateImage::MakeAllPending() {
  while (!m_pending.empty()) MakePending(m_pending.begin()->first);
}

// ---------------------------------------------------------------------------------------
// State selection and copy
// ---------------------------------------------------------------------------------------

void CStateImage::SelectState(int index) {
  m_nState = index;
  if (!m_bFrames) {
    IImageElement* image = SelectedImage();
    m_pCurrent = image != nullptr ? image : GetStateImage(kStateNormal);
    return;
  }
  if (m_pCurrent == nullptr) m_pCurrent = GetStateImage(kStateNormal);
  if (m_pCurrent == nullptr) return;
  if (m_pCurrent->GetFrameCount() == Orvic::kStateFrameCount) {
    m_pCurrent->SetCurrentFrame(index);
    return;
  }
  const int frame = m_pCurrent->FindFrame(index);
  m_pCurrent->SetCurrentFrame(frame != -1 ? frame : 0);
}

void CStateImage::CopyTo(IVisualElement* other) {
  auto* target = dynamic_cast<CStateImage*>(other);
  if (target == nullptr) return;
  MakeAllPending();
  target->ClearImages();
  for (const auto& [state, image] : m_images) {
    if (image == nullptr) continue;
    if (IImageElement* copy = target->CreateStateImage(state, image->GetImageKind())) image->CopyTo(copy);
  }
  target->SelectState(m_nState);
  target->SetSize(m_nWidth, m_nHeight);
}

}  // namespace Orvic
