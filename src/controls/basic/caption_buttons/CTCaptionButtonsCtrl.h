// CTCaptionButtonsCtrl: the caption buttons (component 350), one object holding the control and
// its variant core (it draws nothing). It finds its host and four buttons by name, hears the
// host's events (and those bubbling up from the host's children) through a control hook on the
// host, turns clicks on the buttons into the host dialog's minimize, maximize and restore or a
// WM_CLOSE to the host, and shows, hides and arranges the buttons when the host's position or
// state changes. The names are resolved when they arrive and again at the restore end of the
// control's own layout, so that buttons created after the control are found.
#pragma once

#include <string>

#include "controls/basic/caption_buttons/CaptionButtonsKeys.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ICaptionButtons.h"
#include "orvic/IControlEventSink.h"

namespace Orvic {

class CTCaptionButtonsCtrl final : public TControlImpl<ICaptionButtons, kCaptionButtonsCtrlId, ControlCoreVariant> {
 public:
  CTCaptionButtonsCtrl() = default;
  ~CTCaptionButtonsCtrl() override = default;
  CTCaptionButtonsCtrl(const CTCaptionButtonsCtrl&) = delete;
  CTCaptionButtonsCtrl& operator=(const CTCaptionButtonsCtrl&) = delete;

  // ---- IControl operations the control replaces ----
  // Applies a copy of the set (the caller's set never changes); nothing for null.
  void SetProperty(IPropertySet* set) override;
  // Final release: both hooks go, then the core.
  void Uninit() override;

  // ---- Core part ----
  // The creation message registers the library hook; every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // The host's and the buttons' names (each shorter than kCaptionNameChars), then Bind.
  void LoadProperties(IPropertySet* set) override;

  // One event from the host's hook or the library hook.
  void OnHook(int controlId, IPropertySet* set);
  // Resolves the host (hooking it) and the four buttons; hides the restore button.
  void Bind();
  // A click on controlId: the host's operation of that button.
  void Click(int controlId);
  // The host moved or changed state: the buttons follow.
  void UpdateButtons(int controlId);

  // ---- State for tests ----
  int GetHostId() const { return m_nHostId; }
  int GetHostState() const { return m_nState; }
  int GetCloseId() const { return m_nCloseId; }
  int GetMinId() const { return m_nMinId; }
  int GetMaxId() const { return m_nMaxId; }
  int GetRestoreId() const { return m_nRestoreId; }
  BOOL IsLibraryHooked() const { return m_pHookLibrary != nullptr ? 1 : 0; }

 private:
  // Hears events for OnHook: registered with the library's hooks (its notices) and with the
  // host's hooks (the host's events and those of its children).
  class Sink final : public IControlEventSink {
   public:
    explicit Sink(CTCaptionButtonsCtrl& owner) : m_owner(owner) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override;

   private:
    CTCaptionButtonsCtrl& m_owner;
  };

  // The control's parent when its name is name, else the control of that name under the parent.
  int FindNear(const std::wstring& name);
  int FindUnderParent(const std::wstring& name);
  IControl* Control(int id);
  void ShowButton(int id, BOOL show);
  // The restore button takes the given button's rectangle and place; the given one is hidden.
  void PutRestoreInPlaceOf(int buttonId);
  // Places the visible buttons from the host's right edge leftwards; this control spans the host.
  void Arrange();
  // Moves the button so that its right edge is at right; answers the next button's right edge.
  int PlaceLeftOf(IControl* button, int right);
  // Whether the button's own visible flag is set, whatever its ancestors show.
  bool ShownByItself(int id);
  void UnhookHost();
  void RemoveLibraryHook();

  std::wstring m_strHost;
  std::wstring m_strMax;
  std::wstring m_strMin;
  std::wstring m_strClose;
  std::wstring m_strRestore;
  int m_nHostId = 0;
  int m_nCloseId = 0;
  int m_nMinId = 0;
  int m_nMaxId = 0;
  int m_nRestoreId = 0;
  int m_nState = kCaptionStateNormal;
  int m_nPrevState = kCaptionStateNormal;
  int m_nStateBeforeMinimize = kCaptionStateNormal;
  // The host the host sink is registered with (0 when none).
  int m_nHookedHostId = 0;
  Sink m_sink{*this};
  Orvic::IUILib* m_pHookLibrary = nullptr;
};

}  // namespace Orvic
