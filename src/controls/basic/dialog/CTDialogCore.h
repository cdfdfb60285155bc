// CTDialogCore: the working object of the dialog (289, windowless twin 829). On top of the
// standard core it keeps the dialog's size limits, caption strip, show state and extra move
// areas; a windowless dialog moves, maximises and minimises itself here, a windowed one leaves
// that to its window and only keeps the bookkeeping. It also runs the modal loop and asks the
// script before closing.
//
// Sections (the class spans two source files):
//   CTDialogCore.cpp           properties, drawing, closing, the modal loop, the show hook
//   CTDialogCorePlacement.cpp  centring, maximise / minimise / restore, moving by the caption
//   CTDialogCoreSizing.cpp     the size box of a windowless dialog: zones, docking, limits
//   CTDialogCoreFollow.cpp     following another control (MoveWith), saved positions
#pragma once

#include <array>
#include <vector>

#include "controls/ForwardingEventSink.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IDialog.h"

namespace Orvic {

class CTDialogCore final : public TControlImpl<IDialog, kDialogCtrlId, StandardControlCore>, public IDialogCore {
 public:
  // The number of size box zones: four edges, then four corners.
  static constexpr int kZoneCount = 8;

  CTDialogCore();
  ~CTDialogCore() override;

  // ---- IDialog ----
  int MoveToCenter() override;
  int MinimizeToPos() override;
  int Maximize() override;
  void Restore() override;
  int DoModal() override;
  void EndModal(int value) override;
  int CallWrapperService() override { return 0; }
  int EnableSysMenuItem(UINT itemId, BOOL enable) override;
  int SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) override;
  int AddExtraDragRect(int left, int top, int right, int bottom) override;
  void ClearExtraDragRects() override;
  void ShowDialog(BOOL show) override;

  // ---- IDialogCore ----
  BOOL IsDialog() override { return TRUE; }

  // ---- IControl operations the dialog replaces ----
  // The dialog's own properties, then the common ones inside one host update.
  void SetProperty(IPropertySet* set) override;
  // Only the background, at the offset.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // A dialog answers 1 whatever state was stored.
  int GetState() override { return 1; }
  // The standard answer, then the gray mask decides the points of its area.
  BOOL IsTransparentAt(int x, int y, int reserved) override;

  // ---- Core hooks ----
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // A new rectangle is reported as OnPosChanged.
  void OnRectChanging(const RECT* newRect) override;
  // Shown dialogs are popups of the control manager; a hidden one stops moving.
  void OnVisibleChanged(BOOL visible) override;
  // The dialog leaves its visibility to the layout: no Visible entry is added at creation.
  void PrepareCreationProps(IPropertySet*) override {}
  // Position properties may move the dialog: the follow offset is taken again after them.
  void LoadToolTipProperties(IPropertySet* set) override;
  void Destroy() override;
  // Taken out of the library: the dialog keeps its place (a reserved position) while its id, by
  // which its rectangle and name are read, is still its own.
  void ForgetControlId() override;
  // Final release: the modal loop ends with 0, the dialog leaves the popups, stops moving and
  // stops hearing the control it followed, then the control level ends.
  void Uninit() override;

  // The control the dialog follows, 0 for none.
  int GetMoveWithId() const { return m_nMoveWithId; }

  // ---- State for tests ----
  int GetShowState() const { return m_nShowState; }
  int GetInitPosition() const { return m_nInitPosition; }
  int GetCaptionHeight() const { return m_nCaptionHeight; }
  SIZE GetMinSize() const { return SIZE{m_nMinWidth, m_nMinHeight}; }
  SIZE GetMaxSize() const { return SIZE{m_nMaxWidth, m_nMaxHeight}; }
  BOOL IsModal() const { return m_bModal; }
  BOOL IsMoving() const { return m_bMoving; }
  BOOL IsWindowed() const { return m_bWindowed; }
  std::size_t GetExtraDragRectCount() const { return m_extraDragRects.size(); }
  BOOL HasSizeBox() const { return m_bSizeBox; }
  int GetDock() const { return m_nDock; }
  // The size box zone at a point in dialog coordinates, -1 outside every zone.
  int ZoneAt(POINT point) const;

 private:
  // The dialog's going (release or destroy): its position is saved, the modal loop ends with 0,
  // it leaves the popups, stops moving and stops hearing the control it followed.
  void Leave();
  // Properties.
  void ReadSizeLimits(IPropertySet* set);
  void ReadExtraDragRects(const wchar_t* text);
  void LogLine(const wchar_t* text);
  // Messages.
  void OnCreateMessage();
  LRESULT OnCloseMessage();
  void OnLeftButtonDown(POINT point);
  void OnMouseMove();
  void OnLeftButtonUp();
  void OnDoubleClick(POINT point);
  // sizeCursorShown: the message already set the size cursor of a zone under the point.
  void UpdateDragAreaCursor(POINT point, bool sizeCursorShown);
  void StopMoving();
  BOOL InMoveArea(POINT point);
  // Whether the point (dialog coordinates) lies in one of the "ExtraDragRect" areas.
  bool InExtraDragRect(POINT point) const;
  // The cursor position in screen coordinates that the UI library recorded last.
  POINT CursorPos();
  // Keeps the cursor inside the area the dialog may move in, for a press at point.
  void ConfineCursor(POINT point);
  // Applies rect through the dialog control, as any caller of SetRect would.
  int ApplyRect(const RECT& rect);
  RECT CurrentRect();
  SIZE ParentSize();
  HWND OwnWindow();
  // Modal preparation and its undoing; false when the dialog ended as its mask was made.
  bool PrepareModal();
  void UndoModal();
  // The modal state ended with value as EndModal ends it, without waking the loop.
  void LeaveModal(int value);
  int RunModalLoop();
  void ReadMaskRect(IPropertySet* set);
  // The gray mask's answer at a point; decided stays 0 where the mask has no say.
  BOOL TestMask(int x, int y, BOOL* decided);
  // The size box (CTDialogCoreSizing.cpp).
  void ComputeZones();
  void RebuildAllowedZones();
  bool IsZoneAllowed(int zone) const;
  void ComputeTrackingZones();
  // Press, move and release with the size box; TRUE when the press lies in a zone.
  BOOL BeginResize(POINT point);
  void ResizeStep();
  void EndResize();
  // Asks for the zone's size cursor (the set-cursor message delivers it); true when it was set.
  bool RequestSizeCursor(POINT point);
  BOOL OnSetCursor(const Orvic::ControlMessage& message);
  // Following (CTDialogCoreFollow.cpp).
  void ApplyMoveWith(IPropertySet* set);
  void TakeFollowOffset();
  void MoveToFollowed();
  // Moves the dialog so that it keeps its offset from a followed origin (screen).
  void MoveToFollowedOrigin(POINT followedOrigin);
  void OnFollowedEvent(int controlId, IPropertySet* set);
  // The followed control's window changed place or show state; the dialog's own window too.
  void OnFollowedWindowPosChanged();
  void OnOwnWindowPosChanged();
  void StopFollowing();
  // Saved positions of "reserve" dialogs (CTDialogCoreFollow.cpp).
  bool PositionFilePath(WideText& path);
  bool PositionSection(WideText& section);
  // The rectangle saved for the dialog: the one it has, or the one a restore gives it back.
  RECT PlaceToKeep();
  void SavePosition();
  void LoadSavedPosition();

  int m_nCaptionHeight = 30;
  BOOL m_bDisableMoveOut = 0;
  BOOL m_bSizeBox = 0;
  BOOL m_bSizeBoxConfigured = 0;
  BOOL m_bModal = 0;
  int m_nModalResult = 0;
  int m_nShowState = kDialogStateInitial;
  int m_nFollowShowState = kDialogStateInitial;
  WideText m_strOpenSound;
  int m_nInitPosition = kDialogInitNone;
  POINT m_dragPoint{};
  BOOL m_bMoving = 0;
  int m_nModalMaskId = 0;
  RECT m_moveMargins{};
  HWND m_hDisabledOwner = nullptr;
  BOOL m_bModalPrepared = 0;
  BOOL m_bInModalLoop = 0;
  BOOL m_bWindowed = 1;
  int m_nMinWidth = 100;
  int m_nMaxWidth = 1024;
  int m_nMinHeight = 30;
  int m_nMaxHeight = 768;
  RECT m_normalRect{};
  RECT m_restoreRect{};
  int m_nPrevShowState = 0;
  std::vector<RECT, Orvic::ModuleStdAllocator<RECT>> m_extraDragRects;
  BOOL m_bDefaultCursor = 1;
  WideText m_strModalMaskBG;
  BOOL m_bCursorConfined = 0;
  std::array<RECT, kZoneCount> m_zones{};
  BOOL m_bCursorPending = 0;
  int m_nPressZone = -1;
  int m_nResizeZone = -1;
  BOOL m_bTracking = 1;
  std::array<RECT, kZoneCount> m_trackingZones{};
  SIZE m_screenSize{};
  std::vector<int, Orvic::ModuleStdAllocator<int>> m_allowedZones;
  int m_nDock = 0;
  int m_nMoveWithId = 0;
  POINT m_followOffset{};
  // The area the gray mask decides, in dialog coordinates; the whole dialog until one is given.
  RECT m_maskRect{};
  BOOL m_bMaskRect = 0;
  // Moving to the followed control waits for the offset (a dialog shown while it is created
  // would otherwise land on the control itself).
  bool m_bFollowOffsetTaken = false;
  bool m_bFollowRegistered = false;
  // The dialog's full name as last read from the control manager: when the layout is emptied
  // the manager forgets the dialog before the dialog is released, and the position it saves
  // then still goes under that name.
  WideText m_strPositionSection;
  // The control manager's observer through which the dialog hears the followed control.
  TForwardingEventSink<CTDialogCore, &CTDialogCore::OnFollowedEvent> m_followListener{*this};
};

}  // namespace Orvic
