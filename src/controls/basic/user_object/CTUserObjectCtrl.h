// CTUserObjectCtrl: the user object (component 1171), one object holding the control and its
// variant core. It restores the layout its Content names through the UI library, under itself
// (the sub-layout's root then fills it) or beside it under its parent, and keeps the root's id
// to show, hide, unload and load the sub-layout again. The layout's own properties arrive
// before the control has an id, so a Content given there waits for the creation message.
#pragma once

#include <string>

#include "controls/basic/user_object/UserObjectKeys.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IUserObject.h"

namespace Orvic {

class CTUserObjectCtrl final : public TControlImpl<IUserObject, kUserObjectCtrlId, ControlCoreVariant> {
 public:
  CTUserObjectCtrl() = default;
  ~CTUserObjectCtrl() override = default;
  CTUserObjectCtrl(const CTUserObjectCtrl&) = delete;
  CTUserObjectCtrl& operator=(const CTUserObjectCtrl&) = delete;

  // ---- IUserObject ----
  BOOL Load() override;
  int Unload() override;
  BOOL ShowContent(BOOL show) override;
  BOOL IsLoaded() override { return m_bLoaded; }
  BOOL IsContentVisible() override;
  const wchar_t* GetContent() override { return m_strContent.c_str(); }

  // ---- IControl operations the control replaces ----
  // Fills the control's rectangle, moved to (x, y), with kUserObjectFillColor; nothing without a
  // canvas.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // Final release: a sub-layout beside the control is destroyed, then the core.
  void Uninit() override;

  // ---- Core part ----
  // The creation message restores the sub-layout when AutoLoad is set; every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // AutoLoad, ParentMode and Content; a new Content restores when AutoLoad is set.
  void LoadProperties(IPropertySet* set) override;

  // Restores the Content (destroying the sub-layout restored before); 1 on success, 0 when
  // there is no Content, no id yet, no library, or the library restored nothing.
  BOOL RestoreLayout();

  // ---- State for tests ----
  int GetRootId() const { return m_nRootId; }
  BOOL GetAutoLoad() const { return m_bAutoLoad; }
  BOOL GetParentMode() const { return m_bParentMode; }

 private:
  std::wstring m_strContent;
  int m_nRootId = 0;
  BOOL m_bAutoLoad = 1;
  BOOL m_bParentMode = 1;
  BOOL m_bLoaded = 0;
};

}  // namespace Orvic
