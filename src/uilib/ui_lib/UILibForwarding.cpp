// The UI library's operations that forward to its control manager, node tree, layout managers
// and cursor component, with the neutral answers of a missing service.
#include <algorithm>
#include <climits>
#include <cmath>

#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IScene.h"
#include "uilib/ui_lib/UILib.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------

BOOL UILib::SetControlProperty(int id, IPropertySet* bag) {
  CallScope scope(this);
  IControl* control = GetControl(id);
  if (control == nullptr) return FALSE;
  control->SetProperty(bag);
  return TRUE;
}

BOOL UILib::DrawControl(int id, IPellCanvas* canvas, int x, int y) {
  IControl* control = GetControl(id);
  if (control == nullptr) return FALSE;
  control->Draw(canvas, x, y);
  return TRUE;
}

BOOL UILib::GetControlName(int id, wchar_t* buffer, int count) {
  return m_pManager != nullptr ? m_pManager->GetControlName(id, buffer, count) : FALSE;
}

BOOL UILib::GetControlFullName(int id, wchar_t* buffer, int count) {
  return m_pManager != nullptr ? m_pManager->GetControlFullName(id, buffer, count) : FALSE;
}

BOOL UILib::SetControlName(int id, const wchar_t* name) {
  return m_pManager != nullptr ? m_pManager->SetControlName(id, name) : FALSE;
}

int UILib::FindControlByName(const wchar_t* name, int scopeId) {
  return m_pManager != nullptr && name != nullptr ? m_pManager->FindControlByName(name, scopeId) : 0;
}

int UILib::FindControlByPath(const wchar_t* path, int scopeId) {
  return m_pManager != nullptr && path != nullptr ? m_pManager->FindControlByPath(path, scopeId) : 0;
}

IControl* UILib::GetControl(int id) { return m_pManager != nullptr && id != 0 ? m_pManager->GetControl(id) : nullptr; }

IControl* UILib::GetRootControl() {
  const int root = m_pNodeTree != nullptr ? m_pNodeTree->GetRootNode() : -1;
  return root != -1 ? GetControl(root) : nullptr;
}

int UILib::SetFocusControl(int id) { return m_pManager != nullptr ? m_pManager->SetFocusControl(id) : 0; }

int UILib::GetFocusControl() { return m_pManager != nullptr ? m_pManager->GetFocusControl() : 0; }

void UILib::SetDefaultToolTip(int id) {
  IControl* control = GetControl(id);
  if (control == nullptr || m_pNodeTree == nullptr) return;
  const int root = m_pNodeTree->GetRootNode();
  if (root != -1 && m_pNodeTree->GetParentNode(id) == root) m_pManager->SetDefaultToolTip(control);
}

IUIClock* UILib::GetControlUIClock(int id) {
  IControlCore* core = CoreOf(id);
  IScene* scene = core != nullptr ? core->GetScene() : nullptr;
  return scene != nullptr ? scene->GetUIClock() : nullptr;
}

void UILib::GetScene(IScene** scene, IElementHost** host) {
  if (scene != nullptr) *scene = m_sceneHolder.GetScene();
  if (host != nullptr) *host = m_sceneHolder.GetElementHost();
}

BOOL UILib::GetCustomID(int id, int* out) { return m_pManager != nullptr ? m_pManager->GetCustomID(id, out) : FALSE; }

int UILib::FindControlByCustomID(int customId) {
  return m_pManager != nullptr ? m_pManager->FindControlByCustomID(customId) : 0;
}

int UILib::ReleaseCapture() {
  const int capture = m_pManager != nullptr ? m_pManager->GetCaptureControl() : 0;
  IControl* control = GetControl(capture);
  if (control == nullptr) return 0;
  control->ReleaseCapture();
  return 1;
}

int UILib::FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) {
  return m_pManager != nullptr && name != nullptr ? m_pManager->FindControlbyDataSource(name, out, count, prefix) : 0;
}

int UILib::ControlFromPoint(int x, int y) {
  const POINT screen{x, y};
  return m_pManager != nullptr ? m_pManager->ControlFromPoint(&screen) : 0;
}

int UILib::FindControlbySetID(int setId, IControl** out, int count) {
  return m_pManager != nullptr ? m_pManager->FindControlbySetID(setId, out, count) : 0;
}

void UILib::ReparentControl(int id, int oldParentId, int newParentId) {
  if (m_pManager != nullptr) m_pManager->ReparentControl(id, oldParentId, newParentId);
}

BOOL UILib::AddControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) {
  IControlCore* core = CoreOf(id);
  if (core == nullptr || listener == nullptr) return FALSE;
  core->AddEventListener(eventKey, listener);
  return TRUE;
}

BOOL UILib::RemoveControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) {
  IControlCore* core = CoreOf(id);
  if (core == nullptr || listener == nullptr) return FALSE;
  core->RemoveEventListener(eventKey, listener);
  return TRUE;
}

RECT* UILib::GetControlRect(RECT* out, int id, int relativeTo) {
  if (out == nullptr) return nullptr;
  *out = RECT{};
  if (id == 0 || m_pNodeTree == nullptr) return out;
  if (relativeTo == 0) {
    m_pNodeTree->GetNodeRect(id, TRUE, out);
    return out;
  }
  RECT rect{};
  if (m_pNodeTree->GetNodeRect(id, FALSE, &rect) == 0) return out;
  m_pNodeTree->MapRect(m_pNodeTree->GetParentNode(id), relativeTo, &rect);
  *out = rect;
  return out;
}

int UILib::BeginRootUpdate() {
  IControlCore* core = CoreOf(kRootControlId);
  IElementHost* host = core != nullptr ? core->GetElementHost() : nullptr;
  return host != nullptr ? host->BeginUpdate() : 0;
}

int UILib::EndRootUpdate() {
  IControlCore* core = CoreOf(kRootControlId);
  IElementHost* host = core != nullptr ? core->GetElementHost() : nullptr;
  return host != nullptr ? host->EndUpdate() : 0;
}

// ---------------------------------------------------------------------------------------
// Options and the message dispatcher's questions
// ---------------------------------------------------------------------------------------

void UILib::SetLibOption(std::uint32_t key, BOOL flag) {
  if (key == kLibOptionKey) m_libOption = flag;
}

BOOL UILib::GetLibOption(std::uint32_t key) { return key == kLibOptionKey ? m_libOption : FALSE; }

BOOL UILib::ShortcutsEnabled() { return m_config && m_config->GetShortcutDisabled() == 0 ? TRUE : FALSE; }

void UILib::SetCursorScreenPos(float x, float y) {
  m_cursorX = x;
  m_cursorY = y;
}

void UILib::SetCursorScreenPos(POINT screen) {
  SetCursorScreenPos(static_cast<float>(screen.x), static_cast<float>(screen.y));
}

namespace {

// The pointer of a window at the far end of the int range, or any float a host stored, held
// inside the int range (a float cannot hold INT_MAX itself: it rounds it up past the end).
LONG HeldCoordinate(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<LONG>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

}  // namespace

BOOL UILib::GetCursorScreenPos(POINT* out) {
  if (out == nullptr) return FALSE;
  *out = POINT{HeldCoordinate(m_cursorX), HeldCoordinate(m_cursorY)};
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Scaling and anchors
// ---------------------------------------------------------------------------------------

BOOL UILib::SetBaseSize(int width, int height) { return m_anchor ? m_anchor->SetBaseSize(width, height) : FALSE; }

BOOL UILib::SetScale(float scale) { return m_anchor ? m_anchor->SetScale(scale) : FALSE; }

void UILib::GetBaseSize(int* width, int* height) {
  if (m_anchor) m_anchor->GetBaseSize(width, height);
}

float UILib::GetHeightRatio() { return m_anchor ? m_anchor->GetHeightRatio() : kNeutralRatio; }

float UILib::GetWidthRatio() { return m_anchor ? m_anchor->GetWidthRatio() : kNeutralRatio; }

float UILib::GetDiagonal() { return m_anchor ? m_anchor->GetDiagonal() : kNeutralDiagonal; }

float UILib::GetScale() { return m_anchor ? m_anchor->GetScale() : kNeutralRatio; }

BOOL UILib::GetAnchorRoot() { return m_anchor ? m_anchor->GetAnchorRoot() : FALSE; }

BOOL UILib::GetAnchors(int customId, AnchorRecord* out, int* count) {
  return m_anchor ? m_anchor->GetAnchors(customId, out, count) : FALSE;
}

BOOL UILib::SetAnchors(int customId, const AnchorRecord* records, int count) {
  return m_anchor ? m_anchor->SetAnchors(customId, records, count) : FALSE;
}

int UILib::RestoreSavedAnchors() {
  if (!m_anchor) return 0;
  m_anchor->RestoreSavedAnchors();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Cursors
// ---------------------------------------------------------------------------------------

int UILib::SetCursorById(int cursorId) {
  if (m_cursor) m_cursor->SetCustomCursor(cursorId);
  return 0;
}

BOOL UILib::SetStandardCursorFile(int index, const wchar_t* path) {
  if (!m_cursor) return FALSE;
  const BOOL stored = m_cursor->SetStandardCursorPath(index, path);
  IScene* scene = m_sceneHolder.GetScene();
  IElementHost* host = m_sceneHolder.GetElementHost();
  if (stored == 1 && scene != nullptr && host != nullptr) {
    if (IVisualElement* exclusive = scene->GetExclusiveElement()) host->InvalidateElement(exclusive);
  }
  return stored;
}

void UILib::LockCursor() {
  if (m_cursor) m_cursor->DisableCursorChange();
}

void UILib::UnlockCursor() {
  if (m_cursor) m_cursor->EnableCursorChange();
}

}  // namespace Orvic
