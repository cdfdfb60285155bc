// The icon box control (component 1244): the windowless wrapper over the icon box core. Every
// operation of the icon box's own interface goes on to the core; a wrapper whose core is gone
// answers as a cell with nothing in it.
#pragma once

#include <cstdint>

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/extended/icon_box/CTIconBoxCore.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "orvic/IIconBox.h"

namespace Orvic {

// Passes each icon box call straight to the CTIconBoxCore behind it and returns the core's answer
// unchanged. The class adds no fields: paths, image ids, flags and elements live in the core, and
// Core() is asked anew in every call, so no pointer is kept here that could outlive it. Without a
// core a call changes nothing and gives a fixed answer that stands for nothing there or nothing
// done: 0, null, -1 or kIconBoxNoHandle. EnableDrag is the one exception and answers 1.
class CTIconBoxCtrl final : public TControlWrapper<IIconBox, kIconBoxCtrlId, CTIconBoxCore, false> {
 public:
  // With a core the answer is the id just given, so kIconBoxNoHandle comes back either when there
  // is no core or when the caller passed that value itself.
  std::uint32_t SetIconImageHandle(std::uint32_t handle) override { return Core() != nullptr ? Core()->SetIconImageHandle(handle) : kIconBoxNoHandle; }
  std::uint32_t GetIconImageHandle() override { return Core() != nullptr ? Core()->GetIconImageHandle() : kIconBoxNoHandle; }
  int SetIconImage(const wchar_t* path) override { return Core() != nullptr ? Core()->SetIconImage(path) : 0; }
  // Without a core the buffer is not written, so a caller must look at the answer before reading
  // it.
  BOOL GetIconImage(wchar_t* buffer, int count) override { return Core() != nullptr ? Core()->GetIconImage(buffer, count) : 0; }
  // The core answers the flag's previous value, not success: 0 can mean that the flag was off
  // before or that there is no core.
  BOOL SetIconUseHandle(BOOL useHandle) override { return Core() != nullptr ? Core()->SetIconUseHandle(useHandle) : 0; }
  BOOL GetIconUseHandle() override { return Core() != nullptr ? Core()->GetIconUseHandle() : 0; }
  BOOL SetLayersUseHandle(BOOL useHandle) override { return Core() != nullptr ? Core()->SetLayersUseHandle(useHandle) : 0; }
  BOOL GetLayersUseHandle() override { return Core() != nullptr ? Core()->GetLayersUseHandle() : 0; }
  std::uint32_t GetLayerImageHandle() override { return Core() != nullptr ? Core()->GetLayerImageHandle() : kIconBoxNoHandle; }
  BOOL GetLayerImages(wchar_t* buffer, int count) override { return Core() != nullptr ? Core()->GetLayerImages(buffer, count) : 0; }
  int SetLayersEnabled(int value) override { return Core() != nullptr ? Core()->SetLayersEnabled(value) : 0; }
  int ClearImages() override { return Core() != nullptr ? Core()->ClearImages() : 0; }
  int DisableDrag() override { return Core() != nullptr ? Core()->DisableDrag() : 0; }
  // Answers 1 even without a core, the counterpart of DisableDrag's 0, so the answer does not
  // prove that dragging was switched on.
  int EnableDrag() override { return Core() != nullptr ? Core()->EnableDrag() : 1; }
  int SetLayerImages(const wchar_t* list) override { return Core() != nullptr ? Core()->SetLayerImages(list) : 0; }
  // The same -1 the core gives when it refuses kIconBoxNoHandle; 0 is not used as a failure here.
  int SetLayerImageHandle(std::uint32_t handle) override { return Core() != nullptr ? Core()->SetLayerImageHandle(handle) : -1; }
  // 0 is also the core's answer for a null path, a description that is too long or a background
  // that could not be made, so a caller cannot tell these from a missing core.
  int SetBackgroundImage(const wchar_t* path) override { return Core() != nullptr ? Core()->SetBackgroundImage(path) : 0; }
  int SetCenterText(const wchar_t* text) override { return Core() != nullptr ? Core()->SetCenterText(text) : 0; }
  int SetSubscriptText(const wchar_t* text) override { return Core() != nullptr ? Core()->SetSubscriptText(text) : 0; }
  int SetTopscriptText(const wchar_t* text) override { return Core() != nullptr ? Core()->SetTopscriptText(text) : 0; }
  int SetCenterTextColor(COLORREF color) override { return Core() != nullptr ? Core()->SetCenterTextColor(color) : 0; }
  int SetSubscriptTextColor(COLORREF color) override { return Core() != nullptr ? Core()->SetSubscriptTextColor(color) : 0; }
  int SetTopscriptTextColor(COLORREF color) override { return Core() != nullptr ? Core()->SetTopscriptTextColor(color) : 0; }
  int SetCenterTextFont(const wchar_t* fontText) override { return Core() != nullptr ? Core()->SetCenterTextFont(fontText) : 0; }
  int SetSubscriptTextFont(const wchar_t* fontText) override { return Core() != nullptr ? Core()->SetSubscriptTextFont(fontText) : 0; }
  int SetTopscriptTextFont(const wchar_t* fontText) override { return Core() != nullptr ? Core()->SetTopscriptTextFont(fontText) : 0; }
  // Null has several causes: no core, an unknown number, or an element that does not exist.
  IElementImage* GetImage(int which) override { return Core() != nullptr ? Core()->GetImage(which) : nullptr; }
  int SetIconRGBAlpha(int value) override { return Core() != nullptr ? Core()->SetIconRGBAlpha(value) : 0; }
  // Also 0 when the core has no last layer, for example before the first SetLayerImages.
  int SetLastLayerImageParams(int a, int b, int c) override { return Core() != nullptr ? Core()->SetLastLayerImageParams(a, b, c) : 0; }
  int SetForegroundImage(const wchar_t* path) override { return Core() != nullptr ? Core()->SetForegroundImage(path) : 0; }
  std::uint32_t SetForegroundImageHandle(std::uint32_t handle) override { return Core() != nullptr ? Core()->SetForegroundImageHandle(handle) : kIconBoxNoHandle; }
  std::uint32_t GetForegroundImageHandle() override { return Core() != nullptr ? Core()->GetForegroundImageHandle() : kIconBoxNoHandle; }
  BOOL GetForegroundImage(wchar_t* buffer, int count) override { return Core() != nullptr ? Core()->GetForegroundImage(buffer, count) : 0; }
  BOOL SetForegroundUseHandle(BOOL useHandle) override { return Core() != nullptr ? Core()->SetForegroundUseHandle(useHandle) : 0; }
  BOOL GetForegroundUseHandle() override { return Core() != nullptr ? Core()->GetForegroundUseHandle() : 0; }
  // Nothing is answered and the value is not kept, so an alpha set without a core is lost.
  void SetAlpha(int alpha) override {
    if (Core() != nullptr) Core()->SetAlpha(alpha);
  }
  IIconBoxGrid* GetGrid() override { return Core() != nullptr ? Core()->GetGrid() : nullptr; }
  // -1 rather than 0, because 0 would read as the index of a first cell.
  int GetIndexInGrid() override { return Core() != nullptr ? Core()->GetIndexInGrid() : -1; }
  int BeginDrag() override { return Core() != nullptr ? Core()->BeginDrag() : 0; }
  // The core answers 0 for an unknown number too, but 1 for a known one even if its element is
  // missing.
  int SetImageId(int which, int id) override { return Core() != nullptr ? Core()->SetImageId(which, id) : 0; }
  int SetForegroundRect(int left, int top, int right, int bottom) override { return Core() != nullptr ? Core()->SetForegroundRect(left, top, right, bottom) : 0; }
  // 0 covers a missing core, no masks at all and masks that are all hidden.
  BOOL IsAnyLayerShown() override { return Core() != nullptr ? Core()->IsAnyLayerShown() : 0; }
  // The element still belongs to the core, which releases it in its teardown; a caller should not
  // hold on to the pointer beyond that.
  IVisualElement* GetLayer(int layer) override { return Core() != nullptr ? Core()->GetLayer(layer) : nullptr; }
};

}  // namespace Orvic
