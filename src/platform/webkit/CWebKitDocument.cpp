// A document answers for the browser while it lives; the product may keep a document longer.
#include "platform/webkit/CWebKitDocument.h"

#include <utility>

#include "platform/webkit/CWebKitBrowser.h"

namespace plat::webkit {

HRESULT CWebKitDocument::GetTitle(std::wstring& title) {
  const std::shared_ptr<CWebKitBrowser> browser = m_browser.lock();
  return browser ? browser->Title(title) : E_FAIL;
}

HRESULT CWebKitDocument::SetUIHandler(std::shared_ptr<IBrowserUIHandler> handler) {
  const std::shared_ptr<CWebKitBrowser> browser = m_browser.lock();
  if (!browser) return E_NOINTERFACE;
  browser->SetUIHandler(std::move(handler));
  return S_OK;
}

HRESULT CWebKitDocument::SetErrorHandler(std::shared_ptr<IBrowserDispatch> handler) {
  const std::shared_ptr<CWebKitBrowser> browser = m_browser.lock();
  if (!browser) return E_NOINTERFACE;
  browser->SetErrorHandler(std::move(handler));
  return S_OK;
}

}  // namespace plat::webkit
