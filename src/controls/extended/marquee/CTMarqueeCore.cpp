/*
 * Slides rich text across a control in one of four directions for a given number of passes. Markup
 * is parsed into runs for m_richText; StartSlide works out the start and end offsets and
 * subscribes to the UI clock, OnSlideStep advances the offsets, and EndSlide clears the slide and
 * fires the end event. The offsets m_curX and m_curY are shared by the slide, the element's
 * position and the drawing. The clock comes from the scene, so StartSlide fails until
 * OnSceneChanging has supplied one.
 */
#include "controls/extended/marquee/CTMarqueeCore.h"

#include <algorithm>
#include <string>

#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

CTMarqueeCore::CTMarqueeCore() {
  m_logFont = GetConfiguredDefaultFont();
  if (m_richText) m_richText->SetDefaultFont(&m_logFont);
}

// After Uninit this does nothing, as m_subscribed is already false. Otherwise it keeps the clock
// from holding a sink inside a destroyed object.
CTMarqueeCore::~CTMarqueeCore() { Unsubscribe(); }

void CTMarqueeCore::Uninit() {
  // Leaves the clock before Destroy, so that no tick arrives at a control being taken down.
  Unsubscribe();
  Destroy();
  // The control is going: its slide ends without an event, which no listener could place.
  ResetSlide();
}

// ---------------------------------------------------------------------------------------
// Content
// ---------------------------------------------------------------------------------------

int CTMarqueeCore::AppendMarkup(const wchar_t* markup) {
  if (markup == nullptr || markup[0] == L'\0' || !m_richText) return 0;
  // Parsing comes before any run is added, so markup that yields nothing leaves the present
  // content as it was.
  if (m_markupParser.Parse(markup) == 0) return 0;
  for (int i = 0; i < m_markupParser.GetRunCount(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    m_richText->AppendRun(m_markupParser.GetRunToken(index), m_markupParser.GetRunText(index));
  }
  m_richText->EndContent();
  InvalidateElements();
  return 1;
}

int CTMarqueeCore::ClearContent() {
  if (m_richText) m_richText->Clear();
  InvalidateElements();
  return 1;
}

void CTMarqueeCore::ApplyCaption(IPropertySet* set) {
  // The old content goes first, so an empty caption leaves the marquee empty.
  ClearContent();
  AppendMarkup(ReadStringProperty(set, kCaptionPropertyId).c_str());
}

// ---------------------------------------------------------------------------------------
// Slide
// ---------------------------------------------------------------------------------------

void CTMarqueeCore::Subscribe() {
  // A slide started while another runs comes through here again; the flag keeps the sink from
  // being added twice.
  if (m_pUIClock == nullptr || m_subscribed) return;
  m_pUIClock->AddListener(&m_clockSink, 0);
  m_subscribed = true;
}

void CTMarqueeCore::Unsubscribe() {
  if (m_pUIClock != nullptr && m_subscribed) m_pUIClock->RemoveListener(&m_clockSink);
  m_subscribed = false;
}

void CTMarqueeCore::MoveContent() {
  if (m_richText) MoveElement(m_richText.Get(), m_curX, m_curY, 1, 1);
}

int CTMarqueeCore::StartSlide(std::uint32_t direction, std::uint32_t msPerPixel, std::uint32_t passes) {
  // A refused call leaves a running slide untouched. An accepted one replaces it from the start,
  // without an end event for the old one.
  if (m_pUIClock == nullptr || passes == 0) return 0;
  Subscribe();
  m_tickInterval = static_cast<std::uint32_t>(m_pUIClock->GetInterval());
  RECT rect{};
  GetRect(&rect, FALSE);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int contentWidth = m_richText ? m_richText->GetWidth() : 0;
  const int contentHeight = m_richText ? m_richText->GetHeight() : 0;
  m_direction = direction;
  switch (direction) {
    case kMarqueeRightToLeft:
      // Each pass begins and ends with the content just out of view. With a control 200 wide and
      // content 500 wide, x runs from 200 to -500, which is 700 pixels.
      m_startX = width, m_startY = 0, m_endX = -contentWidth, m_endY = 0;
      break;
    case kMarqueeBottomToTop:
      m_startX = 0, m_startY = height, m_endX = 0, m_endY = -contentHeight;
      break;
    case kMarqueeLeftToRight:
      m_startX = -contentWidth, m_startY = 0, m_endX = width, m_endY = 0;
      break;
    case kMarqueeTopToBottom:
      m_startX = 0, m_startY = -contentHeight, m_endX = 0, m_endY = height;
      break;
    default:
      // An unknown direction keeps the offsets it finds and never moves.
      break;
  }
  m_curX = m_startX;
  m_curY = m_startY;
  MoveContent();
  m_msPerPixel = msPerPixel;
  m_passesLeft = passes;
  m_elapsed = 0;
  m_running = 1;
  return 1;
}

void CTMarqueeCore::OnSlideStep() {
  if (m_passesLeft > 0 && m_running != 0 && m_msPerPixel > 0) {
    // Time is counted in ticks of the interval read at StartSlide, not measured, so late ticks
    // slow the slide instead of making it jump.
    m_elapsed += m_tickInterval;
    const std::uint32_t steps = m_elapsed / m_msPerPixel;
    if (steps != 0) {
      // The cap keeps the conversion to int from turning a huge step negative, which would reverse
      // the movement.
      const int pixels = static_cast<int>(std::min<std::uint32_t>(steps, 0x7FFFFFFFu));
      bool done = false;
      switch (m_direction) {
        case kMarqueeRightToLeft:
          m_curX -= pixels, m_curY = 0, done = m_curX <= m_endX;
          break;
        case kMarqueeBottomToTop:
          m_curY -= pixels, m_curX = 0, done = m_curY <= m_endY;
          break;
        case kMarqueeLeftToRight:
          m_curX += pixels, m_curY = 0, done = m_curX >= m_endX;
          break;
        case kMarqueeTopToBottom:
          m_curY += pixels, m_curX = 0, done = m_curY >= m_endY;
          break;
        default:
          break;
      }
      // The next pass starts exactly at the start offset; pixels beyond the end are dropped. With
      // two passes the count goes from 2 to 1 here, then to 0, which ends the slide below.
      if (done) {
        --m_passesLeft;
        m_curX = m_startX;
        m_curY = m_startY;
      }
      MoveContent();
      // The remainder is kept so that the speed holds on average: at 20 ms per pixel and a 30 ms
      // tick, the first tick moves 1 pixel and leaves 10 ms, the second moves 2 and leaves 0.
      m_elapsed %= m_msPerPixel;
    }
  }
  // Stays last, because the end event may run a script that ends the control.
  if (m_passesLeft == 0) EndSlide();
}

// Sets fields only; the element stays where it is until MoveContent is called.
void CTMarqueeCore::ResetSlide() {
  m_tickInterval = kMarqueeIdleTickInterval;
  m_elapsed = m_msPerPixel = m_passesLeft = m_direction = 0;
  m_running = 0;
  m_curX = m_curY = m_startX = m_startY = m_endX = m_endY = 0;
}

// The slide is cleared before the event is fired, so a handler can start a new slide without its
// values being wiped afterwards. If no property set can be made, the slide still ends, but without
// an event.
void CTMarqueeCore::EndSlide() {
  Unsubscribe();
  ResetSlide();
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventMarqueeEnd));
  FireEventOI(kEventMarqueeEnd, set.Get(), kHandlerMarqueeEnd);
}

void CTMarqueeCore::StopSlide() {
  // A script of "OnMarqueeEnd" may end the control: the rest is skipped then.
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  // Stopping when no passes are left fires no event.
  if (m_passesLeft > 0) EndSlide();
  if (Ended()) return;
  // After EndSlide the offsets are 0,0, so this brings the content back to the control's corner,
  // or to the start of a slide the handler has just begun.
  MoveContent();
}

// ---------------------------------------------------------------------------------------
// Scene, elements, drawing, messages
// ---------------------------------------------------------------------------------------

void CTMarqueeCore::OnSceneChanging(IScene* scene) {
  StandardControlCore::OnSceneChanging(scene);
  // Must come before m_pUIClock changes, as the sink has to be removed from the old clock. The new
  // clock gets no listener until the next StartSlide.
  Unsubscribe();
  m_pUIClock = scene != nullptr ? scene->GetUIClock() : nullptr;
}

void CTMarqueeCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || ElementHost() == nullptr || !m_richText) return;
  // The rectangle can be set many times, so the element is added only when the core does not hold
  // it yet.
  if (!CoreHoldsElement(this, m_richText.Get())) AddElement(m_richText.Get(), m_curX, m_curY, 0);
}

void CTMarqueeCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_richText) m_richText->Set3DMode(Mode3D());
}

void CTMarqueeCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  StandardControlCore::Draw(target, x, y);
  // The slide's offset is added to the control's position: with x at 100 and m_curX at -40, the
  // text is drawn from 60.
  if (m_richText) m_richText->DrawDirty(target, x + m_curX, y + m_curY);
}

// The result is 0 on every path, whether or not the slide was paused or resumed.
BOOL CTMarqueeCore::HandleMessage(const Orvic::ControlMessage& message) {
  if (m_pauseWhenHover == 0) return 0;
  if (message.message == plat::WM_MOUSEHOVER) PauseSlide();
  if (message.message == plat::WM_MOUSELEAVE) ResumeSlide();
  return 0;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTMarqueeCore::ReadFont(IPropertySet* set) {
  // Works on a copy, so the old face is still in m_logFont when a name that is too long has to be
  // undone. Length is counted in UTF-16 units, where a character outside the basic plane takes
  // two.
  LOGFONTW font = m_logFont;
  bool hadFace = false;
  ReadFontFields(set, font, &hadFace);
  // The face field holds 31 characters and the terminator: a longer face does not fit and
  // leaves the face as it was.
  if (hadFace && plat::WideToUtf16(ReadStringProperty(set, kFontFaceNameId)).size() >= LF_FACESIZE)
    std::copy(std::begin(m_logFont.lfFaceName), std::end(m_logFont.lfFaceName), font.lfFaceName);
  m_logFont = font;
}

void CTMarqueeCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  ReadFont(set);
  if (m_richText) {
    m_richText->SetDefaultFont(&m_logFont);
    // Each setting is applied only if the set carries it, so a partial set leaves the others as
    // they are.
    if (set->HasDWord(kPropTextColor) != 0)
      m_richText->SetDefaultColor(static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0)));
    if (set->HasInt(kRichTextVertAlignId) != 0) m_richText->SetDefaultVAlign(set->GetInt(kRichTextVertAlignId, 0));
    if (set->HasInt(kTextLayoutLineSpacingId) != 0) m_richText->SetLineSpacing(set->GetInt(kTextLayoutLineSpacingId, 0));
    if (set->HasInt(kRichTextRowHeightId) != 0) m_richText->SetDefaultLineHeight(set->GetInt(kRichTextRowHeightId, 0));
  }
  if (set->HasInt(kPropMarqueePauseWhenHover) != 0)
    m_pauseWhenHover = set->GetInt(kPropMarqueePauseWhenHover, 1) != 0 ? 1 : 0;
  // A set without a caption keeps the present content, unlike one with an empty caption.
  if (set->HasString(kCaptionPropertyId) == 0) return;
  if (GetControlID() != 0) {
    ApplyCaption(set);
  } else if (PendingSet() != nullptr) {
    // The content is shown once the control exists.
    set->CopyStringTo(PendingSet(), kCaptionPropertyId);
  }
}

void CTMarqueeCore::ApplyCommonProperties() {
  StandardControlCore::ApplyCommonProperties();
  IPropertySet* pending = PendingSet();
  // Takes up the caption that LoadProperties put aside while the control had no id.
  if (pending == nullptr || GetControlID() == 0 || pending->HasString(kCaptionPropertyId) == 0) return;
  ApplyCaption(pending);
}

}  // namespace Orvic
