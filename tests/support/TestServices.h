// The shared service host as product tests need it: one process-wide default publication, and
// a scoped replacement for tests that want services of their own.
#pragma once

#include "RecordingScriptHost.h"
#include "share/SharedServiceHost.h"

namespace OrvicTest {

// The process-wide default host: heap allocator, recording logger (no echo), memory file system,
// cursor host, recording sound player and a RecordingScriptHost. It lives until the process ends
// (modules may free memory through it from their unload code).
Orvic::Host::CSharedServiceHost& DefaultSharedServices();
// The script host of the default host.
RecordingScriptHost& DefaultRecordingScriptHost();
// Publishes the default host when nothing is published for the process; answers the host that
// is published now (the default one, or the one a test or host published).
ISharedServiceHost* EnsureSharedServices();

// Publishes a fresh host for one test (the same defaults, its own instances) in place of
// whatever was published, and restores the previous publication when it ends. Choose services
// with Host().SetAllocator(...) and the like. A module that cached the previous host keeps it.
class ScopedSharedServices {
 public:
  ScopedSharedServices();
  ~ScopedSharedServices();
  ScopedSharedServices(const ScopedSharedServices&) = delete;
  ScopedSharedServices& operator=(const ScopedSharedServices&) = delete;

  Orvic::Host::CSharedServiceHost& Host() { return m_host; }
  RecordingScriptHost& ScriptHost() { return m_scriptHost; }
  Orvic::Host::CConsoleLogger& Logger() { return m_host.DefaultLogger(); }
  Orvic::Host::CHeapAllocator& Allocator() { return m_host.DefaultAllocator(); }
  Orvic::Host::CMemoryFileSystem& FileSystem() { return m_host.DefaultFileSystem(); }

 private:
  RecordingScriptHost m_scriptHost;
  Orvic::Host::CSharedServiceHost m_host;  // destroyed first: it hands out m_scriptHost
  ISharedServiceHost* m_previous = nullptr;
};

}  // namespace OrvicTest
