// TTooltip: the working object of the tooltip (415, and of its windowed twin 1062). One tooltip
// serves many controls: it keeps one tip record (markup and position) per control id, hears the
// mouse messages the control manager relays for those controls, waits the delay on its scene's
// UI clock, shows the tip's markup in a rich text child (a RichTextBox 1251, created under the
// tooltip on WM_CREATE), sizes itself to it, places itself by the control's TipPosition or next
// to the pointer, and hides after the show time, on a leave or on a press. A script may replace
// the text, or the whole content by another control, through OnToolTipChangeText.
//
// Sections (the class spans two source files):
//   TTooltip.cpp           tip records, relayed messages, showing and hiding, the two timers,
//                          properties, the rich text child, the text operations, release
//   TTooltipPlacement.cpp  content and size (custom content, fitting), placement by tip
//                          position and next to the pointer
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IRichTextBox.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

class TTooltip final : public TControlImpl<ITooltipControl, kTooltipCtrlId, StandardControlCore> {
 public:
  TTooltip();
  ~TTooltip() override;

  // ---- ITooltipControl ----
  void SetTip(int controlId, const wchar_t* tip, int position, const wchar_t* textTip) override;
  void RemoveTip(int controlId) override;
  void RemoveAllTips() override;
  void RelayMessage(int controlId, IPropertySet* message) override;
  BOOL ShowAt(POINT point) override;
  void SetText(const wchar_t* text) override;
  int SetDelayTime(int milliseconds) override;
  int SetShowTime(int milliseconds) override;
  void HideAfter(int milliseconds) override;
  int GetShownTime() override;
  void AppendText(const wchar_t* markup) override;
  void ClearText() override;
  BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) override;
  int ShowTipNow(int controlId) override;
  BOOL IsEmpty() override;

  // ---- IControl operations the tooltip replaces ----
  // The background, then the rich text child offset by the left and top margins.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // TRUE: now, or after the delay (on the scene's clock); FALSE: hides.
  void Show(BOOL show) override;

  // ---- Core hooks ----
  // The tooltip's own properties, in their fixed order (the common ones were read before).
  void LoadProperties(IPropertySet* set) override;
  // Transparent (to the mouse) unless the layout says otherwise; hidden until a tip shows.
  void PrepareCreationProps(IPropertySet* pending) override;
  // The common creation step, the layout's visibility without a timed show, then the caption.
  void ApplyCommonProperties() override;
  // Leaves the old scene's UI clock and keeps the new one's.
  void OnSceneChanging(IScene* scene) override;
  // The child follows the content rectangle; with AutoSize the tooltip fits it again.
  void OnRectChanging(const RECT* newRect) override;
  // Final release: off the clock, no longer the global tooltip, then the standard teardown.
  void Uninit() override;

  // ---- State for tests ----
  // The record of a control: its markup and position; false when it has none.
  bool GetTipRecord(int controlId, std::wstring* text, int* position) const;
  std::size_t GetTipCount() const { return m_tips.size(); }
  int GetCurrentControlId() const { return m_nCurrentId; }
  int GetRichTextChildId() const { return m_nChildId; }
  int GetCustomContentId() const { return m_nCustomId; }
  int GetDelayTime() const { return m_nDelayTime; }
  int GetShowTime() const { return m_nShowTime; }
  RECT GetMargins() const { return m_margins; }
  SIZE GetMinimumSize() const { return SIZE{m_nMinWidth, m_nMinHeight}; }
  int GetMaxWidth() const { return m_nMaxWidth; }
  BOOL GetAutoSize() const { return m_bAutoSize; }
  BOOL GetIsGlobalTip() const { return m_bGlobalTip; }
  // TRUE while a tip is shown (from its showing until it hides).
  BOOL IsTipShown() const { return m_bShown ? 1 : 0; }

 protected:
  // WM_CREATE creates the rich text child from the creation set; every message answers 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  struct TipRecord {
    WideText text;
    int position = 0;
    // The control the record is for: only that control is told when the record goes.
    ControlRef control;
  };
  using TipMap = std::map<int, TipRecord, std::less<int>, Orvic::ModuleStdAllocator<std::pair<const int, TipRecord>>>;

  // The clock's listener: every interval goes to the tooltip's two timers.
  class ClockSink final : public IUIClockSink {
   public:
    explicit ClockSink(TTooltip* owner) : m_pOwner(owner) {}
    int IsAlive() override { return *m_pOwner->InitialisedWord(); }
    void OnUIClock() override {}
    void OnInterval(std::uint32_t timerId, std::uint32_t cookie) override { m_pOwner->OnInterval(timerId, cookie); }

   private:
    TTooltip* m_pOwner = nullptr;
  };

  // ---- Records and showing (TTooltip.cpp) ----
  // Erases every record, each control told as it goes (ReleaseControlTip).
  void ForgetAllTips();
  // Sends the control a set holding only an empty TipName, while it is the one the reference
  // names: it forgets this tooltip.
  void ReleaseControlTip(const ControlRef& control);
  // Makes the control's tip current and shows it when it has text.
  void ShowTip(int controlId);
  // The standard show, OnShow, the show tick and the show-time timer.
  void ShowNow();
  // The standard hide; the timers stop.
  void Hide();
  void OnInterval(std::uint32_t timerId, std::uint32_t cookie);
  // The interval of one clock tick in milliseconds.
  int TickInterval() const;
  void Listen(std::uint32_t cookie);
  void StopListening();
  // Fires OnToolTipChangeText for the control with text; the id the script answers, 0 for none.
  int FireChangeText(int controlId, const WideText& text);
  // Steps 1 and 2 of showing a text: the event, then the custom content or the rich text.
  void SetContent(int controlId, const WideText& text);
  // The rich text child, null until it is created or when it is gone.
  IRichTextBox* Child();
  IControl* ControlById(int controlId);
  void CreateChild(IPropertySet* creation);
  // Copies the set for the child: every entry but those of the tooltip's own rectangle, its
  // background, its transparency and its script bindings.
  void PassToChild(IPropertySet* set);
  void ApplyCaption(IPropertySet* set);
  void ReadMargins(IPropertySet* set);
  // Registers the tooltip as the control manager's global tooltip, or gives the role up.
  void ApplyGlobalRole();

  // ---- Content and placement (TTooltipPlacement.cpp) ----
  // The client rectangle shrunk by the margins; empty before Create.
  RECT ContentRect();
  void SetCustomContent(IControl* content);
  // With AutoSize: the tooltip takes the rich text child's size plus the margins.
  void Fit();
  // Sizes the tooltip to content of width x height plus the margins, at least the minimum.
  void SizeToContent(int width, int height);
  void PlaceByTipPosition();
  void PlaceNearPointer();
  // The last mouse point the library saw (screen coordinates); (0, 0) without a library.
  POINT LastMousePoint();
  // Moves the tooltip, its size kept, so that its top-left corner lies at the point (parent
  // coordinates).
  void MoveTo(POINT point);
  // Converts a screen point into the tooltip's parent's coordinates.
  POINT ScreenToParent(POINT point);

  ClockSink m_clockSink{this};
  int m_nChildId = 0;
  // The control a script chose to show in place of the text, 0 when the rich text is shown.
  int m_nCustomId = 0;
  IUIClock* m_pClock = nullptr;
  bool m_bListening = false;
  TipMap m_tips;
  int m_nCurrentId = 0;
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  BOOL m_bGlobalTip = 0;
  BOOL m_bAutoSize = 0;
  int m_nMaxWidth = 0;
  int m_nShowTime = 0;
  int m_nOneShotTime = 0;
  std::uint32_t m_nShownElapsed = 0;
  int m_nDelayTime = 0;
  std::uint32_t m_nDelayElapsed = 0;
  RECT m_margins{};
  DWORD m_nShowTick = 0;
  // Shown from ShowNow until Hide (the tick count may read 0 at the start of a virtual clock).
  bool m_bShown = false;
  bool m_bPlacementPending = false;
  // Fitting sizes the tooltip, whose new rectangle fits again: one fit at a time.
  bool m_bFitting = false;
  // A caption given before the rich text child existed, shown once the child is made.
  WideText m_strPendingCaption;
  bool m_bCaptionPending = false;
};

}  // namespace Orvic
