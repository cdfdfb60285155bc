/*
 * Answers the image file element interface for an image canvas element by passing the calls on to
 * the element behind m_element. The face keeps no state beyond that reference, so a value set
 * through it is the one the element works with. The bodies are here and not in the header because
 * the element's header includes the face's header to hold a face by value, so the face's header
 * can only declare the element class.
 */
#include "scene/image_canvas/CImageCanvasFace.h"

#include "scene/image_canvas/CImageCanvasElement.h"

namespace Orvic {

int CImageCanvasFace::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  return m_element.Draw(canvas, x, y, clip);
}
int CImageCanvasFace::DrawDirty(Orvic::IPellCanvas* canvas, int x, int y) { return m_element.DrawDirty(canvas, x, y); }
int CImageCanvasFace::GetWidth() { return m_element.GetWidth(); }
int CImageCanvasFace::GetHeight() { return m_element.GetHeight(); }
BOOL CImageCanvasFace::HitTest(int x, int y) { return m_element.HitTest(x, y); }
BYTE CImageCanvasFace::GetAlpha() { return m_element.GetAlpha(); }
// The element keeps the low byte for its draw records: 300 is stored as 300 & 0xFF = 44, while
// GetAlpha goes on answering 0.
void CImageCanvasFace::SetAlpha(int alpha) { m_element.SetAlpha(alpha); }
BOOL CImageCanvasFace::IsShown() { return m_element.IsShown(); }
void CImageCanvasFace::SetVisible(BOOL visible) { m_element.SetVisible(visible); }
void CImageCanvasFace::SetEnabled(BOOL enabled) { m_element.SetEnabled(enabled); }
BOOL CImageCanvasFace::IsTransparentAt(int x, int y) { return m_element.IsTransparentAt(x, y); }
void CImageCanvasFace::SetOwner(ISceneBase* owner, IElementHost* host) { m_element.SetOwner(owner, host); }
void CImageCanvasFace::SetRect(const RECT* rect) { m_element.SetRect(rect); }
RECT* CImageCanvasFace::GetRect(RECT* out) { return m_element.GetRect(out); }
void CImageCanvasFace::SetLayerIndex(int index) { m_element.SetLayerIndex(index); }
int CImageCanvasFace::GetLayerIndex() { return m_element.GetLayerIndex(); }
void CImageCanvasFace::Set3DMode(BOOL mode) { m_element.Set3DMode(mode); }
void CImageCanvasFace::CopyTo(IVisualElement* other) { m_element.CopyTo(other); }
int CImageCanvasFace::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  return m_element.CollectPaintRecords(list, x, y, clip);
}
void CImageCanvasFace::SetUserData(void* value) { m_element.SetUserData(value); }

std::uint32_t CImageCanvasFace::GetComponentId() { return m_element.GetComponentId(); }
int CImageCanvasFace::GetVersion() { return m_element.GetVersion(); }
// The face is a member of the element, so an element destroyed by this call takes the face with
// it.
void CImageCanvasFace::Release(int force) { m_element.Release(force); }
int CImageCanvasFace::GetTag() { return m_element.GetTag(); }
void CImageCanvasFace::SetTag(int tag) { m_element.SetTag(tag); }

void CImageCanvasFace::SetDrawMode(int mode, int width, int height) { m_element.SetDrawMode(mode, width, height); }
void CImageCanvasFace::GetDrawSize(int out[2]) { m_element.GetDrawSize(out); }
BOOL CImageCanvasFace::LoadFromPropertySet(IPropertySet* set) { return m_element.LoadFromPropertySet(set); }
// The element's own GetImage answers null; the bound image comes from GetImageObject, with no
// reference added for the caller.
IImageObject* CImageCanvasFace::GetImage() { return m_element.GetImageObject(); }
void CImageCanvasFace::GetSourceRect(RECT* out) { m_element.GetSourceRect(out); }
int CImageCanvasFace::ImageCall9(int a, int b, int c, float d) { return m_element.ImageCall9(a, b, c, d); }

}  // namespace Orvic
