// The layout parser's component part, listeners, whole-file creation and the per-object walk
// with its property merge, style resolution and script loading. Node paths and the apply
// operations are in UILayoutParserNodes.cpp.
#include "config/layout/UILayoutParser.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "config/xml/XmlDocument.h"
#include "config/xml/XmlFieldReader.h"
#include "config/xml/XmlParserFactory.h"
#include "orvic/IControl.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "runtime/io/PathRules.h"
#include "runtime/services/SharedLoadScope.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// Characters of the formatted failure line.
constexpr int kLogLineChars = 128;

}  // namespace

UILayoutParser::UILayoutParser() = default;

UILayoutParser::~UILayoutParser() {
  // Uninit leaves these to the destructor when the parser was released inside one of its own
  // walks, so the walk never reads a document that has gone.
  DropStyleCache();
  CloseDocument();
}

void UILayoutParser::Uninit() {
  m_listeners.clear();
  if (GetActiveCalls() != 0) return;
  DropStyleCache();
  CloseDocument();
}

// ---------------------------------------------------------------------------------------
// Listeners
// ---------------------------------------------------------------------------------------

void UILayoutParser::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (dynamic_cast<ILayoutParserListener*>(listener) == nullptr) return;
  Orvic::StoreEntry(m_listeners, listener, cookie);
}

int UILayoutParser::RemoveListener(ICallbackBase* listener) {
  return static_cast<int>(m_listeners.erase(listener));
}

// ---------------------------------------------------------------------------------------
// Small operations
// ---------------------------------------------------------------------------------------

Orvic::IUILib* UILayoutParser::SetUILib(Orvic::IUILib* uilib) {
  m_uilib = uilib;
  return m_uilib;
}

int UILayoutParser::SetClassPropertyFromText(int classId, const wchar_t* name, const wchar_t* text,
                                             IPropertySet* bag) {
  const ComponentCallGuard guard(this);
  IUIProperty* registry = nullptr;
  if (!guard.Entered() || !GetComponent(&registry)) return 0;
  return registry->SetClassPropertyFromText(classId, name, text, bag);
}

void UILayoutParser::ReleaseStyleCache() {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) DropStyleCache();
}

void UILayoutParser::DropStyleCache() {
  // The object being read keeps its own hold on its style's entries.
  m_resolvedStyles.clear();
  m_placedStyle.reset();
  StyleCache cache;
  cache.swap(m_styleCache);
  for (auto& entry : cache) delete entry.second;
}

// ---------------------------------------------------------------------------------------
// Documents
// ---------------------------------------------------------------------------------------

bool UILayoutParser::OpenDocument(const wchar_t* name, BOOL useCache, bool oneWalk) {
  DropStyleCache();
  CloseDocument();
  if (name == nullptr || !m_parserFactory) return false;
  // A whole-file restore reads each object once, in order: a document loaded for it alone
  // parses a long list of objects one at a time, as the walk reaches them.
  auto* ownFactory = oneWalk && useCache == FALSE ? dynamic_cast<XmlParserFactory*>(m_parserFactory.Get()) : nullptr;
  m_document = ownFactory != nullptr ? ownFactory->OpenXmlForOneWalk(kLayoutRootPathId, name)
                                     : m_parserFactory->OpenXml(kLayoutRootPathId, name, useCache);
  m_xml = Orvic::AsModuleDocument(m_document);
  // A document asked for without the cache is loaded anew and handed to no one else.
  m_documentAlone = useCache == FALSE;
  return m_document != nullptr;
}

void UILayoutParser::CloseDocument() {
  if (m_document == nullptr) return;
  IXmlDocument* document = m_document;
  m_document = nullptr;
  m_xml = nullptr;
  m_documentAlone = false;
  if (m_parserFactory) m_parserFactory->ReleaseXml(document);
}

bool UILayoutParser::LocateRoot(const wchar_t* name) {
  m_document->ResetCursor();
  return m_document->FindSibling(name) != FALSE;
}

bool UILayoutParser::FindFirstChild(const Orvic::XmlName& name) {
  // Properties and Children are looked up wherever they stand among the object's children.
  m_document->ResetChildCursor();
  return FindChildNamed(name);
}

bool UILayoutParser::FindChildNamed(const Orvic::XmlName& name) {
  return Orvic::FindChildElement(*m_document, m_xml, name);
}

bool UILayoutParser::ReadField(const Orvic::XmlName& name, int chars, std::wstring& out) {
  return Orvic::ReadAttributeField(*m_document, m_xml, name, chars, out);
}

// ---------------------------------------------------------------------------------------
// Whole file and objects
// ---------------------------------------------------------------------------------------

int UILayoutParser::RestoreXMLFile(const wchar_t* path, BOOL useCache) {
  const ComponentCallGuard guard(this);
  const SharedLoadScope batch;
  if (!guard.Entered() || !OpenDocument(path, useCache, true)) return 0;
  if (!LocateRoot(Orvic::kLayoutRootElement)) {
    CloseDocument();
    return 0;
  }
  std::wstring colorLib;
  ReadField(Orvic::kLayoutColorLibAttribute, Orvic::kLayoutPathChars, colorLib);
  if (m_colorLib) {
    m_colorLib->SetFile(colorLib.c_str());
    m_colorLib->Load();
  }
  // Before the listeners: one may restore another page where this one is to come.
  BeginPage(0);
  if (!m_listeners.empty()) {
    std::wstring version;
    ReadField(Orvic::kLayoutVersionAttribute, Orvic::kLayoutVersionChars, version);
    int proceed = 1;
    Notify([&](ILayoutParserListener& l) { l.OnLayoutBegin(version.c_str(), colorLib.c_str(), &proceed); });
    if (proceed == 0 || Stopped()) {
      CloseDocument();
      return 0;
    }
  }
  ObjectPlace top;
  top.top = true;
  while (!Stopped() && FindChildNamed(Orvic::kLayoutObjectElement)) CreateControl(top);
  CloseDocument();
  return m_pageEnded ? 0 : 1;
}

void UILayoutParser::BeginPage(int parentId) {
  m_pManager = nullptr;
  if (m_uilib != nullptr) {
    CPropertySetHolder service;
    if (service) {
      m_uilib->QueryService(service.Get(), Orvic::kServiceKeyControlManager);
      m_pManager = reinterpret_cast<IControlManager*>(service->GetDWord(Orvic::kServiceKeyControlManager, 0));
    }
  }
  m_page = RefOf(parentId);
  m_pageMade = parentId != 0;
  m_pageEnded = false;
  m_rootBefore = RefOf(parentId == 0 ? RootId() : 0);
}

int UILayoutParser::RootId() {
  IControl* root = m_uilib != nullptr ? m_uilib->GetRootControl() : nullptr;
  return root != nullptr ? root->GetControlID() : 0;
}

bool UILayoutParser::PageEnded() {
  if (m_pageEnded) return true;
  // Before a whole page's first control is there, a root other than the one that stood when
  // the walk began is another page's.
  const bool another = !m_pageMade && (m_rootBefore.Id() == 0 ? RootId() != 0 : !m_rootBefore.Alive());
  if (m_page.Ended() || another) m_pageEnded = true;
  return m_pageEnded;
}

bool UILayoutParser::Stopped() { return Abandoned() || PageEnded(); }

int UILayoutParser::CreateInPage(IPropertySet* bag, const wchar_t* name, const ObjectPlace& place, bool& ended) {
  ended = false;
  if (PageEnded() || place.parent.Ended()) return 0;
  const bool pageItself = place.parentId == 0 && !m_pageMade;
  const int id = m_uilib->CreateControl(bag, name, place.parentId);
  // A whole page's first control is the page; a root there now, where it made none, is another
  // page's.
  if (id != 0 && pageItself) {
    m_page = RefOf(id);
    m_pageMade = true;
  }
  if (PageEnded() || place.parent.Ended()) return 0;
  // A control that ended in its own creation answers 0 as a refused one does. Its children
  // must not take its place under its parent (or, for the page's first, become a page).
  if (id == 0 && CreationEnded()) {
    ended = true;
    if (pageItself) m_pageEnded = true;
  }
  return id;
}

bool UILayoutParser::CreationEnded() {
  CPropertySetHolder answer;
  if (m_uilib == nullptr || !answer) return false;
  m_uilib->QueryService(answer.Get(), Orvic::kQueryCreationEnded);
  if (answer->HasDWord(Orvic::kQueryCreationEnded) == 0) return m_pManager != nullptr;
  return answer->GetDWord(Orvic::kQueryCreationEnded, 0) != 0;
}

bool UILayoutParser::ReadObjectHeader(ObjectHeader& header) {
  if (!ReadField(Orvic::kLayoutTypeAttribute, Orvic::kLayoutNameChars, header.type)) {
    return false;
  }
  if (ReadField(Orvic::kLayoutScriptFileAttribute, Orvic::kLayoutPathChars, header.scriptFile)) {
    LoadScriptFiles(header.scriptFile);
  }
  ReadField(Orvic::kLayoutNameAttribute, Orvic::kLayoutNameChars, header.name);
  return true;
}

std::uint32_t UILayoutParser::TypeIdOf(const std::wstring& type) {
  return m_name2id ? m_name2id->GetIdByName(type.c_str()) : 0;
}

std::wstring UILayoutParser::MakeCloneName(const std::wstring& name, int cloneIndex) {
  std::wstring clone = name;
  clone += L'_';
  clone += std::to_wstring(cloneIndex);
  // The name buffer holds 63 characters; a longer clone name is cut, never overrun.
  if (clone.size() > static_cast<std::size_t>(Orvic::kLayoutNameChars - 1)) {
    clone.resize(static_cast<std::size_t>(Orvic::kLayoutNameChars - 1));
  }
  return clone;
}

int UILayoutParser::CreateControl(const ObjectPlace& place) {
  if (!m_document->EnterChild()) return 0;
  // This level's header, taken back for the next object at this level when the object is done.
  if (m_headerDepth == m_headers.size()) m_headers.emplace_back();
  ObjectHeader& header = m_headers[m_headerDepth];
  struct Level {
    std::size_t& depth;
    explicit Level(std::size_t& d) : depth(d) { ++depth; }
    ~Level() { --depth; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
  } level(m_headerDepth);
  if (!ReadObjectHeader(header)) {
    m_document->LeaveToParent();
    return 0;
  }
  if (place.clone) header.name = MakeCloneName(header.name, place.cloneIndex);
  const std::uint32_t typeId = TypeIdOf(header.type);

  INT_PTR value = 0;
  Notify([&](ILayoutParserListener& l) {
    l.OnObjectBegin(place.parentValue, place.parentName, header.type.c_str(), header.name.c_str(),
                    header.scriptFile.c_str(), &value);
  });
  // The listeners may end the page, or the object's parent: nothing more of the object is read.
  if (!WalkStops(place.parent)) ReadProperties(header.name, value, place.parent);
  if (WalkStops(place.parent)) {
    m_document->LeaveToParent();
    return 0;
  }

  IPropertySet* bag = m_bag.Get();
  int controlId = 0;
  bool endedInCreation = false;
  if (bag != nullptr) {
    // Every object fills the bag again at once with much the same kinds of values.
    m_bag->ClearKeepingRoom();
    bag->SetDWord(Orvic::kServiceKeyTypeId, typeId);
    ConvertProperties(typeId, bag);
    if (place.top) bag->SetInt(Orvic::kServiceKeySubRoot, 1);
    if (m_uilib != nullptr && typeId != 0) {
      controlId = CreateInPage(bag, header.name.c_str(), place, endedInCreation);
      if (controlId == 0 && !endedInCreation && !m_pageEnded && !place.parent.Ended()) {
        wchar_t line[kLogLineChars] = {};
        std::swprintf(line, kLogLineChars, Orvic::kLayoutCreateFailedFormat, static_cast<int>(typeId));
        Orvic::LogToSharedLogger(line, Orvic::kLayoutFailureLevel);
      }
    }
  }
  // Nothing more of an object whose page, whose parent, or which itself ended is made.
  if (m_pageEnded || place.parent.Ended() || endedInCreation) {
    m_document->LeaveToParent();
    return 0;
  }
  // Taken before the listeners hear of it: they may end it.
  const Orvic::ControlRef made = RefOf(controlId);
  Notify([&](ILayoutParserListener& l) { l.OnObjectCreated(value, controlId, header.name.c_str()); });

  if (!Stopped() && !made.Ended() && FindFirstChild(Orvic::kLayoutChildrenElement) && m_document->EnterChild()) {
    const bool rootUpdate = place.parentId == 0 && m_uilib != nullptr;
    if (rootUpdate) m_uilib->BeginRootUpdate();
    ObjectPlace child;
    child.parentName = header.name.c_str();
    child.parentId = controlId;
    child.parent = made;
    child.parentValue = value;
    while (!Stopped() && !made.Ended() && FindChildNamed(Orvic::kLayoutObjectElement)) CreateControl(child);
    // The update began on the page's root: another page's root of that id has none.
    if (rootUpdate && !Stopped()) m_uilib->EndRootUpdate();
    m_document->LeaveToParent();
  }

  if (!Stopped() && !PageEnded() && !made.Ended() && place.clone && m_uilib != nullptr && bag != nullptr) {
    bag->Clear();
    bag->SetInt(Orvic::kServiceKeyLayoutContext, place.cloneIndex);
    m_uilib->SetControlProperty(controlId, bag);
  }
  m_document->LeaveToParent();
  // The object's elements are not read again: a document of this restore alone lets them go
  // now, while they are still in the cache from being read, instead of in one walk over the
  // whole tree at the end, when the elements read first have long left it. The child cursor
  // moves back, so the search for the next object goes on where it stood.
  if (m_documentAlone && !Stopped()) m_document->RemoveChildElement();
  return m_pageEnded || made.Ended() ? 0 : controlId;
}

// ---------------------------------------------------------------------------------------
// Properties, styles, scripts
// ---------------------------------------------------------------------------------------

void UILayoutParser::ClearPropertyTexts() { m_propertyCount = 0; }

void UILayoutParser::StorePropertyText(std::wstring_view name, std::wstring_view text) {
  const auto end = m_propertyTexts.begin() + static_cast<std::ptrdiff_t>(m_propertyCount);
  const auto found = std::lower_bound(m_propertyTexts.begin(), end, name,
                                      [](const TextEntry& entry, std::wstring_view wanted) {
                                        return std::wstring_view(entry.first) < wanted;
                                      });
  try {
    if (found != end && found->first == name) {
      found->second.assign(text);
      return;
    }
    const auto at = found - m_propertyTexts.begin();
    if (m_propertyCount == m_propertyTexts.size()) m_propertyTexts.emplace_back();
    // The first spare entry takes the texts before it moves to its place, so that a failed
    // copy leaves the object's texts as they were.
    TextEntry& spare = m_propertyTexts[m_propertyCount];
    spare.first.assign(name);
    spare.second.assign(text);
    const auto first = m_propertyTexts.begin();
    std::rotate(first + at, first + static_cast<std::ptrdiff_t>(m_propertyCount),
                first + static_cast<std::ptrdiff_t>(m_propertyCount) + 1);
    ++m_propertyCount;
  } catch (const std::bad_alloc&) {
    // No memory for the entry: it is simply absent, as one the file never named.
  }
}

void UILayoutParser::ReadProperties(const std::wstring& objectName, INT_PTR value, const Orvic::ControlRef& owner) {
  ClearPropertyTexts();
  m_objectStyle.reset();
  if (!FindFirstChild(Orvic::kLayoutPropertiesElement) || !m_document->EnterChild()) return;

  std::wstring& stylePath = m_stylePath;
  ReadField(Orvic::kLayoutStylePathAttribute, Orvic::kLayoutValueChars, stylePath);
  if (!stylePath.empty()) {
    Notify([&](ILayoutParserListener& l) { l.OnStylePath(value, objectName.c_str(), stylePath.c_str()); });
    if (!WalkStops(owner)) m_objectStyle = ResolveStyleEntries(stylePath);
  }

  std::wstring& name = m_readName;
  std::wstring& text = m_readText;
  while (!WalkStops(owner) && FindChildNamed(Orvic::kLayoutPropertyElement) && m_document->EnterChild()) {
    // A property without a name names nothing; one without a value sets the empty text.
    if (ReadField(Orvic::kLayoutNameAttribute, Orvic::kLayoutNameChars, name) && !name.empty()) {
      ReadField(Orvic::kLayoutValueAttribute, Orvic::kLayoutValueChars, text);
      Notify([&](ILayoutParserListener& l) { l.OnProperty(value, objectName.c_str(), name.c_str(), text.c_str()); });
      StorePropertyText(name, text);
    }
    m_document->LeaveToParent();
  }
  m_document->LeaveToParent();
}

void UILayoutParser::ConvertProperties(std::uint32_t typeId, IPropertySet* bag) {
  IUIProperty* registry = nullptr;
  if (m_uilib == nullptr || bag == nullptr || !GetComponent(&registry)) return;
  registry->SelectClass(static_cast<std::int32_t>(typeId));
  // The style's entries and the object's own texts go in one ascending name order (ordinal
  // comparison, as the text map orders them); an own text replaces the style's entry of the
  // same name.
  const std::shared_ptr<ResolvedStyle> style = m_objectStyle;
  const std::size_t styleCount = style != nullptr ? style->entries.size() : 0;
  // The objects of a style mostly name the same own properties: from the second one on, the
  // entries between their texts are copied as merged runs instead of one by one.
  if (styleCount != 0 && ConvertByPlan(*registry, typeId, bag)) {
    registry->ClearSelection();
    return;
  }
  std::size_t next = 0;
  for (const auto& [name, text] : PropertyTexts()) {
    for (; next < styleCount && style->entries[next].name.compare(name) < 0; ++next)
      ConvertStyleEntry(*registry, typeId, next, bag);
    if (next < styleCount && style->entries[next].name == name) ++next;
    registry->SetPropertyFromText(name.c_str(), text.c_str(), bag);
  }
  for (; next < styleCount; ++next) ConvertStyleEntry(*registry, typeId, next, bag);
  if (styleCount != 0) KeepPlan(typeId);
  registry->ClearSelection();
}

void UILayoutParser::PlaceOwnTexts(const ResolvedStyle& style, ResolvedStyle::Placement& placement) const {
  placement.clear();
  const std::size_t styleCount = style.entries.size();
  std::size_t next = 0;
  for (const auto& entry : PropertyTexts()) {
    const Text& name = entry.first;
    for (; next < styleCount && style.entries[next].name.compare(name) < 0;) ++next;
    const bool replaces = next < styleCount && style.entries[next].name == name;
    placement.push_back(static_cast<std::uint32_t>(next * 2 + (replaces ? 1 : 0)));
    if (replaces) ++next;
  }
}

bool UILayoutParser::PlacedAsLastObject() const {
  if (m_placedStyle != m_objectStyle || m_placedStyle == nullptr) return false;
  const std::span<const TextEntry> texts = PropertyTexts();
  if (texts.size() != m_placedNameCount) return false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].first != m_placedNames[i]) return false;
  }
  return true;
}

void UILayoutParser::RememberPlacedNames() {
  const std::span<const TextEntry> texts = PropertyTexts();
  try {
    if (m_placedNames.size() < texts.size()) m_placedNames.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) m_placedNames[i].assign(texts[i].first);
  } catch (const std::bad_alloc&) {
    // Without the names the next object places its texts anew.
    return;
  }
  m_placedNameCount = texts.size();
  m_placedStyle = m_objectStyle;
}

bool UILayoutParser::ConvertByPlan(IUIProperty& registry, std::uint32_t typeId, IPropertySet* bag) {
  ResolvedStyle& style = *m_objectStyle;
  const auto plans = style.plans.find(typeId);
  if (plans == style.plans.end()) return false;
  if (!PlacedAsLastObject()) {
    m_placedStyle.reset();
    try {
      PlaceOwnTexts(style, m_placement);
    } catch (const std::bad_alloc&) {
      return false;
    }
    RememberPlacedNames();
  }
  const auto plan = std::find_if(plans->second.begin(), plans->second.end(),
                                 [&](const ResolvedStyle::Plan& kept) { return kept.placement == m_placement; });
  if (plan == plans->second.end()) return false;
  auto own = PropertyTexts().begin();
  for (const ResolvedStyle::Step& step : plan->steps) {
    switch (step.kind) {
      case ResolvedStyle::Step::Kind::Run:
        plan->runs[step.index]->Get()->CopyAllTo(bag, 0);
        break;
      case ResolvedStyle::Step::Kind::Entry: {
        const StyleEntry& entry = style.entries[step.index];
        registry.SetPropertyFromText(entry.name.c_str(), entry.text.c_str(), bag);
        break;
      }
      case ResolvedStyle::Step::Kind::Own:
        registry.SetPropertyFromText(own->first.c_str(), own->second.c_str(), bag);
        ++own;
        break;
    }
  }
  return true;
}

void UILayoutParser::KeepPlan(std::uint32_t typeId) {
  // Objects that each name other own properties would make a plan apiece: a few are kept.
  constexpr std::size_t kPlansPerClass = 8;
  ResolvedStyle& style = *m_objectStyle;
  try {
    const auto conversions = style.converted.find(typeId);
    if (conversions == style.converted.end() || conversions->second.size() != style.entries.size()) return;
    ResolvedStyle::Plans& plans = style.plans[typeId];
    if (plans.size() >= kPlansPerClass) return;
    ResolvedStyle::Plan plan;
    PlaceOwnTexts(style, plan.placement);
    for (const ResolvedStyle::Plan& kept : plans) {
      if (kept.placement == plan.placement) return;
    }
    bool inRun = false;
    // Adds the steps of the entries before end, from next on.
    auto addEntries = [&](std::size_t& next, std::size_t end) {
      for (; next < end; ++next) {
        const ResolvedStyle::Conversion& conversion = conversions->second[next];
        if (!conversion.done) return false;
        if (conversion.values == nullptr) {
          plan.steps.push_back({ResolvedStyle::Step::Kind::Entry, static_cast<std::uint32_t>(next)});
          inRun = false;
          continue;
        }
        if (!inRun) {
          auto run = std::make_unique<CPropertySetHolder>();
          if (run->Get() == nullptr) throw std::bad_alloc();
          plan.steps.push_back({ResolvedStyle::Step::Kind::Run, static_cast<std::uint32_t>(plan.runs.size())});
          plan.runs.push_back(std::move(run));
          inRun = true;
        }
        conversion.values->Get()->CopyAllTo(plan.runs.back()->Get(), 0);
      }
      return true;
    };
    std::size_t next = 0;
    for (const std::uint32_t place : plan.placement) {
      if (!addEntries(next, place / 2)) return;
      plan.steps.push_back({ResolvedStyle::Step::Kind::Own, 0});
      inRun = false;
      if ((place & 1) != 0) ++next;
    }
    if (!addEntries(next, style.entries.size())) return;
    plans.push_back(std::move(plan));
  } catch (const std::bad_alloc&) {
    // No memory for the plan: the next object converts entry by entry again.
  }
}

void UILayoutParser::ConvertStyleEntry(IUIProperty& registry, std::uint32_t typeId, std::size_t index,
                                       IPropertySet* bag) {
  ResolvedStyle& style = *m_objectStyle;
  const StyleEntry& entry = style.entries[index];
  ResolvedStyle::Conversion* slot = nullptr;
  try {
    ResolvedStyle::Conversions& conversions = style.converted[typeId];
    if (conversions.size() != style.entries.size()) conversions.resize(style.entries.size());
    slot = &conversions[index];
  } catch (const std::bad_alloc&) {
    registry.SetPropertyFromText(entry.name.c_str(), entry.text.c_str(), bag);
    return;
  }
  ResolvedStyle::Conversion& conversion = *slot;
  if (conversion.done) {
    if (conversion.values != nullptr) {
      conversion.values->Get()->CopyAllTo(bag, 0);
    } else {
      registry.SetPropertyFromText(entry.name.c_str(), entry.text.c_str(), bag);
    }
    return;
  }
  // The first conversion goes into a set of its own, which keeps what it wrote for the others.
  std::unique_ptr<CPropertySetHolder> values(new (std::nothrow) CPropertySetHolder());
  if (values == nullptr || values->Get() == nullptr) {
    registry.SetPropertyFromText(entry.name.c_str(), entry.text.c_str(), bag);
    return;
  }
  conversion.done = true;
  if (registry.SetPropertyFromText(entry.name.c_str(), entry.text.c_str(), values->Get()) == 0) return;
  values->Get()->CopyAllTo(bag, 0);
  conversion.values = std::move(values);
}

std::shared_ptr<UILayoutParser::ResolvedStyle> UILayoutParser::ResolveStyleEntries(const std::wstring& stylePath) {
  const auto known = m_resolvedStyles.find(std::wstring_view(stylePath));
  if (known != m_resolvedStyles.end()) return known->second;
  IStyleParser* parser = ResolveStylePath(stylePath);
  const std::wstring_view file = std::wstring_view(stylePath).substr(0, stylePath.find(Orvic::kLayoutPathSeparator));
  // A style file that did not load is not kept: the next object naming it tries again.
  if (parser == nullptr && m_styleCache.find(file) == m_styleCache.end()) return nullptr;
  try {
    auto style = std::allocate_shared<ResolvedStyle>(Orvic::ModuleStdAllocator<ResolvedStyle>());
    if (parser != nullptr) {
      // The entries in the merge's terms: later ones replace earlier ones of the same name.
      TextMap texts;
      wchar_t name[Orvic::kLayoutNameChars] = {};
      wchar_t text[Orvic::kLayoutValueChars] = {};
      while (parser->NextProperty(name, Orvic::kLayoutNameChars, text, Orvic::kLayoutValueChars)) {
        if (name[0] != L'\0') texts.insert_or_assign(Text(name), Text(text));
      }
      style->entries.reserve(texts.size());
      for (auto& [entryName, entryText] : texts) style->entries.push_back(StyleEntry{entryName, entryText});
    }
    m_resolvedStyles.emplace(Text(stylePath), style);
    return style;
  } catch (const std::bad_alloc&) {
    // No memory for the entries: the object gets none, as when its style is missing.
    return nullptr;
  }
}

IStyleParser* UILayoutParser::ResolveStylePath(const std::wstring& stylePath) {
  const std::size_t first = stylePath.find(Orvic::kLayoutPathSeparator);
  const std::wstring_view file = std::wstring_view(stylePath).substr(0, first);
  auto cached = m_styleCache.find(file);
  if (cached == m_styleCache.end()) {
    auto* style = new TOrvicPtr<IStyleParser>();
    if (style == nullptr) return nullptr;
    const std::wstring fileName(file);
    // A file that does not load is not kept, so the next object naming it tries again.
    if (!*style || !(*style)->LoadXMLFile(fileName.c_str()) || !Orvic::StoreEntry(m_styleCache, file, style)) {
      delete style;
      return nullptr;
    }
    cached = m_styleCache.find(file);
  }
  IStyleParser* style = cached->second->Get();
  std::wstring control;
  std::wstring name;
  if (first != std::wstring::npos) {
    const std::size_t second = stylePath.find(Orvic::kLayoutPathSeparator, first + 1);
    control = stylePath.substr(first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
    if (second != std::wstring::npos) name = stylePath.substr(second + 1);
  }
  if (!style->SelectControl(control.c_str()) || !style->SelectStyle(name.c_str())) return nullptr;
  return style;
}

void UILayoutParser::LoadScriptFiles(const std::wstring& scriptFile) {
  if (scriptFile.empty() || m_uilib == nullptr) return;
  ISharedServiceHost* host = GetSharedServiceHost();
  IScriptHost* scripts = host != nullptr ? host->GetScriptHost() : nullptr;
  if (scripts == nullptr) return;
  wchar_t root[Orvic::kLayoutPathChars] = {};
  if (m_config) m_config->GetScriptRootPath(root, Orvic::kLayoutPathChars);
  std::wstring_view rest(scriptFile);
  while (!rest.empty()) {
    const std::size_t end = rest.find(Orvic::kLayoutScriptSeparator);
    const std::wstring_view piece = rest.substr(0, end);
    rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
    if (piece.empty()) continue;
    std::wstring path = Orvic::IsAbsolutePath(piece) ? std::wstring() : std::wstring(root);
    path += piece;
    // A script path that does not fit its buffer would name another file: it is skipped.
    if (path.size() >= static_cast<std::size_t>(Orvic::kLayoutPathChars)) continue;
    scripts->LoadScript(plat::WideToUtf8(path).c_str());
  }
}

}  // namespace Orvic
