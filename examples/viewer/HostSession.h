// The modules of the viewer's process: the published shared service host, the factory module
// named by the ini file and the modules it routes creations to. Every step is reported on
// standard output as it happens.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/IComponent.h"

struct IScriptHost;

namespace Orvic::Viewer {

class HostSession {
 public:
  HostSession() = default;
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Publishes the service host, loads the factory through the ini file and hands it the ini's
  // modules. False with the failure line (newline-terminated) when a step fails.
  bool Open(const std::wstring& iniPath, int logLevel, std::string& failure);

  // A component made by the factory with the session's ini file; null when no module offers
  // it. The caller gives it back through Release.
  IComponent* Create(std::uint32_t componentId);
  // Gives a component back to the factory (or releases it itself when the factory did not
  // make it).
  void Release(IComponent* component);

  // Releases the registered singletons and unpublishes the service host; reports what is
  // still alive. Runs once; the destructor calls it when the owner did not.
  void Close();

  IComponentFactory* Factory() const { return m_factory; }
  IScriptHost* Scripts() const;
  const std::wstring& IniPath() const { return m_iniPath; }

 private:
  std::wstring m_iniPath;
  IComponentFactory* m_factory = nullptr;
  bool m_published = false;
};

}  // namespace Orvic::Viewer
