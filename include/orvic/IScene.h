// The scene a window draws (its layers, bottom to top, and their groups), the element host
// through which elements report what must be redrawn, and the present sink a window gives its
// scene. Positions and rectangles are in scene (window) coordinates unless said otherwise;
// BOOL answers are 1 or 0.
#pragma once

#include <cstdint>
#include <list>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IVisualElement;
struct IUIClock;
struct IDirtyRectCollector;
namespace Orvic {
struct IPellCanvas;
}

// The scene (component 215).
constexpr std::uint32_t kNormalSceneId = 215;

// A caller's list of elements (SetGroup, SetGroupElements); null entries are skipped.
using VisualElementList = std::list<IVisualElement*>;

// One pair handed to a paint-record consumer: the object that renders the record, and the record.
struct PaintRecordPair {
  void* drawer = nullptr;
  void* record = nullptr;
};

// What a scene tells when dirty rectangles are ready to be drawn.
struct IPresentSink {
  // 1. Draws or invalidates the collector's rectangles and clears the collector.
  virtual void Present(IDirtyRectCollector* collector) = 0;

 protected:
  ~IPresentSink() = default;
};

struct ISceneBase {
  // 1. Always 1.
  virtual int GetVersion() = 0;
  // 2. Makes the dirty collector: the whole-surface kind when wholeSurface is not 0, else the
  //    rectangle list; presentEnabled 0 keeps the present sink silent. TRUE when a collector exists.
  virtual BOOL Init(BOOL wholeSurface, BOOL presentEnabled) = 0;
  // 3. AddElementEx with mode 0.
  virtual BOOL AddElement(IVisualElement* element, int x, int y) = 0;
  // 4. Inserts the element's layer at (x, y): mode 0 or 1 on top, 2 above the bottom-pinned
  //    layers, 3 at the very bottom (pinned). An element already in the scene moves. FALSE for
  //    null, a mode outside 0..3 (nothing changes) or when no layer can be had.
  virtual BOOL AddElementEx(IVisualElement* element, int x, int y, int mode) = 0;
  // 5. Paints the scene onto the canvas; always 1.
  virtual int Draw(Orvic::IPellCanvas* canvas) = 0;
  // 6. Paints the scene moved by (dx, dy); always 1.
  virtual int DrawOffset(Orvic::IPellCanvas* canvas, int dx, int dy) = 0;
  // 7. Writes the layer position; FALSE for a null argument or an element in no layer here.
  virtual BOOL GetElementPos(IVisualElement* element, int* x, int* y) = 0;
  // 8. Moves the layer; the flags invalidate the old and the new place. FALSE for null, without
  //    a dirty collector or for an element in no layer here.
  virtual BOOL SetElementPos(IVisualElement* element, int x, int y, BOOL invalidateOld, BOOL invalidateNew) = 0;
  // 9. Removes the element's layer (its area is redrawn); nothing for an element not here.
  virtual void RemoveElement(IVisualElement* element) = 0;
  // 10. Empties the scene; every element that had a layer here gets layer index 0.
  virtual void RemoveAll() = 0;
  // 11. The upper-most element whose HitTest takes the point (asked in element coordinates),
  //     or null. The exclusive element is never hit-tested. Not owned by the caller.
  virtual IVisualElement* ElementFromPoint(int x, int y) = 0;
  // 12. Moves the layer above every other layer; FALSE when nothing moved.
  virtual BOOL BringToTop(IVisualElement* element) = 0;
  // 13. Moves the layer below every other layer, the pinned ones too; FALSE when nothing moved.
  virtual BOOL SendToBottom(IVisualElement* element) = 0;
  // 14. Inserts the element's layer directly above the reference's; on top when the reference
  //     has no layer here. FALSE for a null argument or when no layer can be had.
  virtual BOOL InsertAbove(IVisualElement* reference, IVisualElement* element, int x, int y) = 0;
  // 15. As InsertAbove, directly below the reference's layer.
  virtual BOOL InsertBelow(IVisualElement* reference, IVisualElement* element, int x, int y) = 0;
  // 16. Moves the run of count layers that starts at the element's to lie directly above the
  //     reference's layer (at the bottom when the reference has no layer here). FALSE when the
  //     run does not fit below the top, for a null argument, a count below 1 or a reference
  //     inside the run; TRUE also when the run lies there already.
  virtual BOOL MoveLayer(IVisualElement* element, int count, IVisualElement* reference) = 0;
  // 17. Shows the element above all layers (null: none), hiding the previous one. FALSE while
  //     the draw lock is held or when it is the current one already.
  virtual BOOL SetExclusiveElement(IVisualElement* element) = 0;
  // 18. Places the exclusive element at (x, y) minus the scene offset.
  virtual void MoveExclusiveElement(int x, int y) = 0;
  // 19. Stores the scene offset that MoveExclusiveElement subtracts.
  virtual void SetOffset(int x, int y) = 0;
  // 20. The exclusive element, or null; not owned by the caller.
  virtual IVisualElement* GetExclusiveElement() = 0;
  // 21. The element's shown state changed (elements call it with themselves).
  virtual void OnElementShowChanged(IVisualElement* element, BOOL shown) = 0;
  // 22. The element's bounds (element-local) changed (elements call it with themselves).
  virtual void OnElementRectChanged(IVisualElement* element, const RECT* bounds) = 0;
  // 23. Copies the layer's bounds (empty for an element not here) into out; answers out.
  virtual RECT* GetElementBounds(RECT* out, IVisualElement* element) = 0;
  // 24. Registers a frequently repainted area over the run of layers first..last (indices).
  virtual void AddDirtyArea(const RECT* area, int firstLayerIndex, int lastLayerIndex) = 0;
  // 25. Removes the first registered area with exactly these layer indices.
  virtual void RemoveDirtyArea(int firstLayerIndex, int lastLayerIndex) = 0;
  // 26. The scene's UI clock, or null; owned by the scene.
  virtual IUIClock* GetUIClock() = 0;
  // 27. Counts one draw lock up.
  virtual void LockDraw() = 0;
  // 28. Counts one draw lock down (never below 0); answers the new count.
  virtual int UnlockDraw() = 0;
  // 29. TRUE while the draw lock is above 0.
  virtual BOOL IsDrawLocked() = 0;
  // 30. Stores the paint-record consumer's target and the offset added to layer positions.
  virtual void SetTarget(void* target, int x, int y) = 0;
  // 31. The stored target, or null.
  virtual void* GetTarget() = 0;
  // 32. Reports the next layer of a full pass (cookie, kind, pairs valid until the next call
  //     on the scene); FALSE at the end of the pass or without a target.
  virtual BOOL CollectAllPaintRecords(int* cookie, int* kind, PaintRecordPair** pairs, int* count) = 0;
  // 33. The layer's cookie; 0 for an index outside the table or a free layer.
  virtual int GetLayerCookie(int layerIndex) = 0;
  // 34. TRUE (and the pending layers dropped) when a full redraw is due.
  virtual BOOL TakeFullRedraw() = 0;
  // 35. The number of layers whose paint records must be collected again.
  virtual int GetDirtyLayerCount() = 0;
  // 36. Reports the next pending layer, as CollectAllPaintRecords; FALSE when none is left.
  virtual BOOL CollectDirtyPaintRecords(int* cookie, int* kind, PaintRecordPair** pairs, int* count) = 0;
  // 37. Drops the pending layers and makes a full redraw due.
  virtual void InvalidateAll() = 0;

 protected:
  ~ISceneBase() = default;
};

struct IScene : ISceneBase {
  // 38. Stores the sink told when dirty rectangles are ready (null: none); not owned.
  virtual void SetPresentSink(IPresentSink* sink) = 0;
  // 39. Makes the listed layers a group (id not 0) and moves its text layers directly above its
  //     last other listed layer; an existing group keeps its order. Always 0.
  virtual int SetGroup(const VisualElementList* elements, int groupId) = 0;
  // 40. Reserved; always 0.
  virtual int Reserved40(int a, int b) = 0;
  // 41. Reserved; does nothing.
  virtual void Reserved41() = 0;
  // 42. Reserved; does nothing.
  virtual void Reserved42(int a) = 0;
  // 43. The group of the element's layer, 0 for none, null or an element not here.
  virtual int GetLayerGroup(IVisualElement* element) = 0;
  // 44. With last, the element of the group's last layer; otherwise the last layer before the
  //     group's first text layer (the first when it is a text layer, the last when there is
  //     none). Null for an unknown or empty group.
  virtual IVisualElement* FindGroupElement(int groupId, BOOL last) = 0;
  // 45. The element of the group's first layer, or null.
  virtual IVisualElement* GetGroupFirstElement(int groupId) = 0;
  // 46. The number of layers in the group; 0 for group 0 or an unknown group.
  virtual int GetGroupSize(int groupId) = 0;
  // 47. Takes the element's layer into an existing group: directly after the reference's layer
  //     when given (nothing when the reference is not in the group), else at the end for a text
  //     layer and before the first text layer for another. The z-order is not changed.
  virtual void UpdateGroup(int groupId, IVisualElement* element, IVisualElement* reference) = 0;
  // 48. Moves the listed layers, in list order, directly above the group's last other layer and
  //     puts them last in the group.
  virtual void SetGroupElements(int groupId, const VisualElementList* elements) = 0;

 protected:
  ~IScene() = default;
};

// The scene as the factory hands it out: the scene interface first, the component second.
struct ISceneComponent : IScene, IComponent {
  static constexpr std::uint32_t kComponentId = kNormalSceneId;
  // Both bases name the version operation; it answers 1 in either.
  int GetVersion() override = 0;

 protected:
  ~ISceneComponent() = default;
};

// The redraw collector of a window, handed to elements with SetOwner.
struct IElementHost {
  // 1. Opens one redraw batch; always 1.
  virtual int BeginUpdate() = 0;
  // 2. Records the rectangle for redrawing; FALSE when nothing can collect it.
  virtual BOOL InvalidateRect(const RECT* rect) = 0;
  // 3. Records the element's area for redrawing; FALSE for null, an element not drawn here or
  //    an empty area.
  virtual BOOL InvalidateElement(IVisualElement* element) = 0;
  // 4. Closes a batch; the outermost one presents what was collected. Always 1.
  virtual int EndUpdate() = 0;
  // 5. Forgets every collected rectangle.
  virtual void ClearDirty() = 0;
  // 6. Holds every rectangle back until ResumeInvalidate (and opens a batch); always 1.
  virtual int SuspendInvalidate() = 0;
  // 7. Lets rectangles through again and closes the batch.
  virtual void ResumeInvalidate() = 0;

 protected:
  ~IElementHost() = default;
};
