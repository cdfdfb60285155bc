// The layout parser (component 181): walks a layout XML file object by object, merges each
// object's style and explicit property texts, converts them into one reused property bag and
// has the UI library create the control; also re-applies layouts to existing controls and
// resolves node paths. Listeners hear every step.
//
// Sources: UILayoutParser.cpp (component, listeners, whole-file and per-object creation,
// property merge, styles, scripts), UILayoutParserNodes.cpp (node paths, apply operations).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "orvic/IColorLib.h"
#include "orvic/IName2idParser.h"
#include "orvic/IStyleParser.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILayoutParser.h"
#include "orvic/IUILib.h"
#include "orvic/IXmlDocument.h"
#include "orvic/IXmlParserFactory.h"
#include "runtime/CPropertySet.h"
#include "runtime/ComponentBase.h"
#include "runtime/ModuleMemory.h"
#include "runtime/TraceContext.h"

namespace Orvic {
// Elements and attributes of a layout file.
constexpr const wchar_t* kLayoutRootElement = L"OrvicUILayout";
constexpr const wchar_t* kLayoutObjectElement = L"UIObject";
constexpr const wchar_t* kLayoutChildrenElement = L"Children";
constexpr const wchar_t* kLayoutPropertiesElement = L"Properties";
constexpr const wchar_t* kLayoutPropertyElement = L"Property";
constexpr const wchar_t* kLayoutVersionAttribute = L"Version";
constexpr const wchar_t* kLayoutColorLibAttribute = L"ColorLib";
constexpr const wchar_t* kLayoutTypeAttribute = L"Type";
constexpr const wchar_t* kLayoutNameAttribute = L"Name";
constexpr const wchar_t* kLayoutScriptFileAttribute = L"ScriptFile";
constexpr const wchar_t* kLayoutStylePathAttribute = L"StylePath";
constexpr const wchar_t* kLayoutValueAttribute = L"Value";
// Characters of the buffers each attribute is read into, terminator included.
constexpr int kLayoutVersionChars = 15;
constexpr int kLayoutNameChars = 64;
constexpr int kLayoutPathChars = 260;
constexpr int kLayoutValueChars = 1024;
// Separators: script files in ScriptFile, segments of a node path and of a style path, and
// the element name from the control name inside a node path segment.
constexpr wchar_t kLayoutScriptSeparator = L';';
constexpr wchar_t kLayoutPathSeparator = L'/';
constexpr wchar_t kLayoutNodeNameMark = L'?';
// Shared-logger lines (level 0).
constexpr const wchar_t* kLayoutCreateFailedFormat = L"UILayoutParser CreateControl(typeid=%d) failed";
constexpr const wchar_t* kLayoutNoUILibLine = L"Create XMLParser handle failed!";
constexpr int kLayoutFailureLevel = 0;
}  // namespace Orvic

class UILayoutParser final : public TComponentImpl<IUILayoutParser, kUILayoutParserId>, public IListenerRegistry {
 public:
  // Registers the log channel, takes the name-to-id table, configuration, colour library and
  // parser factory, and makes the bag.
  UILayoutParser();
  ~UILayoutParser() override;
  UILayoutParser(const UILayoutParser&) = delete;
  UILayoutParser& operator=(const UILayoutParser&) = delete;

  int RestoreXMLFile(const wchar_t* path, BOOL useCache) override;
  int RestoreXMLNode(int parentId, const wchar_t* nodePath, INT_PTR parentValue, int clone, int cloneIndex,
                     BOOL useCache) override;
  int ApplyXMLFile(const wchar_t* path, BOOL useCache) override;
  int ApplyXMLNode(int controlId, const wchar_t* nodePath, BOOL useCache) override;
  Orvic::IUILib* SetUILib(Orvic::IUILib* uilib) override;
  int SetClassPropertyFromText(int classId, const wchar_t* name, const wchar_t* text, IPropertySet* bag) override;
  int GetXMLNodeName(const wchar_t* nodePath, wchar_t* buffer, int count, BOOL useCache) override;
  // The ".zubx" form is not built into this parser: each answers 0.
  int LoadBinaryFile(int parentId, const wchar_t* path, int clone, int cloneIndex, BOOL useCache) override;
  int ApplyBinaryNode(int controlId, const wchar_t* path, BOOL useCache) override;
  int GetBinaryNodeName(const wchar_t* path, wchar_t* buffer, int count, BOOL useCache) override;
  void ReleaseStyleCache() override;

  // Listener registry: only ILayoutParserListener objects are filed; anything else is ignored.
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // The final release: style parsers, document and listeners go.
  void Uninit() override;

  // Number of style files cached now.
  std::size_t GetStyleCacheSize() const { return m_styleCache.size(); }
  // Number of listeners filed now.
  std::size_t GetListenerCount() const { return m_listeners.size(); }

 private:
  using Text = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using TextMap = std::map<Text, Text, std::less<>, Orvic::ModuleStdAllocator<std::pair<const Text, Text>>>;
  using StyleCache = std::map<Text, TOrvicPtr<IStyleParser>*, std::less<>,
                              Orvic::ModuleStdAllocator<std::pair<const Text, TOrvicPtr<IStyleParser>*>>>;
  using ListenerMap = std::map<ICallbackBase*, std::uint32_t, std::less<>,
                               Orvic::ModuleStdAllocator<std::pair<ICallbackBase* const, std::uint32_t>>>;

  // What one object's creation is given besides the cursor on its element.
  struct ObjectPlace {
    const wchar_t* parentName = nullptr;
    int parentId = 0;
    INT_PTR parentValue = 0;
    bool top = false;
    bool clone = false;
    int cloneIndex = 0;
  };
  // The attributes every object operation reads from its element.
  struct ObjectHeader {
    std::wstring type;
    std::wstring name;
    std::wstring scriptFile;
  };

  // Calls each listener filed when the call starts and still filed when its turn comes, in
  // ascending pointer order.
  void Notify(const std::function<void(ILayoutParserListener&)>& call);

  // Releases every cached style parser; no call guard (the destructor uses it too).
  void DropStyleCache();
  // True once the parser was released, possibly by a listener inside a walk: the walk stops.
  bool Abandoned() const { return IsInitialised() == 0; }
  // "<name>_<index>", cut to the 63 characters of the name buffer.
  static std::wstring MakeCloneName(const std::wstring& name, int cloneIndex);

  // Opens a layout document (path id 2) as the current document, after emptying the style
  // cache; false when it does not open.
  bool OpenDocument(const wchar_t* name, BOOL useCache);
  // Gives the current document back to the parser factory.
  void CloseDocument();
  // Moves the main node onto the root element called name; false when the document has none.
  bool LocateRoot(const wchar_t* name);
  // Opens the node path's document and enters the element it names; false when any part
  // fails (the document may then be open: CloseDocument ends it).
  bool OpenXMLNodePath(const wchar_t* nodePath, BOOL useCache);
  // Moves the child cursor to the main element's first child called name.
  bool FindFirstChild(const wchar_t* name);

  // Reads the entered element's Type (false when absent), ScriptFile (loading its scripts)
  // and Name.
  bool ReadObjectHeader(ObjectHeader& header);
  // Creates the object at the child cursor and its subtree; its control id, 0 when none.
  int CreateControl(const ObjectPlace& place);
  // Re-applies the object at the child cursor and its subtree to the controls below
  // parentId; 1 when its control was found.
  int ApplyXMLObject(int parentId);
  // Re-applies the entered object's properties to the control, then its child objects to the
  // controls below it.
  void ApplyProperties(int controlId, const ObjectHeader& header);
  // Fills the property texts from the entered element's Properties: the style's entries,
  // then each named Property over them.
  void ReadProperties(const std::wstring& objectName, INT_PTR value);
  // Converts the property texts into the bag for the class, in ascending name order.
  void ConvertProperties(std::uint32_t typeId, IPropertySet* bag);
  // The style parser of a style path with its control and style selected, or null.
  IStyleParser* ResolveStylePath(const std::wstring& stylePath);
  // Hands each script of a ScriptFile list to the script host, in order.
  void LoadScriptFiles(const std::wstring& scriptFile);
  // The class id of a Type text; 0 when the table does not hold it.
  std::uint32_t TypeIdOf(const std::wstring& type);

  TraceContext m_trace{kUILayoutParserId};
  ListenerMap m_listeners;
  IXmlDocument* m_document = nullptr;
  Orvic::IUILib* m_uilib = nullptr;
  StyleCache m_styleCache;
  TextMap m_propertyTexts;
  TOrvicPtr<IName2idParser> m_name2id;
  TOrvicPtr<IUIConfig> m_config;
  TOrvicPtr<IColorLib> m_colorLib;
  TOrvicPtr<IXmlParserFactory> m_parserFactory;
  CPropertySetHolder m_bag;
};
