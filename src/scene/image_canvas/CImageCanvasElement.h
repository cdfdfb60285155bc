// The image canvas element (component 0x1000004): the lightest image element, one image
// object with a source rectangle drawn at natural size, stretched or tiled. It loads nothing
// itself: an image is bound to it through the image binder, and its owner sets the draw mode
// and draws it or collects its paint record. It keeps no scene bookkeeping (no visibility,
// layer or owner state). It also answers as an image file element through its face object.
#pragma once

#include <cstdint>

#include "orvic/DrawRecords.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IImageEngine.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"
#include "scene/image_canvas/CImageCanvasFace.h"

namespace Orvic {

class ImageElementBinder;

class CImageCanvasElement final : public TComponentImpl<IImageElementComponent, kImageElementId>,
                                  public IElementImageHolder {
 public:
  CImageCanvasElement() = default;
  ~CImageCanvasElement() override = default;
  CImageCanvasElement(const CImageCanvasElement&) = delete;
  CImageCanvasElement& operator=(const CImageCanvasElement&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int DrawDirty(Orvic::IPellCanvas*, int, int) override { return 1; }
  int GetWidth() override { return m_rcSource.right - m_rcSource.left; }
  int GetHeight() override { return m_rcSource.bottom - m_rcSource.top; }
  BOOL HitTest(int x, int y) override;
  // The alpha goes into the draw records only; the element reports none.
  BYTE GetAlpha() override { return 0; }
  void SetAlpha(int alpha) override { m_nAlpha = static_cast<BYTE>(alpha & 0xFF); }
  BOOL IsShown() override { return 1; }
  void SetVisible(BOOL) override {}
  void SetEnabled(BOOL) override {}
  BOOL IsTransparentAt(int x, int y) override;
  void SetOwner(ISceneBase*, IElementHost*) override {}
  void SetRect(const RECT*) override {}
  RECT* GetRect(RECT* out) override;
  void SetLayerIndex(int) override {}
  int GetLayerIndex() override { return 0; }
  void Set3DMode(BOOL) override {}
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  void SetUserData(void*) override {}

  // IImageElement: the element is of no image kind of the element factory; only the colour
  // key, the draw size and the source rectangle do something.
  int GetImageKind() override { return 0; }
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  // The size the element is laid out to: the draw size of the stretch mode.
  void SetSize(int width, int height) override;
  HRGN CreateRegion() override { return nullptr; }
  int GetFrameCount() override { return 0; }
  int FindFrame(int) override { return -1; }
  int SetCurrentFrame(int) override { return 0; }
  BOOL IsEmpty() override { return m_pImage == nullptr ? 1 : 0; }
  IElementImage* GetImage() override { return nullptr; }
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
  IElementImageHolder* GetInnerImage() override { return this; }

  // IElementImageHolder
  RECT* GetSourceRect(RECT* out) override;
  // The image's own four-argument operation; 0 without an image.
  int AdjustImage(int mode, int a, int b, float x) override { return ImageCall9(mode, a, b, x); }

  // The image element operations that do something (the others answer 0 and change nothing).
  // Stores the mode (kPictureDraw...); other modes than natural size take the draw size, natural
  // size with an image takes the element's size.
  void SetDrawMode(int mode, int width, int height);
  // Writes the draw width and height into out[0], out[1]; nothing for null.
  void GetDrawSize(int out[2]);
  // The bound image, or null; released through the binder.
  IImageObject* GetImageObject() const { return m_pImage; }
  // The image's ninth operation with the same arguments; 0 without an image.
  int ImageCall9(int a, int b, int c, float d);

  // Gives a bound image back through the binder.
  void Uninit() override;

  // The element as an image file element (IAnimatedElement), for callers that work with one:
  // a face object owned by the element, living as long as it; releasing it releases the element.
  IAnimatedElement* GetAnimatedElement() { return &m_face; }

  // Inspection for tests.
  int GetDrawMode() const { return m_nDrawMode; }
  BYTE GetRecordAlpha() const { return m_nAlpha; }

 private:
  friend class ImageElementBinder;

  // The draw record for (x, y) and clip; false when nothing is to be drawn (stretch without a
  // draw size).
  bool FillRecord(ImageDrawParams* record, int x, int y, const RECT& clip) const;

  IImageObject* m_pImage = nullptr;
  int m_nDrawWidth = 0;
  int m_nDrawHeight = 0;
  RECT m_rcSource{};
  int m_nDrawMode = kPictureDrawNatural;
  BYTE m_nAlpha = 255;
  TraceContext m_trace{kImageElementId};
  CImageCanvasFace m_face{*this};
};

}  // namespace Orvic
