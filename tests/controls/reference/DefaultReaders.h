// What the defaults check reads back from a fresh control: a value as a control reports it or a
// descriptor lists it, and the readers, by property name, that ask a control's own interface or
// its core for one. A reader answers nothing for a control it does not know (the interface or
// the core class is another), so one name may have readers for several controls.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IImageElements.h"
#include "orvic/IStateSelector.h"
#include "orvic/IVisualElement.h"
#include "scene/state_images/CStateImage.h"

namespace OrvicTest::Defaults {

// A value as a control reports it or a descriptor lists it: a number, or a text.
struct Value {
  bool isText = false;
  double number = 0;
  std::wstring text;
};
inline Value Number(double number) { return Value{false, number, {}}; }
inline Value Text(std::wstring text) { return Value{true, 0, std::move(text)}; }
inline Value Flag(int value) { return Number(value != 0 ? 1 : 0); }
inline Value TextOf(const wchar_t* text) { return Text(text != nullptr ? text : L""); }
// Four edges as a layout writes them: "left,top,right,bottom".
inline Value EdgesText(int left, int top, int right, int bottom) {
  return Text(std::to_wstring(left) + L"," + std::to_wstring(top) + L"," + std::to_wstring(right) + L"," +
              std::to_wstring(bottom));
}
inline Value EdgesText(const RECT& edges) { return EdgesText(edges.left, edges.top, edges.right, edges.bottom); }
inline Value PairText(int first, int second) { return Text(std::to_wstring(first) + L"," + std::to_wstring(second)); }

// The image description an element stands for, as far as it can be told back: a colour fill
// is "COLOR:RGB:r,g,b;", no element or an element without a picture is the empty text; a
// picture's description is not kept by the element and stays unread. A state image stands for
// its normal state's image.
inline std::optional<Value> ImageText(IImageElement* element) {
  if (element == nullptr) return Text(L"");
  if (auto* fill = dynamic_cast<IColorFill*>(element)) {
    const DWORD color = fill->GetColor();
    wchar_t text[48] = {};
    std::swprintf(text, std::size(text), L"COLOR:RGB:%lu,%lu,%lu;", static_cast<unsigned long>(color & 0xFF),
                  static_cast<unsigned long>((color >> 8) & 0xFF), static_cast<unsigned long>((color >> 16) & 0xFF));
    return Text(text);
  }
  // A state image shows its normal state's image until a state is selected.
  if (auto* states = dynamic_cast<Orvic::CStateImage*>(element))
    return ImageText(states->GetStateImage(static_cast<std::uint32_t>(kStateNormal)));
  if (element->IsEmpty() != 0) return Text(L"");
  return std::nullopt;
}

// What one fresh control reports: the control, its core and what its Clone wrote (null when its
// Clone refuses).
struct Fresh {
  IControl* control = nullptr;
  IControlCore* core = nullptr;
  IPropertySet* cloned = nullptr;
};

using Reader = std::function<std::optional<Value>(const Fresh&)>;
using Readers = std::multimap<std::wstring, Reader>;

// Reads through an interface or a class of the control or of its core; nothing for a control
// that has neither.
template <class T, class TRead>
Reader Through(TRead read) {
  return [read](const Fresh& fresh) -> std::optional<Value> {
    T* typed = dynamic_cast<T*>(fresh.core);
    if (typed == nullptr) typed = dynamic_cast<T*>(fresh.control);
    if (typed == nullptr) return std::nullopt;
    return std::optional<Value>(read(*typed));
  };
}

// Adds a table of readers, by property name.
inline void AddAll(Readers& readers, std::span<const std::pair<const wchar_t*, Reader>> rows) {
  for (const auto& [name, reader] : rows) readers.emplace(name, reader);
}

// The readers of each family of controls.
void AddBasicReaders(Readers& readers);
void AddListReaders(Readers& readers);
void AddTextReaders(Readers& readers);
void AddGameReaders(Readers& readers);
void AddExtendedReaders(Readers& readers);

}  // namespace OrvicTest::Defaults
