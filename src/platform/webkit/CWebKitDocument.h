// The page document of an engine browser: the title of the page shown, and the handlers the
// product gives the pages (they serve every later page of the browser too).
#pragma once

#include <memory>
#include <string>

#include "platform/BrowserHost.h"

namespace plat::webkit {

class CWebKitBrowser;

class CWebKitDocument final : public IBrowserDocument {
 public:
  explicit CWebKitDocument(std::weak_ptr<CWebKitBrowser> browser) : m_browser(std::move(browser)) {}

  // The page's title (empty while it has none); E_FAIL once the browser is gone.
  HRESULT GetTitle(std::wstring& title) override;
  // E_NOINTERFACE once the browser is gone.
  HRESULT SetUIHandler(std::shared_ptr<IBrowserUIHandler> handler) override;
  HRESULT SetErrorHandler(std::shared_ptr<IBrowserDispatch> handler) override;

 private:
  std::weak_ptr<CWebKitBrowser> m_browser;
};

}  // namespace plat::webkit
