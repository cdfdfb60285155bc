// What a layout file asks for, read by the viewer itself: each object's type, name and
// parent, so that after a restore the viewer can say which control types the modules of this
// build did not create, and which style and colour library files the XML form pulls in.
// Reads the XML form (type names) and the ".zubx" form (type ids); the encrypted form is not
// read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "XmlFault.h"

namespace Orvic::Viewer {

struct LayoutObject {
  std::wstring type;     // the type name of the XML form, or "type id N" in the binary form
  std::uint32_t typeId = 0;  // from the name-to-id file (XML form) or the record (binary form)
  std::wstring name;
  int parent = -1;       // index of the parent object, -1 for a top object
  std::wstring styleFile;  // the style file its StylePath names (XML form), else empty
};

class LayoutInventory {
 public:
  // Reads the layout file; false when its form cannot be read here or its XML text is refused
  // (the list stays empty; LayoutFault says where and why).
  bool Read(const std::wstring& layoutFile, const std::wstring& name2idFile);

  const std::vector<LayoutObject>& Objects() const { return m_objects; }
  // The colour library file the layout names (XML form); empty when it names none.
  const std::wstring& ColorLibrary() const { return m_colorLibrary; }
  // Why the layout's XML text was refused; found is false after any other outcome.
  const XmlFault& LayoutFault() const { return m_fault; }

  // The distinct types of the objects that were not created, in document order. created
  // answers the control id made for an object under the parent's id, 0 for none; the children
  // of an object that was not created are asked with parent id 0, as the library makes them
  // at the top.
  template <typename CreatedFn>
  std::vector<std::wstring> MissingTypes(CreatedFn created) const {
    std::vector<int> ids(m_objects.size(), 0);
    std::vector<std::wstring> missing;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
      const LayoutObject& object = m_objects[i];
      const int parentId = object.parent < 0 ? 0 : ids[static_cast<std::size_t>(object.parent)];
      ids[i] = created(object, parentId);
      if (ids[i] != 0) continue;
      bool listed = false;
      for (const std::wstring& type : missing) listed = listed || type == object.type;
      if (!listed) missing.push_back(object.type);
    }
    return missing;
  }

 private:
  bool ReadXml(const std::string& path, const std::map<std::wstring, std::uint32_t>& ids);
  bool ReadBinary(const std::string& path);

  std::vector<LayoutObject> m_objects;
  std::wstring m_colorLibrary;
  XmlFault m_fault;
};

}  // namespace Orvic::Viewer
