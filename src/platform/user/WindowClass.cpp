// Window classes: the application's own (per module), global ones (CS_GLOBALCLASS) and the
// system's few predefined names, which the product only asks about to decide whether to
// subclass.
#include <algorithm>
#include <cstring>
#include <cwctype>

#include "platform/Kernel.h"
#include "platform/user/TreeViewState.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Atoms count up from here and are not reused after a class is unregistered. Register stops when
// the next one would be 0xFFFF, which leaves 16383 values, 11 of them taken by the system classes.
constexpr ATOM kFirstAtom = 0xC000;
constexpr int kMaxExtraBytes = 65536;  // far above any real class; refuses absurd sizes

// One row of the table below. A row that leaves out the procedure gets DefWindowProcW.
struct SystemClassSpec {
  const wchar_t* name;
  UINT style;
  WORD cursorId;
  WNDPROC proc = &DefWindowProcW;
};

// The system's classes the product may name. Those without a procedure of their own behave
// as plain windows here.
constexpr SystemClassSpec kSystemClasses[] = {
    {L"Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, kCursorIdArrow},
    {L"Edit", CS_DBLCLKS | CS_PARENTDC, kCursorIdIBeam},
    {L"Static", CS_DBLCLKS | CS_PARENTDC, kCursorIdArrow},
    {L"ListBox", CS_DBLCLKS | CS_PARENTDC, kCursorIdArrow},
    {L"ComboBox", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, kCursorIdArrow},
    {L"ScrollBar", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, kCursorIdArrow},
    {L"#32770", CS_DBLCLKS | CS_SAVEBITS, kCursorIdArrow},
    {L"SysTreeView32", CS_DBLCLKS | CS_GLOBALCLASS, kCursorIdArrow, &TreeViewProc},
    {L"SysListView32", CS_DBLCLKS | CS_GLOBALCLASS, kCursorIdArrow},
    {L"tooltips_class32", CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS, kCursorIdArrow},
    {L"msctls_progress32", CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS, kCursorIdArrow},
};

// All kinds of class share one list; the lookups tell them apart by the system flag, the instance
// and CS_GLOBALCLASS. The system's records come first because Register looks up the name, and so
// loads them, before it adds its own.
struct ClassState {
  std::vector<std::shared_ptr<WindowClassRecord>> classes;
  bool systemLoaded = false;
  ATOM nextAtom = kFirstAtom;
};

ClassState& Classes() {
  static auto* state = new ClassState;  // never destroyed: windows may outlive statics
  return *state;
}

// Compares without regard to case, so "EDIT" finds "Edit". Differing lengths end the comparison
// before any character is read.
bool SameName(const std::wstring& a, const wchar_t* b) {
  const std::size_t length = std::wcslen(b);
  if (a.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return true;
}

// A null instance stands for the main module. Registration, window creation and unregistration all
// use this, so a class registered with null is found again with either form.
HINSTANCE OwnInstance(HINSTANCE instance) { return instance != nullptr ? instance : GetModuleHandleW(nullptr); }

// Fills in the system classes on the first lookup, and again on the first one after ResetClasses.
void EnsureSystemClasses() {
  ClassState& state = Classes();
  if (state.systemLoaded) return;
  // Set before the loop, so a lookup made while the records are being built would return at once
  // instead of adding them twice.
  state.systemLoaded = true;
  for (const SystemClassSpec& entry : kSystemClasses) {
    auto record = std::make_shared<WindowClassRecord>();
    record->name = entry.name;
    record->system = true;
    // Atoms follow the table's order: Button gets 0xC000, Edit 0xC001, and the last row 0xC00A.
    record->atom = state.nextAtom++;
    record->style = entry.style;
    record->proc = entry.proc;
    record->cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(entry.cursorId));
    state.classes.push_back(std::move(record));
  }
}

// Searches the classes of every module, so a caller that cares about the owner must check the
// instance itself, as UnregisterClassW does.
std::shared_ptr<WindowClassRecord> FindByAtom(ATOM atom) {
  EnsureSystemClasses();
  for (const auto& record : Classes().classes) {
    if (record->atom == atom) return record;
  }
  return nullptr;
}

// Where a lookup may match. Application needs the exact instance, Global accepts any module's
// class with CS_GLOBALCLASS, and System accepts the predefined ones. A global class also matches
// Application for the module that registered it.
enum class Scope { Application, Global, System };

// Returns the first record that fits both name and scope. The instance matters for the Application
// scope alone; the other callers pass null.
std::shared_ptr<WindowClassRecord> FindIn(Scope scope, const wchar_t* name, HINSTANCE instance) {
  EnsureSystemClasses();
  for (const auto& record : Classes().classes) {
    if (!SameName(record->name, name)) continue;
    switch (scope) {
      case Scope::Application:
        if (!record->system && record->instance == instance) return record;
        break;
      case Scope::Global:
        if (!record->system && (record->style & CS_GLOBALCLASS) != 0) return record;
        break;
      case Scope::System:
        if (record->system) return record;
        break;
    }
  }
  return nullptr;
}

// The class GetClassInfoW reports: with an instance its own classes first; always the global
// and the system's classes.
std::shared_ptr<WindowClassRecord> FindForInfo(HINSTANCE instance, const wchar_t* name) {
  // Must precede the atom test, because a null pointer also looks like an integer resource and
  // would be searched as atom 0.
  if (name == nullptr) return nullptr;
  if (IS_INTRESOURCE(name)) return FindByAtom(static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name)));
  // Unlike FindClassForWindow, a null instance is not replaced by the main module: such a query
  // skips the application's non-global classes.
  if (instance != nullptr) {
    if (auto own = FindIn(Scope::Application, name, instance)) return own;
  }
  if (auto global = FindIn(Scope::Global, name, nullptr)) return global;
  return FindIn(Scope::System, name, nullptr);
}

// Checks the description, then the name, then the supply of atoms, and adds the record last, so a
// failure leaves the list of registered classes as it was. System names are not treated as taken:
// an application may register its own "Edit", which its windows then get instead of the system's.
ATOM Register(const WNDCLASSEXW& wc) {
  if (wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) || wc.lpszClassName[0] == L'\0' ||
      wc.lpfnWndProc == nullptr || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > kMaxExtraBytes ||
      wc.cbWndExtra > kMaxExtraBytes) {
    return static_cast<ATOM>(UserFail(ERROR_INVALID_PARAMETER));
  }
  const HINSTANCE instance = OwnInstance(wc.hInstance);
  const bool global = (wc.style & CS_GLOBALCLASS) != 0;
  // A name is taken within one module, or across modules when both classes are global. Two modules
  // can therefore each have a private class of the same name.
  if (FindIn(Scope::Application, wc.lpszClassName, instance) ||
      (global && FindIn(Scope::Global, wc.lpszClassName, nullptr))) {
    return static_cast<ATOM>(UserFail(ERROR_CLASS_ALREADY_EXISTS));
  }
  ClassState& state = Classes();
  // Tested before the increment, so the 16-bit counter cannot wrap to 0, which means failure to
  // the caller.
  if (state.nextAtom == 0xFFFF) return static_cast<ATOM>(UserFail(ERROR_NOT_ENOUGH_MEMORY));
  auto record = std::make_shared<WindowClassRecord>();
  // The class name is copied, so the caller's buffer may go after the call. The menu name below is
  // kept as a pointer, and a string given there must live as long as the class.
  record->name = wc.lpszClassName;
  record->instance = instance;
  record->atom = state.nextAtom++;
  record->style = wc.style;
  record->proc = wc.lpfnWndProc;
  record->windowExtraBytes = wc.cbWndExtra;
  record->classExtra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
  record->icon = wc.hIcon;
  record->iconSmall = wc.hIconSm;
  record->cursor = wc.hCursor;
  record->background = wc.hbrBackground;
  record->menuName = wc.lpszMenuName;
  state.classes.push_back(record);
  return record->atom;
}

// Copies the record out but leaves cbSize alone. If the caller asked by atom, the class name it
// gets back is that atom value, not text.
void FillInfo(const WindowClassRecord& record, const wchar_t* askedName, WNDCLASSEXW& out) {
  out.style = record.style;
  out.lpfnWndProc = record.proc;
  out.cbClsExtra = static_cast<int>(record.classExtra.size());
  out.cbWndExtra = record.windowExtraBytes;
  out.hInstance = record.instance;
  out.hIcon = record.icon;
  out.hCursor = record.cursor;
  out.hbrBackground = record.background;
  out.lpszMenuName = record.menuName;
  out.lpszClassName = askedName;  // the caller's text, as the system hands it back
  out.hIconSm = record.iconSmall;
}

}  // namespace

// Looks in the module's own classes, then the global ones, then the system's, so the nearest
// definition of a name wins. CreateWindowExW keeps the returned record in the window.
std::shared_ptr<WindowClassRecord> FindClassForWindow(const wchar_t* className, HINSTANCE instance) {
  if (className == nullptr) return nullptr;
  if (IS_INTRESOURCE(className)) return FindByAtom(static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className)));
  if (auto own = FindIn(Scope::Application, className, OwnInstance(instance))) return own;
  if (auto global = FindIn(Scope::Global, className, nullptr)) return global;
  return FindIn(Scope::System, className, nullptr);
}

// Restarts the atoms as well, so an atom obtained earlier can afterwards stand for another class.
// Windows still alive keep their records through their own shared pointers.
void ResetClasses() {
  ClassState& state = Classes();
  state.classes.clear();
  state.systemLoaded = false;
  state.nextAtom = kFirstAtom;
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

// Widens the description and shares Register with the extended form. cbSize is not filled in
// because RegisterClassExW checks it, not Register.
ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (wc == nullptr) return static_cast<ATOM>(UserFail(ERROR_INVALID_PARAMETER));
  WNDCLASSEXW ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return Register(ex);
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXW)) return static_cast<ATOM>(UserFail(ERROR_INVALID_PARAMETER));
  return Register(*wc);
}

// Removes a class the given module registered itself. System classes and those of other modules
// are reported as not existing.
BOOL UnregisterClassW(const wchar_t* className, HINSTANCE instance) {
  if (className == nullptr) return UserFail(ERROR_CLASS_DOES_NOT_EXIST);
  std::shared_ptr<WindowClassRecord> record;
  if (IS_INTRESOURCE(className)) {
    record = FindByAtom(static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className)));
    // The atom search ignores ownership, so the check is made here; the name search below already
    // includes it.
    if (record && (record->system || record->instance != OwnInstance(instance))) record.reset();
  } else {
    record = FindIn(Scope::Application, className, OwnInstance(instance));
  }
  if (!record) return UserFail(ERROR_CLASS_DOES_NOT_EXIST);
  // A class with live windows stays, since they still use its record. CreateWindowExW raises the
  // count and RemoveWindow lowers it.
  if (record->windowCount > 0) return UserFail(ERROR_CLASS_HAS_WINDOWS);
  auto& classes = Classes().classes;
  classes.erase(std::remove(classes.begin(), classes.end(), record), classes.end());
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE instance, const wchar_t* className, WNDCLASSEXW* wc) {
  if (wc == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  const auto record = FindForInfo(instance, className);
  if (!record) return UserFail(ERROR_CLASS_DOES_NOT_EXIST);
  FillInfo(*record, className, *wc);
  // Success is the atom, such as 0xC000, not TRUE, so callers must test for nonzero.
  return record->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, const wchar_t* className, WNDCLASSW* wc) {
  if (wc == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  // Filled in a local first, so the caller's structure stays untouched when the class is not
  // found.
  WNDCLASSEXW ex;
  const BOOL found = GetClassInfoExW(instance, className, &ex);
  if (!found) return FALSE;
  wc->style = ex.style;
  wc->lpfnWndProc = ex.lpfnWndProc;
  wc->cbClsExtra = ex.cbClsExtra;
  wc->cbWndExtra = ex.cbWndExtra;
  wc->hInstance = ex.hInstance;
  wc->hIcon = ex.hIcon;
  wc->hCursor = ex.hCursor;
  wc->hbrBackground = ex.hbrBackground;
  wc->lpszMenuName = ex.lpszMenuName;
  wc->lpszClassName = ex.lpszClassName;
  return found;
}

int GetClassNameW(HWND hwnd, wchar_t* out, int size) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window || out == nullptr || size <= 0) return 0;
  const std::wstring& name = window->windowClass->name;
  // The size includes the terminator: "Button" into a buffer of 4 gives "But" and returns 3. A
  // size of 1 gives an empty string and returns 0, the same as a failure.
  const std::size_t count = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::wmemcpy(out, name.data(), count);
  out[count] = L'\0';
  return static_cast<int>(count);
}

// Reads the record shared by all windows of the class. GCLP_WNDPROC therefore gives the class's
// procedure even when this window has been subclassed.
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return 0;
  const WindowClassRecord& record = *window->windowClass;
  switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(record.menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(record.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(record.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(record.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(record.iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(record.instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(record.windowExtraBytes);
    case GCL_CBCLSEXTRA: return record.classExtra.size();
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(record.proc);
    case GCL_STYLE: return record.style;
    default: break;
  }
  // The same range test as for a window's extra bytes: with 8 class bytes and 8-byte values,
  // offset 0 is the one that fits.
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= record.classExtra.size()) {
    ULONG_PTR value = 0;
    std::memcpy(&value, record.classExtra.data() + index, sizeof(value));
    return value;
  }
  return UserFail(ERROR_INVALID_INDEX);
}

// Writes to the shared record, so a new cursor, brush or style applies to the whole class, not
// just to hwnd. A new procedure reaches windows created later, because existing ones hold their
// own copy.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return 0;
  WindowClassRecord& record = *window->windowClass;
  // Read before the switch overwrites the field. The menu name, module and size indices can be
  // read this way but have no case below; being negative, they also miss the extra bytes and end
  // in ERROR_INVALID_INDEX.
  const ULONG_PTR previous = GetClassLongPtrW(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND: record.background = reinterpret_cast<HBRUSH>(value); return previous;
    case GCLP_HCURSOR: record.cursor = reinterpret_cast<HCURSOR>(value); return previous;
    case GCLP_HICON: record.icon = reinterpret_cast<HICON>(value); return previous;
    case GCLP_HICONSM: record.iconSmall = reinterpret_cast<HICON>(value); return previous;
    case GCL_STYLE: record.style = static_cast<UINT>(value); return previous;
    case GCLP_WNDPROC:
      // Register refuses a null procedure too; later windows would copy it and have nothing to
      // handle their messages.
      if (value == 0) return UserFail(ERROR_INVALID_PARAMETER);
      record.proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    default: break;
  }
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= record.classExtra.size()) {
    std::memcpy(record.classExtra.data() + index, &value, sizeof(value));
    return previous;
  }
  return UserFail(ERROR_INVALID_INDEX);
}

}  // namespace plat
