// The layout parser (component 181): walks a layout XML file object by object, merges each
// object's style and explicit property texts, converts them into one reused property bag and
// has the UI library create the control; also re-applies layouts to existing controls and
// resolves node paths. Listeners hear every step. Each operation that makes or re-applies
// controls is one load batch (SharedLoadScope): its controls share what they load alike.
//
// Sources: UILayoutParser.cpp (component, listeners, whole-file and per-object creation,
// property merge, styles, scripts), UILayoutParserNodes.cpp (node paths, apply operations),
// UILayoutParserBinary.cpp (the ".zubx" form: typed records straight into the bag).
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/layout/LayoutNodePath.h"
#include "config/xml/XmlName.h"
#include "orvic/IColorLib.h"
#include "orvic/IControlManager.h"
#include "orvic/IName2idParser.h"
#include "orvic/IStyleParser.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILayoutParser.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "orvic/IXmlDocument.h"
#include "orvic/IXmlParserFactory.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/FiledListeners.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class XmlDocument;

// Elements and attributes of a layout file.
constexpr XmlName kLayoutRootElement = MakeXmlName<"OrvicUILayout">();
constexpr XmlName kLayoutObjectElement = MakeXmlName<"UIObject">();
constexpr XmlName kLayoutChildrenElement = MakeXmlName<"Children">();
constexpr XmlName kLayoutPropertiesElement = MakeXmlName<"Properties">();
constexpr XmlName kLayoutPropertyElement = MakeXmlName<"Property">();
constexpr XmlName kLayoutVersionAttribute = MakeXmlName<"Version">();
constexpr XmlName kLayoutColorLibAttribute = MakeXmlName<"ColorLib">();
constexpr XmlName kLayoutTypeAttribute = MakeXmlName<"Type">();
constexpr XmlName kLayoutNameAttribute = MakeXmlName<"Name">();
constexpr XmlName kLayoutScriptFileAttribute = MakeXmlName<"ScriptFile">();
constexpr XmlName kLayoutStylePathAttribute = MakeXmlName<"StylePath">();
constexpr XmlName kLayoutValueAttribute = MakeXmlName<"Value">();
// Characters of the buffers each attribute is read into, terminator included.
constexpr int kLayoutVersionChars = 15;
constexpr int kLayoutNameChars = 64;
constexpr int kLayoutPathChars = 260;
constexpr int kLayoutValueChars = 1024;
// Separators: script files in ScriptFile (node and style paths: LayoutNodePath.h), and the
// element name from the control name inside a node path segment.
constexpr wchar_t kLayoutScriptSeparator = L';';
constexpr wchar_t kLayoutNodeNameMark = L'?';
// Shared-logger lines (level 0).
constexpr const wchar_t* kLayoutCreateFailedFormat = L"UILayoutParser CreateControl(typeid=%d) failed";
constexpr const wchar_t* kLayoutNoUILibLine = L"Create XMLParser handle failed!";
constexpr int kLayoutFailureLevel = 0;

// The ".zubx" form.
constexpr const wchar_t* kBinaryLayoutExtension = L".zubx";
// The one node-path step the binary form follows, optionally followed by "?" and a name.
constexpr std::wstring_view kBinaryLayoutChildStep = L"/Children/UIObject";
// A node path of at most this many characters names the root record: the header is read.
constexpr std::size_t kBinaryLayoutRootPathChars = 24;
// Fixed bytes of a control record (type id, name length, property and child counts) and of a
// property record (kind, id, value).
constexpr std::uint32_t kBinaryLayoutRecordBytes = 10;
constexpr std::uint32_t kBinaryLayoutPropertyBytes = 10;
// Records nested deeper than this are treated as broken data, so a hostile file cannot
// exhaust the stack.
constexpr int kBinaryLayoutMaxDepth = 512;
// Property record kinds.
enum class PropertyValueKind : std::uint16_t { Int = 0, Text = 1, DWord = 2, Byte = 3, Float = 4 };
// Shared-logger lines of the binary form.
constexpr const wchar_t* kBinaryLayoutDataErrorFormat =
    L"ZUB Binary File Data Error! BufferLength=%d, CurrentBytePos=%d, NeedToRead=%d";
constexpr const wchar_t* kBinaryLayoutCreateFailedFormat = L"UILayoutParser CreateControl In BinnaryFile(typeid=%d) Failed";
// "UILib Parser <path text>'s BinaryFile Success, time=<ms>" (level 2).
constexpr const wchar_t* kBinaryLayoutSuccessPrefix = L"UILib Parser ";
constexpr const wchar_t* kBinaryLayoutSuccessSuffix = L"'s BinaryFile Success, time=";
// "Goto XMLNode(<node path>) In Binary Buffer Faild, ControlName=<name> Not Found." (level 0).
constexpr const wchar_t* kBinaryLayoutNotFoundPrefix = L"Goto XMLNode(";
constexpr const wchar_t* kBinaryLayoutNotFoundMiddle = L") In Binary Buffer Faild, ControlName=";
constexpr const wchar_t* kBinaryLayoutNotFoundSuffix = L" Not Found.";
constexpr int kBinaryLayoutSuccessLevel = 2;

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
  // Number of searches for a ".zubx" node so far (a cached position makes none).
  int GetBinaryNodeSearchCount() const { return m_binarySearches; }

 private:
  using Text = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using TextMap = std::map<Text, Text, std::less<>, Orvic::ModuleStdAllocator<std::pair<const Text, Text>>>;
  // A property's name and text.
  using TextEntry = std::pair<Text, Text>;
  using TextEntries = std::vector<TextEntry, Orvic::ModuleStdAllocator<TextEntry>>;
  using StyleCache = std::map<Text, TOrvicPtr<IStyleParser>*, std::less<>,
                              Orvic::ModuleStdAllocator<std::pair<const Text, TOrvicPtr<IStyleParser>*>>>;
  using ListenerMap = FiledListenerMap;

  // What one object's creation is given besides the cursor on its element.
  struct ObjectPlace {
    const wchar_t* parentName = nullptr;
    int parentId = 0;
    // The control of parentId as the walk made it (or found it, for a restore under one).
    Orvic::ControlRef parent;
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
  // ascending pointer order, until the walk stops: once a listener ended the page (or released
  // the parser), the later ones hear nothing of it, not the id of a control the next page may
  // give out again.
  template <class Call>
  void Notify(Call&& call) {
    CallFiledListeners<ILayoutParserListener>(m_listeners, call, [this] { return Stopped(); });
  }

  // A style path's property texts, read from its style parser once per operation (ascending
  // name order, one entry per name, as the merge keeps them), and per class what converting
  // each entry writes into a bag, so that the controls of a style convert its texts once.
  struct StyleEntry {
    Text name;
    Text text;
  };
  struct ResolvedStyle {
    std::vector<StyleEntry, Orvic::ModuleStdAllocator<StyleEntry>> entries;
    // Per entry, null until first converted, then the values it writes; an entry whose name
    // the class does not know keeps no values and is converted (and reported) every time.
    struct Conversion {
      bool done = false;
      std::unique_ptr<CPropertySetHolder> values;
    };
    using Conversions = std::vector<Conversion, Orvic::ModuleStdAllocator<Conversion>>;
    std::map<std::uint32_t, Conversions, std::less<>,
             Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, Conversions>>>
        converted;
    // How an object's own texts fall between the entries: per own text, the index of the
    // entry after it, doubled, plus one when the text replaces that entry.
    using Placement = std::vector<std::uint32_t, Orvic::ModuleStdAllocator<std::uint32_t>>;
    // What converting an object whose own texts fall so writes, in order: each run of entries
    // between two own texts merged into one set (the entries' values applied in their order),
    // an entry the class does not know converted again, an own text converted.
    struct Step {
      enum class Kind : std::uint8_t { Run, Entry, Own };
      Kind kind;
      std::uint32_t index;  // the run's or the entry's
    };
    struct Plan {
      Placement placement;
      std::vector<Step, Orvic::ModuleStdAllocator<Step>> steps;
      std::vector<std::unique_ptr<CPropertySetHolder>, Orvic::ModuleStdAllocator<std::unique_ptr<CPropertySetHolder>>>
          runs;
    };
    using Plans = std::vector<Plan, Orvic::ModuleStdAllocator<Plan>>;
    std::map<std::uint32_t, Plans, std::less<>, Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, Plans>>> plans;
  };
  using ResolvedStyles = std::map<Text, std::shared_ptr<ResolvedStyle>, std::less<>,
                                  Orvic::ModuleStdAllocator<std::pair<const Text, std::shared_ptr<ResolvedStyle>>>>;

  // Releases every cached style parser; no call guard (the destructor uses it too).
  void DropStyleCache();
  // True once the parser was released, possibly by a listener inside a walk: the walk stops.
  bool Abandoned() const { return IsInitialised() == 0; }

  // The page a walk that makes controls builds. A control's creation runs its own code, its
  // scripts, the host's observers and hooks, and the walk's listeners run between creations:
  // any of them may end the page, or restore another page over it whose controls take the same
  // ids. The walk then stops, making nothing of its page in the other; a control of the page
  // that ended alone gets no more children.
  // Starts the page of a walk under parentId (0: a whole page, whose first control made under
  // no parent is the page); an apply walk starts one on the control it applies to (0: the
  // page that stands).
  void BeginPage(int parentId);
  // Has the library create a control of the page under place's parent; its id, 0 when none
  // was made, or when the page or that parent ended before or meanwhile. ended: the library
  // made the control and a handler of its creation ended it (rather than refused it): nothing
  // of its subtree is made, and when it was to be the whole page, the page ended.
  int CreateInPage(IPropertySet* bag, const wchar_t* name, const ObjectPlace& place, bool& ended);
  // Whether the control the library just answered 0 for was made and then ended by a handler
  // of its creation (its creation message or OnInit). A library that answered at the page's
  // start and answers nothing now refuses its calls (a handler shut it down or released it):
  // nothing the walk made stays there either.
  [[nodiscard]] bool CreationEnded();
  // Whether the page ended (or, before a whole page's first control, another page came);
  // noted for the walk, which stops.
  [[nodiscard]] bool PageEnded();
  // A creation walk stops when the parser was released or its page ended; an object's walk
  // also when its parent ended.
  [[nodiscard]] bool Stopped();
  [[nodiscard]] bool WalkStops(const Orvic::ControlRef& parent) { return Stopped() || parent.Ended(); }
  // The library's root control, 0 when it has none.
  int RootId();
  Orvic::ControlRef RefOf(int id) const { return Orvic::ControlRef(m_pManager, id); }
  // "<name>_<index>", cut to the 63 characters of the name buffer.
  static std::wstring MakeCloneName(const std::wstring& name, int cloneIndex);

  // Opens a layout document (path id 2) as the current document, after emptying the style
  // cache; false when it does not open. oneWalk: the caller reads each object once, in order.
  bool OpenDocument(const wchar_t* name, BOOL useCache, bool oneWalk = false);
  // Gives the current document back to the parser factory.
  void CloseDocument();
  // Moves the main node onto the root element called name; false when the document has none.
  bool LocateRoot(const wchar_t* name);
  // Opens the node path's document and enters the element it names; false when any part
  // fails (the document may then be open: CloseDocument ends it).
  bool OpenXMLNodePath(const wchar_t* nodePath, BOOL useCache);
  // Moves the child cursor to the main element's first child called name.
  bool FindFirstChild(const Orvic::XmlName& name);
  // Moves the child cursor to the next child element called name.
  bool FindChildNamed(const Orvic::XmlName& name);
  // Empties the property texts, keeping their entries for reuse.
  void ClearPropertyTexts();
  // texts[name] := text, as StoreEntry does, in a reused entry when one is spare.
  void StorePropertyText(std::wstring_view name, std::wstring_view text);
  // Reads an attribute of the main element into a field of chars characters (the readers'
  // field rule); false, out empty, when absent.
  bool ReadField(const Orvic::XmlName& name, int chars, std::wstring& out);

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
  // then each named Property over them; stops once the walk stops for owner (the parent of the
  // object made, or the control its properties are applied to).
  void ReadProperties(const std::wstring& objectName, INT_PTR value, const Orvic::ControlRef& owner);
  // Converts the property texts into the bag for the class, in ascending name order.
  void ConvertProperties(std::uint32_t typeId, IPropertySet* bag);
  // The style parser of a style path with its control and style selected, or null.
  IStyleParser* ResolveStylePath(const std::wstring& stylePath);
  // The entries of a style path, read once per operation; null when its style file does not
  // load (tried again for the next object, as its failure is reported each time).
  std::shared_ptr<ResolvedStyle> ResolveStyleEntries(const std::wstring& stylePath);
  // Where the own texts fall between the entries of the object's style.
  void PlaceOwnTexts(const ResolvedStyle& style, ResolvedStyle::Placement& placement) const;
  // Converts by a plan kept for the class and the own texts' placement; false, nothing
  // written, when there is none.
  bool ConvertByPlan(IUIProperty& registry, std::uint32_t typeId, IPropertySet* bag);
  // Whether m_placement already places the current object's own texts in its style: the last
  // object placed had the same style and named the same properties.
  bool PlacedAsLastObject() const;
  // Notes the current object's style and own names as what m_placement was made for.
  void RememberPlacedNames();
  // Keeps the plan of the conversion just made, once every entry it met has been converted.
  void KeepPlan(std::uint32_t typeId);
  // Converts one style entry into the bag: the values its first conversion for the class
  // wrote, copied, or a conversion of its own for a name the class does not know.
  void ConvertStyleEntry(IUIProperty& registry, std::uint32_t typeId, std::size_t index, IPropertySet* bag);
  // Hands each script of a ScriptFile list to the script host, in order.
  void LoadScriptFiles(const std::wstring& scriptFile);
  // The class id of a Type text; 0 when the table does not hold it.
  std::uint32_t TypeIdOf(const std::wstring& type);

  // The ".zubx" form (UILayoutParserBinary.cpp).
  // Reads the ".zubx" file of the path text and places the read position at the record the
  // node path names (after processing the header when it names the root); 0 when the file
  // does not read or the record is not found.
  int OpenBinaryFile(const wchar_t* path, BOOL useCache);
  // Loads the whole file below the layout root into the buffer; false when it does not read.
  // The read position becomes 0 and the data-ok flag 1 in every case.
  bool ReadFile(const std::wstring& fileName);
  // Frees the buffer.
  void FreeBinaryBuffer();
  // Copies n bytes from the read position and advances; false (destination and position
  // untouched, the first failure of a load logged) when fewer remain.
  bool ReadBytes(void* destination, std::uint32_t n);
  // Advances over n bytes; the same bound and failure as ReadBytes.
  bool SkipBytes(std::uint32_t n);
  // Whether n more bytes lie inside the data (the bound SkipBytes checks, without its failure).
  bool FieldFits(std::uint32_t n) const {
    return m_binaryPosition <= m_binaryLength && m_binaryLength - m_binaryPosition >= n;
  }
  // Little-endian fields; 0 after a short read. Fields are read by the tens per record, so the
  // reads are inline: a field that fits is taken in place, without the general copy; one that
  // does not fails in ReadBytes.
  std::uint16_t ReadU16() {
    std::uint8_t bytes[2] = {};
    ReadField(bytes, sizeof bytes);
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  }
  std::uint32_t ReadU32() {
    std::uint8_t bytes[4] = {};
    ReadField(bytes, sizeof bytes);
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  }
  void ReadField(std::uint8_t* bytes, std::uint32_t n) {
    if (FieldFits(n)) {
      std::memcpy(bytes, m_binary.get() + m_binaryPosition, n);
      m_binaryPosition += n;
    } else {
      ReadBytes(bytes, n);
    }
  }
  // Reads a string field of byteCount bytes in full, keeping at most maxChars - 1 characters;
  // empty after a short read.
  std::wstring ReadText(std::uint32_t byteCount, int maxChars);
  // The same into the parser's text buffer, valid until the next read: property texts are
  // handed on at once, so none of them needs memory of its own.
  const std::wstring& ReadTextInPlace(std::uint32_t byteCount, int maxChars);
  // Puts count property records into the bag by kind (bag may be null: records are read only).
  void ReadBinaryProperties(std::uint32_t count, IPropertySet* bag);
  // Passes over count property records.
  void SkipBinaryProperties(std::uint32_t count);
  // The fixed head of a control record: its type id, the byte length of its name, its
  // property and child counts.
  struct BinaryRecordHead {
    std::uint32_t typeId = 0;
    std::uint16_t nameBytes = 0;
    std::uint16_t properties = 0;
    std::uint16_t children = 0;
  };
  // Reads the head at the read position; zero fields after a short read.
  BinaryRecordHead ReadRecordHead();
  // Passes over the head, name and properties of the record at the read position; answers its
  // child count (the position is then at its first child).
  std::uint16_t SkipRecordHead();
  // Passes over the record at the read position and its whole subtree.
  void SkipBinaryRecord();
  // Moves the read position to the record the node path names; false when a wanted name is
  // missing (logged) or the data ends.
  bool GotoXMLNode(std::wstring_view nodePath);
  // Creates the record at the read position and its subtree; its control id, 0 when none.
  int CreateBinaryControl(const ObjectPlace& place, int depth);
  // Passes over count records at the read position with their subtrees.
  void SkipBinaryRecords(std::uint32_t count);
  // Re-applies the record at the read position and its subtree; 1 on success.
  int ApplyBinaryRecord(int controlId, bool findByName, int depth);
  // Clears the data-ok flag, logging the data error when it was still set (once per load).
  void MarkBinaryDataError(std::uint32_t needToRead);
  // True when a record at that depth may be read; otherwise marks the data broken.
  bool CheckBinaryDepth(int depth);

  TraceContext m_trace{kUILayoutParserId};
  ListenerMap m_listeners;
  IXmlDocument* m_document = nullptr;
  // The current document as the module's own class, when it is one: the walk then reads the
  // tree straight. Set and cleared with m_document.
  XmlDocument* m_xml = nullptr;
  // The current document was loaded for this parser alone (not taken from the shared cache),
  // so an object's elements may go once the object is made. Set and cleared with m_document.
  bool m_documentAlone = false;
  Orvic::IUILib* m_uilib = nullptr;
  // The library's control manager, asked for by each creation walk; the page that walk builds.
  IControlManager* m_pManager = nullptr;
  Orvic::ControlRef m_page;
  // The root that stood when a whole page's walk began (none, after a restore's emptying).
  Orvic::ControlRef m_rootBefore;
  bool m_pageMade = false;
  bool m_pageEnded = false;
  StyleCache m_styleCache;
  ResolvedStyles m_resolvedStyles;
  // The style of the object being read, whose entries its own property texts override.
  std::shared_ptr<ResolvedStyle> m_objectStyle;
  // The current object's placement of its own texts, reused from object to object. The
  // objects of a style mostly name the same own properties one after another: the placement
  // then stands as the last object's left it, for the style it was made for (held, so that no
  // later style can come to the same address) and the names it was made from.
  ResolvedStyle::Placement m_placement;
  std::shared_ptr<ResolvedStyle> m_placedStyle;
  std::vector<Text, Orvic::ModuleStdAllocator<Text>> m_placedNames;
  std::size_t m_placedNameCount = 0;
  // The current object's own property texts in ascending name order (ordinal, as a text map
  // orders them), one per name: the first m_propertyCount entries. An object names a few, so
  // a sorted array finds and places them with fewer steps than a tree; the entries past them
  // keep their room for the next object's texts.
  TextEntries m_propertyTexts;
  std::size_t m_propertyCount = 0;
  std::span<const TextEntry> PropertyTexts() const { return {m_propertyTexts.data(), m_propertyCount}; }
  // What the walk reads each object's attributes into, kept with their room from object to
  // object: the headers one per nesting level (a deque, so that a level's header stays where
  // it is while deeper levels are added), the style path and the property name and value.
  std::deque<ObjectHeader> m_headers;
  std::size_t m_headerDepth = 0;
  std::wstring m_stylePath;
  std::wstring m_readName;
  std::wstring m_readText;
  TOrvicPtr<IName2idParser> m_name2id;
  TOrvicPtr<IUIConfig> m_config;
  TOrvicPtr<IColorLib> m_colorLib;
  TOrvicPtr<IXmlParserFactory> m_parserFactory;
  CPropertySetHolder m_bag;

  Orvic::ZUBFileBytes m_binary;  // the file's bytes as loaded, followed by the zero terminator
  std::wstring m_binaryText;
  std::uint32_t m_binaryLength = 0;
  std::uint32_t m_binaryPosition = 0;
  bool m_binaryDataOk = false;
  bool m_binaryLoaded = false;
  int m_binarySearches = 0;
  // Controls made by the binary load under way, so a broken load under an existing parent
  // takes back only what it made.
  struct MadeControl {
    int id = 0;
    int parentId = 0;
    Orvic::ControlRef control;
  };
  std::vector<MadeControl> m_binaryCreated;
};

}  // namespace Orvic
