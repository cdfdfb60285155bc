/*
 * Answers translated texts by number from a map filled out of an XML file. The first
 * GetTranslation loads the file and registers with the configuration, whose change notice then
 * runs Load again; Uninit ends that registration. The returned pointers lead into the map's own
 * strings, so they hold only until the next Load.
 */
#include "config/settings/LocalizationManager.h"

#include <string_view>

#include "config/settings/CUIConfig.h"
#include "config/xml/XmlDocument.h"
#include "config/xml/XmlFieldReader.h"
#include "runtime/io/TextScan.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

namespace {

// Null when there is no configuration or it offers no listener registry; both callers test for
// that.
IListenerRegistry* ListenerRegistryOf(IUIConfig* config) { return dynamic_cast<IListenerRegistry*>(config); }

}  // namespace

LocalizationManager::LocalizationManager() = default;

LocalizationManager::~LocalizationManager() = default;

const wchar_t* LocalizationManager::GetTranslation(std::int32_t id) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  if (m_bLoaded == 0) {
    Load();
    // Set whatever Load achieved, so a missing file isn't opened again on each lookup. After that
    // only a change notice reads it again.
    m_bLoaded = 1;
    TOrvicPtr<IUIConfig> config;
    if (IListenerRegistry* registry = ListenerRegistryOf(config.Get())) {
      registry->AddListener(AsListener(), 0);
      m_bListening = true;
    }
  }
  const auto found = m_texts.find(id);
  return found != m_texts.end() ? found->second.c_str() : nullptr;
}

void LocalizationManager::Uninit() {
  if (!m_bListening) return;
  // Cleared before anything else, which makes a second Uninit do nothing.
  m_bListening = false;
  // A configuration that has already ended took its listeners along; asking the factory for
  // it now would only build a new one while the process shuts down.
  if (Orvic::TSingletonSlot<CUIConfig>::instance == nullptr) return;
  TOrvicPtr<IUIConfig> config;
  if (IListenerRegistry* registry = ListenerRegistryOf(config.Get())) registry->RemoveListener(AsListener());
}

void LocalizationManager::OnLocalizationFileChanged() {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) Load();
}

void LocalizationManager::Load() {
  // Emptied before the first check, so that each early return below leaves no texts from the
  // previous file.
  m_texts.clear();
  wchar_t path[Orvic::kConfigPathChars] = {};
  {
    TOrvicPtr<IUIConfig> config;
    if (!config || !config->GetLocalizationFilePath(path, Orvic::kConfigPathChars)) return;
  }
  if (path[0] == L'\0') return;
  ZUBFile file(path, kLocalizationFileId);
  if (file.GetData() == nullptr) return;
  XmlDocument document;
  const BOOL parsed = document.LoadXmlText(reinterpret_cast<const char*>(file.GetData()));
  // The parser reads straight from the file's buffer, so the buffer can be freed only after
  // LoadXmlText.
  file.Free();
  if (!parsed) return;
  document.ResetCursor();
  if (!document.FindSibling(Orvic::kLocalizationRootElement)) return;
  if (!document.FindChild(Orvic::kLocalizationSetElement)) return;
  // Goes down into the set, so that ReadItems walks its items and not the children of the root.
  if (!document.EnterChild()) return;
  ReadItems(document);
  document.LeaveToParent();
}

void LocalizationManager::ReadItems(IXmlDocument& document) {
  std::wstring id;
  std::wstring text;
  Orvic::ForEachChildElement(document, Orvic::kLocalizationItemElement, [&](IXmlDocument& item) {
    Orvic::ReadAttributeField(item, Orvic::kLocalizationIdAttribute, Orvic::kLocalizationIdChars, id);
    Orvic::ReadAttributeField(item, Orvic::kLocalizationTextAttribute, Orvic::kLocalizationTextChars, text);
    Orvic::StoreEntry(m_texts, Orvic::ParseDecimalInt32(id), Text(std::wstring_view(text)));
  });
}

}  // namespace Orvic
