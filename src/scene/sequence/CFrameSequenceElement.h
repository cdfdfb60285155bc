// The frame sequence element (component 216): a list of image elements, each loaded from a
// path, of which only the current one is drawn. A frame ticker of its own drives it: the
// element accumulates tick time and steps to the next frame once more than the frame interval
// has passed, for a number of passes or for ever, and has the host redraw the old and the new
// frame at each step.
#pragma once

#include <cstdint>
#include <vector>

#include "orvic/IAnimatedElement.h"
#include "orvic/IFrameSequenceElement.h"
#include "orvic/IFrameTicker.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

class CFrameSequenceElement final : public TVisualElementImpl<IFrameSequenceElement, kFrameSequenceElementId>,
                                    public IUIClockSink {
 public:
  CFrameSequenceElement() = default;
  ~CFrameSequenceElement() override = default;
  CFrameSequenceElement(const CFrameSequenceElement&) = delete;
  CFrameSequenceElement& operator=(const CFrameSequenceElement&) = delete;

  // IVisualElement: drawing, size and hit test are the current frame's.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int x, int y) override;
  void SetAlpha(int alpha) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IFrameSequenceElement
  void SetElementHost(IElementHost* host) override;
  int AddFrame(const wchar_t* path) override;
  int SetCurrentFrame(int number) override;
  void SetPlayParams(int interval, int loops) override;
  BOOL Play() override;

  // IUIClockSink
  int IsAlive() override { return IsInitialised(); }
  void OnUIClock() override;
  void OnInterval(std::uint32_t, std::uint32_t) override {}

  // The final-release step: the ticker forgets the host and this listener.
  void Uninit() override;

  // Inspection for tests.
  int GetCurrentFrame() const { return m_nCurrentFrame; }
  int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
  IAnimatedElement* GetFrame(int number) const;
  bool IsPlaying() const { return m_bPlaying; }
  int GetPassesDone() const { return m_nPassesDone; }
  IUIClock* GetTicker() const { return m_ticker.Get(); }

 private:
  // Moves to the next frame, or starts the next pass, or stops on the last frame.
  void Step();
  IAnimatedElement* Current() const { return GetFrame(m_nCurrentFrame); }

  std::vector<IAnimatedElement*, Orvic::ModuleStdAllocator<IAnimatedElement*>> m_frames;
  int m_nCurrentFrame = 0;
  IElementHost* m_pElementHost = nullptr;
  TOrvicPtr<IUIClock> m_ticker{nullptr, kFrameTickerId};
  bool m_bArmed = false;
  int m_nFrameInterval = 0;
  int m_nLoopCount = 0;
  int m_nPassesDone = 0;
  int m_nAccumulated = 0;
  bool m_bPlaying = false;
};

}  // namespace Orvic
