// The control manager's drag and drop. It sees every message the manager delivers to a
// control, decides with the current drag mode when a press turns into a drag, keeps the drag's
// state (source, target, drag data, drag image), fires the drag events on the source and the
// targets with their script and hook answers, and ends the drag with a drop or a cancel.
//
// The drag mode comes from the configuration and the control's own DragMode and DragStartMode.
// The drag image is an image element shown as the exclusive element of the source's scene.
// Everything runs on the UI thread; the delay timer arrives through the timer service.
//
// The three modes (DragModePress, DragModeClickPickUp, DragModeClickCarry) drive the drag
// through the public operations under "Drag steps".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvic/IControlManager.h"
#include "orvic/IUIConfig.h"
#include "orvic/SharedServices.h"
#include "orvic/WinTypes.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/TimerComponent.h"
#include "runtime/trace/TraceContext.h"
#include "uilib/drag_drop/DragDropKeys.h"
#include "uilib/drag_drop/DragModeClickCarry.h"
#include "uilib/drag_drop/DragModeClickPickUp.h"
#include "uilib/drag_drop/DragModePress.h"
#include "uilib/drag_drop/DragScene.h"

struct IControl;
struct IControlCore;
struct ICursorFactory;
struct IImageElement;
struct IScene;
struct IUINodeTree;

namespace Orvic {

struct IUILib;

using DragText = std::basic_string<wchar_t, std::char_traits<wchar_t>, ModuleStdAllocator<wchar_t>>;

// What a drop answers: the target that takes the drag on (0: none) and the image it names.
struct DropResult {
  int targetId = 0;
  int imageId = -1;
  DragText imageText;
};

class ControlManagerDragDrop final : public ITimerSink {
 public:
  ControlManagerDragDrop();
  ~ControlManagerDragDrop();
  ControlManagerDragDrop(const ControlManagerDragDrop&) = delete;
  ControlManagerDragDrop& operator=(const ControlManagerDragDrop&) = delete;

  // Keeps the library, the manager and the node tree (none owned), reads the drag settings and
  // selects the mode; TRUE when the manager and the node tree are given.
  BOOL Init(IUILib* library, IControlManager* manager, IUINodeTree* tree);
  // Hears one message the manager delivered to the control; 0 except for WM_SETCURSOR, where
  // TRUE asks to keep the cursor during a drag with an image.
  BOOL OnMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam);
  // Starts dragging a registered control at once; FALSE for id 0, an unregistered control,
  // without a mode or when the mode does not start drags from code.
  BOOL BeginControlDrag(int controlId);
  // Ends everything: the delay timer, the drag, all timers; forgets library, tree, manager and
  // mode.
  void Shutdown();

  // ITimerSink: the delay timer.
  int IsAlive() override { return 1; }
  void OnTimer(std::uint32_t timerId, DWORD_PTR param) override;

  // ---- Drag steps (the modes' side) ----
  IControlManager* Manager() const { return m_pManager; }
  IControl* ControlOf(int controlId) const;
  IControlCore* CoreOf(int controlId) const;
  // TRUE when the control has a core that answers EnableDrag.
  bool IsDragEnabled(int controlId) const;
  // The library's cursor position in screen pixels ((0, 0) without a library).
  POINT CursorPosition() const;
  // The source and its scene while the source has not ended, else 0 and null: a handler may end
  // the page the drag came from, and the id may name a control of the next page by then.
  int SourceId() const { return m_source.Ended() ? 0 : m_sourceId; }
  IScene* SourceScene() const { return m_source.Ended() ? nullptr : m_pSourceScene; }
  // The source's scene with the registration of the window it is drawn in, while the source has
  // not ended: the scene is asked for again only while that window is there.
  DragScene SourceDragScene() const {
    return m_source.Ended() ? DragScene{} : DragScene{m_pSourceScene, m_sourceWindow};
  }
  // Whether the drag had a source and a handler ended it since.
  [[nodiscard]] bool SourceEnded() const { return m_source.Ended(); }
  // Makes a registered control the source: its scene, and the press point packed in lParam.
  void SetSource(int controlId, LPARAM lParam);
  // Starts the delay timer unless the start mode is distance only.
  void ArmDelayTimer();
  void KillDelayTimer();
  // Begins the drag (OnDragBegin and its answers, cursor, image, target); false when it did not
  // continue, in which case the mode's Cancel ran.
  bool Begin(int reason);
  // Whether the current target takes the drop (OnDropTest).
  BOOL DropTest(int flag);
  // Drops at a point of the source's frame (OnDragDrop); the target and image it answered.
  DropResult Drop(int x, int y);
  // Tells the source the drag is cancelled (OnDragCancel); the keep-dragging answer. Without
  // it the source gives up the capture.
  BOOL CancelNotice(int reason);
  // Forgets the drag; the image size becomes 16 x 16 and its id -1.
  void Reset();
  // Takes the image a drop named: the id when not -1, else the text.
  void SetImage(int imageId, const DragText& text);
  // Loads the drag image and shows it as the source scene's exclusive element.
  void PrepareImage();
  // The control gives up the mouse capture when it holds it.
  void ReleaseCapture(int controlId);
  // Shows a standard cursor through the cursor component.
  void ShowStandardCursor(int index);

  // ---- State for tests and the manager ----
  IDragMode* CurrentMode() const { return m_pMode; }
  // Whether any drag mode is under way (a press armed, a control picked up or carried).
  bool AnyModeActive() { return m_press.IsActive() != 0 || m_pickUp.IsActive() != 0 || m_carry.IsActive() != 0; }
  // Whether any drag state is held at all: a mode under way, a source or an armed press; the
  // modes take a lost capture only then.
  bool HoldsAnyDrag() { return AnyModeActive() || SourceId() != 0 || m_press.PressedId() != 0; }
  int GetTargetId() const { return TargetId(); }
  DWORD_PTR GetDragData() const { return m_dragData; }
  int GetImageKind() const { return m_imageKind; }
  int GetImageId() const { return m_imageId; }
  const DragText& GetImageText() const { return m_imageText; }
  int GetImageWidth() const { return m_imageWidth; }
  int GetImageHeight() const { return m_imageHeight; }
  std::uint32_t GetDelayTimerId() const { return m_delayTimerId; }
  const UIDragConfig& GetConfig() const { return m_config; }

 private:
  // Reads the drag settings with the control's overrides and picks the mode.
  void SelectMode(int controlId);
  // The drag move of a WM_MOUSEMOVE: the start rules before the drag, target tracking after.
  void DragMove(LPARAM lParam);
  void TrackTarget(LPARAM lParam);
  // The target while it has not ended, else 0 (as the source).
  int TargetId() const { return m_target.Ended() ? 0 : m_targetId; }
  void SetTarget(const ControlRef& target) {
    m_targetId = target.Id();
    m_target = target;
  }
  // A handler ended the page the drag came from, the source with it: the drag is forgotten and
  // the mode cancelled, reaching no control (the source reads as 0).
  void ForgetEndedDrag(IDragMode* mode);
  // The control takes drops: not 0, not the source, a core that answers EnableDragIn.
  bool AcceptsDrops(int controlId) const;
  // A drag image is named: a kind with a non-empty text or an id.
  bool HasImage() const;
  // The event set, cleared; null when it could not be made.
  IPropertySet* FreshBag();
  // The image element, made on first use; null when it cannot be made.
  IImageElement* DragImage();
  BOOL LibraryOption() const;
  // The point of the source's frame in the target's frame.
  POINT ToTargetFrame(int x, int y) const;
  static DragText ScriptText(const char* text);
  static DragText CutText(const wchar_t* text);

  TraceContext m_trace{kDragDropTraceId};
  std::optional<TOrvicPtr<IComponent>> m_imageRef;
  IImageElement* m_pImage = nullptr;
  CPropertySetHolder m_bag;
  TimerComponent m_timer;
  std::uint32_t m_delayTimerId = 0;
  std::optional<TOrvicPtr<IUIConfig>> m_configRef;
  std::optional<TOrvicPtr<ICursorFactory>> m_cursorRef;
  DWORD_PTR m_dragData = 0;
  int m_targetId = 0;
  ControlRef m_target;
  bool m_targetAccepts = false;
  bool m_started = false;
  DragText m_imageText;
  int m_imageId = -1;
  int m_imageKind = 0;
  POINT m_start{};
  IUILib* m_pLibrary = nullptr;
  IUINodeTree* m_pTree = nullptr;
  IControlManager* m_pManager = nullptr;
  ScriptObjectArg m_scriptObject{};
  int m_sourceId = 0;
  ControlRef m_source;
  IScene* m_pSourceScene = nullptr;
  // The window control the source is drawn in (none in the library's own window).
  ControlRef m_sourceWindow;
  UIDragConfig m_config{};
  IDragMode* m_pMode = nullptr;
  DragModePress m_press{*this};
  DragModeClickPickUp m_pickUp{*this};
  DragModeClickCarry m_carry{*this};
  int m_imageWidth = 16;
  int m_imageHeight = 16;
};

}  // namespace Orvic
