// The web browser's own operations, passed on unchanged to the browser core: one level that the
// windowed control (1025) and its windowless twin (1079) share over their wrapper. A wrapper
// whose core is gone answers as a control without a host window.
#pragma once

#include <memory>

#include "orvic/IWebBrowser.h"

namespace Orvic {

template <class TWrapper>
class TWebBrowserForwarding : public TWrapper {
 public:
  void Stop() override {
    if (this->Core() != nullptr) this->Core()->Stop();
  }
  void GoBack() override {
    if (this->Core() != nullptr) this->Core()->GoBack();
  }
  void GoForward() override {
    if (this->Core() != nullptr) this->Core()->GoForward();
  }
  void Refresh() override {
    if (this->Core() != nullptr) this->Core()->Refresh();
  }
  BOOL GetWebTitle(wchar_t* buffer, int count) override {
    return this->Core() != nullptr ? this->Core()->GetWebTitle(buffer, count) : 0;
  }
  BOOL Navigate(const wchar_t* url, const plat::BrowserNavigateArgs* args) override {
    return this->Core() != nullptr ? this->Core()->Navigate(url, args) : 0;
  }
  std::shared_ptr<plat::IHostedBrowser> GetWebBrowser() override {
    return this->Core() != nullptr ? this->Core()->GetWebBrowser() : nullptr;
  }
  HWND GetBrowserWindow() override { return this->Core() != nullptr ? this->Core()->GetBrowserWindow() : nullptr; }
  const wchar_t* GetURL() override { return this->Core() != nullptr ? this->Core()->GetURL() : L""; }
};

}  // namespace Orvic
