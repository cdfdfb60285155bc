// The style parser (component 341): one style file, its cursor-driven editing, and a style
// applied straight to a property bag. The layout parser keeps one per style file that its
// layouts name.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/IName2idParser.h"
#include "config/xml/XmlName.h"
#include "orvic/IStyleParser.h"
#include "orvic/IUIConfig.h"
#include "orvic/IXmlDocument.h"
#include "orvic/IXmlParserFactory.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class XmlDocument;

// Elements and attributes of a style file.
constexpr XmlName kStyleRootElement = MakeXmlName<"UIStyles">();
constexpr XmlName kStyleControlElement = MakeXmlName<"Control">();
constexpr XmlName kStyleStyleElement = MakeXmlName<"Style">();
constexpr XmlName kStylePropertiesElement = MakeXmlName<"Properties">();
constexpr XmlName kStylePropertyElement = MakeXmlName<"Property">();
constexpr XmlName kStyleNameAttribute = MakeXmlName<"Name">();
constexpr XmlName kStyleValueAttribute = MakeXmlName<"Value">();
// Characters of the buffers a control or style name is compared in, and of the property name
// and value buffers of a style's conversion.
constexpr int kStyleNameChars = 64;
constexpr int kStyleValueChars = 1024;
// A new style document's text.
constexpr const char* kStyleNewDocumentText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<UIStyles />";
// The extension a saved style file always gets.
constexpr const wchar_t* kStyleFileExtension = L"xml";
// The failure line of LoadXMLFile is this prefix, the name, then the suffix.
constexpr const wchar_t* kStyleLoadFailedPrefix = L"StyleParser LoadXMLFile ";
constexpr const wchar_t* kStyleLoadFailedSuffix = L" failed!";
// The separator of a style path's three parts.
constexpr wchar_t kStylePathSeparator = L'/';

class StyleParser final : public TComponentImpl<IStyleParser, kStyleParserId> {
 public:
  // Takes the configuration, the name-to-id table and the parser factory; no document.
  StyleParser();
  ~StyleParser() override;
  StyleParser(const StyleParser&) = delete;
  StyleParser& operator=(const StyleParser&) = delete;

  int LoadXMLFile(const wchar_t* fileName) override;
  int SaveXMLFile(const wchar_t* path) override;
  int NewDocument() override;
  int ApplyStylePath(const wchar_t* stylePath, IPropertySet* bag) override;
  int GetFirstControlName(wchar_t* buffer, int count) override;
  int GetNextControlName(wchar_t* buffer, int count) override;
  int AddControl(const wchar_t* name) override;
  int RemoveControl(const wchar_t* name) override;
  int SelectControl(const wchar_t* name) override;
  void EnterCurrent() override;
  void LeaveCurrent() override;
  int GetNextStyleName(wchar_t* buffer, int count) override;
  int SelectStyle(const wchar_t* name) override;
  int EnterStyleProperties() override;
  int LeaveStyle() override;
  int NextProperty(wchar_t* nameBuffer, int nameCount, wchar_t* valueBuffer, int valueCount) override;
  int AddProperty(const wchar_t* name, const wchar_t* value) override;
  int RemoveStyle(const wchar_t* name) override;
  int AddStyle(const wchar_t* name) override;
  void ReleaseDocument() override;

  // The final release gives the document back.
  void Uninit() override;

  // The current document (owned here), or null.
  IXmlDocument* GetDocument() const { return m_document; }
  // 1 while the current document was made by NewDocument.
  int IsInPlace() const { return m_inPlace; }
  // The file SaveXMLFile writes for a path: false when it does not fit 260 characters.
  bool BuildSavePath(const wchar_t* path, std::wstring& out) const;

 private:
  // Moves the child cursor to the next child called element whose Name equals name; false,
  // cursor after the last such child, when none does.
  bool FindNamedChild(const Orvic::XmlName& element, const wchar_t* name);
  // Moves the child cursor to the next child called element.
  bool FindChildNamed(const Orvic::XmlName& element);
  // Copies the child element's attribute, cut to count - 1 characters (empty when absent).
  void CopyChildAttribute(const Orvic::XmlName& attribute, wchar_t* buffer, int count);
  // Resets the cursor onto the "UIStyles" root; false without a document or root.
  bool EnterRoot();

  TraceContext m_trace{kStyleParserId};
  int m_inPlace = 0;
  IXmlDocument* m_document = nullptr;
  // The current document as the module's own class, when it is one; set with m_document.
  XmlDocument* m_xml = nullptr;
  TOrvicPtr<IUIConfig> m_config;
  TOrvicPtr<IName2idParser> m_name2id;
  TOrvicPtr<IXmlParserFactory> m_parserFactory;
};

}  // namespace Orvic
