// CTMarqueeCore: the working object of the marquee panel (1422). On top of the standard core it
// owns the content, a first-generation rich text element filled from markup through its own
// tokenizer, and slides that element across the control on the UI clock of the control's
// scene: one pixel per given number of milliseconds of clock time, whatever the tick interval,
// from the start offset of the direction until it reaches the end offset, pass after pass.
#pragma once

#include <cstdint>

#include "controls/extended/marquee/MarqueeKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IMarquee.h"
#include "orvic/IRichText.h"
#include "runtime/component/FactoryClient.h"
#include "text/markup/MarkupParser.h"

namespace Orvic {

class CTMarqueeCore final : public TControlImpl<IMarquee, kMarqueeCtrlId, StandardControlCore> {
 public:
  CTMarqueeCore();
  ~CTMarqueeCore() override;

  // ---- IMarquee ----
  int AppendMarkup(const wchar_t* markup) override;
  int ClearContent() override;
  int StartSlide(std::uint32_t direction, std::uint32_t msPerPixel, std::uint32_t passes) override;
  void PauseSlide() override { m_running = 0; }
  void ResumeSlide() override { m_running = 1; }
  void StopSlide() override;

  // ---- IControl operations the marquee replaces ----
  // The background, then the content at its current offset, into the target's dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The standard background placement, then the content as a layer at the current offset.
  void SetBackgroundRect(const RECT* rect) override;
  // The sink leaves the old scene's clock; the new scene's clock is taken (null without one).
  void OnSceneChanging(IScene* scene) override;
  // The 3D flag reaches the content too.
  void ApplyBackground3DMode() override;
  // The marquee's own properties: font fields, colour, alignment, spacing, row height,
  // PauseWhenHover and Caption (which waits for the control id).
  void LoadProperties(IPropertySet* set) override;
  // The standard creation step, then a Caption that waited for the id.
  void ApplyCommonProperties() override;
  // Final release: the sink leaves the clock, the standard teardown, the slide ends quietly.
  void Uninit() override;

  // ---- The clock step ----
  // Turns the tick's clock time into pixels and moves the content; ends the slide after its
  // last pass.
  void OnSlideStep();

  // ---- State for tests ----
  IRichText* GetContent() const { return m_richText.Get(); }
  IUIClock* GetUIClock() const { return m_pUIClock; }
  POINT GetOffset() const { return POINT{m_curX, m_curY}; }
  POINT GetStartOffset() const { return POINT{m_startX, m_startY}; }
  POINT GetEndOffset() const { return POINT{m_endX, m_endY}; }
  std::uint32_t GetTickInterval() const { return m_tickInterval; }
  std::uint32_t GetPassesLeft() const { return m_passesLeft; }
  std::uint32_t GetElapsed() const { return m_elapsed; }
  BOOL IsRunning() const { return m_running; }
  BOOL GetPauseWhenHover() const { return m_pauseWhenHover; }
  bool IsSubscribed() const { return m_subscribed; }
  const LOGFONTW& GetLogFont() const { return m_logFont; }

 protected:
  // Hover pauses and leave resumes while PauseWhenHover is set; always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  struct ClockSink final : IUIClockSink {
    explicit ClockSink(CTMarqueeCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnUIClock() override { owner.OnSlideStep(); }
    void OnInterval(std::uint32_t, std::uint32_t) override {}
    CTMarqueeCore& owner;
  };

  void Subscribe();
  void Unsubscribe();
  // Moves the content to the current offset.
  void MoveContent();
  // Clears the slide's state back to idle (the content stays where it is).
  void ResetSlide();
  // Leaves the clock, goes idle and fires "OnMarqueeEnd".
  void EndSlide();
  // The font fields of the set over the default font; a face that does not fit is ignored.
  void ReadFont(IPropertySet* set);
  // Replaces the content by the caption of the set.
  void ApplyCaption(IPropertySet* set);

  TOrvicPtr<IRichTextComponent> m_richText;
  MarkupParser m_markupParser;
  ClockSink m_clockSink{*this};
  IUIClock* m_pUIClock = nullptr;
  bool m_subscribed = false;
  LOGFONTW m_logFont{};
  int m_curX = 0;
  int m_curY = 0;
  int m_startX = 0;
  int m_startY = 0;
  int m_endX = 0;
  int m_endY = 0;
  std::uint32_t m_tickInterval = kMarqueeIdleTickInterval;
  std::uint32_t m_msPerPixel = 0;
  std::uint32_t m_passesLeft = 0;
  std::uint32_t m_elapsed = 0;
  std::uint32_t m_direction = 0;
  BOOL m_running = 0;
  BOOL m_pauseWhenHover = 1;
};

}  // namespace Orvic
