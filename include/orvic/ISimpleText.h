// The simple text element (component 0x1000005): one text in one pooled font, one colour and
// one opacity, without effects, selection or line layout of its own.
#pragma once

#include <cstdint>

#include "orvic/IVisualElement.h"
#include "orvic/TextStyleRecords.h"

struct IPropertySet;

constexpr std::uint32_t kSimpleTextElementId = 0x1000005;

struct ISimpleText : IVisualElement {
  // 26. Loads colour, width, alpha, font and caption from the set; FALSE for a null set.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. Takes colour, width, alpha and font of one look; TRUE (also for null, which does
  //     nothing). The caller keeps the record.
  virtual BOOL ApplyTextStyle(const TextStateRecord* record) = 0;
  // 28. Replaces the text and reports the new bounds; FALSE for null.
  virtual BOOL SetText(const wchar_t* text) = 0;
  // 29. The text colour (0x00BBGGRR); not reported.
  virtual void SetTextColor(COLORREF color) = 0;
  // 30. The value handed to the drawers as the record's draw option; not reported.
  virtual void SetWidth(int width) = 0;
  // 31. Uses the font pool's font of index id and reports the new bounds when it changed.
  virtual void SetFontId(std::uint32_t id) = 0;
  // 32. Stores the font in the font pool and uses it; null uses the default font.
  virtual void SetLogFont(const LOGFONTW* font) = 0;
  // 33. The text, owned by the element; never null.
  virtual const wchar_t* GetText() = 0;
  // 34. The text colour.
  virtual COLORREF GetTextColor() = 0;
  // 35. The index of the element's font in the font pool.
  virtual std::uint32_t GetFontId() = 0;
  // 36. The element's font, owned by the font pool; null when the pool cannot be reached.
  virtual const LOGFONTW* GetLogFont() = 0;

 protected:
  ~ISimpleText() = default;
};

struct ISimpleTextComponent : TElementComponent<ISimpleText> {
  static constexpr std::uint32_t kComponentId = kSimpleTextElementId;

 protected:
  ~ISimpleTextComponent() = default;
};
