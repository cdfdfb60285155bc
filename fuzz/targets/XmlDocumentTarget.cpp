// The XML document: the input is XML text. It is loaded as 8-bit text (as the parser factory
// and the configuration readers hand it over) and as wide text, each load walked and
// printed, and then put into the document again as a fragment. When the text is UTF-8 that
// converts to wide and back unchanged, both loads must give the same document.
#include <string>
#include <string_view>

#include "platform/Kernel.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/XmlWalk.h"

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "xml_document";

struct LoadResult {
  BOOL loaded = FALSE;
  std::optional<std::wstring> printed;
};

template <class Load>
LoadResult LoadAndRead(IXmlDocument& document, bool exactText, Load load) {
  LoadResult result;
  result.loaded = load();
  FuzzCheck(document.IsLoaded() == result.loaded, std::string(kTarget) + ": IsLoaded disagrees with the load's answer");
  WalkXmlDocument(document, exactText);
  result.printed = PrintXmlDocument(document);
  return result;
}

// Fragments go in as children of the first element and as its siblings; nothing is checked
// but the sanitizers and the footprint.
void InsertAsFragments(IXmlDocument& document, const std::wstring& text) {
  document.ResetCursor();
  if (!document.FindSibling(nullptr)) return;
  document.AddChildXml(text.c_str());
  document.InsertChildXml(text.c_str());
  document.AddSiblingXml(text.c_str());
  WalkXmlDocument(document, false);
  PrintXmlDocument(document);
}

}  // namespace

void FuzzXmlDocument(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  // A caller hands the text over as a C string: it ends at its first null.
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(std::char_traits<char>::length(text.c_str()));
  const std::wstring wide = plat::Utf8ToWide(text);
  const bool exactText = plat::IsValidUtf8(text) && plat::WideToUtf8(wide) == text;

  const ModuleFootprint before = TakeModuleFootprint();
  {
    FuzzXmlDocumentHandle handle;
    IXmlDocument* document = handle.Get();
    if (document == nullptr) return;
    const LoadResult narrow = LoadAndRead(*document, exactText, [&] { return document->LoadXmlText(text.c_str()); });
    const LoadResult widened = LoadAndRead(*document, exactText, [&] { return document->LoadXmlTextW(wide.c_str()); });
    if (exactText) {
      FuzzCheck(narrow.loaded == widened.loaded, std::string(kTarget) + ": 8-bit and wide loads of one text disagree");
      FuzzCheck(narrow.printed == widened.printed,
                std::string(kTarget) + ": 8-bit and wide loads of one text print differently");
    }
    if (widened.loaded) InsertAsFragments(*document, wide);
  }
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
