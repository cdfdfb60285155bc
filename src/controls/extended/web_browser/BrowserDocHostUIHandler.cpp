/*
 * Answers the page's questions to its host from two flags and one external object, all set at
 * construction and without a setter. The result code carries the decision: S_OK claims a question
 * for the host, S_FALSE leaves the browser's own behaviour in place. A changed menu or scroll-bar
 * setting therefore needs a new handler.
 */
#include "controls/extended/web_browser/BrowserDocHostUIHandler.h"

#include "controls/extended/web_browser/BrowserExternal.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// The external object is shared, so a page that keeps its pointer can outlive this handler.
BrowserDocHostUIHandler::BrowserDocHostUIHandler(BOOL haveScrollBar, BOOL haveMenu)
    : m_haveScrollBar(haveScrollBar),
      m_haveMenu(haveMenu),
      m_external(std::allocate_shared<BrowserExternal>(ModuleStdAllocator<BrowserExternal>())) {}

HRESULT BrowserDocHostUIHandler::ShowContextMenu(DWORD, const POINT&, void*, void*) {
  // No menu is built here; S_OK merely tells the browser that the host has dealt with the request.
  return m_haveMenu ? plat::S_FALSE : plat::S_OK;
}

HRESULT BrowserDocHostUIHandler::GetHostInfo(plat::DOCHOSTUIINFO& info) {
  // A plain assignment, so flags already in info are dropped.
  info.dwFlags = plat::DOCHOSTUIFLAG_NO3DBORDER;
  if (!m_haveScrollBar) info.dwFlags |= plat::DOCHOSTUIFLAG_SCROLL_NO;
  info.dwDoubleClick = plat::DOCHOSTUIDBLCLK_DEFAULT;
  return plat::S_OK;
}

HRESULT BrowserDocHostUIHandler::GetExternal(std::shared_ptr<plat::IBrowserDispatch>& external) {
  external = m_external;
  return plat::S_OK;
}

HRESULT BrowserDocHostUIHandler::ShowUI(DWORD, void*, void*, void*, void*) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::HideUI() { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::UpdateUI() { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::EnableModeless(BOOL) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::OnDocWindowActivate(BOOL) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::OnFrameWindowActivate(BOOL) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::ResizeBorder(const RECT&, void*, BOOL) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::TranslateAccelerator(const plat::MSG&, DWORD, DWORD) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::GetOptionKeyPath(std::wstring&, DWORD) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::GetDropTarget(void*, void**) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::TranslateUrl(DWORD, const std::wstring&, std::wstring&) { return plat::S_FALSE; }
HRESULT BrowserDocHostUIHandler::FilterDataObject(void*, void**) { return plat::S_FALSE; }

}  // namespace Orvic
