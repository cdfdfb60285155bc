// The layout writer (component 1182): a cursor over its own XML document that tools drive to
// produce layout files in the form the layout parser reads.
#pragma once

#include "config/xml/XmlDocument.h"
#include "orvic/ILayoutWriter.h"
#include "orvic/IUIConfig.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {
// The text every new layout document starts from.
constexpr const wchar_t* kLayoutDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class LayoutWriter final : public TComponentImpl<ILayoutWriter, kLayoutWriterId> {
 public:
  LayoutWriter() = default;
  ~LayoutWriter() override = default;
  LayoutWriter(const LayoutWriter&) = delete;
  LayoutWriter& operator=(const LayoutWriter&) = delete;

  int SaveFile(const wchar_t* path) override;
  int BeginLayout(const wchar_t* version, const wchar_t* colorLib) override;
  void EndLayout() override;
  void EnterObject() override;
  void LeaveObject() override;
  void BeginChildren() override;
  void EndChildren() override;
  void BeginProperties(const wchar_t* stylePath) override;
  void EndProperties() override;
  void AddObject(const wchar_t* type, const wchar_t* name, const wchar_t* scriptFile) override;
  void AddProperty(const wchar_t* name, const wchar_t* value) override;
  void Reserved20() override {}

  // The document being written (for inspection).
  IXmlDocument& GetDocument() { return m_document; }

 private:
  // Makes the current element's child called name current, appending it first when the
  // element has none; false when there is no current element.
  bool EnterOrAddChild(const wchar_t* name);

  XmlDocument m_document;
  TOrvicPtr<IUIConfig> m_config;
};

}  // namespace Orvic
