// CTAccordionCtrl: the items and their buttons, the column layout and the hook that selects.
#include "controls/lists/accordion/CTAccordionCtrl.h"

#include <cwchar>
#include <string_view>

#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "framework/cores/ControlMessage.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IButton.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"

namespace Orvic {

namespace {

// Room for "Accordion_Button_" and any int.
constexpr std::size_t kAccordionButtonNameChars = 40;

}  // namespace

// ---------------------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------------------

int CTAccordionCtrl::GetItemButtonId(int index) {
  if (index < 0 || index >= GetItemCount()) return 0;
  return m_items[static_cast<std::size_t>(index)].buttonId;
}

int CTAccordionCtrl::GetItemCount() { return static_cast<int>(m_items.size()); }

int CTAccordionCtrl::GetCurrentItem() { return m_nCurrent; }

int CTAccordionCtrl::GetItemPageId(int index) {
  if (index < 0 || index >= GetItemCount() || UILib() == nullptr) return 0;
  return UILib()->FindControlByPath(m_items[static_cast<std::size_t>(index)].pageName.c_str(), GetControlID());
}

void CTAccordionCtrl::RemoveAllItems() {
  Guarded([&] {
    // The list is taken first: a button's destruction may call back into the accordion.
    const std::vector<AccordionItem> items = std::move(m_items);
    m_items.clear();
    for (const AccordionItem& item : items) {
      if (!DropItemControls(item)) return;
    }
    m_nCurrent = 0;
  });
}

void CTAccordionCtrl::AddItem(const wchar_t* pageName, const wchar_t* caption) {
  if (pageName == nullptr) return;
  Guarded([&] {
    const std::wstring_view name(pageName);
    if (!name.empty()) {
      for (const AccordionItem& item : m_items) {
        if (item.pageName == name) return;
      }
    }
    Orvic::IUILib* library = UILib();
    if (library != nullptr) {
      CPropertySetHolder creation;
      if (!creation) return;
      creation->SetDWord(kServiceKeyTypeId, kButtonCtrlId);
      creation->SetInt(kPropVisible, 1);
      creation->SetInt(kPropDisableDBlClick, 1);
      // The button's OnInit may end the accordion (or its page, and restore the next, whose
      // controls take the same ids): the item and the layout are then no longer its own.
      const ControlRef self(ControlManager(), GetControlID());
      const int buttonId = library->CreateControl(creation.Get(), NextButtonName().c_str(), GetControlID());
      if (!self.Alive()) return;
      if (IControl* button = buttonId != 0 ? library->GetControl(buttonId) : nullptr) {
        if (m_stored) {
          if (caption != nullptr)
            m_stored->SetString(kCaptionPropertyId, caption);
          else
            m_stored->RemoveString(kCaptionPropertyId);
          button->SetProperty(m_stored.Get());
        }
      }
      m_items.push_back(AccordionItem{std::wstring(name), buttonId});
    }
    Layout();
  });
}

void CTAccordionCtrl::SetCurrentItem(int index, BOOL expand) {
  Guarded([&] {
    m_nCurrent = GetItemButtonId(index) != 0 && expand != 0 ? index : kAccordionCollapsed;
    Layout();
  });
}

int CTAccordionCtrl::RemoveItem(int index) {
  return Guarded([&]() -> int {
    if (index < 0 || index >= GetItemCount() || UILib() == nullptr) return 0;
    const AccordionItem item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    if (!DropItemControls(item)) return 1;
    // Removing the current first item leaves the next one current, a later one the previous.
    if (m_nCurrent >= index && m_nCurrent != 0) --m_nCurrent;
    Layout();
    return 1;
  });
}

bool CTAccordionCtrl::DropItemControls(const AccordionItem& item) {
  Orvic::IUILib* library = UILib();
  if (library == nullptr) return !Ended();
  // The button's teardown and the page's hide reach handlers that may end the accordion (its
  // page, and restore the next, whose controls take the same ids and names).
  if (item.buttonId != 0) library->DestroyControl(item.buttonId);
  if (Ended()) return false;
  if (IControl* page = PageOf(item)) page->Show(0);
  return !Ended();
}

IControl* CTAccordionCtrl::PageOf(const AccordionItem& item) {
  Orvic::IUILib* library = UILib();
  if (library == nullptr || GetControlID() == 0) return nullptr;
  const int id = library->FindControlByPath(item.pageName.c_str(), GetControlID());
  return id != 0 ? library->GetControl(id) : nullptr;
}

std::wstring CTAccordionCtrl::NextButtonName() {
  IControlManager* manager = ControlManager();
  wchar_t name[kAccordionButtonNameChars] = {};
  for (int number = static_cast<int>(m_items.size());; ++number) {
    std::swprintf(name, kAccordionButtonNameChars, kAccordionButtonNameFormat, number);
    if (manager == nullptr || manager->FindChildByName(name, GetControlID(), 0, nullptr) == 0) break;
  }
  return name;
}

int CTAccordionCtrl::FindItemByButton(int buttonId) const {
  if (buttonId == 0) return -1;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].buttonId == buttonId) return static_cast<int>(i);
  }
  return -1;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTAccordionCtrl::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  Guarded([&] {
    ControlCoreBase2::SetProperty(set);
    if (!m_stored) return;
    set->CopyAllTo(m_stored.Get(), 0);
    IPropertySet* stored = m_stored.Get();
    // The accordion's own values leave the stored set, so no button receives them.
    std::wstring pages;
    const bool hasPages = stored->HasString(kPropAccordionInitPages) != 0;
    if (hasPages) {
      if (const wchar_t* text = stored->GetStringPtr(kPropAccordionInitPages)) pages = text;
      stored->RemoveString(kPropAccordionInitPages);
    }
    const auto take = [stored](std::uint32_t key, int& field) {
      if (stored->HasInt(key) == 0) return;
      field = stored->GetInt(key, 1);
    };
    int buttonHeight = m_nButtonHeight;
    int current = m_nCurrent;
    int tabSpace = m_nTabSpace;
    ReadLayoutSize(stored, kPropAccordionButtonHeight, &buttonHeight);
    take(kPropAccordionTabIndex, current);
    ReadLayoutPlace(stored, kPropAccordionTabSpace, &tabSpace);
    if (hasPages) InitPages(pages.c_str());
    m_nButtonHeight = buttonHeight;
    m_nCurrent = current;
    m_nTabSpace = tabSpace;
  });
}

void CTAccordionCtrl::InitPages(const wchar_t* text) {
  if (text == nullptr || GetControlID() == 0) return;
  const int kept = m_nCurrent;
  RemoveAllItems();
  m_nCurrent = kept;
  // An item's button may end the accordion as it is made: the rest are not its to make.
  const ControlRef self(ControlManager(), GetControlID());
  std::wstring_view rest(text);
  while (!rest.empty() && self.Alive()) {
    const std::size_t end = rest.find(kAccordionItemSeparator);
    const std::wstring_view segment = rest.substr(0, end);
    const std::size_t comma = segment.find(kAccordionCaptionSeparator);
    const std::wstring page(segment.substr(0, comma));
    const std::wstring caption(comma == std::wstring_view::npos ? segment : segment.substr(comma + 1));
    AddItem(page.c_str(), caption.c_str());
    if (end == std::wstring_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

// ---------------------------------------------------------------------------------------
// Layout and drawing
// ---------------------------------------------------------------------------------------

int CTAccordionCtrl::PageHeight(const RECT& own) const {
  const int height = own.bottom - own.top;
  return ClampToLayout(std::int64_t{height} - (std::int64_t{m_nButtonHeight} + m_nTabSpace) * static_cast<std::int64_t>(m_items.size()));
}

void CTAccordionCtrl::Layout() {
  Orvic::IUILib* library = UILib();
  if (library == nullptr || GetControlID() == 0) return;
  RECT own{};
  GetRect(&own, 0);
  const int width = own.right - own.left;
  const int pageHeight = PageHeight(own);
  // A button's checked state fires its signal events, whose hook may lay out again or change
  // the items: the pass that started later has placed everything, this one stops.
  const unsigned pass = ++m_nLayoutPass;
  // Worked out wide: the buttons and spaces of many items may pass the int range.
  std::int64_t y = 0;
  const auto edge = [](std::int64_t at) { return ClampToLayout(at); };
  // A tab's or page's events may also end the accordion: its tabs' ids are then no longer its
  // own, and the pass stops.
  for (std::size_t i = 0; i < m_items.size() && pass == m_nLayoutPass && !Ended(); ++i) {
    const AccordionItem item = m_items[i];
    const bool current = static_cast<int>(i) == m_nCurrent;
    if (IControl* button = item.buttonId != 0 ? library->GetControl(item.buttonId) : nullptr) {
      const RECT place{0, edge(y), width, edge(y + m_nButtonHeight)};
      button->SetRect(&place);
      // What the tab's new place sets off may lay out again or end the accordion.
      if (pass != m_nLayoutPass || Ended()) break;
      CPropertySetHolder checked;
      if (checked) {
        checked->SetInt(kPropChecked, current ? 1 : 0);
        button->SetProperty(checked.Get());
      }
    }
    if (pass != m_nLayoutPass || Ended()) break;
    IControl* page = PageOf(item);
    if (current) {
      if (page != nullptr) {
        page->Show(1);
        if (Ended()) break;
        // A page with no room left is empty, never upside down.
        const RECT place{0, edge(y + m_nButtonHeight), width, edge(y + m_nButtonHeight + std::max(pageHeight, 0))};
        page->SetRect(&place);
      }
      y += std::int64_t{m_nButtonHeight} + pageHeight;
    } else {
      if (page != nullptr) page->Show(0);
      y += std::int64_t{m_nButtonHeight} + m_nTabSpace;
    }
  }
}

void CTAccordionCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  Guarded([&] {
    Orvic::IUILib* library = UILib();
    if (library == nullptr) return;
    RECT own{};
    GetRect(&own, 0);
    const int pageHeight = PageHeight(own);
    int offset = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      if (IControl* button = m_items[i].buttonId != 0 ? library->GetControl(m_items[i].buttonId) : nullptr)
        button->Draw(target, x, y + offset);
      offset += static_cast<int>(i) == m_nCurrent ? m_nButtonHeight + pageHeight : m_nButtonHeight + m_nTabSpace;
    }
  });
}

// ---------------------------------------------------------------------------------------
// Messages, the hook and release
// ---------------------------------------------------------------------------------------

BOOL CTAccordionCtrl::HandleControlMessage(IPropertySet* message) {
  if (ControlMessage::Read(message).message != plat::WM_CREATE) return 1;
  Orvic::IUILib* library = UILib();
  if (library == nullptr || GetControlID() == 0) return 1;
  RemoveLibraryHooks();
  m_pHookedLibrary = library;
  if (library->AddHook(GetControlID(), &m_hook) != 0) m_nHookedId = GetControlID();
  m_bLibraryWide = library->AddHook(kLibraryHookId, &m_hook) != 0;
  Layout();
  return 1;
}

void CTAccordionCtrl::OnHookEvent(int controlId, IPropertySet* set) {
  if (set == nullptr) return;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  const auto key = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  if (key == kEventKeyButtonClick || key == kEventKeySignaled) {
    const int index = FindItemByButton(controlId);
    if (index < 0) return;
    m_nCurrent = index;
    Layout();
  } else if (key == kEventKeyUnSignaled) {
    if (m_nCurrent < 0 || m_nCurrent >= GetItemCount() || FindItemByButton(controlId) != m_nCurrent) return;
    m_nCurrent = kAccordionCollapsed;
    Layout();
  } else if (key == kEventKeyRestoreEnd) {
    Layout();
    if (m_bLibraryWide && m_pHookedLibrary != nullptr) m_pHookedLibrary->RemoveHook(kLibraryHookId, &m_hook);
    m_bLibraryWide = false;
  }
}

void CTAccordionCtrl::RemoveLibraryHooks() {
  if (m_pHookedLibrary != nullptr) {
    if (m_nHookedId != 0) m_pHookedLibrary->RemoveHook(m_nHookedId, &m_hook);
    if (m_bLibraryWide) m_pHookedLibrary->RemoveHook(kLibraryHookId, &m_hook);
  }
  m_pHookedLibrary = nullptr;
  m_nHookedId = 0;
  m_bLibraryWide = false;
}

void CTAccordionCtrl::Uninit() {
  RemoveLibraryHooks();
  TControlImpl::Uninit();
}

}  // namespace Orvic
