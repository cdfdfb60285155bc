// CTButtonCore: the working object of the button (290). On top of the standard core (whose
// state image draws the per-state backgrounds) it owns a state text element as its caption,
// runs the state machine of the plain, latching and toggle button, clicks ("OnClick") on the
// mouse and the space key, signals presses ("OnSignaled" / "OnUnSignaled"), repeats an event
// while held on the scene's UI clock, opens its link through the platform's link opener on a
// click, and reacts to the end of a layout restore through a library hook.
#pragma once

#include <string>

#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IButton.h"
#include "orvic/IControlEventSink.h"
#include "orvic/ITextElement.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"

struct IUIClock;

namespace Orvic {

class CTButtonCore final : public TControlImpl<IButton, kButtonCtrlId, StandardControlCore> {
 public:
  CTButtonCore();
  ~CTButtonCore() override = default;

  // ---- IButton ----
  void SetButtonImage(const wchar_t* path, int stateCount) override;
  void SetCaption(const wchar_t* text) override;
  const wchar_t* GetCaption() override;

  // ---- IControl operations the button replaces ----
  // The background, white until a background is given (see m_bWhitePending).
  IVisualElement* GetBackground() override;
  // The common properties, then the button's own (the caption, the type, Checked ...).
  void SetProperty(IPropertySet* set) override;
  // Background, then the caption at its placement, into the canvas's dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The button's message handler; TRUE when it consumed the message.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  int AnswerMessageAlone(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The standard background placement, then the caption over it; a disabled button shows its
  // disabled look.
  void SetBackgroundRect(const RECT* rect) override;
  void OnRectChanging(const RECT* newRect) override;
  // Moves the repeat sink from the old scene's clock to the new one's.
  void OnSceneChanging(IScene* scene) override;
  // The standard version, then the caption fit and a Checked value waiting from the layout.
  void ApplyCommonProperties() override;
  void ApplyBackground3DMode() override;
  // Final release: the clock sink, the default-button role and the library hook go.
  void Uninit() override;
  // The teardown at removal: the repeat leaves its scene's clock while that is still there (a
  // handler that ended the page while the button was held leaves the button no later step).
  void Destroy() override;

  // ---- State for tests ----
  int GetButtonType() const { return m_nButtonType; }
  int GetLogicalState() const { return m_nState; }
  int GetShownState() const { return m_nShown; }
  BOOL GetChecked() const { return m_bChecked; }
  POINT GetCaptionOffset() const { return m_ptCaption; }
  ITextElement* GetCaptionElement() const { return m_caption.Get(); }
  // The clock step of the repeat event (what each tick does).
  void StepRepeat();

 private:
  // The repeat event's clock listener.
  struct ClockSink final : IUIClockSink {
    explicit ClockSink(CTButtonCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnUIClock() override { owner.StepRepeat(); }
    void OnInterval(std::uint32_t, std::uint32_t) override {}
    CTButtonCore& owner;
  };

  // The end of the own layout's restore re-signals a latched button.
  void OnRestoreEnd();
  // Visual state s for caption and background.
  void ShowState(int state);
  void InvalidateBackground();
  // Places the caption where CaptionPlace says, moving it when it is shown.
  void PlaceCaption();
  // The button's own answer to WM_SETCURSOR: the hand cursor, or 0 to leave it to the window.
  BOOL SetCursorForState();
  // Where the caption goes for the client size, alignment, offsets and state.
  POINT CaptionPlace();
  void FitCaption();
  void ShowCaption();
  void ApplyChecked(BOOL checked);
  // Press and ReleaseLatched fire OnSignaled or OnUnSignaled: false once a handler ended the
  // button (the caller then only returns).
  [[nodiscard]] bool Press();
  [[nodiscard]] bool ReleaseLatched();
  void OnHover();
  void OnLeave();
  void OnButtonDown();
  void OnButtonUp(int x, int y);
  void OnEnable(BOOL enabled);
  void Click(int x, int y);
  // Hands the link to the platform's link opener: the text as the layout gives it, or below
  // the host executable's folder for a local link; nothing for an empty or too long link.
  void OpenLink();
  // Plays a sound by name through the host's sound player; nothing without a name or player.
  void PlaySoundNamed(const std::wstring& name);
  void ClickByShortcut();
  void StartRepeat();
  void StopRepeat();
  void ReadShortcutSetting();
  // Loads the white a new button shows, when it is still to be loaded.
  void LoadDefaultBackground();

  TOrvicPtr<ITextElementComponent> m_caption;
  // A new button is white until a background is given. The white is loaded when the button's
  // background is first used, unless the first properties replace it with a picture at once.
  bool m_bWhitePending = true;
  Orvic::RestoreEndBinder m_restoreBinder{this, Orvic::RestoreEndBinder::Roots::OwnLayout, [this] { OnRestoreEnd(); }};
  ClockSink m_clockSink{*this};
  IUIClock* m_pUIClock = nullptr;
  bool m_bRepeating = false;
  bool m_bShortcutRead = false;
  // The left button went down on this button and has not come up since: its release is the
  // button's own (a latching button clicks at it).
  bool m_bPressHeard = false;

  int m_nButtonType = 0;
  int m_nState = 0;
  int m_nShown = 0;
  int m_nAlign = 1;
  BOOL m_bHover = 0;
  BOOL m_bChecked = 0;
  BOOL m_bAutoSize = 0;
  BOOL m_bAutoSizeImage = 0;
  BOOL m_bDefaultButton = 0;
  int m_nItemMargin = 4;
  BOOL m_bCaptionShown = 0;
  std::wstring m_szClickSound;
  std::wstring m_szHoverSound;
  std::wstring m_strURL;
  POINT m_ptPressedOffset{0, 0};
  POINT m_ptHoverOffset{0, 0};
  int m_nTextOffsetX = -1;
  int m_nTextOffsetY = -1;
  BOOL m_bLocalURL = 0;
  BOOL m_bEnableShortcut = 1;
  BOOL m_bShortcutDisabled = 1;
  int m_nLBDIntervalMsgTime = -1;
  std::uint32_t m_nIntervalElapsed = 0;
  POINT m_ptCaption{0, 0};
  // The caption's size when it was last moved to m_ptCaption, once it has been.
  SIZE m_szCaptionPlaced{0, 0};
  bool m_bCaptionPlaced = false;
};

}  // namespace Orvic
