// The font engine components 344 and 975 (engine numbers 0 and 2): each keeps the font objects
// it made, one per LOGFONTW and 3-D flag, until it is released. The module keeps one engine per
// id for the process; only a forced release ends it.
#pragma once

#include <functional>
#include <memory>

#include "CFontCache.h"
#include "FontSettings.h"
#include "THostComponent.h"
#include "orvic/IFontEngine.h"

namespace Orvic::Host {

class CFontEngine final : public THostComponent<IFontEngine> {
 public:
  // settings may be null (no configuration: fontconfig alone chooses faces).
  CFontEngine(std::uint32_t componentId, std::unique_ptr<IFontSettings> settings);
  ~CFontEngine();
  CFontEngine(const CFontEngine&) = delete;
  CFontEngine& operator=(const CFontEngine&) = delete;

  // A forced release hands the engine to its final-release action (the module's, which ends
  // it); an unforced one leaves it alone, as for every shared instance.
  void Release(int force) override;

  IFontObject* CreateFontObject(const TextDrawRecord* record, int use3D) override;
  // No text operation of this engine has a meaning: answers 0.
  int ForwardText(const wchar_t* text) override;

  // What a forced release does (null: nothing).
  void SetFinalRelease(std::function<void(CFontEngine*)> action) { m_finalRelease = std::move(action); }
  CFontCache& Cache() { return m_cache; }

 private:
  std::unique_ptr<IFontSettings> m_settings;
  CFontCache m_cache;
  std::function<void(CFontEngine*)> m_finalRelease;
};

}  // namespace Orvic::Host
