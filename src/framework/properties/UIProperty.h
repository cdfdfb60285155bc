// The property registry (component 336, a singleton). It knows, for the common control
// properties and for every control class, which names exist, the property id each stands for
// and how its value text is converted; layouts and styles are turned into property sets
// through it, and control cores build their default properties with it.
//
// Tables: the common table, one table per class (a full copy of the common table plus the
// class's rows, so one search answers), the enumerations (in the value converter) and the
// localizable ids. They are built on first use and read-only afterwards; only the selection
// changes. Extension modules' classes are merged last, so one that reuses a built-in id
// replaces that table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "framework/properties/PropertyNameTable.h"
#include "framework/properties/PropertyValueConverter.h"
#include "orvic/IExtensionDescription.h"
#include "orvic/IUIProperty.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The name that is never reported when no table holds it.
constexpr std::wstring_view kUnreportedPropertyName = L"CustomName";
// The line for a name in no table (level 1 of the shared logger), before name and value text.
constexpr const wchar_t* kMsgUnknownPropertyName = L"UIProperty can't find property name ";
constexpr const wchar_t* kMsgUnknownPropertyValue = L", value: ";
// Extension entry types.
constexpr std::int32_t kExtensionEntryEvent = 1;
constexpr std::int32_t kExtensionEntryLocalizable = 3;
// How a localizable id's translation is stored: as its text, or converted as a font text.
constexpr std::int32_t kLocalizedAsText = kTextKindString;
constexpr std::int32_t kLocalizedAsFont = kTextKindFont;
// The one localized name whose translation is a font text.
constexpr std::wstring_view kLocalizedFontName = L"LogFont_LID";

class UIProperty final : public TComponentImpl<IUIProperty, kUIPropertyId> {
 public:
  // Empty tables; takes the colour library (tag 1, never released) for "INDEX" colours.
  UIProperty();
  ~UIProperty() override;
  UIProperty(const UIProperty&) = delete;
  UIProperty& operator=(const UIProperty&) = delete;

  void SelectClass(std::int32_t classId) override;
  void ClearSelection() override;
  int SetPropertyFromText(const wchar_t* name, const wchar_t* text, IPropertySet* set) override;
  int SetClassPropertyFromText(std::int32_t classId, const wchar_t* name, const wchar_t* text,
                               IPropertySet* set) override;
  void FormatValueText(std::int32_t kind, IPropertySet* set, wchar_t* buffer, std::int32_t length) override;
  std::int32_t ParseInt(const wchar_t* text) override;
  float ParseFloat(const wchar_t* text) override;
  int ParseBool(const wchar_t* text) override;
  std::uint32_t ParseHex(const wchar_t* text) override;
  COLORREF ConvertColorText(const wchar_t* text) override;
  void FormatInt(std::int32_t value, wchar_t* buffer, std::int32_t length) override;
  void FormatFloat(float value, wchar_t* buffer, std::int32_t length) override;
  void FormatBool(int value, wchar_t* buffer, std::int32_t length) override;
  void FormatColor(std::uint32_t value, wchar_t* buffer, std::int32_t length) override;
  std::int32_t FindPropertyId(const wchar_t* name) override;

  // Empties the class tables, the class map and the common table; the enumerations and the
  // localizable ids stay.
  void Uninit() override;

  // Fills every table unless the common table already holds rows.
  void BuildTables();
  // The entry of a name in the selected table, else in the common table; 0 (and the log
  // line, except for "CustomName") when neither holds it, 0 silently for a null name.
  int FindProperty(const wchar_t* name, PropertyNameEntry& out, const wchar_t* text);
  // Inserts or replaces one row.
  static void AddProperty(PropertyNameTable& table, std::wstring_view name, std::uint32_t id, std::int32_t kind);
  // Adds an event's two rows: the name and its sound name.
  static void AddEvent(PropertyNameTable& table, std::wstring_view name, std::int32_t number);
  // A new class table copied from the common table, replacing one stored under the id.
  PropertyNameTable& CreateClassTable(std::int32_t classId);
  // Adds the classes the extension modules describe.
  void MergeExtensionDescriptions();
  // Kind 18: stores the translation of the number in text under id, when id is localizable
  // and a translation exists.
  void ApplyLocalizedText(std::uint32_t id, const wchar_t* text, IPropertySet& set);

  // What tests and measurements look at.
  const PropertyNameTable& GetCommonTable() const { return m_common; }
  // The class's table, or null.
  const PropertyNameTable* GetClassTable(std::int32_t classId) const;
  std::size_t GetClassTableCount() const { return m_classes.size(); }
  // How a localizable id's translation is stored, or 0 when the id is not localizable.
  std::int32_t GetLocalizableKind(std::uint32_t id) const;
  const PropertyValueConverter& GetConverter() const { return m_converter; }

 private:
  using ClassMap = std::map<std::int32_t, PropertyNameTable, std::less<>,
                            Orvic::ModuleStdAllocator<std::pair<const std::int32_t, PropertyNameTable>>>;
  using LocalizableMap = std::map<std::uint32_t, std::int32_t, std::less<>,
                                  Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, std::int32_t>>>;

  // Adds a built-in row, recording a localized name's id as localizable.
  void AddBuiltInRow(PropertyNameTable& table, const Orvic::PropertyRowData& row);
  // Converts the text by the row's kind into the set.
  void Convert(const PropertyNameEntry& entry, const wchar_t* text, IPropertySet& set);
  // The properties of one described class into its new table.
  void MergeExtensionClass(IExtensionDescription& description, std::int32_t classId);

  TraceContext m_trace{kUIPropertyId};
  PropertyNameTable m_common;
  ClassMap m_classes;
  // Points into m_classes; none after construction and after every ClearSelection.
  const PropertyNameTable* m_selected = nullptr;
  PropertyValueConverter m_converter;
  LocalizableMap m_localizable;
};

}  // namespace Orvic
