// CTSoftKeyboardCtrl: the soft keyboard (component 1393), one object holding the control and its
// variant core; it draws nothing. Its library hook, registered on the creation message, waits
// for the restore end of its own layout and then binds the direct children: buttons named with
// one lower-case letter or with two characters are keys, "Backspace" types 8, the check boxes
// "Shift" and "CapsLock" are the modifiers. Only with both modifiers bound does its hook join
// its own id, where it hears the clicks of the keys and the modifiers' changes. Bound children
// are kept by id and found again at every use, so a child destroyed later is simply skipped.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "controls/TInertControlImpl.h"
#include "orvic/ISoftKeyboard.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class CTSoftKeyboardCtrl final : public TInertControlImpl<ISoftKeyboard, kSoftKeyboardCtrlId> {
 public:
  // What a character key types: a letter key its lower case, or its upper case while exactly
  // one of Shift and CapsLock is on; a two-character key its first character, or its second
  // while Shift is on.
  struct KeyEntry {
    bool isLetter = false;
    unsigned char normalChar = 0;
    unsigned char shiftedChar = 0;
  };

  CTSoftKeyboardCtrl() = default;
  ~CTSoftKeyboardCtrl() override = default;
  CTSoftKeyboardCtrl(const CTSoftKeyboardCtrl&) = delete;
  CTSoftKeyboardCtrl& operator=(const CTSoftKeyboardCtrl&) = delete;

  // ---- ISoftKeyboard ----
  int SetShift(int on) override;
  int SetCapsLock(int on) override;
  void ShuffleKeys() override;

  // ---- Core part ----
  // The creation message registers the library hook that waits for the restore end of the
  // keyboard's own layout; every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // "TextColorNormal" and "TextColorGray"; either recolours the keys once some are bound.
  void LoadProperties(IPropertySet* set) override;
  // The library hook and the hook on the keyboard's own id go, then the variant core's destroy
  // (also at the final release).
  void Destroy() override;

  // ---- State for tests ----
  const std::map<int, KeyEntry>& GetKeyMap() const { return m_keyMap; }
  const std::vector<RECT>& GetKeyRects() const { return m_keyRects; }
  int GetShiftId() const { return m_shiftId; }
  int GetCapsLockId() const { return m_capsLockId; }
  int GetBackspaceId() const { return m_backspaceId; }
  int GetShiftState() const { return m_shiftState; }
  int GetCapsLockState() const { return m_capsLockState; }
  BOOL IsWaitingForRestore() const { return m_restoreBinder.IsRegistered(); }
  BOOL IsListening() const { return m_pHookedLibrary != nullptr ? 1 : 0; }

 private:
  // The restore end of the own layout: binds the children and, with both modifiers, listens on
  // the own id and refreshes the keys.
  void OnRestoreEnd();
  // Walks the direct children newest first; TRUE when both modifiers were found.
  BOOL BindKeys();
  void BindKeyButton(int id, IControl* button);
  void BindModifierKey(int id, IControl* box);
  void OnChildEvent(int controlId, IPropertySet* set);
  void OnKeyClicked(int controlId);
  unsigned char GetKeyChar(const KeyEntry& key) const;
  // Store the state, then recaption (and recolour) the keys in one redraw batch.
  void SetShiftState(int value);
  void SetCapsLockState(int value);
  // Runs act on every key entry inside the redraw batch of the first key's control.
  template <class TAct>
  void ForEachKeyInBatch(TAct&& act);
  void UpdateLetterCaption(IControl* key, const KeyEntry& entry);
  void UpdateDualKeyColours(IControl* key, const KeyEntry& entry);
  // SetCheck on the check box of a bound id; 0 when there is none.
  int SetModifier(int id, int on);
  // The control of an id, null for 0 or a control that is gone.
  IControl* ControlOf(int id);

  std::map<int, KeyEntry> m_keyMap;
  std::vector<RECT> m_keyRects;
  int m_shiftId = 0;
  int m_capsLockId = 0;
  int m_backspaceId = 0;
  int m_shiftState = 0;
  int m_capsLockState = 0;
  std::uint32_t m_textColorNormal = 0;
  std::uint32_t m_textColorGray = 0xCDCDCD;
  // The bag of every caption and colour the keyboard applies.
  CPropertySetHolder m_pBag;
  TraceContext m_trace{kSoftKeyboardCtrlId};
  // The hook on the keyboard's own id: the events of every descendant.
  TForwardingEventSink<CTSoftKeyboardCtrl, &CTSoftKeyboardCtrl::OnChildEvent> m_hook{*this};
  // The library the own-id hook is registered with, null while it is not.
  Orvic::IUILib* m_pHookedLibrary = nullptr;
  int m_hookedId = 0;
  RestoreEndBinder m_restoreBinder{this, RestoreEndBinder::Roots::OwnLayout, [this] { OnRestoreEnd(); }};
};

}  // namespace Orvic
