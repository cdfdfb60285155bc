// The simple text element (component 0x1000005): one text in one font, one colour and one
// opacity. The text lives in a horizontal text model that also measures it; the font is an
// index into the shared font pool, so that elements with the same font share one record. It
// draws the model with the text drawer of the canvas's format.
#pragma once

#include <cstdint>

#include "orvic/DrawRecords.h"
#include "orvic/ISimpleText.h"
#include "orvic/ITextModel.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

class CSimpleText final : public TVisualElementImpl<ISimpleTextComponent, kSimpleTextElementId> {
 public:
  CSimpleText();
  ~CSimpleText() override;
  CSimpleText(const CSimpleText&) = delete;
  CSimpleText& operator=(const CSimpleText&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int, int) override { return 0; }
  BYTE GetAlpha() override { return 255; }
  void SetAlpha(int alpha) override { m_byAlpha = static_cast<BYTE>(alpha & 0xFF); }
  BOOL IsTransparentAt(int, int) override { return 0; }
  // Keeps only the scene: this element reports to its scene, never to a host.
  void SetOwner(ISceneBase* owner, IElementHost*) override;
  void Set3DMode(BOOL mode) override;
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  BOOL IsTextElement() override { return 1; }
  void SetUserData(void*) override {}

  // ISimpleText
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  BOOL ApplyTextStyle(const TextStateRecord* record) override;
  BOOL SetText(const wchar_t* text) override;
  void SetTextColor(COLORREF color) override { m_crText = color; }
  void SetWidth(int width) override { m_nWidth = width; }
  void SetFontId(std::uint32_t id) override;
  void SetLogFont(const LOGFONTW* font) override;
  const wchar_t* GetText() override;
  COLORREF GetTextColor() override { return m_crText; }
  std::uint32_t GetFontId() override { return m_nFontId; }
  const LOGFONTW* GetLogFont() override;

  void Uninit() override;

  // Inspection for tests.
  int GetDrawWidth() const { return m_nWidth; }
  BYTE GetTextAlpha() const { return m_byAlpha; }
  IEditTextModel* GetModel() const { return m_pModel; }

 private:
  // A new font object for the pool's font of the current id and the 3D flag, to the model.
  void RenewFont();
  // Reads the font fields over the current font; true when the font changed (new object and id).
  bool LoadFont(IPropertySet* set);
  // The record Draw and paint records hand out: zeroed but for position, clip, font, colour,
  // alpha and draw option.
  void FillRecord(TextDrawRecord& record, int x, int y, const RECT& clip);

  IEditTextModel* m_pModel = nullptr;
  std::uint32_t m_nFontId = 0;
  COLORREF m_crText = 0;
  int m_nWidth = 0;
  BYTE m_byAlpha = 255;
};

}  // namespace Orvic
