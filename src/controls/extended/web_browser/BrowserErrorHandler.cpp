#include "controls/extended/web_browser/BrowserErrorHandler.h"

namespace Orvic {

std::shared_ptr<plat::IBrowserDispatch> BrowserErrorHandler::Instance() {
  static BrowserErrorHandler instance;
  // An empty owner: the page holds the handler as long as it likes, nothing ever frees it.
  return std::shared_ptr<plat::IBrowserDispatch>(std::shared_ptr<void>(), &instance);
}

HRESULT BrowserErrorHandler::GetTypeInfoCount(UINT& count) {
  count = 0;
  return plat::E_NOTIMPL;
}

HRESULT BrowserErrorHandler::GetTypeInfo(UINT /*index*/, void** typeInfo) {
  if (typeInfo != nullptr) *typeInfo = nullptr;
  return plat::E_NOTIMPL;
}

HRESULT BrowserErrorHandler::GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<plat::DISPID>& ids) {
  ids.assign(names.size(), plat::DISPID_UNKNOWN);
  return plat::E_NOTIMPL;
}

HRESULT BrowserErrorHandler::Invoke(plat::DISPID /*id*/, const std::vector<plat::BrowserValue>& /*args*/,
                                    plat::BrowserValue* result) {
  if (result != nullptr) *result = true;
  return plat::S_OK;
}

}  // namespace Orvic
