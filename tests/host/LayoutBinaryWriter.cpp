// orvic-layout-zubx: writes the ".zubx" form of a skin's XML layout, for the tests that restore
// one skin from both forms. Usage: orvic-layout-zubx <resource-root> <layout.xml> <out.zubx>.
// Each object's style and own property texts are merged as the XML reader merges them (own
// texts win, conversion in name order) and converted by the product's property registry, so
// the records hold exactly what the XML reader would put into the creation set.
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "HostSession.h"
#include "ViewerOptions.h"
#include "SkinConfiguration.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "support/BinaryLayoutBuilder.h"

using namespace Orvic;

namespace {

using Texts = std::map<std::wstring, std::wstring>;

// TinyXML answers null for an attribute that is not there; turning that into an empty text lets
// the callers compare and look up names without a check of their own.
std::wstring Wide(const char* text) { return text == nullptr ? std::wstring() : plat::Utf8ToWide(text); }

// Adds to what the map already holds and overwrites equal names, so the order of calls decides
// which text wins. A null element adds nothing, a property without a name is skipped, and one
// without a value is stored as an empty text.
void ReadTexts(const TiXmlElement* properties, Texts& texts) {
  for (const TiXmlElement* p = properties ? properties->FirstChildElement("Property") : nullptr; p != nullptr;
       p = p->NextSiblingElement("Property")) {
    if (p->Attribute("Name") != nullptr) texts[Wide(p->Attribute("Name"))] = Wide(p->Attribute("Value"));
  }
}

// Walks the layout tree and feeds the builder. Name2Id has to run before Object, which looks type
// numbers up in the table it fills. The bag is scratch space shared by all objects; the class
// holds references and owns none of the three services.
class Writer {
 public:
  Writer(IUIConfig& config, IUIProperty& registry, IPropertySet& bag) : m_config(config), m_registry(registry), m_bag(bag) {}

  bool Name2Id() {
    TiXmlDocument document;
    if (!document.LoadFile(Path(kName2IDFileId, L"").c_str())) return false;
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement("UIClass"); e != nullptr;
         e = e->NextSiblingElement("UIClass")) {
      // Base 0 lets the ID be written in decimal or with a 0x prefix: "16" and "0x10" both give
      // 16.
      m_ids[Wide(e->Attribute("Name"))] = static_cast<std::uint32_t>(std::strtoul(e->Attribute("ID"), nullptr, 0));
    }
    return true;
  }

  // Writes one object and then, by recursion, its children between its own Begin and End, which is
  // how the nesting reaches the output. A type name that the table lacks gets the number 0.
  void Object(const TiXmlElement* object, OrvicTest::BinaryLayoutBuilder& out) {
    const std::uint32_t typeId = m_ids[Wide(object->Attribute("Type"))];
    Texts texts;
    const TiXmlElement* properties = object->FirstChildElement("Properties");
    if (properties != nullptr && properties->Attribute("StylePath") != nullptr) {
      // The style goes into the map first, so that the object's own texts, read next, replace
      // those of the same name.
      Style(Wide(properties->Attribute("StylePath")), texts);
    }
    ReadTexts(properties, texts);
    // Without this the values of the object converted before would be written into this one too.
    m_bag.Clear();
    m_registry.SelectClass(static_cast<std::int32_t>(typeId));
    // Iterating the map gives the name order. The registry converts for the class selected just
    // above, so the selection has to stay in place until the loop is done.
    for (const auto& [name, text] : texts) m_registry.SetPropertyFromText(name.c_str(), text.c_str(), &m_bag);
    m_registry.ClearSelection();
    // The bag has to be handed over before the children are visited, because the recursive call
    // clears and refills it.
    out.Begin(typeId, Wide(object->Attribute("Name"))).Values(m_bag);
    const TiXmlElement* children = object->FirstChildElement("Children");
    for (const TiXmlElement* c = children ? children->FirstChildElement("UIObject") : nullptr; c != nullptr;
         c = c->NextSiblingElement("UIObject")) {
      Object(c, out);
    }
    out.End();
  }

 private:
  std::string Path(int pathId, const std::wstring& name) {
    // The name is appended without a separator, so a folder path must end in one itself. The
    // zeroed buffer reads as an empty text if nothing is written to it.
    wchar_t folder[MAX_PATH] = {};
    m_config.GetPath(pathId, folder, MAX_PATH);
    return plat::ToNativePath(std::wstring(folder) + name);
  }

  // "<file>/<control>/<style>" under the style folder.
  void Style(const std::wstring& stylePath, Texts& texts) {
    // For "Base.xml/Button/Flat" the slashes are at 8 and 15, which gives the file "Base.xml", the
    // control "Button" and the style "Flat". With fewer than two slashes no style is read.
    const std::size_t first = stylePath.find(L'/');
    const std::size_t second = stylePath.find(L'/', first + 1);
    if (first == std::wstring::npos || second == std::wstring::npos) return;
    TiXmlDocument document;
    if (!document.LoadFile(Path(kStyleRootPathId, stylePath.substr(0, first)).c_str())) return;
    const std::wstring control = stylePath.substr(first + 1, second - first - 1);
    const std::wstring style = stylePath.substr(second + 1);
    for (const TiXmlElement* c = document.RootElement()->FirstChildElement("Control"); c != nullptr;
         c = c->NextSiblingElement("Control")) {
      if (Wide(c->Attribute("Name")) != control) continue;
      for (const TiXmlElement* s = c->FirstChildElement("Style"); s != nullptr; s = s->NextSiblingElement("Style")) {
        // The search does not stop at a match: if a name occurs twice, both are read and the later
        // texts win.
        if (Wide(s->Attribute("Name")) == style) ReadTexts(s->FirstChildElement("Properties"), texts);
      }
    }
  }

  IUIConfig& m_config;
  IUIProperty& m_registry;
  IPropertySet& m_bag;
  std::map<std::wstring, std::uint32_t> m_ids;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orvic-layout-zubx <resource-root> <layout.xml> <out.zubx>\n");
    return 2;
  }
  std::string failure;
  int status = 1;
  Orvic::Viewer::HostSession host;
  const std::wstring ini = plat::Utf8ToWide(std::string(ORVIC_BIN_DIR) + "/Orvic.ini");
  if (!host.Open(ini, Orvic::Viewer::kDefaultLogLevel, failure)) {
    std::fputs(failure.c_str(), stderr);
    return 1;
  }
  IComponent* configComponent = host.Create(kUIConfigId);
  IComponent* registryComponent = host.Create(kUIPropertyId);
  auto* config = dynamic_cast<IUIConfig*>(configComponent);
  auto* registry = dynamic_cast<IUIProperty*>(registryComponent);
  {
    // The inner block destroys the bag, the skin and the document before the components are
    // released and the session is closed below.
    CPropertySetHolder bag;
    TiXmlDocument layout;
    Orvic::Viewer::SkinConfiguration skin(*config, plat::Utf8ToWide(argv[1]));
    if (config == nullptr || registry == nullptr || bag.Get() == nullptr || !skin.Apply(failure)) {
      std::fprintf(stderr, "orvic-layout-zubx: the modules cannot convert properties %s\n", failure.c_str());
    } else if (!layout.LoadFile(argv[2]) || layout.RootElement() == nullptr ||
               layout.RootElement()->FirstChildElement("UIObject") == nullptr) {
      std::fprintf(stderr, "orvic-layout-zubx: %s: not a layout\n", argv[2]);
    } else {
      Writer writer(*config, *registry, *bag.Get());
      const TiXmlElement* root = layout.RootElement()->FirstChildElement("UIObject");
      OrvicTest::BinaryLayoutBuilder out;
      out.Header(L"", Wide(root->Attribute("ScriptFile")));
      if (writer.Name2Id()) {
        writer.Object(root, out);
        // The file is opened after the whole tree is converted, so a failed Name2Id leaves no
        // output file and the exit status stays 1.
        std::ofstream(argv[3], std::ios::binary) << out.Bytes();
        status = 0;
      }
    }
  }
  host.Release(registryComponent);
  host.Release(configComponent);
  host.Close();
  return status;
}
