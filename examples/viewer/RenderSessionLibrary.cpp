// The steps of a render that speak to the UI library. The library is the one thing of the
// road a build may lack: without it the session reports its plan instead of rendering.
#include <cstdint>
#include <set>

#include "HostSession.h"
#include "LayoutInventory.h"
#include "RenderSession.h"
#include "SamplePage.h"
#include "XmlFault.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"

namespace Orvic::Viewer {

namespace {

// Where the product reads a file a layout names: an absolute name as it is, a relative one
// right after the configured folder.
std::wstring ReaderPath(IUIConfig& config, int pathId, const std::wstring& name) {
  if (plat::IsAbsolutePathText(name)) return name;
  wchar_t folder[MAX_PATH] = {};
  if (!config.GetPath(pathId, folder, MAX_PATH)) folder[0] = L'\0';
  return folder + name;
}

}  // namespace

bool RenderSession::CreateLibrary() {
  m_library = m_host.Create(kUILibId);
  if (dynamic_cast<Orvic::IUILib*>(m_library) == nullptr) {
    ReleaseLibrary();
    return false;
  }
  return true;
}

bool RenderSession::RestoreLayout() {
  auto* lib = dynamic_cast<Orvic::IUILib*>(m_library);
  if (lib == nullptr) return false;
  lib->AttachWindow(m_hostWindow);
  // The sink exists once the library works inside the host window; messages the host window
  // receives from now on reach the library through it.
  m_forwarder.SetSink(lib->GetMessageSink());
  // Without an anchor layout in the skin the scale is refused; the design size is then used.
  lib->SetScale(static_cast<float>(m_options.scale));
  // A file that parses but whose objects all fail to be created restores "successfully"
  // into an empty library: only a root control counts as something restored.
  if (lib->RestoreFromFile(m_layoutFile.c_str(), 0) == 0 || lib->GetRootControl() == nullptr) return false;
  // The viewer lets its library go only once the render is done; the page it readies is the
  // one whose root stands now.
  PrepareSamplePage(*lib, [lib, root = lib->GetRootControl()] { return lib->GetRootControl() == root; });
  return true;
}

std::string RenderSession::MissingTypes() const {
  auto* lib = dynamic_cast<Orvic::IUILib*>(m_library);
  if (lib == nullptr || m_config == nullptr) return {};
  wchar_t name2id[MAX_PATH] = {};
  if (!m_config->GetPath(kName2IDFileId, name2id, MAX_PATH)) name2id[0] = L'\0';
  LayoutInventory inventory;
  if (!inventory.Read(m_layoutFile, name2id)) return {};
  const std::vector<std::wstring> missing = inventory.MissingTypes([lib](const LayoutObject& object, int parentId) {
    // Names are unique among siblings; a top object is looked for everywhere.
    return object.name.empty() ? 0 : lib->FindControlByName(object.name.c_str(), parentId);
  });
  std::string text;
  for (const std::wstring& type : missing) text += (text.empty() ? "" : ", ") + plat::WideToUtf8(type);
  return text;
}

std::string RenderSession::BrokenFile() const {
  LayoutInventory inventory;
  if (!inventory.Read(m_layoutFile, std::wstring())) {
    const XmlFault& fault = inventory.LayoutFault();
    return fault.found ? DescribeXmlFault(plat::ToNativePath(m_layoutFile), fault) : std::string();
  }
  if (m_config == nullptr) return {};
  std::vector<std::wstring> files;
  if (!inventory.ColorLibrary().empty()) files.push_back(ReaderPath(*m_config, kLibRootPathId, inventory.ColorLibrary()));
  for (const LayoutObject& object : inventory.Objects()) {
    if (!object.styleFile.empty()) files.push_back(ReaderPath(*m_config, kStyleRootPathId, object.styleFile));
  }
  std::set<std::wstring> checked;
  for (const std::wstring& file : files) {
    if (!checked.insert(file).second) continue;
    const XmlFault fault = FindXmlFileFault(file);
    if (fault.found) return DescribeXmlFault(plat::ToNativePath(file), fault);
  }
  return {};
}

void RenderSession::ReleaseLibrary() {
  m_forwarder.SetSink(nullptr);
  if (m_library == nullptr) return;
  m_host.Release(m_library);
  m_library = nullptr;
}

}  // namespace Orvic::Viewer
