#include "SampleMenu.h"

#include <cwchar>

#include "orvic/IMenu.h"
#include "orvic/IUILib.h"

namespace Orvic::Viewer {

namespace {

constexpr const wchar_t* kSampleMenuName = L"Main";
constexpr const wchar_t* kSampleSubMenuName = L"SaveAs";
constexpr const wchar_t* kSampleOpenerText = L"Save";

IMenu* MenuNamed(Orvic::IUILib& library, const wchar_t* name) {
  const int id = library.FindControlByName(name, 0);
  return dynamic_cast<IMenu*>(id != 0 ? library.GetControl(id) : nullptr);
}

}  // namespace

bool SetSampleSubMenu(Orvic::IUILib& library) {
  IMenu* menu = MenuNamed(library, kSampleMenuName);
  if (menu == nullptr || MenuNamed(library, kSampleSubMenuName) == nullptr) return false;
  for (int i = 0; i < menu->GetItemCount(); ++i) {
    IMenuItem* item = menu->GetItem(static_cast<unsigned>(i));
    wchar_t text[32] = {};
    if (item == nullptr || item->GetText(text, 32) == 0 || std::wcscmp(text, kSampleOpenerText) != 0) continue;
    item->SetSubMenu(kSampleSubMenuName);
    return true;
  }
  return false;
}

}  // namespace Orvic::Viewer
