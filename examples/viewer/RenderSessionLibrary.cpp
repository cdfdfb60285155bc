// The steps of a render that speak to the UI library. The library is the one thing of the
// road a build may lack: without it the session reports its plan instead of rendering.
#include "HostSession.h"
#include "RenderSession.h"
#include "orvic/IMessageSink.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"

namespace OrvicViewer {

namespace {

// The message bag's keys, as the library's message sinks read them.
constexpr std::uint32_t kBagMessage = 0;
constexpr std::uint32_t kBagWParam = 1;
constexpr std::uint32_t kBagLParam = 2;
constexpr std::uint32_t kBagResult = 3;

}  // namespace

bool RenderSession::CreateLibrary() {
  m_library = m_host.Create(kUILibId);
  if (dynamic_cast<Orvic::IUILib*>(m_library) == nullptr) {
    ReleaseLibrary();
    return false;
  }
  m_bagComponent = m_host.Create(kPropertySetComponentId);
  m_bag = dynamic_cast<IPropertySet*>(m_bagComponent);
  return true;
}

bool RenderSession::ForwardToLibrary(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (m_sink == nullptr || m_bag == nullptr) return false;
  m_bag->SetInt(kBagMessage, static_cast<int>(msg));
  m_bag->SetDWord(kBagWParam, static_cast<DWORD_PTR>(wParam));
  m_bag->SetDWord(kBagLParam, static_cast<DWORD_PTR>(lParam));
  m_bag->SetDWord(kBagResult, 0);
  m_sink->OnMessage(m_bag);
  result = static_cast<LRESULT>(m_bag->GetDWord(kBagResult, 0));
  return true;
}

bool RenderSession::RestoreLayout() {
  // The library of this build has no restore operation on its host interface yet.
  return false;
}

void RenderSession::ReleaseLibrary() {
  m_sink = nullptr;
  m_bag = nullptr;
  if (m_bagComponent != nullptr) {
    m_host.Release(m_bagComponent);
    m_bagComponent = nullptr;
  }
  if (m_library == nullptr) return;
  m_host.Release(m_library);
  m_library = nullptr;
}

}  // namespace OrvicViewer
