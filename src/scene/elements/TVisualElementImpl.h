// The element base: the implementation level that every element class of the scene builds on.
// It keeps the show flags, alpha, layer index, element rectangle and bounds, owner, host and
// user data, reports show and rectangle changes to the owner, and draws limited to a canvas's
// dirty rectangles. A class derives with its element interface (IVisualElement, IImageElement
// or one of their extensions) and its id, and adds its size, drawing and paint records.
//
// After the interface slots every class has the hooks Uninit, GetConfigFileName (both of the
// component level), OnAttached (after SetOwner) and OnStateChanged (after a show flag changed).
#pragma once

#include <cstdint>
#include <type_traits>

#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"
#include "scene/elements/ElementDrawing.h"
#include "scene/elements/PartImage.h"

struct IAnimatedElement;

namespace Orvic {

// An interface that already carries its component part (IAnimatedElement) is used as it is;
// the others get theirs from TElementComponent.
template <class TInterface>
using TElementComponentOf =
    std::conditional_t<std::is_base_of_v<IComponent, TInterface>, TInterface, TElementComponent<TInterface>>;

template <class TInterface, std::uint32_t kId>
class TVisualElementImpl : public TComponentImpl<TElementComponentOf<TInterface>, kId> {
 public:
  // The base draws nothing; classes draw themselves.
  int Draw(Orvic::IPellCanvas*, int, int, const RECT*) override { return 1; }
  int DrawDirty(Orvic::IPellCanvas* canvas, int x, int y) override {
    if (canvas == nullptr || IsShown() == 0) return 1;
    Orvic::DrawElementDirty(this, m_rcBounds, canvas, x, y);
    return 1;
  }
  // Image elements take the points inside their size.
  BOOL HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < this->GetWidth() && y < this->GetHeight() ? 1 : 0; }
  BYTE GetAlpha() override { return static_cast<BYTE>(m_nAlpha & 0xFF); }
  void SetAlpha(int alpha) override { StoreAlpha(alpha); }
  BOOL IsShown() override { return m_bVisible && m_bEnabled ? 1 : 0; }
  void SetVisible(BOOL visible) override { ChangeShowFlag(&m_bVisible, visible); }
  void SetEnabled(BOOL enabled) override { ChangeShowFlag(&m_bEnabled, enabled); }
  BOOL IsTransparentAt(int, int) override { return 0; }
  void SetOwner(ISceneBase* owner, IElementHost* host) override {
    StoreOwner(owner, host);
    OnAttached();
  }
  void SetRect(const RECT* rect) override {
    if (rect == nullptr) return;
    m_rcRect = *rect;
    ReportBounds();
  }
  RECT* GetRect(RECT* out) override {
    if (out != nullptr) *out = m_rcRect;
    return out;
  }
  void SetLayerIndex(int index) override { m_nLayerIndex = index; }
  int GetLayerIndex() override { return m_nLayerIndex; }
  void Set3DMode(BOOL mode) override { Store3DMode(mode != 0); }
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList*, int, int, RECT) override { return 0; }
  void SetUserData(void* value) override { StoreUserData(value); }

  // Runs after SetOwner stored the owner and host; frame elements hand both to their parts.
  virtual void OnAttached() {}
  // Runs after SetVisible or SetEnabled changed a flag.
  virtual void OnStateChanged() {}

  // Inspection for the class and its tests.
  const RECT& GetBounds() const { return m_rcBounds; }
  ISceneBase* GetOwner() const { return m_pOwner; }
  IElementHost* GetHost() const { return m_pHost; }
  void* GetUserData() const { return m_pUserData; }
  bool Is3DMode() const { return m_b3DMode; }

 protected:
  TVisualElementImpl() = default;

  // Recomputes the bounds from the size and the rectangle and reports them to the owner; a
  // class calls it after its size changed.
  void ReportBounds() {
    m_rcBounds = Orvic::ComputeElementBounds(this->GetWidth(), this->GetHeight(), m_rcRect);
    if (m_pOwner != nullptr) m_pOwner->OnElementRectChanged(this, &m_rcBounds);
  }
  // Loads one part image from the set (id: its path) into slot with this element's 3D mode and
  // user data; see Orvic::LoadPart.
  void LoadPart(IPropertySet* set, std::uint32_t id, IAnimatedElement** slot) {
    Orvic::LoadPart(set, id, slot, m_b3DMode ? 1 : 0, m_pUserData);
  }

  // The verbs a class uses where it overrides a setter and hands the value on to its parts. They
  // store the value only: no report to the owner, no OnAttached.
  void StoreAlpha(int alpha) { m_nAlpha = static_cast<std::uint32_t>(alpha); }
  void Store3DMode(bool mode) { m_b3DMode = mode; }
  void StoreUserData(void* value) { m_pUserData = value; }
  void StoreOwner(ISceneBase* owner, IElementHost* host) {
    m_pOwner = owner;
    m_pHost = host;
  }
  // The alpha as it was given; GetAlpha answers its low byte.
  std::uint32_t GetStoredAlpha() const { return m_nAlpha; }
  // The element's log channel (registered under its id).
  TraceContext& GetTrace() { return m_trace; }

 private:
  // A flag changes only when the argument differs from the stored byte as given, so a second
  // identical call reports nothing.
  void ChangeShowFlag(bool* flag, BOOL value) {
    if (value == static_cast<BOOL>(*flag)) return;
    *flag = value != 0;
    if (m_pOwner != nullptr) m_pOwner->OnElementShowChanged(this, IsShown());
    OnStateChanged();
  }

  bool m_bEnabled = true;
  bool m_bVisible = true;
  bool m_b3DMode = false;
  std::uint32_t m_nAlpha = 255;
  int m_nLayerIndex = 0;
  RECT m_rcRect{};
  RECT m_rcBounds{};
  ISceneBase* m_pOwner = nullptr;
  IElementHost* m_pHost = nullptr;
  void* m_pUserData = nullptr;
  TraceContext m_trace{kId};
};

}  // namespace Orvic
