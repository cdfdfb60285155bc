// The module's client of the component factory (component 361 of the factory module): finding
// the factory module through "Orvic.ini", obtaining the factory from the module's exported
// "CreateComponent", the smart pointer TOrvicPtr through which every component is created and
// released, and DebugPrint, which carries every "[Orvic_Error]" and "Orvic[Error]:" line.
//
// Path texts may use "\" or "/"; the platform converts them at the file-system boundary. A path
// counts as absolute when it contains ":" or starts with "\" or "/".
#pragma once

#include <concepts>
#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"
#include "runtime/component/CachedCast.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// Characters of a path buffer, terminator included.
constexpr int kPathChars = MAX_PATH;
// Characters of the buffer a trimmed ini value is read into.
constexpr int kIniValueChars = 1024;
// Characters of the "NotUseDefaultDllPath" buffer.
constexpr int kFlagValueChars = 10;

constexpr const wchar_t* kFactoryModuleName = L"GaxFact.dll";
constexpr const wchar_t* kDefaultIniFileName = L"Orvic.ini";
constexpr const char* kCreateComponentExport = "CreateComponent";

// "Orvic.ini" sections and keys.
constexpr const wchar_t* kIniRedirectSection = L"Redirect";
constexpr const wchar_t* kIniRedirectKey = L"Path";
constexpr const wchar_t* kIniFactorySection = L"361";
constexpr const wchar_t* kIniFactoryDllKey = L"DLL";
constexpr const wchar_t* kIniNotUseDefaultDllPathKey = L"NotUseDefaultDllPath";
constexpr const wchar_t* kIniDefaultValueSection = L"DefaultValue";
constexpr const wchar_t* kIniDllPathKey = L"DllPath";

// Failure lines, byte for byte as the rest of the process knows them.
constexpr const wchar_t* kMsgLoadFactoryFail = L"[Orvic_Error] Load GaxFact.dll Fail.\n";
constexpr const wchar_t* kMsgCreateFactoryFail = L"[Orvic_Error] Create ComponentFactory in GaxFact.dll Fail\n";
constexpr const wchar_t* kMsgNoCreateExport = L"[Orvic_Error] Can't find CreateComponent().\n";
constexpr const wchar_t* kMsgCreateReturnedNull = L"[Orvic_Error] CreateComponent(ComponentId=%u) return null.\n";
constexpr const wchar_t* kMsgOrvicPtrIdZero = L"[Orvic_Error] TOrvicPtr with ComponentId = 0\n";
constexpr const wchar_t* kMsgLoadedFactoryMissing =
    L"Can't find CreateComponent() in GaxFact.dll or GaxFact.dll is missed\n";
constexpr const wchar_t* kMsgLoadedFactoryNull = L"Invoke CreateComponent() in GaxFact.dll return null.\n";
// Our own line for a redirect chain that comes back to a file it already named.
constexpr const wchar_t* kMsgRedirectLoop = L"[Orvic_Error] Redirect loop in %ls, the chain stops there.\n";

// ---------------------------------------------------------------------------------------
// Debug output
// ---------------------------------------------------------------------------------------
// Formats a wide line like swprintf ("%ls" for wide text arguments) and writes it to the
// debugger output, cut to 1,023 characters. Nothing is written to a file.
void DebugPrint(const wchar_t* format, ...);

// ---------------------------------------------------------------------------------------
// Path helpers. Each answers 1 on success and 0 when an argument is null, a capacity is 0 or
// less, or the result would not fit; on failure the output is left unchanged.
// ---------------------------------------------------------------------------------------
// 1 when text is null or holds only spaces and tabs.
int IsBlankString(const wchar_t* text);
// 1 unless the path contains ":" or starts with "\" or "/"; 0 for null.
int IsRelativePath(const wchar_t* path);
// Index of the last "\" or "/" (whichever comes later), or -1 when there is none or path is null.
int FindLastSlash(const wchar_t* path);
// The folder of the host executable, cut at its last slash; cached on first use. Never null.
const wchar_t* GetHostFolder();
// Copies text when its length is below capacity.
int SafeCopy(wchar_t* out, int capacity, const wchar_t* text);
// Copies the first n characters of text (fewer when text is shorter) and terminates; needs
// 0 < n < capacity.
int SafeCopyN(wchar_t* out, int capacity, const wchar_t* text, int n);
// Appends text when the joined length stays below capacity.
int SafeAppend(wchar_t* out, int capacity, const wchar_t* text);
// Copies text without its leading and trailing spaces and tabs.
int TrimBlanks(const wchar_t* text, wchar_t* out, int capacity);
// name alone when folder is blank, else folder + "\" + name.
int JoinDir(const wchar_t* folder, const wchar_t* name, wchar_t* out, int capacity);
// The file path up to and including its last slash, then name; a file path without slash is
// taken as a folder and gets "\" before name.
int PathBesideFile(const wchar_t* filePath, const wchar_t* name, wchar_t* out, int capacity);

// ---------------------------------------------------------------------------------------
// "Orvic.ini" and the factory module
// ---------------------------------------------------------------------------------------
// The ini file to use for a configured name (null or empty: "Orvic.ini" beside the host
// executable; relative: beside the host executable; absolute: as given), its redirect followed.
// Answers 1, or 0 when out is null or capacity is 0 or less.
int ResolveIniFile(const wchar_t* iniName, wchar_t* out, int capacity);
// The ini file that iniPath redirects to ("Redirect"/"Path"), or iniPath itself. A relative
// redirect is taken beside iniPath and not followed further; an absolute one is followed again;
// a chain that comes back to a file it named stops at that file with one debug line.
int ResolveRedirect(const wchar_t* iniPath, wchar_t* out, int capacity);
// The factory module's path from the ini file's "361"/"DLL", "NotUseDefaultDllPath" and
// "DefaultValue"/"DllPath" keys. Answers 0 (out emptied) when there is no usable "DLL" value.
int ResolveFactoryPath(const wchar_t* iniPath, wchar_t* out, int capacity);
// The factory module: the preset handle when the host set one, else the module that the ini
// file names, loaded. Null when it cannot be loaded; the module is never freed by this module.
HMODULE LoadFactoryModule(const wchar_t* iniName);
// Calls the module's exported "CreateComponent" with (componentId, 0); null (with a debug line)
// when the export is missing or answers null. The caller owns the component.
IComponent* CallCreateComponent(HMODULE module, std::uint32_t componentId);
// Loads the factory module and creates the factory; on success the module's factory pointer
// holds it. Failures leave the pointer as it was and write a debug line.
void CreateComponentFactory(const wchar_t* iniName);
// The module's factory pointer, or null before CreateComponentFactory succeeded. Never released.
IComponentFactory* GetComponentFactory();
// The factory of an already loaded "GaxFact.dll" (nothing is loaded, no ini is read); null with
// a debug line when the module is not loaded or its "CreateComponent" fails. Does not touch the
// module's factory pointer; the factory is not released by the caller.
IComponentFactory* FindLoadedFactory();
// FindLoadedFactory for a module loaded under another file name.
IComponentFactory* FindLoadedFactoryIn(const wchar_t* moduleFileName);

// ---------------------------------------------------------------------------------------
// Component ids of interface types
// ---------------------------------------------------------------------------------------
// The component id under which the factory creates an interface type: its kComponentId
// member, or a specialisation of this template; 0 when the type names none.
template <class T>
struct TComponentIdOf {
  static constexpr std::uint32_t value = 0;
};
template <class T>
  requires requires { { T::kComponentId } -> std::convertible_to<std::uint32_t>; }
struct TComponentIdOf<T> {
  static constexpr std::uint32_t value = T::kComponentId;
};
template <>
struct TComponentIdOf<IComponentFactory> {
  static constexpr std::uint32_t value = kComponentFactoryId;
};
template <>
struct TComponentIdOf<ISingletonRegistry> {
  static constexpr std::uint32_t value = kSingletonRegistryId;
};

// The part of TOrvicPtr that does not depend on the target type: creation through the factory
// and release through it. Objects live in the module allocator.
class OrvicPtrBase : public ModuleAllocated {
 public:
  OrvicPtrBase(const OrvicPtrBase&) = delete;
  OrvicPtrBase& operator=(const OrvicPtrBase&) = delete;
  // Releases the held component through the factory (ReleaseComponent, then Release(0) when
  // the factory leaves it to the caller).
  virtual ~OrvicPtrBase();

  // The held component, or null.
  IComponent* GetComponent() const { return m_component; }

 protected:
  OrvicPtrBase() = default;
  // Creates the component of componentId through the factory with iniName (null or empty: the
  // configured name), creating the factory first when needed. Answers the component or null.
  // Inside a batch of work (SharedLoadScope), a singleton of this module that the factory
  // handed out for the id under the configured name earlier in the batch is answered without
  // asking the factory again: it is then borrowed (the reference gives nothing back when it
  // ends).
  IComponent* Create(const wchar_t* iniName, std::uint32_t componentId, bool reportIdZero);
  // Releases a component through the factory; used also for a component of the wrong type.
  static void ReleaseThroughFactory(IComponent* component);

  IComponent* m_component = nullptr;
  // m_component is a singleton of this module taken without a factory reference.
  bool m_borrowed = false;
};

// Files the slot of one of this module's singletons under its component id, so that references
// to it in a batch of work need no factory call once the factory has handed it out (see
// OrvicPtrBase::Create).
void NoteOwnSingleton(std::uint32_t componentId, IComponent* const* slot);

// Gives back a component made through the factory: the factory's ReleaseComponent, then the
// component's own Release(0) when the factory leaves that to the caller or there is no factory.
// Null is ignored.
void ReleaseThroughFactory(IComponent* component);

// Test seams: forget the factory pointer and the cached host folder, or install a factory
// double. Production code never calls them.
namespace test {
void ResetFactoryClient();
void SetComponentFactory(IComponentFactory* factory);
}  // namespace test

// A reference to a component of T's component id, created through the factory with the
// configured ini-file name and released through it when the reference ends. Test it before
// use: a failed creation leaves it empty.
template <class T>
class TOrvicPtr : public Orvic::OrvicPtrBase {
 public:
  // Creates the component of T's component id with the configured ini-file name.
  TOrvicPtr() { Adopt(Create(nullptr, Orvic::TComponentIdOf<T>::value, false)); }
  // Creates the component of componentId with iniName (null or empty: the configured name);
  // id 0 writes "[Orvic_Error] TOrvicPtr with ComponentId = 0\n" and is tried all the same.
  TOrvicPtr(const wchar_t* iniName, std::uint32_t componentId) { Adopt(Create(iniName, componentId, true)); }
  ~TOrvicPtr() override = default;

  T* Get() const { return m_target; }
  T* operator->() const { return m_target; }
  explicit operator bool() const { return m_target != nullptr; }
  // Gives up the reference without releasing it; the caller owns the component.
  T* Detach() {
    T* target = m_target;
    m_target = nullptr;
    m_component = nullptr;
    m_borrowed = false;
    return target;
  }

 private:
  void Adopt(IComponent* component) {
    if (component == nullptr) return;
    // A factory that hands out an object of another type for the id gets it back at once
    // rather than having it used through the wrong interface.
    T* target = Orvic::CachedDynamicCast<T>(component);
    if (target == nullptr) {
      if (!m_borrowed) ReleaseThroughFactory(component);
      m_borrowed = false;
      return;
    }
    m_target = target;
    m_component = component;
    m_target->SetTag(0);
  }

  T* m_target = nullptr;
};

// The "Orvic.ini" rules as an object with a host-folder cache of its own. Its loader takes a
// "GaxFact.dll" that the process has already loaded before reading any ini file, and ignores
// the preset factory-module handle.
class ComponentModuleLocator {
 public:
  // The host executable's folder, cached in this object. Never null.
  const wchar_t* GetHostFolder();
  // As Orvic::ResolveIniFile, with this object's host folder.
  int ResolveIniFile(const wchar_t* iniName, wchar_t* out, int capacity);
  // As Orvic::ResolveRedirect.
  int ResolveRedirect(const wchar_t* iniPath, wchar_t* out, int capacity);
  // As Orvic::ResolveFactoryPath.
  int ResolveFactoryPath(const wchar_t* iniPath, wchar_t* out, int capacity);
  // The already loaded "GaxFact.dll", else the module the ini file names, loaded; null when
  // neither works. The module is not freed by the caller.
  HMODULE LoadFactoryModule(const wchar_t* iniName);

 private:
  wchar_t m_hostFolder[Orvic::kPathChars] = {};
  bool m_hostFolderReady = false;
};

}  // namespace Orvic
