// CTButton2Ctrl: the second-generation push button (component 0x1000009), one object that
// carries its core. It offers IButton unchanged over the second-generation template: a
// background with four draw states (normal, hover, pressed, disabled), a caption made on
// demand and centred on it, a one-way "UnreversedButton" kind, its own "OnSignaled" and
// "OnClick", the common events of its window messages (a wheel message goes on to the parent
// when the script asks), event listeners, and per-state backgrounds cut from one image strip.
//
// Sections:
//   CTButton2Ctrl.cpp        construction, IButton, properties, drawing and the elements
//   CTButton2CtrlEvents.cpp  window messages, the visual state, events, script names, listeners
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "controls/extended/gen2/Button2Keys.h"
#include "framework/cores/ControlCore2Reporters.h"
#include "framework/cores/ControlEventListeners.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IButton.h"
#include "orvic/IStateImageElements.h"
#include "orvic/ITextElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

class CTButton2Ctrl final : public TControlImpl<IButton, kButton2CtrlId, ControlCore2Reporters> {
 public:
  CTButton2Ctrl();
  ~CTButton2Ctrl() override;

  // ---- IButton ----
  // Cuts a strip image into 2, 3 or 4 per-state backgrounds; nothing for another count, a null
  // path or an image that does not load.
  void SetButtonImage(const wchar_t* path, int stateCount) override;
  // Creates the caption when missing; a non-null text becomes the caption, centred again.
  void SetCaption(const wchar_t* text) override;
  // The caption's current text, owned by the caption; null without a caption.
  const wchar_t* GetCaption() override;

  // ---- IControl operations the button carries itself ----
  // The common properties, then the button's own in their fixed order; nothing for null.
  void SetProperty(IPropertySet* set) override;
  // The background at (x, y), the caption at its offset; nothing for a null canvas.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // Binds a script function name to an event number (0..127); FALSE for another number or a
  // null or empty name.
  BOOL SetScriptFunction(int handler, const wchar_t* name) override;
  // With "AutoSizeImage" on, the rectangle keeps its corner and takes the background's size.
  void SetRect(const RECT* rect) override;

  // ---- Core operations ----
  BOOL IsTransparentAt(int x, int y, int reserved) override;
  // Answers 1 for WM_SETCURSOR (the cursor is set), else 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // Adds the background to the scene (sized to the control, at its origin) when it is not in it.
  void SetBackgroundRect(const RECT* rect) override;
  // Places the background at the control's window origin and the caption at its offset.
  void PlaceElements(const RECT* origin) override;
  // Takes both elements out of the scene inside one host update.
  void RemoveAllElements() override;
  int GetElementCount() override;
  // The background.
  IVisualElement* GetFirstElement() override;
  // The caption when there is one, else the background.
  IVisualElement* GetLastElement() override;
  // The core's clip update, then the background sized and placed and the caption re-placed.
  RECT* UpdateClipRect() override;
  // Copies the name bound to the event number; FALSE when there is none or it does not fit.
  BOOL GetScriptFunction(int handler, wchar_t* buffer, int count) override;
  void SetAlpha(int alpha) override;
  void ShowElements(BOOL show, BOOL invalidate) override;
  // Appends a listener once per key; FALSE for null (or when memory runs out).
  BOOL AddEventListener(std::uint32_t eventKey, IControlEventListener* listener) override;
  void RemoveEventListener(std::uint32_t eventKey, IControlEventListener* listener) override;
  // The common event of a window message (key 0x300010).
  void FireMessageEvent(UINT message, IPropertySet* set) override;
  // Sound, script function, hooks, listeners, in that order.
  void FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature,
                 const ScriptArg* args, std::size_t count) override;
  void FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) override;
  void InvalidateElements() override;
  // Stores the library's 3D drawing mode from a set holding it; the background gets the stored mode.
  void Apply3DMode(IPropertySet* set) override;
  // Final release: names, listeners and the library hook go; the elements leave the scene and
  // the caption is given back.
  void Uninit() override;

  // ---- State for tests ----
  BOOL IsUnreversed() const { return m_bUnreversed; }
  BOOL IsChecked() const { return m_bChecked; }
  int GetDrawState() const { return m_nDrawState; }
  POINT GetCaptionOffset() const { return m_ptCaption; }
  IStateImageComponent* GetBackgroundElement() const { return m_background.Get(); }
  ITextElementComponent* GetCaptionElement() const { return m_pCaption; }
  BOOL IsLibraryHookRegistered() const { return m_restoreBinder.IsRegistered(); }

 private:
  // Unreversed and checked: presses, hover and leave change nothing.
  bool IsLocked() const { return m_bUnreversed != 0 && m_bChecked != 0; }
  const ScriptObjectArg* ScriptObject() const;
  void ShowVisualState(int state);
  POINT ComputeCaptionOffset();
  void CentreCaption();
  void AttachBackground();
  void EnsureCaption();
  void SetCaptionWidth(int width);
  void ReadScriptNames(IPropertySet* set);
  void ReadSounds(IPropertySet* set);
  void FireSignaled();
  void OnButtonUp(int x, int y);
  void OnRestoreEnd();

  using NameText = std::basic_string<wchar_t, std::char_traits<wchar_t>, ModuleStdAllocator<wchar_t>>;
  using ScriptNames =
      std::map<int, NameText, std::less<int>, ModuleStdAllocator<std::pair<const int, NameText>>>;

  RestoreEndBinder m_restoreBinder{this, RestoreEndBinder::Roots::OwnLayout, [this] { OnRestoreEnd(); }};
  TOrvicPtr<IStateImageComponent> m_background;
  BOOL m_bUnreversed = 0;
  BOOL m_bAutoSize = 0;
  BOOL m_bChecked = 0;
  ITextElementComponent* m_pCaption = nullptr;
  ScriptNames m_scriptNames;
  std::unique_ptr<ControlEventListeners> m_pListeners;
  DWORD_PTR m_n3DMode = 0;
  // Bookkeeping of the elements in the scene and of what they show.
  bool m_bBackgroundPlaced = false;
  bool m_bCaptionPlaced = false;
  int m_nDrawState = kButton2StateNormal;
  POINT m_ptCaption{0, 0};
};

}  // namespace Orvic
