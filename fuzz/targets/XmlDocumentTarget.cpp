// The XML document: the input is XML text. It is loaded as 8-bit text (as the parser factory
// and the configuration readers hand it over) and as wide text, each load walked and
// printed, and then put into the document again as a fragment. When the text is UTF-8 that
// converts to wide and back unchanged, both loads must give the same document. The text is
// also loaded for one walk, with any run of small children left to the walk however short:
// that load must answer as the whole parse does and, read to the end, give its document.
#include <cstring>
#include <string>
#include <string_view>

#include "config/xml/XmlDocument.h"
#include "platform/Kernel.h"
#include "runtime/memory/ModuleMemory.h"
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

// Enters every element below the current main one, depth first, through the child searches:
// the way a one-walk reader reaches the children left to it.
void EnterEveryChild(Orvic::XmlDocument& document, int depth) {
  if (depth > 64) return;
  document.ResetChildCursor();
  while (document.FindChild(nullptr)) {
    document.EnterChild();
    EnterEveryChild(document, depth + 1);
    document.LeaveToParent();
  }
}

void CompareWithOneWalkLoad(const std::string& text) {
  auto* bytes = static_cast<std::uint8_t*>(Orvic::ModuleNew(text.size() + 2));
  if (bytes == nullptr) return;
  std::memcpy(bytes, text.data(), text.size());
  bytes[text.size()] = 0;
  bytes[text.size() + 1] = 0;
  Orvic::XmlDocument whole;
  Orvic::XmlDocument walked;
  const BOOL expected = whole.LoadXmlText(text.c_str());
  const BOOL loaded = walked.LoadXmlTextForOneWalk(Orvic::ZUBFileBytes(bytes), 0);
  FuzzCheck(loaded == expected, std::string(kTarget) + ": the one-walk load answers otherwise than the whole parse");
  if (loaded == FALSE || expected == FALSE) return;
  walked.ResetCursor();
  while (walked.FindSibling(nullptr)) EnterEveryChild(walked, 0);
  FuzzCheck(!walked.HasDeferredChildren(), std::string(kTarget) + ": a walk over every element left children unparsed");
  FuzzCheck(PrintXmlDocument(walked) == PrintXmlDocument(whole),
            std::string(kTarget) + ": the one-walk load, read to the end, prints otherwise than the whole parse");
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
    CompareWithOneWalkLoad(text);
  }
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
