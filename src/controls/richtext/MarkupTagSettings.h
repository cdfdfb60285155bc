// The link and image tags of the second-generation rich text controls (RichEdit2 and the rich
// text box): both read the same attributes and hand their elements the same settings, to which
// each control adds its own (selection colours, horizontal alignment).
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

// What a link tag says of its link.
struct MarkupLinkSettings {
  std::uint32_t colour = 0;
  std::uint32_t hoverColour = 0;
  std::wstring tip;
  std::wstring name;
  int id = -1;
};

// Reads "color" (c; colour when the tag has none), "hovercolor" (hc; hoverColour), "tip" (t),
// "name" (n) and "id" from a link tag.
inline MarkupLinkSettings ReadMarkupLinkSettings(const MarkupToken& token, std::uint32_t colour,
                                                 std::uint32_t hoverColour) {
  MarkupLinkSettings link;
  link.colour = ReadMarkupColour(token.GetAttributeOrAlias(L"color", L"c"), colour);
  link.hoverColour = ReadMarkupColour(token.GetAttributeOrAlias(L"hovercolor", L"hc"), hoverColour);
  link.tip = token.GetAttributeOrAlias(L"tip", L"t");
  link.name = token.GetAttributeOrAlias(L"name", L"n");
  link.id = ReadMarkupId(token.GetAttribute(L"id"));
  return link;
}

// Writes the settings a link element loads from into set: the 3D mode, the colours, the font
// (a pointer, valid while font lives), the text, the tip, the id and the name.
inline void WriteMarkupLinkSettings(IPropertySet& set, const MarkupLinkSettings& link, const LOGFONTW& font,
                                    const wchar_t* text, int mode3D) {
  set.SetDWord(kProp3DMode, static_cast<DWORD_PTR>(mode3D));
  set.SetString(kRichTextLinkTipId, link.tip.c_str());
  set.SetDWord(kRichTextLinkColorId, link.colour);
  set.SetDWord(kRichTextLinkHoverColorId, link.hoverColour);
  set.SetDWord(kRichTextFontId, reinterpret_cast<DWORD_PTR>(&font));
  set.SetString(kRichTextTextId, text);
  set.SetInt(kRichTextLinkIdId, link.id);
  set.SetString(kRichTextLinkNameId, link.name.c_str());
}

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
