/*
 * Builds one default host for the process on first use and lets a test put its own host under the
 * same published name. EnsureSharedServices publishes the default only when that name is free, so
 * a scoped host stays in place.
 */
#include "TestServices.h"

#include "platform/Kernel.h"

namespace OrvicTest {

namespace {

struct DefaultServices {
  RecordingScriptHost scriptHost;
  Orvic::Host::CSharedServiceHost host;
  DefaultServices() { host.SetScriptHost(&scriptHost); }
};

// Never destroyed: module unload code may still reach the host after static destructors ran.
DefaultServices& Defaults() {
  static DefaultServices* defaults = new DefaultServices();
  return *defaults;
}

}  // namespace

Orvic::Host::CSharedServiceHost& DefaultSharedServices() { return Defaults().host; }

RecordingScriptHost& DefaultRecordingScriptHost() { return Defaults().scriptHost; }

ISharedServiceHost* EnsureSharedServices() {
  if (ISharedServiceHost* published = Orvic::Host::CSharedServiceHost::FindPublished()) return published;
  Defaults().host.Publish();
  return Orvic::Host::CSharedServiceHost::FindPublished();
}

ScopedSharedServices::ScopedSharedServices() {
  m_host.SetScriptHost(&m_scriptHost);
  m_previous = Orvic::Host::CSharedServiceHost::FindPublished();
  // The old publication must give up the name before m_host can take it.
  if (m_previous) plat::RemoveNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str());
  m_host.Publish();
}

ScopedSharedServices::~ScopedSharedServices() {
  // Reverse order of the constructor: m_host leaves the name before m_previous returns to it.
  m_host.Unpublish();
  if (m_previous) plat::PublishNamedObject(Orvic::Host::CSharedServiceHost::GetPublishedName().c_str(), m_previous);
}

}  // namespace OrvicTest
