// The page window's script error handler: it tells the page that every script error was
// handled, so no error dialog appears. One instance serves the whole module; it is never
// counted or freed.
#pragma once

#include <memory>

#include "platform/BrowserHost.h"

namespace Orvic {

class BrowserErrorHandler final : public plat::IBrowserDispatch {
 public:
  // The module's one handler; the shared pointer owns nothing.
  static std::shared_ptr<plat::IBrowserDispatch> Instance();

  // No type information: E_NOTIMPL (count 0, no description).
  HRESULT GetTypeInfoCount(UINT& count) override;
  HRESULT GetTypeInfo(UINT index, void** typeInfo) override;
  // No names: E_NOTIMPL, every id DISPID_UNKNOWN.
  HRESULT GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<plat::DISPID>& ids) override;
  // Whatever the member: the result (when asked for) becomes true, S_OK.
  HRESULT Invoke(plat::DISPID id, const std::vector<plat::BrowserValue>& args, plat::BrowserValue* result) override;
};

}  // namespace Orvic
