// The document host UI handler a GaxBrowser gives its page: it allows or suppresses the
// browser's context menu and scroll bars, always drops the 3-D border, and hands out the page's
// external object. Every other question of the page is left to the browser (S_FALSE).
#pragma once

#include <memory>

#include "platform/BrowserHost.h"

namespace Orvic {

class BrowserDocHostUIHandler final : public plat::IBrowserUIHandler {
 public:
  BrowserDocHostUIHandler(BOOL haveScrollBar, BOOL haveMenu);

  // S_FALSE (the browser shows its menu) with the menu flag set, S_OK (no menu) otherwise.
  HRESULT ShowContextMenu(DWORD menuId, const POINT& screenPoint, void* commandTarget, void* object) override;
  // No 3-D border, and no scroll bars unless the scroll-bar flag is set; default double-click.
  HRESULT GetHostInfo(plat::DOCHOSTUIINFO& info) override;
  HRESULT ShowUI(DWORD id, void* activeObject, void* commandTarget, void* frame, void* document) override;
  HRESULT HideUI() override;
  HRESULT UpdateUI() override;
  HRESULT EnableModeless(BOOL enable) override;
  HRESULT OnDocWindowActivate(BOOL activate) override;
  HRESULT OnFrameWindowActivate(BOOL activate) override;
  HRESULT ResizeBorder(const RECT& border, void* frame, BOOL frameWindow) override;
  HRESULT TranslateAccelerator(const plat::MSG& message, DWORD group, DWORD commandId) override;
  HRESULT GetOptionKeyPath(std::wstring& key, DWORD reserved) override;
  HRESULT GetDropTarget(void* dropTarget, void** replacement) override;
  HRESULT TranslateUrl(DWORD translate, const std::wstring& url, std::wstring& translated) override;
  HRESULT FilterDataObject(void* dataObject, void** replacement) override;
  // The handler's own external object, S_OK.
  HRESULT GetExternal(std::shared_ptr<plat::IBrowserDispatch>& external) override;

  BOOL HasScrollBar() const { return m_haveScrollBar; }
  BOOL HasMenu() const { return m_haveMenu; }

 private:
  BOOL m_haveScrollBar = 0;
  BOOL m_haveMenu = 0;
  std::shared_ptr<plat::IBrowserDispatch> m_external;
};

}  // namespace Orvic
