// CTContainerCore: the working object behind the container controls (345 and the windowed 417),
// whose wrappers forward their IContainer operations to it. On top of the standard core it
// sizes the control to its background image by a zoom direction ("AutoSize",
// "ZoomDirection"), hands drawing to scripts through a custom-draw element ("CustomDraw"),
// shows a host's raw pixels through a picture element, moves itself as the content of a scroll
// view, and reports its size with the content-size event.
//
// Sections (the class spans two source files):
//   CTContainerCore.cpp            life, the control-level operations, pixels, scrolling,
//                                  custom drawing, the hook, sizing and the content-size event
//   CTContainerCoreProperties.cpp  the container's own property reading and Clone
//
// Life of the owned objects: the custom-draw element exists exactly while "CustomDraw" is on;
// the picture element from the first SetImageBits to the final release; the library hook from
// the creation message to the first layout-restore end (or the final release).
#pragma once

#include <cstdint>

#include "framework/cores/ContainerContent.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IContainer.h"
#include "orvic/IControlEventSink.h"
#include "orvic/ICustomDrawElement.h"
#include "orvic/IScrollContent.h"

namespace Orvic {

class CTContainerCore final : public ICustomDrawSink,
                              public TControlImpl<IContainer, kContainerCtrlId, StandardControlCore>,
                              public IScrollContent,
                              public IControlEventSink {
 public:
  CTContainerCore() = default;
  ~CTContainerCore() override;

  // ---- Listener operations (custom-draw sink and library hook) ----
  // Always 1.
  int IsAlive() override { return 1; }
  // The custom-draw element drew onto a canvas: FireCustomDraw.
  void OnCustomDraw(CustomDrawRecord record) override;
  // The custom-draw element collected its paint record: FireCustomDrawThroughManager.
  void OnCustomPaint(CustomDrawRecord record) override;
  // A library event: the first layout-restore end reports the content size and unhooks.
  void OnEvent(int controlId, IPropertySet* set) override;

  // ---- IContainer ----
  void SetImageBits(int width, int height, const void* bits, int pitch) override;
  IElementImage* GetBackgroundImage() override;
  int AdjustBackgroundImage(int a, int b, float x) override;

  // ---- IControl operations the container replaces ----
  // Draws only the background element onto the target (DrawDirty); nothing without one.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The standard copy, then CustomDraw and the background's look; 0 when the standard copy
  // refuses the target.
  BOOL Clone(IControl* target) override;

  // ---- IScrollContent ----
  // Moves the control's left edge to -x, width kept, in one update; nothing when it is there.
  void SetScrollX(int x) override;
  // Moves the control's top edge to -y, height kept, in one update; nothing when it is there.
  void SetScrollY(int y) override;
  // Does nothing: the container reports its size by event.
  void SetViewRect(const RECT* rect) override;
  // Always 0 (the size comes by event).
  int GetContentHeight() override;
  // Always 0 (the size comes by event).
  int GetContentWidth() override;

  // ---- Core operations the container replaces ----
  // The creation message registers the library hook; the message is never taken (0).
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The standard placement, then the custom-draw element sized and added over the background.
  void SetBackgroundRect(const RECT* rect) override;
  // The "ClassID" value.
  int GetClassID() override;
  // The container's own IScrollContent; owned by the container.
  IScrollContent* GetScrollContent() override;
  // Resizes the custom-draw element and reports the new size.
  void OnRectChanging(const RECT* newRect) override;
  // Reads UserValue, ClassID, CustomDraw, the image mode, AutoSize and ZoomDirection.
  void LoadProperties(IPropertySet* set) override;
  // Final release: both elements removed and released, the hook removed.
  void Uninit() override;

  // ---- The custom-draw events ----
  // Fires OnContainerCustomDraw ("oioiioii": canvas and rectangle as objects); nothing while
  // custom draw is off.
  void FireCustomDraw(CustomDrawRecord record);
  // The same event through the control manager ("oiiiioii": the canvas as an integer).
  void FireCustomDrawThroughManager(CustomDrawRecord record);

  // ---- State for the wrappers and tests ----
  BOOL GetCustomDraw() const { return m_bCustomDraw; }
  BOOL GetAutoSize() const { return m_fit.autoSize; }
  int GetZoomDirection() const { return m_fit.zoomDirection; }
  int GetImageMode() const { return m_fit.imageMode; }
  std::uint32_t GetUserValue() const { return m_nUserValue; }
  int GetReportedWidth() const { return m_nContentWidth; }
  int GetReportedHeight() const { return m_nContentHeight; }
  ICustomDrawElement* GetCustomDrawElement() const { return m_pCustomDraw; }
  IAnimatedElement* GetPixelElement() const { return m_pPixelElement; }
  bool IsLibraryHooked() const { return m_bHooked; }

 private:
  // Creates the custom-draw element and registers the sink; nothing when it exists or cannot
  // be made. With the background already placed the element joins the control at once.
  void EnsureCustomDraw();
  // Unregisters, removes and releases the custom-draw element; nothing without one.
  void DropCustomDraw();
  // Sizes the custom-draw element to the control, gives it the user value and (re)adds it over
  // the control's other normal elements.
  void AttachCustomDraw();
  // Removes and releases the picture element; nothing without one.
  void DropPixelElement();
  // Removes the library hook when it is registered.
  void DropHook();
  // Sizes the control to the background element by the zoom direction (auto size only).
  void ResizeToBackground();
  // Moves the control so that one edge lies at -offset (horizontal or vertical), size kept.
  void ScrollTo(int offset, bool horizontal);
  // Fires the content-size event with the stored content size, in one update.
  void FireContentSizeChanged();
  // The set shared by both forms of the custom-draw event.
  void FillCustomDrawSet(IPropertySet* set, const CustomDrawRecord& record);
  // The owning control's rectangle relative to its parent; FALSE before Create.
  BOOL GetOwnRect(RECT* out);

  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  std::uint32_t m_nUserValue = 0;
  BOOL m_bCustomDraw = 0;
  ICustomDrawElement* m_pCustomDraw = nullptr;
  int m_nClassId = 0;
  IAnimatedElement* m_pPixelElement = nullptr;
  BackgroundFit m_fit;
  bool m_bHooked = false;
};

}  // namespace Orvic
