// CTScrollViewCore: the working object of the scroll view (821). It frames its first child, the
// content, when that child's core offers IScrollContent, with a horizontal and a vertical
// scroll bar (364) that it creates as children. Per axis it keeps the content length, the
// visible length, the step and the offset; it places, shows and hides the bars, leaves the
// rest of its rectangle to the content, turns bar movements into content offsets and forwards
// the wheel. The content reports its size, step, offset and view size by events that the view
// hears through a hook.
#pragma once

#include <memory>

#include "controls/lists/scroll_view/ScrollViewKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IScrollContent.h"
#include "orvic/IScrollView.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"

struct IScrollBar;

namespace Orvic {

// One axis of the view: its bar, its lengths and how its bar is placed.
class ScrollViewAxis : public ModuleAllocated {
 public:
  ScrollViewAxis() = default;
  virtual ~ScrollViewAxis() = default;
  ScrollViewAxis(const ScrollViewAxis&) = delete;
  ScrollViewAxis& operator=(const ScrollViewAxis&) = delete;

  void SetDock(int value) { dock = value; }
  int GetDock() const { return dock; }
  // 1 horizontal, 0 vertical; -1 for an axis of no direction.
  virtual int Orientation() const { return -1; }
  // The bar's rectangle in a view of width x height at the origin, before the view's
  // adjustment for the other axis; empty for a dock outside 1 and 2.
  virtual RECT BarRect(int width, int height) const {
    (void)width;
    (void)height;
    return RECT{};
  }

  // The axis has a bar control and something to scroll (or always shows its bar).
  bool CanScroll() const {
    return barId != 0 && hasBar && (always || (viewLength > 0 && viewLength < contentLength));
  }
  // The axis' bar takes its thickness from the view's rectangle.
  bool OccupiesSpace() const { return autoRect && (CanScroll() || reserve); }
  // The thickness when the bar takes space, else 0.
  int Thickness() const { return CanScroll() || reserve ? thickness : 0; }

  int barId = 0;
  CPropertySetHolder barProperties;
  bool hasBar = true;
  bool always = false;
  int contentLength = 0;
  int viewLength = 0;
  int step = kScrollViewDefaultStep;
  int thickness = kScrollViewDefaultThickness;
  int offset = 0;
  bool autoRect = true;
  bool reserve = false;
  RECT explicitRect{};
  int dock = kScrollViewDockEnd;
  // Whether the view last showed the bar (bars start shown).
  bool shown = true;
};

class ScrollViewHAxis final : public ScrollViewAxis {
 public:
  int Orientation() const override { return 1; }
  RECT BarRect(int width, int height) const override;
};

class ScrollViewVAxis final : public ScrollViewAxis {
 public:
  int Orientation() const override { return 0; }
  RECT BarRect(int width, int height) const override;
};

class CTScrollViewCore final : public TControlImpl<IScrollView, kScrollViewCtrlId, StandardControlCore> {
 public:
  CTScrollViewCore();
  ~CTScrollViewCore() override;

  // ---- IScrollView ----
  void Scroll(int dx, int dy) override;
  RECT* GetViewRect(RECT* out) override;
  IControl* GetHScrollBar() override;
  IControl* GetVScrollBar() override;
  int HScrollToStart() override;
  int HScrollToEnd() override;
  int HScrollBy(int delta) override;
  int VScrollToStart() override;
  int VScrollToEnd() override;
  int VScrollBy(int delta) override;

  // ---- IControl operations the view replaces ----
  // Each bar whose axis can scroll draws itself at its place (the horizontal one first).
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  void LoadProperties(IPropertySet* set) override;
  // WM_CREATE creates the bars, WM_MOUSEWHEEL goes to them, the step query is answered;
  // answers 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // A new size lays the view out again.
  void OnRectChanging(const RECT* newRect) override;
  // Final release: every hook of the view goes, then the standard core's teardown.
  void Uninit() override;

  // ---- What the hook hears: the bars', the content's and the library's events ----
  void OnHookEvent(int controlId, IPropertySet* set);

  // ---- Read-only state (for composite controls and tests) ----
  const ScrollViewAxis& HAxis() const { return *m_pHAxis; }
  const ScrollViewAxis& VAxis() const { return *m_pVAxis; }
  int GetContentId() const { return m_nContentId; }
  int GetVScrollStep() const { return m_pVAxis->step; }
  int GetVScrollPos() const;
  bool CanScrollHorizontally() const { return m_pHAxis->CanScroll(); }
  bool CanScrollVertically() const { return m_pVAxis->CanScroll(); }
  IScrollContent* Content();
  // Lays the view out in its current size (client update and bar geometry).
  void Relayout();
  // Gives both bars their ranges again (the horizontal one first).
  void UpdateBars();

 private:
  struct ViewHook final : IControlEventSink {
    explicit ViewHook(CTScrollViewCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnHookEvent(controlId, set); }
    CTScrollViewCore& owner;
  };

  IControl* BarControl(const ScrollViewAxis& axis);
  IScrollBar* Bar(const ScrollViewAxis& axis);
  // The axis bar's answer to op; 0 while the axis has no bar.
  template <class... Args>
  int OnBar(const ScrollViewAxis& axis, int (IScrollBar::*op)(Args...), Args... args) {
    IScrollBar* bar = Bar(axis);
    return bar != nullptr ? (bar->*op)(args...) : 0;
  }
  // The bar's rectangle after the adjustment for the other axis.
  RECT AdjustedBarRect(const ScrollViewAxis& axis, int width, int height) const;
  RECT ClientRectIn(int width, int height) const;
  void RelayoutSized(int width, int height);
  void PlaceBar(ScrollViewAxis& axis, int width, int height);
  void UpdateBar(ScrollViewAxis& axis);
  void CreateBars();
  void AttachContent();
  void OnBarMoved(IPropertySet* set);
  void OnContentEvent(IPropertySet* set);
  void ForwardWheel(const Orvic::ControlMessage& message, int sourceId);
  // The bar's display or disappear event; whether the view is still its own afterwards.
  [[nodiscard]] bool FireBarShown(const ScrollViewAxis& axis, bool shown);
  void FireClientChange(int width, int height);
  void FireGetScrollStep();
  void DropHooks();
  // Reads the properties into the axes and the bars' sets; true when the view must be laid out
  // again.
  bool ReadProperties(IPropertySet* set);

  ViewHook m_hook{*this};
  int m_nContentId = 0;
  int m_bUpdatingBars = 0;
  std::unique_ptr<ScrollViewAxis> m_pHAxis;
  std::unique_ptr<ScrollViewAxis> m_pVAxis;
  bool m_bLibraryHooked = false;
  // The client size this view last reported; none before its first report.
  bool m_bClientReported = false;
  int m_nReportedWidth = 0;
  int m_nReportedHeight = 0;
};

}  // namespace Orvic
