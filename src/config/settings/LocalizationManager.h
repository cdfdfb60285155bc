// The localization component (0x100000b, a singleton). Texts are read on the first request;
// from then on the component listens to the configuration and reads the file again each time
// a localization file is set.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "config/xml/XmlName.h"
#include "orvic/ILocalization.h"
#include "orvic/IUIConfig.h"
#include "orvic/IXmlDocument.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The file's elements and attributes, and the characters each attribute is read into.
constexpr XmlName kLocalizationRootElement = MakeXmlName<"ZUBLocalization">();
constexpr XmlName kLocalizationSetElement = MakeXmlName<"ItemSet">();
constexpr XmlName kLocalizationItemElement = MakeXmlName<"Item">();
constexpr XmlName kLocalizationIdAttribute = MakeXmlName<"ID">();
constexpr XmlName kLocalizationTextAttribute = MakeXmlName<"Translation">();
constexpr int kLocalizationIdChars = 64;
constexpr int kLocalizationTextChars = 4096;

class LocalizationManager final : public TComponentImpl<ILocalization, kLocalizationId>, public IUIConfigListener {
 public:
  LocalizationManager();
  ~LocalizationManager() override;
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  const wchar_t* GetTranslation(std::int32_t id) override;

  // Takes the listener back from the configuration.
  void Uninit() override;

  // IUIConfigListener: only a new localization file matters here.
  int IsAlive() override { return 1; }
  void OnResRootPathChanged() override {}
  void OnStyleRootPathChanged() override {}
  void OnLibPathChanged() override {}
  void OnLocalizationFileChanged() override;

  // Replaces every text with those of the configured file; a missing, unreadable or
  // malformed file leaves no texts.
  void Load();
  // 1 once the first GetTranslation has read the file.
  int IsLoaded() const { return m_bLoaded; }
  // Number of texts held.
  std::size_t GetTextCount() const { return m_texts.size(); }

 private:
  using Text = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using TextMap = std::map<std::int32_t, Text, std::less<>, Orvic::ModuleStdAllocator<std::pair<const std::int32_t, Text>>>;

  // Reads the items of the document's "ItemSet" into the texts.
  void ReadItems(IXmlDocument& document);
  ICallbackBase* AsListener() { return static_cast<IUIConfigListener*>(this); }

  TraceContext m_trace{kLocalizationId};
  TextMap m_texts;
  int m_bLoaded = 0;
  // Set while the configuration holds this object as a listener.
  bool m_bListening = false;
};

}  // namespace Orvic
