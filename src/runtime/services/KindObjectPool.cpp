#include "runtime/services/KindObjectPool.h"

#include "runtime/component/FactoryClient.h"

namespace Orvic {

std::uint32_t KindObjectPool::FindKindId(int kind) {
  switch (kind) {
    case kEditTextKind:
      return kPooledEditTextModelId;
    case kRichTextKind:
      return kPooledRichTextModelId;
    default:
      return 0;
  }
}

ITextModelBase* KindObjectPool::CreateObject(int kind) {
  const std::uint32_t componentId = FindKindId(kind);
  if (componentId == 0) return nullptr;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  TOrvicPtr<IComponent> reference(nullptr, componentId);
  // An object that is not a model goes straight back to the factory with the reference.
  auto* object = CachedDynamicCast<ITextModelBase>(reference.Get());
  if (object == nullptr) return nullptr;
  IComponent* component = reference.Detach();
  m_objects[object] = {object, component};
  return object;
}

void KindObjectPool::ReleaseObject(ITextModelBase* object) {
  const auto found = m_objects.find(object);
  if (found == m_objects.end()) return;
  IComponent* component = found->second.second;
  // Forget the entry before the object ends, so that nothing can find it half-released.
  m_objects.erase(found);
  // Made through the factory, given back through it: its count of live components stays true.
  Orvic::ReleaseThroughFactory(component);
}

void KindObjectPool::Uninit() {
  ObjectMap objects;
  objects.swap(m_objects);
  for (const auto& [object, entry] : objects) Orvic::ReleaseThroughFactory(entry.second);
}

}  // namespace Orvic
