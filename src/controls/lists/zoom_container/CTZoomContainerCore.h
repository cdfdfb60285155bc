// CTZoomContainerCore: the working object of the zoom container (1394). The container's
// background element shows one large image; the part of it that fills the control is the
// source rectangle of the background's inner image, so panning and zooming change that
// rectangle and move the children with it, each staying on its spot of the image. Children
// come from a pool of hidden ones (64 image containers made at creation) or are made by the UI
// library; pinned children stay where they are while panning.
//
// Sections (the class spans two source files):
//   CTZoomContainerCore.cpp          life, properties, drawing, Clone, scroll content, the
//                                    rectangle hook, the view (pan, zoom, point mapping)
//   CTZoomContainerCoreChildren.cpp  the pool, acquiring, releasing, pinning and moving
//                                    children, and their placement after a zoom
//
// Fractions: panning and zooming move children by whole pixels; the fraction each move lost is
// kept and added to the next one, so repeated steps do not drift. Panning moves every child by
// the same whole pixels and keeps one fraction (m_fRemainderX/Y); a zoom places each child by
// its own fraction (m_PlaceRemainders), so no child's place depends on another's.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "controls/lists/zoom_container/ZoomContainerKeys.h"
#include "framework/cores/ContainerContent.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IScrollContent.h"
#include "orvic/IZoomContainer.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

class CTZoomContainerCore final : public TControlImpl<IZoomContainer, kZoomContainerCtrlId, StandardControlCore>,
                                  public IScrollContent {
 public:
  CTZoomContainerCore() = default;
  ~CTZoomContainerCore() override = default;

  // ---- IZoomContainer ----
  int AcquireChild(int x, int y, int componentId, int fromImage) override;
  int ReleaseChild(int id, BOOL recycle) override;
  RECT Pan(int dx, int dy) override;
  // ZoomAt about the control's centre (whole-number halves).
  RECT Zoom(float factor, int mode) override;
  int SetChildPinned(int id, BOOL pinned) override;
  BOOL ImageToClient(float* x, float* y) override;
  int MoveChild(int id, int x, int y, int fromImage, int align) override;
  void SetPanBounds(RECT bounds) override;
  void ClearPanBounds() override;

  // Zooms by factor about the client point (cx, cy): the image point under it stays under it.
  // The new source rectangle; the empty rectangle, nothing changed, as Zoom tells.
  RECT ZoomAt(float factor, int cx, int cy, int mode);

  // ---- IControl operations the zoom container replaces ----
  // Draws only the background element onto the target (the children draw themselves).
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The standard copy, then the background's look; 0 when the standard copy refuses the target.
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

  // ---- Core operations the zoom container replaces ----
  // The creation message fills the pool (with a UI library) and sizes the control to its image
  // (AutoSize); no message is ever taken (0).
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The "ClassID" value, which DestroyChildrenOfType and CountChildrenOfType compare.
  int GetClassID() override;
  // The zoom container's own IScrollContent; owned by the container.
  IScrollContent* GetScrollContent() override;
  // Keeps the new size and reports it with the content-size event (with a control manager).
  void OnRectChanging(const RECT* newRect) override;
  // Reads ClassID, the image mode, AutoSize and ZoomDirection; resizes to the image when due.
  void LoadProperties(IPropertySet* set) override;

  // ---- State for tests ----
  BOOL GetAutoSize() const { return m_fit.autoSize; }
  int GetZoomDirection() const { return m_fit.zoomDirection; }
  int GetBackgroundMode() const { return m_fit.imageMode; }
  int GetReportedWidth() const { return m_nContentWidth; }
  int GetReportedHeight() const { return m_nContentHeight; }
  float GetRemainderX() const { return m_fRemainderX; }
  float GetRemainderY() const { return m_fRemainderY; }
  // The pooled children of a component, oldest first.
  std::vector<int> GetPooledChildren(std::uint32_t componentId) const;
  bool IsPinned(int id) const { return m_PinnedChildren.count(id) != 0; }
  bool HasReference() const { return m_bReferencePending == 0; }
  RECT GetReference() const { return m_rcReference; }
  std::size_t GetSnapshotCount() const { return static_cast<std::size_t>(m_nSnapshotCount); }

 private:
  // A view change in client and image terms: the client size, the view the children were
  // placed for, the view they are placed for now and the image's bounds.
  struct ZoomViews {
    int width = 0;
    int height = 0;
    RECT from{};
    RECT to{};
  };
  using IdList = std::vector<int, ModuleStdAllocator<int>>;
  using IdSet = std::set<int, std::less<int>, ModuleStdAllocator<int>>;
  using SizeRemainderMap =
      std::map<int, std::pair<float, float>, std::less<int>, ModuleStdAllocator<std::pair<const int, std::pair<float, float>>>>;
  using PoolMap = std::multimap<std::uint32_t, int, std::less<std::uint32_t>,
                                ModuleStdAllocator<std::pair<const std::uint32_t, int>>>;
  using RectList = std::vector<RECT, ModuleStdAllocator<RECT>>;

  // The background's inner image (the holder of the source rectangle) and its image's size;
  // null without a background, an inner image or an image.
  IElementImageHolder* ImageHolder(SIZE* imageSize);
  // ImageToClient without the call guard.
  BOOL MapImagePoint(float* x, float* y);
  // The control's width and height; FALSE when the control is empty or not created.
  BOOL ClientSize(int* width, int* height);
  // The area the view must stay inside: the pan bounds when set, else the whole image.
  RECT ViewBounds(const SIZE& imageSize) const;
  // Moves the control so that its left (horizontal) or top edge lies at -offset, size kept.
  void ScrollTo(int offset, bool horizontal);
  // Maps a client point seen through view from to the client point of the same image point seen
  // through view to.
  static void MapViewPoint(const ZoomViews& views, double* x, double* y);

  // ---- Children (CTZoomContainerCoreChildren.cpp) ----
  // TRUE when id is a child of this container with a control.
  BOOL IsChild(int id);
  // The children with a control, walked from the last (bottommost) to the first.
  IdList WalkChildren();
  // The pool's 64 image containers; false when the container ended as one was made.
  bool FillPool();
  // Creates an unnamed child of the component at the client point (cut towards zero); 0
  // without a UI library or when the library makes none.
  int CreateChild(std::uint32_t componentId, int x, int y, bool placed);
  // Takes a pooled child of the component out of the pool, dropping entries whose control is
  // gone; 0 when none is left.
  int TakePooled(std::uint32_t componentId);
  // Offsets the children that are not pinned by (dx, dy).
  void OffsetChildren(int dx, int dy);
  // Places the children after the view changed from views.from to views.to (ScaleChildren):
  // nested zoom containers move and scale from the view before the change (previous), the
  // others move their centres, absolute zooms from the snapshot taken at the first one.
  void ScaleChildren(const ZoomViews& views, const RECT& previous, bool absolute);
  // A nested zoom container moved and scaled for the views.
  void ScaleNestedChild(IControl* child, int id, const ZoomViews& views);
  // A child's centre moved for the views from the rectangle base (with the child's own
  // fraction, else from whole pixels); its size kept.
  void MoveChildCentre(IControl* child, int id, const RECT& base, const ZoomViews& views, bool ownFraction);
  // The whole pixels a child's point (x, y) moves from view to view: with ownFraction the
  // child's own fraction is added first; the fraction left over becomes the child's own.
  POINT MovePoint(int id, double x, double y, const ZoomViews& views, bool ownFraction);

  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  float m_fRemainderX = 0.0F;
  float m_fRemainderY = 0.0F;
  SizeRemainderMap m_SizeRemainders;
  // Each child's own fraction of its place from the zooms (the same map type as the sizes').
  SizeRemainderMap m_PlaceRemainders;
  int m_nClassID = 0;
  BackgroundFit m_fit;
  // The set children are created from; its keys stay from one creation to the next.
  CPropertySetHolder m_pCreateProps;
  IdSet m_PinnedChildren;
  PoolMap m_FreeChildren;
  RECT m_rcPanBounds{};
  BOOL m_bPanBounds = 0;
  RECT m_rcReference{};
  BOOL m_bReferencePending = 1;
  BOOL m_bSnapshotPending = 1;
  RectList m_Snapshot;
  int m_nSnapshotCount = 0;
};

}  // namespace Orvic
