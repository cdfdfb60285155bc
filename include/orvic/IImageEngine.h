// The image engine as this module uses it: image factories (components of another module,
// one per configured engine code), the image objects they hand out, and the frame players
// that step a multi-frame image on a scene's UI clock. The image creator (component 1030)
// chooses the factories; image elements draw, measure and test the image objects.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IAnimatedElement;
struct IFrameTicker;
struct IPropertySet;

// The image factory of each engine code (configuration values ImgEngine, default 0, and
// Img3DEngine, default 2), and the image kind that leads from an image back to its factory.
struct ImageEngineEntry {
  std::uint32_t factoryId;
  int imageKind;
};
inline constexpr ImageEngineEntry kImageEngines[] = {
    {331, 1},         // engine code 0
    {1033, 3},        // engine code 1
    {985, 5},         // engine code 2
    {1192, 6},        // engine code 3
    {1239, 7},        // engine code 4
    {1359, 8},        // engine code 5
    {0x1000013, 10},  // engine code 6
};
// An image of this kind names no factory by itself: the image creator remembers which
// factory loaded it.
constexpr int kImageKindRemembered = 4;

// The two frame player components: the first serves images of kind 4, the second all others.
constexpr std::uint32_t kFramePlayerKind4Id = 0x1000211;
constexpr std::uint32_t kFramePlayerId = 0x1000212;

// Key 4 of the bag a frame player hands its stop listener when a non-looping run ends.
constexpr std::uint32_t kAnimationStoppedEvent = 0x301002;

// One decoded image with one or more frames. It stays valid until its factory's ReleaseImage
// has given back every reference (AddRefImage adds one for a second holder). It is not a
// component: its first operation is its kind.
struct IImageObject {
  // 1. The image kind (1, 3, 4, 5, 6, 7, 8 or 10): names its factory and is the drawable kind
  //    of a drawer query.
  virtual int GetKind() = 0;
  // 2. Width in pixels.
  virtual int GetWidth() = 0;
  // 3. Height in pixels.
  virtual int GetHeight() = 0;
  // 4. TRUE when the pixels carry an alpha channel (asked with 0); chooses the alpha test over
  //    the colour-key test.
  virtual BOOL HasAlphaChannel(int reserved) = 0;
  // 5. The pixel (x, y) of the current frame as 4 bytes blue, green, red, alpha (straight
  //    alpha), valid until the next call on the image; it may be written into buffer (4 bytes
  //    of the caller's). alphaTest is 1 for the alpha test, 0 for the colour-key test; the
  //    last argument is always 0. Null outside the image.
  virtual BYTE* GetPixel(BYTE* buffer, int x, int y, int alphaTest, int reserved) = 0;
  // 6. Number of frames, at least 1 for a still image.
  virtual int GetFrameCount() = 0;
  // 7. The per-frame value of frame index (its delay in milliseconds), 0 out of range or for
  //    a still image.
  virtual int GetFrameDelay(int index) = 0;
  // 8. Pixels of this colour (compared on red, green and blue) count as transparent from now on.
  virtual void SetColorKey(COLORREF key) = 0;
  // 9. TRUE when the pixel (x, y) is transparent (alpha 0, or the colour key); the last argument
  //    is always 0.
  virtual BOOL IsTransparentAt(int x, int y, int reserved) = 0;
  // 10. The engine's own four-argument operation, passed on unchanged by the image elements
  //     (ImageCall9); what it does is the engine's. 0 when it does nothing.
  virtual int AdjustImage(int mode, int a, int b, float value) = 0;

 protected:
  ~IImageObject() = default;
};

struct IImageFactory : IComponent {
  // 9. Decodes the image file (a relative path is taken under the resource root); null when it
  //    cannot. Released with ReleaseImage.
  virtual IImageObject* LoadImage(const wchar_t* path) = 0;
  // 10. The image registered under the id, or null. Released with ReleaseImage.
  virtual IImageObject* LoadImageById(int id) = 0;
  // 11. A new image copied from the caller's pixels (bits per pixel 32; flag 1 keeps their
  //     alpha, 0 makes the image opaque); null when it cannot. Released with ReleaseImage.
  virtual IImageObject* CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) = 0;
  // 12. Gives back one reference; the last one frees the image. Null and unknown images are
  //     ignored.
  virtual void ReleaseImage(IImageObject* image) = 0;
  // 13. Adds a reference for a second holder; answers the new count, 0 for null or an image the
  //     factory does not hold.
  virtual int AddRefImage(IImageObject* image) = 0;

 protected:
  ~IImageFactory() = default;
};

// Told when a non-looping frame player, or an animation element, stops on its own.
struct IAnimationStopListener {
  // 1. The run ended; the bag holds key 4 = kAnimationStoppedEvent and belongs to the caller,
  //    which destroys it when the call returns.
  virtual void OnAnimationStopped(IPropertySet* bag) = 0;

 protected:
  ~IAnimationStopListener() = default;
};

// Steps an element's current frame through a multi-frame image on a UI clock, by each frame's
// delay. Made by id through the factory and kept by the element.
struct IFramePlayer : IComponent {
  // 9. Reserved; this module never calls it.
  virtual void Reserved9() = 0;
  // 10. Binds the player to the element whose frame it sets (SetCurrentFrame), the image whose
  //     frame delays it follows and the clock it listens to; none of them is owned.
  virtual void Init(IAnimatedElement* element, IImageObject* image, IFrameTicker* clock) = 0;
  // 11. Starts stepping: for ever when loopForever is TRUE, else once through the frames, after
  //     which the listener (may be null; not owned) is told.
  virtual void Start(BOOL loopForever, IAnimationStopListener* listener) = 0;
  // 12. Stops stepping and stops listening to the clock.
  virtual void Stop() = 0;

 protected:
  ~IFramePlayer() = default;
};
