// The custom-draw element (component 861): a drawable element with a size but no picture of
// its own, whose registered listeners draw whatever it shows each time it is drawn.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

struct IVisualElement;
namespace Orvic {
struct IPellCanvas;
}

constexpr std::uint32_t kCustomDrawElementId = 861;

// What the element hands its listeners, by value, each time it is drawn. When the scene
// collects paint records instead of drawing, the layer's cookie travels in the canvas slot.
struct CustomDrawRecord {
  Orvic::IPellCanvas* canvas = nullptr;
  std::int32_t x = 0;
  std::int32_t y = 0;
  BYTE flag = 0;  // the element's alpha
  RECT rect{};    // the clip rectangle
};

// A listener of a custom-draw element, registered through the element's listener registry.
struct ICustomDrawSink : ICallbackBase {
  // 2. The element is drawn directly onto the record's canvas.
  virtual void OnCustomDraw(CustomDrawRecord record) = 0;
  // 3. The scene collects the element's paint record; the canvas slot holds the layer cookie.
  virtual void OnCustomPaint(CustomDrawRecord record) = 0;

 protected:
  ~ICustomDrawSink() = default;
};

struct ICustomDrawElement : IComponent {
  static constexpr std::uint32_t kComponentId = kCustomDrawElementId;

  // 9. Stores the element's width and height.
  virtual void SetSize(int width, int height) = 0;
  // 10. Stores the owner's value, the last field of the element's paint record.
  virtual void SetRecordValue(std::uint32_t value) = 0;
  // 11. The element as a scene layer; owned by the component.
  virtual IVisualElement* GetElement() = 0;
  // 12. Where listeners (ICustomDrawSink) are registered; owned by the component.
  virtual IListenerRegistry* GetListenerRegistry() = 0;

 protected:
  ~ICustomDrawElement() = default;
};
