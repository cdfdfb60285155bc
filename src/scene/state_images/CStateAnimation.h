// The state animation (component 392): one picture or frame animation per control state, made
// by the image loader from a path or filled from an image provider, of which the current
// state's plays while the element is shown. Selecting a state stops the old picture and plays
// the new one; a state without a picture keeps the old one. The pictures report their
// invalidations through this element's own element host, so a frame change redraws the element.
#pragma once

#include <cstdint>
#include <map>

#include "orvic/IAnimatedElement.h"
#include "orvic/IStateImageElements.h"
#include "scene/elements/TVisualElementHostImpl.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

class CStateAnimation final : public TVisualElementHostImpl<IStateAnimationComponent, kStateAnimationId> {
 public:
  CStateAnimation() = default;
  ~CStateAnimation() override = default;
  CStateAnimation(const CStateAnimation&) = delete;
  CStateAnimation& operator=(const CStateAnimation&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int x, int y) override;
  void SetAlpha(int alpha) override;
  BOOL IsTransparentAt(int x, int y) override;
  void Set3DMode(BOOL mode) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  void SetUserData(void* value) override;

  // IStateAnimation
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void Play(int loopMode) override;
  void Stop() override;
  void SetPlayListener(IAnimationStopListener* listener) override { m_pListener = listener; }
  void ClearPlayListener() override { m_pListener = nullptr; }
  int ShowFrame(int index) override;
  BOOL UnloadImages() override;
  BOOL ReloadImages() override;
  void DisablePlay() override;
  void SetSize(int width, int height) override;

  // IStateSelector
  void SelectState(int index) override;

  // The pictures go back to the image loader with the final release.
  void Uninit() override;
  // The pictures join the element's scene with this element as their host.
  void OnAttached() override;
  // The current picture plays while the element is shown.
  void OnStateChanged() override;

  // Inspection for tests.
  IAnimatedElement* GetStatePicture(std::uint32_t state) const;
  IAnimatedElement* GetCurrent() const { return m_pCurrent; }
  int GetState() const { return m_nState; }
  int GetLoopMode() const { return m_nLoopMode; }
  int GetDrawMode() const { return m_nDrawMode; }
  DWORD_PTR GetProvider() const { return m_pProvider; }

 private:
  // Loads one state's picture from its path or provider index; FALSE when it did not load.
  BOOL LoadState(IPropertySet* set, std::uint32_t pathId, std::uint32_t state);
  // Calls f on every picture there is.
  template <class TFunc>
  void ForEachPicture(TFunc f) {
    for (const auto& [state, picture] : m_images)
      if (picture != nullptr) f(picture);
  }

  std::map<std::uint32_t, IAnimatedElement*> m_images;
  int m_nState = 0;
  IAnimatedElement* m_pCurrent = nullptr;
  int m_nLoopMode = Orvic::kLoopForever;
  IAnimationStopListener* m_pListener = nullptr;
  DWORD_PTR m_pProvider = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nDrawMode = kPictureDrawNatural;
};

}  // namespace Orvic
