// The anchor layout manager (component 1386): a point of a control is tied to a point of the
// control holding a custom id, with an offset; two anchors on different sides also fix a width
// or height, and a stored widget size gives what the anchors leave open. When a control moves
// or changes size, the controls anchored to it are placed again, down the chain. It also sizes
// the root control from a base design size and a scale.
//
// Geometry is computed in the root frame of the node tree; a result is converted into the
// parent's frame only when it is handed to the control.
//
// Sources: CAnchorLayoutManager.cpp (anchors, placement, propagation, rebasing, root sizing),
// CAnchorLayoutManagerTexts.cpp (the anchor, "AnchorBind" and "WidgetSize" texts, saved sets).
#pragma once

#include <map>
#include <set>
#include <vector>

#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IUINodeTree.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// The base design size and the frame it is measured against.
constexpr int kAnchorDefaultBaseWidth = 1024;
constexpr int kAnchorDefaultBaseHeight = 768;
constexpr float kAnchorDefaultDiagonal = 1280.0f;
// The control id of the root control, which root sizing resizes.
constexpr int kAnchorRootControlId = 1;
// Characters of an "AnchorBind" text that are read, and the items it may hold.
constexpr int kAnchorBindChars = 1024;
constexpr int kAnchorBindMaxItems = 9;
// Offset and size modes: pixels, or fractions of the base diagonal.
constexpr int kAnchorModePixels = 0;
constexpr int kAnchorModeDiagonal = 1;
// The line written when an anchor names no custom id, and its level.
constexpr const wchar_t* kInvalidCustomIdFormat =
    L"CAnchorLayoutManager::SetAnchor, Invalid CustomID! SourceCustomID:(%d), DestinationCustomID:(%d)";
constexpr int kAnchorFailureLevel = 0;
constexpr int kAnchorLogLineChars = 256;

// The size a control takes where its anchors leave it open.
struct WidgetSizeRecord {
  int mode = kAnchorModePixels;
  float width = 0.0f;
  float height = 0.0f;
};

class CAnchorLayoutManager final : public TComponentImpl<IAnchorLayoutManager, kAnchorLayoutManagerId> {
 public:
  CAnchorLayoutManager() = default;
  CAnchorLayoutManager(const CAnchorLayoutManager&) = delete;
  CAnchorLayoutManager& operator=(const CAnchorLayoutManager&) = delete;

  void Init(IUINodeTree* tree, IControlManager* manager) override;
  void OnControlResized(int id) override;
  void OnControlMoved(int id) override;
  void ApplyControlAnchors(int id) override;
  void Reserved13(int id) override;
  void ClearAll() override;
  void RemoveControl(int id) override;
  void SetAnchorBind(int id, const wchar_t* text) override;
  void SetAnchorText(int id, int point, const wchar_t* text) override;
  void SetWidgetSizeText(int id, const wchar_t* text) override;
  void OnControlMovedRebase(int id) override;
  void OnControlResizedRebase(int id) override;
  void SetAnchorRoot(BOOL value) override;
  BOOL GetAnchorRoot() override;
  BOOL SetBaseSize(int width, int height) override;
  BOOL SetScale(float scale) override;
  void GetBaseSize(int* width, int* height) override;
  float GetHeightRatio() override;
  float GetWidthRatio() override;
  float GetDiagonal() override;
  float GetScale() override;
  BOOL SetAnchor(int id, int point, int refCustomId, int refPoint, int mode, float dx, float dy) override;
  BOOL RemoveAnchor(int id, int point) override;
  BOOL ClearAllAnchor(int id) override;
  BOOL SetControlSize(int id, int mode, float width, float height) override;
  void UpdateWidgetPos(int id, BOOL withDependents) override;
  BOOL GetAnchors(int customId, AnchorRecord* anchors, int* count) override;
  BOOL SetAnchors(int customId, const AnchorRecord* anchors, int count) override;
  BOOL SaveAnchors(int customId) override;
  void RestoreSavedAnchors() override;

  void Uninit() override { ClearAll(); }

 private:
  struct PointF {
    float x = 0.0f;
    float y = 0.0f;
  };
  struct RectF {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
  };
  struct SavedAnchors {
    int customId = 0;
    std::vector<AnchorRecord> anchors;
  };

  // The control's custom id, 0 when it has none.
  int CustomIdOf(int id);
  // Places the control from its anchors; FALSE when nothing was placed.
  BOOL ApplyAnchors(int id, RECT* placed);
  RectF ComputeAnchoredRect(int customId, const std::vector<AnchorRecord>& anchors);
  // The point of the reference that the anchor names, with the anchor's offset added.
  PointF TargetOf(const AnchorRecord& anchor);
  // The point of a root-frame rectangle that a point code names.
  static PointF PointOf(const RECT& rect, int pointCode);
  float WidgetWidth(int customId) const;
  float WidgetHeight(int customId) const;
  void ApplyDependents(int id);
  void PlaceDependents(int id);
  void RebaseAnchors(int id);
  void RebaseWidgetSize(int id);
  void ApplyRootSize();
  // The control's rectangle in the root frame; (0, 0, 0, 0) when it has no node.
  RECT RootRectOf(int id);

  IUINodeTree* m_pNodeTree = nullptr;
  IControlManager* m_pControlManager = nullptr;
  int m_nBaseWidth = kAnchorDefaultBaseWidth;
  int m_nBaseHeight = kAnchorDefaultBaseHeight;
  float m_fScale = 1.0f;
  float m_fHeightRatio = 1.0f;
  float m_fWidthRatio = 1.0f;
  float m_fDiagonal = kAnchorDefaultDiagonal;
  int m_nLockCount = 0;
  BOOL m_bAnchorRoot = 0;
  std::map<int, WidgetSizeRecord> m_widgetSizes;
  std::map<int, std::vector<AnchorRecord>> m_anchors;
  std::map<int, std::set<int>> m_dependents;
  std::vector<SavedAnchors> m_savedAnchors;
  // One propagation pass: its nesting depth and the custom ids already placed (or moved by the
  // caller) in it, so that anchors forming a cycle end.
  int m_nPassDepth = 0;
  std::set<int> m_placedInPass;
  TraceContext m_trace{kAnchorLayoutManagerId};
};

}  // namespace Orvic
