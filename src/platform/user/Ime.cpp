// Input-method contexts: each window starts with a context of its own; contexts can be
// detached and associated again, and keep the composition window their user last set.
#include <map>

#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Keeps the records of input-method contexts and of which window uses which. One shared state maps
// context handles to records, windows to their associated context, and windows to their last
// composition point. A window's own context is made by CreateWindowContext and dropped by
// ForgetWindowContexts, while one from ImmCreateContext is ended by ImmDestroyContext. Both ways
// of dropping a single context first clear it from the associations, so no window is left with the
// handle of an erased record.
struct ImeContext {
  HWND ownWindow = nullptr;  // set for a window's own context, which lives and dies with it
  bool hasForm = false;
  COMPOSITIONFORM form;
  bool open = false;
};

struct ImeState {
  std::map<std::uintptr_t, ImeContext> contexts;
  std::map<std::uintptr_t, HIMC> associations;  // window -> context (null: detached)
  std::map<std::uintptr_t, POINT> lastPoints;   // window -> last composition point
};

ImeState& Ime() {
  static auto* state = new ImeState;  // never destroyed
  return *state;
}

// The result points into the map and is good only until that context is erased.
ImeContext* FindContext(HIMC context) {
  auto& contexts = Ime().contexts;
  const auto found = contexts.find(HandleKey(context));
  return found != contexts.end() ? &found->second : nullptr;
}

// Entries are set to null, not erased, so the loop can go on over the same map; ImmGetContext
// answers null either way.
void DetachEverywhere(HIMC context) {
  for (auto& association : Ime().associations) {
    if (association.second == context) association.second = nullptr;
  }
}

}  // namespace

HIMC CreateWindowContext(HWND hwnd) {
  const auto context = static_cast<HIMC>(NewUserHandle());
  ImeContext record;
  record.ownWindow = hwnd;
  ImeState& state = Ime();
  state.contexts.emplace(HandleKey(context), record);
  state.associations[HandleKey(hwnd)] = context;
  return context;
}

void ForgetWindowContexts(HWND hwnd) {
  ImeState& state = Ime();
  state.associations.erase(HandleKey(hwnd));
  state.lastPoints.erase(HandleKey(hwnd));
  for (auto it = state.contexts.begin(); it != state.contexts.end();) {
    if (it->second.ownWindow == hwnd) {
      // Another window may have been given this context through ImmAssociateContext, so dropping
      // hwnd's own association above is not enough.
      DetachEverywhere(reinterpret_cast<HIMC>(it->first));
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = state.contexts.erase(it);
    } else {
      ++it;
    }
  }
}

void ResetIme() { Ime() = ImeState{}; }

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HIMC ImmGetContext(HWND hwnd) {
  if (!FindWindowRecord(hwnd)) return nullptr;
  const auto& associations = Ime().associations;
  const auto found = associations.find(HandleKey(hwnd));
  return found != associations.end() ? found->second : nullptr;
}

// Nothing is counted or freed here: the call only checks its arguments, and a null context passes.
BOOL ImmReleaseContext(HWND hwnd, HIMC context) {
  return IsWindow(hwnd) && (context == nullptr || FindContext(context) != nullptr) ? TRUE : FALSE;
}

// A null context detaches the window. The previous context is returned, not destroyed, so the
// caller can associate it again later. A null result can mean failure or that nothing was
// associated before.
HIMC ImmAssociateContext(HWND hwnd, HIMC context) {
  if (!FindWindowRecord(hwnd)) return nullptr;
  if (context != nullptr && FindContext(context) == nullptr) {
    UserFail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A window without an entry gets a null one here, which then is the previous context.
  HIMC& slot = Ime().associations[HandleKey(hwnd)];
  const HIMC previous = slot;
  slot = context;
  return previous;
}

HIMC ImmCreateContext() {
  const auto context = static_cast<HIMC>(NewUserHandle());
  // With ownWindow left null the context belongs to no window, which is what lets
  // ImmDestroyContext accept it.
  Ime().contexts.emplace(HandleKey(context), ImeContext{});
  return context;
}

BOOL ImmDestroyContext(HIMC context) {
  ImeContext* record = FindContext(context);
  // A window's own context is refused just like an unknown handle, since it has to last as long as
  // its window.
  if (record == nullptr || record->ownWindow != nullptr) return UserFail(ERROR_INVALID_HANDLE);
  DetachEverywhere(context);
  Ime().contexts.erase(HandleKey(context));
  return TRUE;
}

BOOL ImmSetCompositionWindow(HIMC context, const COMPOSITIONFORM* form) {
  ImeContext* record = FindContext(context);
  if (record == nullptr || form == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  record->form = *form;
  record->hasForm = true;
  ImeState& state = Ime();
  // The point is noted for each window using the context at this moment; two windows sharing it
  // both get the point, while one associated later has none from this call.
  for (const auto& association : state.associations) {
    if (association.second == context) state.lastPoints[association.first] = form->ptCurrentPos;
  }
  return TRUE;
}

BOOL ImmGetCompositionWindow(HIMC context, COMPOSITIONFORM* form) {
  ImeContext* record = FindContext(context);
  // Until a form has been set once there is nothing to return, and the call fails with out left
  // untouched.
  if (record == nullptr || form == nullptr || !record->hasForm) return UserFail(ERROR_INVALID_PARAMETER);
  *form = record->form;
  return TRUE;
}

BOOL ImmGetOpenStatus(HIMC context) {
  ImeContext* record = FindContext(context);
  // An unknown context reads as closed.
  return record != nullptr && record->open ? TRUE : FALSE;
}

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
  ImeContext* record = FindContext(context);
  if (record == nullptr) return UserFail(ERROR_INVALID_HANDLE);
  record->open = open != FALSE;
  return TRUE;
}

namespace headless {

// The point is kept per window, so it outlasts detaching or destroying the context it was set
// through, until the window itself is forgotten.
BOOL GetLastCompositionPoint(HWND hwnd, POINT* point) {
  const auto& points = Ime().lastPoints;
  const auto found = points.find(HandleKey(hwnd));
  if (found == points.end() || point == nullptr) return FALSE;
  *point = found->second;
  return TRUE;
}

}  // namespace headless

}  // namespace plat
