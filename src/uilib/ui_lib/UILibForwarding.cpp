// The UI library's operations that forward to its control manager, node tree, layout managers
// and cursor component, with the neutral answers of a missing service.
#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>
#include <utility>

#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IScene.h"
#include "uilib/ui_lib/UILib.h"

namespace Orvic {

namespace {

// The part's answer to the operation, or fallback without the part.
template <class TPart, class TAnswer, class... TParams, class... TArgs>
TAnswer AskOr(TPart* part, TAnswer (TPart::*operation)(TParams...), std::type_identity_t<TAnswer> fallback,
              TArgs&&... args) {
  // The answer type comes from the member pointer alone, because type_identity_t keeps fallback
  // out of deduction; a plain 0 or FALSE passed by a caller then converts to whatever the
  // operation returns.
  return part != nullptr ? (part->*operation)(std::forward<TArgs>(args)...) : fallback;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------

BOOL UILib::SetControlProperty(int id, IPropertySet* bag) {
  // The scope opens before the lookup and lasts until the return, so it spans both finding the
  // control and whatever SetProperty sets off.
  CallScope scope(this);
  IControl* control = ServedControl(id);
  if (control == nullptr) return FALSE;
  control->SetProperty(bag);
  return TRUE;
}

// TRUE tells that a control was found and its Draw called, not how the drawing went. FALSE covers
// id 0, an unknown id, no manager and a library that refuses calls.
BOOL UILib::DrawControl(int id, IPellCanvas* canvas, int x, int y) {
  IControl* control = ServedControl(id);
  if (control == nullptr) return FALSE;
  control->Draw(canvas, x, y);
  return TRUE;
}

// The control manager and node tree as the forwarding operations reach them: none once the
// library refuses its calls, so that each answers as it does without them.
IControlManager* UILib::ServedManager() { return RefusesCalls() ? nullptr : m_pManager; }

IUINodeTree* UILib::ServedTree() { return RefusesCalls() ? nullptr : m_pNodeTree; }

// Id 0 stands for no control and is answered here without asking the manager. The find operations
// also fall back to 0, so their result can be passed straight in and gives null.
IControl* UILib::ServedControl(int id) {
  IControlManager* manager = ServedManager();
  return manager != nullptr && id != 0 ? manager->GetControl(id) : nullptr;
}

// The manager is only tested here, as the gate for refused calls; the lookup itself is CoreOf's.
// AddControlEventListener goes to CoreOf directly because it applies its own gate.
IControlCore* UILib::ServedCore(int id) { return ServedManager() != nullptr ? CoreOf(id) : nullptr; }

BOOL UILib::GetControlName(int id, wchar_t* buffer, int count) {
  return AskOr(ServedManager(), &IControlManager::GetControlName, FALSE, id, buffer, count);
}

BOOL UILib::GetControlFullName(int id, wchar_t* buffer, int count) {
  return AskOr(ServedManager(), &IControlManager::GetControlFullName, FALSE, id, buffer, count);
}

BOOL UILib::SetControlName(int id, const wchar_t* name) {
  return AskOr(ServedManager(), &IControlManager::SetControlName, FALSE, id, name);
}

// A null name never reaches the manager. The scope id is passed on unchecked, and 0 is the answer
// when there is no name or no manager.
int UILib::FindControlByName(const wchar_t* name, int scopeId) {
  return name != nullptr ? AskOr(ServedManager(), &IControlManager::FindControlByName, 0, name, scopeId) : 0;
}

int UILib::FindControlByPath(const wchar_t* path, int scopeId) {
  return path != nullptr ? AskOr(ServedManager(), &IControlManager::FindControlByPath, 0, path, scopeId) : 0;
}

IControl* UILib::GetControl(int id) { return ServedControl(id); }

IControl* UILib::GetRootControl() {
  IUINodeTree* tree = ServedTree();
  // The tree says "no root" with -1 while control ids use 0 for none, so the missing tree is
  // turned into -1 and tested as such before the control lookup.
  const int root = tree != nullptr ? tree->GetRootNode() : -1;
  return root != -1 ? ServedControl(root) : nullptr;
}

int UILib::SetFocusControl(int id) { return AskOr(ServedManager(), &IControlManager::SetFocusControl, 0, id); }

int UILib::GetFocusControl() { return AskOr(ServedManager(), &IControlManager::GetFocusControl, 0); }

void UILib::SetDefaultToolTip(int id) {
  IControl* control = ServedControl(id);
  if (control == nullptr || m_pNodeTree == nullptr) return;
  const int root = m_pNodeTree->GetRootNode();
  // Only a direct child of the root node is accepted; an id deeper in the tree is ignored without
  // notice. The manager needs no test here, since ServedControl could not have found a control
  // without it.
  if (root != -1 && m_pNodeTree->GetParentNode(id) == root) m_pManager->SetDefaultToolTip(control);
}

// Walks from core to scene to clock, and the first missing link makes the answer null.
IUIClock* UILib::GetControlUIClock(int id) {
  IControlCore* core = ServedCore(id);
  IScene* scene = core != nullptr ? core->GetScene() : nullptr;
  return scene != nullptr ? scene->GetUIClock() : nullptr;
}

void UILib::GetScene(IScene** scene, IElementHost** host) {
  // The refusal is read once, so both outputs follow the same decision. Each requested output is
  // written in either case, which keeps a caller from reading a stale pointer; a null argument
  // means that output is not wanted.
  const bool refused = RefusesCalls();
  if (scene != nullptr) *scene = refused ? nullptr : m_sceneHolder.GetScene();
  if (host != nullptr) *host = refused ? nullptr : m_sceneHolder.GetElementHost();
}

BOOL UILib::GetCustomID(int id, int* out) {
  return AskOr(ServedManager(), &IControlManager::GetCustomID, FALSE, id, out);
}

int UILib::FindControlByCustomID(int customId) {
  return AskOr(ServedManager(), &IControlManager::FindControlByCustomID, 0, customId);
}

int UILib::ReleaseCapture() {
  IControlManager* manager = ServedManager();
  // The capture is released through the control that holds it, not through the manager. When the
  // manager names 0 as the holder, ServedControl gives null and the answer is 0.
  IControl* control = manager != nullptr ? ServedControl(manager->GetCaptureControl()) : nullptr;
  if (control == nullptr) return 0;
  control->ReleaseCapture();
  return 1;
}

int UILib::FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) {
  if (name == nullptr) return 0;
  return AskOr(ServedManager(), &IControlManager::FindControlbyDataSource, 0, name, out, count, prefix);
}

int UILib::ControlFromPoint(int x, int y) {
  const POINT screen{x, y};
  // The manager takes the point by address, and that address is valid only for the length of this
  // call.
  return AskOr(ServedManager(), &IControlManager::ControlFromPoint, 0, &screen);
}

int UILib::FindControlbySetID(int setId, IControl** out, int count) {
  return AskOr(ServedManager(), &IControlManager::FindControlbySetID, 0, setId, out, count);
}

void UILib::ReparentControl(int id, int oldParentId, int newParentId) {
  // There is no answer to give back, so without a served manager the request is dropped silently.
  if (IControlManager* manager = ServedManager()) manager->ReparentControl(id, oldParentId, newParentId);
}

BOOL UILib::AddControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) {
  // A listener added while the library closes would be kept by a control about to go.
  IControlCore* core = RefusesNewWork() ? nullptr : CoreOf(id);
  if (core == nullptr || listener == nullptr) return FALSE;
  core->AddEventListener(eventKey, listener);
  return TRUE;
}

BOOL UILib::RemoveControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) {
  // Removal is gated by ServedCore and not by RefusesNewWork, so the ban on new listeners does not
  // by itself keep an old one from being taken off.
  IControlCore* core = ServedCore(id);
  if (core == nullptr || listener == nullptr) return FALSE;
  core->RemoveEventListener(eventKey, listener);
  return TRUE;
}

RECT* UILib::GetControlRect(RECT* out, int id, int relativeTo) {
  // The returned pointer is the caller's own out. A failure therefore shows as a rectangle of
  // zeros, not as null, which is kept for a null out.
  if (out == nullptr) return nullptr;
  *out = RECT{};
  if (id == 0 || ServedTree() == nullptr) return out;
  // With relativeTo 0 the tree's answer for the TRUE form is handed back as it is, with no
  // mapping.
  if (relativeTo == 0) {
    m_pNodeTree->GetNodeRect(id, TRUE, out);
    return out;
  }
  RECT rect{};
  // The FALSE form is read into a local, so a failed read leaves the zeros already stored in out.
  if (m_pNodeTree->GetNodeRect(id, FALSE, &rect) == 0) return out;
  // The rectangle read above is in the frame of the node's parent, so the mapping starts from the
  // parent and not from the node itself.
  m_pNodeTree->MapRect(m_pNodeTree->GetParentNode(id), relativeTo, &rect);
  *out = rect;
  return out;
}

int UILib::BeginRootUpdate() {
  // BeginRootUpdate and EndRootUpdate each look the host up anew. If the root's core is gone by
  // the second call, that call answers 0 and reaches no host.
  IControlCore* core = ServedCore(kRootControlId);
  IElementHost* host = core != nullptr ? core->GetElementHost() : nullptr;
  return host != nullptr ? host->BeginUpdate() : 0;
}

int UILib::EndRootUpdate() {
  IControlCore* core = ServedCore(kRootControlId);
  IElementHost* host = core != nullptr ? core->GetElementHost() : nullptr;
  return host != nullptr ? host->EndUpdate() : 0;
}

// ---------------------------------------------------------------------------------------
// Options and the message dispatcher's questions
// ---------------------------------------------------------------------------------------

void UILib::SetLibOption(std::uint32_t key, BOOL flag) {
  if (key == kLibOptionKey && !RefusesCalls()) m_libOption = flag;
}

// An unknown key reads as FALSE, which a caller cannot tell from the option being off.
BOOL UILib::GetLibOption(std::uint32_t key) { return key == kLibOptionKey && !RefusesCalls() ? m_libOption : FALSE; }

// Asks the configuration alone, without the refusal test used by its neighbours. No configuration
// means shortcuts are reported as off.
BOOL UILib::ShortcutsEnabled() { return m_config && m_config->GetShortcutDisabled() == 0 ? TRUE : FALSE; }

void UILib::SetCursorScreenPos(float x, float y) {
  // A refused call keeps the last stored position.
  if (RefusesCalls()) return;
  m_cursorX = x;
  m_cursorY = y;
}

void UILib::SetCursorScreenPos(POINT screen) {
  // A float holds whole numbers exactly only up to 16777216, so a coordinate of 16777217 is stored
  // as 16777216.
  SetCursorScreenPos(static_cast<float>(screen.x), static_cast<float>(screen.y));
}

namespace {

// The pointer of a window at the far end of the int range, or any float a host stored, held
// inside the int range (a float cannot hold INT_MAX itself: it rounds it up past the end).
LONG HeldCoordinate(float value) {
  // std::clamp lets a NaN through, and converting that to an integer is undefined, so it is turned
  // into 0 first.
  if (std::isnan(value)) return 0;
  // The clamp works in double, which holds both int limits exactly: 3e9 becomes 2147483647. The
  // cast then cuts toward zero, so -1.7 becomes -1.
  return static_cast<LONG>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

}  // namespace

BOOL UILib::GetCursorScreenPos(POINT* out) {
  if (out == nullptr) return FALSE;
  if (RefusesCalls()) {
    *out = POINT{};
    // A refusal still writes a zero point, so the caller has to look at the result to tell it from
    // a pointer at the screen's origin.
    return FALSE;
  }
  *out = CursorScreenPoint();
  return TRUE;
}

POINT UILib::CursorScreenPoint() const { return POINT{HeldCoordinate(m_cursorX), HeldCoordinate(m_cursorY)}; }

// ---------------------------------------------------------------------------------------
// Scaling and anchors
// ---------------------------------------------------------------------------------------

// The anchor layout as the scaling operations reach it: none once the library refuses its
// calls, so that they answer as without an anchor layout.
IAnchorLayoutManager* UILib::ServedAnchor() { return RefusesCalls() ? nullptr : m_anchor.Get(); }

BOOL UILib::SetBaseSize(int width, int height) {
  return AskOr(ServedAnchor(), &IAnchorLayoutManager::SetBaseSize, FALSE, width, height);
}

BOOL UILib::SetScale(float scale) { return AskOr(ServedAnchor(), &IAnchorLayoutManager::SetScale, FALSE, scale); }

void UILib::GetBaseSize(int* width, int* height) {
  // Unlike the ratios there is no neutral size: without an anchor layout both values keep what the
  // caller put in them.
  if (IAnchorLayoutManager* anchor = ServedAnchor()) anchor->GetBaseSize(width, height);
}

float UILib::GetHeightRatio() { return AskOr(ServedAnchor(), &IAnchorLayoutManager::GetHeightRatio, kNeutralRatio); }

float UILib::GetWidthRatio() { return AskOr(ServedAnchor(), &IAnchorLayoutManager::GetWidthRatio, kNeutralRatio); }

float UILib::GetDiagonal() { return AskOr(ServedAnchor(), &IAnchorLayoutManager::GetDiagonal, kNeutralDiagonal); }

float UILib::GetScale() { return AskOr(ServedAnchor(), &IAnchorLayoutManager::GetScale, kNeutralRatio); }

BOOL UILib::GetAnchorRoot() { return AskOr(ServedAnchor(), &IAnchorLayoutManager::GetAnchorRoot, FALSE); }

BOOL UILib::GetAnchors(int customId, AnchorRecord* out, int* count) {
  return AskOr(ServedAnchor(), &IAnchorLayoutManager::GetAnchors, FALSE, customId, out, count);
}

BOOL UILib::SetAnchors(int customId, const AnchorRecord* records, int count) {
  return AskOr(ServedAnchor(), &IAnchorLayoutManager::SetAnchors, FALSE, customId, records, count);
}

int UILib::RestoreSavedAnchors() {
  IAnchorLayoutManager* anchor = ServedAnchor();
  if (anchor == nullptr) return 0;
  // The 1 that follows says the request was passed on, not that any anchor was restored.
  anchor->RestoreSavedAnchors();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Cursors
// ---------------------------------------------------------------------------------------

// The cursor component as the cursor operations reach it: none once the library refuses its
// calls.
ICursorFactory* UILib::ServedCursor() { return RefusesCalls() ? nullptr : m_cursor.Get(); }

int UILib::SetCursorById(int cursorId) {
  // The result is 0 whether or not a cursor component took the id, so callers learn nothing from
  // it.
  if (ICursorFactory* cursor = ServedCursor()) cursor->SetCustomCursor(cursorId);
  return 0;
}

BOOL UILib::SetStandardCursorFile(int index, const wchar_t* path) {
  if (ServedCursor() == nullptr) return FALSE;
  // The test above went through ServedCursor, so m_cursor is known to be set here.
  const BOOL stored = m_cursor->SetStandardCursorPath(index, path);
  IScene* scene = m_sceneHolder.GetScene();
  IElementHost* host = m_sceneHolder.GetElementHost();
  // A new path alone repaints nothing. When it was stored, the scene's exclusive element is
  // invalidated through the host, which needs both the scene and the host.
  if (stored == 1 && scene != nullptr && host != nullptr) {
    if (IVisualElement* exclusive = scene->GetExclusiveElement()) host->InvalidateElement(exclusive);
  }
  return stored;
}

void UILib::LockCursor() {
  // No count is kept here; how nested locks behave is up to the cursor component.
  if (ICursorFactory* cursor = ServedCursor()) cursor->DisableCursorChange();
}

void UILib::UnlockCursor() {
  if (ICursorFactory* cursor = ServedCursor()) cursor->EnableCursorChange();
}

}  // namespace Orvic
