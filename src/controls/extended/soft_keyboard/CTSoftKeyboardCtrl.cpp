/*
 * Turns the named buttons and check boxes of a layout into a keyboard that reports typed
 * characters through one script event. Children are bound once the layout's restore ends, filling
 * a map from control id to characters and a parallel list of places. A hook on the keyboard's own
 * id then brings in child events: a modifier's change is stored and redraws the keys, while a
 * click is looked up in the map and fired as a character. Shuffling reuses the recorded places.
 * Handlers run by these calls can destroy controls or the keyboard, so controls are looked up
 * again by id.
 */
#include "controls/extended/soft_keyboard/CTSoftKeyboardCtrl.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "controls/basic/button/ButtonKeys.h"
#include "controls/extended/soft_keyboard/SoftKeyboardKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IButton.h"
#include "orvic/ICheckBox.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/SharedServices.h"
#include "runtime/services/ModuleRandom.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Binding and life
// ---------------------------------------------------------------------------------------

BOOL CTSoftKeyboardCtrl::HandleControlMessage(IPropertySet* message) {
  m_restoreBinder.RegisterOnCreate(message, UILib());
  return 0;
}

void CTSoftKeyboardCtrl::OnRestoreEnd() {
  Orvic::IUILib* library = UILib();
  if (BindKeys() == 0 || library == nullptr || GetControlID() == 0) return;
  // The null test keeps the hook from being added twice. The id is stored beside the library so
  // that Destroy removes the hook under the id it was added with.
  if (m_pHookedLibrary == nullptr && library->AddHook(GetControlID(), &m_hook) != 0) {
    m_pHookedLibrary = library;
    m_hookedId = GetControlID();
  }
  // The state does not change here; the call only brings the captions and colours in line with it.
  SetShiftState(m_shiftState);
}

BOOL CTSoftKeyboardCtrl::BindKeys() {
  Orvic::IUILib* library = UILib();
  if (library == nullptr || NodeTree() == nullptr || GetControlID() == 0) return 0;
  // The node tree lists the newest (topmost) child first: the places are recorded in that order.
  for (int child = NodeTree()->GetFirstChildNode(GetControlID()); child != -1;
       child = NodeTree()->GetNextSiblingNode(child)) {
    IControl* control = library->GetControl(child);
    if (control == nullptr) continue;
    const std::uint32_t type = control->GetTypeID();
    if (type == kButtonCtrlId) {
      BindKeyButton(child, control);
    } else if (type == kCheckBoxCtrlId) {
      BindModifierKey(child, control);
    }
  }
  // Backspace is optional, but both modifiers are required: without them the keys stay in the map,
  // yet no hook is added and clicks go unheard.
  return m_shiftId != 0 && m_capsLockId != 0 ? 1 : 0;
}

namespace {

// The child's name when it fits the name buffer, else an empty view over buffer.
std::wstring_view ReadSoftKeyName(IControl* child, wchar_t (&buffer)[kSoftKeyNameChars]) {
  buffer[0] = L'\0';
  // A failed read counts as an empty name, which matches no key and no modifier. The terminator
  // forced into the last place keeps the view inside the buffer.
  if (child->GetName(buffer, kSoftKeyNameChars) == 0) buffer[0] = L'\0';
  buffer[kSoftKeyNameChars - 1] = L'\0';
  return std::wstring_view(buffer);
}

// A character as the keyboard types it: the low 8 bits of the name's unit.
unsigned char SoftKeyChar(wchar_t unit) { return static_cast<unsigned char>(static_cast<std::uint32_t>(unit) & 0xFFu); }

}  // namespace

void CTSoftKeyboardCtrl::BindKeyButton(int id, IControl* button) {
  wchar_t buffer[kSoftKeyNameChars];
  const std::wstring_view name = ReadSoftKeyName(button, buffer);
  KeyEntry entry;
  if (name.size() == 1 && name[0] >= L'a' && name[0] <= L'z') {
    // Lower and upper case lie 0x20 apart in ASCII: "a" is 0x61, so its shifted character is 0x41,
    // "A".
    entry = {true, SoftKeyChar(name[0]), static_cast<unsigned char>(SoftKeyChar(name[0]) - 0x20)};
  } else if (name.size() == 2) {
    // A button named "1!" types "1" plainly and "!" with Shift.
    entry = {false, SoftKeyChar(name[0]), SoftKeyChar(name[1])};
  } else {
    if (name == kSoftKeyBackspaceName) m_backspaceId = id;
    return;
  }
  m_keyMap[id] = entry;
  RECT rect{};
  // The rectangle is taken in the form that ShuffleKeys later hands to SetRect.
  button->GetRect(&rect, 0);
  m_keyRects.push_back(rect);
}

void CTSoftKeyboardCtrl::BindModifierKey(int id, IControl* box) {
  wchar_t buffer[kSoftKeyNameChars];
  const std::wstring_view name = ReadSoftKeyName(box, buffer);
  if (name == kSoftKeyShiftName) {
    m_shiftId = id;
  } else if (name == kSoftKeyCapsLockName) {
    m_capsLockId = id;
  }
}

void CTSoftKeyboardCtrl::Destroy() {
  m_restoreBinder.Remove();
  Orvic::IUILib* library = m_pHookedLibrary;
  // Cleared before the hook is removed, so a repeated Destroy finds nothing left to remove.
  m_pHookedLibrary = nullptr;
  if (library != nullptr) library->RemoveHook(m_hookedId, &m_hook);
  m_hookedId = 0;
  ControlCoreVariant::Destroy();
}

void CTSoftKeyboardCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  bool given = false;
  for (auto [key, field] : {std::pair{kPropKeyTextColorNormal, &m_textColorNormal},
                            std::pair{kPropKeyTextColorGray, &m_textColorGray}}) {
    // A colour missing from the set keeps its present value.
    if (set->HasDWord(key) == 0) continue;
    *field = static_cast<std::uint32_t>(set->GetDWord(key, 0));
    given = true;
  }
  // Before any key is bound the colours are only stored; the refresh at the restore end applies
  // them.
  if (given && !m_keyMap.empty()) SetShiftState(m_shiftState);
}

// ---------------------------------------------------------------------------------------
// Modifiers and keys
// ---------------------------------------------------------------------------------------

IControl* CTSoftKeyboardCtrl::ControlOf(int id) {
  Orvic::IUILib* library = UILib();
  return id != 0 && library != nullptr ? library->GetControl(id) : nullptr;
}

int CTSoftKeyboardCtrl::SetModifier(int id, int on) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  // An unbound id gives a null control, and the cast passes null on, so both cases answer 0. Only
  // the check box is set here: the stored state follows when OnChildEvent hears the box's event.
  auto* box = dynamic_cast<ICheckBox*>(ControlOf(id));
  if (box == nullptr) return 0;
  box->SetCheck(on);
  return 1;
}

int CTSoftKeyboardCtrl::SetShift(int on) { return SetModifier(m_shiftId, on); }

int CTSoftKeyboardCtrl::SetCapsLock(int on) { return SetModifier(m_capsLockId, on); }

void CTSoftKeyboardCtrl::OnChildEvent(int controlId, IPropertySet* set) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || set == nullptr || controlId == 0) return;
  const auto eventKey = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  if (controlId == m_shiftId || controlId == m_capsLockId) {
    if (eventKey != kEventKeySignaled && eventKey != kEventKeyUnSignaled) return;
    const int on = eventKey == kEventKeySignaled ? 1 : 0;
    if (controlId == m_shiftId) {
      SetShiftState(on);
    } else {
      SetCapsLockState(on);
    }
    return;
  }
  if (eventKey == kEventKeyButtonClick) OnKeyClicked(controlId);
}

unsigned char CTSoftKeyboardCtrl::GetKeyChar(const KeyEntry& key) const {
  // The states are 0 or 1, so "not equal" means exactly one is on: with Shift 1 and CapsLock 1 a
  // letter stays lower case. Two-character keys ignore CapsLock.
  const bool shifted = key.isLetter ? m_shiftState != m_capsLockState : m_shiftState != 0;
  return shifted ? key.shiftedChar : key.normalChar;
}

void CTSoftKeyboardCtrl::OnKeyClicked(int controlId) {
  unsigned char character = 0;
  if (const auto found = m_keyMap.find(controlId); found != m_keyMap.end()) {
    character = GetKeyChar(found->second);
  } else if (controlId == m_backspaceId) {
    character = kSoftKeyBackspaceChar;
  }
  // Zero means no bound key was clicked. A two-character key whose active character has zero low 8
  // bits, such as U+0100, is silent too.
  if (character == 0) return;
  // A set of its own: a script that sets Shift while the event runs recaptions the keys
  // through m_pBag, which must not change the bag the hooks hear next.
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySoftKey));
  set->SetByte(kSetKeySoftKeyChar, character);
  // The order must match the signature "oii": object, keyboard id, character.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(character)};
  FireEvent(kEventKeySoftKey, set.Get(), kHandlerSoftKey, kSoftKeySignature, args, std::size(args));
}

template <class TAct>
void CTSoftKeyboardCtrl::ForEachKeyInBatch(TAct&& act) {
  if (m_keyMap.empty()) return;
  IControl* first = ControlOf(m_keyMap.begin()->first);
  if (first != nullptr) first->BeginUpdate();
  for (const auto& [id, entry] : m_keyMap) {
    if (IControl* key = ControlOf(id)) act(key, entry);
  }
  // Found again: a key's property change may have released it.
  if (first != nullptr && (first = ControlOf(m_keyMap.begin()->first)) != nullptr) first->EndUpdate();
}

void CTSoftKeyboardCtrl::SetShiftState(int value) {
  // Stored before the walk, because the captions and colours are worked out from it through
  // GetKeyChar.
  m_shiftState = value;
  ForEachKeyInBatch([this](IControl* key, const KeyEntry& entry) {
    if (entry.isLetter) {
      UpdateLetterCaption(key, entry);
    } else {
      UpdateDualKeyColours(key, entry);
    }
  });
}

void CTSoftKeyboardCtrl::SetCapsLockState(int value) {
  m_capsLockState = value;
  ForEachKeyInBatch([this](IControl* key, const KeyEntry& entry) {
    // Two-character keys do not depend on CapsLock, so they are left alone.
    if (entry.isLetter) UpdateLetterCaption(key, entry);
  });
}

void CTSoftKeyboardCtrl::UpdateLetterCaption(IControl* key, const KeyEntry& entry) {
  if (!m_pBag) return;
  const wchar_t caption[2] = {static_cast<wchar_t>(GetKeyChar(entry)), L'\0'};
  // The bag is shared with the colour updates; without clearing, a label's text colour would be
  // applied to the button as well.
  m_pBag->Clear();
  m_pBag->SetString(kPropCaption, caption);
  key->SetProperty(m_pBag.Get());
}

void CTSoftKeyboardCtrl::UpdateDualKeyColours(IControl* key, const KeyEntry& entry) {
  // The newest label shows the first character, the one beneath it the second.
  IControl* normalLabel = key->GetFirstChild();
  IControl* shiftedLabel = normalLabel != nullptr ? normalLabel->GetNextSibling() : nullptr;
  // A key with fewer than two children has no pair of labels to recolour.
  if (shiftedLabel == nullptr || !m_pBag) return;
  // For "1!" with Shift on, GetKeyChar gives "!", so the second label gets the normal colour and
  // the first the gray one.
  const bool normalActive = GetKeyChar(entry) == entry.normalChar;
  m_pBag->Clear();
  m_pBag->SetDWord(kPropTextColor, m_textColorNormal);
  (normalActive ? normalLabel : shiftedLabel)->SetProperty(m_pBag.Get());
  // The label's handlers may end the keyboard (its page): the other label is no longer its own.
  if (Ended()) return;
  m_pBag->SetDWord(kPropTextColor, m_textColorGray);
  (normalActive ? shiftedLabel : normalLabel)->SetProperty(m_pBag.Get());
}

// ---------------------------------------------------------------------------------------
// Shuffle
// ---------------------------------------------------------------------------------------

void CTSoftKeyboardCtrl::ShuffleKeys() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_keyMap.empty()) return;
  std::vector<int> ids;
  ids.reserve(m_keyMap.size());
  // The ids are copied up front, in the map's ascending order, so the walk does not depend on the
  // map while SetRect runs handlers.
  for (const auto& entry : m_keyMap) ids.push_back(entry.first);
  // Only places that were recorded are handed out.
  const std::size_t count = std::min(ids.size(), m_keyRects.size());
  IControl* first = ControlOf(ids.front());
  if (first != nullptr) first->BeginUpdate();
  std::size_t start = 0;
  for (std::size_t row = 0; start < count; ++row) {
    // With 50 keys the rows are 11, 10, 13, 13 and then 3: the fifth row starts the pattern again
    // at 11 but is cut to the keys left.
    const std::size_t pattern = static_cast<std::size_t>(kSoftKeyRowLengths[row % std::size(kSoftKeyRowLengths)]);
    // A last row shorter than its pattern turns among its own keys only.
    const std::size_t length = std::min(pattern, count - start);
    // The length is at least 1, since start is below count, so the remainder is always defined.
    const std::size_t offset = static_cast<std::size_t>(DrawModuleRandom()) % length;
    for (std::size_t j = 0; j < length; ++j) {
      IControl* key = ControlOf(ids[start + j]);
      if (key == nullptr) continue;
      // Each row is rotated, so no place in it is given out twice: with length 11 and offset 4,
      // key 0 takes place 4 and key 7 takes place 0. The recorded places never change, so repeated
      // shuffles do not build on each other.
      key->SetRect(&m_keyRects[start + (j + offset) % length]);
      // A key's new place may reach handlers that end the keyboard with its page: the keys' ids
      // are then the next page's, and the keyboard's update ended with it.
      if (Ended()) return;
    }
    start += length;
  }
  // The first key may have gone during the moves, so it is looked up again before its update is
  // closed.
  if (first != nullptr && (first = ControlOf(ids.front())) != nullptr) first->EndUpdate();
}

}  // namespace Orvic
