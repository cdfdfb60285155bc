// The name-to-id table (component 377, a singleton). The constructor reads the configured
// name-to-id file through the XML parser factory and then lets the extension modules'
// classes override it; afterwards the map only answers lookups, until ClearClasses empties it.
// A document of its own serves the writing operations, which never touch the map.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "config/xml/XmlName.h"
#include "config/xml/XmlDocument.h"
#include "orvic/IName2idParser.h"
#include "orvic/IXmlParserFactory.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The file's elements and attributes, and the characters each attribute is read into.
constexpr XmlName kName2idRootElement = MakeXmlName<"UIComponentID">();
constexpr XmlName kName2idClassElement = MakeXmlName<"UIClass">();
constexpr XmlName kName2idNameAttribute = MakeXmlName<"Name">();
constexpr XmlName kName2idIdAttribute = MakeXmlName<"ID">();
constexpr int kName2idFieldChars = 64;
// Logged (level 0) when the configured file cannot be opened.
constexpr const wchar_t* kName2idLoadFailedLine = L"Name2idParser Load file failed";

class Name2idParser final : public TComponentImpl<IName2idParser, kName2idParserId> {
 public:
  // Reads the configured file (path id 8, not cached) and merges the extension classes.
  Name2idParser();
  ~Name2idParser() override;
  Name2idParser(const Name2idParser&) = delete;
  Name2idParser& operator=(const Name2idParser&) = delete;

  void BeginDocument() override;
  void EndDocument() override;
  int AddClass(const wchar_t* name, std::uint32_t componentId) override;
  std::uint32_t GetIdByName(const wchar_t* name) override;
  int SaveFile(const wchar_t* path) override;
  int GetClassCount() override;
  void ClearClasses() override;

  // Replaces the map with the classes of a document whose root is "UIComponentID"; any
  // other document leaves the map as it is.
  void ReadFile(IXmlDocument& document);
  // Enters every class of the extension descriptions, over a file entry of the same name.
  void MergeExtensions();

 private:
  using ClassName = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using ClassMap = std::map<ClassName, std::uint32_t, std::less<>,
                            Orvic::ModuleStdAllocator<std::pair<const ClassName, std::uint32_t>>>;

  // Enters or replaces one class; a class that finds no memory is left out.
  void StoreClass(std::wstring_view name, std::uint32_t componentId);

  TraceContext m_trace{kName2idParserId};
  ClassMap m_classes;
  TOrvicPtr<IXmlParserFactory> m_parserFactory;
  XmlDocument m_writer;
};

}  // namespace Orvic
