// The part of the frame elements (three-part and nine-part) that does not depend on how their
// parts are laid out: the part slots, handing alpha, user data and owner on to every part,
// giving the parts back to the image loader, the frame operations answered by the parts, and
// drawing and collecting each part that meets the clip at its place. The class gives each
// part's rectangle; kLastFirst says whether parts are visited from the last slot down (the
// nine-part frame) or from the first up (the three-part frames).
#pragma once

#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IVisualElement.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/elements/PartImage.h"
#include "scene/elements/TVisualElementImpl.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

template <std::uint32_t kId, int kParts, bool kLastFirst>
class TPartsImageElement : public TVisualElementImpl<IImageElement, kId> {
 public:
  static constexpr int kPartCount = kParts;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override {
    if (clip == nullptr) return 1;
    ForEachPart([&](int index) {
      const RECT rect = PartRect(index, x, y);
      RECT shown{};
      if (plat::IntersectRect(&shown, &rect, clip) != 0)
        m_parts[index]->GetElement()->Draw(canvas, rect.left, rect.top, &shown);
    });
    return 1;
  }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override {
    if (list == nullptr) return 0;
    list->ReservePairs(list->GetPairCount() + kParts);
    ForEachPart([&](int index) {
      const RECT rect = PartRect(index, x, y);
      RECT shown{};
      if (plat::IntersectRect(&shown, &rect, &clip) != 0)
        m_parts[index]->GetElement()->CollectPaintRecords(list, rect.left, rect.top, shown);
    });
    return 1;
  }
  void SetAlpha(int alpha) override {
    this->StoreAlpha(alpha);
    ForEachPart([&](int index) { m_parts[index]->GetElement()->SetAlpha(alpha); });
  }
  // Gives an element of the same class this one's 3D mode, size and alpha (through a set), then
  // each part's look to the other's part in the same slot when it has one.
  void CopyTo(IVisualElement* other) override {
    auto* target = dynamic_cast<TPartsImageElement*>(other);
    if (target == nullptr) return;
    CPropertySetHolder bag;
    if (!bag) return;
    bag->SetByte(Orvic::kPropAlpha, this->GetAlpha());
    target->Set3DMode(this->Is3DMode() ? 1 : 0);
    target->SetSize(this->GetWidth(), this->GetHeight());
    target->LoadFromPropertySet(bag.Get());
    for (int index = 0; index < kParts; ++index) {
      if (m_parts[index] != nullptr && target->m_parts[index] != nullptr)
        m_parts[index]->GetElement()->CopyTo(target->m_parts[index]->GetElement());
    }
  }
  void SetUserData(void* value) override {
    this->StoreUserData(value);
    ForEachPart([&](int index) { m_parts[index]->GetElement()->SetUserData(value); });
  }

  // IImageElement: frames come from the parts; the image operations belong to the image host.
  int GetFrameCount() override {
    const int index = FirstPart();
    return index >= 0 ? m_parts[index]->GetFrameCount() : 0;
  }
  int FindFrame(int value) override {
    const int index = FirstPart();
    return index >= 0 ? m_parts[index]->FindFrame(value) : -1;
  }
  // Every part shows the frame; the last part asked answers.
  int SetCurrentFrame(int frame) override {
    int answer = 0;
    ForEachPart([&](int index) { answer = m_parts[index]->SetCurrentFrame(frame); });
    return answer;
  }
  BOOL IsEmpty() override { return FirstPart() < 0 ? 1 : 0; }
  IElementImage* GetImage() override { return nullptr; }
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
  IElementImageHolder* GetInnerImage() override { return nullptr; }

  // Gives the parts back to the image loader.
  void Uninit() override {
    for (IAnimatedElement*& part : m_parts) Orvic::ReleasePart(&part);
  }
  // The parts join the element's owner and host.
  void OnAttached() override {
    ForEachPart([&](int index) { m_parts[index]->GetElement()->SetOwner(this->GetOwner(), this->GetHost()); });
  }

  // Inspection for tests.
  IAnimatedElement* GetPart(int index) const { return index >= 0 && index < kParts ? m_parts[index] : nullptr; }

 protected:
  TPartsImageElement() = default;

  // The part's rectangle with its draw size at its place, the element drawn at (x, y).
  virtual RECT PartRect(int index, int x, int y) const = 0;

  // f(index) for each present part, in the element's order.
  template <class F>
  void ForEachPart(F f) const {
    for (int i = 0; i < kParts; ++i) {
      const int index = kLastFirst ? kParts - 1 - i : i;
      if (m_parts[index] != nullptr) f(index);
    }
  }
  // The first present part in the element's order, -1 without parts.
  int FirstPart() const {
    int first = -1;
    ForEachPart([&](int index) {
      if (first < 0) first = index;
    });
    return first;
  }

  IAnimatedElement* m_parts[kParts] = {};
};

}  // namespace Orvic
