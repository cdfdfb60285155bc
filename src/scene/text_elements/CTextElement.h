// The state text element (component 390): a caption with one look per control state (normal,
// hover, pressed, disabled). It keeps a text state record per state and hands the selected
// state's record to an inner text element with effects (292), which lays out and draws the
// text; drawing, hit testing and paint records go to the inner element.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "orvic/IEffectTextElement.h"
#include "orvic/ITextElement.h"
#include "orvic/TextStyleRecords.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

class CTextElement final : public TVisualElementImpl<ITextElementComponent, kStateTextElementId> {
 public:
  CTextElement();
  ~CTextElement() override;
  CTextElement(const CTextElement&) = delete;
  CTextElement& operator=(const CTextElement&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  BOOL HitTest(int x, int y) override;
  void SetAlpha(int alpha) override;
  void Set3DMode(BOOL mode) override;
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  BOOL IsTextElement() override { return 1; }
  void SetUserData(void*) override {}

  // ITextElement
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  const wchar_t* GetText() override;
  void SetDrawOption(int value) override;

  // IStateSelector
  void SelectState(int index) override;

  // Element hooks: the state records go with the final release.
  void Uninit() override;

  // Inspection for tests: the record of a state (null while it does not exist), the current
  // state and the inner element.
  const TextStateRecord* GetStateRecord(int index) const;
  int GetCurrentState() const { return m_nCurrent; }
  // The width the shown state lays its text out in, as last loaded (-1 when none was given).
  int GetWidthLimit() const {
    const TextStateRecord* record = GetStateRecord(m_nCurrent);
    return record != nullptr ? record->width : -1;
  }
  IEffectTextElementComponent* GetInner() const { return m_inner.Get(); }
  // The width the shown state lays its text out in (0: as wide as the text), applied at once:
  // what loading a set that gives only the width does, without the set.
  void SetWidthLimit(int width);

 private:
  // Every caption has a normal look and a skinned one mostly all four, so the states' records
  // and their fonts live in the element itself; the rarer layout and effect records are made
  // when a property gives them and are owned through the record's pointers to them. The
  // element is laid out to fit one block of the module's small-block pool.

  // The state's record, made with the defaults (and no font) when missing.
  TextStateRecord& EnsureSlot(int index);
  // Forgets the state's record and what it owns.
  void DropSlot(int index);
  bool IsPresent(int index) const { return (m_present & (1u << index)) != 0; }
  // The state's layout and effect records, made when missing; the state then owns records.
  TextLayoutParams& EnsureLayout(int index);
  LOGFONTW& EnsureFont(int index);
  TextEffectParams& EnsureEffect(int index);
  // The state's record behind member, made when missing; the state then owns records.
  template <class Params>
  Params& EnsureOwned(int index, Params* TextStateRecord::*member);
  // Loads one state's font, colour and effect; true when any of them was present.
  bool LoadState(IPropertySet* set, int index, std::uint32_t fontId, std::uint32_t colorId, std::uint32_t effectId);
  // Reads a font text (14 ";"-separated fields) over font; fields not given keep their value.
  static void ParseFontText(std::wstring_view text, LOGFONTW& font);
  // The parse itself: each field the text gives replaces the font's.
  static void ReadFontFields(std::wstring_view text, LOGFONTW& font);

  TOrvicPtr<IEffectTextElementComponent> m_inner;
  TextStateRecord m_records[kStateCount];
  // A present state's record points at its font here once the state has one.
  LOGFONTW m_fonts[kStateCount] = {};
  int m_nCurrent = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  // Bit n: state n has a record.
  std::uint8_t m_present = 0;
  // Bit n: state n's record owns a layout or an effect record. A page's teardown drops every
  // caption's four states: only these are read, the others are forgotten by their bit alone.
  std::uint8_t m_owning = 0;
};

}  // namespace Orvic
