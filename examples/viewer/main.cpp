// orvic-viewer: the sample host program. It publishes the shared service host, finds the
// factory module through "Orvic.ini" and then either renders a skin's layout to PNG files
// (`orvic-viewer <resource-root> [layout]`) or creates one component by id, reports it and
// releases it again. Progress goes to standard output; failures to standard error.
#include <cstdio>
#include <string>

#include "HostSession.h"
#include "RenderSession.h"
#include "ViewerOptions.h"
#include "orvic/IComponent.h"
#include "platform/Kernel.h"
#include "share/HostAllocatorSettings.h"
#include "share/SharedServiceHost.h"

namespace {

using namespace Orvic::Viewer;

constexpr const char* kScriptStartFunction = "OnViewerStart";


// Runs the sample script's start function when the script exists; a failing script is logged
// by the script host and does not stop the program.
void RunStartScript(IScriptHost& scripts, const std::wstring& scriptPath, IComponentFactory* factory,
                    std::uint32_t componentId) {
  if (!plat::FileExists(scriptPath)) return;
  std::string path = plat::WideToUtf8(scriptPath);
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

// Creates the component, creates it a second time to show whether it is a shared instance, runs
// the start script with it, releases it.
int RunComponent(HostSession& host, const ViewerOptions& options) {
  IComponent* component = host.Create(options.componentId);
  if (!component) {
    std::fprintf(stderr, "[Orvic_Error] CreateComponent(ComponentId=%u) return null.\n", options.componentId);
    return kExitFailure;
  }
  std::printf("Created component %u (it reports id %u, version %d)\n", options.componentId,
              component->GetComponentId(), component->GetVersion());
  // A shared instance answers itself again; every other component a new object.
  IComponent* again = host.Create(options.componentId);
  if (again == component) {
    std::printf("A second creation answers the same object (a shared instance)\n");
  } else if (again != nullptr) {
    std::printf("A second creation answers a new object\n");
    host.Release(again);
  } else {
    std::fprintf(stderr, "[Orvic_Error] CreateComponent(ComponentId=%u) return null.\n", options.componentId);
  }
  if (IScriptHost* scripts = host.Scripts()) {
    RunStartScript(*scripts, options.scriptPath, host.Factory(), options.componentId);
  }
  host.Release(component);
  std::printf("Released component %u\n", options.componentId);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any module allocates: freed layout trees stay with the process for the next load.
  Orvic::Host::ApplyHostAllocatorSettings();
  // Progress and failure lines interleave in the order they happen, also through a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  ViewerOptions options;
  std::string error;
  if (!ParseViewerOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "orvic-viewer: %s\n%s", error.c_str(), ViewerUsage().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(ViewerUsage().c_str(), stdout);
    return kExitOk;
  }

  HostSession host;
  std::string failure;
  if (!host.Open(options.iniPath, options.logLevel, failure)) {
    std::fputs(failure.c_str(), stderr);
    return kExitFailure;
  }
  int status = kExitOk;
  if (options.RenderMode()) {
    RenderSession render(host, options);
    status = render.Run();
  } else {
    status = RunComponent(host, options);
  }
  host.Close();
  if (status == kExitOk) std::printf("Done\n");
  return status;
}
