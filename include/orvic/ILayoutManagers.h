// The two layout managers of a UI library: the percentage layout manager (component 805) and
// the anchor layout manager (component 1386). Both keep their settings per control id.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kPercentLayoutManagerId = 805;
constexpr std::uint32_t kAnchorLayoutManagerId = 1386;

struct IPercentLayoutManager : IComponent {
  static constexpr std::uint32_t kComponentId = kPercentLayoutManagerId;

  // 9. The control's size changed.
  virtual void OnControlResized(int id) = 0;
  // 10. The control's own visibility changed.
  virtual void OnVisibilityChanged(int id) = 0;
  // 11. Forgets the control.
  virtual void RemoveControl(int id) = 0;
  // 12. Lays the children of the control out again.
  virtual void LayoutChildren(int parentId) = 0;
  // 13. Sets the control's layout mode.
  virtual void SetLayoutMode(int id, int mode) = 0;
  // 14. The control's layout mode, 0 when none was set.
  virtual int GetLayoutMode(int id) = 0;
  // 15. Sets the control's post type.
  virtual void SetPostType(int id, int postType) = 0;
  // 16. The control's post type, 0 when none was set.
  virtual int GetPostType(int id) = 0;
  // 17. Sets the horizontal post percentage.
  virtual void SetXPostPercent(int id, int percent) = 0;
  // 18. The horizontal post percentage.
  virtual int GetXPostPercent(int id) = 0;
  // 19. Sets the vertical post percentage.
  virtual void SetYPostPercent(int id, int percent) = 0;
  // 20. The vertical post percentage.
  virtual int GetYPostPercent(int id) = 0;
  // 21. Sets the control's base proportion.
  virtual void SetBaseProportion(int id, int value) = 0;
  // 22. Makes the layout leave hidden children out, or not.
  virtual void SetLayoutModeCareHide(int id, int value) = 0;
  // 23. Makes the layout size the control, or not.
  virtual void SetLayoutModeSizeControl(int id, int value) = 0;
  // 24. Sets the margins kept inside the control.
  virtual void SetInnerMargins(int id, int left, int top, int right, int bottom) = 0;
  // 25. Sets the margins kept around the control.
  virtual void SetOuterMargins(int id, int left, int top, int right, int bottom) = 0;
  // 26. Writes the inner margins (0 when none were set); null outs are skipped.
  virtual void GetInnerMargins(int id, int* left, int* top, int* right, int* bottom) = 0;
  // 27. Writes the outer margins (0 when none were set); null outs are skipped.
  virtual void GetOuterMargins(int id, int* left, int* top, int* right, int* bottom) = 0;

 protected:
  ~IPercentLayoutManager() = default;
};

// One anchor as GetAnchors copies it: six 32-bit values.
struct AnchorRecord {
  std::int32_t values[6] = {};
};

struct IAnchorLayoutManager : IComponent {
  static constexpr std::uint32_t kComponentId = kAnchorLayoutManagerId;

  // 9. The control's size changed.
  virtual void OnControlSized(int id) = 0;
  // 10. The control's size changed (the form for cores whose IsAnchorTracked answers TRUE).
  virtual void OnControlSizedTracked(int id) = 0;
  // 11. The control moved without changing its size.
  virtual void OnControlMoved(int id) = 0;
  // 12. The control moved (the form for cores whose IsAnchorTracked answers TRUE).
  virtual void OnControlMovedTracked(int id) = 0;
  // 13. The control's own visibility changed.
  virtual void OnVisibilityChanged(int id) = 0;
  // 14. Forgets the control and its anchors.
  virtual void RemoveControl(int id) = 0;
  // 15. Sets the anchor root value.
  virtual void SetAnchorRoot(int value) = 0;
  // 16. Sets the control's anchor binding text.
  virtual void SetAnchorBind(int id, const wchar_t* text) = 0;
  // 17. Sets the anchor text of one point (0, 1, 2, 4, 5, 6, 8, 9 or 10).
  virtual void SetAnchorText(int id, int point, const wchar_t* text) = 0;
  // 18. Sets the control's widget size text.
  virtual void SetWidgetSize(int id, const wchar_t* text) = 0;
  // 19. Anchors one point of the control to the control holding a custom id; FALSE (logged)
  //     when no control holds one of the two custom ids.
  virtual BOOL SetAnchor(int id, int point, int referenceCustomId, int offsetX, int offsetY, float ratioX,
                         float ratioY) = 0;
  // 20. Removes one point's anchor; FALSE when there was none.
  virtual BOOL RemoveAnchor(int id, int point) = 0;
  // 21. Removes every anchor of the control; FALSE when there was none.
  virtual BOOL ClearAllAnchor(int id) = 0;
  // 22. Sets the control's size rule; FALSE on failure.
  virtual BOOL SetControlSize(int id, int mode, float width, float height) = 0;
  // 23. Places the control again from its anchors.
  virtual void UpdateWidgetPos(int id, int flag) = 0;
  // 24. With a null array writes the number of anchors of the custom id to *count; otherwise
  //     copies up to *count anchors. FALSE when the custom id has none.
  virtual BOOL GetAnchors(int customId, AnchorRecord* anchors, int* count) = 0;

 protected:
  ~IAnchorLayoutManager() = default;
};
