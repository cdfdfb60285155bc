// The drawable elements of a scene: IVisualElement (every element), IImageElement (elements that
// show images or colours), the element component the control cores create by id (background and
// transparency map), and the listener of the UI clock on which fades run.
//
// An element component is laid out with its element interface first and its component part
// second: convert between the two through the class (dynamic_cast), never by reinterpreting.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

struct ISceneBase;
struct IElementHost;
struct IPropertySet;
namespace Orvic {
struct IPellCanvas;
class PaintRecordList;
}  // namespace Orvic

// One drawable layer of a scene. Coordinates passed to an element are element-local unless an
// operation names a canvas position.
struct IVisualElement {
  // 1. Draws the element with its left-top corner at (x, y) of the canvas, touching no pixel
  //    outside clip; nothing for a null canvas. The answer is the class's (1 for the base).
  virtual int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) = 0;
  // 2. Draws the element at (x, y) only inside the canvas's dirty rectangles, one clipped Draw
  //    per rectangle that meets the element; nothing for a null canvas or a hidden element.
  //    Always 1.
  virtual int DrawDirty(Orvic::IPellCanvas* canvas, int x, int y) = 0;
  // 3. The element's width in pixels.
  virtual int GetWidth() = 0;
  // 4. The element's height in pixels.
  virtual int GetHeight() = 0;
  // 5. TRUE when the element takes the point (x, y); FALSE outside it.
  virtual BOOL HitTest(int x, int y) = 0;
  // 6. The constant opacity, 0 (clear) to 255 (opaque).
  virtual BYTE GetAlpha() = 0;
  // 7. Stores the constant opacity (low byte used); reports nothing.
  virtual void SetAlpha(int alpha) = 0;
  // 8. TRUE while both the visible and the enabled flag are set.
  virtual BOOL IsShown() = 0;
  // 9. Sets the visible flag; a change is reported to the owner (OnElementShowChanged).
  virtual void SetVisible(BOOL visible) = 0;
  // 10. Sets the enabled flag (the control cores' owner-show flag); a change is reported to the
  //     owner (OnElementShowChanged).
  virtual void SetEnabled(BOOL enabled) = 0;
  // 11. TRUE when the element shows nothing opaque at (x, y); FALSE (opaque) by default.
  virtual BOOL IsTransparentAt(int x, int y) = 0;
  // 12. Hands the element the scene it was inserted into and the host its invalidations go to;
  //     (null, null) detaches it. The element owns neither.
  virtual void SetOwner(ISceneBase* owner, IElementHost* host) = 0;
  // 13. Stores the element-local rectangle that selects what is shown and recomputes the
  //     bounds (reported to the owner); nothing for null.
  virtual void SetRect(const RECT* rect) = 0;
  // 14. Copies the element's rectangle into out; answers out (null for null).
  virtual RECT* GetRect(RECT* out) = 0;
  // 15. Stores the index of the element's layer; the scene calls it, 0 = in no scene.
  virtual void SetLayerIndex(int index) = 0;
  // 16. The index of the element's layer in its scene, 0 when it is in none.
  virtual int GetLayerIndex() = 0;
  // 17. Stores the 3D flag that the element's next image loads use.
  virtual void Set3DMode(BOOL mode) = 0;
  // 18. Gives another element of the same class this element's look; nothing for null or for
  //     a class without a look to copy.
  virtual void CopyTo(IVisualElement* other) = 0;
  // 19. Appends the (drawer, record) pairs that draw the element at (x, y), restricted to clip,
  //     to the scene's list; the list owns the records. Answers 2 for text rows of the
  //     multi-line text element, otherwise the class's answer (0 when it added nothing).
  virtual int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) = 0;
  // 20. TRUE for the single-line text elements; their layers lie on top of a layer group.
  virtual BOOL IsTextElement() { return 0; }
  // 21. Reserved query; always 0.
  virtual BOOL QueryReserved1() { return 0; }
  // 22. TRUE for the multi-line text element; counted as a text layer too.
  virtual BOOL IsMultiLineTextElement() { return 0; }
  // 23. Reserved query; always 0.
  virtual BOOL QueryReserved2() { return 0; }
  // 24. Reserved query; always 0.
  virtual BOOL QueryReserved3() { return 0; }
  // 25. Stores a pointer-sized value for the element's user (control cores store their core);
  //     the element never dereferences it.
  virtual void SetUserData(void* value) = 0;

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
  // Draws only this part of the image from now on; FALSE (nothing changed) when the rectangle
  // is empty or not inside the image, or the holder has no image or cannot cut one.
  virtual BOOL SetSourceRect(RECT /*rect*/) { return 0; }
  // Copies the held image's own size (the whole image, not the drawn part) into out; FALSE,
  // out unchanged, without an image or for null.
  virtual BOOL GetImageSize(SIZE* /*out*/) { return 0; }

 protected:
  ~IElementImageHolder() = default;
};

// An element that shows images or colours: the 25 element operations, then 13 of its own.
struct IImageElement : IVisualElement {
  // 26. The class's kind (ImageKind of orvic/IUIProperty.h: kImageKindColor .. kImageKind9).
  virtual int GetImageKind() = 0;
  // 27. Reads the ids of the class from the set; FALSE for null, otherwise TRUE when something
  //     that changes the look was applied.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 28. The size the element is laid out to.
  virtual void SetSize(int width, int height) = 0;
  // 29. A new region in element-local coordinates covering the opaque parts; the caller owns
  //     and deletes it. Null without a size or without anything to draw.
  virtual HRGN CreateRegion() = 0;
  // 30. The part images' frame count; 0 without a part image.
  virtual int GetFrameCount() = 0;
  // 31. The first frame whose per-frame value is value; -1 when none or without a part image.
  virtual int FindFrame(int value) = 0;
  // 32. Shows frame index; answers the previous frame, 0 without a part image.
  virtual int SetCurrentFrame(int index) = 0;
  // 33. TRUE when there is no part image (a colour fill is never empty).
  virtual BOOL IsEmpty() = 0;
  // 34. The loaded image, or null; owned by the element.
  virtual IElementImage* GetImage() = 0;
  // 35. The colour the inner image is modulated with; ignored by elements without one.
  virtual void SetRGBAlpha(DWORD color) = 0;
  // 36. Three parameters of the inner image's draw record; ignored by elements without one.
  virtual void SetImageParams(int a, int b, int c) = 0;
  // 37. The one-shot pending request of the inner image; ignored by elements without one.
  virtual void SetPendingFlag(BOOL pending) = 0;
  // 38. The object holding the inner image, or null; owned by the element.
  virtual IElementImageHolder* GetInnerImage() = 0;

 protected:
  ~IImageElement() = default;
};

// An element as the factory hands it out: the element interface first, the component second.
template <class TElement>
struct TElementComponent : TElement, IComponent {
 protected:
  ~TElementComponent() = default;
};

// The plain image element (component 0x1000004) that the control cores create by id for their
// background and transparency map.
constexpr std::uint32_t kImageElementId = 0x1000004;

struct IImageElementComponent : TElementComponent<IImageElement> {
  static constexpr std::uint32_t kComponentId = kImageElementId;

 protected:
  ~IImageElementComponent() = default;
};

// A listener of the UI clock (the frame ticker, orvic/IFrameTicker.h), registered with the
// clock's listener registry (AddListener(listener, cookie)).
struct IUIClockSink : ICallbackBase {
  // 2. One tick, for a listener registered with cookie 0.
  virtual void OnUIClock() = 0;
  // 3. One tick of the timer timerId, for a listener registered with a cookie other than 0.
  virtual void OnInterval(std::uint32_t timerId, std::uint32_t cookie) = 0;

 protected:
  ~IUIClockSink() = default;
};
