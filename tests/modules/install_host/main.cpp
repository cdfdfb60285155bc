// A host of the installed product: publishes the shared service host, follows the "Orvic.ini"
// beside it to the installed one, loads the factory module that one names, lets it route to the modules listed there, creates the
// layout writer (component 1182) through it, releases it and reports each step. Exit status 0
// only when every step worked and nothing stays alive.
#include <cstdio>
#include <string>

#include "factory/FactoryIni.h"
#include "orvic/IComponent.h"
#include "orvic/ILayoutWriter.h"
#include "platform/Kernel.h"
#include "share/SharedServiceHost.h"

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "install-host: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  const std::wstring ini = Orvic::Host::ResolveIniFile(nullptr);
  // Module code may free through the service host's allocator while it unloads.
  static auto* services = new Orvic::Host::CSharedServiceHost();
  if (!services->Publish()) return Fail("cannot publish the shared service host");

  HMODULE module = plat::LoadLibraryW(Orvic::Host::ReadFactoryModulePath(ini).c_str());
  if (module == nullptr) return Fail("cannot load the factory module");
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  if (create == nullptr) return Fail("the factory module has no CreateComponent");
  auto* factory = static_cast<IComponentFactory*>(create(kComponentFactoryId, 0));
  if (factory == nullptr) return Fail("no factory");
  for (const std::wstring& path : Orvic::Host::ReadFactoryModules(ini)) {
    if (factory->AddModule(path.c_str())) std::printf("routed to %s\n", plat::WideToUtf8(path).c_str());
  }

  IComponent* writer = factory->CreateComponent(kLayoutWriterId, ini.c_str());
  if (writer == nullptr) return Fail("CreateComponent(1182) answered null");
  std::printf("created component %u\n", writer->GetComponentId());
  if (factory->ReleaseComponent(writer) == 0) writer->Release(0);
  factory->ReleaseSingletons();
  const int live = factory->GetLiveCount();
  services->Unpublish();
  std::printf("released; %d component(s) still live\n", live);
  return live == 0 ? 0 : 1;
}
