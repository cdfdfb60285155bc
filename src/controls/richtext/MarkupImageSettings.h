// The image tag of the second-generation rich text controls (RichEdit2 and the rich text box):
// both read the same attributes and hand their image element the same settings.
#pragma once

#include <cstdint>
#include <string>

#include "controls/richtext/MarkupValues.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/MarkupToken.h"
#include "orvic/IPropertySet.h"
#include "orvic/IVisualElement.h"
#include "runtime/io/TextScan.h"
#include "scene/frames/ImageElementKeys.h"
#include "text/richtext/RichTextKeys.h"

struct IScene;

namespace Orvic {

// What an image tag says of its picture.
struct MarkupImageSettings {
  std::wstring source;
  std::wstring tip;
  std::wstring name;
  int width = 0;
  int height = 0;
  int id = -1;
  int vertAlign = 0;
};

// Reads "src" (s), "tip" (t), "width" (w), "height" (h), "name" (n), "id" and "valign" (val;
// defaultVAlign when the tag has none) from an image tag.
inline MarkupImageSettings ReadMarkupImageSettings(const MarkupToken& token, int defaultVAlign) {
  MarkupImageSettings image;
  image.source = token.GetAttributeOrAlias(L"src", L"s");
  image.tip = token.GetAttributeOrAlias(L"tip", L"t");
  image.width = ParseDecimalInt32(token.GetAttributeOrAlias(L"width", L"w"));
  image.height = ParseDecimalInt32(token.GetAttributeOrAlias(L"height", L"h"));
  image.name = token.GetAttributeOrAlias(L"name", L"n");
  image.id = ReadMarkupId(token.GetAttribute(L"id"));
  image.vertAlign = ReadMarkupVAlign(token.GetAttributeOrAlias(L"valign", L"val"), defaultVAlign);
  return image;
}

// Writes the settings an image element loads from into set: the scene and element host its
// picture loads for, the 3D mode, the texts, the alignment and the id; the size only when both
// lengths are positive (else the picture keeps its own).
inline void WriteMarkupImageSettings(IPropertySet& set, const MarkupImageSettings& image, IScene* scene,
                                     IElementHost* host, int mode3D) {
  set.SetDWord(kPropOwnerScene, reinterpret_cast<DWORD_PTR>(scene));
  set.SetDWord(kPropOwnerHost, reinterpret_cast<DWORD_PTR>(host));
  set.SetDWord(kProp3DMode, static_cast<DWORD_PTR>(mode3D));
  set.SetString(kRichTextImageSourceId, image.source.c_str());
  set.SetString(kRichTextImageTipId, image.tip.c_str());
  set.SetString(kRichTextImageNameId, image.name.c_str());
  set.SetInt(kRichTextVertAlignId, image.vertAlign);
  set.SetInt(kRichTextImageIdId, image.id);
  if (image.width > 0 && image.height > 0) {
    set.SetInt(kRichTextImageWidthId, image.width);
    set.SetInt(kRichTextImageHeightId, image.height);
  }
}

}  // namespace Orvic
