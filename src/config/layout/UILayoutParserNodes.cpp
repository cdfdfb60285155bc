// The layout parser's node paths and the operations that re-apply a layout to controls that
// already exist.
#include <string_view>
#include <vector>

#include "config/layout/UILayoutParser.h"
#include "config/xml/XmlFieldReader.h"
#include "runtime/services/SharedLoadScope.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// The non-empty "/"-separated segments of a node path: runs of "/" count as one.
std::vector<std::wstring> SplitNodePath(std::wstring_view path) {
  std::vector<std::wstring> segments;
  while (!path.empty()) {
    const std::size_t end = path.find(Orvic::kLayoutPathSeparator);
    if (end != 0) segments.emplace_back(path.substr(0, end));
    if (end == std::wstring_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return segments;
}

}  // namespace

bool UILayoutParser::OpenXMLNodePath(const wchar_t* nodePath, BOOL useCache) {
  if (nodePath == nullptr || nodePath[0] == L'\0') return false;
  const std::vector<std::wstring> segments = SplitNodePath(nodePath);
  if (segments.size() < 2 || !OpenDocument(segments[0].c_str(), useCache)) return false;
  if (!LocateRoot(segments[1].c_str())) return false;
  std::wstring name;
  for (std::size_t i = 2; i < segments.size(); ++i) {
    const std::wstring& segment = segments[i];
    const std::size_t mark = segment.find(Orvic::kLayoutNodeNameMark);
    if (mark == std::wstring::npos) {
      if (!m_document->FindChild(segment.c_str()) || !m_document->EnterChild()) return false;
      continue;
    }
    const std::wstring element = segment.substr(0, mark);
    const std::wstring wanted = segment.substr(mark + 1);
    for (;;) {
      if (!m_document->FindChild(element.c_str()) || !m_document->EnterChild()) return false;
      ReadField(Orvic::kLayoutNameAttribute, Orvic::kLayoutNameChars, name);
      if (name == wanted) break;
      // Leaving puts the child cursor on this element, so the search goes on after it.
      m_document->LeaveToParent();
    }
  }
  return true;
}

int UILayoutParser::RestoreXMLNode(int parentId, const wchar_t* nodePath, INT_PTR parentValue, int clone,
                                   int cloneIndex, BOOL useCache) {
  const ComponentCallGuard guard(this);
  const SharedLoadScope batch;
  if (!guard.Entered()) return 0;
  int controlId = 0;
  // Leaving the target makes it the current child, where CreateControl expects its object.
  if (OpenXMLNodePath(nodePath, useCache) && m_document->LeaveToParent()) {
    wchar_t parentName[Orvic::kLayoutNameChars] = {};
    if (m_uilib != nullptr) {
      m_uilib->GetControlName(parentId, parentName, Orvic::kLayoutNameChars);
      parentName[Orvic::kLayoutNameChars - 1] = L'\0';
    }
    BeginPage(parentId);
    ObjectPlace place;
    place.parentName = parentName;
    place.parentId = parentId;
    place.parent = m_page;
    place.parentValue = parentValue;
    place.top = true;
    place.clone = clone != 0;
    place.cloneIndex = cloneIndex;
    controlId = CreateControl(place);
  }
  CloseDocument();
  return controlId;
}

int UILayoutParser::GetXMLNodeName(const wchar_t* nodePath, wchar_t* buffer, int count, BOOL useCache) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || buffer == nullptr) return 0;
  int result = 0;
  if (OpenXMLNodePath(nodePath, useCache)) {
    std::wstring name;
    if (ReadField(Orvic::kLayoutNameAttribute, count, name)) {
      name.copy(buffer, name.size());
      buffer[name.size()] = L'\0';
    }
    result = 1;
  }
  CloseDocument();
  return result;
}

int UILayoutParser::ApplyXMLFile(const wchar_t* path, BOOL useCache) {
  const ComponentCallGuard guard(this);
  const SharedLoadScope batch;
  if (!guard.Entered()) return 0;
  if (m_uilib == nullptr) {
    Orvic::LogToSharedLogger(Orvic::kLayoutNoUILibLine, Orvic::kLayoutFailureLevel);
    return 0;
  }
  if (!OpenDocument(path, useCache)) return 0;
  int result = 0;
  BeginPage(0);
  // Only the first top object is re-applied: a layout describes one window tree.
  if (LocateRoot(Orvic::kLayoutRootElement) && FindChildNamed(Orvic::kLayoutObjectElement)) {
    result = ApplyXMLObject(0);
  }
  CloseDocument();
  return result;
}

int UILayoutParser::ApplyXMLNode(int controlId, const wchar_t* nodePath, BOOL useCache) {
  const ComponentCallGuard guard(this);
  const SharedLoadScope batch;
  if (!guard.Entered() || m_uilib == nullptr) return 0;
  int result = 0;
  ObjectHeader header;
  if (OpenXMLNodePath(nodePath, useCache) && ReadObjectHeader(header) && controlId != 0) {
    BeginPage(controlId);
    ApplyProperties(controlId, header);
    result = 1;
  }
  CloseDocument();
  return result;
}

void UILayoutParser::ApplyProperties(int controlId, const ObjectHeader& header) {
  // The listeners hear the object's properties, and the control its new values: either may end
  // the control, or its page, and the next page may give the id out again. Nothing more is
  // applied by the id then.
  const Orvic::ControlRef target = RefOf(controlId);
  IPropertySet* bag = m_bag.Get();
  if (bag != nullptr) {
    bag->Clear();
    ReadProperties(header.name, 0, target);
    if (WalkStops(target)) return;
    ConvertProperties(TypeIdOf(header.type), bag);
    m_uilib->SetControlProperty(controlId, bag);
  }
  if (WalkStops(target) || !FindFirstChild(Orvic::kLayoutChildrenElement) || !m_document->EnterChild()) return;
  while (!WalkStops(target) && FindChildNamed(Orvic::kLayoutObjectElement)) ApplyXMLObject(controlId);
  m_document->LeaveToParent();
}

int UILayoutParser::ApplyXMLObject(int parentId) {
  if (!m_document->EnterChild()) return 0;
  ObjectHeader header;
  int result = 0;
  if (ReadObjectHeader(header) && m_uilib != nullptr) {
    const int controlId = m_uilib->FindControlByPath(header.name.c_str(), parentId);
    if (controlId != 0) {
      ApplyProperties(controlId, header);
      result = 1;
    }
  }
  m_document->LeaveToParent();
  return result;
}

}  // namespace Orvic
