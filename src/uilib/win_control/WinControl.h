// The windowed control (component 299): one "TWINCONTROL" window per control that needs a real
// window (dialogs, menus, tooltips, the "win" forms of the controls), with the window's own
// scene, canvas and dispatcher.
//
// Sections of the class, one file each:
//   WinControl.cpp          properties, class registration, window procedure, creation,
//                           placement, show, focus, destruction
//   WinControlMessages.cpp  the message switch, system moves and sizes, size-box hit test,
//                           frame limits, input method and root focus
//   WinControlPaint.cpp     canvas, present throttle, layered present, paint handler, paint
//                           timer, window region
#pragma once

#include <string>
#include <vector>

#include "orvic/ICanvasFactory.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IScene.h"
#include "orvic/IUIConfig.h"
#include "orvic/IVisualElement.h"
#include "orvic/IControlCore.h"
#include "orvic/IWinControl.h"
#include "orvic/IZUBTrace.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "uilib/message_disp/MessageDisp.h"
#include "uilib/scene_holder/SceneHolder.h"

struct IAnchorLayoutManager;
struct IControlManager;
struct ICursorFactory;
struct IUINodeTree;

namespace Orvic {

// The sizing frame and size limits of a window.
struct WindowFrame {
  int minWidth = 0;
  int minHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
  HWND window = nullptr;
  int captionHeight = 0;
  BOOL sizeBox = FALSE;
  int borderWidth = 3;
  int gripSize = 10;
};

class WinControl final : public TComponentImpl<IWinControl, kWinControlId>,
                         public IPresentSink,
                         public IControlEventSink,
                         public IUIClockSink,
                         public IMessageDispOwner,
                         public IControlWindowObject {
 public:
  WinControl();
  ~WinControl() override;
  WinControl(const WinControl&) = delete;
  WinControl& operator=(const WinControl&) = delete;

  // IControlWindowObject: the window object a windowed control's core shows and hides (code
  // 5 shows, 0 hides), the same as ShowWindow.
  void Show(int showCode) override { ShowWindow(showCode); }

  // IWinControl
  void SetProperty(IPropertySet* set) override;
  BOOL CreateHostWindow(DWORD style, DWORD exStyle, IControl* parent) override;
  void SetParentWindow(IControl* parent) override;
  void SetWindowRect(const RECT* oldRect, const RECT* newRect) override;
  void ShowWindow(int command) override;
  BOOL EnableWindow(BOOL enable) override;
  void InvalidateRect(const RECT* rect, BOOL erase) override;
  HWND GetHwnd() override { return m_hWnd; }
  IScene* GetScene() override { return m_scene.GetScene(); }
  IElementHost* GetElementHost() override { return m_scene.GetElementHost(); }
  void SetControlId(int id) override { m_controlId = id; }
  void SetFocus() override;
  void KillFocus() override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void BringWindowToTop() override;
  void ResetRegion() override;
  void EnableKeys(BOOL enable) override { m_keysEnabled = enable; }
  void PostMessageBag(IPropertySet* bag) override { m_dispatcher.OnMessage(bag); }
  IMessageSink* GetMessageSink() override { return &m_dispatcher; }
  void Destroy() override;
  void GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) override {
    TComponentImpl::GetConfigFileName(name, buffer, count);
  }
  HWND CreateWindowRaw(DWORD style, DWORD exStyle, const wchar_t* className, HWND parent, HMENU menu,
                       const RECT* rect) override;
  void DestroyWindowRaw() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Painting: creates and attaches the window canvas and wires the scene to the window.
  void InitCanvas();
  // IPresentSink: a present request of the scene (drawn at once only inside a clock tick).
  void Present(IDirtyRectCollector* collector) override;
  // Shows a finished bitmap on the layered window through the system's layered update.
  void PresentLayered(HBITMAP bitmap);
  void OnPaint();
  void OnTimer(UINT_PTR timerId);

  // IControlEventSink / IUIClockSink (one IsAlive serves both).
  int IsAlive() override { return 1; }
  // The library events: restore end of this window's top-level control, an edit announcing itself.
  void OnEvent(int controlId, IPropertySet* set) override { AssociateIme(controlId, set); }
  void OnUIClock() override { OnPresentTick(); }
  void OnInterval(std::uint32_t, std::uint32_t) override { OnPresentTick(); }

  // IMessageDispOwner: the library's scaling, cursor record, shortcuts and current layout.
  BOOL GetAnchorRoot() override;
  float GetPointScale() override;
  void SetCursorScreenPos(POINT screen) override;
  BOOL ShortcutsEnabled() override;
  int GetCurrentLayout(POINT* offset) override;

  // Read-only views for the window's own diagnostics and tests.
  DWORD GetStyle() const { return m_style; }
  DWORD GetExStyle() const { return m_exStyle; }
  COLORREF GetTransparentColor() const { return m_transColor; }
  BOOL IsRegionEnabled() const { return m_regionEnabled; }
  BOOL IsRegionDirty() const { return m_regionDirty; }
  const std::vector<std::wstring>& GetRegionNames() const { return m_regionNames; }
  const std::wstring& GetCaption() const { return m_caption; }
  BOOL GetNoIME() const { return m_noIME; }
  BOOL IsSubclassed() const { return m_subclass; }
  HICON GetIcon() const { return m_icon; }
  IPellCanvas* GetCanvas() const { return m_canvas; }
  const WindowFrame& GetFrame() const { return m_frame; }
  unsigned GetPendingPresents() const { return m_pendingCount; }

 protected:
  void Uninit() override;

 private:
  // The class's window procedure: finds the object and runs HandleMessage.
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Takes the object off the library: its hook and its clock listener.
  void LeaveLibrary();
  // Registers the class once per process, or marks subclass mode for a system class.
  void RegisterWindowClass(const wchar_t* className);
  // The window of the nearest control at or above id that has one (the host window without
  // one), and that control's id in windowId (0: the host window).
  HWND NearestWindow(int id, int* windowId);
  void ReadRegionText(IPropertySet* set);
  void LoadIcon(const wchar_t* path);
  void ArmCursorHide();
  // The configuration and the icon component, reached on first use; null when unavailable.
  IUIConfig* Config();
  IZUBTrace* Icons();
  void PlaceCoreAfterCreation();
  BOOL IsPopup() const;

  // Messages.
  void OnSize(WPARAM type, LPARAM size);
  void OnPosChanged();
  void Relayout(int id, int depth);
  // Has the part of a control its clip now shows drawn again.
  void RedrawShownPart(int id, IControlCore& core);
  LRESULT SizeBoxHitTest(LPARAM screenPoint);
  void OnGetMinMaxInfo(LPARAM info);
  void AssociateIme(int controlId, IPropertySet* set);
  void RaiseParentWindow();

  // Painting.
  void OnPresentTick();
  // The canvas format the configuration names for this window's kind.
  int CanvasFormat();
  void DrawLayered(const std::vector<RECT>& rects);
  // Hands areas of a plain window to its next paint: the canvas draws them, the window paints them.
  void MarkForPaint(const std::vector<RECT>& rects);
  // The part of the client area the window keeps pixels for: all of it, but for a child window
  // larger than its top-level window the part that window can show. Empty without a window.
  RECT PixelArea() const;
  // Sizes the canvas to the pixel area, which it covers from its top-left. When that part of
  // the window moved, the whole canvas is drawn at the next paint: what comes into view of a
  // wide child is drawn as it is scrolled in. A minimized window keeps its canvas.
  void FitCanvas();
  BOOL IsMinimized() const;
  void MarkRegionDirtyIfShaped();

  TraceContext m_trace{kWinControlId};
  IUINodeTree* m_pTree = nullptr;
  IControlManager* m_pManager = nullptr;
  IUILib* m_pLibrary = nullptr;
  IAnchorLayoutManager* m_pAnchor = nullptr;
  ICursorFactory* m_pCursor = nullptr;
  RECT m_rect{};
  int m_controlId = 0;
  HWND m_hWnd = nullptr;
  BOOL m_subclass = FALSE;
  UINT m_classStyle = 0;
  plat::WNDPROC m_previousProc = nullptr;
  DWORD m_style = 0x20000;
  DWORD m_exStyle = 0;
  BOOL m_alwaysOnTop = FALSE;
  BOOL m_alwaysOnBottom = FALSE;
  BOOL m_layered = FALSE;
  IPellCanvas* m_canvas = nullptr;
  RECT m_canvasArea{};   // the part of the client area the canvas covers (FitCanvas)
  RECT m_laidOutClip{};  // the control's clip as this window laid it out last (Relayout)
  HICON m_icon = nullptr;
  std::wstring m_caption;
  WindowFrame m_frame;
  TOrvicPtr<IZUBTrace>* m_pIcons = nullptr;
  TOrvicPtr<IUIConfig>* m_pConfig = nullptr;
  MessageDisp m_dispatcher;
  SceneHolder m_scene;
  std::vector<std::wstring> m_regionNames;
  COLORREF m_transColor = static_cast<COLORREF>(-1);
  BOOL m_regionEnabled = FALSE;
  BOOL m_regionDirty = FALSE;
  BOOL m_noActive = FALSE;
  BOOL m_noIME = TRUE;
  BOOL m_inSizeMove = FALSE;
  BOOL m_maximized = FALSE;
  BOOL m_imeRequested = FALSE;
  HIMC m_savedContext = nullptr;
  BOOL m_keysEnabled = TRUE;
  UINT_PTR m_paintTimer = 0;
  HBITMAP m_pendingLayeredBitmap = nullptr;
  BOOL m_inClock = FALSE;
  unsigned m_pendingCount = 0;
  IDirtyRectCollector* m_pKeptCollector = nullptr;
  unsigned m_tickCount = 0;
  BOOL m_noParent = FALSE;
  // The window was asked for as a popup and has a parent window: it is owned by the parent's
  // top-level window instead of being its child.
  BOOL m_ownedPopup = FALSE;
  IUIClock* m_pClock = nullptr;
  BOOL m_hooked = FALSE;
};

}  // namespace Orvic
