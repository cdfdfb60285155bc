// CTAccordionCtrl: the accordion (component 0x100000F), one second-generation object that
// carries its core. It creates one Button (290) per item under itself, hands each button every
// property the accordion was given (the buttons' look and the accordion's script bindings, OnClick
// among them), and lays the buttons out in a column with the current item's page, a control of
// the layout found by name, opened under its button. It draws nothing of its own; its
// IControl operations not offered only log their reporter line.
#pragma once

#include <string>
#include <vector>

#include "controls/lists/accordion/AccordionKeys.h"
#include "framework/cores/ControlCore2Reporters.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IAccordion.h"
#include "orvic/IControlEventSink.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

class CTAccordionCtrl final : public TControlImpl<IAccordion, kAccordionCtrlId, ControlCore2Reporters> {
 public:
  CTAccordionCtrl() = default;
  ~CTAccordionCtrl() override = default;
  CTAccordionCtrl(const CTAccordionCtrl&) = delete;
  CTAccordionCtrl& operator=(const CTAccordionCtrl&) = delete;

  // ---- IAccordion ----
  int GetItemButtonId(int index) override;
  void RemoveAllItems() override;
  void AddItem(const wchar_t* pageName, const wchar_t* caption) override;
  void SetCurrentItem(int index, BOOL expand) override;
  int GetCurrentItem() override;
  int GetItemCount() override;
  int GetItemPageId(int index) override;
  int RemoveItem(int index) override;

  // ---- IControl operations the accordion carries itself ----
  // The core's registration and common properties, then a copy of every entry into the stored
  // properties (what each new button receives), then InitPages, ButtonHeight, TabIndex and
  // TabSpace are taken out of the stored ones and applied. No layout follows.
  void SetProperty(IPropertySet* set) override;
  // Each button draws itself at (x, y) plus its place in the column; the pages are not drawn.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // Final release: the accordion's hook leaves the library, so no notice reaches it afterwards.
  void Uninit() override;

  // ---- Core part ----
  // WM_CREATE registers the hook (for the accordion and library-wide) and lays out. Every
  // message answers 1.
  BOOL HandleControlMessage(IPropertySet* message) override;

  // ---- State for tests ----
  int GetButtonHeight() const { return m_nButtonHeight; }
  int GetTabSpace() const { return m_nTabSpace; }
  IPropertySet* GetStoredProperties() const { return m_stored.Get(); }
  const std::wstring& GetItemPageName(int index) const { return m_items[static_cast<std::size_t>(index)].pageName; }

 private:
  struct AccordionItem {
    std::wstring pageName;
    int buttonId = 0;
  };

  // The hook the accordion registers with the library.
  class AccordionHook final : public IControlEventSink {
   public:
    explicit AccordionHook(CTAccordionCtrl& owner) : m_owner(owner) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { m_owner.OnHookEvent(controlId, set); }

   private:
    CTAccordionCtrl& m_owner;
  };

  // Clicks and signals select, an unsignal of the current button collapses, the restore end
  // lays out with the pages present and ends the library-wide registration.
  void OnHookEvent(int controlId, IPropertySet* set);
  // Replaces every item by those of an InitPages text; nothing for null or before the id.
  void InitPages(const wchar_t* text);
  // Places the buttons and the current page in a column and shows or hides the pages.
  void Layout();
  // The page height: the accordion's height less every button and tab space.
  int PageHeight(const RECT& own) const;
  // The item's page as a control, null when no control of that name lies under the accordion.
  IControl* PageOf(const AccordionItem& item);
  // Destroys the item's button and hides its page; answers whether the accordion is still its
  // own afterwards (their handlers may end it).
  [[nodiscard]] bool DropItemControls(const AccordionItem& item);
  // The name of a new button: the item count, or the next number no child of the accordion
  // already carries (a removal can leave a higher number in use).
  std::wstring NextButtonName();
  int FindItemByButton(int buttonId) const;
  void RemoveLibraryHooks();

  int m_nButtonHeight = kAccordionDefaultButtonHeight;
  int m_nTabSpace = kAccordionDefaultTabSpace;
  int m_nCurrent = kAccordionCollapsed;
  std::vector<AccordionItem> m_items;
  CPropertySetHolder m_stored;
  AccordionHook m_hook{*this};
  // The library the hook is registered with, for the accordion's id and library-wide.
  Orvic::IUILib* m_pHookedLibrary = nullptr;
  int m_nHookedId = 0;
  bool m_bLibraryWide = false;
  // Counts the layout passes, so that a pass a nested one overtook stops.
  unsigned m_nLayoutPass = 0;
};

}  // namespace Orvic
