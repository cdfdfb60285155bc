#include "reference/ControlReference.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "controls/ControlList.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "uilib/control_creator/ControlCreator.h"

namespace OrvicTest::Reference {

namespace {

using Orvic::ControlDescriptor;
using Orvic::EventRowData;
using Orvic::PropertyRowData;

constexpr const char* kNone = "—";

std::string Narrow(const wchar_t* text) { return text == nullptr ? std::string() : plat::WideToUtf8(text); }

// A table cell: a pipe would end the cell early.
std::string Cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

// Built by appending: GCC 12 at -O3 takes a literal prepended to a temporary string for an
// overlapping copy and warns.
std::string Code(const std::string& text) {
  std::string out = "`";
  out += Cell(text);
  out += '`';
  return out;
}

std::string IdText(std::uint32_t id) {
  char text[48];
  std::snprintf(text, sizeof text, "%u (0x%X)", id, id);
  return text;
}

// The keywords of the enumeration that the property id reads, "keyword" when none names it.
const Orvic::EnumerationData* EnumerationOf(std::uint32_t id) {
  for (const Orvic::EnumerationData& data : Orvic::GetEnumerationData()) {
    for (std::uint32_t candidate : data.propertyIds) {
      if (candidate == id) return &data;
    }
  }
  return nullptr;
}

std::string ValueForm(const PropertyRowData& row) {
  switch (row.kind) {
    case kTextKindInt:
      return "integer";
    case kTextKindString:
      return "text";
    case kTextKindDWord:
      return "unsigned integer";
    case kTextKindByte:
      return "integer 0 to 255";
    case kTextKindFloat:
      return "decimal number";
    case kTextKindBool:
      return "`true` / `false`";
    case kTextKindHex:
      return "hexadecimal number";
    case kTextKindImage:
      return "image description";
    case kTextKindFont:
      return "font text";
    case kTextKindAlign:
      return "`LEFT`, `CENTER`, `RIGHT`, `STRETCH`";
    case kTextKindLayoutMode:
      return "layout mode word";
    case kTextKindBehavior:
      return "behaviour text";
    case kTextKindImageGrid:
      return "`IMAGES:` grid";
    case kTextKindColorGrid:
      return "`COLORS:` grid";
    case kTextKindColor:
      return "colour";
    case kTextKindTransGray:
      return "`ONEIMAGE:` image description";
    case kTextKindLocalized:
      return "number of a localized text";
    case kTextKindEnum: {
      const Orvic::EnumerationData* data = EnumerationOf(row.id);
      if (data == nullptr) return "keyword";
      std::string words;
      for (const Orvic::EnumKeywordData& keyword : data->keywords) {
        if (!words.empty()) words += ", ";
        words += Code(Narrow(keyword.keyword));
      }
      return words;
    }
    default:
      return "text";
  }
}

// A text in parentheses describes a value in words (or says that none is given).
bool Described(const std::string& text) { return text.size() >= 2 && text.front() == '(' && text.back() == ')'; }
std::string Words(const std::string& text) { return Cell(text.substr(1, text.size() - 2)); }

// The recorded default as a layout writes it: booleans as words, an enumeration's number as
// its keyword.
std::string DefaultText(const PropertyRowData& row) {
  if (row.defaultText == nullptr) return kNone;
  const std::string text = Narrow(row.defaultText);
  if (row.kind == kTextKindBool && (text == "0" || text == "1")) return Code(text == "1" ? "true" : "false");
  if (row.kind == kTextKindEnum) {
    if (const Orvic::EnumerationData* data = EnumerationOf(row.id)) {
      for (const Orvic::EnumKeywordData& keyword : data->keywords) {
        if (std::to_string(keyword.value) == text) return Code(Narrow(keyword.keyword));
      }
    }
  }
  return Described(text) ? Words(text) : Code(text);
}

// The row a control's own default replaces, by name; the row itself when none does.
const PropertyRowData& AsTheControlHasIt(const PropertyRowData& row, std::span<const PropertyRowData> shared) {
  for (const PropertyRowData& own : shared) {
    if (std::wstring_view(own.name) == row.name) return own;
  }
  return row;
}

// The rows of a table; a row of a shared group shows the control's own default where it has one.
void WriteProperties(std::ostringstream& out, std::span<const std::span<const PropertyRowData>> groups,
                     std::span<const PropertyRowData> rows, std::span<const PropertyRowData> shared = {}) {
  out << "| Property | Value | Default |\n|---|---|---|\n";
  auto line = [&](const PropertyRowData& row) {
    out << "| " << Code(Narrow(row.name)) << " | " << ValueForm(row) << " | " << DefaultText(row) << " |\n";
  };
  for (std::span<const PropertyRowData> group : groups) {
    for (const PropertyRowData& row : group) line(AsTheControlHasIt(row, shared));
  }
  for (const PropertyRowData& row : rows) line(row);
}

// The control's own defaults of common rows (those of its shared groups show in its table).
std::vector<PropertyRowData> CommonRowsWithOwnDefaults(const ControlDescriptor& control) {
  std::vector<PropertyRowData> rows;
  for (const PropertyRowData& own : control.sharedDefaults) {
    for (const PropertyRowData& common : Orvic::GetCommonPropertyRows()) {
      if (std::wstring_view(common.name) == own.name) rows.push_back(own);
    }
  }
  return rows;
}

std::string SignatureText(const EventRowData& event) {
  if (event.signature == nullptr) return kNone;
  const std::string text = Narrow(event.signature);
  return Described(text) ? Words(text) : Code(text);
}

void WriteEvents(std::ostringstream& out, std::span<const EventRowData> events) {
  out << "| Event | Number | Signature | Arguments after the object and the control id |\n|---|---|---|---|\n";
  for (const EventRowData& event : events) {
    const std::string arguments = Narrow(event.arguments);
    out << "| " << Code(Narrow(event.name)) << " | " << event.number << " | "
        << SignatureText(event) << " | "
        << (arguments.empty() ? std::string(kNone) : Cell(arguments)) << " |\n";
  }
}

// "Button", "Button, Button3" or the placeholder when the skin names no type for the id.
std::string NamesOf(const TypeNames& names, std::uint32_t id) {
  const auto found = names.find(id);
  if (found == names.end()) return "";
  std::string joined;
  for (const std::string& name : found->second) joined += (joined.empty() ? "" : ", ") + Code(name);
  return joined;
}

// The components a "CreateType" word turns the requested id into, when it changes it.
std::vector<std::pair<std::string, std::uint32_t>> TwinsOf(std::uint32_t id) {
  std::vector<std::pair<std::string, std::uint32_t>> twins;
  for (const wchar_t* word : {Orvic::kCreateTypeWin, Orvic::kCreateTypeWinless}) {
    const std::uint32_t twin = Orvic::SubstituteControlType(id, word);
    if (twin != id) twins.emplace_back(Narrow(word), twin);
  }
  return twins;
}

// The id whose "CreateType" word makes this component, or 0.
std::pair<std::string, std::uint32_t> SiblingOf(std::span<const ControlDescriptor> controls, std::uint32_t id) {
  for (const ControlDescriptor& control : controls) {
    for (const auto& [word, twin] : TwinsOf(control.classId)) {
      if (twin == id && control.classId != id) return {word, control.classId};
    }
  }
  return {"", 0};
}

// "Button (290)" per control, in the controls' order: a control the skin does not name is called
// after the named control whose "CreateType" makes it, else by its id alone; a second control
// of one id (a second creator registered under it) is told apart as the second entry.
std::vector<std::string> Headings(std::span<const ControlDescriptor> controls, const TypeNames& names) {
  std::vector<std::string> headings;
  std::map<std::uint32_t, int> seen;
  for (const ControlDescriptor& control : controls) {
    const std::string id = std::to_string(control.classId);
    const int entry = ++seen[control.classId];
    const std::string nth = entry > 1 ? ", entry " + std::to_string(entry) : "";
    const auto found = names.find(control.classId);
    const auto [word, sibling] = SiblingOf(controls, control.classId);
    const auto siblingName = names.find(sibling);
    if (found != names.end()) {
      headings.push_back(found->second.front() + " (" + id + nth + ")");
    } else if (sibling != 0 && siblingName != names.end()) {
      headings.push_back(siblingName->second.front() + ", CreateType " + word + " (" + id + nth + ")");
    } else {
      headings.push_back("Component " + id + (nth.empty() ? "" : " (" + nth.substr(2) + ")"));
    }
  }
  return headings;
}

// GitHub's anchor of a heading: lower case, blanks to '-', other punctuation dropped.
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (char c : heading) {
    if (c >= 'A' && c <= 'Z') anchor += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') anchor += c;
    else if (c == ' ') anchor += '-';
  }
  return anchor;
}

void WriteIntro(std::ostringstream& out, const std::string& nameFileShown) {
  out << "# Controls a layout can name\n\n"
         "<!-- Written by orvic-control-reference from the control descriptors: do not edit by hand. -->\n\n"
         "This page is written from the control descriptors (`src/controls/ControlList.h`, each control's\n"
         "`<Name>Control.h` and the shared rows of `src/framework/properties/PropertyRowGroups.h`) by\n"
         "`orvic-control-reference`; `cmake --build build --target control-reference` writes it again, and the\n"
         "test `ControlReference.PageMatchesTheDescriptors` fails while it differs from the descriptors. Type\n"
         "names are those of the sample skin's name-to-id file (`"
      << nameFileShown
      << "`); a skin may name any\n"
         "component id with any type name. [Writing layouts](layouts.md) explains how a layout uses them.\n\n"
         "Every control takes the [common properties](#common-properties) and fires the\n"
         "[common events](#common-events) besides its own. A handler's signature lists what the script\n"
         "function receives: `o` an object record (first the control's, or the UI library's where the\n"
         "arguments say so; a later one a \"RECT\" or a canvas), `i` an integer, `s` a UTF-8 string, `b` a\n"
         "boolean; what follows `>` is what the handler returns. A default in plain words describes what\n"
         "the control works with; \"not given\" stands where the control's description gives no default\n"
         "or signature (an event it never fires), a dash where none is recorded.\n\n";
}

void WriteValueForms(std::ostringstream& out) {
  out << "## Value forms\n\n"
         "| Value | What a layout writes |\n|---|---|\n"
         "| integer, unsigned integer | decimal digits with an optional sign; what follows the digits is "
         "ignored |\n"
         "| `true` / `false` | only `false` is false |\n"
         "| colour | `RGB:r,g,b`, `0xBBGGRR` or `INDEX:n` (an entry of the colour library) |\n"
         "| image description | `ONEIMAGE:path;mode`, `3HIMAGES:` or `3VIMAGES:` (three paths), `9IMAGES:` "
         "(nine paths) or `COLOR:colour;`; the mode is `Tile`, `Stretch`, `Center`, `AutoSize` or `Circle`; "
         "`null` leaves a part empty |\n"
         "| font text | 14 fields separated by `;`: height, width, escapement, orientation, weight, italic, "
         "underline, strike-out, charset, output precision, clip precision, quality, pitch and family, face |\n"
         "| layout mode word | `None`, `Left`, `Right`, `Top`, `Bottom`, `Fill`, `TopLeft`, `TopRight`, "
         "`BottomLeft`, `BottomRight`, `Post` |\n"
         "| `IMAGES:` grid | `IMAGES:rows,columns;index,image,data;...` |\n"
         "| `COLORS:` grid | `COLORS:rows,columns;index,colour;...` |\n"
         "| number of a localized text | the number of a text of the localization file |\n"
         "| keywords | one of the words listed, exactly as written |\n\n";
}

}  // namespace

TypeNames ReadTypeNames(const std::string& path, std::string& error) {
  TypeNames names;
  TiXmlDocument document;
  if (!document.LoadFile(path.c_str())) {
    error = path + ": " + document.ErrorDesc();
    return names;
  }
  const TiXmlElement* root = document.RootElement();
  for (const TiXmlElement* entry = root ? root->FirstChildElement("UIClass") : nullptr; entry != nullptr;
       entry = entry->NextSiblingElement("UIClass")) {
    const char* name = entry->Attribute("Name");
    const char* id = entry->Attribute("ID");
    if (name == nullptr || id == nullptr) continue;
    names[static_cast<std::uint32_t>(std::strtoul(id, nullptr, 0))].emplace_back(name);
  }
  if (names.empty()) error = path + ": no UIClass entry";
  return names;
}

std::string WriteControlReference(std::span<const ControlDescriptor> controls, const TypeNames& names,
                                  const std::string& nameFileShown) {
  std::ostringstream out;
  WriteIntro(out, nameFileShown);

  out << "## Index\n\n| Control | Type names | Component | What it is |\n|---|---|---|---|\n";
  const std::vector<std::string> headings = Headings(controls, names);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlDescriptor& control = controls[i];
    const std::string& heading = headings[i];
    const std::string typeNames = NamesOf(names, control.classId);
    out << "| [" << heading << "](#" << Anchor(heading) << ") | " << (typeNames.empty() ? kNone : typeNames)
        << " | " << IdText(control.classId) << " | "
        << (control.summary == nullptr ? std::string(kNone) : Cell(Narrow(control.summary))) << " |\n";
  }
  out << "\n";
  WriteValueForms(out);

  out << "## Common properties\n\nEvery control reads these besides its own.\n\n";
  WriteProperties(out, {}, Orvic::GetCommonPropertyRows());
  out << "\n## Common events\n\nEvery control fires those of these its input and its life bring.\n\n";
  WriteEvents(out, Orvic::GetCommonEventRows());
  out << "\n## Controls\n";

  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlDescriptor& control = controls[i];
    out << "\n### " << headings[i] << "\n\n";
    if (control.summary != nullptr) out << Narrow(control.summary) << "\n\n";
    const std::string typeNames = NamesOf(names, control.classId);
    out << "- Component " << IdText(control.classId) << "; type names in the sample skin: "
        << (typeNames.empty() ? std::string("none") : typeNames) << ".\n";
    for (const auto& [word, twin] : TwinsOf(control.classId)) {
      out << "- With `CreateType` `" << word << "` the library makes component " << IdText(twin) << " instead.\n";
    }
    const auto [word, sibling] = SiblingOf(controls, control.classId);
    if (sibling != 0) {
      out << "- Made for a control named as component " << IdText(sibling) << " with `CreateType` `" << word
          << "`; the properties and events are that control's.\n";
    } else if (!control.hasPropertyClass) {
      out << "- No property class of its own: a layout gives it the common properties.\n";
    }
    if (!control.rows.empty() || !control.groups.empty()) {
      out << "\nProperties besides the common ones:\n\n";
      WriteProperties(out, control.groups, control.rows, control.sharedDefaults);
    }
    if (const std::vector<PropertyRowData> common = CommonRowsWithOwnDefaults(control); !common.empty()) {
      out << "\nCommon properties that start with another value in this control:\n\n";
      WriteProperties(out, {}, common);
    }
    if (!control.events.empty()) {
      out << "\nEvents besides the common ones:\n\n";
      WriteEvents(out, control.events);
    }
  }
  return out.str();
}

std::string WriteModuleControlReference(const TypeNames& names, const std::string& nameFileShown) {
  return WriteControlReference(Orvic::kControlDescriptors, names, nameFileShown);
}

}  // namespace OrvicTest::Reference
