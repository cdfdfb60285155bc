// The image elements behind image descriptions and the factory that makes them from a property
// set: the colour fill (332), the image host (337), the three-part frames (286, 287), the
// nine-part frame (285) and the element factory (284), plus the bordered rectangle (371) that
// controls use as an outline. Each element also carries its component part (TElementComponent);
// convert between the two through the class (dynamic_cast).
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IPropertySet;

constexpr std::uint32_t kImageElementFactoryId = 284;
constexpr std::uint32_t kNinePartImageId = 285;
constexpr std::uint32_t kThreePartImageHId = 286;
constexpr std::uint32_t kThreePartImageVId = 287;
constexpr std::uint32_t kColorFillId = 332;
constexpr std::uint32_t kImageHostId = 337;
constexpr std::uint32_t kBorderRectId = 371;

// The colour fill: an image element of one colour.
struct IColorFill : IImageElement {
  // 39. Stores the fill colour (0x00BBGGRR); the user invalidates.
  virtual void SetColor(DWORD color) = 0;
  // 40. The fill colour.
  virtual DWORD GetColor() = 0;

 protected:
  ~IColorFill() = default;
};

// The image host: one picture element inside a box, drawn by one of five modes.
struct IImageHost : IImageElement {
  // 39. Gives the picture back and forgets it; size and owner stay.
  virtual void ReleaseInnerImage() = 0;
  // 40. Replaces the picture by the one the image loader makes from path; FALSE for a null path
  //     or when no picture is held afterwards.
  virtual BOOL LoadInnerImage(const wchar_t* path) = 0;
  // 41. Hands the picture a picture draw mode (kPictureDraw...) with the box size; the stored
  //     description mode stays.
  virtual void SetInnerDrawMode(int mode) = 0;
  // 42. Plays the picture's frames (kPlayForever loops for ever).
  virtual void Play(int loops) = 0;
  // 43. Stops the picture's frames.
  virtual void Stop() = 0;

 protected:
  ~IImageHost() = default;
};

// The bordered rectangle: the outline of its own size in one colour; never hit.
struct IBorderRect : IVisualElement {
  // 26. Reads Width, Height, HasBorder and BorderColor; FALSE for null, else TRUE when any of
  //     them was present.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. The outline's size; the owner hears the new bounds.
  virtual void SetSize(int width, int height) = 0;
  // 28. Stores the outline colour (0x00BBGGRR); no repaint is requested.
  virtual void SetBorderColor(DWORD color) = 0;
  // 29. The outline colour.
  virtual DWORD GetBorderColor() = 0;

 protected:
  ~IBorderRect() = default;
};

// Makes the image element of the kind a property set names (key 0x200000) and takes it back.
struct IImageElementFactory : IComponent {
  static constexpr std::uint32_t kComponentId = kImageElementFactoryId;

  // 9. A new, unloaded element of the set's kind (1 colour fill, 2 image host, 3 and 4
  //    three-part, 5 nine-part); null for a null set, no kind, another kind or a failed
  //    creation. The caller owns it and gives it back with ReleaseElement.
  virtual IImageElement* CreateElement(IPropertySet* set) = 0;
  // 10. Releases an element of kind 1 to 5 (however it was made); null and other kinds are
  //     left alone.
  virtual void ReleaseElement(IImageElement* element) = 0;

 protected:
  ~IImageElementFactory() = default;
};
