/*
 * Brings up the component environment of the viewer and takes it down again. Open publishes the
 * shared service host, loads the factory module named through the ini file, creates the factory
 * and adds the further modules to it. Create and Release then go through that factory, and Close
 * undoes the session in reverse: factory first, service host last.
 */
#include "HostSession.h"

#include <cstdio>

#include "factory/FactoryIni.h"
#include "platform/Kernel.h"
#include "share/SharedServiceHost.h"

namespace Orvic::Viewer {

namespace {


// The service host must outlive every module: their unload code may still free memory
// through its allocator, so it is never destroyed.
Orvic::Host::CSharedServiceHost& Services() {
  // Built on the first call. Only the pointer is static, so no destructor runs at exit.
  static auto* services = new Orvic::Host::CSharedServiceHost();
  return *services;
}

}  // namespace

HostSession::~HostSession() { Close(); }

// On false, failure holds a complete message ending in a newline. A failure after publishing
// leaves the host published until Close or the destructor withdraws it.
bool HostSession::Open(const std::wstring& iniPath, int logLevel, std::string& failure) {
  // Kept because Create passes this path along with every component it asks for.
  m_iniPath = iniPath;
  Orvic::Host::CSharedServiceHost& services = Services();
  // The viewer reads no line back: it only echoes, so a long session keeps no line and builds
  // none above the echo level.
  services.DefaultLogger().SetEcho(true, logLevel);
  services.DefaultLogger().SetRecordCapacity(0);
  // Publishing comes before any module is loaded, so the host is already there when module code
  // first runs.
  if (!services.Publish()) {
    failure = "orvic-viewer: cannot publish the shared service host\n";
    return false;
  }
  m_published = true;
  std::printf("Published shared service host %s\n", plat::WideToUtf8(Orvic::Host::CSharedServiceHost::GetPublishedName()).c_str());

  std::printf("Ini file %s%s\n", plat::WideToUtf8(iniPath).c_str(), plat::FileExists(iniPath) ? "" : " (not found: defaults apply)");
  const std::wstring modulePath = Orvic::Host::ReadFactoryModulePath(iniPath);
  // An empty path skips the load and ends in the same failure as a load that did not work.
  HMODULE module = modulePath.empty() ? nullptr : plat::LoadLibraryW(modulePath.c_str());
  if (!module) {
    failure = "[Orvic_Error] Load GaxFact.dll Fail.\n";
    return false;
  }
  std::printf("Loaded factory module %s (%s)\n", plat::WideToUtf8(modulePath).c_str(), plat::MapModulePath(modulePath).c_str());

  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  if (!create) {
    failure = "[Orvic_Error] Can't find CreateComponent().\n";
    return false;
  }
  m_factory = static_cast<IComponentFactory*>(create(kComponentFactoryId, 0));
  if (!m_factory) {
    failure = "[Orvic_Error] Create ComponentFactory in GaxFact.dll Fail\n";
    return false;
  }
  std::printf("Created the component factory (component %u)\n", kComponentFactoryId);

  // A module that cannot be routed to is reported and skipped.
  for (const std::wstring& path : Orvic::Host::ReadFactoryModules(iniPath)) {
    if (m_factory->AddModule(path.c_str())) {
      std::printf("Loaded module %s through the factory\n", plat::WideToUtf8(path).c_str());
    } else {
      std::printf("Module %s is not routed to: it cannot be loaded or lacks CreateComponent/ListComponentIds\n",
                  plat::WideToUtf8(path).c_str());
    }
  }
  return true;
}

// Returns null before a successful Open and after Close.
IComponent* HostSession::Create(std::uint32_t componentId) {
  return m_factory ? m_factory->CreateComponent(componentId, m_iniPath.c_str()) : nullptr;
}

void HostSession::Release(IComponent* component) {
  if (component == nullptr) return;
  // Falls back to releasing the component directly when there is no factory or the factory's
  // ReleaseComponent returns 0.
  if (m_factory == nullptr || m_factory->ReleaseComponent(component) == 0) component->Release(0);
}

// Null unless the host is currently published.
IScriptHost* HostSession::Scripts() const { return m_published ? Services().GetScriptHost() : nullptr; }

// Can be called repeatedly: each half clears its own marker, so the destructor does nothing after
// an explicit Close. It also copes with an Open that stopped halfway.
void HostSession::Close() {
  if (m_factory) {
    // Stored first because the order in which call arguments are evaluated is not fixed; the live
    // count must be taken after the singletons are gone.
    const int singletons = m_factory->ReleaseSingletons();
    std::printf("Released %d singleton(s); %d component(s) still live\n", singletons, m_factory->GetLiveCount());
    m_factory = nullptr;
  }
  if (m_published) {
    Services().Unpublish();
    m_published = false;
  }
}

}  // namespace Orvic::Viewer
