// The custom-draw element (component 861): an element with a size but no picture of its own.
// Each direct draw hands every registered listener the canvas, position, alpha and clip; each
// paint-record collection hands them the layer's cookie instead and appends the element's own
// 40-byte record, whose drawer draws nothing.
#pragma once

#include <cstdint>
#include <map>

#include "orvic/ICustomDrawElement.h"
#include "orvic/IDrawers.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

// The element's faces in their order: the custom-draw interface (with the component part)
// first, the element second.
struct ICustomDrawFaces : ICustomDrawElement, IVisualElement {
 protected:
  ~ICustomDrawFaces() = default;
};

class CCustomDrawElement final : public TVisualElementImpl<Orvic::ICustomDrawFaces, kCustomDrawElementId>,
                                 public IListenerRegistry {
 public:
  CCustomDrawElement() = default;
  ~CCustomDrawElement() override = default;
  CCustomDrawElement(const CCustomDrawElement&) = delete;
  CCustomDrawElement& operator=(const CCustomDrawElement&) = delete;

  // ICustomDrawElement
  void SetSize(int width, int height) override;
  void SetRecordValue(std::uint32_t value) override { m_nRecordValue = value; }
  IVisualElement* GetElement() override { return this; }
  IListenerRegistry* GetListenerRegistry() override { return this; }

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IListenerRegistry: the value is kept with the listener and never read.
  void AddListener(ICallbackBase* listener, std::uint32_t value) override;
  int RemoveListener(ICallbackBase* listener) override;

  // Inspection for tests.
  int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }
  // The value kept with listener; 0 when it is not registered.
  std::uint32_t GetListenerValue(ICallbackBase* listener) const;
  std::uint32_t GetRecordValue() const { return m_nRecordValue; }
  IRecordDrawer* GetRecordDrawer() const { return m_drawer.Get(); }

 private:
  using ListenerMap = std::map<ICallbackBase*, std::uint32_t, std::less<ICallbackBase*>,
                               Orvic::ModuleStdAllocator<std::pair<ICallbackBase* const, std::uint32_t>>>;

  // Calls every listener registered when the pass starts that is still registered when its
  // turn comes, in key order; a listener added during the pass waits for the next one.
  template <class TCall>
  void RunListenerPass(TCall call);

  ListenerMap m_listeners;
  std::uint32_t m_nRecordValue = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  TOrvicPtr<IRecordDrawer> m_drawer{nullptr, kCustomRecordDrawerId};
};

}  // namespace Orvic
