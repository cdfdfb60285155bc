// The property registry's value converters. The input is
//   [class byte] [two row bytes] value text [0 name text]
// The value text (UTF-8, up to its first null) is converted, each time into a fresh property
// set, under a spread of names taken from the registry's own tables (one row of every text
// kind, every image state base, every enumeration, an event and its sound, the localized
// rows), under the row the two row bytes pick from the class the class byte picks, and
// under the name text as a name (usually one no table holds). Where the registry formats a
// value (numbers, booleans, colours, font texts) the stored value is formatted back into
// buffers of many exact sizes and read again. Besides the sanitizers, the entry checks what
// a control core relies on: the value each simple kind stores, the event markers, the
// ranges of the words' values, grid lists, and formatted texts that read back as the value.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/properties/BehaviorParameterKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "framework/properties/PropertyValueConverter.h"
#include "framework/properties/UIProperty.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/services/SharedServiceLookup.h"
#include "share/CConsoleLogger.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "value_converters";
// The class byte picks no class (the common table) when it is past the last class.
constexpr std::size_t kHeaderBytes = 3;
// The shared logger keeps every line it is given; a long fuzzing run would fill memory with
// the lines of unknown names and wrong font texts.
constexpr std::size_t kMaxKeptLogLines = 4096;
// Largest face name a formatted font text carries whole.
constexpr std::size_t kMaxFormattedFaceChars = Orvic::kFontFaceReadChars - 1;
// Characters that hold any formatted number, and any formatted font text whose face name
// is read whole.
constexpr int kNumberChars = 64;
constexpr int kFontTextChars = 2048;
constexpr std::int32_t kLayoutModeCount = 11;
constexpr std::int32_t kImageKindCount = 6;

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }
std::string Narrow(std::wstring_view text) { return plat::WideToUtf8(text); }

// A name that a class table (0: the common table) holds, and what it stands for.
struct NamedRow {
  std::int32_t classId = 0;
  std::wstring name;
  std::uint32_t id = 0;
  std::int32_t kind = 0;
};

void AddEventRows(std::vector<NamedRow>& rows, std::int32_t classId, const Orvic::EventRowData& event) {
  const auto number = static_cast<std::uint32_t>(event.number);
  rows.push_back({classId, event.name, kEventIdBase + number, kTextKindString});
  rows.push_back({classId, std::wstring(kEventSoundNamePrefix) + event.name, kEventSoundIdBase + number,
                  kTextKindDWord});
}

// Every name of a class table as its build data lists them (the common rows first), in
// table order. 0 gives the common table.
std::vector<NamedRow> ClassRows(std::int32_t classId) {
  std::vector<NamedRow> rows;
  for (const Orvic::PropertyRowData& row : Orvic::GetCommonPropertyRows()) rows.push_back({0, row.name, row.id, row.kind});
  for (const Orvic::EventRowData& event : Orvic::GetCommonEventRows()) AddEventRows(rows, 0, event);
  for (const Orvic::ClassTableData& data : Orvic::GetClassTableData()) {
    if (classId == 0 || data.classId != classId) continue;
    for (std::span<const Orvic::PropertyRowData> group : data.groups) {
      for (const Orvic::PropertyRowData& row : group) rows.push_back({classId, row.name, row.id, row.kind});
    }
    for (const Orvic::PropertyRowData& row : data.rows) rows.push_back({classId, row.name, row.id, row.kind});
    for (const Orvic::EventRowData& event : data.events) AddEventRows(rows, classId, event);
  }
  // A later row of the same name replaces an earlier one, as in the registry's table.
  std::map<std::wstring, std::size_t> last;
  for (std::size_t i = 0; i < rows.size(); ++i) last[rows[i].name] = i;
  std::vector<NamedRow> unique;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (last[rows[i].name] == i) unique.push_back(rows[i]);
  }
  return unique;
}

// The spread every value text goes through: the first row of each text kind, and of each
// (kind, id) where the id changes what the converter does (image state bases, enumerations),
// a localized text and the localized font, and the first event and event sound. Common rows come first, so a kind
// the common table has is tried there.
const std::vector<NamedRow>& SpreadRows() {
  static const std::vector<NamedRow> spread = [] {
    std::vector<NamedRow> all = ClassRows(0);
    for (const Orvic::ClassTableData& data : Orvic::GetClassTableData()) {
      for (NamedRow& row : ClassRows(data.classId)) {
        if (row.classId != 0) all.push_back(std::move(row));
      }
    }
    std::map<std::pair<std::int32_t, std::uint32_t>, bool> seen;
    std::vector<NamedRow> picked;
    for (const NamedRow& row : all) {
      const bool idMatters = row.kind == kTextKindImage || row.kind == kTextKindEnum;
      std::uint32_t key = idMatters ? row.id : 0;
      // Localized ids differ only in how their translation is stored.
      if (row.kind == kTextKindLocalized) key = row.name == Orvic::kLocalizedFontName ? 1 : 0;
      if (row.kind == kTextKindString && row.id - kEventIdBase < kEventNumberCount) key = kEventIdBase;
      if (row.kind == kTextKindDWord && row.id - kEventSoundIdBase < kEventNumberCount) key = kEventSoundIdBase;
      if (seen.emplace(std::make_pair(row.kind, key), true).second) picked.push_back(row);
    }
    return picked;
  }();
  return spread;
}

// The classes the class byte picks from, then none.
std::int32_t PickClass(std::uint8_t selector) {
  const std::span<const Orvic::ClassTableData> classes = Orvic::GetClassTableData();
  return selector < classes.size() ? classes[selector].classId : 0;
}

// The registry made by id as other components make it. It is a singleton that an unforced
// Release leaves alone; the first one made in the process builds its tables here, before
// the entry takes its footprint.
class RegistryHandle {
 public:
  RegistryHandle() {
    IComponent* component = ComponentRegistry::CreateComponent(kUIPropertyId, 0);
    m_pRegistry = dynamic_cast<IUIProperty*>(component);
    if (m_pRegistry == nullptr) {
      if (component != nullptr) component->Release(0);
      ReportFuzzFailure(Fault("the module made no property registry"));
    }
  }
  ~RegistryHandle() {
    if (m_pRegistry != nullptr) m_pRegistry->Release(0);
  }
  RegistryHandle(const RegistryHandle&) = delete;
  RegistryHandle& operator=(const RegistryHandle&) = delete;

  IUIProperty* Get() const { return m_pRegistry; }

 private:
  IUIProperty* m_pRegistry = nullptr;
};

// Builds the tables and makes what the converters reach through the factory (colour library,
// localization) before anything is measured.
void WarmUp(IUIProperty& registry) {
  CPropertySetHolder set;
  registry.ClearSelection();
  for (const NamedRow& row : SpreadRows()) {
    registry.SetClassPropertyFromText(row.classId, row.name.c_str(), L"INDEX:1", set.Get());
    registry.SetClassPropertyFromText(row.classId, row.name.c_str(), L"1", set.Get());
  }
}

void TrimLogger() {
  ISharedServiceHost* host = GetSharedServiceHost();
  auto* logger = host != nullptr ? dynamic_cast<Orvic::Host::CConsoleLogger*>(host->GetLogger()) : nullptr;
  if (logger != nullptr && logger->GetLineCount() > kMaxKeptLogLines) logger->Clear();
}

// Formats into heap buffers of exactly each of the fuzz sizes up to wholeChars, and of
// wholeChars: each either stays untouched (the text did not fit) or holds the whole text and
// its terminator. Answers the whole text (empty when no size held it).
std::wstring FormatEverySize(const std::function<void(wchar_t*, std::int32_t)>& format, std::string_view what,
                             int wholeChars = kNumberChars) {
  std::wstring whole;
  std::vector<int> sizes;
  for (const int size : kFuzzBufferSizes) {
    if (size < wholeChars) sizes.push_back(size);
  }
  sizes.push_back(wholeChars);
  for (const int size : sizes) {
    std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
    format(buffer.data(), size);
    const bool untouched = std::all_of(buffer.begin(), buffer.end(), [](wchar_t c) { return c == kFuzzBufferMarker; });
    if (untouched) continue;
    const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
    const bool restUntouched = end != buffer.end() && std::all_of(end + 1, buffer.end(), [](wchar_t c) {
      return c == kFuzzBufferMarker;
    });
    const std::wstring text(buffer.begin(), end);
    if (!restUntouched || (!whole.empty() && text != whole)) {
      ReportFuzzFailure(Fault(std::string(what) + " formatted into " + std::to_string(size) +
                              " characters is cut or unterminated"));
      continue;
    }
    whole = text;
  }
  return whole;
}

std::wstring ReadString(IPropertySet& set, std::uint32_t id) {
  const int length = set.GetStringLength(id);
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  set.GetString(id, buffer.data(), length + 1, 0);
  return std::wstring(buffer.data(), static_cast<std::size_t>(length));
}

class ValueChecker {
 public:
  ValueChecker(IUIProperty& registry, const std::wstring& text) : m_registry(registry), m_text(text) {}

  // Converts the text under the row into a fresh set and checks what the row's kind stores.
  void Check(const NamedRow& row, bool selected) {
    CPropertySetHolder set;
    if (!set) return;
    const int found = selected ? m_registry.SetPropertyFromText(row.name.c_str(), m_text.c_str(), set.Get())
                               : m_registry.SetClassPropertyFromText(row.classId, row.name.c_str(), m_text.c_str(),
                                                                     set.Get());
    m_row = &row;
    if (found != 1) {
      Expect(false, "a name of the table was not found");
      return;
    }
    CheckStored(row, *set.Get());
  }

  // The text as a name: lookup and conversion agree, and a name no table holds leaves the
  // set empty.
  void CheckAsName(const std::wstring& name) {
    CPropertySetHolder set;
    if (!set) return;
    const std::int32_t id = m_registry.FindPropertyId(name.c_str());
    const int found = m_registry.SetPropertyFromText(name.c_str(), m_text.c_str(), set.Get());
    const std::string where = "name \"" + Narrow(name) + "\": ";
    FuzzCheck((id != -1) == (found == 1), Fault(where + "lookup and conversion disagree"));
    if (found == 0) FuzzCheck(IsEmpty(*set.Get()), Fault(where + "is in no table, yet the set changed"));
  }

 private:
  void CheckStored(const NamedRow& row, IPropertySet& set) {
    const std::uint32_t id = row.id;
    switch (row.kind) {
      case kTextKindInt: {
        const std::int32_t value = set.GetInt(id, 0);
        Expect(value == m_registry.ParseInt(m_text.c_str()), "int differs from ParseInt");
        CheckIntFormat(value);
        break;
      }
      case kTextKindString:
        Expect(ReadString(set, id) == m_text, "text stored differently");
        if (id - kEventIdBase < kEventNumberCount) Expect(set.GetInt(kHasScriptEventsMarker, 0) == 1, "no event marker");
        break;
      case kTextKindDWord:
        Expect(set.HasDWord(id) == 1, "no DWORD stored");
        if (id - kEventSoundIdBase < kEventNumberCount) Expect(set.GetInt(kHasEventSoundsMarker, 0) == 1, "no sound marker");
        break;
      case kTextKindByte:
        Expect(set.GetByte(id, 0) == static_cast<BYTE>(m_registry.ParseInt(m_text.c_str()) & 0xFF), "byte differs");
        break;
      case kTextKindFloat:
        CheckFloat(set.GetFloat(id, 0));
        break;
      case kTextKindBool: {
        const int value = set.GetInt(id, 0);
        Expect(value == m_registry.ParseBool(m_text.c_str()), "boolean differs from ParseBool");
        const std::wstring text = FormatEverySize([&](wchar_t* b, std::int32_t n) { m_registry.FormatBool(value, b, n); },
                                                  "boolean");
        Expect(m_registry.ParseBool(text.c_str()) == value, "formatted boolean reads back differently");
        break;
      }
      case kTextKindHex:
        Expect(set.GetDWord(id, 0) == m_registry.ParseHex(m_text.c_str()), "hex number differs from ParseHex");
        break;
      case kTextKindColor:
        CheckColor(static_cast<COLORREF>(set.GetDWord(id, 0)));
        break;
      case kTextKindImage: {
        const std::uint32_t base = PropertyValueConverter::ImageStateBase(id);
        const int kind = set.GetInt(base | kImageKindOffset, 0);
        Expect(set.HasInt(base | kImageKindOffset) == 1 && kind >= 0 && kind < kImageKindCount, "image kind");
        for (std::uint32_t part = 0; part < kImagePartCount; ++part) {
          Expect(set.GetStringLength(base | (kImageFirstPartOffset + part)) <=
                     static_cast<int>(Orvic::kImagePartChars),
                 "image part longer than a part holds");
        }
        std::vector<wchar_t> name = MakeFuzzBuffer(Orvic::kImageKindNameMinChars);
        Expect(PropertyValueConverter::ImageKindName(kind, name.data(), Orvic::kImageKindNameMinChars) == 1 &&
                   PropertyValueConverter::MatchImageKind(name.data()) == kind,
               "image kind name does not match back");
        if (kind == kImageKindColor) CheckColor(static_cast<COLORREF>(set.GetDWord(base | kImageColorOffset, 0)));
        break;
      }
      case kTextKindFont:
        CheckFont(set);
        break;
      case kTextKindLayoutMode: {
        const int mode = set.GetInt(Orvic::kPropLayoutMode, 0);
        Expect(set.HasInt(Orvic::kPropLayoutMode) == 1 && mode >= 0 && mode < kLayoutModeCount, "layout mode");
        break;
      }
      case kTextKindBehavior:
        if (!m_text.empty()) {
          const DWORD_PTR kind = set.GetDWord(Orvic::kBehaviorKeyKind, 0);
          Expect(kind >= kBehaviorBeeline && kind <= kBehaviorCurve, "behaviour kind");
        }
        break;
      case kTextKindImageGrid:
        CheckGrid(set, kImageGridBase);
        break;
      case kTextKindColorGrid:
        CheckGrid(set, kColorGridBase);
        break;
      default:
        break;
    }
  }

  bool IsEmpty(IPropertySet& set) const {
    std::uint32_t id = 0;
    int intValue = 0;
    DWORD_PTR dwordValue = 0;
    BYTE byteValue = 0;
    float floatValue = 0;
    // Every text a conversion stores is at most the value text.
    std::vector<wchar_t> text(m_text.size() + 1, L'\0');
    return set.FirstInt(&id, &intValue) == 0 && set.FirstDWord(&id, &dwordValue) == 0 &&
           set.FirstByte(&id, &byteValue) == 0 && set.FirstFloat(&id, &floatValue) == 0 &&
           set.FirstString(&id, text.data(), static_cast<int>(text.size())) == 0;
  }

  // The message is built only for a fault: most checks pass, and at fuzzing speed building
  // it every time would cost more than the conversion.
  void Expect(bool condition, std::string_view what) {
    if (condition) return;
    ReportFuzzFailure(Fault(Narrow(m_row->name) + " (class " + std::to_string(m_row->classId) + ") = \"" +
                            Narrow(m_text) + "\": " + std::string(what)));
  }

  void CheckIntFormat(std::int32_t value) {
    const std::wstring text = FormatEverySize([&](wchar_t* b, std::int32_t n) { m_registry.FormatInt(value, b, n); },
                                              "int");
    Expect(m_registry.ParseInt(text.c_str()) == value, "formatted int reads back differently");
  }

  void CheckFloat(float value) {
    Expect(std::isfinite(value) && value == m_registry.ParseFloat(m_text.c_str()), "float differs from ParseFloat");
    if (!std::isfinite(value)) return;
    const std::wstring text = FormatEverySize([&](wchar_t* b, std::int32_t n) { m_registry.FormatFloat(value, b, n); },
                                              "float");
    // "%f" keeps six decimals: the value comes back within half a millionth and a float step.
    const float back = m_registry.ParseFloat(text.c_str());
    Expect(!text.empty() && std::fabs(static_cast<double>(back) - value) <= 5.01e-7 + std::fabs(value) * 1.2e-7,
           "formatted float reads back differently");
  }

  void CheckColor(COLORREF color) {
    const std::wstring text = FormatEverySize([&](wchar_t* b, std::int32_t n) { m_registry.FormatColor(color, b, n); },
                                              "colour");
    Expect(!text.empty() && m_registry.ConvertColorText(text.c_str()) == color, "formatted colour reads back differently");
  }

  void CheckGrid(IPropertySet& set, std::uint32_t base) {
    const std::int64_t cells = static_cast<std::int64_t>(set.GetInt(base, 0)) * set.GetInt(base + 1, 0);
    if (cells < 1) {
      Expect(set.HasString(base + 2) == 0, "a grid without cells stored a list");
      return;
    }
    const std::size_t separator = m_text.find(L';');
    const std::wstring list = separator == std::wstring::npos ? std::wstring() : m_text.substr(separator + 1);
    Expect(ReadString(set, base + 2) == list, "grid list differs from the text after the first \";\"");
  }

  // A font text stored whole formats back to a text that converts to the same entries.
  void CheckFont(IPropertySet& set) {
    if (set.HasString(kFontFaceNameId) == 0) return;
    const auto format = [this](IPropertySet& from) {
      return FormatEverySize([&](wchar_t* b, std::int32_t n) { m_registry.FormatValueText(kTextKindFont, &from, b, n); },
                             "font text", kFontTextChars);
    };
    const std::wstring first = format(set);
    if (static_cast<std::size_t>(set.GetStringLength(kFontFaceNameId)) > kMaxFormattedFaceChars) return;
    CPropertySetHolder again;
    if (!again) return;
    PropertyValueConverter::ConvertFontText(first.c_str(), *again.Get());
    Expect(!first.empty() && format(*again.Get()) == first, "formatted font text does not read back");
  }

  IUIProperty& m_registry;
  const std::wstring& m_text;
  const NamedRow* m_row = nullptr;
};

}  // namespace

void FuzzValueConverters(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  RegistryHandle handle;
  IUIProperty* registry = handle.Get();
  if (registry == nullptr) return;
  // A test may have ended the singleton since: a new one is warmed up again.
  static IUIProperty* warmed = nullptr;
  if (warmed != registry) {
    WarmUp(*registry);
    warmed = registry;
  }
  TrimLogger();

  std::uint8_t header[kHeaderBytes] = {};
  std::memcpy(header, data, std::min(size, kHeaderBytes));
  const std::size_t skip = std::min(size, kHeaderBytes);
  const std::string_view rest(reinterpret_cast<const char*>(data) + skip, size - skip);
  const std::size_t split = std::min(rest.find('\0'), rest.size());
  const std::wstring text = plat::Utf8ToWide(rest.substr(0, split));
  std::wstring name = split < rest.size() ? plat::Utf8ToWide(rest.substr(split + 1)) : std::wstring();
  name.resize(std::min(name.find(L'\0'), name.size()));
  const std::int32_t classId = PickClass(header[0]);
  static std::map<std::int32_t, std::vector<NamedRow>> rowsOfClass;
  auto cached = rowsOfClass.find(classId);
  if (cached == rowsOfClass.end()) cached = rowsOfClass.emplace(classId, ClassRows(classId)).first;
  const std::vector<NamedRow>& rows = cached->second;

  const ModuleFootprint before = TakeModuleFootprint();
  {
    ValueChecker checker(*registry, text);
    for (const NamedRow& row : SpreadRows()) checker.Check(row, false);
    // The row the input picks, with its class selected the way the layout parser selects it.
    registry->SelectClass(classId);
    const NamedRow& picked = rows[(header[1] | (header[2] << 8)) % rows.size()];
    checker.Check(picked, true);
    checker.CheckAsName(name.empty() ? text : name);
    registry->ClearSelection();
  }
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
