// The picture element (the image file element, component 214) and the other elements that
// draw one image through an ImageDrawParams record (the frame animation element, the image
// canvas element): the 25 element operations, then 27 of their own, then the component part.
// Convert between the element and the component part through the class (dynamic_cast).
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IImageListData.h"
#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IAnimationStopListener;
struct IImageObject;
struct IPropertySet;

constexpr std::uint32_t kImageFileElementId = 214;

// Picture draw modes of SetDrawMode.
constexpr int kPictureDrawNatural = 1;  // natural size
constexpr int kPictureDrawStretch = 2;  // stretched to the draw size
constexpr int kPictureDrawTile = 3;     // tiled
constexpr int kPictureDrawCircle = 4;   // natural size inside the inscribed ellipse

// Mirroring of the property ImageOverturnMode.
constexpr int kOverturnNone = 1;
constexpr int kOverturnHorizontal = 2;
constexpr int kOverturnVertical = 3;
constexpr int kOverturnBoth = 4;

// Loop count of Play that loops for ever.
constexpr int kPlayForever = -1;

struct IAnimatedElement : IVisualElement, IComponent {
  static constexpr std::uint32_t kComponentId = kImageFileElementId;

  // The element as a scene layer (the object itself), for callers that hold the component.
  IVisualElement* GetElement() { return this; }

  // 26. Loads "file" or "file?left,top,right,bottom" through the image creator; FALSE for a
  //     null or empty path or a failed load (the element is empty then).
  virtual BOOL LoadImage(const wchar_t* path) = 0;
  // 27. Replaces the image with the registered image id; FALSE when none came.
  virtual BOOL LoadImageById(int id) = 0;
  // 28. Gives the image back, keeping its path for ReloadImage; always 1.
  virtual BOOL UnloadImage() = 0;
  // 29. Loads the path UnloadImage kept; always 1.
  virtual BOOL ReloadImage() = 0;
  // 30. Replaces the image with one made from the caller's data (copied; the caller keeps it);
  //     FALSE when bits is null, the width or height is 0, or nothing was made.
  virtual BOOL CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) = 0;
  // 31. Sets the draw mode (kPictureDraw...) and, for modes other than natural size, the draw size.
  virtual void SetDrawMode(int mode, int width, int height) = 0;
  // 32. Writes the draw size (natural size: the element's size) into out[0], out[1].
  virtual void GetDrawSize(int out[2]) = 0;
  // 33. The opaque area as a region in element coordinates, or null without a size; owned and
  //     kept by the element until its image or colour key changes.
  virtual HRGN GetRegion() = 0;
  // 34. Reads the element's properties; FALSE for null, else TRUE when Alpha or TransColor
  //     was present.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 35. The current frame index.
  virtual int GetCurrentFrame() = 0;
  // 36. Shows frame index; answers the previous index, 0 (nothing changed) out of range.
  virtual int SetCurrentFrame(int index) = 0;
  // 37. The image's frame count; 0 without an image.
  virtual int GetFrameCount() = 0;
  // 38. The image's per-frame value of index; 0 without an image.
  virtual int GetFrameDelay(int index) = 0;
  // 39. The first frame whose per-frame value equals value; -1 when none or without an image.
  virtual int FindFrame(int value) = 0;
  // 40. Starts the frame player (kPlayForever loops for ever; listener not owned, may be null);
  //     nothing for a still image, without a scene or after DisablePlay.
  virtual void Play(int loops, IAnimationStopListener* listener) = 0;
  // 41. Stops the frame player and returns to frame 0.
  virtual void Stop() = 0;
  // 42. Keeps the element from ever playing, and stops it.
  virtual void DisablePlay() = 0;
  // 43. Sets the draw record's mix effect and colour.
  virtual void SetMixEffect(int effect, DWORD color) = 0;
  // 44. The image, or null; owned by the element.
  virtual IImageObject* GetImage() = 0;
  // 45. Sets the colour the image is modulated with.
  virtual void SetRGBAlpha(DWORD color) = 0;
  // 46. Sets the draw record's parameters A, B and C.
  virtual void SetImageParams(int a, int b, int c) = 0;
  // 47. Sets the draw record's pending flag (0 or 1).
  virtual void SetPendingFlag(BOOL pending) = 0;
  // 48. Stretches the element by factor; FALSE unless factor and the draw size are positive.
  virtual BOOL Scale(float factor) = 0;
  // 49. Draws only this part of the image; FALSE (nothing changed) when it is not inside it.
  virtual BOOL SetSourceRect(RECT rect) = 0;
  // 50. Writes the drawn part of the image into out; nothing for null.
  virtual void GetSourceRect(RECT* out) = 0;
  // 51. Sets the draw record's three insets and its float inset.
  virtual void SetInsets(int inset1, int inset2, int inset3, float insetFloat) = 0;
  // 52. The image engine's own four-argument operation on the image; 0 without an image.
  virtual int ImageCall9(int a, int b, int c, float d) = 0;

 protected:
  ~IAnimatedElement() = default;
};
