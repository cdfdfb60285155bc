// The layout parser (component 181, a plain component): turns a layout file into controls of
// a UI library, object by object, and re-applies a layout's properties to existing controls.
// Hosts listen to the walk through the parser's IListenerRegistry (reached with dynamic_cast)
// with ILayoutParserListener objects.
//
// Layout XML: root "OrvicUILayout" (Version, ColorLib) > "UIObject" (Type, Name, ScriptFile)
// with optional "Properties" (StylePath) > "Property" (Name, Value) and "Children" >
// "UIObject". A node path is the layout file name followed by "/"-separated element
// segments, each optionally "Element?Name" ("main.xml/OrvicUILayout/UIObject?Ok").
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/IPropertySet.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kUILayoutParserId = 181;

namespace Orvic {
struct IUILib;
}  // namespace Orvic

// The parser writes the type (Orvic::kServiceKeyTypeId), the top-object flag
// (Orvic::kServiceKeySubRoot) and the clone index (Orvic::kServiceKeyLayoutContext) of
// orvic/ControlCreationKeys.h into a control's bag.

// Told about each step of a layout load. The listener value is a host's slot of pointer size:
// what OnObjectBegin stores comes back as the parent value of the object's children. Texts are
// valid for the call only.
struct ILayoutParserListener : ICallbackBase {
  // 2. Once per whole-file load, after the colour library was loaded; setting *proceed to 0
  //    stops the load.
  virtual void OnLayoutBegin(const wchar_t* version, const wchar_t* colorLib, int* proceed) = 0;
  // 3. Before an object's properties are read; *value (0 on entry) becomes its listener value.
  //    parentName is null for the top objects of a whole-file load.
  virtual void OnObjectBegin(INT_PTR parentValue, const wchar_t* parentName, const wchar_t* type,
                             const wchar_t* name, const wchar_t* scriptFile, INT_PTR* value) = 0;
  // 4. For each named "Property", before it enters the object's property texts.
  virtual void OnProperty(INT_PTR value, const wchar_t* objectName, const wchar_t* propertyName,
                          const wchar_t* valueText) = 0;
  // 5. When the object's "Properties" carry a non-empty StylePath, before it is resolved.
  virtual void OnStylePath(INT_PTR value, const wchar_t* objectName, const wchar_t* stylePath) = 0;
  // 6. After the creation attempt (controlId 0 when nothing was made), before the children.
  virtual void OnObjectCreated(INT_PTR value, int controlId, const wchar_t* name) = 0;

 protected:
  ~ILayoutParserListener() = default;
};

struct IUILayoutParser : IComponent {
  static constexpr std::uint32_t kComponentId = kUILayoutParserId;

  // 9. Creates every object of a layout file (relative: below the layout root); 1 when the
  //    file opened with an "OrvicUILayout" root (even when nothing was created), else 0, also
  //    when a handler ended the page while it was made (the walk stops there).
  virtual int RestoreXMLFile(const wchar_t* path, BOOL useCache) = 0;
  // 10. Creates the object at the node path and its subtree under an existing control, as a
  //     top object (a clone is named "<Name>_<index>"); its control id, 0 on failure or when a
  //     handler ended it or that control while it was made.
  virtual int RestoreXMLNode(int parentId, const wchar_t* nodePath, INT_PTR parentValue, int clone, int cloneIndex,
                             BOOL useCache) = 0;
  // 11. Re-applies the first top object of a layout and its subtree to the controls that
  //     exist, found by name; 0 without a UI library or when the file or object is missing.
  virtual int ApplyXMLFile(const wchar_t* path, BOOL useCache) = 0;
  // 12. Re-applies the object at the node path to the control, and its children to that
  //     control's children found by name; 0 for control id 0 or a path that does not open.
  virtual int ApplyXMLNode(int controlId, const wchar_t* nodePath, BOOL useCache) = 0;
  // 13. Stores the UI library the parser creates controls in (not owned); answers it.
  virtual Orvic::IUILib* SetUILib(Orvic::IUILib* uilib) = 0;
  // 14. The property registry's SetClassPropertyFromText; 0 when the registry cannot be had.
  virtual int SetClassPropertyFromText(int classId, const wchar_t* name, const wchar_t* text, IPropertySet* bag) = 0;
  // 15. Copies the Name of the element at the node path (buffer unchanged when it has none);
  //     1 when the path opened, 0 for a null buffer or a path that fails.
  virtual int GetXMLNodeName(const wchar_t* nodePath, wchar_t* buffer, int count, BOOL useCache) = 0;
  // 16. Creates the controls of a ".zubx" layout or of the record a node path names; the
  //     control id, 0 on failure or when a handler ended the page while it was made.
  virtual int LoadBinaryFile(int parentId, const wchar_t* path, int clone, int cloneIndex, BOOL useCache) = 0;
  // 17. Re-applies a ".zubx" record and its subtree to existing controls; 1 on success.
  virtual int ApplyBinaryNode(int controlId, const wchar_t* path, BOOL useCache) = 0;
  // 18. Copies the name of a ".zubx" record; 1 when copied.
  virtual int GetBinaryNodeName(const wchar_t* path, wchar_t* buffer, int count, BOOL useCache) = 0;
  // 19. Releases every cached style parser.
  virtual void ReleaseStyleCache() = 0;

 protected:
  ~IUILayoutParser() = default;
};
