// A small module that the factory tests route to: a plain component, an id whose creation
// always fails and a singleton; it counts its live components and, when the environment asks
// for it, reports at unload how many are still alive (as a product module's leak report would).
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "orvic/IComponent.h"

namespace {

constexpr std::uint32_t kProbeComponentId = 0x7A01;
constexpr std::uint32_t kProbeFailingId = 0x7A02;
constexpr std::uint32_t kProbeSingletonId = 0x7A03;
constexpr std::uint32_t kProbeIds[] = {kProbeComponentId, kProbeFailingId, kProbeSingletonId};

std::atomic<int> g_live{0};
std::atomic<std::uint32_t> g_lastCreatorId{0xFFFFFFFF};

class CProbeComponent final : public IComponent {
 public:
  std::uint32_t GetComponentId() override { return kProbeComponentId; }
  int GetVersion() override { return 1; }
  void Release(int) override {
    --g_live;
    delete this;
  }
  int GetTag() override { return m_tag; }
  void SetTag(int tag) override { m_tag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

 private:
  int m_tag = 0;
};

// Ignores an unforced release, as a product singleton does.
class CProbeSingleton final : public IComponent {
 public:
  std::uint32_t GetComponentId() override { return kProbeSingletonId; }
  int GetVersion() override { return 1; }
  void Release(int force) override;
  int GetTag() override { return 0; }
  void SetTag(int) override {}
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}
};

CProbeSingleton* g_singleton = nullptr;

void CProbeSingleton::Release(int force) {
  if (!force) return;
  std::fputs("probe: singleton released\n", stderr);
  g_singleton = nullptr;
  --g_live;
  delete this;
}

// Registered when the module loads, like the static objects of a product module.
struct UnloadReport {
  ~UnloadReport() {
    if (std::getenv("ORVIC_PROBE_UNLOAD_REPORT")) std::fprintf(stderr, "probe: unload with %d live\n", g_live.load());
  }
} g_unloadReport;

}  // namespace

extern "C" __attribute__((visibility("default"))) IComponent* CreateComponent(std::uint32_t componentId,
                                                                              std::uint32_t creatorId) {
  g_lastCreatorId = creatorId;
  if (componentId == kProbeSingletonId) {
    if (!g_singleton) {
      g_singleton = new CProbeSingleton();
      ++g_live;
    }
    return g_singleton;
  }
  if (componentId != kProbeComponentId) return nullptr;
  ++g_live;
  return new CProbeComponent();
}

extern "C" __attribute__((visibility("default"))) std::uint32_t ListComponentIds(std::uint32_t* ids, int capacity) {
  constexpr int count = static_cast<int>(sizeof kProbeIds / sizeof kProbeIds[0]);
  for (int i = 0; ids && i < capacity && i < count; ++i) ids[i] = kProbeIds[i];
  return count;
}

// Components created and not yet released.
extern "C" __attribute__((visibility("default"))) int ProbeLiveCount() { return g_live; }

// The creator id of the last CreateComponent call.
extern "C" __attribute__((visibility("default"))) std::uint32_t ProbeLastCreatorId() { return g_lastCreatorId; }
