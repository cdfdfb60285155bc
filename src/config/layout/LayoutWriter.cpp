/*
 * Builds a layout document by moving one cursor through it, then saves it. BeginLayout makes the
 * root element current, AddObject and AddProperty append a child without entering it, and the
 * Begin and Enter calls step down a level. Each step down needs its End or Leave call, or whatever
 * follows lands at the wrong depth. One object is written as AddObject, EnterObject, its
 * properties, its children, LeaveObject.
 */
#include "config/layout/LayoutWriter.h"

#include <cwchar>
#include <string>

#include "config/layout/UILayoutParser.h"
#include "runtime/io/PathRules.h"

namespace Orvic {

namespace {

bool HasText(const wchar_t* text) { return text != nullptr && text[0] != L'\0'; }

}  // namespace

int LayoutWriter::SaveFile(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || path == nullptr) return 0;
  std::wstring fullPath;
  if (!Orvic::IsAbsolutePath(path)) {
    wchar_t root[Orvic::kLayoutPathChars] = {};
    if (m_config) m_config->GetLayoutRootPath(root, Orvic::kLayoutPathChars);
    fullPath = root;
  }
  // Root and path are joined with nothing put between them. Without a configuration the root stays
  // empty and a relative path is used as given.
  fullPath += path;
  // A path cut to its 260 characters would name another file: nothing is written.
  if (fullPath.size() >= static_cast<std::size_t>(Orvic::kLayoutPathChars)) return 0;
  return m_document.SaveFile(fullPath.c_str());
}

int LayoutWriter::BeginLayout(const wchar_t* version, const wchar_t* colorLib) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  m_document.ResetCursor();
  // An earlier layout's root is removed first, so a writer used twice does not keep the old tree
  // beside the new one.
  if (m_document.FindSibling(Orvic::kLayoutRootElement)) m_document.RemoveMainElement();
  m_document.LoadXmlTextW(Orvic::kLayoutDeclaration);
  m_document.ResetCursor();
  m_document.AddSibling(Orvic::kLayoutRootElement, nullptr, 0);
  if (version != nullptr) m_document.SetAttribute(Orvic::kLayoutVersionAttribute, version);
  if (colorLib != nullptr) m_document.SetAttribute(Orvic::kLayoutColorLibAttribute, colorLib);
  return 1;
}

void LayoutWriter::EndLayout() { m_document.LeaveToParent(); }

void LayoutWriter::EnterObject() { m_document.EnterChild(); }

void LayoutWriter::LeaveObject() { m_document.LeaveToParent(); }

bool LayoutWriter::EnterOrAddChild(const wchar_t* name) {
  // The search runs on from the child cursor, so without this reset an element before it would be
  // missed and added a second time.
  m_document.ResetChildCursor();
  if (!m_document.FindChild(name) && !m_document.AddChild(name, nullptr, 0)) return false;
  return true;
}

void LayoutWriter::BeginChildren() {
  if (EnterOrAddChild(Orvic::kLayoutChildrenElement)) m_document.EnterChild();
}

void LayoutWriter::EndChildren() { m_document.LeaveToParent(); }

void LayoutWriter::BeginProperties(const wchar_t* stylePath) {
  if (!EnterOrAddChild(Orvic::kLayoutPropertiesElement)) return;
  // The attribute is set while Properties is still the child; once entered, the child calls would
  // address the elements below it.
  if (HasText(stylePath)) m_document.SetChildAttribute(Orvic::kLayoutStylePathAttribute, stylePath);
  m_document.EnterChild();
}

void LayoutWriter::EndProperties() { m_document.LeaveToParent(); }

void LayoutWriter::AddObject(const wchar_t* type, const wchar_t* name, const wchar_t* scriptFile) {
  if (!m_document.AddChild(Orvic::kLayoutObjectElement, nullptr, 0)) return;
  m_document.SetChildAttribute(Orvic::kLayoutTypeAttribute, type != nullptr ? type : L"");
  m_document.SetChildAttribute(Orvic::kLayoutNameAttribute, name != nullptr ? name : L"");
  if (HasText(scriptFile)) m_document.SetChildAttribute(Orvic::kLayoutScriptFileAttribute, scriptFile);
}

void LayoutWriter::AddProperty(const wchar_t* name, const wchar_t* value) {
  if (!m_document.AddChild(Orvic::kLayoutPropertyElement, nullptr, 0)) return;
  m_document.SetChildAttribute(Orvic::kLayoutNameAttribute, name != nullptr ? name : L"");
  m_document.SetChildAttribute(Orvic::kLayoutValueAttribute, value != nullptr ? value : L"");
}

}  // namespace Orvic
