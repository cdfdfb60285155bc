// The style parser. The input is
//   style text [0 edit bytes]
// The style text is written as a style file and loaded. Its controls, styles and properties
// are listed through the parser's cursor with buffers of many sizes, and every style is
// applied to a bag by its style path. The edit bytes then drive the editing operations
// (each byte picks an operation, the next a name from those the file holds and a few of our
// own); the edited document is saved, loaded again by a second parser and listed again.
// Besides the sanitizers, the entry checks what an editor relies on: answers terminated
// inside their buffers and cut from the start of the whole text, untouched buffers at the
// end of a list, a style path that selects every listed style with the class id of its
// control, and a saved file that reads back as the document that was saved.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "config/layout/StyleParser.h"
#include "orvic/IUILayoutParser.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/LayoutFuzzSetup.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "style_parser";
constexpr const wchar_t* kSavedName = L"saved";
constexpr const wchar_t* kSavedFileName = L"saved.xml";
// Bounds on what one input lists and edits.
constexpr std::size_t kMaxControls = 16;
constexpr std::size_t kMaxStyles = 16;
constexpr std::size_t kMaxProperties = 64;
constexpr std::size_t kMaxEdits = 64;
constexpr std::size_t kNameField = Orvic::kStyleNameChars - 1;
// A buffer that holds any name of an input the fuzzer makes; longer names are listed cut.
constexpr int kWholeNameChars = 1 << 14;
// The names the edits may use besides those of the file: a new one, the empty one and one
// longer than the name field.
const std::wstring kOwnNames[] = {L"FuzzName", L"", std::wstring(80, L'n')};

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

// A text operation into a buffer of wholeChars: the answer is terminated inside the buffer,
// or the buffer untouched when the operation answers 0. Answers whether the operation
// succeeded and the text.
template <class Call>
std::pair<bool, std::wstring> ReadWhole(int wholeChars, const char* what, Call call) {
  std::vector<wchar_t> whole = MakeFuzzBuffer(wholeChars);
  const int answer = call(whole.data(), wholeChars);
  std::wstring text;
  const auto end = std::find(whole.begin(), whole.end(), L'\0');
  if (answer == 0) {
    FuzzCheck(whole.front() == kFuzzBufferMarker && end == whole.end(),
              Fault(std::string(what) + " answered 0 and wrote into the buffer"));
  } else if (FuzzCheck(end != whole.end(), Fault(std::string(what) + " wrote no terminator"))) {
    text.assign(whole.begin(), end);
  }
  return {answer != 0, text};
}

void CheckCut(const std::wstring& whole, wchar_t* buffer, int size, const char* what) {
  const auto end = std::find(buffer, buffer + size, L'\0');
  if (end == buffer + size) {
    FuzzCheck(buffer[0] == kFuzzBufferMarker, Fault(std::string(what) + " into " + std::to_string(size) +
                                                    " characters wrote no terminator"));
    return;
  }
  FuzzCheck(whole.starts_with(std::wstring(buffer, end)),
            Fault(std::string(what) + " cut to " + std::to_string(size) + " is not the start of the whole text"));
}

// The parser's document as its cursor operations list it: controls, each control's styles
// and each style's properties, as lines of text. Selecting a style gives it Properties when
// it had none, so a listing may add empty elements, never entries.
struct Listing {
  std::vector<std::wstring> controls;
  std::vector<std::pair<std::wstring, std::wstring>> styles;  // control, style
  std::wstring text;
};

Listing List(IStyleParser& parser, bool checkCuts) {
  Listing listing;
  auto [found, name] = ReadWhole(kWholeNameChars, "GetFirstControlName",
                                    [&](wchar_t* b, int n) { return parser.GetFirstControlName(b, n); });
  while (found && listing.controls.size() < kMaxControls) {
    listing.controls.push_back(name);
    std::tie(found, name) = ReadWhole(kWholeNameChars, "GetNextControlName",
                                         [&](wchar_t* b, int n) { return parser.GetNextControlName(b, n); });
  }
  if (checkCuts && !listing.controls.empty()) {
    for (const int size : kFuzzBufferSizes) {
      std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
      parser.GetFirstControlName(buffer.data(), size);
      CheckCut(listing.controls.front(), buffer.data(), size, "GetFirstControlName");
    }
  }
  for (const std::wstring& control : listing.controls) {
    listing.text += L"C " + control + L"\n";
    const int selected = parser.SelectControl(control.c_str());
    FuzzCheck(selected != 0 || control.size() > kNameField,
              Fault("a listed control of " + std::to_string(control.size()) + " characters cannot be selected"));
    if (selected == 0) continue;
    std::vector<std::wstring> styles;
    for (;;) {
      auto [more, style] = ReadWhole(kWholeNameChars, "GetNextStyleName",
                                        [&](wchar_t* b, int n) { return parser.GetNextStyleName(b, n); });
      if (!more || styles.size() >= kMaxStyles) break;
      styles.push_back(style);
    }
    for (const std::wstring& style : styles) {
      listing.text += L" S " + style + L"\n";
      listing.styles.emplace_back(control, style);
      if (!parser.SelectControl(control.c_str()) || !parser.SelectStyle(style.c_str())) {
        FuzzCheck(style.size() > kNameField,
                  Fault("a listed style of " + std::to_string(style.size()) + " characters cannot be selected"));
        continue;
      }
      int sizeIndex = 0;
      for (std::size_t i = 0; i < kMaxProperties; ++i) {
        const int nameSize = checkCuts ? kFuzzBufferSizes[sizeIndex++ % std::size(kFuzzBufferSizes)] : 0;
        std::vector<wchar_t> name = MakeFuzzBuffer(Orvic::kStyleNameChars + nameSize);
        std::vector<wchar_t> value = MakeFuzzBuffer(Orvic::kStyleValueChars);
        const int next = parser.NextProperty(name.data(), static_cast<int>(name.size()), value.data(),
                                             static_cast<int>(value.size()));
        if (next == 0) {
          FuzzCheck(name.front() == kFuzzBufferMarker && value.front() == kFuzzBufferMarker,
                    Fault("NextProperty answered 0 and wrote into a buffer"));
          break;
        }
        const auto nameEnd = std::find(name.begin(), name.end(), L'\0');
        const auto valueEnd = std::find(value.begin(), value.end(), L'\0');
        if (!FuzzCheck(nameEnd != name.end() && valueEnd != value.end(), Fault("NextProperty wrote no terminator"))) {
          break;
        }
        listing.text += L"  P " + std::wstring(name.begin(), nameEnd) + L"=" + std::wstring(value.begin(), valueEnd) +
                        L"\n";
      }
    }
  }
  return listing;
}

// Every listed style applied through its style path by a parser of its own: the class id of
// the control goes into the bag whenever the path names the style unambiguously.
void CheckStylePaths(const Listing& listing) {
  TOrvicPtr<IName2idParser> name2id;
  IComponent* component = ComponentRegistry::CreateComponent(kStyleParserId, 0);
  auto* parser = dynamic_cast<IStyleParser*>(component);
  if (parser == nullptr) {
    if (component != nullptr) component->Release(0);
    return;
  }
  for (const auto& [control, style] : listing.styles) {
    const std::wstring path = std::wstring(kFuzzStyleFileName) + L"/" + control + L"/" + style;
    CPropertySetHolder bag;
    const int applied = parser->ApplyStylePath(path.c_str(), bag.Get());
    const bool selectable = control.find(L'/') == std::wstring::npos && control.size() <= kNameField &&
                            style.size() <= kNameField;
    if (selectable) FuzzCheck(applied != 0, Fault("the style path of a listed style does not apply"));
    if (applied != 0 && name2id) {
      FuzzCheck(bag.Get()->GetDWord(Orvic::kServiceKeyTypeId, 0) == name2id->GetIdByName(control.c_str()),
                Fault("an applied style carries another class id than its control's"));
    }
  }
  CPropertySetHolder bag;
  FuzzCheck(parser->ApplyStylePath(L"", bag.Get()) == 0 && parser->ApplyStylePath(nullptr, bag.Get()) == 0 &&
                parser->ApplyStylePath(kFuzzStyleFileName, nullptr) == 0,
            Fault("ApplyStylePath without a path or a bag"));
  component->Release(0);
}

// The edit bytes as operations on the parser; names come from the file and from our own.
void Edit(IStyleParser& parser, std::string_view edits, const Listing& listing) {
  std::vector<std::wstring> names(std::begin(kOwnNames), std::end(kOwnNames));
  names.insert(names.end(), listing.controls.begin(), listing.controls.end());
  for (const auto& entry : listing.styles) names.push_back(entry.second);
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t { return at < edits.size() ? static_cast<std::uint8_t>(edits[at++]) : 0; };
  const auto name = [&]() -> const wchar_t* { return names[next() % names.size()].c_str(); };
  int sizeIndex = 0;
  const auto size = [&] { return kFuzzBufferSizes[sizeIndex++ % std::size(kFuzzBufferSizes)]; };
  for (std::size_t count = 0; at < edits.size() && count < kMaxEdits; ++count) {
    switch (next() % 16) {
      case 0: parser.AddControl(name()); break;
      case 1: parser.RemoveControl(name()); break;
      case 2: parser.SelectControl(name()); break;
      case 3: parser.EnterCurrent(); break;
      case 4: parser.LeaveCurrent(); break;
      case 5: {
        const int n = size();
        std::vector<wchar_t> buffer = MakeFuzzBuffer(n);
        if (parser.GetNextStyleName(buffer.data(), n) != 0) {
          FuzzCheck(std::find(buffer.begin(), buffer.end(), L'\0') != buffer.end(),
                    Fault("GetNextStyleName wrote no terminator"));
        }
        break;
      }
      case 6: parser.SelectStyle(name()); break;
      case 7: parser.EnterStyleProperties(); break;
      case 8: FuzzCheck(parser.LeaveStyle() == 1, Fault("LeaveStyle answered other than 1")); break;
      case 9: {
        const int n = size();
        std::vector<wchar_t> first = MakeFuzzBuffer(n);
        std::vector<wchar_t> second = MakeFuzzBuffer(size());
        if (parser.NextProperty(first.data(), n, second.data(), static_cast<int>(second.size())) != 0) {
          FuzzCheck(std::find(first.begin(), first.end(), L'\0') != first.end() &&
                        std::find(second.begin(), second.end(), L'\0') != second.end(),
                    Fault("NextProperty wrote no terminator"));
        }
        break;
      }
      case 10: {
        const wchar_t* propertyName = name();
        parser.AddProperty(propertyName, name());
        break;
      }
      case 11: parser.RemoveStyle(name()); break;
      case 12: parser.AddStyle(name()); break;
      case 13: {
        std::vector<wchar_t> buffer = MakeFuzzBuffer(Orvic::kStyleNameChars);
        if (next() % 2 == 0) {
          parser.GetFirstControlName(buffer.data(), Orvic::kStyleNameChars);
        } else {
          parser.GetNextControlName(buffer.data(), Orvic::kStyleNameChars);
        }
        break;
      }
      case 14: FuzzCheck(parser.NewDocument() == 1, Fault("NewDocument failed")); break;
      default: parser.AddProperty(name(), nullptr); break;
    }
  }
}

// Saves the edited document, loads the file with a second parser and lists both again.
void CheckSaveAndReload(IStyleParser& edited, bool hasDocument) {
  const int saved = edited.SaveXMLFile(kSavedName);
  FuzzCheck((saved != 0) == hasDocument, Fault("SaveXMLFile answered " + std::to_string(saved) +
                                               (hasDocument ? " with" : " without") + " a document"));
  if (saved == 0) return;
  const Listing before = List(edited, false);
  IComponent* component = ComponentRegistry::CreateComponent(kStyleParserId, 0);
  auto* reloaded = dynamic_cast<IStyleParser*>(component);
  if (reloaded == nullptr) {
    if (component != nullptr) component->Release(0);
    return;
  }
  if (FuzzCheck(reloaded->LoadXMLFile(kSavedFileName) == 1, Fault("a saved style file does not load again"))) {
    const Listing after = List(*reloaded, false);
    FuzzCheck(after.text == before.text, Fault("a saved style file reads back as another document:\n" +
                                               plat::WideToUtf8(before.text) + "--- read back as ---\n" +
                                               plat::WideToUtf8(after.text)));
  }
  component->Release(0);
}

}  // namespace

void FuzzStyleParser(const std::uint8_t* data, std::size_t size) {
  PrepareLayoutFolder();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string style(bytes.substr(0, split));
  const std::string_view edits = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
  if (!WriteLayoutFile(kFuzzStyleFileName, style)) return;

  const ModuleFootprint before = TakeModuleFootprint();
  {
    IComponent* component = ComponentRegistry::CreateComponent(kStyleParserId, 0);
    auto* parser = dynamic_cast<StyleParser*>(component);
    if (parser == nullptr) {
      if (component != nullptr) component->Release(0);
      ReportFuzzFailure(Fault("the module made no style parser"));
      return;
    }
    const int loaded = parser->LoadXMLFile(kFuzzStyleFileName);
    FuzzCheck((loaded != 0) == LoadsWithRoot(style, nullptr), Fault("LoadXMLFile disagrees with the XML document"));
    const Listing listing = List(*parser, true);
    CheckStylePaths(listing);
    Edit(*parser, edits, listing);
    CheckSaveAndReload(*parser, parser->GetDocument() != nullptr);
    component->Release(0);
  }
  ResetSharedState();
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
