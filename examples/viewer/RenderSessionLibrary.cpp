// The steps of a render that speak to the UI library. The library is the one thing of the
// road a build may lack: without it the session reports its plan instead of rendering.
#include "HostSession.h"
#include "RenderSession.h"
#include "orvic/IUILib.h"

namespace OrvicViewer {

bool RenderSession::CreateLibrary() {
  m_library = m_host.Create(kUILibId);
  return dynamic_cast<Orvic::IUILib*>(m_library) != nullptr;
}

bool RenderSession::RestoreLayout() {
  // The library of this build has no restore operation on its host interface yet.
  return false;
}

void RenderSession::ReleaseLibrary() {
  if (m_library == nullptr) return;
  m_host.Release(m_library);
  m_library = nullptr;
}

}  // namespace OrvicViewer
