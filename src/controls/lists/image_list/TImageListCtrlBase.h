// What the two image list controls (1118 and 1162) share: a single object holding the control
// interface and a variant core that draws nothing (its IControl operations that do nothing for
// an invisible control come with the quiet control level), the image source interface beside
// it, and the reading of an Images text into AddImage calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/BoundedPropertyText.h"
#include "controls/SeparatedText.h"
#include "controls/TInertControlImpl.h"
#include "controls/lists/image_list/ImageListKeys.h"
#include "orvic/IImageList.h"
#include "orvic/IPropertySet.h"

namespace Orvic {

template <std::uint32_t kId>
class TImageListCtrlBase : public TQuietControlImpl<IImageList, kId>, public IImageListData {
 protected:
  // Runs AddImage for every non-empty ";"-separated piece of the set's Images text, in order;
  // nothing without the text or for a text of kImageListTextChars characters or more.
  void AddImagesFromText(IPropertySet* set) {
    std::wstring text;
    if (!ReadTextShorterThan(set, kPropImageListImages, kImageListTextChars, &text)) return;
    for (std::wstring_view piece : SplitAtSeparator(text, kImageListSeparator))
      this->AddImage(std::wstring(piece).c_str());
  }
};

}  // namespace Orvic
