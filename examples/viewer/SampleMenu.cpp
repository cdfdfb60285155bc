#include "SampleMenu.h"

#include <cstdint>
#include <cwchar>

#include "orvic/IControlEventSink.h"
#include "orvic/IMenu.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"

namespace Orvic::Viewer {

namespace {

constexpr const wchar_t* kSampleMenuName = L"Main";
constexpr const wchar_t* kSampleSubMenuName = L"SaveAs";
constexpr const wchar_t* kSampleOpenerText = L"Save";
constexpr const wchar_t* kSampleMenuButtonName = L"MenuButton";

// A hook's event bag holds the event key here; a button's click is this event (the button's
// "OnClick").
constexpr std::uint32_t kHookEventKey = 4;
constexpr std::uint32_t kButtonClickEvent = 0x300200;

IMenu* MenuNamed(Orvic::IUILib& library, const wchar_t* name) {
  const int id = library.FindControlByName(name, 0);
  return dynamic_cast<IMenu*>(id != 0 ? library.GetControl(id) : nullptr);
}

// Pops the menu up, on a click of the button it hooks, at the point of the page where it stood.
class MenuButtonHook final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override {
    if (m_library == nullptr || set == nullptr ||
        static_cast<std::uint32_t>(set->GetInt(kHookEventKey, 0)) != kButtonClickEvent)
      return;
    if (IMenu* menu = MenuNamed(*m_library, kSampleMenuName)) menu->TrackPopup(m_place.x, m_place.y, m_pageId);
  }
  void Bind(Orvic::IUILib& library, int pageId, POINT place) {
    m_library = &library;
    m_pageId = pageId;
    m_place = place;
  }

 private:
  Orvic::IUILib* m_library = nullptr;
  int m_pageId = 0;
  POINT m_place{};
};

// One page is restored per run; the hook outlives the library that calls it.
MenuButtonHook g_menuButtonHook;

}  // namespace

bool HookSampleMenuButton(Orvic::IUILib& library) {
  IMenu* menu = MenuNamed(library, kSampleMenuName);
  const int button = library.FindControlByName(kSampleMenuButtonName, 0);
  IControl* page = menu != nullptr ? menu->GetParent() : nullptr;
  if (page == nullptr || button == 0) return false;
  RECT rect{};
  menu->GetRect(&rect, 0);
  g_menuButtonHook.Bind(library, page->GetControlID(), POINT{rect.left, rect.top});
  return library.AddHook(button, &g_menuButtonHook) != 0;
}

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
