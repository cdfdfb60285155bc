// ScrollBarPartImages: what a scroll bar holds for its parts until it creates them: the image
// configuration parser, one property set per part and one for the grip, the image folder and
// extension, the form the image texts are written in and the two optional buttons. The core
// builds the sets (CTScrollBarCoreImages.cpp) and creates its parts from them on WM_CREATE,
// after which the record goes.
#pragma once

#include <string>

#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "orvic/IScrollBarImageParser.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// How the part image texts are written.
enum class ScrollBarImageMode : int {
  kNone = 0,    // no texts
  kPath = 1,    // image folder + name + "." + extension
  kConfig = 2,  // the configuration file's image with each name's rectangle
};

class ScrollBarPartImages : public ModuleAllocated {
 public:
  ScrollBarPartImages() = default;
  ~ScrollBarPartImages() = default;
  ScrollBarPartImages(const ScrollBarPartImages&) = delete;
  ScrollBarPartImages& operator=(const ScrollBarPartImages&) = delete;

  // The parser, null when the factory could not make one.
  IScrollBarImageParser* Parser() const { return m_parser.Get(); }
  // The set of a part (ScrollBarPart) or of the grip (kGripImageSet); null when out of range or
  // when memory ran out.
  IPropertySet* Set(int index) const {
    return index >= 0 && index < kPartImageSetCount ? m_sets[index].Get() : nullptr;
  }

  // The extension without its dot; a text of kScrollBarPostfixChars characters or more is
  // refused and the extension stays. FALSE when refused (or for null).
  BOOL SetPostfix(const wchar_t* postfix);
  const std::wstring& Postfix() const { return m_postfix; }
  void SetPath(const wchar_t* path) { m_path = path != nullptr ? path : L""; }
  const std::wstring& Path() const { return m_path; }

  ScrollBarImageMode mode = ScrollBarImageMode::kNone;
  bool haveToStartBtn = false;
  bool haveToEndBtn = false;

 private:
  TOrvicPtr<IScrollBarImageParser> m_parser;
  CPropertySetHolder m_sets[kPartImageSetCount];
  std::wstring m_postfix = kScrollBarDefaultPostfix;
  std::wstring m_path;
};

}  // namespace Orvic
