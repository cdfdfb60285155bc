// Sections: construction; interface operations; table building; lookup and conversion;
// extension classes; localized texts.
#include "framework/properties/UIProperty.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "config/settings/ExtensionDescriptionList.h"
#include "orvic/IColorLib.h"
#include "orvic/ILocalization.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// The tag the registry gives the colour library it keeps for its whole life.
constexpr int kKeptColorLibraryTag = 1;

// Ids in [base, base + kEventNumberCount) are event (or event sound) ids.
bool IsEventNumberId(std::uint32_t id, std::uint32_t base) { return id - base < kEventNumberCount; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------

UIProperty::UIProperty() {
  // A default-constructed TOrvicPtr may come up empty; the converter then keeps its null library,
  // and "INDEX" colours read 0.
  TOrvicPtr<IColorLib> library;
  if (library) {
    library->SetTag(kKeptColorLibraryTag);
    // Detach takes the reference out of the smart pointer, so leaving this scope does not release
    // it while the converter still holds the raw pointer.
    m_converter.SetColorLibrary(library.Detach());
  }
}

UIProperty::~UIProperty() = default;

void UIProperty::Uninit() {
  // The selection points into m_classes, so it has to go before the map's tables are destroyed.
  m_selected = nullptr;
  for (auto& [classId, table] : m_classes) table.Clear();
  m_classes.clear();
  // An empty common table is what BuildTables tests for, so clearing it makes the next selection
  // or lookup build everything again.
  m_common.Clear();
}

// ---------------------------------------------------------------------------------------
// Interface operations
// ---------------------------------------------------------------------------------------

void UIProperty::SelectClass(std::int32_t classId) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  // The class map is empty until the tables are built, so searching it first would miss every
  // class on the first call.
  BuildTables();
  auto found = m_classes.find(classId);
  // An id without a table leaves the earlier selection as it was. The pointer stays valid while
  // other classes are added, because std::map does not move its elements.
  if (found != m_classes.end()) m_selected = &found->second;
}

void UIProperty::ClearSelection() { m_selected = nullptr; }

int UIProperty::SetPropertyFromText(const wchar_t* name, const wchar_t* text, IPropertySet* set) {
  const ComponentCallGuard guard(this);
  // Null arguments are turned away before the lookup, so they never produce the unknown-name log
  // line.
  if (!guard.Entered() || name == nullptr || text == nullptr || set == nullptr) return 0;
  PropertyNameEntry entry;
  // The text goes along only to be quoted in the log line when the name is unknown.
  if (FindProperty(name, entry, text) == 0) return 0;
  Convert(entry, text, *set);
  // 1 means that the name was found, not that a value was stored: a font text with a wrong field
  // count also ends here.
  return 1;
}

int UIProperty::SetClassPropertyFromText(std::int32_t classId, const wchar_t* name, const wchar_t* text,
                                         IPropertySet* set) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  // The selection lasts just for the next call. SelectClass and SetPropertyFromText enter the
  // guard again on this same object, so this method relies on nested entry being admitted.
  SelectClass(classId);
  const int result = SetPropertyFromText(name, text, set);
  // The selection is cleared, not restored: one made earlier through SelectClass is gone
  // afterwards, and later lookups see the common table alone.
  ClearSelection();
  return result;
}

void UIProperty::FormatValueText(std::int32_t kind, IPropertySet* set, wchar_t* buffer, std::int32_t length) {
  // Fonts are the one kind written back here; for other kinds the buffer keeps its content. The
  // converter's written-or-not result is not passed on.
  if (kind == kTextKindFont) PropertyValueConverter::FormatFontText(set, buffer, length);
}

std::int32_t UIProperty::ParseInt(const wchar_t* text) { return PropertyValueConverter::ParseInt(text); }

float UIProperty::ParseFloat(const wchar_t* text) { return PropertyValueConverter::ParseFloat(text); }

int UIProperty::ParseBool(const wchar_t* text) { return PropertyValueConverter::ParseBool(text); }

std::uint32_t UIProperty::ParseHex(const wchar_t* text) { return PropertyValueConverter::ParseHex(text); }

COLORREF UIProperty::ConvertColorText(const wchar_t* text) { return m_converter.ConvertColorText(text); }

void UIProperty::FormatInt(std::int32_t value, wchar_t* buffer, std::int32_t length) {
  PropertyValueConverter::FormatInt(value, buffer, length);
}

void UIProperty::FormatFloat(float value, wchar_t* buffer, std::int32_t length) {
  PropertyValueConverter::FormatFloat(value, buffer, length);
}

void UIProperty::FormatBool(int value, wchar_t* buffer, std::int32_t length) {
  PropertyValueConverter::FormatBool(value, buffer, length);
}

void UIProperty::FormatColor(std::uint32_t value, wchar_t* buffer, std::int32_t length) {
  PropertyValueConverter::FormatColor(value, buffer, length);
}

std::int32_t UIProperty::FindPropertyId(const wchar_t* name) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return -1;
  PropertyNameEntry entry;
  // A miss is logged like any other failed lookup, with no value text after it. The unsigned id is
  // returned as a signed number, so -1 is reserved for failure.
  return FindProperty(name, entry, nullptr) != 0 ? static_cast<std::int32_t>(entry.id) : -1;
}

// ---------------------------------------------------------------------------------------
// Table building
// ---------------------------------------------------------------------------------------

void UIProperty::BuildTables() {
  if (!m_common.Empty()) return;
  // Class tables copy the common table, so the common rows come first; extension classes
  // come last, so that one reusing a built-in id replaces that table.
  for (const Orvic::PropertyRowData& row : Orvic::GetCommonPropertyRows()) AddBuiltInRow(m_common, row);
  for (const Orvic::EventRowData& event : Orvic::GetCommonEventRows()) AddEvent(m_common, event.name, event.number);
  for (const Orvic::ClassTableData& data : Orvic::GetClassTableData()) {
    // The reference stays good through the loops below, since each table is a map element with a
    // fixed address.
    PropertyNameTable& table = CreateClassTable(data.classId);
    // Rows with the same name replace each other, so the order sets the priority: common rows,
    // then the shared groups, then the class's own rows, then its events.
    for (std::span<const Orvic::PropertyRowData> group : data.groups) {
      for (const Orvic::PropertyRowData& row : group) AddBuiltInRow(table, row);
    }
    for (const Orvic::PropertyRowData& row : data.rows) AddBuiltInRow(table, row);
    for (const Orvic::EventRowData& event : data.events) AddEvent(table, event.name, event.number);
  }
  m_converter.BuildEnumerations();
  MergeExtensionDescriptions();
}

void UIProperty::AddProperty(PropertyNameTable& table, std::wstring_view name, std::uint32_t id, std::int32_t kind) {
  table.Set(name, id, kind);
}

void UIProperty::AddEvent(PropertyNameTable& table, std::wstring_view name, std::int32_t number) {
  // An event number is an offset into two parallel id ranges. Number 3 gives the name the id
  // kEventIdBase + 3 as a string, and the prefixed sound name kEventSoundIdBase + 3 as a DWORD.
  // Convert recognises both ranges again when it sets the markers.
  const auto offset = static_cast<std::uint32_t>(number);
  AddProperty(table, name, kEventIdBase + offset, kTextKindString);
  std::wstring soundName(kEventSoundNamePrefix);
  soundName += name;
  AddProperty(table, soundName, kEventSoundIdBase + offset, kTextKindDWord);
}

PropertyNameTable& UIProperty::CreateClassTable(std::int32_t classId) {
  PropertyNameTable& table = m_classes[classId];
  // Assigning the whole table drops rows left from an earlier class under this id. The copy is
  // taken now, so rows added to the common table later would not reach it.
  table = m_common;
  return table;
}

void UIProperty::AddBuiltInRow(PropertyNameTable& table, const Orvic::PropertyRowData& row) {
  AddProperty(table, row.name, row.id, row.kind);
  if (row.kind != kTextKindLocalized) return;
  // The map is keyed by id alone and shared by all tables, so when several rows carry one id, the
  // last one added decides how its translation is stored.
  m_localizable[row.id] = row.name == Orvic::kLocalizedFontName ? Orvic::kLocalizedAsFont : Orvic::kLocalizedAsText;
}

const PropertyNameTable* UIProperty::GetClassTable(std::int32_t classId) const {
  auto found = m_classes.find(classId);
  return found == m_classes.end() ? nullptr : &found->second;
}

std::int32_t UIProperty::GetLocalizableKind(std::uint32_t id) const {
  auto found = m_localizable.find(id);
  return found == m_localizable.end() ? 0 : found->second;
}

// ---------------------------------------------------------------------------------------
// Lookup and conversion
// ---------------------------------------------------------------------------------------

int UIProperty::FindProperty(const wchar_t* name, PropertyNameEntry& out, const wchar_t* text) {
  if (name == nullptr) return 0;
  // Building here lets callers look up names without selecting a class first.
  BuildTables();
  const std::wstring_view key(name);
  const PropertyNameEntry* entry = m_selected != nullptr ? m_selected->Find(key) : nullptr;
  // Class tables already contain the common rows, so this search matters chiefly when no class is
  // selected.
  if (entry == nullptr) entry = m_common.Find(key);
  if (entry != nullptr) {
    // The caller receives a copy and so holds no pointer into a table that Uninit may empty.
    out = *entry;
    return 1;
  }
  if (key != Orvic::kUnreportedPropertyName) {
    std::wstring line(Orvic::kMsgUnknownPropertyName);
    line += key;
    line += Orvic::kMsgUnknownPropertyValue;
    if (text != nullptr) line += text;
    Orvic::LogToSharedLogger(line, 1);
  }
  return 0;
}

// The kind alone picks the language. Font, alignment, layout mode, behaviour, grid and
// grey-transition texts are stored under ids fixed by their converters, so the row's id plays no
// part for them; the other kinds use it.
void UIProperty::Convert(const PropertyNameEntry& entry, const wchar_t* text, IPropertySet& set) {
  const std::uint32_t id = entry.id;
  switch (entry.kind) {
    case kTextKindInt:
      set.SetInt(id, PropertyValueConverter::ParseInt(text));
      break;
    case kTextKindString:
      set.SetString(id, text);
      // The range test subtracts unsigned numbers, so an id below the base wraps to a huge value
      // and fails the same single comparison as one beyond the end. The marker is written only
      // while the set has none, so further events leave it alone.
      if (IsEventNumberId(id, kEventIdBase) && set.HasInt(kHasScriptEventsMarker) == 0) {
        set.SetInt(kHasScriptEventsMarker, 1);
      }
      break;
    case kTextKindDWord:
      set.SetDWord(id, PropertyValueConverter::ParseDWord(text));
      // Same scheme as for script events, with the sound id range and a marker of its own.
      if (IsEventNumberId(id, kEventSoundIdBase) && set.HasInt(kHasEventSoundsMarker) == 0) {
        set.SetInt(kHasEventSoundsMarker, 1);
      }
      break;
    case kTextKindByte:
      // Only the low eight bits are kept, without clamping: "300" stores 44 and "-1" stores 255.
      set.SetByte(id, static_cast<BYTE>(PropertyValueConverter::ParseInt(text) & 0xFF));
      break;
    case kTextKindFloat:
      set.SetFloat(id, PropertyValueConverter::ParseFloat(text));
      break;
    case kTextKindBool:
      set.SetInt(id, PropertyValueConverter::ParseBool(text));
      break;
    case kTextKindHex:
      set.SetDWord(id, PropertyValueConverter::ParseHex(text));
      break;
    case kTextKindImage:
      m_converter.ConvertImageDescription(text, set, id);
      break;
    case kTextKindFont:
      PropertyValueConverter::ConvertFontText(text, set);
      break;
    case kTextKindAlign:
      PropertyValueConverter::ConvertAlignText(text, set);
      break;
    case kTextKindLayoutMode:
      PropertyValueConverter::ConvertLayoutModeText(text, set);
      break;
    case kTextKindEnum:
      m_converter.ConvertEnum(text, set, id);
      break;
    case kTextKindBehavior:
      PropertyValueConverter::ConvertBehaviorText(text, set);
      break;
    case kTextKindImageGrid:
      PropertyValueConverter::ConvertGridText(text, set, L"IMAGES", kImageGridBase);
      break;
    case kTextKindColorGrid:
      PropertyValueConverter::ConvertGridText(text, set, L"COLORS", kColorGridBase);
      break;
    case kTextKindColor:
      m_converter.ConvertColorProperty(id, text, set);
      break;
    case kTextKindTransGray:
      m_converter.ConvertTransGrayPath(text, set);
      break;
    case kTextKindLocalized:
      ApplyLocalizedText(id, text, set);
      break;
    default:
      // Kinds from extension modules enter the tables unchecked, so an unknown one can arrive
      // here; its text is then stored unconverted.
      set.SetString(id, text);
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Extension classes
// ---------------------------------------------------------------------------------------

void UIProperty::MergeExtensionDescriptions() {
  // With a null list the call only reports how many descriptions there are, which sizes the vector
  // for the second call.
  const std::uint32_t count = GetExtensionDescriptions(nullptr);
  if (count == 0) return;
  std::vector<IExtensionDescription*, Orvic::ModuleStdAllocator<IExtensionDescription*>> descriptions(count, nullptr);
  // The list is fixed once built, so the second call fills exactly what the first counted.
  const std::uint32_t filled = std::min(count, GetExtensionDescriptions(descriptions.data()));
  for (std::uint32_t d = 0; d < filled; ++d) {
    IExtensionDescription* description = descriptions[d];
    // The vector starts out filled with nulls, so a slot that was not filled is skipped here.
    if (description == nullptr) continue;
    const int classCount = description->GetClassCount();
    for (int index = 0; index < classCount; ++index) {
      const ExtensionClassEntry* entry = description->GetClass(index);
      if (entry != nullptr) MergeExtensionClass(*description, entry->componentId);
    }
  }
}

void UIProperty::MergeExtensionClass(IExtensionDescription& description, std::int32_t classId) {
  // The table starts as a fresh copy of the common one, so an extension class gets the common
  // names without describing them. Two descriptions with the same class id do not merge: the later
  // one wins.
  PropertyNameTable& table = CreateClassTable(classId);
  // The property count and the properties are read for the class selected here, so this call must
  // precede them; EndClass closes the bracket after the loop.
  description.SelectClass(classId);
  const int propertyCount = description.GetPropertyCount();
  for (int index = 0; index < propertyCount; ++index) {
    const ExtensionPropertyEntry* property = description.GetProperty(index);
    if (property == nullptr) continue;
    // A name that fills its record has no terminator.
    const std::wstring_view name(property->name, ::wcsnlen(property->name, kExtensionPropertyNameChars));
    const auto id = static_cast<std::uint32_t>(property->propertyId);
    if (property->entryType == Orvic::kExtensionEntryEvent) {
      // Extensions give an event's full id while AddEvent expects its number, so the base is taken
      // off and added back there: kEventIdBase + 7 becomes 7 and yields both the event row and the
      // sound row. The entry's own kind is not used.
      AddEvent(table, name, static_cast<std::int32_t>(id - kEventIdBase));
      continue;
    }
    AddProperty(table, name, id, property->kind);
    // This records only how the translation is stored. Convert looks for one only when the row's
    // kind is kTextKindLocalized.
    if (property->entryType == Orvic::kExtensionEntryLocalizable) m_localizable[id] = Orvic::kLocalizedAsText;
  }
  description.EndClass();
}

// ---------------------------------------------------------------------------------------
// Localized texts
// ---------------------------------------------------------------------------------------

void UIProperty::ApplyLocalizedText(std::uint32_t id, const wchar_t* text, IPropertySet& set) {
  auto found = m_localizable.find(id);
  // Without a record for the id nothing is stored; the number itself is not kept as a substitute
  // text.
  if (found == m_localizable.end()) return;
  TOrvicPtr<ILocalization> localization;
  if (!localization) return;
  // The value text is the number of a translation, not the text to show. The signed cast keeps the
  // bits, so "-1" asks for number -1.
  const auto number = static_cast<std::int32_t>(PropertyValueConverter::ParseDWord(text));
  // The translation belongs to the component and lives only until its file is read again.
  const wchar_t* translation = localization->GetTranslation(number);
  // A number without a translation leaves the set as it was, including a value stored earlier
  // under this id.
  if (translation == nullptr) return;
  if (found->second == Orvic::kLocalizedAsFont) {
    // A font translation is split into the font ids, so the row's own id receives nothing.
    PropertyValueConverter::ConvertFontText(translation, set);
  } else {
    set.SetString(id, translation);
  }
}

}  // namespace Orvic
