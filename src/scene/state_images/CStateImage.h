// The state image (component 334): the background of a control whose look follows the
// control's state. It keeps one image element per state, made by the image element factory
// from that state's image description, and draws the selected state's image, or the normal
// image for a state without one. A normal image of several frames selects frames instead of
// images. The images report their invalidations through this element's own element host, so
// the scene hears of them as a change of this element. A state other than the normal one and
// the selected one keeps the description its load gave and makes its image only when it is
// first selected or asked about, as most controls never show most of their states.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "orvic/IImageElements.h"
#include "orvic/IStateImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/elements/TVisualElementHostImpl.h"
#include "scene/images/CImageFile.h"
#include "scene/state_images/CStateDescription.h"

namespace Orvic {
// The ids of state s's image description are the normal state's ids plus this times s.
inline constexpr std::uint32_t kStateImageIdStep = 0x10;
// The factors text of an image description, relative to its state base.
inline constexpr std::uint32_t kImageFactorsOffset = 0x0D;

class CStateImage final : public TVisualElementHostImpl<IStateImageComponent, kStateImageId> {
 public:
  CStateImage() = default;
  ~CStateImage() override = default;
  CStateImage(const CStateImage&) = delete;
  CStateImage& operator=(const CStateImage&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int x, int y) override;
  void SetAlpha(int alpha) override;
  BOOL IsTransparentAt(int x, int y) override;
  void Set3DMode(BOOL mode) override;
  void CopyTo(IVisualElement* other) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  void SetUserData(void* value) override;

  // IImageElement
  int GetImageKind() override;
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetSize(int width, int height) override;
  HRGN CreateRegion() override;
  int GetFrameCount() override { return 1; }
  int FindFrame(int) override { return -1; }
  int SetCurrentFrame(int) override { return 0; }
  BOOL IsEmpty() override { return 0; }
  IElementImage* GetImage() override;
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
  IElementImageHolder* GetInnerImage() override;

  // IStateImage
  void ClearImages() override;
  IImageElement* CreateStateImage(std::uint32_t state, int kind) override;

  // IStateSelector
  void SelectState(int index) override;

  // The images go back to the factory with the final release.
  void Uninit() override { ClearImages(); }
  // The images join the element's scene with this element as their host.
  void OnAttached() override;
  // The drawn image is shown while the element is.
  void OnStateChanged() override;

  // The state's image (made now when its load was put off), null when it has none.
  IImageElement* GetStateImage(std::uint32_t state);
  // Inspection for tests: whether the state's image is still to be made.
  bool IsPending(std::uint32_t state) const { return FindPending(state) != nullptr; }
  // Inspection for tests: the shared description a put-off state keeps, null when none.
  const CStateDescription* GetPendingDescription(std::uint32_t state) const {
    const PendingImage* pending = FindPending(state);
    return pending != nullptr ? pending->description.get() : nullptr;
  }
  IImageElement* GetCurrent() const { return m_pCurrent; }
  int GetState() const { return m_nState; }
  bool SelectsFrames() const { return m_bFrames; }
  DWORD GetTransColor() const { return m_crTransColor; }

 private:
  // Creates, replaces or reloads one state's image from the set; TRUE when the look changed.
  BOOL LoadState(IPropertySet* set, std::uint32_t state);
  // Gives the state's image back and forgets the entry (a put-off image is simply dropped).
  void RemoveStateImage(std::uint32_t state);
  // A new image for a state that is neither normal nor selected has its making put off; what
  // the load gives it (built as for a made image) is kept in its description.
  // Only an element not yet shown in a scene puts loads off (a control being made).
  bool PutsOff(std::uint32_t state) const {
    return state != static_cast<std::uint32_t>(kStateNormal) && static_cast<int>(state) != m_nState &&
           GetOwner() == nullptr;
  }
  // Makes a put-off image as its load would have made it, then gives it what the element was
  // given since: its size, alpha, 3D mode, user data and owner.
  void MakePending(std::uint32_t state);
  // Makes every put-off image.
  void MakeAllPending();
  // Copies what a state's description hands its image from the set into bag; true when parts
  // (a colour or a picture) were given.
  bool DescribeState(IPropertySet* set, std::uint32_t state, bool isNew, IPropertySet* bag);
  // The shared description of a new image of the state, found by what the set gives it or made
  // now; null when it cannot be kept.
  CStateDescription* ShareDescription(IPropertySet* set, std::uint32_t state, int kind);
  // Gives one image back to the factory.
  void GiveBack(IImageElement* image);
  // The image of the selected state, null when the state has none of its own.
  IImageElement* SelectedImage() { return GetStateImage(static_cast<std::uint32_t>(m_nState)); }

  // A put-off image: the shared description and what this element gave it.
  struct PendingImage {
    std::unique_ptr<CStateDescription, ReleaseStateDescription> description;
    // The element's 3D mode and user data when the state was loaded.
    bool mode3D = false;
    void* userData = nullptr;
    // The alpha given with the load or to the element since.
    bool alphaGiven = false;
    int alpha = 0;
  };
  // The put-off image of the state, null when it has none.
  PendingImage* FindPending(std::uint32_t state) {
    return state < m_pending.size() && m_pending[state].description ? &m_pending[state] : nullptr;
  }
  const PendingImage* FindPending(std::uint32_t state) const {
    return const_cast<CStateImage*>(this)->FindPending(state);
  }
  void DropPending(std::uint32_t state) {
    if (state < m_pending.size()) m_pending[state] = PendingImage{};
  }

  // The made images by state: the states a load walks in place, any other a caller names in a
  // map beside them, so that a control's images cost no node of their own.
  class ImageTable {
   public:
    IImageElement* Find(std::uint32_t state) const {
      if (state < m_direct.size()) return m_direct[state];
      const auto found = m_other.find(state);
      return found != m_other.end() ? found->second : nullptr;
    }
    void Set(std::uint32_t state, IImageElement* image) {
      if (state < m_direct.size()) {
        m_direct[state] = image;
      } else if (image != nullptr) {
        m_other[state] = image;
      } else {
        m_other.erase(state);
      }
    }
    // Calls visit(state, image) for each image, in state order.
    template <class Visit>
    void ForEach(Visit visit) const {
      for (std::uint32_t state = 0; state < m_direct.size(); ++state)
        if (m_direct[state] != nullptr) visit(state, m_direct[state]);
      for (const auto& [state, image] : m_other) visit(state, image);
    }
    void Clear() {
      m_direct.fill(nullptr);
      m_other.clear();
    }

   private:
    std::array<IImageElement*, static_cast<std::size_t>(kStateCount)> m_direct{};
    std::map<std::uint32_t, IImageElement*> m_other;
  };

  ImageTable m_images;
  // Indexed by state; only the states a load walks are ever put off.
  std::array<PendingImage, static_cast<std::size_t>(kStateCount)> m_pending;
  int m_nState = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  IImageElement* m_pCurrent = nullptr;
  bool m_bFrames = false;
  TOrvicPtr<IImageElementFactory> m_factory;
  DWORD m_crTransColor = Orvic::kNoTransColor;
};

}  // namespace Orvic
