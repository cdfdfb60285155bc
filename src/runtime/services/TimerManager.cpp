#include "runtime/services/TimerManager.h"

#include <limits>
#include <new>

#include "platform/User.h"
#include "runtime/services/WindowHost.h"

namespace Orvic {

namespace {

// Builds the module's manager while the module loads and shuts it down when it unloads. The
// manager lives in storage that no destructor touches, so owners that end during unload,
// after this object, still find a valid (empty) manager.
struct ModuleTimerManagerLifetime {
  ModuleTimerManagerLifetime() { TimerManager::Module(); }
  ~ModuleTimerManagerLifetime() { TimerManager::Module().Shutdown(); }
  ModuleTimerManagerLifetime(const ModuleTimerManagerLifetime&) = delete;
  ModuleTimerManagerLifetime& operator=(const ModuleTimerManagerLifetime&) = delete;
};
ModuleTimerManagerLifetime g_moduleTimerManagerLifetime;

}  // namespace

TimerManager& TimerManager::Module() {
  alignas(TimerManager) static unsigned char storage[sizeof(TimerManager)];
  static TimerManager* const manager = new (storage) TimerManager();
  return *manager;
}

TimerManager::~TimerManager() { ReleaseAll(); }

void TimerManager::Shutdown() {
  m_bShutDown = true;
  ReleaseAll();
}

void TimerManager::ReleaseAll() {
  if (plat::IsWindow(m_hWnd)) {
    for (const auto& owner : m_owners) {
      for (const auto& timer : owner.second) plat::KillTimer(m_hWnd, timer.first);
    }
  }
  m_owners.clear();
  // Cleared before the host goes: the destruction messages of its window must find the
  // manager consistent.
  WindowHost* host = m_pWindowHost;
  m_pWindowHost = nullptr;
  WindowHost::DeleteDirect(host);
  m_hWnd = nullptr;
}

std::uint32_t TimerManager::TakeTimerId() {
  const std::uint32_t id = m_nNextTimerId;
  ++m_nNextTimerId;
  if (m_nNextTimerId == 0) m_nNextTimerId = 1;
  return id;
}

int TimerManager::EnsureWindow() {
  if (m_pWindowHost != nullptr) return 0;
  if (!m_trace) m_trace.emplace(kTimerComponentId);
  // Made directly, not through the factory: the manager's own host never shows up among the
  // module's live components.
  m_pWindowHost = new WindowHost();
  if (m_pWindowHost == nullptr) return 0;
  return m_pWindowHost->CreateMessageWindow(&m_hWnd, this);
}

std::uint32_t TimerManager::SetTimer(TimerOwner owner, std::uint32_t elapse, DWORD_PTR param, ITimerSink* sink) {
  if (m_bShutDown) return 0;
  if (m_pWindowHost == nullptr || m_hWnd == nullptr) EnsureWindow();
  if (!plat::IsWindow(m_hWnd)) return 0;
  const std::uint32_t id = TakeTimerId();
  if (plat::SetTimer(m_hWnd, id, elapse, nullptr) == 0) return 0;
  try {
    m_owners[owner][id] = TimerEntry{param, sink};
  } catch (const std::bad_alloc&) {
    // A timer that cannot be filed could never be killed by its owner.
    plat::KillTimer(m_hWnd, id);
    return 0;
  }
  return id;
}

int TimerManager::ResetTimer(TimerOwner owner, std::uint32_t timerId, std::uint32_t elapse) {
  const auto found = m_owners.find(owner);
  if (found == m_owners.end() || found->second.count(timerId) == 0) return 0;
  return plat::SetTimer(m_hWnd, timerId, elapse, nullptr) != 0 ? 1 : 0;
}

void TimerManager::KillTimer(TimerOwner owner, std::uint32_t timerId) {
  const auto found = m_owners.find(owner);
  if (found == m_owners.end()) return;
  if (found->second.erase(timerId) != 0) plat::KillTimer(m_hWnd, timerId);
}

void TimerManager::KillAllTimers(TimerOwner owner) {
  const auto found = m_owners.find(owner);
  if (found == m_owners.end()) return;
  for (const auto& timer : found->second) plat::KillTimer(m_hWnd, timer.first);
  m_owners.erase(found);
}

void TimerManager::ReleaseHostIfIdle() {
  if (!m_owners.empty() || m_pWindowHost == nullptr) return;
  // The hidden-window field keeps its stale handle; the next SetTimer makes a new host
  // because the host is gone.
  WindowHost* host = m_pWindowHost;
  m_pWindowHost = nullptr;
  WindowHost::DeleteDirect(host);
}

int TimerManager::OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (window != m_hWnd || message != plat::WM_TIMER) return 0;
  if (wParam > std::numeric_limits<std::uint32_t>::max()) return 0;
  const auto timerId = static_cast<std::uint32_t>(wParam);
  for (const auto& owner : m_owners) {
    const auto found = owner.second.find(timerId);
    if (found == owner.second.end()) continue;
    // Copied out: the sink may kill timers, end its owner or end the host during the call,
    // and nothing here is touched once it returns.
    const TimerEntry entry = found->second;
    if (entry.sink != nullptr) entry.sink->OnTimer(timerId, entry.param);
    return 0;
  }
  return 0;
}

std::size_t TimerManager::GetTimerCount(TimerOwner owner) const {
  const auto found = m_owners.find(owner);
  return found == m_owners.end() ? 0 : found->second.size();
}

}  // namespace Orvic
