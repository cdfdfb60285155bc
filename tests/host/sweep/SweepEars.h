// What the sweep hears a page with, in one object: the hook on the page's root, the listener it
// registers on controls, and the script host and logger in front of the real ones. The logger
// passes every line on, except while the sweep probes a control: it then counts them. The
// script functions
// whose names start with "PageSweep_" are the sweep's own (bound by its layouts and to the
// controls): the real script host never sees them, and they answer 0, as a missing function
// does, so that a control goes on as without a binding. Each ear hands what it hears to the
// sweep; none acts by itself.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "orvic/SharedServices.h"

namespace OrvicTest::Sweep {

constexpr const char* kOwnFunctionPrefix = "PageSweep_";

class SweepEars final : public IControlEventSink, public IControlEventListener, public IScriptHost, public ILogger {
 public:
  SweepEars(IScriptHost* scripts, ILogger* logger) : m_scripts(scripts), m_logger(logger) {}

  // The hook.
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    if (onHook) onHook(controlId, set);
  }
  // The listener.
  void OnEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) override {
    if (onListener) onListener(controlId, eventKey, set);
  }
  // The script host: the page's functions run first, then the sweep hears the call.
  int LoadScript(const char* path) override { return m_scripts->LoadScript(path); }
  int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override {
    if (name == nullptr) return m_scripts->CallFunction(name, signature, args, count);
    if (std::strncmp(name, kOwnFunctionPrefix, std::strlen(kOwnFunctionPrefix)) == 0) {
      if (onOwnCall) onOwnCall(name, args, count);
      return 0;
    }
    const int ran = m_scripts->CallFunction(name, signature, args, count);
    if (onPageCall) onPageCall(name);
    return ran;
  }
  UINT GetCodePage() override { return m_scripts->GetCodePage(); }
  // The logger.
  void Log(const wchar_t* text, int level) override {
    if (m_probing) {
      ++m_probed;
    } else if (m_logger != nullptr) {
      m_logger->Log(text, level);
    }
  }
  BOOL WantsLevel(int level) override { return m_probing || (m_logger != nullptr && m_logger->WantsLevel(level) != 0); }
  // Starts counting the lines logged instead of passing them on; when it stops, the lines counted.
  int Probe(bool start) {
    m_probing = start;
    const int probed = m_probed;
    m_probed = 0;
    return probed;
  }

  std::function<void(int, IPropertySet*)> onHook;
  std::function<void(int, std::uint32_t, IPropertySet*)> onListener;
  std::function<void(const std::string&)> onPageCall;
  std::function<void(const std::string&, const ScriptArg*, std::size_t)> onOwnCall;

 private:
  IScriptHost* m_scripts;
  ILogger* m_logger;
  bool m_probing = false;
  int m_probed = 0;
};

}  // namespace OrvicTest::Sweep
