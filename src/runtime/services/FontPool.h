// The font pool (component 0x1000006, a singleton): interns font records so that elements keep
// a small index instead of the whole record. Records are compared in all their bytes, never
// removed and never changed; record 0 is the configuration's default font.
#pragma once

#include <cstdint>
#include <vector>

#include "orvic/IFontPool.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class FontPool final : public TComponentImpl<IFontPool, kFontPoolId> {
 public:
  // Stores the configuration's default font as record 0 (the documented default when the
  // configuration cannot be had).
  FontPool();
  ~FontPool() override = default;
  FontPool(const FontPool&) = delete;
  FontPool& operator=(const FontPool&) = delete;

  std::uint32_t AddFont(const LOGFONTW* font) override;
  const LOGFONTW* GetFont(std::uint32_t index) override;

  // Inspection: the number of stored records.
  std::size_t GetFontCount() const { return m_fonts.size(); }

 private:
  TraceContext m_trace{kFontPoolId};
  std::vector<LOGFONTW, Orvic::ModuleStdAllocator<LOGFONTW>> m_fonts;
};

}  // namespace Orvic
