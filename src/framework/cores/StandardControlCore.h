// StandardControlCore: the core of every control that draws. On top of ControlCoreBase it owns
// the control's drawable elements and places them as layers of its window's scene (normal
// elements below the children's layers, top elements above them), a background element, the
// tooltip settings, a fade animator for fading show and hide, the mouse transparency test (per
// element and through an optional black-and-white map image), the z-order bands, the drag
// settings, the cursor and the messages the control wants; and it reads the common properties.
//
// Sections (the class spans three source files):
//   StandardControlCore.cpp            construction, creation and the bands, placement, show and
//                                      fade, tooltips, cursor, transparency, messages, destroy
//   StandardControlCoreElements.cpp    the element lists and their scene layers, background
//   StandardControlCoreProperties.cpp  the common property chain, the pending set, Clone
#pragma once

#include <list>
#include <string>
#include <vector>

#include "framework/behaviours/CoreFade.h"
#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/InlineEntryRun.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"

struct ICursorFactory;
struct ITooltipControl;

namespace Orvic {

class StandardControlCore : public ControlCoreBase, public IFadeTarget {
 public:
  StandardControlCore();
  ~StandardControlCore() override;

  // ---- IControlCore operations this core implements ----
  IElementHost* SetScene(IScene* scene, IElementHost* host) override;
  BOOL IsTransparentAt(int x, int y, int reserved) override;
  // Reads the message set once and hands the typed message to HandleMessage.
  BOOL HandleControlMessage(IPropertySet* message) override;
  void SetBackgroundRect(const RECT* rect) override;
  void PlaceElements(const RECT* origin) override;
  void FadeShow(BOOL show, int duration) override;
  void RemoveAllElements() override;
  int GetElementCount() override;
  IVisualElement* GetFirstElement() override;
  IVisualElement* GetLastElement() override;
  IVisualElement* GetLastTopElement() override;
  IVisualElement* GetFirstTopElement() override;
  void RefreshToolTip() override;
  IControl* GetToolTipControl() override;
  BOOL GetTabStop() override;
  RECT* UpdateClipRect() override;
  IVisualElement* GetBackground() override;
  void SetAlpha(int alpha) override;
  void ShowElements(BOOL show, BOOL invalidate) override;
  BOOL GetEnableDrag() override;
  BOOL GetEnableDragIn() override;
  void SetDragState(int state) override;
  int GetDragState() override;
  BOOL IsAlwaysOnTop() override;
  BOOL IsAlwaysOnBottom() override;
  void GetDragConfig(ControlDragConfig* out) override;
  BOOL IsCursorPeakLayer() override;
  BOOL IsMessageWanted(WPARAM wParam, LPARAM lParam, UINT message) override;
  void CopyElementList(ControlElementList* list) override;
  // Whether the element is in the list CopyElementList hands out, asked without the copy.
  bool HoldsElement(const IVisualElement* element) const;
  // Asks for the lines of every element it holds, ahead of a pass that reads them all.
  void PrefetchElements() const;
  void Destroy() override;
  void PrepareCreationProps(IPropertySet* pending) override;
  void ApplyCommonProperties() override;

  // ---- The standard core's own operations (75..83) ----
  // 75. Reads the common properties, the background and the transparency map, then the
  //     control's own (LoadProperties, also for null), inside one host update.
  virtual void SetProperty(IPropertySet* set);
  // 76. The background element draws itself onto the target.
  virtual void Draw(Orvic::IPellCanvas* target, int x, int y);
  // 77. The tip text (owned by the core), null when empty.
  virtual const wchar_t* GetTipText();
  // 78. The tip position.
  virtual int GetTipPosition();
  // 79. Reads the tooltip properties (tip texts wait in the pending set before Create).
  virtual void LoadToolTipProperties(IPropertySet* set);
  // 80. Gives the background element the core's 3D flag.
  virtual void ApplyBackground3DMode();
  // 81. Hook: the control's effective visibility changed; does nothing.
  virtual void OnVisibleChanged(BOOL visible);
  // 82. Hook: the background rectangle changed; does nothing.
  virtual void OnBackgroundRectChanged(const RECT* rect, const RECT* clip);
  // 83. Hook: the elements were placed; does nothing.
  virtual void OnElementsPlaced();

  // Final release (and Destroy): the fade animator goes, the background leaves its scene and
  // host, and every element's layer leaves the scene; the lists are emptied.
  void ReleaseElements();

  // ---- The control level (IControl operations of standard controls) ----
  // Registers the control, inserts its node in its z-order band and applies the pending set;
  // FALSE when the control manager refuses it.
  BOOL Create(const wchar_t* name, IControl* parent);
  // Stores the rectangle as the node rectangle: mode 0 parent coordinates, 1 screen, 2 root.
  void SetRect(const RECT* rect, int mode);
  // Shows or hides the control, firing OnBeforeShow, OnShow or OnHide on a visibility change.
  void Show(BOOL show);
  // Redraws every shown element; the argument is ignored.
  void Invalidate(int ignored);
  // Sets Tip and TextTip to the text (null or empty clears both) and refreshes the tooltip.
  void SetToolTipText(const wchar_t* text);
  // Raises the control above its siblings within its band.
  void BringToTop();
  // Shows the control's tip through its tooltip control.
  void ShowToolTip();
  // Switches the fade of Show off (TRUE) or on.
  void DisableFadeEffect(BOOL disable);
  // Sets the control's cursor id (outside 1..100: inherit); the hovered control applies it.
  void SetCustomCursorID(int cursorId);

  // ---- Element operations for the controls built on this core ----
  // Adds an element at offset (x, y) from the control's rectangle in window coordinates.
  BOOL AddElement(IVisualElement* element, int x, int y, BOOL top);
  // Inserts an element as a layer; TRUE when it is shown and the host redrew it.
  BOOL InsertElement(IVisualElement* element, const RECT* origin, const RECT* clip, int x, int y, BOOL top);
  // Inserts an element as a layer without redrawing it, for a caller that redraws it once it is
  // placed and sized; FALSE without an element or a scene.
  BOOL PlaceElement(IVisualElement* element, const RECT* origin, const RECT* clip, int x, int y, BOOL top);
  // Moves an element to a new offset; nothing for an element not in the lists.
  void MoveElement(IVisualElement* element, int x, int y, BOOL invalidateOld, BOOL invalidateNew);
  // Removes the element's entry and its layer.
  void RemoveElement(IVisualElement* element);
  // Redraws the element through the host; answers the element.
  IVisualElement* InvalidateElement(IVisualElement* element);
  // Redraws every shown element inside one host update.
  void InvalidateElements();
  // Shows the standard cursor of the index (0 Normal, 1 Edit ... 7 Hand) through the cursor
  // factory: the skin's file, else the system's cursor of the kind.
  void ApplyCursor(int cursorId);
  void SuspendInvalidate();
  void ResumeInvalidate();
  // Sizes the background element when the size differs from the last one given.
  void SetBackgroundSize(int width, int height);
  // Reports the layers FrequentUpdate names as dirty over the control's rectangle.
  void MarkLayersDirty();
  // The control's own window, null for windowless controls.
  HWND GetOwnWindow();
  // Reads CustomEvent (for the controls that accept it) through the custom-event table.
  void ApplyCustomEventProperty(IPropertySet* set);

  // ---- State for the controls and tests ----
  int GetFadeInTime() const { return m_nFadeInTime; }
  int GetFadeOutTime() const { return m_nFadeOutTime; }
  FadeAnimator* GetFadeAnimator() const { return m_fade.Get(); }

  // ---- IFadeTarget: the fade animator drives this core's elements ----
  IScene* GetFadeScene() override { return GetScene(); }
  void SetFadeAlpha(int alpha) override { SetAlpha(alpha); }
  void ShowFadedElements(BOOL show, BOOL invalidate) override { ShowElements(show, invalidate); }
  void OnFadeEnded(bool shown) override;
  const wchar_t* GetTextTip() const { return m_strTextTip.c_str(); }
  const wchar_t* GetTipName() const { return m_strTipName.c_str(); }
  int GetCustomEventContext() const { return m_nCustomEventContext; }
  int GetOwnCursorID() const { return OwnCursorId(); }

 protected:
  // A control message, read from the set the manager handed over: nonzero when handled.
  virtual BOOL HandleMessage(const Orvic::ControlMessage& message);
  using ElementList = TInlineEntryRun<ControlElementEntry, 2>;
  using MessageVector = std::vector<UINT, Orvic::ModuleStdAllocator<UINT>>;

  // A plain image element; null when none can be made. The caller releases the component.
  virtual IImageElementComponent* CreateImageElement();
  // The background element, also the kind of the transparency map: a state image (one picture
  // per visual state), or a plain image element when no state image can be made; null when
  // neither can. Its component goes through component, which the caller releases.
  virtual IImageElement* CreateBackgroundElement(IComponent** component);
  // The cursor factory, created on first use; null when there is none.
  virtual ICursorFactory* GetCursorFactory();
  // Fills set from a style path through the style parser; 0 when the style is not found.
  virtual int ApplyStylePath(const wchar_t* stylePath, IPropertySet* set);

  // The common clone properties, then SetID, the bands, the tooltip, tab stop, fade, drag
  // and cursor settings.
  void WriteCloneProperties(IPropertySet* set) override;

  // The chain steps of the standard reading (StandardControlCoreProperties.cpp).
  void ReadCommonProperties(IPropertySet* set);
  void ReadCustomId(IPropertySet* set);
  void ReadAnchors(IPropertySet* from, bool toPending);
  void ReadLayout(IPropertySet* from, bool toPending);
  void ReadPosition(IPropertySet* set);
  void ApplySetId(int setId);
  void ReadDragSettings(IPropertySet* set);
  void ReadMessageSettings(IPropertySet* set);
  void ReadTipTexts(IPropertySet* from, bool tipNameSearch);
  void LoadBackground(IPropertySet* set);
  void LoadGrayMap(IPropertySet* set);
  // Copies the listed keys of every kind present from set into the pending set.
  void MoveToPending(IPropertySet* set, const std::uint32_t* keys, std::size_t count);
  // Files an element the control put into its scene itself (above a layer of its own choice),
  // so that it moves with the control and leaves the scene with it.
  void AddElementEntry(IVisualElement* element, int x, int y) {
    m_listElements.push_back(ControlElementEntry{element, x, y});
  }

  // The background and gray-map elements, created on first use.
  IImageElement* EnsureBackground();
  IImageElement* EnsureGrayMap();
  // Takes a placed background's layer out of the scene and the element from its scene and
  // host; nothing without a background.
  void DetachBackground();
  // Takes every element out of the current scene and moves the entries into normal and top,
  // leaving the core's lists empty.
  void TakeElementsFromScene(ElementList* normal, ElementList* top);
  // Puts the taken entries back in order: inserted into the current scene, or, without one,
  // kept in the lists for the next scene.
  void PutElementsIntoScene(ElementList* normal, ElementList* top);
  ITooltipControl* AsTooltip(IControl* control);
  void InsertNode(int parentId, int id);
  BOOL TestGrayMap(int x, int y, BOOL* decided);
  void ApplyLayerPosition(ControlElementEntry& entry, const RECT* origin, BOOL flags);

  // ---- Read accessors for the derived cores ----
  // The background element's component, null until first needed; owned by the core.
  IImageElement* BackgroundImage() const { return m_pBackground; }
  // TRUE once the background is placed as the first normal element.
  BOOL IsBackgroundPlaced() const { return m_bBackground; }
  IImageElement* GrayMapImage() const { return m_pGrayElement; }
  BOOL TransGray() const { return m_bTransGray; }
  RECT TransRect() const { return m_rcTrans; }
  BOOL TransRectGiven() const { return m_bTransRect; }
  int GrayMode() const { return m_nGrayMode; }
  int FrequentUpdate() const { return m_nFrequentUpdate; }
  int Mode3D() const { return m_n3DMode; }

 private:
  BOOL m_bTabStop = 0;
  int m_nFadeInTime = 0;
  int m_nFadeOutTime = 0;
  BOOL m_bFadeEnabled = 1;
  int m_nCustomEventContext = 0;
  SIZE m_szBackground{};
  // The transparency map: an element of the background's kind, owned through its component.
  IImageElement* m_pGrayElement = nullptr;
  IComponent* m_pGrayComponent = nullptr;
  BOOL m_bTransGray = 0;
  RECT m_rcTrans{};
  BOOL m_bTransRect = 0;
  int m_nGrayMode = 0;
  IImageElement* m_pBackground = nullptr;
  IComponent* m_pBackgroundComponent = nullptr;
  ElementList m_listElements;
  ElementList m_listTopElements;
  // What the hide pass, the removal and the destructor read lies together around the element
  // lists: a page's teardown reads each control's lines once, long after the restore wrote them.
  CoreFade m_fade{this};
  MessageVector m_vecMessages;
  TOrvicPtr<ICursorFactory>* m_pCursorRef = nullptr;
  WideText m_strTip;
  WideText m_strTextTip;
  int m_nTipPosition = 0;
  WideText m_strTipName;
  int m_nTipControlId = 0;
  // The tooltip control above is the manager's default, taken for want of a TipName: it is
  // given up when the default changes.
  bool m_bTipFromDefault = false;
  BOOL m_bBackground = 0;
  BOOL m_bEnableDrag = 0;
  BOOL m_bEnableDragIn = 0;
  int m_nDragState = 0;
  BOOL m_bAlwaysOnTop = 0;
  BOOL m_bAlwaysOnBottom = 0;
  BOOL m_bCursorPeakLayer = 0;
  ControlDragConfig m_dragConfig{};
  DWORD m_nMessageMask = 0;
  BOOL m_bTipPending = 1;
  bool m_bImageElementFailed = false;
  int m_n3DMode = 0;
  int m_nFrequentUpdate = 0;
  int m_nSetId = 0;
};

}  // namespace Orvic
