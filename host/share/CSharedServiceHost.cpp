/*
 * Hands out the service pointers now set and publishes the host as a named object, found again by
 * a name built from the process id. Publish, Unpublish and IsPublished keep no flag: each asks
 * FindPublished what the name holds at that moment.
 */
#include "share/CSharedServiceHost.h"

#include "platform/Kernel.h"

namespace Orvic::Host {

CSharedServiceHost::CSharedServiceHost() = default;

// Runs before the default services are destroyed, so the name does not lead to a dead host.
CSharedServiceHost::~CSharedServiceHost() { Unpublish(); }

ILogger* CSharedServiceHost::GetLogger() { return m_logger; }
IScriptHost* CSharedServiceHost::GetScriptHost() { return m_scriptHost; }
IVirtualFileSystem* CSharedServiceHost::GetFileSystem() { return m_fileSystem; }
IProcessAllocator* CSharedServiceHost::GetAllocator() { return m_allocator; }
ICursorHost* CSharedServiceHost::GetCursorHost() { return m_cursorHost; }
ISoundPlayer* CSharedServiceHost::GetSoundPlayer() { return m_soundPlayer; }

void CSharedServiceHost::SetLogger(ILogger* logger) {
  m_logger = logger;
  // The default script host keeps its own logger pointer and would otherwise go on writing to the
  // previous logger.
  m_defaultScriptHost.SetLogger(logger);
}
void CSharedServiceHost::SetScriptHost(IScriptHost* scriptHost) { m_scriptHost = scriptHost; }
void CSharedServiceHost::SetFileSystem(IVirtualFileSystem* fileSystem) { m_fileSystem = fileSystem; }
void CSharedServiceHost::SetAllocator(IProcessAllocator* allocator) { m_allocator = allocator; }
void CSharedServiceHost::SetCursorHost(ICursorHost* cursorHost) { m_cursorHost = cursorHost; }
void CSharedServiceHost::SetSoundPlayer(ISoundPlayer* soundPlayer) { m_soundPlayer = soundPlayer; }

bool CSharedServiceHost::Publish() {
  if (IsPublished()) return true;
  // FindPublished casts the stored untyped pointer back to ISharedServiceHost, so exactly that
  // interface pointer must go in.
  ISharedServiceHost* self = this;
  return plat::PublishNamedObject(GetPublishedName().c_str(), self) != FALSE;
}

bool CSharedServiceHost::Unpublish() {
  // Another host's publication under the same name stays in place.
  if (!IsPublished()) return false;
  return plat::RemoveNamedObject(GetPublishedName().c_str()) != FALSE;
}

bool CSharedServiceHost::IsPublished() const {
  const ISharedServiceHost* self = this;
  return FindPublished() == self;
}

std::wstring CSharedServiceHost::GetPublishedName() {
  return std::to_wstring(plat::GetCurrentProcessId()) + kSharedServiceNameSuffix;
}

ISharedServiceHost* CSharedServiceHost::FindPublished() {
  return static_cast<ISharedServiceHost*>(plat::FindNamedObject(GetPublishedName().c_str()));
}

}  // namespace Orvic::Host
