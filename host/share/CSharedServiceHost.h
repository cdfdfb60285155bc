// The process-wide service object of the stand-in host. A default-constructed host holds its
// own default services (a recording logger, the Lua script host, a memory file system, the heap
// allocator, a cursor host and a recording sound player); each can be replaced, or removed with
// null, through its setter. Publish() makes the host findable under "<pid>ZUB_Share_Mem".
#pragma once

#include <string>

#include "orvic/SharedServices.h"
#include "share/CConsoleLogger.h"
#include "share/CCursorHost.h"
#include "share/CHeapAllocator.h"
#include "share/CLuaScriptHost.h"
#include "share/CMemoryFileSystem.h"
#include "share/CRecordingSoundPlayer.h"

namespace Orvic::Host {

class CSharedServiceHost final : public ISharedServiceHost {
 public:
  CSharedServiceHost();
  // Withdraws the publication when it is still this host's.
  ~CSharedServiceHost();
  CSharedServiceHost(const CSharedServiceHost&) = delete;
  CSharedServiceHost& operator=(const CSharedServiceHost&) = delete;

  // ISharedServiceHost: each answers the service now set, or null. The host or the caller of
  // the setter owns it.
  ILogger* GetLogger() override;
  IScriptHost* GetScriptHost() override;
  IVirtualFileSystem* GetFileSystem() override;
  IProcessAllocator* GetAllocator() override;
  ICursorHost* GetCursorHost() override;
  ISoundPlayer* GetSoundPlayer() override;

  // Setters take services the caller owns and keeps alive while the host hands them out; null
  // removes the service. The default Lua script host follows the logger set here.
  void SetLogger(ILogger* logger);
  void SetScriptHost(IScriptHost* scriptHost);
  void SetFileSystem(IVirtualFileSystem* fileSystem);
  void SetAllocator(IProcessAllocator* allocator);
  void SetCursorHost(ICursorHost* cursorHost);
  void SetSoundPlayer(ISoundPlayer* soundPlayer);

  // The host's own default services, for hosts and tests to configure and inspect.
  CConsoleLogger& DefaultLogger() { return m_defaultLogger; }
  CLuaScriptHost& DefaultScriptHost() { return m_defaultScriptHost; }
  CMemoryFileSystem& DefaultFileSystem() { return m_defaultFileSystem; }
  CHeapAllocator& DefaultAllocator() { return m_defaultAllocator; }
  CCursorHost& DefaultCursorHost() { return m_defaultCursorHost; }
  CRecordingSoundPlayer& DefaultSoundPlayer() { return m_defaultSoundPlayer; }

  // Publishes this host under the process's name; false when another object holds the name.
  bool Publish();
  // Withdraws the publication; false when the name does not hold this host.
  bool Unpublish();
  bool IsPublished() const;

  // "<pid>ZUB_Share_Mem" for the calling process.
  static std::wstring GetPublishedName();
  // The service object published for this process, or null.
  static ISharedServiceHost* FindPublished();

 private:
  CConsoleLogger m_defaultLogger;
  CLuaScriptHost m_defaultScriptHost{&m_defaultLogger};
  CMemoryFileSystem m_defaultFileSystem;
  CHeapAllocator m_defaultAllocator;
  CCursorHost m_defaultCursorHost;
  CRecordingSoundPlayer m_defaultSoundPlayer;

  ILogger* m_logger = &m_defaultLogger;
  IScriptHost* m_scriptHost = &m_defaultScriptHost;
  IVirtualFileSystem* m_fileSystem = &m_defaultFileSystem;
  IProcessAllocator* m_allocator = &m_defaultAllocator;
  ICursorHost* m_cursorHost = &m_defaultCursorHost;
  ISoundPlayer* m_soundPlayer = &m_defaultSoundPlayer;
};

}  // namespace Orvic::Host
