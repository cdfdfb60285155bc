// The scene (component 215): the retained drawing list of one window or one UI library. Every
// drawable element a control shows is a layer here, at a position and in a z-order; the scene
// hit-tests its layers, tells elements where they are, keeps layer groups together with their
// text layers on top, shows one exclusive element above all layers, and is the element host
// through which elements report what must be redrawn.
//
// Sections of the class, one file each:
//   CNormalScene.cpp        layer table use, insertion modes, z-order moves, lookup, exclusive
//                           element, element notifications, life cycle
//   CNormalSceneGroups.cpp  layer groups
//   CNormalSceneHost.cpp    element host, present requests, dirty areas
//   CNormalSceneRecords.cpp paint records collected layer by layer for a consumer
//   CNormalScenePaint.cpp   painting onto a canvas, cached binds, marker caption
#pragma once

#include <map>
#include <set>
#include <vector>

#include "orvic/ICanvasFactory.h"
#include "orvic/ICookiePool.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IDirtyRectCollector.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"
#include "scene/layers/LayerTable.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

class CNormalScene final : public TComponentImpl<ISceneComponent, kNormalSceneId>, public IElementHost {
 public:
  // Insert modes of AddElementEx.
  static constexpr int kModeTop = 0;
  static constexpr int kModeTopToo = 1;
  static constexpr int kModeAbovePinned = 2;
  static constexpr int kModePinnedBottom = 3;

  // A registered frequently repainted area over a run of layers.
  struct DirtyArea {
    RECT area{};
    int firstLayer = 0;
    int lastLayer = 0;
  };

  // A cached run of consecutive layers (order positions first..last) cut to a dirty area.
  struct SceneBind {
    RECT area{};
    int first = 0;
    int last = 0;
    Orvic::IPellCanvas* surface = nullptr;  // owned; made and given back by the canvas factory
  };

  CNormalScene();
  ~CNormalScene() override;
  CNormalScene(const CNormalScene&) = delete;
  CNormalScene& operator=(const CNormalScene&) = delete;

  // ISceneBase
  BOOL Init(BOOL wholeSurface, BOOL presentEnabled) override;
  BOOL AddElement(IVisualElement* element, int x, int y) override;
  BOOL AddElementEx(IVisualElement* element, int x, int y, int mode) override;
  int Draw(Orvic::IPellCanvas* canvas) override;
  int DrawOffset(Orvic::IPellCanvas* canvas, int dx, int dy) override;
  BOOL GetElementPos(IVisualElement* element, int* x, int* y) override;
  BOOL SetElementPos(IVisualElement* element, int x, int y, BOOL invalidateOld, BOOL invalidateNew) override;
  void RemoveElement(IVisualElement* element) override;
  void RemoveAll() override;
  IVisualElement* ElementFromPoint(int x, int y) override;
  BOOL BringToTop(IVisualElement* element) override;
  BOOL SendToBottom(IVisualElement* element) override;
  BOOL InsertAbove(IVisualElement* reference, IVisualElement* element, int x, int y) override;
  BOOL InsertBelow(IVisualElement* reference, IVisualElement* element, int x, int y) override;
  BOOL MoveLayer(IVisualElement* element, int count, IVisualElement* reference) override;
  BOOL SetExclusiveElement(IVisualElement* element) override;
  void MoveExclusiveElement(int x, int y) override;
  void SetOffset(int x, int y) override;
  IVisualElement* GetExclusiveElement() override { return m_pExclusive; }
  void OnElementShowChanged(IVisualElement* element, BOOL shown) override;
  void OnElementRectChanged(IVisualElement* element, const RECT* bounds) override;
  RECT* GetElementBounds(RECT* out, IVisualElement* element) override;
  void AddDirtyArea(const RECT* area, int firstLayerIndex, int lastLayerIndex) override;
  void RemoveDirtyArea(int firstLayerIndex, int lastLayerIndex) override;
  IUIClock* GetUIClock() override { return m_pClock != nullptr ? m_pClock->Get() : nullptr; }
  void LockDraw() override { ++m_nDrawLock; }
  int UnlockDraw() override;
  BOOL IsDrawLocked() override { return m_nDrawLock > 0 ? 1 : 0; }
  void SetTarget(void* target, int x, int y) override;
  void* GetTarget() override { return m_pTarget; }
  BOOL CollectAllPaintRecords(int* cookie, int* kind, PaintRecordPair** pairs, int* count) override;
  int GetLayerCookie(int layerIndex) override;
  BOOL TakeFullRedraw() override;
  int GetDirtyLayerCount() override { return static_cast<int>(m_pending.size()); }
  BOOL CollectDirtyPaintRecords(int* cookie, int* kind, PaintRecordPair** pairs, int* count) override;
  void InvalidateAll() override;

  // IScene
  void SetPresentSink(IPresentSink* sink) override { m_pPresentSink = sink; }
  int SetGroup(const VisualElementList* elements, int groupId) override;
  int Reserved40(int, int) override { return 0; }
  void Reserved41() override {}
  void Reserved42(int) override {}
  int GetLayerGroup(IVisualElement* element) override;
  IVisualElement* FindGroupElement(int groupId, BOOL last) override;
  IVisualElement* GetGroupFirstElement(int groupId) override;
  int GetGroupSize(int groupId) override;
  void UpdateGroup(int groupId, IVisualElement* element, IVisualElement* reference) override;
  void SetGroupElements(int groupId, const VisualElementList* elements) override;

  // IElementHost
  int BeginUpdate() override;
  BOOL InvalidateRect(const RECT* rect) override;
  BOOL InvalidateElement(IVisualElement* element) override;
  int EndUpdate() override;
  void ClearDirty() override;
  int SuspendInvalidate() override;
  void ResumeInvalidate() override;

  // The final-release step: the collector goes, the exclusive cookie goes back.
  void Uninit() override;

  // Inspection for tests and benchmarks.
  const Orvic::LayerTable& Layers() const { return m_table; }
  IDirtyRectCollector* GetCollector() const;
  // The layer indices of a group in group order (empty for an unknown group).
  std::vector<int> GetGroupIndices(int groupId) const;
  // Layer indices bottom to top.
  std::vector<int> GetZOrder() const;
  const RECT& GetExclusiveRect() const { return m_rcExclusive; }
  int GetUpdateDepth() const { return m_nUpdateDepth; }
  bool IsOrderDirty() const { return m_bOrderDirty; }
  bool IsVisibleListValid() const { return m_bVisibleListValid; }
  const std::vector<DirtyArea, Orvic::ModuleStdAllocator<DirtyArea>>& GetDirtyAreas() const { return m_dirtyAreas; }
  const std::vector<SceneBind, Orvic::ModuleStdAllocator<SceneBind>>& GetBinds() const { return m_binds; }
  Orvic::PaintRecordList& GetPaintRecords() { return m_records; }
  bool HasMarkerCaption() const { return m_bMarker; }

 private:
  using IndexVector = std::vector<int, Orvic::ModuleStdAllocator<int>>;
  using GroupMap = std::map<int, IndexVector, std::less<int>, Orvic::ModuleStdAllocator<std::pair<const int, IndexVector>>>;
  using IndexSet = std::set<int, std::less<int>, Orvic::ModuleStdAllocator<int>>;

  // Entry handling shared by every insertion: an index with its entry filled and its cookie
  // taken, not yet linked; -1 when the table cannot grow.
  int TakeEntry(IVisualElement* element, int x, int y, int mode);
  // Links an index by insertion mode (0..3).
  void LinkByMode(int index, int mode);
  // Gives the element the scene as its owner and host.
  void Attach(IVisualElement* element);
  // Shared body of InsertAbove and InsertBelow.
  BOOL InsertNextTo(IVisualElement* reference, IVisualElement* element, int x, int y, bool above);
  // Shared body of BringToTop and SendToBottom.
  BOOL MoveToEnd(IVisualElement* element, bool top);
  // The entry's bounds from the element's size and rectangle at the entry's position.
  static void ComputeLayerBounds(Orvic::LayerEntry* entry);
  // The pool of layer cookies, obtained on first need; null when it cannot be had.
  ICookiePool* GetCookiePool();
  // The exclusive element's rectangle at the exclusive position.
  void RecomputeExclusiveRect();
  // A rebuilt order array (painting reads it; growth rebuilds it too).
  void RebuildOrder();
  // Every change of order, membership or visibility makes a full redraw due.
  void MarkStructureChanged();
  void MarkOrderChanged();
  // A text layer is one whose element is a single- or multi-line text element.
  bool IsTextLayer(int index) const;
  IVisualElement* ElementOf(int index) const;
  // Tells the present sink that rectangles are ready, when it may.
  void RequestPresent();

  // Paint records: one layer's records into the list and the four outputs.
  void ReportLayer(int index, int* cookie, int* kind, PaintRecordPair** pairs, int* count);
  void ReportExclusive(int* cookie, int* kind, PaintRecordPair** pairs, int* count);
  void WritePairs(PaintRecordPair** pairs, int* count);

  // Painting shared by Draw (dx = dy = 0) and DrawOffset.
  void Paint(Orvic::IPellCanvas* canvas, int dx, int dy);
  // Draws the layer at an order position clipped to clip (scene coordinates).
  void DrawLayerClipped(Orvic::IPellCanvas* canvas, int position, const RECT& clip, int dx, int dy);
  // Binds rebuilt from the dirty areas over the current order (every order rebuild).
  void RebuildBinds();
  void DropAllBinds();
  void DropBindSurface(SceneBind* bind);
  // A dirty area whose layers are both in the order with the first not above the last.
  bool DirtyAreaPositions(const DirtyArea& area, int* first, int* last) const;
  // Blits the bind starting at *position that contains c; moves *position to its last layer.
  bool DrawBind(int* position, const RECT& c, Orvic::IPellCanvas* canvas, int dx, int dy);
  void CacheBind(int bindIndex);
  ICanvasFactory* GetCanvasFactory();
  // Loads the marker caption when the configured virtual file system's file name calls for it.
  void CheckMarker();

  TraceContext m_trace{kNormalSceneId};
  Orvic::LayerTable m_table;
  int m_nUpdateDepth = 0;
  IPresentSink* m_pPresentSink = nullptr;
  TOrvicPtr<IDirtyRectCollectorComponent>* m_pCollector = nullptr;
  int m_nSuspendCount = 0;
  TOrvicPtr<IUIClock>* m_pClock = nullptr;  // the scene's own frame ticker
  IVisualElement* m_pExclusive = nullptr;
  int m_nExclusiveCookie = 0;
  POINT m_ptExclusive{};
  RECT m_rcExclusive{};
  POINT m_ptOffset{};
  GroupMap m_groups;
  bool m_bWholeSurface = false;
  bool m_bPresentEnabled = true;
  bool m_bOrderDirty = true;
  int m_nDrawLock = 0;
  std::vector<DirtyArea, Orvic::ModuleStdAllocator<DirtyArea>> m_dirtyAreas;
  void* m_pTarget = nullptr;
  POINT m_ptTargetOffset{};
  bool m_bVisibleListValid = false;
  ICookiePool* m_pCookiePool = nullptr;
  bool m_bStructureChanged = true;
  IndexSet m_pending;
  Orvic::PaintRecordList m_records;
  // The full paint-record pass, kept per scene so passes over two scenes do not meet.
  int m_nPassPosition = 0;
  bool m_bPassEnd = false;
  bool m_bExclusivePending = false;
  int m_nVisibleCount = 0;
  std::vector<SceneBind, Orvic::ModuleStdAllocator<SceneBind>> m_binds;
  TOrvicPtr<ICanvasFactory>* m_pCanvasFactory = nullptr;
  bool m_bMarker = false;
  TOrvicPtr<IEffectTextElementComponent>* m_pCaption = nullptr;  // never a layer, never hit
};

}  // namespace Orvic
