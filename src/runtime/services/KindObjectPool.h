// The object pool (component 342, a singleton): makes objects of two kinds through the
// component factory and keeps each one until it is released or the pool ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "orvic/IImplementationSelectors.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class KindObjectPool final : public TComponentImpl<IKindObjectPool, kKindObjectPoolId> {
 public:
  // The kinds the pool makes.
  static constexpr int kEditTextKind = kEditTextModelKind;
  static constexpr int kRichTextKind = kRichTextModelKind;

  KindObjectPool() = default;
  ~KindObjectPool() override = default;
  KindObjectPool(const KindObjectPool&) = delete;
  KindObjectPool& operator=(const KindObjectPool&) = delete;

  ITextModelBase* CreateObject(int kind) override;
  void ReleaseObject(ITextModelBase* object) override;

  // Releases every object still kept.
  void Uninit() override;

  // The component id the pool makes for kind, or 0 for a kind it does not make.
  static std::uint32_t FindKindId(int kind);
  // Inspection: the number of objects kept.
  std::size_t GetObjectCount() const { return m_objects.size(); }

 private:
  using ObjectMap = std::map<ITextModelBase*, std::pair<ITextModelBase*, IComponent*>, std::less<>,
                             Orvic::ModuleStdAllocator<std::pair<ITextModelBase* const, std::pair<ITextModelBase*, IComponent*>>>>;

  TraceContext m_trace{kKindObjectPoolId};
  ObjectMap m_objects;
};

}  // namespace Orvic
