#include "controls/extended/message_box/MessageBox.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IDialog.h"
#include "orvic/IPropertySet.h"
#include "orvic/IRichEdit.h"
#include "orvic/IStaticText.h"
#include "orvic/IUILib.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {
namespace {

// The clock calls OnInterval (not OnUIClock) for a listener filed with a cookie.
constexpr std::uint32_t kMessageBoxClockCookie = 1;
// One countdown step a second.
constexpr int kMessageBoxCountdownPeriod = 1000;
// The time text's buffer: every int fits with its sign and terminator.
constexpr std::size_t kMessageBoxNumberChars = 12;

}  // namespace

// ---------------------------------------------------------------------------------------
// Loading and binding
// ---------------------------------------------------------------------------------------

int MessageBox::LoadFromFile(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  Orvic::IUILib* own = nullptr;
  if (GetComponent(&own) == 0 || own == nullptr) return 0;
  // The library empties itself before it restores: a dialog bound in it goes either way, so
  // its registrations leave first, while the dialog and its clock still exist.
  const bool replacesOwn = m_pLib == own;
  if (replacesOwn) Unbind();
  const BOOL restored = own->RestoreFromFile(path, 0);
  if (restored == 0) return 0;
  if (!replacesOwn) Unbind();
  Bind(own, own->GetRootControl());
  return restored;
}

int MessageBox::LoadFromLibrary(Orvic::IUILib* library, int parentId, const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || library == nullptr) return 0;
  const int id = library->RestoreFromXMLNode(parentId, path, 1);
  if (id == 0) return 0;
  Unbind();
  Bind(library, library->GetControl(id));
  return id;
}

void MessageBox::Bind(Orvic::IUILib* library, IControl* dialog) {
  m_pLib = library;
  m_pDialog = dynamic_cast<IDialog*>(dialog);
  if (m_pDialog != nullptr) {
    m_nDialogId = m_pDialog->GetControlID();
    m_pDialog->MoveToCenter();
    m_pDialog->Show(0);
    library->AddHook(m_nDialogId, &m_hook);
    library->AddControlEventListener(m_nDialogId, kEventKeyDenit, &m_dialogEnd);
  }
  m_pClock = library->GetControlUIClock(kRootControlId);
  if (m_pClock != nullptr) m_pClock->AddListener(&m_clockSink, kMessageBoxClockCookie);
  m_pRichEdit = dynamic_cast<IRichEdit*>(library->GetControl(library->FindControlByName(kMessageBoxRichEditName, 0)));
  m_pTimeText =
      dynamic_cast<IStaticText*>(library->GetControl(library->FindControlByName(kMessageBoxTimeTextName, 0)));
  m_nOkId = library->FindControlByName(kMessageBoxOKName, 0);
  m_nCloseId = library->FindControlByName(kMessageBoxCloseName, 0);
  m_nCancelId = library->FindControlByName(kMessageBoxCancelName, 0);
}

void MessageBox::Unbind() {
  if (m_pClock != nullptr) {
    if (m_nTimerId != 0) m_pClock->KillTimer(m_nTimerId);
    m_pClock->RemoveListener(&m_clockSink);
  }
  if (m_pLib != nullptr && m_pDialog != nullptr) {
    m_pLib->RemoveHook(m_nDialogId, &m_hook);
    m_pLib->RemoveControlEventListener(m_nDialogId, kEventKeyDenit, &m_dialogEnd);
  }
  Forget();
}

Orvic::ControlRef MessageBox::DialogRef() {
  CPropertySetHolder service;
  if (m_pLib == nullptr || !service) return {};
  m_pLib->QueryService(service.Get(), kServiceKeyControlManager);
  return Orvic::ControlRef(reinterpret_cast<IControlManager*>(service->GetDWord(kServiceKeyControlManager, 0)),
                           m_nDialogId);
}

void MessageBox::OnDialogEnding(int controlId, std::uint32_t eventKey) {
  if (eventKey != kEventKeyDenit || m_pDialog == nullptr || controlId != m_nDialogId) return;
  // A modal loop of the dialog ends with the dialog; DoModal then finds nothing bound.
  Unbind();
}

void MessageBox::Forget() {
  m_pLib = nullptr;
  m_pClock = nullptr;
  m_pDialog = nullptr;
  m_nDialogId = 0;
  m_pRichEdit = nullptr;
  m_pTimeText = nullptr;
  m_nTimerId = 0;
  m_nOkId = m_nCloseId = m_nCancelId = 0;
  m_nRemaining = 0;
  m_bModal = 0;
}

void MessageBox::Uninit() {
  Unbind();
  m_listeners.clear();
}

// ---------------------------------------------------------------------------------------
// Text, showing and the countdown
// ---------------------------------------------------------------------------------------

void MessageBox::SetText(const wchar_t* markup) {
  if (m_pRichEdit == nullptr) return;
  m_pRichEdit->Clear();
  m_pRichEdit->PushBackHtmlString(markup);
}

int MessageBox::DoModal() {
  // A release during the loop waits until the loop has returned.
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_pDialog == nullptr || m_bModal != 0) return 0;
  IDialog* dialog = m_pDialog;
  // Taken before the loop, whose handlers may end the dialog's page; the next page may give its
  // id out again.
  const Orvic::ControlRef held = DialogRef();
  m_bModal = 1;
  StartCountdown();
  int result = 0;
  try {
    result = dialog->DoModal();
  } catch (...) {
    // The host's code threw out of the loop: the box is no longer modal and counts no more.
    if (!held.Ended() && m_pDialog != nullptr && m_bModal != 0) {
      m_bModal = 0;
      StopCountdown();
    }
    throw;
  }
  // The dialog went with its page while the loop ran (a handler ended the page): its hook and
  // the clock of its page's window went with it, and its id may already be the next page's.
  if (held.Ended()) {
    Forget();
    return result;
  }
  // A loop that ended without the box closing (a quit message, the dialog gone) leaves no
  // countdown behind.
  if (m_bModal != 0) {
    m_bModal = 0;
    StopCountdown();
  }
  return result;
}

void MessageBox::Show() {
  if (m_pDialog == nullptr) return;
  StartCountdown();
  m_pDialog->Show(1);
}

void MessageBox::StartCountdown() {
  if (m_nSeconds <= 0 || m_pClock == nullptr) return;
  ShowSeconds(m_nSeconds);
  m_nRemaining = m_nSeconds;
  // A second show while counting restarts the count on one timer.
  if (m_nTimerId != 0) m_pClock->KillTimer(m_nTimerId);
  m_nTimerId = m_pClock->SetTimer(kMessageBoxCountdownPeriod, 0);
}

void MessageBox::StopCountdown() {
  if (m_pClock == nullptr) return;
  // A timer started before the countdown was set to 0 or less still runs: it goes whatever the
  // length is now, or it would close the box again later.
  if (m_nTimerId != 0) m_pClock->KillTimer(m_nTimerId);
  m_nTimerId = 0;
  if (m_nSeconds > 0) m_nRemaining = m_nSeconds;
}

void MessageBox::ShowSeconds(int value) {
  if (m_pTimeText == nullptr) return;
  wchar_t text[kMessageBoxNumberChars] = {};
  if (std::swprintf(text, kMessageBoxNumberChars, L"%d", value) < 0) return;
  m_pTimeText->SetText(text);
}

void MessageBox::OnCountdownStep(std::uint32_t timerId) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_nTimerId == 0 || timerId != m_nTimerId) return;
  --m_nRemaining;
  ShowSeconds(m_nRemaining);
  if (m_nRemaining <= 0) Close(kMessageBoxResultOK);
}

// ---------------------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------------------

void MessageBox::OnControlEvent(int controlId, IPropertySet* set) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || set == nullptr || controlId == 0) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyButtonClick) return;
  if (controlId == m_nOkId) Close(kMessageBoxResultOK);
  else if (controlId == m_nCancelId) Close(kMessageBoxResultCancel);
  else if (controlId == m_nCloseId) Close(kMessageBoxResultClose);
}

void MessageBox::Close(int result) {
  StopCountdown();
  if (m_pDialog != nullptr) {
    if (m_bModal != 0) {
      m_bModal = 0;
      m_pDialog->EndModal(result);
    } else {
      m_pDialog->Show(0);
    }
  }
  // Over a copy: a listener may remove itself or others; one removed before its turn is
  // skipped.
  const std::vector<ICallbackBase*> copy = [this] {
    std::vector<ICallbackBase*> listeners;
    for (const auto& entry : m_listeners) listeners.push_back(entry.first);
    return listeners;
  }();
  for (ICallbackBase* listener : copy) {
    if (m_listeners.count(listener) == 0) continue;
    if (auto* typed = dynamic_cast<IMessageBoxListener*>(listener)) typed->OnMessageBoxClosed(result);
  }
}

void MessageBox::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener == nullptr) return;
  m_listeners.erase(listener);
  m_listeners.emplace(listener, cookie);
}

int MessageBox::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_listeners.erase(listener)); }

// ---------------------------------------------------------------------------------------
// Forwarding to the dialog
// ---------------------------------------------------------------------------------------

void MessageBox::MoveToCenter() {
  if (m_pDialog != nullptr) m_pDialog->MoveToCenter();
}

RECT MessageBox::GetRect(BOOL screen) {
  RECT rect{};
  if (m_pDialog != nullptr) m_pDialog->GetRect(&rect, screen);
  return rect;
}

void MessageBox::Move3(const RECT* reference, UINT flags, int dx, int dy) {
  if (m_pDialog != nullptr) m_pDialog->Move3(reference, flags, dx, dy);
}

void MessageBox::Move2(IControl* reference, UINT flags, int dx, int dy) {
  if (m_pDialog != nullptr) m_pDialog->Move2(reference, flags, dx, dy);
}

void MessageBox::SetRect(const RECT* rect) {
  if (m_pDialog != nullptr) m_pDialog->SetRect(rect);
}

void MessageBox::BringToTop() {
  if (m_pDialog != nullptr) m_pDialog->BringToTop();
}

void MessageBox::SetCustomData(int value) {
  if (m_pDialog != nullptr) m_pDialog->SetCustomData(value);
}

int MessageBox::GetCustomData() { return m_pDialog != nullptr ? m_pDialog->GetCustomData() : 0; }

void MessageBox::DisableFadeEffect(BOOL disable) {
  if (m_pDialog != nullptr) m_pDialog->DisableFadeEffect(disable);
}

}  // namespace Orvic
