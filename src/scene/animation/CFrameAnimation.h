// The frame animation element (component 0x1000003): a list of frames, each a rectangle of an
// image shown for a number of milliseconds, stepped on the UI clock of the scene the element
// joins. It repeats its pass a set number of times, stops on a chosen frame (or hides itself
// while stopped), and tells the owning control core's script about every frame step and every
// finished pass. The description reader fills it; it stands wherever a picture element stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IImageEngine.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

inline constexpr std::uint32_t kFrameAnimationId = 0x1000003;
// The loop count of an animation that never stops.
inline constexpr std::uint32_t kEndlessLoops = 0xFFFFFFFFu;
// Values of the animation state.
inline constexpr int kAnimationPlaying = 0;
inline constexpr int kAnimationStopped = 2;
// The key of the stop notice's bag that carries kAnimationStoppedEvent.
inline constexpr std::uint32_t kAnimationEventKey = 4;
// The script signatures of the frame and the loop event.
inline constexpr const char* kFrameEventSignature = "oiii";
inline constexpr const char* kLoopEventSignature = "oibii";
// The type name of the object record handed to the control core (which puts its own in).
inline constexpr const char* kAnimationScriptObjectType = "Orvic::IUILib";
// The first argument of both script events.
inline constexpr int kAnimationScriptTag = -1;
// The colour of a directly drawn frame and of a frame's paint record.
inline constexpr COLORREF kAnimationDrawColor = 0xFFFFFFFFu;
inline constexpr COLORREF kAnimationRecordColor = 0x00FFFFFFu;

// One frame: part of an image and how long it stays.
struct AnimationFrame {
  IImageObject* image = nullptr;  // null when the frame's image did not load
  RECT rect{};
  std::uint32_t time = 0;  // milliseconds of the UI clock
};

class CFrameAnimation final : public TVisualElementImpl<IAnimatedElement, Orvic::kFrameAnimationId>,
                              public IUIClockSink {
 public:
  CFrameAnimation() = default;
  ~CFrameAnimation() override = default;
  CFrameAnimation(const CFrameAnimation&) = delete;
  CFrameAnimation& operator=(const CFrameAnimation&) = delete;

  int GetVersion() override { return 0; }

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nDrawWidth; }
  int GetHeight() override { return m_nDrawHeight; }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IAnimatedElement: images come only from the description.
  BOOL LoadImage(const wchar_t*) override { return 0; }
  BOOL LoadImageById(int) override { return 0; }
  BOOL UnloadImage() override { return 0; }
  BOOL ReloadImage() override { return 0; }
  BOOL CreateImage(const void*, int, int, int, int, int) override { return 0; }
  void SetDrawMode(int mode, int width, int height) override;
  void GetDrawSize(int out[2]) override;
  HRGN GetRegion() override { return nullptr; }
  BOOL LoadFromPropertySet(IPropertySet*) override { return 0; }
  int GetCurrentFrame() override { return static_cast<int>(m_nCurrentFrame); }
  int SetCurrentFrame(int index) override;
  int GetFrameCount() override { return 0; }
  int GetFrameDelay(int) override { return 0; }
  int FindFrame(int) override { return 0; }
  void Play(int loops, IAnimationStopListener* listener) override;
  void Stop() override;
  void DisablePlay() override { m_bSuspended = true; }
  void SetMixEffect(int, DWORD) override {}
  IImageObject* GetImage() override { return m_frames.empty() ? nullptr : m_frames.front().image; }
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
  BOOL Scale(float) override { return 0; }
  BOOL SetSourceRect(RECT) override { return 0; }
  void GetSourceRect(RECT* out) override;
  void SetInsets(int, int, int, float) override {}
  int ImageCall9(int, int, int, float) override { return 0; }

  // IUIClockSink
  int IsAlive() override { return 1; }
  void OnUIClock() override;
  void OnInterval(std::uint32_t, std::uint32_t) override {}

  // Leaves the clock and gives the frame images back to the image creator.
  void Uninit() override;
  // Joins the scene's clock unless suspended.
  void OnAttached() override;
  // Becoming shown restarts the animation.
  void OnStateChanged() override;

  // Joins the scene's clock whether suspended or not; joining clears the suspension. The image
  // loader calls it once the description was read.
  void StartClock();

  // What the description reader fills in. The element owns each frame's image reference.
  void AppendFrame(const Orvic::AnimationFrame& frame) { m_frames.push_back(frame); }
  void SetFrameDrawSize(int width, int height) {
    m_nDrawWidth = width;
    m_nDrawHeight = height;
  }
  void SetLoopCount(std::uint32_t count) { m_nLoopCount = count; }
  void SetStopAt(std::uint32_t index) { m_nStopAt = index; }
  void SetHideAsStop(bool hide) { m_bHideAsStop = hide; }
  void SetFrameEvent(const std::string& name) { m_strFrameEvent = name; }
  void SetLoopEvent(const std::string& name) { m_strLoopEvent = name; }

  // Inspection for the reader and tests.
  const std::vector<Orvic::AnimationFrame>& GetFrames() const { return m_frames; }
  int GetState() const { return m_nState; }
  bool IsSuspended() const { return m_bSuspended; }
  bool IsSubscribed() const { return m_bSubscribed; }
  std::uint32_t GetLoopCount() const { return m_nLoopCount; }
  std::uint32_t GetStopAt() const { return m_nStopAt; }
  bool GetHideAsStop() const { return m_bHideAsStop; }
  const std::string& GetFrameEvent() const { return m_strFrameEvent; }
  const std::string& GetLoopEvent() const { return m_strLoopEvent; }
  std::uint32_t GetLoopsDone() const { return m_nLoopsDone; }

 private:
  // Playing again from frame 0, shown.
  void Restart();
  // Adds the clock sink to the clock's listeners once; takes the scene's clock when none is known.
  void Subscribe();
  // The frame's part of its image when it has one and that part is not empty, else null.
  const Orvic::AnimationFrame* DrawableFrame() const;
  // Natural size and tile both repeat the frame from a tile phase; other modes stretch it.
  bool IsTiled() const;
  // The tile operation, source and phase of rect drawn at (x, y) into clip.
  void FillTile(ImageDrawParams& record, const RECT& rect, int x, int y, const RECT& clip) const;
  void Invalidate();
  // The frame event, or the loop event (stopped tells which kind of loop event) when isLoop.
  void FireScript(std::uint32_t index, std::uint32_t loop, bool isLoop, bool stopped);
  void ReleaseFrameImages();

  int m_nDrawMode = kPictureDrawNatural;
  int m_nDrawWidth = 0;
  int m_nDrawHeight = 0;
  RECT m_rcFrame{};
  IUIClock* m_pUIClock = nullptr;
  std::uint32_t m_nElapsed = 0;
  bool m_bHideAsStop = false;
  std::uint32_t m_nLoopCount = Orvic::kEndlessLoops;
  std::uint32_t m_nStopAt = 0;
  std::string m_strFrameEvent;
  std::string m_strLoopEvent;
  std::uint32_t m_nLoopsDone = 0;
  bool m_bSubscribed = false;
  bool m_bSuspended = false;
  IAnimationStopListener* m_pStopListener = nullptr;
  std::vector<Orvic::AnimationFrame> m_frames;
  int m_nState = Orvic::kAnimationPlaying;
  std::uint32_t m_nCurrentFrame = 0;
};

}  // namespace Orvic
