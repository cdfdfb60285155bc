// How a windowed control turns its scene into pixels: the window canvas, present requests paced
// by the UI clock, layered presents, the paint handler and paint timer, and the window region
// built from background images.
#include <vector>

#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "uilib/win_control/WinControl.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

namespace {

// The layered update is found by name once; a missing one is looked for again next time.
plat::UpdateLayeredWindowProc FindUpdateLayeredWindow() {
  static plat::UpdateLayeredWindowProc s_proc = nullptr;
  if (s_proc != nullptr) return s_proc;
  HMODULE user = plat::GetModuleHandleW(plat::kUser32ModuleName);
  if (user == nullptr) user = plat::LoadLibraryW(plat::kUser32ModuleName);
  if (user == nullptr) return nullptr;
  s_proc = reinterpret_cast<plat::UpdateLayeredWindowProc>(plat::GetProcAddress(user, plat::kUpdateLayeredWindowName));
  return s_proc;
}

// The region of a core's background image, in the element's own coordinates; null without one.
HRGN BackgroundRegion(IControlCore* core) {
  IVisualElement* background = core != nullptr ? core->GetBackground() : nullptr;
  auto* image = dynamic_cast<IImageElement*>(background);
  return image != nullptr ? image->CreateRegion() : nullptr;
}

// The areas a collector holds, in the order it gives them.
std::vector<RECT> CollectedRects(IDirtyRectCollector* collector) {
  const int count = collector->GetRects(nullptr, 0);
  std::vector<RECT> rects(count > 0 ? static_cast<std::size_t>(count) : 0);
  if (count > 0) collector->GetRects(rects.data(), count);
  return rects;
}

}  // namespace

int WinControl::CanvasFormat() {
  IUIConfig* config = Config();
  if (m_layered) return config != nullptr ? config->GetChannel4CanvasID() : kCanvasFormatChannel4;
  return config != nullptr ? config->GetNormalCanvasID() : kCanvasFormatNormal;
}

void WinControl::InitCanvas() {
  if (m_canvas == nullptr) {
    TOrvicPtr<ICanvasFactory> factory;
    if (factory) m_canvas = factory->CreateCanvas(CanvasFormat());
  }
  RECT client{};
  if (m_hWnd != nullptr) plat::GetClientRect(m_hWnd, &client);
  if (m_canvas != nullptr) {
    // The canvas keeps the window's pixels; drawing outside them would be lost.
    m_canvasArea = PixelArea();
    m_canvas->SetSize(m_canvasArea.right - m_canvasArea.left, m_canvasArea.bottom - m_canvasArea.top);
    m_canvas->AttachWindow(m_hWnd);
  }
  IScene* scene = GetScene();
  if (scene != nullptr) {
    IUIConfig* config = Config();
    scene->SetPresentSink(this);
    scene->Init(config != nullptr && config->GetDirtyRegion() != 0 ? FALSE : TRUE, TRUE);
    // The scene's collector was made anew: nothing kept from before may be drawn.
    m_pKeptCollector = nullptr;
    m_pendingCount = 0;
    m_tickCount = 0;
    if (m_pClock == nullptr) {
      m_pClock = scene->GetUIClock();
      if (m_pClock != nullptr) m_pClock->AddListener(static_cast<IUIClockSink*>(this), 0);
    }
  }
  if ((m_style & plat::WS_VISIBLE) != 0) {
    if (IElementHost* host = GetElementHost()) host->InvalidateRect(&client);
  }
  m_trace.Trace(L"WinControl InitCanvas ControlID=%d", m_controlId);
}

void WinControl::Present(IDirtyRectCollector* collector) {
  ++m_pendingCount;
  m_pKeptCollector = collector;
  if (!m_inClock || collector == nullptr) return;
  IUIConfig* config = Config();
  // The paint timer repaints the whole window; the collector keeps what it holds.
  if (config != nullptr && config->GetUpdateUIMode() == kTimerUpdateMode) return;

  const std::vector<RECT> rects = CollectedRects(collector);

  if (m_hWnd != nullptr) {
    const int layeredFormat = config != nullptr ? config->GetChannel4CanvasID() : kCanvasFormatChannel4;
    if (m_layered && m_canvas != nullptr && m_canvas->GetPixelFormat() == layeredFormat) {
      DrawLayered(rects);
    } else {
      MarkForPaint(rects);
    }
  }
  collector->Clear();
}

void WinControl::MarkForPaint(const std::vector<RECT>& rects) {
  IDirtyRectCollector* region = m_canvas != nullptr ? m_canvas->GetDirtyRegion() : nullptr;
  const RECT canvas{0, 0, m_canvasArea.right - m_canvasArea.left, m_canvasArea.bottom - m_canvasArea.top};
  for (const RECT& rect : rects) {
    // The canvas's own coordinates start at the pixel area's top-left.
    RECT drawn = rect;
    plat::OffsetRect(&drawn, -m_canvasArea.left, -m_canvasArea.top);
    if (region != nullptr && plat::IntersectRect(&drawn, &drawn, &canvas) != 0) region->AddRect(&drawn);
    plat::InvalidateRect(m_hWnd, &rect, FALSE);
  }
}

RECT WinControl::PixelArea() const {
  RECT area{};
  const HDC dc = m_hWnd != nullptr ? plat::GetDC(m_hWnd) : nullptr;
  if (dc == nullptr) return area;
  plat::GetClipBox(dc, &area);
  plat::ReleaseDC(m_hWnd, dc);
  return area;
}

void WinControl::FitCanvas() {
  if (m_canvas == nullptr || m_hWnd == nullptr || plat::IsIconic(m_hWnd)) return;
  const RECT area = PixelArea();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const bool moved = area.left != m_canvasArea.left || area.top != m_canvasArea.top;
  m_canvasArea = area;
  int size[2] = {0, 0};
  m_canvas->GetSize(size);
  if (size[0] != width || size[1] != height) {
    m_canvas->SetSize(width, height);
    m_canvas->AttachWindow(m_hWnd);
  }
  if (!moved) return;
  // Every pixel of the canvas stands for another place of the window now.
  const RECT whole{0, 0, width, height};
  if (IDirtyRectCollector* region = m_canvas->GetDirtyRegion()) region->AddRect(&whole);
  plat::InvalidateRect(m_hWnd, &area, FALSE);
}

void WinControl::DrawLayered(const std::vector<RECT>& rects) {
  IScene* scene = GetScene();
  ILayeredSurface* surface = m_canvas->GetLayeredSurface();
  IDirtyRectCollector* region = m_canvas->GetDirtyRegion();
  const bool bracketed = m_canvas->GetPixelFormat() == kCanvasFormatChannel4 && surface != nullptr;
  for (const RECT& rect : rects) {
    // Each rectangle is drawn alone: were the earlier ones still in the dirty region, their
    // overlap with this one would be composited twice inside BeginRect's clip, and a
    // translucent layer would come out darker than with one rectangle covering both.
    if (region != nullptr) region->AddRect(&rect);
    if (bracketed) surface->BeginRect(&rect, 0, 0);
    if (scene != nullptr) scene->Draw(m_canvas);
    if (bracketed) surface->EndRect(&rect);
    if (region != nullptr) region->Clear();
  }
  const HBITMAP bitmap = surface != nullptr ? surface->GetBitmap() : nullptr;
  if (bitmap == nullptr) return;
  if (plat::IsIconic(m_hWnd)) {
    m_pendingLayeredBitmap = bitmap;
    return;
  }
  PresentLayered(bitmap);
}

void WinControl::OnPresentTick() {
  ++m_tickCount;
  if (m_pendingCount == 0 || m_tickCount < kPresentTickSpacing) return;
  m_inClock = TRUE;
  Present(m_pKeptCollector);
  m_inClock = FALSE;
  m_pendingCount = 0;
  m_tickCount = 0;
}

void WinControl::PresentLayered(HBITMAP bitmap) {
  if (m_hWnd == nullptr || bitmap == nullptr) return;
  plat::GdiFlush();
  const plat::UpdateLayeredWindowProc update = FindUpdateLayeredWindow();
  if (update == nullptr) return;
  HDC screen = plat::GetDC(nullptr);
  HDC memory = plat::CreateCompatibleDC(screen);
  HGDIOBJ previous = memory != nullptr ? plat::SelectObject(memory, bitmap) : nullptr;
  RECT window{};
  plat::GetWindowRect(m_hWnd, &window);
  POINT position{window.left, window.top};
  SIZE size{window.right - window.left, window.bottom - window.top};
  POINT source{0, 0};
  plat::BLENDFUNCTION blend{};
  blend.BlendOp = plat::AC_SRC_OVER;
  blend.BlendFlags = 0;
  blend.SourceConstantAlpha = 255;
  blend.AlphaFormat = plat::AC_SRC_ALPHA;
  if (previous != nullptr) update(m_hWnd, screen, &position, &size, memory, &source, 0, &blend, plat::ULW_ALPHA);
  if (previous != nullptr) plat::SelectObject(memory, previous);
  if (memory != nullptr) plat::DeleteDC(memory);
  if (screen != nullptr) plat::ReleaseDC(nullptr, screen);
}

void WinControl::OnPaint() {
  IScene* scene = GetScene();
  if (m_hWnd != nullptr && !m_layered && m_paintTimer == 0 && m_canvas != nullptr) {
    // The paint draws the scene as it is now. What the scene changed after the present that
    // asked for this paint (an animation ticking after the window's own tick) is painted with
    // it, before the paint takes the window's update area: otherwise the new state would show
    // only where the present's areas reach it.
    FitCanvas();
    if (m_pKeptCollector != nullptr && m_pKeptCollector->IsEmpty() == 0) {
      MarkForPaint(CollectedRects(m_pKeptCollector));
      m_pKeptCollector->Clear();
    }
    m_canvas->BeginDraw();
    IDirtyRectCollector* region = m_canvas->GetDirtyRegion();
    if (region != nullptr && region->IsEmpty() == 0) {
      if (scene != nullptr) scene->DrawOffset(m_canvas, -m_canvasArea.left, -m_canvasArea.top);
      region->Clear();
    }
    m_canvas->EndDraw();
    // A canvas that did not take the paint leaves the update region; WM_PAINT would repeat.
    plat::ValidateRect(m_hWnd, nullptr);
    if (m_regionDirty) ResetRegion();
    return;
  }
  if (m_hWnd == nullptr) return;
  plat::PAINTSTRUCT paint{};
  plat::BeginPaint(m_hWnd, &paint);
  plat::EndPaint(m_hWnd, &paint);
}

void WinControl::OnTimer(UINT_PTR timerId) {
  if (timerId != kPaintTimerId || m_paintTimer == 0 || m_hWnd == nullptr) return;
  IScene* scene = GetScene();
  if (scene == nullptr || m_canvas == nullptr) return;
  FitCanvas();
  m_canvas->BeginDraw();
  const RECT whole{0, 0, m_canvasArea.right - m_canvasArea.left, m_canvasArea.bottom - m_canvasArea.top};
  if (IDirtyRectCollector* region = m_canvas->GetDirtyRegion()) region->AddRect(&whole);
  scene->DrawOffset(m_canvas, -m_canvasArea.left, -m_canvasArea.top);
  m_canvas->EndDraw();
  if (m_regionDirty) ResetRegion();
}

BOOL WinControl::IsMinimized() const { return m_hWnd != nullptr && plat::IsIconic(m_hWnd) ? TRUE : FALSE; }

void WinControl::MarkRegionDirtyIfShaped() {
  if (m_regionEnabled && !m_layered) m_regionDirty = TRUE;
}

void WinControl::ResetRegion() {
  if (m_controlId == 0 || !m_regionEnabled || m_layered || m_hWnd == nullptr || IsMinimized()) return;
  if (m_pManager == nullptr) return;
  HRGN base = BackgroundRegion(m_pManager->GetControlCore(m_controlId));
  if (base == nullptr || m_regionNames.empty()) m_regionDirty = FALSE;
  for (const std::wstring& name : m_regionNames) {
    const int id = m_pManager->FindControl(name.c_str());
    IControlCore* core = id != 0 ? m_pManager->GetControlCore(id) : nullptr;
    IControl* control = id != 0 ? m_pManager->GetControl(id) : nullptr;
    if (core == nullptr || control == nullptr) {
      // Not created yet: the next paint or restore end builds the region again.
      m_regionDirty = TRUE;
      break;
    }
    m_regionDirty = FALSE;
    HRGN part = BackgroundRegion(core);
    if (part == nullptr) continue;
    RECT rect{};
    if (m_pTree != nullptr) m_pTree->GetNodeRect(id, FALSE, &rect);
    plat::OffsetRgn(part, rect.left, rect.top);
    if (base == nullptr) base = plat::CreateRectRgn(0, 0, 0, 0);
    if (base != nullptr) plat::CombineRgn(base, base, part, plat::RGN_OR);
    plat::DeleteObject(part);
  }
  if (base == nullptr) return;
  RECT box{};
  if (plat::GetRgnBox(base, &box) <= plat::NULLREGION) {
    plat::DeleteObject(base);
    return;
  }
  POINT origin{0, 0};
  plat::ClientToScreen(m_hWnd, &origin);
  RECT window{};
  plat::GetWindowRect(m_hWnd, &window);
  plat::OffsetRgn(base, origin.x - window.left, origin.y - window.top);
  // The window owns the region from here on.
  plat::SetWindowRgn(m_hWnd, base, TRUE);
  m_trace.Trace(L"WinControl ResetRegion ControlID=%d", m_controlId);
}

}  // namespace Orvic
