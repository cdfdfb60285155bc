// TransitionLayer: the slide show's layer (component 1167). It owns one image file element per
// image, keyed and ordered by the image's text (compared as UTF-16, as the show has always been
// ordered), and runs the show on the UI clock of its scene: showing the current image for the
// interval counted from the start of its transition, then passing to the next through an effect
// chosen from the module's random source. Images are centred in the layer, never scaled, and
// never play their own frames: the layer alone decides what is drawn.
//
// Where the show has nothing to show (no image yet), it waits in the showing state and draws
// nothing until an image exists. A show time of 0 completes every transition at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "controls/games/transition/ITransitionLayer.h"
#include "framework/behaviours/UIClockSubscription.h"
#include "orvic/IAnimatedElement.h"
#include "runtime/memory/ModuleMemory.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

// Orders texts as strings of UTF-16 units.
struct Utf16TextLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

class TransitionLayer final : public TVisualElementImpl<ITransitionLayerComponent, kTransitionLayerId>,
                              public SceneClockSink {
 public:
  TransitionLayer();
  ~TransitionLayer() override;
  TransitionLayer(const TransitionLayer&) = delete;
  TransitionLayer& operator=(const TransitionLayer&) = delete;

  // ---- IVisualElement ----
  // By state: nothing, the current image, or the effect between current and next; 0 when the
  // layer is hidden or the canvas is null, else 1.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  // A layer that holds a clock follows its new scene's: it leaves the old clock (which may end
  // with its scene) and, when the show was listening, listens to the new one.
  void OnAttached() override;
  int GetHeight() override { return m_nHeight; }
  // The layer never takes the mouse and keeps no alpha of its own.
  BOOL HitTest(int, int) override { return 0; }
  void SetAlpha(int) override {}

  // ---- ITransitionLayer ----
  void Play(int flag) override;
  void AddImage(const wchar_t* text) override;
  void RemoveImage(const wchar_t* text) override;
  // A negative side counts as 0.
  void SetSize(int width, int height) override;
  void LoadProperties(IPropertySet* set) override;

  // ---- IUIClockSink: the show step ----
  void OnUIClock() override;

  // Final release: the images go, the show stops and the layer leaves the clock.
  void Uninit() override;

  // ---- State for the control and tests ----
  int GetState() const { return m_nState; }
  int GetCurrent() const { return m_nCurrent; }
  int GetNext() const { return m_nNext; }
  int GetEffect() const { return m_nEffect; }
  int GetInterval() const { return m_nInterval; }
  std::uint32_t GetShowTime() const { return m_nShowTime; }
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  // The image at index in text order, null when the index names none.
  IAnimatedElement* GetImage(int index) const;
  // The text of the image at index, empty when the index names none.
  std::wstring GetImageText(int index) const;
  bool IsListening() const { return Clock().IsListening(); }
  IUIClock* GetClock() const { return Clock().GetClock(); }

 private:
  using ImageMap = std::map<std::wstring, IAnimatedElement*, Utf16TextLess,
                            ModuleStdAllocator<std::pair<const std::wstring, IAnimatedElement*>>>;

  void ChooseEffect();
  // Asks the element host to redraw the layer; nothing without a host.
  void Redraw();
  void ReleaseImages();
  // The transition's progress: the time since its start over the show time, at most 1.
  double Progress() const;
  // Draws image index centred in the layer at (x, y), limited to area (canvas coordinates).
  void DrawImage(Orvic::IPellCanvas* canvas, int x, int y, int index, const RECT& area);
  // Draws the effect's rectangles, each limited to the clip (null: none).
  void DrawEffect(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip);

  ImageMap m_images;
  int m_nCurrent = kTransitionNoImage;
  int m_nNext = kTransitionNoImage;
  int m_nInterval = kTransitionDefaultInterval;
  std::uint32_t m_nShowTime = kTransitionDefaultShowTime;
  int m_nEffect = 0;
  int m_nState = kTransitionIdle;
  DWORD m_nPhaseStart = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  // The show was listening when its scene went: it listens again to the next scene's clock.
  bool m_bListenOnNextClock = false;
};

}  // namespace Orvic
