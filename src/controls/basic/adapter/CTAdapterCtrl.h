// CTAdapterCtrl: the selection adapter (component 349), one object holding the control and its
// variant core (it draws nothing). It follows the "OnSignaled" reports of a source control, each
// naming the child just selected, and has the target control that its mapping names for that
// child select the mapped value. It waits for the end of its own layout's restore to resolve the
// names, and then hides every value control the mapping can select.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "controls/basic/adapter/AdapterKeys.h"
#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IAdapter.h"
#include "orvic/IControlCore.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

class CTAdapterCtrl final : public TControlImpl<IAdapter, kAdapterCtrlId, ControlCoreVariant> {
 public:
  CTAdapterCtrl() = default;
  ~CTAdapterCtrl() override = default;
  CTAdapterCtrl(const CTAdapterCtrl&) = delete;
  CTAdapterCtrl& operator=(const CTAdapterCtrl&) = delete;

  // ---- Core part ----
  // The creation message registers the library hook that waits for the restore end.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // Adapter and SourceItem, when present (at most kAdapterTextChars characters each).
  void LoadProperties(IPropertySet* set) override;
  // The variant core's destroy, then the library hook and the source listener go.
  void Destroy() override;
  // Final release: as Destroy.
  void Uninit() override;

  // Has the target of the selected source child select its mapped value; nothing for a value
  // the mapping does not hold or a target that is gone.
  void Select(int sourceChildId);

  // ---- State for tests ----
  // (target id, value id) per source child id.
  using Mapping = std::map<int, std::pair<int, int>>;
  const Mapping& GetMapping() const { return m_mapping; }
  const std::wstring& GetAdapterText() const { return m_strAdapter; }
  const std::wstring& GetSourceName() const { return m_strSource; }
  int GetSourceId() const { return m_nSourceId; }
  BOOL IsWaitingForRestore() const { return m_restoreBinder.IsRegistered(); }

 private:
  // Hears the source's "OnSignaled".
  class SourceListener final : public IControlEventListener {
   public:
    explicit SourceListener(CTAdapterCtrl& owner) : m_owner(owner) {}
    void OnEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) override;

   private:
    CTAdapterCtrl& m_owner;
  };

  // Resolves the mapping under the parent, listens to the source and hides the value controls.
  void Link();
  // Builds the mapping from the adapter text, which it consumes.
  void BuildMapping(int parentId);
  // Takes the hook and the source listener out of the library given.
  void Unlink(Orvic::IUILib* library);

  std::wstring m_strAdapter;
  std::wstring m_strSource;
  Mapping m_mapping;
  CPropertySetHolder m_updateSet;
  int m_nSourceId = 0;
  SourceListener m_sourceListener{*this};
  // The library hook: the mapping is empty until the restore end, so the selections the
  // library reports before then have nothing to select, and the hook goes once linked.
  RestoreEndBinder m_restoreBinder{this, RestoreEndBinder::Roots::OwnLayout, [this] { Link(); }};
};

}  // namespace Orvic
