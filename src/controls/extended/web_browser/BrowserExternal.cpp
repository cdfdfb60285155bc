/*
 * Lets page script add favourites: GetIDsOfNames turns a method name into a number, and Invoke
 * takes that number, checks the arguments and calls the shell's favourites object.
 */
#include "controls/extended/web_browser/BrowserExternal.h"

#include <cstddef>

namespace Orvic {

HRESULT BrowserExternal::GetTypeInfoCount(UINT& count) {
  count = 0;
  return plat::S_OK;
}

HRESULT BrowserExternal::GetTypeInfo(UINT /*index*/, void** typeInfo) {
  if (typeInfo != nullptr) *typeInfo = nullptr;
  return plat::E_NOTIMPL;
}

HRESULT BrowserExternal::GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<plat::DISPID>& ids) {
  // Presetting every entry gives ids the length of names and leaves unknown names marked.
  ids.assign(names.size(), plat::DISPID_UNKNOWN);
  HRESULT answer = plat::S_OK;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == kAddFavoriteName) {
      ids[i] = kAddFavoriteId;
    } else if (names[i] == kAddToFavoritesBarName) {
      ids[i] = kAddToFavoritesBarId;
    } else {
      // The loop goes on, so {"other", "addFavorite"} yields {DISPID_UNKNOWN, 1} together with
      // this error.
      answer = plat::DISP_E_UNKNOWNNAME;
    }
  }
  return answer;
}

HRESULT BrowserExternal::Invoke(plat::DISPID id, const std::vector<plat::BrowserValue>& args,
                                plat::BrowserValue* /*result*/) {
  // addFavorite takes (URL, title); AddToFavoritesBar (URL, title, type) with the type unused.
  std::size_t stated = 0;
  if (id == kAddFavoriteId) {
    stated = 2;
  } else if (id == kAddToFavoritesBarId) {
    stated = 3;
  } else {
    return plat::S_FALSE;
  }
  // Extra arguments pass, missing ones do not: AddToFavoritesBar with two is refused although its
  // third is not read. The check also guarantees that args[0] and args[1] exist.
  if (args.size() < stated) return plat::S_FALSE;
  // get_if gives null for a value of another type; nothing is converted to text.
  const auto* url = std::get_if<std::wstring>(&args[0]);
  const auto* title = std::get_if<std::wstring>(&args[1]);
  if (url == nullptr || title == nullptr) return plat::S_FALSE;
  try {
    const std::shared_ptr<plat::IBrowserFavorites> favorites = plat::CreateBrowserFavorites();
    if (!favorites) return plat::S_FALSE;
    favorites->AddFavorite(*url, *title);
  } catch (...) {
    return plat::S_FALSE;  // a platform error in the shell's object ends the call
  }
  return plat::S_OK;
}

}  // namespace Orvic
