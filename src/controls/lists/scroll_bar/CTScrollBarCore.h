// CTScrollBarCore: the working object of both scroll bars (364 windowless, 418 windowed). It
// draws nothing itself: up to seven second-generation buttons (0x1000009) that it creates as
// children under fixed names are its step buttons, channels and thumb, and a state animation
// element is the grip on the thumb. It keeps a SCROLLINFO model, lays the parts out from it,
// turns the parts' clicks, holds, drags and wheel into position changes and reports each change
// as "OnSBThumbPosChange".
//
// Sections (the class spans two source files):
//   CTScrollBarCore.cpp        model, layout, drawing, part events, repeat, drag, wheel, life
//   CTScrollBarCoreImages.cpp  the image properties and the part and grip property sets
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "controls/lists/scroll_bar/ScrollBarPartImages.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IHitRegionSet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IStateImageElements.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"

struct IUIClock;

namespace Orvic {

class CTScrollBarCore final : public TControlImpl<IScrollBar, kScrollBarCtrlId, StandardControlCore> {
 public:
  CTScrollBarCore();
  ~CTScrollBarCore() override;

  // ---- IScrollBar ----
  int SetMinThumbLength(int reserved1, int reserved2, int reserved3, int length) override;
  int SetPos(int position, int reserved) override;
  int SetScrollRange(int contentLength, int viewLength, int unit, int offset, int reserved) override;
  void SetScrollInfo(const SCROLLINFO* info, int reserved) override;
  void GetScrollInfo(SCROLLINFO* out) override;
  int GetPos() override;
  int GetThickness() override;
  int ScrollToStart() override;
  int ScrollToEnd() override;
  int ScrollBy(int delta) override;

  // ---- IControl operations the scroll bar replaces ----
  // Every part at its rectangle, then the grip centred on the thumb; nothing for a null canvas
  // or while a mandatory part or the grip is missing.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The image properties (before the parts exist), ThumbStretch, MinThumbLength and the range.
  void LoadProperties(IPropertySet* set) override;
  // WM_CREATE creates the parts, WM_ENABLE enables them, WM_MOUSEWHEEL scrolls; answers 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The standard background placement, then the grip as a top element and its hit region.
  void SetBackgroundRect(const RECT* rect) override;
  // Every element leaves the scene, the grip with them (placed again with the background).
  void RemoveAllElements() override;
  // A new size lays the parts out again.
  void OnRectChanging(const RECT* newRect) override;
  // Moves the repeat listener off the old scene's clock and takes the new scene's.
  void OnSceneChanging(IScene* scene) override;
  void ApplyBackground3DMode() override;
  // Final release: the clock listener, the part hooks and the image record go, then the
  // standard core's teardown.
  void Uninit() override;

  // ---- Parts' events and the clock (through the listeners below) ----
  // A part's event: only window messages (event key 0x300010) are read.
  void OnPartEvent(int partId, IPropertySet* set);
  // One tick of the repeat clock for the held part.
  void OnRepeatTick(int partId);

  // ---- State for tests ----
  bool IsHorizontal() const { return m_bHorizontal; }
  bool IsThumbStretched() const { return m_bThumbStretch; }
  bool IsThumbShown() const { return m_bThumbShown; }
  bool IsDragging() const { return m_bDragging; }
  int GetMinThumbLength() const { return m_nMinThumbLength; }
  int GetPartId(ScrollBarPart part) const { return m_partIds[part]; }
  RECT GetPartRect(ScrollBarPart part) const { return m_rects[RectIndex(part)]; }
  const SCROLLINFO& Model() const { return m_info; }
  int GetRepeatCount() const { return m_nRepeatCount; }
  // The image record, null once the parts exist.
  ScrollBarPartImages* PartImages() const { return m_pPartImages.get(); }
  IStateAnimationComponent* Grip() const { return m_grip.Get(); }
  IHitRegionSet* GripRegions() const { return m_regions.Get(); }
  int GetGripRegion() const { return m_nGripRegion; }
  // Lays the parts out now (what every change does).
  void Layout();

 private:
  // The listeners the core registers: the parts' hook, the repeat clock and the grip's region.
  struct PartHook final : IControlEventSink {
    explicit PartHook(CTScrollBarCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnPartEvent(controlId, set); }
    CTScrollBarCore& owner;
  };
  struct RepeatClockSink final : IUIClockSink {
    explicit RepeatClockSink(CTScrollBarCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnUIClock() override {}
    void OnInterval(std::uint32_t, std::uint32_t cookie) override { owner.OnRepeatTick(static_cast<int>(cookie)); }
    CTScrollBarCore& owner;
  };
  struct GripRegionState final : IHitRegionState {
    explicit GripRegionState(CTScrollBarCore& core) : owner(core) {}
    void SetRegionState(int code) override {
      if (owner.m_grip) owner.m_grip->SelectState(code);
    }
    CTScrollBarCore& owner;
  };
  // The index of a part's rectangle (a spare rectangle follows the thumb's).
  static int RectIndex(ScrollBarPart part) { return part < kPartToStartButton ? part : part + 1; }

  // ---- Model and updates ----
  // Position clamped to the maximum, then to the minimum; wide so that a step past either end
  // of the whole 32-bit range still clamps.
  int ClampToRange(std::int64_t position) const;
  // Begin the control's update, lay out, report the position, end the update.
  void UpdatePosition();
  void FirePosChange();
  void FireMouseLease(WPARAM wParam, LPARAM lParam);

  // ---- Layout ----
  void LayoutSized(int width, int height);
  IControl* PartControl(ScrollBarPart part) const;
  // The part's current size along and across the axis.
  int AlongLength(const RECT& rect) const;
  int AcrossLength(const RECT& rect) const;
  // A rectangle spanning [start, end) along the axis and [acrossStart, acrossEnd) across it.
  RECT AxisRect(int start, int end, int acrossStart, int acrossEnd) const;
  // Places a button at an along-offset, centred across; answers its length after placing.
  int PlaceButton(ScrollBarPart part, int along, int across, bool fromEnd);
  // The part's new rectangle, given only when it changed (always for the thumb), and its
  // visibility.
  void ApplyPartRect(ScrollBarPart part, const RECT& rect, bool shown);
  void ShowPart(ScrollBarPart part, bool shown);
  static bool IsButton(ScrollBarPart part);
  void PlaceGrip();
  int ChannelStart() const;
  int ChannelEnd() const;

  // ---- Input ----
  static bool Inside(const RECT& rect, int x, int y);
  void LineBack(int partId, int x, int y);
  void LineForward(int partId, int x, int y);
  void PageBack(int partId, int x, int y);
  void PageForward(int partId, int x, int y);
  void JumpTo(ScrollBarPart part, int x, int y, int position);
  void StepPart(int partId, int x, int y);
  void Wheel(WPARAM wParam);
  void DragThumb(int x, int y);
  void StartRepeat(int partId);
  void StopRepeat();
  ScrollBarPart PartOf(int controlId) const;

  // ---- Parts and images (CTScrollBarCoreImages.cpp) ----
  // Reads the image properties and builds the sets; the thumb's stretch is still the one
  // before this set.
  void ReadImageProperties(IPropertySet* set);
  void BuildPartProperties(IPropertySet* set);
  void BuildStateImages(IPropertySet* set, ScrollBarPart part, bool rebuild);
  void BuildGripImages(IPropertySet* set);
  // The description of one state of a part (k names), kind prefix and ";" after each name
  // unless grip; without the ";Stretch;0;" suffix that the rebuild adds.
  std::wstring BuildPathImageText(int imageSet, int state, bool grip) const;
  std::wstring BuildConfigImageText(int imageSet, int state, bool grip) const;
  std::wstring BuildImageText(int imageSet, int state, bool grip) const;
  void CreateParts();

  PartHook m_partHook{*this};
  RepeatClockSink m_clockSink{*this};
  GripRegionState m_gripState{*this};

  // The chosen text builder.
  ScrollBarImageMode m_builder = ScrollBarImageMode::kNone;
  BOOL m_bImagePathGiven = 0;
  BOOL m_bImageConfigGiven = 0;
  TOrvicPtr<IStateAnimationComponent> m_grip;
  TOrvicPtr<IHitRegionSet> m_regions;
  std::unique_ptr<ScrollBarPartImages> m_pPartImages;
  IUIClock* m_pUIClock = nullptr;
  bool m_bClockListening = false;
  std::uint32_t m_nRepeatThreshold = 0;
  std::uint32_t m_nElapsed = 0;
  SCROLLINFO m_info{sizeof(SCROLLINFO), kScrollInfoInitialMask, 0, kScrollBarDefaultMaximum, 1, 0, 0};
  RECT m_rects[kScrollBarPartCount + 1]{};
  int m_partIds[kScrollBarPartCount]{};
  int m_nGripRegion = 0;
  int m_nPosFactor = 1;
  int m_nMinThumbLength = kScrollBarDefaultMinThumbLength;
  POINT m_ptPress{0, 0};
  int m_nRepeatCount = 0;
  bool m_bHorizontal = true;
  bool m_bDragging = false;
  bool m_bThumbShown = true;
  bool m_bThumbStretch = true;
  // The grip is one of the core's top elements.
  bool m_bGripPlaced = false;
};

}  // namespace Orvic
