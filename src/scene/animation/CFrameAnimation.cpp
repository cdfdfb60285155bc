/*
 * Plays a list of image rectangles as an animation driven by the scene's UI clock. Joining a scene
 * subscribes the element; each tick adds the clock's interval to the elapsed time and, once the
 * current frame's time is used up, moves on, fires the script events and asks the host for a
 * repaint. The last pass ends in a stop, which settles on the chosen frame and notifies the
 * listener and the script. Direct drawing and paint record collection both read the current frame
 * and share the tiling arithmetic, but fill their records separately.
 */
#include "scene/animation/CFrameAnimation.h"

#include <cstring>

#include "orvic/IControlCore.h"
#include "orvic/IDrawers.h"
#include "orvic/IImageCreator.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IScene.h"
#include "orvic/SharedServices.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

int RectWidth(const RECT& rect) { return rect.right - rect.left; }
int RectHeight(const RECT& rect) { return rect.bottom - rect.top; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Life, clock and shown state
// ---------------------------------------------------------------------------------------

void CFrameAnimation::Uninit() {
  if (m_pUIClock != nullptr) m_pUIClock->RemoveListener(static_cast<IUIClockSink*>(this));
  m_bSubscribed = false;
  ReleaseFrameImages();
}

void CFrameAnimation::ReleaseFrameImages() {
  bool any = false;
  // The creator is looked up only when at least one frame holds an image to give back.
  for (const Orvic::AnimationFrame& frame : m_frames) any = any || frame.image != nullptr;
  if (any) {
    // The reader loaded every frame image through the creator; each reference goes back there.
    TOrvicPtr<IImageCreator> creator;
    if (creator) {
      for (Orvic::AnimationFrame& frame : m_frames) {
        if (frame.image != nullptr) creator->ReleaseImage(frame.image);
        frame.image = nullptr;
      }
    }
  }
  m_frames.clear();
}

void CFrameAnimation::Subscribe() {
  if (m_pUIClock == nullptr && GetOwner() != nullptr) m_pUIClock = GetOwner()->GetUIClock();
  if (m_pUIClock == nullptr || m_bSubscribed) return;
  m_pUIClock->AddListener(static_cast<IUIClockSink*>(this), 0);
  m_bSubscribed = true;
}

void CFrameAnimation::OnAttached() {
  IUIClock* clock = GetOwner() != nullptr ? GetOwner()->GetUIClock() : nullptr;
  if (clock != m_pUIClock) {
    // Another scene's clock (or none): the old clock is left now, while it is alive.
    if (m_bSubscribed && m_pUIClock != nullptr) m_pUIClock->RemoveListener(static_cast<IUIClockSink*>(this));
    m_bSubscribed = false;
    m_pUIClock = clock;
  }
  // A suspended element has still taken over the new scene's clock above, so a later StartClock
  // joins the right one.
  if (m_bSuspended) return;
  Subscribe();
}

void CFrameAnimation::StartClock() {
  const bool wasSubscribed = m_bSubscribed;
  Subscribe();
  // The suspension is lifted only by a call that actually joins: an element that was already
  // subscribed, or that finds no clock, keeps it.
  if (m_bSubscribed && !wasSubscribed) m_bSuspended = false;
}

void CFrameAnimation::Restart() {
  m_nState = Orvic::kAnimationPlaying;
  m_nLoopsDone = 0;
  m_nCurrentFrame = 0;
  SetEnabled(1);
  SetVisible(1);
}

void CFrameAnimation::OnStateChanged() {
  // Hiding does nothing here, so a subscribed animation goes on stepping while it is not shown.
  if (IsShown() != 0) Restart();
}

void CFrameAnimation::Invalidate() {
  if (GetHost() != nullptr) GetHost()->InvalidateElement(this);
}

// ---------------------------------------------------------------------------------------
// Stepping, stopping and script events
// ---------------------------------------------------------------------------------------

void CFrameAnimation::OnUIClock() {
  if (m_bSuspended || m_pUIClock == nullptr || m_nState != Orvic::kAnimationPlaying || m_frames.empty()) return;
  // The nominal interval: a late tick does not make the animation catch up.
  m_nElapsed += static_cast<std::uint32_t>(m_pUIClock->GetInterval());
  // With a frame time of 100 and an interval of 40 the sum goes 40, 80, 120, so the third tick
  // steps. The surplus 20 is dropped below, and one tick moves at most one frame.
  if (m_nCurrentFrame < m_frames.size() && m_nElapsed < m_frames[m_nCurrentFrame].time) return;
  m_nElapsed = 0;
  const std::uint32_t count = static_cast<std::uint32_t>(m_frames.size());
  const std::uint32_t next = m_nCurrentFrame + 1;
  m_nCurrentFrame = next < count ? next : 0;
  // The script gets the step's number within the pass, not the index of the frame now shown: three
  // frames report 1, 2 and 3, and 3 comes when the display has wrapped to frame 0. The pass number
  // also counts from 1.
  FireScript(next, m_nLoopsDone + 1, false, false);
  if (next == count) {
    ++m_nLoopsDone;
    // With a loop count of 2, the first pass leaves one loop done and fires the loop event with
    // stopped false; the second leaves two and stops. A count of 0 still plays one pass. The
    // counter is cleared only after Stop, which reports it to the script.
    if (m_nLoopsDone < m_nLoopCount) {
      FireScript(next, m_nLoopsDone, true, false);
      m_nCurrentFrame = 0;
    } else {
      Stop();
      m_nLoopsDone = 0;
    }
  }
  Invalidate();
}

void CFrameAnimation::Stop() {
  // A second Stop does nothing, so the listener and the script are not told twice about one stop.
  if (m_nState == Orvic::kAnimationStopped) return;
  m_nState = Orvic::kAnimationStopped;
  // A stop frame beyond the list falls back to 0 for good: index 5 with three frames is
  // overwritten, so frames appended later do not bring it back.
  if (m_nStopAt >= m_frames.size()) m_nStopAt = 0;
  m_nCurrentFrame = m_nStopAt;
  Invalidate();
  if (m_pStopListener != nullptr) {
    CPropertySetHolder bag;
    if (bag) {
      bag->SetInt(Orvic::kAnimationEventKey, static_cast<int>(kAnimationStoppedEvent));
      m_pStopListener->OnAnimationStopped(bag.Get());
    }
  }
  // When no pass has finished the loop number is 0 and FireScript drops the event, so the script
  // hears nothing of such a stop although the listener was told.
  FireScript(m_nStopAt, m_nLoopsDone, true, true);
}

void CFrameAnimation::FireScript(std::uint32_t index, std::uint32_t loop, bool isLoop, bool stopped) {
  // The cast is unchecked: the element's user data must be the control core or null.
  auto* core = static_cast<IControlCore*>(GetUserData());
  if (core == nullptr) return;
  const std::string& name = isLoop ? m_strLoopEvent : m_strFrameEvent;
  if (name.empty()) return;
  if (isLoop && loop < 1) return;
  // The core puts its own object record in place of this one.
  ScriptObjectArg object;
  std::strncpy(object.szTypeName, Orvic::kAnimationScriptObjectType, sizeof(object.szTypeName) - 1);
  if (!isLoop) {
    // The order must match the signature's letters: object, tag, loop, index. The loop event puts
    // its stopped flag between tag and loop.
    const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(Orvic::kAnimationScriptTag),
                              ScriptArg::Int(loop), ScriptArg::Int(index)};
    core->FireEventV(name.c_str(), Orvic::kFrameEventSignature, args, std::size(args));
    return;
  }
  const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(Orvic::kAnimationScriptTag),
                            ScriptArg::Bool(stopped), ScriptArg::Int(loop), ScriptArg::Int(index)};
  core->FireEventV(name.c_str(), Orvic::kLoopEventSignature, args, std::size(args));
}

void CFrameAnimation::Play(int loops, IAnimationStopListener* listener) {
  // A count of -1 becomes 0xFFFFFFFF, which is kEndlessLoops. The listener is a plain pointer kept
  // until the next Play, so it must stay alive as long as a stop can reach it.
  m_nLoopCount = static_cast<std::uint32_t>(loops);
  m_pStopListener = listener;
  Restart();
}

int CFrameAnimation::SetCurrentFrame(int index) {
  // Read before Stop, which moves to the stop frame; for the same reason the wanted frame is set
  // after it. A negative index turns into a huge unsigned value and so selects frame 0.
  const auto previous = static_cast<int>(m_nCurrentFrame);
  Stop();
  const auto wanted = static_cast<std::uint32_t>(index);
  m_nCurrentFrame = wanted < m_frames.size() ? wanted : 0;
  Invalidate();
  return previous;
}

// ---------------------------------------------------------------------------------------
// Size and drawing
// ---------------------------------------------------------------------------------------

void CFrameAnimation::SetDrawMode(int mode, int width, int height) {
  m_nDrawMode = mode;
  // Natural size ignores the arguments and takes the first frame's rectangle, so the frames must
  // be in place first; with an empty list the old size stays.
  if (mode == kPictureDrawNatural) {
    if (!m_frames.empty()) SetFrameDrawSize(RectWidth(m_frames.front().rect), RectHeight(m_frames.front().rect));
    return;
  }
  SetFrameDrawSize(width, height);
}

void CFrameAnimation::GetDrawSize(int out[2]) {
  if (out == nullptr) return;
  out[0] = m_nDrawWidth;
  out[1] = m_nDrawHeight;
}

void CFrameAnimation::GetSourceRect(RECT* out) {
  if (out != nullptr) *out = m_rcFrame;
}

const Orvic::AnimationFrame* CFrameAnimation::DrawableFrame() const {
  if (m_nCurrentFrame >= m_frames.size()) return nullptr;
  const Orvic::AnimationFrame& frame = m_frames[m_nCurrentFrame];
  if (frame.image == nullptr || RectWidth(frame.rect) == 0 || RectHeight(frame.rect) == 0) return nullptr;
  return &frame;
}

bool CFrameAnimation::IsTiled() const {
  return m_nDrawMode == kPictureDrawNatural || m_nDrawMode == kPictureDrawTile;
}

void CFrameAnimation::FillTile(ImageDrawParams& record, const RECT& rect, int x, int y, const RECT& clip) const {
  // Both sizes divide below and must not be 0; DrawableFrame has already turned away frames with
  // an empty side.
  const int width = RectWidth(rect);
  const int height = RectHeight(rect);
  record.operation = kImageOpTile;
  record.srcX = rect.left;
  record.srcY = rect.top;
  record.srcWidth = width;
  record.srcHeight = height;
  // The remainder keeps the dividend's sign, as the drawers expect.
  record.tilePhaseX = rect.left + (clip.left - x) % width;
  record.tilePhaseY = rect.top + (clip.top - y) % height;
}

int CFrameAnimation::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  // Being hidden while stopped counts as done and answers 1; 0 means that there was no size,
  // target or usable frame to draw.
  if (m_bHideAsStop && m_nState == Orvic::kAnimationStopped) return 1;
  if (m_nDrawWidth == 0 || m_nDrawHeight == 0 || canvas == nullptr || clip == nullptr) return 0;
  const Orvic::AnimationFrame* frame = DrawableFrame();
  if (frame == nullptr) return 0;
  m_rcFrame = frame->rect;
  ImageDrawParams record{};
  record.destX = clip->left;
  record.destY = clip->top;
  record.destWidth = RectWidth(*clip);
  record.destHeight = RectHeight(*clip);
  record.color = Orvic::kAnimationDrawColor;
  record.alpha = GetAlpha();
  record.mixEffect = kImageMixPlain;
  if (IsTiled()) {
    FillTile(record, frame->rect, x, y, *clip);
  } else {
    record.operation = kImageOpStretch;
    record.srcX = frame->rect.left;
    record.srcY = frame->rect.top;
    record.srcWidth = RectWidth(frame->rect);
    record.srcHeight = RectHeight(frame->rect);
    record.clipOrInsets = *clip;
  }
  // The selector is kept with the element; the drawer it hands out is asked for on every draw.
  IImplementationSelector213* selector = nullptr;
  if (GetComponent(&selector) == 0) return 1;
  auto* drawer = dynamic_cast<IImageDrawer*>(selector->Select(canvas->GetPixelFormat(), frame->image->GetKind(), 1));
  if (drawer != nullptr) drawer->DrawImage(canvas, frame->image, &record);
  return 1;
}

int CFrameAnimation::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (m_bHideAsStop && m_nState == Orvic::kAnimationStopped) return 1;
  if (m_nDrawWidth == 0 || m_nDrawHeight == 0 || list == nullptr) return 0;
  const Orvic::AnimationFrame* frame = DrawableFrame();
  if (frame == nullptr) return 0;
  m_rcFrame = frame->rect;
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<ImageDrawParams*>(list->NewRecord(1));
  if (record == nullptr) return 0;
  *record = ImageDrawParams{};
  record->destX = clip.left;
  record->destY = clip.top;
  record->destWidth = RectWidth(clip);
  record->destHeight = RectHeight(clip);
  if (IsTiled()) {
    FillTile(*record, frame->rect, x, y, clip);
  } else {
    // Maps the clip back into the frame, in floating point so that the division does not cut
    // early. A frame 50 wide at left 100, shown 200 wide at x 0 and clipped to 40..140, gives srcX
    // 50 * 40 / 200 + 100 = 110 and srcWidth 25. The draw size was checked against 0 above.
    const double frameWidth = RectWidth(frame->rect);
    const double frameHeight = RectHeight(frame->rect);
    record->operation = kImageOpStretch;
    record->srcX = static_cast<int>(frameWidth * (clip.left - x) / m_nDrawWidth + frame->rect.left);
    record->srcY = static_cast<int>(frameHeight * (clip.top - y) / m_nDrawHeight + frame->rect.top);
    record->srcWidth = static_cast<int>(frameWidth * RectWidth(clip) / m_nDrawWidth);
    record->srcHeight = static_cast<int>(frameHeight * RectHeight(clip) / m_nDrawHeight);
  }
  record->alpha = GetAlpha();
  record->color = Orvic::kAnimationRecordColor;
  record->mixEffect = kImageMixPlain;
  list->AddPair(frame->image, record);
  return 1;
}

}  // namespace Orvic
