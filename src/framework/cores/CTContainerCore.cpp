/*
 * Adds drawing, pixels, scrolling and size reports to the standard core. The custom-draw and pixel
 * elements are made on demand, placed through the core's layer calls, and taken off their layer
 * before they are released. New sizes come in through OnRectChanging or ResizeToBackground, are
 * stored in the content fields, and are reported from there, so the restore end reports the last
 * stored size. The custom-draw element calls back through OnCustomDraw and OnCustomPaint, which
 * pack one record for two event routes.
 */
#include "framework/cores/CTContainerCore.h"

#include <algorithm>
#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ContainerContent.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "orvic/IControlManager.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// The message number of a window's creation, as the control manager routes it.
constexpr int kCreateMessage = 1;
// CreateImage's pixel format and its flag for a caller's buffer.
constexpr int kPixelBitsPerPixel = 32;
constexpr int kPixelBufferFlag = 1;
constexpr int kPixelBytes = 4;
// The type names under which canvas and rectangle reach scripts.
constexpr const char* kCanvasTypeName = "Orvic::IPellCanvas";
constexpr const char* kRectTypeName = "RECT";

}  // namespace

CTContainerCore::~CTContainerCore() {
  // A core destroyed without its final release (an embedded one) still gives its elements back.
  DropCustomDraw();
  DropPixelElement();
  DropHook();
}

// The container's own parts go before the base is shut down, because dropping them still uses the
// base's RemoveElement and UILib. Each drop clears its pointer or flag, so the destructor can run
// the same drops again and find nothing to do.
void CTContainerCore::Uninit() {
  DropCustomDraw();
  DropPixelElement();
  DropHook();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Owned elements and the hook
// ---------------------------------------------------------------------------------------

void CTContainerCore::EnsureCustomDraw() {
  if (m_pCustomDraw != nullptr) return;
  TOrvicPtr<ICustomDrawElement> created;
  // Detach takes the element out of the smart pointer, so from here on each exit that does not
  // store it must release it by hand.
  ICustomDrawElement* element = created.Detach();
  // An element that cannot be made, or has no layer or registry, leaves custom drawing off.
  if (element == nullptr) return;
  if (element->GetElement() == nullptr || element->GetListenerRegistry() == nullptr) {
    Orvic::ReleaseThroughFactory(element);
    return;
  }
  m_pCustomDraw = element;
  // The cast picks the ICustomDrawSink part of this object, which has several base classes.
  // DropCustomDraw casts the same way, so the registry is given the same pointer to remove.
  m_pCustomDraw->GetListenerRegistry()->AddListener(static_cast<ICustomDrawSink*>(this), 0);
  // Without a placed background the element stays off the layers for now; SetBackgroundRect
  // attaches it once the background has its place.
  if (IsBackgroundPlaced() != 0) AttachCustomDraw();
}

void CTContainerCore::AttachCustomDraw() {
  if (m_pCustomDraw == nullptr) return;
  RECT own{};
  // The result can be ignored because GetOwnRect zeroes the rectangle first: with no control id or
  // node tree the element simply gets the size 0 by 0.
  GetOwnRect(&own);
  m_pCustomDraw->SetSize(own.right - own.left, own.bottom - own.top);
  m_pCustomDraw->SetRecordValue(m_nUserValue);
  IVisualElement* element = m_pCustomDraw->GetElement();
  // Adding again must not list the element twice: it moves above the other normal elements.
  RemoveElement(element);
  AddElement(element, 0, 0, 0);
}

void CTContainerCore::DropCustomDraw() {
  if (m_pCustomDraw == nullptr) return;
  ICustomDrawElement* element = m_pCustomDraw;
  // Cleared before the calls below, so a nested call that comes back here finds no element and
  // cannot release it twice. The sink then leaves the registry before the layer is removed and the
  // element released.
  m_pCustomDraw = nullptr;
  if (IListenerRegistry* registry = element->GetListenerRegistry())
    registry->RemoveListener(static_cast<ICustomDrawSink*>(this));
  RemoveElement(element->GetElement());
  Orvic::ReleaseThroughFactory(element);
}

void CTContainerCore::DropPixelElement() {
  if (m_pPixelElement == nullptr) return;
  IAnimatedElement* element = m_pPixelElement;
  m_pPixelElement = nullptr;
  // The layer goes before the element, so the scene never keeps a released element.
  RemoveElement(element->GetElement());
  Orvic::ReleaseThroughFactory(element);
}

void CTContainerCore::DropHook() {
  if (!m_bHooked) return;
  // Cleared first, so a second call does nothing even when the library is already gone and no
  // RemoveHook can be made.
  m_bHooked = false;
  if (UILib() != nullptr) UILib()->RemoveHook(Orvic::kLibraryHookId, static_cast<IControlEventSink*>(this));
}

// ---------------------------------------------------------------------------------------
// IContainer
// ---------------------------------------------------------------------------------------

void CTContainerCore::SetImageBits(int width, int height, const void* bits, int pitch) {
  Guarded([&] {
    if (bits == nullptr || width <= 0 || height <= 0) return;
    // Rows shorter than the width would make the element read past each row.
    const std::int64_t rowBytes = static_cast<std::int64_t>(width) * kPixelBytes;
    // A negative pitch counts by its size, and the work is done in 64 bits so that neither the
    // negation nor width times four can overflow. A width of 100 needs 400 bytes: pitches of 400
    // and -400 pass, 396 is turned away.
    const std::int64_t pitchBytes = pitch < 0 ? -static_cast<std::int64_t>(pitch) : pitch;
    if (pitchBytes < rowBytes) return;
    if (m_pPixelElement == nullptr) {
      // The first picture needs a control that can already be placed. Until then the call is
      // dropped and its bits are not kept, so the host has to send them again.
      if (GetControlID() == 0 || ControlManager() == nullptr || NodeTree() == nullptr || Scene() == nullptr)
        return;
      TOrvicPtr<IAnimatedElement> created;
      IAnimatedElement* element = created.Detach();
      if (element == nullptr) return;
      if (element->GetElement() == nullptr) {
        Orvic::ReleaseThroughFactory(element);
        return;
      }
      m_pPixelElement = element;
      RECT node{};
      RECT origin{};
      // The node rectangle is mapped to window coordinates for the element's origin; the clip
      // passed below stays in the control's own coordinates.
      NodeTree()->GetNodeRect(GetControlID(), 0, &node);
      ControlManager()->MapRectToWindow(&origin, GetControlID(), &node);
      // The element's clip is in the control's own coordinates, as for every other element
      // of a control: the control's visible part. (Its screen rectangle would hide the
      // picture wherever the window is not at the screen's origin.)
      InsertElement(element->GetElement(), &origin, UpdateClipRect(), 0, 0, 0);
      MarkLayersDirty();
    }
    // Reached by the first and each later call: the element is made once, and only its image is
    // replaced. The pitch is passed on with its sign.
    m_pPixelElement->CreateImage(bits, width, height, kPixelBitsPerPixel, pitch, kPixelBufferFlag);
    InvalidateElement(m_pPixelElement->GetElement());
  });
}

IElementImage* CTContainerCore::GetBackgroundImage() {
  return Guarded([&]() -> IElementImage* { return BackgroundImage() != nullptr ? BackgroundImage()->GetImage() : nullptr; });
}

int CTContainerCore::AdjustBackgroundImage(int a, int b, float x) {
  return Guarded([&]() -> int {
    if (BackgroundImage() == nullptr) return 0;
    // The holder may have no inner image; that gives 0, the same answer as having no background.
    IElementImageHolder* inner = BackgroundImage()->GetInnerImage();
    return inner != nullptr ? inner->AdjustImage(1, a, b, x) : 0;
  });
}

void CTContainerCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  Guarded([&] {
    if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  });
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

BOOL CTContainerCore::GetOwnRect(RECT* out) {
  *out = RECT{};
  // The output is already zeroed here, so callers get an empty rectangle and not stale values when
  // the control has no id or node.
  if (GetControlID() == 0 || NodeTree() == nullptr) return 0;
  return NodeTree()->GetNodeRect(GetControlID(), 0, out);
}

void CTContainerCore::ScrollTo(int offset, bool horizontal) {
  RECT rc{};
  RECT moved{};
  // ScrolledRect also returns 0 when the edge is already in place, so an unchanged position opens
  // no update and sets no rectangle. For a control from 0 to 200, a horizontal offset of 30 gives
  // -30 to 170.
  if (GetOwnRect(&rc) == 0 || Owner() == nullptr || ScrolledRect(rc, offset, horizontal, &moved) == 0) return;
  // Lives to the end of the function, so the whole SetRect call falls inside one update.
  Orvic::ElementHostUpdate update(ElementHost());
  Owner()->SetRect(&moved);
}

void CTContainerCore::SetScrollX(int x) {
  Guarded([&] { ScrollTo(x, true); });
}

void CTContainerCore::SetScrollY(int y) {
  Guarded([&] { ScrollTo(y, false); });
}

void CTContainerCore::SetViewRect(const RECT*) {}
int CTContainerCore::GetContentHeight() { return 0; }
int CTContainerCore::GetContentWidth() { return 0; }

IScrollContent* CTContainerCore::GetScrollContent() { return static_cast<IScrollContent*>(this); }

int CTContainerCore::GetClassID() { return m_nClassId; }

// ---------------------------------------------------------------------------------------
// Messages, the hook and the content size
// ---------------------------------------------------------------------------------------

BOOL CTContainerCore::HandleMessage(const Orvic::ControlMessage& message) {
  // Only the creation message matters here, and it too returns 0.
  if (message.message != kCreateMessage) return 0;
  // The flag is set only when HookControl reports success. After a failure DropHook has nothing to
  // remove, and another creation message would try again.
  if (!m_bHooked && UILib() != nullptr &&
      HookControl(Orvic::kLibraryHookId, static_cast<IControlEventSink*>(this)) != 0)
    m_bHooked = true;
  return 0;
}

void CTContainerCore::OnEvent(int controlId, IPropertySet* set) {
  Guarded([&] {
    if (controlId != Orvic::kLibraryHookId || set == nullptr ||
        static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0)) != Orvic::kEventKeyRestoreEnd)
      return;
    // Reports the stored size before the hook is dropped; with the hook gone, later restores do
    // not come back here through it.
    FireContentSizeChanged();
    DropHook();
  });
}

void CTContainerCore::FireContentSizeChanged() {
  if (!FireContentSizeEvent(*this, m_nContentWidth, m_nContentHeight)) return;
}

void CTContainerCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr) return;
  // The edges are subtracted in 64 bits and then clamped, so extreme coordinates cannot wrap into
  // a wrong sign. A left edge of -100 and a right edge of 200 give a width of 300.
  const int width = ClampToInt(static_cast<std::int64_t>(newRect->right) - newRect->left);
  const int height = ClampToInt(static_cast<std::int64_t>(newRect->bottom) - newRect->top);
  if (m_pCustomDraw != nullptr) m_pCustomDraw->SetSize(width, height);
  m_nContentWidth = width;
  m_nContentHeight = height;
  // The size is stored above even without a manager, so a later restore-end report still has the
  // current values.
  if (ControlManager() != nullptr) FireContentSizeChanged();
}

void CTContainerCore::SetBackgroundRect(const RECT* rect) {
  // The base call comes first because the check below asks whether the background is placed, and
  // the custom-draw element has to be added after it to lie on top.
  StandardControlCore::SetBackgroundRect(rect);
  if (m_pCustomDraw != nullptr && IsBackgroundPlaced() != 0) AttachCustomDraw();
}

// ---------------------------------------------------------------------------------------
// Sizing to the background
// ---------------------------------------------------------------------------------------

void CTContainerCore::ResizeToBackground() {
  if (m_fit.autoSize == 0) return;
  RECT sized{};
  // On 0 the content fields keep their old values and no event is fired. This covers a missing
  // background, manager or control id, and a control that ended while it was being resized.
  if (FitControlToBackground(*this, BackgroundImage(), ControlManager(), m_fit.zoomDirection, &sized) == 0) return;
  // Taken from the rectangle that was requested; the control is not asked for its size again.
  m_nContentWidth = ClampToInt(static_cast<std::int64_t>(sized.right) - sized.left);
  m_nContentHeight = ClampToInt(static_cast<std::int64_t>(sized.bottom) - sized.top);
  FireContentSizeChanged();
}

// ---------------------------------------------------------------------------------------
// Custom drawing
// ---------------------------------------------------------------------------------------

void CTContainerCore::FillCustomDrawSet(IPropertySet* set, const CustomDrawRecord& record) {
  set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(kEventKeyContainerCustomDraw));
  // The canvas and the rectangle travel as addresses. The rectangle's address points into the
  // caller's record, so the set's entry is good only while that record lives.
  set->SetDWord(kSetKeyCustomDrawCanvas, reinterpret_cast<DWORD_PTR>(record.canvas));
  set->SetInt(kSetKeyCustomDrawX, record.x);
  set->SetInt(kSetKeyCustomDrawY, record.y);
  set->SetDWord(kSetKeyCustomDrawRect, reinterpret_cast<DWORD_PTR>(&record.rect));
  set->SetByte(kSetKeyCustomDrawFlag, record.flag);
  set->SetDWord(kSetKeyCustomDrawUserValue, m_nUserValue);
}

// The record is taken by value: the set and the script argument both point at this copy's
// rectangle, which is gone when the function returns. Handlers must not keep it.
void CTContainerCore::FireCustomDraw(CustomDrawRecord record) {
  if (m_bCustomDraw == 0) return;
  CPropertySetHolder set;
  if (!set) return;
  FillCustomDrawSet(set.Get(), record);
  // The argument list holds pointers to these two wrappers, so they have to be named locals that
  // outlive the FireEvent call.
  const ScriptObjectArg canvas = Orvic::MakeScriptObjectArg(record.canvas, kCanvasTypeName);
  const ScriptObjectArg rect = Orvic::MakeScriptObjectArg(&record.rect, kRectTypeName);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Obj(&canvas),
                            ScriptArg::Int(record.x),           ScriptArg::Int(record.y),     ScriptArg::Obj(&rect),
                            ScriptArg::Int(record.flag),        ScriptArg::Int(m_nUserValue)};
  // One format letter stands for each argument, in order: o for an object, i for an integer. A
  // change to the list needs the same change in the string.
  FireEvent(kEventKeyContainerCustomDraw, set.Get(), kHandlerContainerCustomDraw, L"oioiioii", args, std::size(args));
}

void CTContainerCore::FireCustomDrawThroughManager(CustomDrawRecord record) {
  if (m_bCustomDraw == 0 || ControlManager() == nullptr || GetControlID() == 0) return;
  CPropertySetHolder set;
  if (!set) return;
  FillCustomDrawSet(set.Get(), record);
  const ScriptObjectArg rect = Orvic::MakeScriptObjectArg(&record.rect, kRectTypeName);
  // This route passes the canvas address as a plain number, so the third format letter is i where
  // FireCustomDraw has o.
  const auto canvas = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(record.canvas));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(canvas),
                            ScriptArg::Int(record.x),           ScriptArg::Int(record.y),     ScriptArg::Obj(&rect),
                            ScriptArg::Int(record.flag),        ScriptArg::Int(m_nUserValue)};
  ControlManager()->FireEvent(GetControlID(), set.Get(), kHandlerContainerCustomDraw, L"oiiiioii", args,
                               std::size(args));
}

void CTContainerCore::OnCustomDraw(CustomDrawRecord record) {
  Guarded([&] { FireCustomDraw(record); });
}

void CTContainerCore::OnCustomPaint(CustomDrawRecord record) {
  Guarded([&] { FireCustomDrawThroughManager(record); });
}

}  // namespace Orvic
