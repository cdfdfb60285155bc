// An image in rich text: one position drawn by an image element loaded from a source path,
// sized to the picture or to the size the settings give, framed while it is the selected object.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/IImageElements.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"
#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextKeys.h"

namespace Orvic {

class RichTextImageElement : public RichTextElement {
 public:
  RichTextImageElement();
  ~RichTextImageElement() override;

  // Draws the image at (x, y), its right edge one pixel inside clip, and its frame while it is
  // the selected object; nothing without a shown image.
  void Draw(IPellCanvas* target, int x, int y, int first, int last, const RECT& clip) override;
  // A new image with the same settings and the same picture; null for a negative position.
  RichTextElement* CopyRange(int first, int last) override;
  // Deleting exactly the image's position gives its picture back: the element is empty from
  // then on (no width, nothing drawn) and the document drops it.
  void DeleteRange(int first, int last) override;
  // 1 when other is an image (Merge still answers 0).
  int CanMerge(const RichTextElement* other) const override;
  // The source (loaded, then sized to the picture), the size, alignments, tip, id and name.
  void LoadFromPropertySet(IPropertySet* set) override;
  int IsEmpty() const override { return m_image ? 0 : 1; }
  // The width of the image for exactly its position, else 0.
  int MeasureRange(int first, int last) const override;
  int GetLength() const override { return 1; }
  int GetHeight() const override;
  // The image's width and one pixel of spacing; 0 without an image.
  int GetWidth() const override;
  // The replacement text, whatever the range.
  void GetText(std::wstring& out, int first, int last) const override;
  // <img> with the source and the settings that are set; the replacement text is not written.
  void WriteMarkup(std::wstring& out) const override;
  void SetAlpha(BYTE alpha) override { m_alpha = alpha; }
  // The image's pair and, while selected, the frame's; needs room for two pairs.
  int CollectPaintRecords(PaintRecordList* list, PaintRecordPair* pairs, int* count, int x, int y, int first, int last,
                          const RECT& clip) override;

  // Copies the tip into buffer (count characters with the terminator); nothing for null.
  void GetTip(wchar_t* buffer, int count) const;
  void SetSelected(int selected) { m_nSelected = selected; }
  int IsSelected() const { return m_nSelected; }
  // 1 when the picture is a frame animation.
  int IsFrameAnimation() const;
  void SetImageSize(int width, int height);

  const std::wstring& GetSource() const { return m_source; }
  const std::wstring& GetName() const { return m_name; }
  int GetId() const { return m_nId; }
  BYTE GetAlpha() const { return m_alpha; }
  BYTE GetSelectedAlpha() const { return m_selectedAlpha; }
  IImageElement* GetImageElement() const { return m_image; }

 private:
  // The clip an image draws in: its right edge one pixel further left.
  static RECT ImageClip(const RECT& clip);
  // The alpha the image draws at: the selected alpha while part of it is selected.
  BYTE DrawAlpha() const { return m_nSelStart >= 0 ? m_selectedAlpha : m_alpha; }
  // Loads the source into the image element and sizes it to the picture.
  void LoadSource(IPropertySet* set);

  // The picture: an image host (component 337), the element that loads its picture by path
  // (0x200005) in the draw mode given (AutoSize to read the natural size, then Stretch).
  TOrvicPtr<IComponent> m_imageRef{nullptr, kImageHostId};
  // The element interface of m_imageRef; null when the factory made nothing usable.
  IImageElement* m_image = nullptr;
  std::wstring m_replacement;
  std::wstring m_tip;
  BYTE m_selectedAlpha = 128;
  BYTE m_alpha = kRichTextOpaqueAlpha;
  int m_nSelected = 0;
  int m_nId = -1;
  std::wstring m_name;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::wstring m_source;
  // The bordered rectangle that adds the selection frame's paint record.
  TOrvicPtr<IComponent> m_frame{nullptr, kBorderRectId};
};

}  // namespace Orvic
