// CTSliderCore: the working object of the slider (394). On top of the standard core it owns a
// four-state thumb (the state animation element) and two channel images of the background's
// kind: the bottom image is the whole channel, the top image the filled part from the channel
// start to the thumb centre. It keeps the range, the position and the accessible limits, moves
// the thumb by drag, channel press (a jump, or paging with auto-repeat on the scene's UI
// clock), wheel and keys under the behaviour rule, and fires the position events.
//
// Sections (the class spans two source files):
//   CTSliderCore.cpp       construction, the ISlider operations, properties, geometry, drawing,
//                          the scene and release
//   CTSliderCoreInput.cpp  messages, press, drag, release and the auto-repeat
#pragma once

#include <cstdint>

#include "controls/lists/slider/SliderKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ISlider.h"
#include "orvic/IStateImageElements.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

struct IUIClock;

namespace Orvic {

class CTSliderCore final : public TControlImpl<ISlider, kSliderCtrlId, StandardControlCore> {
 public:
  CTSliderCore();
  ~CTSliderCore() override;

  // ---- ISlider ----
  int GetLineSize() override { return m_nLineSize; }
  int SetLineSize(int size) override;
  int GetPageSize() override { return m_nPageSize; }
  int SetPageSize(int size) override;
  void GetRange(int* lower, int* upper) override;
  void SetRange(int lower, int upper, BOOL redraw) override;
  int GetPos() override { return m_nPos; }
  BOOL SetPos(int position, BOOL redraw) override;
  BOOL SetAccessibleMin(int value) override;
  BOOL SetAccessibleMax(int value) override;
  int SetVirtualPos(int value, BOOL redraw) override;
  int GetVirtualPos() override;
  int Decide(int value) override;
  int GetLowerRange() override { return m_nLower; }
  int GetUpperRange() override { return m_nUpper; }
  int GetAccessibleMin() override { return m_nAccessibleMin; }
  int GetAccessibleMax() override { return m_nAccessibleMax; }

  // ---- IControl operations the slider replaces ----
  // The slider's own properties first (orientation, rules, range, limits, position, sizes),
  // then the common ones and the background, then the channel and thumb geometry and images.
  // Nothing for null or while the thumb or a channel image is missing.
  void SetProperty(IPropertySet* set) override;
  // The channel, its filled part and the thumb into the canvas's dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The standard background placement, then the channel images and the thumb as layers.
  void SetBackgroundRect(const RECT* rect) override;
  // Moves the clock sink's registration from the old scene's clock to the new one's.
  void OnSceneChanging(IScene* scene) override;
  // The 3D flag reaches the thumb and both channel images too.
  void ApplyBackground3DMode() override;
  // Final release: the clock sink leaves the clock, then the standard teardown.
  void Uninit() override;

  // ---- The auto-repeat's clock step ----
  // Adds the clock's tick to the time since the last repeat; past the repeat interval the
  // press runs again at the cursor.
  void StepRepeat();

  // ---- State for tests ----
  BOOL IsHorizontal() const { return m_bHorizontal; }
  int GetBehaviourRule() const { return m_nRule; }
  BOOL GetMoveToMouse() const { return m_bMoveToMouse; }
  RECT GetChannelRect() const {
    return RECT{m_nChannelX, m_nChannelY, m_nChannelX + m_nChannelWidth, m_nChannelY + m_nChannelHeight};
  }
  POINT GetThumbOffset() const { return POINT{m_nThumbX, m_nThumbY}; }
  SIZE GetThumbSize() const { return SIZE{m_nThumbWidth, m_nThumbHeight}; }
  int GetThumbState() const { return m_nThumbState; }
  BOOL IsPressed() const { return m_bPressed; }
  BOOL IsDragging() const { return m_bDragging; }
  BOOL IsRepeating() const { return m_bRepeating; }
  int GetRepeatInterval() const { return m_nRepeatInterval; }
  IImageElement* GetTopImage() const { return m_pTop; }
  IImageElement* GetBottomImage() const { return m_pBottom; }
  IStateAnimationComponent* GetThumb() const { return m_thumb.Get(); }
  IUIClock* GetUIClock() const { return m_pUIClock; }

 protected:
  // The slider's input; TRUE (1) for the eight navigation keys, else 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  // The auto-repeat's clock listener.
  struct ClockSink final : IUIClockSink {
    explicit ClockSink(CTSliderCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnUIClock() override { owner.StepRepeat(); }
    void OnInterval(std::uint32_t, std::uint32_t) override {}
    CTSliderCore& owner;
  };

  bool HasParts() const { return m_thumb && m_pTop != nullptr && m_pBottom != nullptr; }
  // The lowest and highest position a step may reach: the accessible limits where set.
  int LowLimit() const { return m_bAccessibleMinSet != 0 ? m_nAccessibleMin : m_nLower; }
  int HighLimit() const { return m_bAccessibleMaxSet != 0 ? m_nAccessibleMax : m_nUpper; }
  // The value clamped into the limits and snapped down to a multiple of the line size.
  int SnapIntoLimits(int value) const;
  // The channel's and the thumb's length along the slider's axis.
  int ChannelLength() const { return m_bHorizontal != 0 ? m_nChannelWidth : m_nChannelHeight; }
  int ThumbLength() const { return m_bHorizontal != 0 ? m_nThumbWidth : m_nThumbHeight; }
  // Reads the orientation, the rules and the range-related properties (steps 1 and 2).
  void ReadSliderProperties(IPropertySet* set);
  // Takes the channel's and thumb's geometry and loads the images (step 4).
  void ApplyGeometry(IPropertySet* set, int width, int height, bool hasWidth, bool hasHeight);
  // Loads a channel image from the set, then from its description converted as "Background".
  void LoadChannelImage(IImageElement* image, IPropertySet* set, std::uint32_t descriptionKey);
  // Places the thumb and sizes the filled part from the position.
  void PlaceThumb(BOOL redraw);
  // Sizes the filled part to the thumb centre (along the axis, from the channel start).
  void SizeTopImage(int centre);
  void SetThumbState(int state);
  // A step from the position to value (brought into the int range) under the behaviour rule.
  void StepTo(long long value);
  void FireThumbPosChange();
  void FirePosChangeEnd();
  void AddClockSink();
  void RemoveClockSink();

  // Input (CTSliderCoreInput.cpp).
  BOOL OnKeyDown(WPARAM key);
  void OnPress(int x, int y);
  void PageTowards(int x, int y);
  void OnMouseMove(int x, int y);
  void DragTo(int x, int y);
  void OnRelease(int x, int y);
  int ValueAtReleasePoint(int x, int y) const;

  ClockSink m_clockSink{*this};
  TOrvicPtr<IStateAnimationComponent> m_thumb;
  // The channel images: elements of the background's kind, released through the factory.
  IImageElement* m_pTop = nullptr;
  IComponent* m_pTopComponent = nullptr;
  IImageElement* m_pBottom = nullptr;
  IComponent* m_pBottomComponent = nullptr;
  CPropertySetHolder m_workSet;
  CPropertySetHolder m_eventSet;
  IUIClock* m_pUIClock = nullptr;
  int m_nRepeatInterval = 0;
  int m_nRepeatElapsed = 0;
  int m_nLower = 0;
  int m_nUpper = kSliderDefaultUpper;
  int m_nPos = 0;
  BOOL m_bAccessibleMinSet = 0;
  BOOL m_bAccessibleMaxSet = 0;
  int m_nAccessibleMin = 0;
  int m_nAccessibleMax = 0;
  int m_nLineSize = kSliderDefaultLineSize;
  int m_nPageSize = kSliderDefaultPageSize;
  int m_nChannelX = 0;
  int m_nChannelY = 0;
  int m_nChannelHeight = 0;
  int m_nChannelWidth = 0;
  int m_nThumbX = 0;
  int m_nThumbY = 0;
  int m_nThumbHeight = 0;
  int m_nThumbWidth = 0;
  int m_nControlHeight = 0;
  int m_nControlWidth = 0;
  BOOL m_bPressed = 0;
  BOOL m_bDragging = 0;
  BOOL m_bRepeating = 0;
  BOOL m_bHorizontal = 1;
  BOOL m_bAccelerated = 0;
  BOOL m_bPageForward = 1;
  BOOL m_bMoveToMouse = 1;
  int m_nRule = 0;
  int m_nReferencePos = 0;
  int m_nThumbState = 0;
  // Clock sink registered with m_pUIClock.
  bool m_bSinkAdded = false;
};

}  // namespace Orvic
