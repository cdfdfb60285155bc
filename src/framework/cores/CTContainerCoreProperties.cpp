// CTContainerCore: the container's own property reading and Clone.
#include "framework/cores/CTContainerCore.h"

#include "framework/cores/ContainerContent.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// The flags entry a property set may carry, and its bit that asks for a redraw only.
constexpr std::uint32_t kFlagsKeyReading = 3;
constexpr DWORD kFlagRedrawOnly = 0x1;

}  // namespace

void CTContainerCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) {
    InvalidateElements();
    return;
  }
  const DWORD flags = set->GetFlags(kFlagsKeyReading, 0);
  if (flags != 0) {
    // A flagged set carries only drawing changes: the image mode and a new background part.
    if ((flags & kFlagRedrawOnly) == 0) {
      if (set->HasInt(Orvic::kImageKeyMode) != 0) m_fit.imageMode = set->GetInt(Orvic::kImageKeyMode, 0);
      if (set->HasString(Orvic::kImageKeyPart) != 0 && m_fit.autoSize != 0) {
        ReloadBackgroundMode(BackgroundImage(), kBackgroundModeAutoSize);
        ResizeToBackground();
      }
    }
    InvalidateElements();
    return;
  }

  if (set->HasDWord(kPropUserValue) != 0) {
    m_nUserValue = static_cast<std::uint32_t>(set->GetDWord(kPropUserValue, 1));
    if (m_pCustomDraw != nullptr) m_pCustomDraw->SetRecordValue(m_nUserValue);
  }
  if (set->HasInt(kPropClassID) != 0) m_nClassId = set->GetInt(kPropClassID, 1);
  if (set->HasInt(kPropCustomDraw) != 0) {
    m_bCustomDraw = set->GetInt(kPropCustomDraw, 1) != 0 ? 1 : 0;
    if (m_bCustomDraw != 0)
      EnsureCustomDraw();
    else
      DropCustomDraw();
  }
  if (ReadBackgroundFit(set, &m_fit, BackgroundImage())) ResizeToBackground();
  InvalidateElements();
}

BOOL CTContainerCore::Clone(IControl* target) {
  return Guarded([&]() -> BOOL {
    if (StandardControlCore::Clone(target) == 0) return 0;
    const Orvic::ControlRef copy(ControlManager(), target->GetControlID());
    CPropertySetHolder set;
    if (set) {
      set->SetInt(kPropCustomDraw, m_bCustomDraw);
      target->SetProperty(set.Get());
    }
    // As in the core base's Clone: nothing more is copied once a handler ended either control.
    if (Ended() || copy.Ended()) return 0;
    CopyBackgroundTo(*this, ControlManager(), target);
    return 1;
  });
}

}  // namespace Orvic
