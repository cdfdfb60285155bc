// TSiteControlImpl: the control level of a single-object windowless control that carries its
// standard core and draws through a windowless control site (component 300), its wrapper
// service. The site gives the core its window's scene and message sink and keeps the core's
// elements at the control's place in that window; the control tells it of its creation,
// parent, properties, rectangle and capture. A control class is
//   TSiteControlImpl<its interface, its component id>
// and adds its own operations and core hooks; creation ends with SetBackgroundRect given the
// control's rectangle in its window's frame, where a control inserts its own layers.
#pragma once

#include <cstdint>

#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IWinlessControlSite.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

template <class TInterface, std::uint32_t kId>
class TSiteControlImpl : public TControlImpl<TInterface, kId, StandardControlCore> {
 public:
  TSiteControlImpl() { this->Init(static_cast<IControl*>(this), nullptr, m_site.Get()); }

  // The core's, with the site told; creation ends with the elements placed in the window.
  BOOL Create(const wchar_t* name, IControl* parent) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered()) return 0;
    IControlCore* core = this;
    if (m_site) {
      m_site->InheritScene(core, parent);
      m_site->InheritMessageSink(core, parent);
    }
    if (StandardControlCore::Create(name, parent) == 0) return 0;
    if (m_site) {
      m_site->SetControlId(this->GetControlID());
      m_site->UpdateCoreRect(core);
    }
    if (this->ControlManager() != nullptr) {
      RECT rect{};
      StandardControlCore::GetRect(&rect, 0);
      RECT inWindow = rect;
      this->ControlManager()->MapRectToWindow(&inWindow, this->GetControlID(), &rect);
      this->SetBackgroundRect(&inWindow);
    }
    return 1;
  }
  void SetParent(IControl* parent) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || parent == nullptr) return;
    StandardControlCore::SetParent(parent);
    if (m_site) m_site->OnParentChanged(parent);
  }
  // The site takes the services, the core reads a copy of the set (the caller's stays whole).
  void SetProperty(IPropertySet* set) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || set == nullptr) return;
    CPropertySetHolder copy;
    if (!copy) return;
    set->CopyAllTo(copy.Get(), 0);
    if (m_site) m_site->SetServices(copy.Get());
    StandardControlCore::SetProperty(copy.Get());
  }
  void SetCapture() override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered()) return;
    if (m_site) m_site->SetCapture();
    StandardControlCore::SetCapture();
  }
  void ReleaseCapture() override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || this->HasCapture() == 0) return;
    if (m_site) m_site->ReleaseCapture();
    StandardControlCore::ReleaseCapture();
  }
  // The same rectangle again does nothing; resizing does not move the elements inside. The
  // site hears the stored rectangle.
  void SetRect(const RECT* rect) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || rect == nullptr || this->GetControlID() == 0) return;
    RECT current{};
    StandardControlCore::GetRect(&current, 0);
    if (plat::EqualRect(&current, rect) != 0) return;
    this->BeginUpdate();
    StandardControlCore::SetRect(rect, 0);
    RECT stored = *rect;
    StandardControlCore::GetRect(&stored, 0);
    if (m_site) m_site->SetWindowRect(&stored);
    this->EndUpdate();
  }
  // Final release: the core's teardown (the elements leave the scene).
  void Uninit() override {
    const ComponentCallGuard guard(this);
    this->Destroy();
  }

 protected:
  TOrvicPtr<IWinlessControlSite> m_site;
};

}  // namespace Orvic
