// The colour library (component 1129, a singleton): 64 named colours that layouts share,
// merged in from colour-library files and written back whole.
#pragma once

#include <cstdint>
#include <string>

#include "config/xml/XmlName.h"
#include "orvic/IColorLib.h"
#include "orvic/IUIConfig.h"
#include "orvic/IXmlParserFactory.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The file's elements and attributes.
constexpr XmlName kColorLibRootElement = MakeXmlName<"colorlib">();
constexpr XmlName kColorLibColorElement = MakeXmlName<"color">();
constexpr XmlName kColorLibIdAttribute = MakeXmlName<"id">();
constexpr XmlName kColorLibValueAttribute = MakeXmlName<"value">();
constexpr XmlName kColorLibNameAttribute = MakeXmlName<"name">();
// Characters the id and value attributes are read into.
constexpr int kColorLibNumberChars = 64;
// Characters of the file name, terminator included.
constexpr int kColorLibFileChars = MAX_PATH;

// One entry of the library: a COLORREF as the file writes it, and its name.
struct ColorLibEntry {
  COLORREF color = 0;
  wchar_t name[kColorLibNameChars] = {};
};

class ColorLibComponent final : public TComponentImpl<IColorLib, kColorLibId> {
 public:
  // Takes the configuration and the parser factory; file name and entries start empty.
  ColorLibComponent();
  ~ColorLibComponent() override;
  ColorLibComponent(const ColorLibComponent&) = delete;
  ColorLibComponent& operator=(const ColorLibComponent&) = delete;

  BOOL Load() override;
  BOOL Save() override;
  COLORREF GetColor(std::uint32_t index) override;
  BOOL SetColor(std::uint32_t index, COLORREF color) override;
  BOOL GetName(std::uint32_t index, wchar_t* buffer, int count) override;
  BOOL SetName(std::uint32_t index, const wchar_t* text) override;
  BOOL SetFile(const wchar_t* path) override;
  BOOL GetFile(wchar_t* buffer, int count) override;
  void Clear() override;

 private:
  // Applies the "color" element the document's main node is on.
  void ReadColorElement(IXmlDocument& document);
  // Where Save writes: a drive-letter or "/" path as it is, anything else below the
  // library folder. false when there is no configuration or the path would not fit.
  bool BuildSavePath(std::wstring& out);

  TraceContext m_trace{kColorLibId};
  TOrvicPtr<IUIConfig> m_config;
  TOrvicPtr<IXmlParserFactory> m_parserFactory;
  wchar_t m_szFile[Orvic::kColorLibFileChars] = {};
  ColorLibEntry m_entries[kColorLibEntries] = {};
};

}  // namespace Orvic
