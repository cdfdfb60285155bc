// The image canvas element seen as an image file element: a face object the element holds,
// for callers that work with IAnimatedElement. The element operations and the component part
// go to the element; of the image file operations only those the canvas element keeps do
// something (draw mode and size, the colour key, the image, the source rectangle and the
// image's ninth operation), every other one answers 0 and changes nothing.
#pragma once

#include "orvic/IAnimatedElement.h"

namespace Orvic {

class CImageCanvasElement;

class CImageCanvasFace final : public IAnimatedElement {
 public:
  explicit CImageCanvasFace(CImageCanvasElement& element) : m_element(element) {}
  CImageCanvasFace(const CImageCanvasFace&) = delete;
  CImageCanvasFace& operator=(const CImageCanvasFace&) = delete;
  ~CImageCanvasFace() = default;

  // IVisualElement: the element's own answers.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int DrawDirty(Orvic::IPellCanvas* canvas, int x, int y) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int x, int y) override;
  BYTE GetAlpha() override;
  void SetAlpha(int alpha) override;
  BOOL IsShown() override;
  void SetVisible(BOOL visible) override;
  void SetEnabled(BOOL enabled) override;
  BOOL IsTransparentAt(int x, int y) override;
  void SetOwner(ISceneBase* owner, IElementHost* host) override;
  void SetRect(const RECT* rect) override;
  RECT* GetRect(RECT* out) override;
  void SetLayerIndex(int index) override;
  int GetLayerIndex() override;
  void Set3DMode(BOOL mode) override;
  void CopyTo(IVisualElement* other) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  void SetUserData(void* value) override;

  // IComponent: the element's component part; releasing the face releases the element.
  std::uint32_t GetComponentId() override;
  int GetVersion() override;
  void Release(int force) override;
  int GetTag() override;
  void SetTag(int tag) override;
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

  // IAnimatedElement
  BOOL LoadImage(const wchar_t*) override { return 0; }
  BOOL LoadImageById(int) override { return 0; }
  BOOL UnloadImage() override { return 0; }
  BOOL ReloadImage() override { return 0; }
  BOOL CreateImage(const void*, int, int, int, int, int) override { return 0; }
  void SetDrawMode(int mode, int width, int height) override;
  void GetDrawSize(int out[2]) override;
  HRGN GetRegion() override { return nullptr; }
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  int GetCurrentFrame() override { return 0; }
  int SetCurrentFrame(int) override { return 0; }
  int GetFrameCount() override { return 0; }
  int GetFrameDelay(int) override { return 0; }
  int FindFrame(int) override { return 0; }
  void Play(int, IAnimationStopListener*) override {}
  void Stop() override {}
  void DisablePlay() override {}
  void SetMixEffect(int, DWORD) override {}
  IImageObject* GetImage() override;
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
  BOOL Scale(float) override { return 0; }
  BOOL SetSourceRect(RECT) override { return 0; }
  void GetSourceRect(RECT* out) override;
  void SetInsets(int, int, int, float) override {}
  int ImageCall9(int a, int b, int c, float d) override;

 private:
  CImageCanvasElement& m_element;
};

}  // namespace Orvic
