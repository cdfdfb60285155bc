// CTTipsBinderCtrl: the tips binder (component 1364), one object holding the control and its
// variant core; it draws nothing. Its library hook, registered on the creation message, waits
// for the restore end of its own layout and then binds the host ("HostTipName") and the tips
// ("BindTipsList") by name; its hook on the host's id lays the tips out beside the host
// whenever the host (or a descendant) is shown, and hides them when it is hidden. Host and tips
// are kept by id and found again at every use: one destroyed after binding is skipped.
#pragma once

#include <string>
#include <vector>

#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "controls/TInertControlImpl.h"
#include "orvic/ITipsBinder.h"

namespace Orvic {

class CTTipsBinderCtrl final : public TInertControlImpl<ITipsBinder, kTipsBinderCtrlId> {
 public:
  // Where the row goes: 1 left of the host, tops aligned; 2 left, bottoms aligned; 3 right,
  // tops aligned; 4 right, bottoms aligned.
  enum class Placement { LeftTop = 1, LeftBottom = 2, RightTop = 3, RightBottom = 4 };

  CTTipsBinderCtrl() = default;
  ~CTTipsBinderCtrl() override = default;
  CTTipsBinderCtrl(const CTTipsBinderCtrl&) = delete;
  CTTipsBinderCtrl& operator=(const CTTipsBinderCtrl&) = delete;

  // ---- ITipsBinder ----
  void ClearBinding() override;
  void SetHostControl(IControl* host) override;
  IControl* GetHostControl() override;
  void AddTip(IControl* tip) override;
  void ClearTips() override;

  // ---- Core part ----
  // The creation message registers the library hook that waits for the restore end of the
  // binder's own layout; every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // "HostTipName" and "BindTipsList" (each when shorter than 1,024 characters); either binds
  // again at once.
  void LoadProperties(IPropertySet* set) override;
  // The hooks go (host and library) and the tips are forgotten, then the variant core's
  // destroy (also at the final release).
  void Destroy() override;

  // ---- State for tests ----
  int GetHostId() const { return m_hostId; }
  const std::vector<int>& GetTipIds() const { return m_tipIds; }
  const std::vector<std::wstring>& GetTipNames() const { return m_tipNames; }
  BOOL IsWaitingForRestore() const { return m_restoreBinder.IsRegistered(); }
  // The side and alignment a row of tips of total width tipsWidth and height tipsHeight takes
  // beside a host at hostInArea in an area of width x height.
  static Placement ChoosePlacement(const RECT& hostInArea, int width, int height, int tipsWidth, int tipsHeight);

 private:
  // What one arrangement works from: the host's places before anything moved.
  struct Arrangement {
    RECT area{};             // the placement area, at the origin of its own frame
    RECT hostInArea{};       // the host in the area's frame
    RECT hostScreen{};       // the host on the screen
    RECT hostInParent{};     // the host relative to its parent
    POINT mouse{};           // the last mouse point on the screen
    std::vector<int> tips;   // the tips that still exist
  };

  void OnHostEvent(int controlId, IPropertySet* set);
  // Resolves the names: the host when its name resolves, the tips that resolve, in order.
  void BindTargets();
  // Splits "BindTipsList" at its commas (no empty names, nothing trimmed); an empty text keeps
  // the names.
  void ParseBindTipsList(const wchar_t* text);
  void ArrangeTips();
  void HideTips();
  // The area and the host's place in it; false when there is no area or it is empty.
  bool GetPlacementArea(int hostId, Arrangement* out);
  // One row in the mode; the ids of the tips it placed.
  std::vector<int> ArrangeRow(const Arrangement& work, Placement mode);
  // Moves and shows a tip at rect (screen) unless it is an empty tooltip; true when placed.
  bool PlaceTip(IControl* tip, const RECT& rect);
  // The control of an id, null for 0 or a control that is gone.
  IControl* ControlOf(int id);
  void RemoveHostHook();

  std::vector<int> m_tipIds;
  int m_hostId = 0;
  std::wstring m_hostTipName;
  std::vector<std::wstring> m_tipNames;
  // The hook on the host's id: the host's and its descendants' showing and hiding.
  TForwardingEventSink<CTTipsBinderCtrl, &CTTipsBinderCtrl::OnHostEvent> m_hook{*this};
  // The library the host hook is registered with, null while it is not.
  Orvic::IUILib* m_pHookedLibrary = nullptr;
  // Set while the tips are being arranged: showing a tip inside the host arranges nothing more.
  bool m_bArranging = false;
  // The library hook: binds at the restore end of the binder's own layout and, until then,
  // also hears the showing and hiding it is given, as the hook on the host does.
  RestoreEndBinder m_restoreBinder{this, RestoreEndBinder::Roots::OwnLayout, [this] { BindTargets(); },
                                   [this](int controlId, IPropertySet* set) { OnHostEvent(controlId, set); }};
};

}  // namespace Orvic
