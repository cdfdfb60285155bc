// A host that the shutdown test runs as a separate process: it creates a singleton of the probe
// module through the process's factory, registers it as a product module would, and exits
// without releasing it. The factory's exit handling must release it before the probe module's
// unload report.
#include <cstdio>
#include <string>

#include "orvic/IComponent.h"
#include "platform/Kernel.h"

namespace {

constexpr std::uint32_t kProbeSingletonId = 0x7A03;

int Fail(const char* what) {
  std::fprintf(stderr, "child: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  const std::wstring folder = plat::GetHostExecutableFolder();
  HMODULE module = plat::LoadLibraryW((folder + L"/GaxFact.dll").c_str());
  if (!module) return Fail("GaxFact.dll did not load");
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  if (!create) return Fail("no CreateComponent");
  auto* factory = static_cast<IComponentFactory*>(create(kComponentFactoryId, 0));
  auto* registry = static_cast<ISingletonRegistry*>(create(kSingletonRegistryId, 0));
  if (!factory || !registry) return Fail("no factory or registry");

  if (!factory->AddModule((folder + L"/GaxProbe.dll").c_str())) return Fail("GaxProbe.dll did not load");
  // An ini file that names no modules: only the probe is routed to.
  IComponent* singleton = factory->CreateComponent(kProbeSingletonId, L"/nonexistent/orvic-shutdown-child.ini");
  if (!singleton) return Fail("no singleton");
  registry->RegisterSingleton(kProbeSingletonId, singleton);
  if (factory->ReleaseComponent(singleton) == 0) singleton->Release(0);  // a singleton stays
  std::fputs("child: leaving\n", stderr);
  return 0;
}
