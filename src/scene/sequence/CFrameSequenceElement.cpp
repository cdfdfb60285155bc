/*
 * Shows one picture of a numbered series and advances it on clock ticks. AddFrame and
 * SetPlayParams supply pictures and timing, Play registers with the ticker, and OnUIClock adds up
 * time until Step moves on through SetCurrentFrame. Drawing, size and hit test go through Current,
 * which yields null while the number is 0. Adding frames selects none, so nothing shows until
 * SetCurrentFrame or the first step.
 */
#include "scene/sequence/CFrameSequenceElement.h"

#include "orvic/IScene.h"

namespace Orvic {

namespace {

// A frame element held through the component's owned objects, released with the component.
struct FrameReference final : Orvic::IOwnedObject, Orvic::ModuleAllocated {
  TOrvicPtr<IAnimatedElement> element{nullptr, kImageFileElementId};
};

}  // namespace

IAnimatedElement* CFrameSequenceElement::GetFrame(int number) const {
  // Numbers start at 1 and map to index number - 1; 0, the initial current frame, is rejected
  // here, which is why callers of Current test for null.
  if (number < 1 || number > static_cast<int>(m_frames.size())) return nullptr;
  return m_frames[static_cast<std::size_t>(number - 1)];
}

// ---------------------------------------------------------------------------------------
// The current frame's face
// ---------------------------------------------------------------------------------------

int CFrameSequenceElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  IAnimatedElement* frame = Current();
  // Nothing reaches the frame without a canvas to draw on.
  return frame != nullptr && canvas != nullptr ? frame->Draw(canvas, x, y, clip) : 0;
}

int CFrameSequenceElement::GetWidth() {
  IAnimatedElement* frame = Current();
  return frame != nullptr ? frame->GetWidth() : 0;
}

int CFrameSequenceElement::GetHeight() {
  IAnimatedElement* frame = Current();
  return frame != nullptr ? frame->GetHeight() : 0;
}

BOOL CFrameSequenceElement::HitTest(int x, int y) {
  IAnimatedElement* frame = Current();
  return frame != nullptr ? frame->HitTest(x, y) : 0;
}

int CFrameSequenceElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  IAnimatedElement* frame = Current();
  return frame != nullptr && list != nullptr ? frame->CollectPaintRecords(list, x, y, clip) : 0;
}

void CFrameSequenceElement::SetAlpha(int alpha) {
  TVisualElementImpl::SetAlpha(alpha);
  // Frames added later are not missed: AddFrame gives them the stored alpha.
  for (IAnimatedElement* frame : m_frames) frame->SetAlpha(alpha);
}

// ---------------------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------------------

void CFrameSequenceElement::SetElementHost(IElementHost* host) {
  m_pElementHost = host;
  if (m_ticker) m_ticker->SetElementHost(host);
}

int CFrameSequenceElement::AddFrame(const wchar_t* path) {
  auto* reference = new FrameReference();
  if (reference == nullptr) return 0;
  IAnimatedElement* frame = reference->element.Get();
  // Ownership passes to the component only when AddOwnedObject succeeds; before that the reference
  // must be deleted here. m_frames keeps bare pointers that live as long as the owned reference.
  if (frame == nullptr || AddOwnedObject(reference) == 0) {
    delete reference;
    return 0;
  }
  // A path that cannot be loaded still gives a frame: it draws nothing.
  frame->LoadImage(path);
  frame->SetAlpha(static_cast<int>(GetStoredAlpha()));
  m_frames.push_back(frame);
  return static_cast<int>(m_frames.size());
}

int CFrameSequenceElement::SetCurrentFrame(int number) {
  if (number < 1 || number > static_cast<int>(m_frames.size())) return 0;
  // Without a host the number still changes, only no redraw is asked for. The result is 0 on every
  // path, so it does not tell success from a rejected number.
  if (m_pElementHost == nullptr) {
    m_nCurrentFrame = number;
    return 0;
  }
  // One update redraws the area of the old frame and of the new one.
  m_pElementHost->BeginUpdate();
  m_pElementHost->InvalidateElement(this);
  // The number changes between the two invalidations because GetWidth and GetHeight answer for the
  // current frame, and frames may differ in size.
  m_nCurrentFrame = number;
  m_pElementHost->InvalidateElement(this);
  m_pElementHost->EndUpdate();
  return 0;
}

// ---------------------------------------------------------------------------------------
// Playing
// ---------------------------------------------------------------------------------------

void CFrameSequenceElement::SetPlayParams(int interval, int loops) {
  // A rejected interval leaves the earlier settings and the armed state as they were.
  if (interval <= 0) return;
  m_nFrameInterval = interval;
  m_nLoopCount = loops;
  m_bArmed = true;
  m_nPassesDone = 0;
}

BOOL CFrameSequenceElement::Play() {
  if (!m_bArmed) return 0;
  m_bPlaying = true;
  m_nPassesDone = 0;
  if (m_ticker) {
    // Removing first keeps a repeated Play from registering this listener twice.
    m_ticker->RemoveListener(this);
    m_ticker->SetInterval(m_nFrameInterval);
    m_ticker->AddListener(this, 0);
  }
  return 1;
}

void CFrameSequenceElement::OnUIClock() {
  if (!m_bPlaying) return;
  // Adds the ticker's nominal interval, not measured time. At 100 for both intervals, the first
  // tick gives 100 and waits; the second gives 200 and steps.
  m_nAccumulated += m_ticker ? m_ticker->GetInterval() : kFrameTickerDefaultInterval;
  // Strictly more than the interval: with the ticker at the frame interval a step falls on
  // every second tick. The remainder is dropped.
  if (m_nAccumulated <= m_nFrameInterval) return;
  if (m_bArmed) Step();
  m_nAccumulated = 0;
}

void CFrameSequenceElement::Step() {
  // With 3 frames and 2 loops the order is 1, 2, 3, 1, 2, 3; the next step counts the second pass
  // and stops with frame 3 still current. A loop count below 1 repeats without end.
  if (m_nCurrentFrame + 1 <= static_cast<int>(m_frames.size())) {
    SetCurrentFrame(m_nCurrentFrame + 1);
    return;
  }
  const int passesBefore = m_nPassesDone;
  ++m_nPassesDone;
  if (m_nLoopCount < 1 || passesBefore + 1 < m_nLoopCount) {
    SetCurrentFrame(1);
    return;
  }
  m_bPlaying = false;
  if (m_ticker) m_ticker->RemoveListener(this);
}

void CFrameSequenceElement::Uninit() {
  // Cleared first, so a tick that still arrives returns at the top of OnUIClock.
  m_bPlaying = false;
  if (m_ticker) {
    m_ticker->RemoveListener(this);
    m_ticker->ClearElementHost();
  }
}

}  // namespace Orvic
