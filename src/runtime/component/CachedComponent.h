// One component of another module that a service makes by id on first need and keeps: the
// selectors' drawing components, image engine and font engines. A creation that gives nothing
// keeps nothing, so the next request asks the factory again.
#pragma once

#include <cstdint>

#include "runtime/component/FactoryClient.h"

namespace Orvic {

template <class T>
class TCachedComponent {
 public:
  TCachedComponent() = default;
  // Gives a component still held back through the factory.
  ~TCachedComponent() { Release(); }
  TCachedComponent(const TCachedComponent&) = delete;
  TCachedComponent& operator=(const TCachedComponent&) = delete;

  // The component held now, or null.
  T* Get() const { return m_pReference != nullptr ? m_pReference->Get() : nullptr; }

  // The component held now, else the component of componentId made through the factory with
  // the configured ini-file name and kept; null (nothing kept) when the factory makes nothing.
  T* GetOrCreate(std::uint32_t componentId) {
    if (T* held = Get()) return held;
    auto* reference = new TOrvicPtr<T>(nullptr, componentId);
    if (reference == nullptr) return nullptr;
    if (!*reference) {
      delete reference;
      return nullptr;
    }
    m_pReference = reference;
    return reference->Get();
  }

  // Gives the component back through the factory (Release(0) when the factory leaves it to
  // the caller) and holds nothing afterwards.
  void Release() {
    delete m_pReference;
    m_pReference = nullptr;
  }

  // Forgets the component without releasing it: it lives on, owned by nobody here.
  void Abandon() {
    if (m_pReference == nullptr) return;
    m_pReference->Detach();
    delete m_pReference;
    m_pReference = nullptr;
  }

 private:
  TOrvicPtr<T>* m_pReference = nullptr;
};

}  // namespace Orvic
