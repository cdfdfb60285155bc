// orvic-event-signatures: orvic-viewer's render of a sample page (the same command line, the same
// modules, layout, scripts and replayed events), with every script call the controls make noted
// on standard output as "Script call <function> <signature>" before the page's script runs it.
// The control reference's event test compares those signatures with the descriptors.
#include <cstdio>
#include <string>

#include "HostSession.h"
#include "RenderSession.h"
#include "ViewerOptions.h"
#include "share/HostAllocatorSettings.h"
#include "share/SharedServiceHost.h"

namespace {

using namespace Orvic::Viewer;

// Passes every call on to the script host it stands before, after printing what was called.
class SignatureJournal final : public IScriptHost {
 public:
  explicit SignatureJournal(IScriptHost* inner) : m_inner(inner) {}
  int LoadScript(const char* path) override { return m_inner->LoadScript(path); }
  int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override {
    std::printf("Script call %s %s\n", name != nullptr ? name : "", signature != nullptr ? signature : "");
    return m_inner->CallFunction(name, signature, args, count);
  }
  UINT GetCodePage() override { return m_inner->GetCodePage(); }

 private:
  IScriptHost* m_inner;
};

}  // namespace

int main(int argc, char** argv) {
  Orvic::Host::ApplyHostAllocatorSettings();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  ViewerOptions options;
  std::string error;
  if (!ParseViewerOptions(argc, argv, options, error) || !options.RenderMode()) {
    std::fprintf(stderr, "orvic-event-signatures: %s\n%s", error.c_str(), ViewerUsage().c_str());
    return kExitUsage;
  }
  HostSession host;
  std::string failure;
  if (!host.Open(options.iniPath, options.logLevel, failure)) {
    std::fputs(failure.c_str(), stderr);
    return kExitFailure;
  }
  auto* services = dynamic_cast<Orvic::Host::CSharedServiceHost*>(Orvic::Host::CSharedServiceHost::FindPublished());
  if (services == nullptr || services->GetScriptHost() == nullptr) {
    std::fputs("orvic-event-signatures: no published script host\n", stderr);
    return kExitFailure;
  }
  IScriptHost* scripts = services->GetScriptHost();
  SignatureJournal journal(scripts);
  services->SetScriptHost(&journal);
  int status = kExitOk;
  {
    RenderSession render(host, options);
    status = render.Run();
  }
  services->SetScriptHost(scripts);
  host.Close();
  return status;
}
