// orvic-viewer: the sample host program. It publishes the shared service host, finds the
// factory module through "Orvic.ini", creates a component by id through the factory, releases
// everything again and reports each step on standard output; failures go to standard error.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>

#include "factory/FactoryIni.h"
#include "orvic/IComponent.h"
#include "platform/Kernel.h"
#include "share/HostAllocatorSettings.h"
#include "share/SharedServiceHost.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// The UI configuration of the product module: creating it reads "config\uiconfig.xml" beside the program.
constexpr std::uint32_t kDefaultComponentId = 771;
constexpr const wchar_t* kSampleScript = L"scripts/viewer.lua";
constexpr const char* kScriptStartFunction = "OnViewerStart";

struct Options {
  std::wstring iniPath;
  std::wstring scriptPath;
  std::uint32_t componentId = kDefaultComponentId;
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: orvic-viewer [--ini <file>] [--component <id>] [--script <file.lua>]\n"
               "  --ini        the ini file naming the factory module (default: Orvic.ini beside the program)\n"
               "  --component  the component id to create and release (default: %u)\n"
               "  --script     a Lua script whose OnViewerStart(object, id) runs once (default: %ls)\n",
               kDefaultComponentId, kSampleScript);
}

std::string Utf8(const std::wstring& text) { return plat::WideToUtf8(text); }

std::wstring Absolute(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return plat::Utf8ToWide(ec ? path : p.string());
}

bool ParseComponentId(const char* text, std::uint32_t& id) {
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 0);
  if (!*text || *end || value == 0 || value > 0xFFFFFFFFul) return false;
  id = static_cast<std::uint32_t>(value);
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--ini" && hasValue) {
      options.iniPath = Absolute(argv[++i]);
    } else if (arg == "--script" && hasValue) {
      options.scriptPath = Absolute(argv[++i]);
    } else if (arg == "--component" && hasValue) {
      if (!ParseComponentId(argv[++i], options.componentId)) return false;
    } else {
      return false;
    }
  }
  std::wstring folder = plat::GetHostExecutableFolder();
  if (options.iniPath.empty()) options.iniPath = folder + L"/" + OrvicHost::kDefaultIniName;
  if (options.scriptPath.empty()) options.scriptPath = folder + L"/" + kSampleScript;
  return true;
}

// Hands the modules named under "[Factory]" "Modules" to the factory and reports each; a module
// that cannot be routed to is reported and skipped.
void AddIniModules(IComponentFactory& factory, const std::wstring& iniPath) {
  for (const std::wstring& module : OrvicHost::ReadFactoryModules(iniPath)) {
    if (factory.AddModule(module.c_str())) {
      std::printf("Loaded module %s through the factory\n", Utf8(module).c_str());
    } else {
      std::printf("Module %s is not routed to: it cannot be loaded or lacks CreateComponent/ListComponentIds\n",
                  Utf8(module).c_str());
    }
  }
}

// Runs the sample script's start function when the script exists; a failing script is logged
// by the script host and does not stop the program.
void RunStartScript(IScriptHost& scripts, const std::wstring& scriptPath, IComponentFactory* factory,
                    std::uint32_t componentId) {
  if (!plat::FileExists(scriptPath)) return;
  std::string path = Utf8(scriptPath);
  if (!scripts.LoadScript(path.c_str())) {
    std::printf("Script %s did not load\n", path.c_str());
    return;
  }
  ScriptObjectArg object;
  object.pObject = factory;
  std::snprintf(object.szTypeName, sizeof object.szTypeName, "IComponentFactory");
  int answer = 0;
  const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(componentId), ScriptArg::OutBool(&answer)};
  if (scripts.CallFunction(kScriptStartFunction, "oi>b", args, 3)) {
    std::printf("Script %s: %s answered %s\n", path.c_str(), kScriptStartFunction, answer ? "true" : "false");
  }
}

// Reports a failure line on standard error and answers the failure exit code.
int Fail(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any module allocates: freed layout trees stay with the process for the next load.
  OrvicHost::ApplyHostAllocatorSettings();
  // Progress and failure lines interleave in the order they happen, also through a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    PrintUsage();
    return kExitUsage;
  }

  // The service host must outlive every module: their unload code may still free memory
  // through its allocator, so it is never destroyed.
  static auto* services = new OrvicHost::CSharedServiceHost();
  services->DefaultLogger().SetEcho(true);
  if (!services->Publish()) return Fail("orvic-viewer: cannot publish the shared service host\n");
  std::printf("Published shared service host %s\n", Utf8(OrvicHost::CSharedServiceHost::GetPublishedName()).c_str());

  std::printf("Ini file %s%s\n", Utf8(options.iniPath).c_str(),
              plat::FileExists(options.iniPath) ? "" : " (not found: defaults apply)");
  std::wstring modulePath = OrvicHost::ReadFactoryModulePath(options.iniPath);
  HMODULE module = modulePath.empty() ? nullptr : plat::LoadLibraryW(modulePath.c_str());
  if (!module) return Fail("[Orvic_Error] Load GaxFact.dll Fail.\n");
  std::printf("Loaded factory module %s (%s)\n", Utf8(modulePath).c_str(),
              plat::MapModulePath(modulePath).c_str());

  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  if (!create) return Fail("[Orvic_Error] Can't find CreateComponent().\n");
  auto* factory = static_cast<IComponentFactory*>(create(kComponentFactoryId, 0));
  if (!factory) return Fail("[Orvic_Error] Create ComponentFactory in GaxFact.dll Fail\n");
  std::printf("Created the component factory (component %u)\n", kComponentFactoryId);
  AddIniModules(*factory, options.iniPath);

  IComponent* component = factory->CreateComponent(options.componentId, options.iniPath.c_str());
  if (!component) {
    factory->ReleaseSingletons();
    return Fail("[Orvic_Error] CreateComponent(ComponentId=" + std::to_string(options.componentId) + ") return null.\n");
  }
  std::printf("Created component %u (it reports id %u, version %d)\n", options.componentId,
              component->GetComponentId(), component->GetVersion());

  if (IScriptHost* scripts = services->GetScriptHost()) {
    RunStartScript(*scripts, options.scriptPath, factory, options.componentId);
  }

  if (factory->ReleaseComponent(component) == 0) component->Release(0);
  std::printf("Released component %u\n", options.componentId);
  int singletons = factory->ReleaseSingletons();
  std::printf("Released %d singleton(s); %d component(s) still live\n", singletons, factory->GetLiveCount());
  services->Unpublish();
  std::printf("Done\n");
  return kExitOk;
}
