// The two layout managers of a UI library: the percentage layout manager (component 805) and
// the anchor layout manager (component 1386). Both keep their settings per control id.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IUINodeTree;
struct IControlManager;

constexpr std::uint32_t kPercentLayoutManagerId = 805;
constexpr std::uint32_t kAnchorLayoutManagerId = 1386;

struct IPercentLayoutManager : IComponent {
  static constexpr std::uint32_t kComponentId = kPercentLayoutManagerId;

  // 9. Stores the node tree and the control manager the layout works on (not owned).
  virtual void Init(IUINodeTree* tree, IControlManager* manager) = 0;
  // 10. The control's size changed: lays out its parent's children (when it is arranged there)
  //     or its own; ignored while a layout pass is running. The answer carries no meaning.
  virtual int Relayout(int id) = 0;
  // 11. The control's own visibility changed: lays out its parent's children when it is arranged.
  virtual void OnChildChanged(int id) = 0;
  // 12. Sets the control's layout mode (creates its entry).
  virtual void SetLayoutMode(int id, int mode) = 0;
  // 13. The control's layout mode, 0 without entry.
  virtual int GetLayoutMode(int id) = 0;
  // 14. Sets the control's post type (creates its entry).
  virtual void SetPostType(int id, int postType) = 0;
  // 15. The control's post type, 0 without entry.
  virtual int GetPostType(int id) = 0;
  // 16. Sets the horizontal post percentage (creates the entry).
  virtual void SetXPostPercent(int id, int percent) = 0;
  // 17. Sets the vertical post percentage (creates the entry).
  virtual void SetYPostPercent(int id, int percent) = 0;
  // 18. Places the children of the control again; nothing without a record or control.
  virtual void LayoutChildren(int parentId) = 0;
  // 19. Sets the margins kept inside the control; a record is created only for a non-zero margin.
  virtual void SetInnerMargins(int id, int left, int top, int right, int bottom) = 0;
  // 20. Sets the margins kept around the control; only an existing entry is updated.
  virtual void SetOuterMargins(int id, int left, int top, int right, int bottom) = 0;
  // 21. Drops every parent record and its entries (the flags stay).
  virtual void ClearAll() = 0;
  // 22. Forgets the control (its entry and its own record); call while it is still in the tree.
  virtual void RemoveControl(int id) = 0;
  // 23. Writes the inner margins; FALSE (outs untouched) without a record. Null outs are skipped.
  virtual BOOL GetInnerMargins(int id, int* left, int* top, int* right, int* bottom) = 0;
  // 24. Writes the outer margins; FALSE (outs untouched) without an entry. Null outs are skipped.
  virtual BOOL GetOuterMargins(int id, int* left, int* top, int* right, int* bottom) = 0;
  // 25. The horizontal post percentage, 0 without entry.
  virtual int GetXPostPercent(int id) = 0;
  // 26. The vertical post percentage, 0 without entry.
  virtual int GetYPostPercent(int id) = 0;
  // 27. Makes the layout leave the control out while it is hidden, or not; id 0 is ignored.
  virtual void SetCareHide(int id, BOOL value) = 0;
  // 28. Makes a docked control stretch across its area, or not; id 0 is ignored.
  virtual void SetSizeControl(int id, BOOL value) = 0;
  // 29. The care-hide flag, 1 when never set.
  virtual BOOL GetCareHide(int id) = 0;
  // 30. The size-control flag, 1 when never set.
  virtual BOOL GetSizeControl(int id) = 0;
  // 31. Sets the divisor of the post percentages (creates the entry).
  virtual void SetBaseProportion(int id, int value) = 0;

 protected:
  ~IPercentLayoutManager() = default;
};

// One anchor as GetAnchors and SetAnchors exchange it (24 bytes).
struct AnchorRecord {
  std::int32_t mode = 0;         // 0: offset in pixels, 1: fraction of the base diagonal
  std::int32_t point = 0;        // point code of the anchored control
  std::int32_t refPoint = 0;     // point code of the reference control
  float dx = 0.0f;
  float dy = 0.0f;
  std::int32_t refCustomId = 0;  // custom id of the reference control
};
static_assert(sizeof(AnchorRecord) == 24, "anchor records are exchanged as 24-byte units");

struct IAnchorLayoutManager : IComponent {
  static constexpr std::uint32_t kComponentId = kAnchorLayoutManagerId;

  // 9. Stores the node tree and the control manager the anchors work on (not owned).
  virtual void Init(IUINodeTree* tree, IControlManager* manager) = 0;
  // 10. The control's size changed: places the controls anchored to it.
  virtual void OnControlResized(int id) = 0;
  // 11. The control moved: places the controls anchored to it.
  virtual void OnControlMoved(int id) = 0;
  // 12. Places the control from its anchors (the root is sized first).
  virtual void ApplyControlAnchors(int id) = 0;
  // 13. Reserved; does nothing.
  virtual void Reserved13(int id) = 0;
  // 14. Drops every widget size, anchor, dependents set and saved anchor set.
  virtual void ClearAll() = 0;
  // 15. Forgets the widget size, anchors and dependents kept under the control's custom id.
  virtual void RemoveControl(int id) = 0;
  // 16. Sets anchors from an "AnchorBind" text (up to nine comma-separated items).
  virtual void SetAnchorBind(int id, const wchar_t* text) = 0;
  // 17. Sets the anchor of one point (0, 1, 2, 4, 5, 6, 8, 9 or 10) from an anchor text.
  virtual void SetAnchorText(int id, int point, const wchar_t* text) = 0;
  // 18. Sets the control's widget size from a "WidgetSize" text.
  virtual void SetWidgetSizeText(int id, const wchar_t* text) = 0;
  // 19. A dialog moved: its anchors are rebased to where it is, then its dependents placed.
  virtual void OnControlMovedRebase(int id) = 0;
  // 20. A dialog changed size: anchors and widget size rebased (outermost pass only), then its
  //     dependents placed.
  virtual void OnControlResizedRebase(int id) = 0;
  // 21. Turns root sizing on or off.
  virtual void SetAnchorRoot(BOOL value) = 0;
  // 22. Whether root sizing is on.
  virtual BOOL GetAnchorRoot() = 0;
  // 23. Sets the base design size and sizes the root again; FALSE for a negative value.
  virtual BOOL SetBaseSize(int width, int height) = 0;
  // 24. Sets the scale and sizes the root again; FALSE unless the scale is above 0.
  virtual BOOL SetScale(float scale) = 0;
  // 25. Writes the base design size; null outs are skipped.
  virtual void GetBaseSize(int* width, int* height) = 0;
  // 26. Base height / 768.
  virtual float GetHeightRatio() = 0;
  // 27. Base width / 1024.
  virtual float GetWidthRatio() = 0;
  // 28. The diagonal of the base size.
  virtual float GetDiagonal() = 0;
  // 29. The scale.
  virtual float GetScale() = 0;
  // 30. Ties one point of the control to a point of the control holding refCustomId, replacing an
  //     anchor of the same point; FALSE (logged) when either custom id is missing.
  virtual BOOL SetAnchor(int id, int point, int refCustomId, int refPoint, int mode, float dx, float dy) = 0;
  // 31. Removes the control's anchor of one point; FALSE when there was none.
  virtual BOOL RemoveAnchor(int id, int point) = 0;
  // 32. Removes every anchor of the control; FALSE when it has no anchor list.
  virtual BOOL ClearAllAnchor(int id) = 0;
  // 33. Stores the control's widget size; FALSE when it has no custom id.
  virtual BOOL SetControlSize(int id, int mode, float width, float height) = 0;
  // 34. Places the control from its anchors, with withDependents also the controls anchored to it.
  virtual void UpdateWidgetPos(int id, BOOL withDependents) = 0;
  // 35. With a null array writes the number of anchors of the custom id to *count; otherwise
  //     copies up to *count anchors into the caller's array. FALSE when the custom id has none.
  virtual BOOL GetAnchors(int customId, AnchorRecord* anchors, int* count) = 0;
  // 36. Sets the anchors on the control holding the custom id and places it when shown; the
  //     last SetAnchor answer, FALSE without such a control or records.
  virtual BOOL SetAnchors(int customId, const AnchorRecord* anchors, int count) = 0;
  // 37. Keeps a copy of the custom id's anchors for RestoreSavedAnchors; FALSE when it has none.
  virtual BOOL SaveAnchors(int customId) = 0;
  // 38. Sets every saved anchor set again, in the order they were saved.
  virtual void RestoreSavedAnchors() = 0;

 protected:
  ~IAnchorLayoutManager() = default;
};
