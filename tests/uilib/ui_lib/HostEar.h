// What a host hears a page with (a hook, an observer of every control, a listener of one
// control) and acts on once: it releases the library, shuts it down or ends the page from inside
// the event, as a host's callback may.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "uilib/ui_lib/UILib.h"

namespace OrvicTest {

// Where the host listens: a hook, an observer or a listener (an ActingEar), or the page's own
// script function of the event.
enum class Ear { HookOnThePage, Observer, Listener, Script };

inline const char* Named(Ear ear) {
  switch (ear) {
    case Ear::HookOnThePage:
      return "a hook on the page";
    case Ear::Observer:
      return "an observer of every control";
    case Ear::Listener:
      return "a listener of the control";
    case Ear::Script:
      return "the page's script";
  }
  return "";
}

// Hears one kind of event (an event key and, for message events, the message) and then runs the
// host's action, once.
class ActingEar final : public IControlEventSink, public IControlEventListener {
 public:
  ActingEar(std::uint32_t eventKey, UINT message, std::function<void()> action)
      : m_eventKey(eventKey), m_message(message), m_action(std::move(action)) {}

  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override { Heard(set); }
  void OnEvent(int, std::uint32_t, IPropertySet* set) override { Heard(set); }

  int acted = 0;

 private:
  void Heard(IPropertySet* set) {
    if (set == nullptr || acted != 0) return;
    if (static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0)) != m_eventKey) return;
    if (m_eventKey == Orvic::kEventKeyMessage &&
        static_cast<UINT>(set->GetInt(Orvic::kSetKeyMessage, -1)) != m_message)
      return;
    ++acted;
    m_action();
  }

  std::uint32_t m_eventKey;
  UINT m_message;
  std::function<void()> m_action;
};

// Registers the ear as the host does: a hook on the page's root, an observer of the library's
// control manager, or a listener of the control for the ear's event key. True when registered;
// a script ear has nothing to register.
inline bool Listen(Ear ear, Orvic::IUILib* library, int control, std::uint32_t eventKey, ActingEar* acting) {
  switch (ear) {
    case Ear::HookOnThePage:
      return library->AddHook(Orvic::kRootControlId, acting) == TRUE;
    case Ear::Observer:
      return dynamic_cast<Orvic::UILib*>(library)->Context().controlManager->AddEventObserver(acting) != FALSE;
    case Ear::Listener:
      return library->AddControlEventListener(control, eventKey, acting) == TRUE;
    case Ear::Script:
      return true;
  }
  return false;
}

}  // namespace OrvicTest
