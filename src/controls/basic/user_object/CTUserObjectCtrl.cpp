#include "controls/basic/user_object/CTUserObjectCtrl.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "config/layout/LayoutNodePath.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"
#include "uilib/layout/PercentLayoutManager.h"

namespace Orvic {
namespace {

// User objects now restoring, each inside the restore of the one before (UI thread only).
int g_nestedUserObjectRestores = 0;

class NestedRestoreCount {
 public:
  NestedRestoreCount() { ++g_nestedUserObjectRestores; }
  ~NestedRestoreCount() { --g_nestedUserObjectRestores; }
  NestedRestoreCount(const NestedRestoreCount&) = delete;
  NestedRestoreCount& operator=(const NestedRestoreCount&) = delete;
};

// The node path the library restores for a Content: a bare layout file name (no node path
// after it) stands for the file's top object.
std::wstring NodePathOf(const std::wstring& content) {
  if (content.find(kLayoutPathSeparator) != std::wstring::npos) return content;
  return content + kLayoutTopObjectNodePath;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Restoring
// ---------------------------------------------------------------------------------------

BOOL CTUserObjectCtrl::RestoreLayout() {
  if (m_strContent.empty() || GetControlID() == 0 || UILib() == nullptr) return 0;
  if (g_nestedUserObjectRestores >= kUserObjectNestingLimit) {
    LogToSharedLogger(kUserObjectRestoreFailed + m_strContent, kLogLevelFailure);
    return 0;
  }
  const NestedRestoreCount nested;
  // The library keeps the Content's text for the whole restore: a script of the sub-layout may
  // give this control a new Content meanwhile.
  const std::wstring content = m_strContent;
  if (m_nRootId != 0) {
    // The old content's OnHide and OnDenit handlers may end this object with its page and
    // restore another, whose ids start again at 1: the old root's id is forgotten before they
    // run, and nothing is restored once the object ended (its id and its parent's are gone).
    UILib()->DestroyControl(std::exchange(m_nRootId, 0));
    if (Ended()) {
      m_bLoaded = 0;
      return 0;
    }
  }
  const int parentId = m_bParentMode != 0 ? GetControlID() : GetParentId();
  m_nRootId = UILib()->RestoreFromXMLNode(parentId, NodePathOf(content).c_str(), kUserObjectRestoreFlag);
  if (m_nRootId == 0) {
    // The sub-layout restored before is gone too: nothing is loaded any more.
    m_bLoaded = 0;
    LogToSharedLogger(kUserObjectRestoreFailed + content, kLogLevelFailure);
    return 0;
  }
  if (IControl* root = UILib()->GetControl(m_nRootId)) {
    if (m_bParentMode != 0) {
      CPropertySetHolder fill;
      if (fill) {
        fill->SetInt(kPropLayoutMode, kLayoutModeFill);
        root->SetProperty(fill.Get());
      }
    } else {
      root->BringToTop();
    }
  }
  m_bLoaded = 1;
  const int rootId = m_nRootId;
  CPropertySetHolder event;
  if (!event) return 1;
  event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreSuccess));
  event->SetDWord(kSetKeyRestoredSubLayout, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(rootId)));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(rootId)};
  FireEvent(kEventKeyRestoreSuccess, event.Get(), kHandlerRestoreSuccess, L"oii", args, std::size(args));
  return 1;
}

BOOL CTUserObjectCtrl::HandleControlMessage(IPropertySet* message) {
  if (ControlMessage::Read(message).message == plat::WM_CREATE && m_bAutoLoad != 0) RestoreLayout();
  return 0;
}

void CTUserObjectCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(kPropAutoLoad) != 0) m_bAutoLoad = set->GetInt(kPropAutoLoad, 1) != 0 ? 1 : 0;
  if (set->HasInt(kPropParentMode) != 0) m_bParentMode = set->GetInt(kPropParentMode, 1) != 0 ? 1 : 0;
  if (set->HasString(kPropContent) == 0) return;
  // A text too long for the Content field is not read, and restores nothing.
  const int length = set->GetStringLength(kPropContent);
  const wchar_t* text = set->GetStringPtr(kPropContent);
  if (text == nullptr || length < 0 || static_cast<std::size_t>(length) >= kUserObjectContentChars) return;
  m_strContent.assign(text, static_cast<std::size_t>(length));
  if (m_bAutoLoad != 0) RestoreLayout();
}

// ---------------------------------------------------------------------------------------
// IUserObject
// ---------------------------------------------------------------------------------------

BOOL CTUserObjectCtrl::Load() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (m_nRootId != 0 && ControlManager() != nullptr && ControlManager()->GetControl(m_nRootId) != nullptr) return 1;
  return RestoreLayout();
}

int CTUserObjectCtrl::Unload() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_nRootId == 0 || UILib() == nullptr) return 0;
  const int destroyed = UILib()->DestroyControl(m_nRootId);
  if (destroyed != 0) {
    m_nRootId = 0;
    m_bLoaded = 0;
  }
  return destroyed;
}

BOOL CTUserObjectCtrl::ShowContent(BOOL show) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (m_bLoaded == 0 && show != 0) {
    Load();
    // The content's handlers (its OnInit, ...) may have ended this object with its page.
    if (Ended()) return 0;
  }
  IControl* root = m_nRootId != 0 && ControlManager() != nullptr ? ControlManager()->GetControl(m_nRootId) : nullptr;
  if (root == nullptr) return 0;
  root->Show(show);
  return 1;
}

BOOL CTUserObjectCtrl::IsContentVisible() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_bLoaded == 0 || m_nRootId == 0 || ControlManager() == nullptr) return 0;
  IControl* root = ControlManager()->GetControl(m_nRootId);
  return root != nullptr ? root->IsVisible() : 0;
}

// ---------------------------------------------------------------------------------------
// Drawing and release
// ---------------------------------------------------------------------------------------

void CTUserObjectCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || target == nullptr) return;
  RECT own{};
  GetRect(&own, 0);
  const RECT fill{x, y, x + (own.right - own.left), y + (own.bottom - own.top)};
  target->FillRect(&fill, kUserObjectFillColor, kUserObjectFillAlpha);
}

void CTUserObjectCtrl::Uninit() {
  // A sub-layout under the control goes with it; one beside it is destroyed here.
  if (m_bParentMode == 0 && m_nRootId != 0 && UILib() != nullptr) UILib()->DestroyControl(m_nRootId);
  m_nRootId = 0;
  {
    const ComponentCallGuard guard(this);
    ControlCoreVariant::Destroy();
  }
  m_bLoaded = 0;
  TControlImpl::Uninit();
}

}  // namespace Orvic
