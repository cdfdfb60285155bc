// RestoreEndBinder: the library hook a composite control registers on its creation message to
// bind itself once the layout around it exists. It waits for the restore-end notice (event key
// 0x300060 to the library hooks, id -1), optionally only for the restore whose root (key
// 0x300062) is the control's own top-level control, runs the control's binding step, and takes
// itself out of the library. A control removes it at its release in every case, so the library
// never keeps a hook to a control that is gone.
#pragma once

#include <functional>

#include "orvic/IControlEventSink.h"
#include "orvic/WinTypes.h"

struct IControl;
struct IPropertySet;
namespace Orvic {
struct IUILib;
}

namespace Orvic {

class RestoreEndBinder final : public IControlEventSink {
 public:
  // Which restores bind the control.
  enum class Roots {
    Any,        // the first restore-end notice
    OwnLayout,  // only the notice of the restore whose root is the control's top-level control
  };

  // owner answers the top-level id (OwnLayout); bind is the control's binding step; other,
  // when given, hears every other event the library hooks get while the binder waits (a
  // control whose one hook object also serves as its library hook). None is owned; all outlive
  // the binder.
  using EventStep = std::function<void(int controlId, IPropertySet* set)>;
  RestoreEndBinder(IControl* owner, Roots roots, std::function<void()> bind, EventStep other = {})
      : m_pOwner(owner), m_roots(roots), m_bind(std::move(bind)), m_other(std::move(other)) {}
  ~RestoreEndBinder() { Remove(); }
  RestoreEndBinder(const RestoreEndBinder&) = delete;
  RestoreEndBinder& operator=(const RestoreEndBinder&) = delete;

  // Registers the hook with the library for every control (id -1); nothing for a null library
  // or while registered. TRUE when the hook is registered afterwards.
  BOOL Register(Orvic::IUILib* library);
  // Registers as Register does when message is the control's creation message (WM_CREATE);
  // nothing for any other message.
  void RegisterOnCreate(IPropertySet* message, Orvic::IUILib* library);
  // Takes the hook out of the library it was registered with; nothing when not registered.
  void Remove();
  BOOL IsRegistered() const { return m_pLibrary != nullptr ? 1 : 0; }

  int IsAlive() override { return 1; }
  // A restore-end notice to the library hooks that counts runs the binding step, then removes
  // the hook; every other event goes to the other step, when there is one.
  void OnEvent(int controlId, IPropertySet* set) override;

 private:
  IControl* m_pOwner = nullptr;
  Roots m_roots = Roots::Any;
  std::function<void()> m_bind;
  EventStep m_other;
  Orvic::IUILib* m_pLibrary = nullptr;
};

}  // namespace Orvic
