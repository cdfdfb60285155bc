// A host's window that hands every message to the library's message sink, as the viewer's does
// for a windowless page: the library's own dispatcher routes the pointer to the page.
#pragma once

#include <cstdint>

#include "orvic/IMessageSink.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "support/CanvasModuleTarget.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "uilib/message_disp/MessageDisp.h"

namespace OrvicTest {

// The sink the host's window hands its messages to, as long as the host has a library.
inline IMessageSink*& ForwardedSink() {
  static IMessageSink* sink = nullptr;
  return sink;
}

// What the library leaves unhandled (the hit test of the frame, activation) takes the
// platform's default.
inline LRESULT ForwardingHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  using Orvic::MessageDispKeys;
  Orvic::CPropertySetHolder bag;
  IMessageSink* sink = ForwardedSink();
  if (sink == nullptr || bag.Get() == nullptr) return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
  bag->SetInt(MessageDispKeys::kMessage, static_cast<int>(msg));
  bag->SetDWord(MessageDispKeys::kWParam, static_cast<DWORD_PTR>(wParam));
  bag->SetDWord(MessageDispKeys::kLParam, static_cast<DWORD_PTR>(lParam));
  bag->SetDWord(MessageDispKeys::kResult, 0);
  if (sink->OnMessage(bag.Get()) == FALSE) return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
  return static_cast<LRESULT>(bag->GetDWord(MessageDispKeys::kResult, 0));
}

// The host's window at origin on the screen, width x height, shown.
inline HWND MakeForwardingHost(POINT origin, int width, int height) {
  plat::WNDCLASSW wc{};
  wc.lpfnWndProc = &ForwardingHostProc;
  wc.lpszClassName = L"OrvicForwardingHost";
  plat::RegisterClassW(&wc);
  return plat::CreateWindowExW(0, L"OrvicForwardingHost", L"host", plat::WS_POPUP | plat::WS_VISIBLE, origin.x,
                               origin.y, width, height, nullptr, nullptr, nullptr, nullptr);
}

// What the host's window shows at a client point of a windowless page: the library's own scene,
// which the host draws, drawn onto a canvas of the window's size; 0 without a scene.
inline std::uint32_t HostScenePixel(Orvic::IUILib* lib, POINT at, int width, int height) {
  IScene* scene = nullptr;
  IElementHost* host = nullptr;
  lib->GetScene(&scene, &host);
  if (scene == nullptr) return 0;
  CanvasModuleTarget canvas(width, height);
  scene->Draw(canvas.Get());
  return canvas.Pixel(at.x, at.y);
}

}  // namespace OrvicTest
