#include "CFactoryFontSettings.h"

#include <functional>

#include "common/FactoryAccess.h"
#include "orvic/IUIConfig.h"

namespace Orvic::Host {

namespace {

// Paths of the configuration are at most this long, terminator included.
constexpr int kFontPathChars = 260;

// Runs use with the configuration, if the process has one, and gives it back at once.
bool WithConfig(const std::function<void(IUIConfig*)>& use) {
  IComponentFactory* factory = FindProcessFactory();
  if (factory == nullptr) return false;
  IComponent* component = factory->CreateComponent(kUIConfigId, nullptr);
  if (component == nullptr) return false;
  use(static_cast<IUIConfig*>(component));
  if (factory->ReleaseComponent(component) == 0) component->Release(0);
  return true;
}

}  // namespace

std::wstring CFactoryFontSettings::FindFontFile(const std::wstring& face) {
  std::wstring file;
  WithConfig([&](IUIConfig* config) {
    wchar_t buffer[kFontPathChars] = {};
    if (config->GetFT2FontFile(buffer, kFontPathChars, face.c_str())) file = buffer;
  });
  return file;
}

bool CFactoryFontSettings::GetDefaultFont(LOGFONTW* out) {
  if (out == nullptr) return false;
  return WithConfig([&](IUIConfig* config) { config->GetDefaultFont(out); });
}

}  // namespace Orvic::Host
