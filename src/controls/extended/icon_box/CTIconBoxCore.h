// CTIconBoxCore: the working object of the icon box (1244). On top of the standard core it owns
// the icon, eight mask layers, the foreground (single image elements) and three simple texts,
// keeps each at its fixed layer of the cell (0 foreground .. 13 background, a lower number lies
// higher) when it first puts it into the scene, follows the mouse with the background's states,
// fires "OnIBClick" and "OnIBRClick", and answers the drag-begin event with its icon.
//
// Sections (the class spans two source files):
//   CTIconBoxCore.cpp        elements and their layers, geometry, texts, properties, messages,
//                            drawing, clone, the drag image, release
//   CTIconBoxCoreImages.cpp  the pictures: icon, mask layers, foreground, background, image ids
#pragma once

#include <array>
#include <cstdint>

#include "controls/ForwardingEventSink.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IIconBox.h"
#include "orvic/ISimpleText.h"
#include "orvic/IStateImageElements.h"

namespace Orvic {

class CTIconBoxCore final : public TControlImpl<IIconBox, kIconBoxCtrlId, StandardControlCore> {
 public:
  CTIconBoxCore();
  ~CTIconBoxCore() override;

  // ---- IIconBox ----
  std::uint32_t SetIconImageHandle(std::uint32_t handle) override;
  std::uint32_t GetIconImageHandle() override { return m_iconHandle; }
  int SetIconImage(const wchar_t* path) override;
  BOOL GetIconImage(wchar_t* buffer, int count) override { return CopyOut(m_iconPath, m_hasIconPath, buffer, count); }
  BOOL SetIconUseHandle(BOOL useHandle) override { return Swap(m_iconUsesHandle, useHandle); }
  BOOL GetIconUseHandle() override { return m_iconUsesHandle; }
  BOOL SetLayersUseHandle(BOOL useHandle) override { return Swap(m_layersUseHandle, useHandle); }
  BOOL GetLayersUseHandle() override { return m_layersUseHandle; }
  std::uint32_t GetLayerImageHandle() override { return m_layerHandle; }
  BOOL GetLayerImages(wchar_t* buffer, int count) override { return CopyOut(m_layerList, m_hasLayerList, buffer, count); }
  int SetLayersEnabled(int value) override;
  int ClearImages() override;
  int DisableDrag() override;
  int EnableDrag() override;
  int SetLayerImages(const wchar_t* list) override;
  int SetLayerImageHandle(std::uint32_t handle) override;
  int SetBackgroundImage(const wchar_t* path) override;
  int SetCenterText(const wchar_t* text) override { return SetTextOf(kIconBoxLayerCenter, text); }
  int SetSubscriptText(const wchar_t* text) override { return SetTextOf(kIconBoxLayerSubscript, text); }
  int SetTopscriptText(const wchar_t* text) override { return SetTextOf(kIconBoxLayerTopscript, text); }
  int SetCenterTextColor(COLORREF color) override { return SetTextColorOf(kIconBoxLayerCenter, color); }
  int SetSubscriptTextColor(COLORREF color) override { return SetTextColorOf(kIconBoxLayerSubscript, color); }
  int SetTopscriptTextColor(COLORREF color) override { return SetTextColorOf(kIconBoxLayerTopscript, color); }
  int SetCenterTextFont(const wchar_t* fontText) override { return SetTextFontOf(kIconBoxLayerCenter, fontText); }
  int SetSubscriptTextFont(const wchar_t* fontText) override;
  int SetTopscriptTextFont(const wchar_t* fontText) override;
  IElementImage* GetImage(int which) override;
  int SetIconRGBAlpha(int value) override;
  int SetLastLayerImageParams(int a, int b, int c) override;
  int SetForegroundImage(const wchar_t* path) override;
  std::uint32_t SetForegroundImageHandle(std::uint32_t handle) override;
  std::uint32_t GetForegroundImageHandle() override { return m_foregroundHandle; }
  BOOL GetForegroundImage(wchar_t* buffer, int count) override {
    return CopyOut(m_foregroundPath, m_hasForegroundPath, buffer, count);
  }
  BOOL SetForegroundUseHandle(BOOL useHandle) override { return Swap(m_foregroundUsesHandle, useHandle); }
  BOOL GetForegroundUseHandle() override { return m_foregroundUsesHandle; }
  // Also the core's alpha (IControlCore::SetAlpha): the texts keep their own.
  void SetAlpha(int alpha) override;
  IIconBoxGrid* GetGrid() override { return m_ownerGrid; }
  int GetIndexInGrid() override;
  int BeginDrag() override;
  int SetImageId(int which, int id) override;
  int SetForegroundRect(int left, int top, int right, int bottom) override;
  BOOL IsAnyLayerShown() override;
  IVisualElement* GetLayer(int layer) override;

  // ---- IControl and core operations the icon box replaces ----
  // Background, icon, masks 1 to 8, the three texts and the foreground, each into the target's
  // dirty area at its place.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The whole cell is solid.
  BOOL IsTransparentAt(int, int, int) override { return 0; }
  // The standard placement of the background, then the mask layers and the foreground (and an
  // icon or text made before the cell had a scene) go in at their layers.
  void SetBackgroundRect(const RECT* rect) override;
  // The icon and the masks are sized and centred again, the foreground covers the new size.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  // The icon box's own properties (after the common ones).
  void LoadProperties(IPropertySet* set) override;
  // The standard creation step, then an "IconSize" that waited for the id.
  void ApplyCommonProperties() override;
  // The standard clone, then the texts' places, icon offsets, use-handle flags, corners, the
  // icon's image id and the background.
  BOOL Clone(IControl* target) override;
  // Taken out of the library: the drag-image hook on its id goes while the id is its own.
  void ForgetControlId() override;
  // Final release: the drag-image hook goes, the standard teardown, then the elements.
  void Uninit() override;

  // ---- State for tests ----
  POINT GetIconOffset() const { return POINT{m_iconOffsetX, m_iconOffsetY}; }
  SIZE GetIconSize() const { return SIZE{m_iconWidth, m_iconHeight}; }
  POINT GetTextPosition(int layer) const;
  int GetMaskLayerCount() const { return m_maskLayerCount; }
  ISingleImage* GetIconElement() const { return m_pIcon; }
  ISingleImage* GetMaskElement(int index) const { return index >= 1 && index <= kIconBoxMaskCount ? m_masks[index - 1] : nullptr; }
  ISingleImage* GetForegroundElement() const { return m_pForeground; }
  ISimpleText* GetTextElement(int layer) const;
  int GetBackgroundState() const { return m_backgroundState; }
  BOOL IsPressed() const { return m_pressed; }
  BOOL IsOptiMode() const { return m_optiMode; }
  int GetTopscriptAlign() const { return m_topscriptAlign; }
  int GetSubscriptAlign() const { return m_subscriptAlign; }

 protected:
  // Creation (hook), enabling, the left and right buttons, hover and leave; always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  // Sets both drag switches (drag and drag-in) to on; answers on.
  int SetDragSwitches(int on);
  // The text of a path or list, with whether it was ever given (null until then).
  using Text = WideText;
  static BOOL CopyOut(const Text& text, bool present, wchar_t* buffer, int count);
  static BOOL Swap(BOOL& flag, BOOL value) {
    const BOOL previous = flag;
    flag = value != 0 ? 1 : 0;
    return previous;
  }

  // ---- Elements and layers ----
  // The element at a layer number (0..13), null when it does not exist.
  IVisualElement* ElementAt(int layer) const;
  // Creates the element at its layer when it does not exist yet; null when it cannot be made.
  ISingleImage* EnsureIcon();
  ISingleImage* EnsureForeground();
  ISimpleText* EnsureText(int layer);
  // Creates each missing mask layer among the first count (1..8).
  void EnsureLayers(int count);
  // Puts a new element into the scene directly above the first existing element of a higher
  // layer number (the background last), or where the grid says in OPTI MODE.
  void FindLayer(IVisualElement* element, int layer, int x, int y);
  // Inserts the element's layer directly above the reference at (x, y) of the cell.
  BOOL InsertLayer(IVisualElement* reference, IVisualElement* element, int x, int y);
  // Takes the element into the reference's layer group when the group is this cell's or an
  // ancestor's.
  void JoinGroupOf(IVisualElement* reference, IVisualElement* element);
  // In OPTI MODE, moves the background just placed directly above the background of the cell
  // before, so that the backgrounds of the grid's cells lie together under all their other
  // layers; nothing for the first cell or outside OPTI MODE.
  void StackBackgroundInGrid();
  // The cell's node rectangle in its window's coordinates.
  RECT OriginInWindow();
  // Releases an element of the cell through the factory; the pointer is cleared.
  template <class T>
  static void ReleaseElement(T*& element);
  // Releases every element of the cell (icon, masks, foreground, texts).
  void ReleaseElements();
  // Invalidates the element when there is one; answers 1.
  int InvalidateOne(IVisualElement* element);

  // ---- Geometry and texts ----
  SIZE CellSize();
  void ApplyIconSize(const wchar_t* text);
  // Clamps the icon size to the cell, sizes the icon and masks and, once the cell has its id,
  // centres them again.
  void PlaceIconAndMasks(SIZE cell);
  // Places a text again by its kind and corner; nothing without the text element.
  void PlaceText(int layer);
  POINT& TextPosition(int layer);
  int SetTextOf(int layer, const wchar_t* text);
  int SetTextColorOf(int layer, COLORREF color);
  int SetTextFontOf(int layer, const wchar_t* fontText);

  // ---- Pictures (CTIconBoxCoreImages.cpp) ----
  void LoadIcon();
  void LoadForeground();
  // Loads mask layers 1..count from positions (or the first from the layer image id in handle
  // mode) and empties every existing one after count.
  void LoadLayers(int count, const std::array<Text, kIconBoxMaskCount>& positions);
  // Loads one element from a fresh set: the image id or the path, drawn stretched.
  static void LoadPicture(IImageElement* element, bool byHandle, std::uint32_t handle, const wchar_t* path);
  void ShowBackgroundState(int state);

  // ---- Events ----
  void OnControlEvent(int controlId, IPropertySet* set);
  void Fire(std::uint32_t eventKey, int handler, bool clearAfter);
  void OnLeftRelease(const Orvic::ControlMessage& message);
  void OnEnable(BOOL enabled);

  // The hook the cell registers for itself: it hears the drag-begin event.
  TForwardingEventSink<CTIconBoxCore, &CTIconBoxCore::OnControlEvent> m_hook{*this};
  bool m_hooked = false;
  ISingleImage* m_pIcon = nullptr;
  std::array<ISingleImage*, kIconBoxMaskCount> m_masks{};
  int m_maskLayerCount = 0;
  ISingleImage* m_pForeground = nullptr;
  // Where the foreground lies in the cell (SetForegroundRect moves it).
  POINT m_foregroundPos{};
  ISimpleText* m_pCenterText = nullptr;
  ISimpleText* m_pSubscriptText = nullptr;
  ISimpleText* m_pTopscriptText = nullptr;
  POINT m_centerPos{};
  POINT m_subscriptPos{};
  POINT m_topscriptPos{};
  int m_iconOffsetX = 0;
  int m_iconOffsetY = 0;
  int m_iconWidth = kIconBoxDefaultIconSize;
  int m_iconHeight = kIconBoxDefaultIconSize;
  BOOL m_iconUsesHandle = 0;
  BOOL m_layersUseHandle = 0;
  BOOL m_foregroundUsesHandle = 0;
  BOOL m_pressed = 0;
  BOOL m_optiMode = 0;
  int m_topscriptAlign = kIconBoxTopRight;
  int m_subscriptAlign = kIconBoxBottomRight;
  int m_backgroundState = kStateNormal;
  std::uint32_t m_iconHandle = kIconBoxNoHandle;
  Text m_iconPath;
  bool m_hasIconPath = false;
  std::uint32_t m_layerHandle = kIconBoxNoHandle;
  Text m_layerList;
  bool m_hasLayerList = false;
  std::uint32_t m_foregroundHandle = kIconBoxNoHandle;
  Text m_foregroundPath;
  bool m_hasForegroundPath = false;
  IIconBoxGrid* m_ownerGrid = nullptr;
};

}  // namespace Orvic
