// MessageBox: the message box component (1061). It binds a restored dialog layout: the dialog
// (centred and hidden, with the box's hook on it), the five named controls and the UI clock of
// the library's control 1, on which a one-second timer counts the countdown down. A click on
// OK, Cancel or Close, or the countdown's end, closes the box: the timer goes, the modal loop
// ends (or the dialog hides) and the listeners hear the result.
//
// Registrations with a library are undone before another layout is bound and at the release,
// so a host library that outlives the box keeps no hook or clock listener of it.
#pragma once

#include <cstdint>
#include <map>

#include "controls/ForwardingEventSink.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IMessageBox.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

struct IDialog;
struct IRichEdit;
struct IStaticText;

namespace Orvic {

class MessageBox final : public TComponentImpl<IMessageBox, kMessageBoxId>, public IListenerRegistry {
 public:
  MessageBox() = default;
  ~MessageBox() override = default;
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  // ---- IMessageBox ----
  int LoadFromFile(const wchar_t* path) override;
  int LoadFromLibrary(Orvic::IUILib* library, int parentId, const wchar_t* path) override;
  void SetText(const wchar_t* markup) override;
  void SetCountdown(int seconds) override { m_nSeconds = seconds; }
  int DoModal() override;
  void Show() override;
  void MoveToCenter() override;
  RECT GetRect(BOOL screen) override;
  void Move3(const RECT* reference, UINT flags, int dx, int dy) override;
  void Move2(IControl* reference, UINT flags, int dx, int dy) override;
  void SetRect(const RECT* rect) override;
  void BringToTop() override;
  void SetCustomData(int value) override;
  int GetCustomData() override;
  void DisableFadeEffect(BOOL disable) override;

  // ---- IListenerRegistry: IMessageBoxListener objects ----
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // Final release: the hook and the clock listener leave the library before the box's own
  // library (when it made one) goes with the owned objects.
  void Uninit() override;

  // ---- State for tests ----
  Orvic::IUILib* GetUILib() const { return m_pLib; }
  IDialog* GetDialog() const { return m_pDialog; }
  IUIClock* GetClock() const { return m_pClock; }
  IRichEdit* GetRichEdit() const { return m_pRichEdit; }
  IStaticText* GetTimeText() const { return m_pTimeText; }
  std::uint32_t GetTimerId() const { return m_nTimerId; }
  int GetRemaining() const { return m_nRemaining; }
  int GetOKId() const { return m_nOkId; }
  int GetCancelId() const { return m_nCancelId; }
  int GetCloseId() const { return m_nCloseId; }
  BOOL IsModal() const { return m_bModal; }
  int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }

 private:
  // The countdown's clock listener (registered with a cookie, so the clock calls OnInterval).
  class ClockSink final : public IUIClockSink {
   public:
    explicit ClockSink(MessageBox& owner) : m_owner(owner) {}
    int IsAlive() override { return 1; }
    void OnUIClock() override {}
    void OnInterval(std::uint32_t timerId, std::uint32_t) override { m_owner.OnCountdownStep(timerId); }

   private:
    MessageBox& m_owner;
  };

  // Hears the dialog's teardown (its OnDenit, fired while the dialog, its page's clock and its
  // library are still whole): a page a handler or the host ends, or a library released, takes
  // the box's binding along, so that nothing it named is used once it went.
  class DialogEndListener final : public IControlEventListener {
   public:
    explicit DialogEndListener(MessageBox& owner) : m_owner(owner) {}
    void OnEvent(int controlId, std::uint32_t eventKey, IPropertySet*) override {
      m_owner.OnDialogEnding(controlId, eventKey);
    }

   private:
    MessageBox& m_owner;
  };

  // Centres and hides the dialog, hooks it, listens to the clock and to the dialog's teardown,
  // and looks the names up.
  void Bind(Orvic::IUILib* library, IControl* dialog);
  // Drops the binding without calling into what it named (all of it went).
  void Forget();
  // The dialog bound now, as the library's control manager registered it; none without one.
  Orvic::ControlRef DialogRef();
  // Undoes Bind's registrations and forgets every reference.
  void Unbind();
  void OnDialogEnding(int controlId, std::uint32_t eventKey);
  // Shows the seconds and sets the one-second timer; nothing without seconds or a clock.
  void StartCountdown();
  // Kills a running timer and rewinds the seconds.
  void StopCountdown();
  // Writes a number into the time text; nothing without one.
  void ShowSeconds(int value);
  void OnCountdownStep(std::uint32_t timerId);
  void OnControlEvent(int controlId, IPropertySet* set);
  // Stops the countdown, ends the modal loop or hides the dialog, tells the listeners.
  void Close(int result);

  TraceContext m_trace{kMessageBoxId};
  // Listener -> cookie (kept, never read).
  std::map<ICallbackBase*, std::uint32_t> m_listeners;
  Orvic::IUILib* m_pLib = nullptr;
  IUIClock* m_pClock = nullptr;
  IDialog* m_pDialog = nullptr;
  int m_nDialogId = 0;
  IRichEdit* m_pRichEdit = nullptr;
  IStaticText* m_pTimeText = nullptr;
  std::uint32_t m_nTimerId = 0;
  int m_nCloseId = 0;
  int m_nOkId = 0;
  int m_nCancelId = 0;
  int m_nRemaining = 0;
  int m_nSeconds = 0;
  BOOL m_bModal = 0;
  ClockSink m_clockSink{*this};
  // The hook on the dialog: hears the clicks of the controls inside it.
  TForwardingEventSink<MessageBox, &MessageBox::OnControlEvent> m_hook{*this};
  DialogEndListener m_dialogEnd{*this};
};

}  // namespace Orvic
