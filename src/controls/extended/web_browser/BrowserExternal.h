// The page's external object (window.external): "addFavorite" (URL, title) and
// "AddToFavoritesBar" (URL, title, type) both add an ordinary favourite through the shell's
// favourites object.
#pragma once

#include "platform/BrowserHost.h"

namespace Orvic {

class BrowserExternal final : public plat::IBrowserDispatch {
 public:
  // Member numbers of the two methods.
  static constexpr plat::DISPID kAddFavoriteId = 1;
  static constexpr plat::DISPID kAddToFavoritesBarId = 2;
  // Method names, compared with letter case.
  static constexpr const wchar_t* kAddFavoriteName = L"addFavorite";
  static constexpr const wchar_t* kAddToFavoritesBarName = L"AddToFavoritesBar";

  // No type information: count 0, S_OK.
  HRESULT GetTypeInfoCount(UINT& count) override;
  // No type description: null, E_NOTIMPL.
  HRESULT GetTypeInfo(UINT index, void** typeInfo) override;
  // Fills every id (DISPID_UNKNOWN for another name); DISP_E_UNKNOWNNAME when any name is unknown.
  HRESULT GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<plat::DISPID>& ids) override;
  // The two methods add a favourite (URL, title) and answer S_OK; S_FALSE for another member,
  // missing or non-text URL and title, or when no favourites object can be created.
  HRESULT Invoke(plat::DISPID id, const std::vector<plat::BrowserValue>& args, plat::BrowserValue* result) override;
};

}  // namespace Orvic
