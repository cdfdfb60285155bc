// CTLevelBarCore: the working object of the level bar (385; the core answers 386 for itself). On
// top of the standard core it owns three image elements of the background's kind (the track or
// bottom image, the fill or top image, the shine) and a level text (the text element with
// effects). It keeps the range and the position, sizes the fill from them, places the text by
// its alignment rule and, while a shine runs, sweeps the shine along the fill on the scene's UI
// clock and now and then repaints the window of the dialog it lies in.
#pragma once

#include <cstdint>

#include "controls/basic/level_bar/LevelBarKeys.h"
#include "framework/behaviours/UIClockSubscription.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILevelBar.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

class CTLevelBarCore final : public TControlImpl<ILevelBar, kLevelBarCoreId, StandardControlCore> {
 public:
  CTLevelBarCore();
  ~CTLevelBarCore() override;

  // ---- ILevelBar ----
  int SetRange(int min, int max, BOOL redraw) override;
  void GetRange(int* min, int* max) override;
  int SetPos(int pos, BOOL redraw) override;
  int GetPos() override { return m_nPos; }
  int OffsetPos(int delta, BOOL redraw) override;
  void SetTextVisible(BOOL visible) override;
  BOOL IsTextVisible() override;
  void SetTextColor(COLORREF color) override;
  void SetText(const wchar_t* text) override;
  TextPosition* QueryTextPoint(TextPosition* out, POINT point, POINT* caretPoint) override;
  int SetStep(int step) override;
  int StepIt(BOOL redraw) override { return OffsetPos(m_nStep, redraw); }
  BOOL SetTopImage(const wchar_t* description) override { return LoadImage(m_top.element, description); }
  BOOL SetBottomImage(const wchar_t* description) override { return LoadImage(m_bottom.element, description); }
  BOOL SetShineImage(const wchar_t* description) override { return LoadImage(m_shine.element, description); }
  void SetShineEnabled(BOOL enabled) override { m_bShineEnabled = enabled; }

  // ---- IControl operations the level bar replaces ----
  // The common properties and the background, then the level bar's own; nothing for null or
  // while the text element or the top or bottom image is missing.
  void SetProperty(IPropertySet* set) override;
  // Track, fill, shine and text into the canvas's dirty area, each at its offset.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Release ----
  // The shine leaves the clock, then the standard core's whole teardown.
  void Uninit() override;

  // ---- Core hooks ----
  // The standard background placement, then track, fill, shine and text as layers.
  void SetBackgroundRect(const RECT* rect) override;
  // A new rectangle: the track follows the size unless LevelHeight or LevelWidth fixed it,
  // and fill and text are placed again.
  void OnRectChanging(const RECT* newRect) override;
  // The shine leaves the old scene's clock and keeps the new one's.
  void OnSceneChanging(IScene* scene) override;
  // The 3D flag reaches the text and the top and bottom images too.
  void ApplyBackground3DMode() override;

  // ---- The shine's clock step ----
  // One tick: the shine moves on by ShineSpeed along the fill, and every fourth tick the
  // window of the nearest dialog is repainted.
  void AnimateShine();

  // ---- State for tests ----
  int GetStep() const { return m_nStep; }
  int GetLevelLength() const { return m_nLevelLen; }
  POINT GetBarOffset() const { return POINT{m_nBarX, m_nBarY}; }
  SIZE GetLevelSize() const { return SIZE{m_nLevelWidth, m_nLevelHeight}; }
  POINT GetTextOffset() const { return POINT{m_nTextX, m_nTextY}; }
  int GetShineTravel() const { return m_nShineX; }
  int GetShineSpeed() const { return m_nShineSpeed; }
  BOOL IsVertical() const { return m_bVertical; }
  int GetTextAlign() const { return m_nTextAlign; }
  BOOL IsShineListening() const { return m_shineClock.Subscription().IsListening() ? 1 : 0; }
  IUIClock* GetUIClock() const { return m_shineClock.Subscription().GetClock(); }
  IImageElement* GetTopImage() const { return m_top.element; }
  IImageElement* GetBottomImage() const { return m_bottom.element; }
  IImageElement* GetShineImage() const { return m_shine.element; }
  IEffectTextElement* GetTextElement() const { return m_text.Get(); }

 protected:
  // The creation message puts the shine on the clock (or takes it off) by ShineSpeed; no
  // message counts as handled.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  // The shine's place on the scene's UI clock.
  class ShineClock final : public SceneClockSink {
   public:
    explicit ShineClock(CTLevelBarCore& core) : m_owner(core) {}
    void OnUIClock() override { m_owner.AnimateShine(); }
    void Follow(IScene* scene) { FollowSceneClock(scene); }
    UIClockSubscription& Subscription() { return Clock(); }
    const UIClockSubscription& Subscription() const { return Clock(); }

   private:
    CTLevelBarCore& m_owner;
  };
  // An image element of the background's kind, made through the factory and released through
  // it with the core.
  struct OwnedImage {
    IImageElement* element = nullptr;
    IComponent* component = nullptr;
  };

  bool HasParts() const { return m_text && m_top.element != nullptr && m_bottom.element != nullptr; }
  // The control's size (empty before Create).
  SIZE ControlSize();
  // barX and barY from the control's size and the track's.
  void ComputeBarOffset(int width, int height);
  // The fill's length from the position; the fill sized and moved; the text placed and, once
  // the properties were taken, moved (and with redraw everything repainted).
  void UpdateLevel(BOOL redraw);
  // textX and textY by the alignment rule inside a control of width x height.
  void PlaceText(int width, int height);
  // Where the fill's top lies inside a control of the given height.
  int FillTop(int height) const;
  // Loads an image element from a description converted as "Background"; 0 (nothing loaded)
  // without an element or for a null, empty or too long description.
  BOOL LoadImage(IImageElement* element, const wchar_t* description);
  // Loads an image element from the description under key when the set holds a readable one.
  void LoadImageFromSet(IImageElement* element, IPropertySet* set, std::uint32_t key);
  // Puts the shine on the clock for a positive speed, takes it off for 0; a negative speed
  // does neither.
  void FollowShineSpeed();
  // The shine's image size (0 x 0 without an image).
  SIZE ShineImageSize();
  // The fill's rectangle inside the control.
  RECT FillRect();
  // Puts the shine at its travel along the fill: rightwards from the fill's left end across,
  // upwards from its bottom end upright; it shows only inside the fill.
  void PlaceShine(int lengthAlongFill);
  // Invalidates the whole window of the nearest dialog (component 289) among the ancestors,
  // without erasing; nothing without one.
  void RepaintDialogWindow();

  ShineClock m_shineClock{*this};
  TOrvicPtr<IEffectTextElementComponent> m_text;
  OwnedImage m_top;
  OwnedImage m_bottom;
  OwnedImage m_shine;
  CPropertySetHolder m_workSet;
  int m_nTick = 0;
  int m_nMin = 0;
  int m_nMax = kLevelDefaultUpper;
  int m_nPos = 0;
  int m_nTextX = 0;
  int m_nTextY = 0;
  int m_nBarY = 0;
  int m_nBarX = 0;
  int m_nLevelHeight = 0;
  int m_nLevelWidth = 0;
  int m_nStep = kLevelDefaultStep;
  int m_nLevelLen = 0;
  int m_nShineSpeed = 0;
  int m_nShineX = 0;
  int m_nMoveStartOffset = 0;
  int m_nMoveEndOffset = 0;
  // Where the shine stands inside the control.
  POINT m_shinePlace{};
  BOOL m_bShineEnabled = 1;
  BOOL m_bPropsPending = 1;
  BOOL m_bSizeFollowsControl = 1;
  BOOL m_bVertical = 0;
  int m_nTextAlign = kLevelTextNone;
  BOOL m_bMoveTopImage = 1;
};

}  // namespace Orvic
