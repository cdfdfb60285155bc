// The drawable elements of a scene as the control cores use them, the image elements a core
// creates by id (background and transparency map), and the UI clock on which fades run.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IScene;
struct IElementHost;
struct IPropertySet;
namespace Orvic {
struct IPellCanvas;
}

// One drawable layer of a scene.
struct IVisualElement {
  // Draws the element onto the target with its left-top corner at (x, y).
  virtual void Draw(Orvic::IPellCanvas* target, int x, int y) = 0;
  // The element's width in pixels.
  virtual int GetWidth() = 0;
  // The element's height in pixels.
  virtual int GetHeight() = 0;
  // Sets the alpha (0..255) the element is drawn with.
  virtual void SetAlpha(int alpha) = 0;
  // TRUE when the element's own visible flag and its owner-show flag are both set.
  virtual BOOL IsShown() = 0;
  // Sets the owner-show flag (the control's visibility).
  virtual void SetOwnerShow(BOOL show) = 0;
  // TRUE when the mouse passes through the element at (x, y) in element coordinates.
  virtual BOOL IsTransparentAt(int x, int y) = 0;
  // Hands the element the scene and element host it lives in (null, null: detached).
  virtual void SetOwner(IScene* scene, IElementHost* host) = 0;
  // Sets the element's clip rectangle in its own coordinates; nothing for null.
  virtual void SetRect(const RECT* rect) = 0;
  // Copies the element's clip rectangle into out; answers out (null for null).
  virtual RECT* GetRect(RECT* out) = 0;
  // The index of the element's layer in its scene, -1 when it has none.
  virtual int GetLayerIndex() = 0;
  // Sets the 3D drawing flag.
  virtual void Set3DMode(int mode) = 0;
  // Stores an opaque value for the element's owner (the control core).
  virtual void SetUserData(void* value) = 0;
  // The text flags by which the scene groups the element's layer (0 for non-text elements).
  virtual int GetTextFlags() = 0;
  // Draws the element straight onto the target at (x, y), limited to the target's dirty area;
  // answers 1. Elements without such a limit draw whole.
  virtual int DrawDirty(Orvic::IPellCanvas* target, int x, int y) {
    Draw(target, x, y);
    return 1;
  }
  // Gives another element of the same class this element's look; nothing for null or by default.
  virtual void CopyTo(IVisualElement* /*other*/) {}

 protected:
  ~IVisualElement() = default;
};

// A loaded image as an image element holds it.
struct IElementImage {
  // The colour (0x00BBGGRR) at (x, y); 0 outside the image.
  virtual COLORREF GetPixel(int x, int y) = 0;

 protected:
  ~IElementImage() = default;
};

// The object inside an image element that holds its image and the part of it that is drawn.
struct IElementImageHolder {
  // Copies the drawn part of the image into out; answers out (null for null).
  virtual RECT* GetSourceRect(RECT* out) = 0;
  // Hands (mode, a, b, x) to the image engine's adjustment of the held image; its answer, 0
  // when the holder has no image or no engine to ask.
  virtual int AdjustImage(int /*mode*/, int /*a*/, int /*b*/, float /*x*/) { return 0; }

 protected:
  ~IElementImageHolder() = default;
};

// The plain image element (component 0x1000004): an element that loads an image description.
constexpr std::uint32_t kImageElementId = 0x1000004;

struct IImageElement : IComponent {
  static constexpr std::uint32_t kComponentId = kImageElementId;

  // 9. The element as a scene layer; owned by the component.
  virtual IVisualElement* GetElement() = 0;
  // 10. Loads the image description keys 0x200000..0x20000C from the set; FALSE when the set
  //     held none of them.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 11. Sizes the element.
  virtual void SetSize(int width, int height) = 0;
  // 12. The loaded image, or null; owned by the element.
  virtual IElementImage* GetImage() = 0;
  // 13. The object holding the image, or null; owned by the element.
  virtual IElementImageHolder* GetInnerImage() = 0;

 protected:
  ~IImageElement() = default;
};

// A listener of the UI clock.
struct IUIClockSink {
  // Non-zero while the listener wants ticks.
  virtual int IsAlive() = 0;
  // One tick of the clock.
  virtual void OnUIClock() = 0;
  // The clock's interval changed.
  virtual void OnInterval() = 0;

 protected:
  ~IUIClockSink() = default;
};

// The frame ticker of a scene.
struct IUIClock {
  // The interval between ticks in milliseconds.
  virtual int GetInterval() = 0;
  // Adds a listener; the caller keeps it and removes it before it goes.
  virtual void AddListener(IUIClockSink* sink) = 0;
  // Removes a listener; nothing when it is not there.
  virtual void RemoveListener(IUIClockSink* sink) = 0;

 protected:
  ~IUIClock() = default;
};
