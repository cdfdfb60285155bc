#include "controls/games/frame_draw/FrameDrawLayer.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "controls/games/LayerSetup.h"
#include "controls/games/frame_draw/FrameDrawTiles.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/TextScan.h"

namespace Orvic {

namespace {

// Reads up to values.size() numbers separated by ";" into values from the first entry on; a
// run of separators is one, a token that is not a number gives 0, entries not given stay.
void ReadFrameNumberList(std::wstring_view text, std::span<int> values) {
  std::size_t filled = 0;
  while (!text.empty() && filled < values.size()) {
    const std::size_t end = std::min(text.find(L';'), text.size());
    if (end > 0) values[filled++] = ParseDecimalInt32(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

}  // namespace

FrameDrawLayer::~FrameDrawLayer() { ReleaseImages(); }

void FrameDrawLayer::Uninit() { ReleaseImages(); }

void FrameDrawLayer::SetSize(int width, int height) {
  m_nWidth = std::max(width, 0);
  m_nHeight = std::max(height, 0);
  ReportBounds();
}

// ---------------------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------------------

IAnimatedElement* FrameDrawLayer::MakeImage() {
  TOrvicPtr<IAnimatedElement> image;
  if (!image) return nullptr;
  // Never playing before it has a host: the layer alone picks the frames it draws.
  image->DisablePlay();
  image->SetOwner(nullptr, GetInnerHost());
  return image.Detach();
}

void FrameDrawLayer::ReleaseImage(IAnimatedElement** image) {
  if (*image == nullptr) return;
  IAnimatedElement* gone = *image;
  *image = nullptr;
  gone->SetOwner(nullptr, nullptr);
  ReleaseThroughFactory(static_cast<IComponent*>(gone));
}

void FrameDrawLayer::ReleaseImages() {
  ReleaseImage(&m_pColorImage);
  for (IAnimatedElement*& body : m_bodies) ReleaseImage(&body);
  ReleaseImage(&m_pShadowImage);
}

IAnimatedElement* FrameDrawLayer::Body(int n) {
  if (n < 1 || n > kFrameBodyCount) return nullptr;
  IAnimatedElement*& body = m_bodies[n - 1];
  if (body != nullptr) return body;
  body = MakeImage();
  // A file that does not load leaves the element empty: its tiles draw nothing until the
  // folder changes.
  if (body != nullptr) body->LoadImage((m_folder + std::to_wstring(n) + kFrameBodyExtension).c_str());
  return body;
}

void FrameDrawLayer::LoadStrip(const std::wstring& text, int frames, IAnimatedElement** strip) {
  if (*strip == nullptr) *strip = MakeImage();
  if (*strip == nullptr) return;
  // A path that does not load counts as a strip without its frames, even where the element
  // keeps the image it held.
  if ((*strip)->LoadImage(text.c_str()) == 0 || (*strip)->GetFrameCount() != frames) ReleaseImage(strip);
}

int FrameDrawLayer::LineCapacity(int line) const {
  const int entry = m_lines[static_cast<std::size_t>(std::clamp(line, 0, kFrameLineCount - 1))];
  return std::max(entry, 1);
}

// ---------------------------------------------------------------------------------------
// Properties and script
// ---------------------------------------------------------------------------------------

void FrameDrawLayer::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(kPropFrameDrawMode) != 0) m_nDrawMode = set->GetInt(kPropFrameDrawMode, 0);
  if (set->HasInt(kPropFrameDrawDir) != 0) m_nDrawDir = set->GetInt(kPropFrameDrawDir, 0);
  std::wstring text;
  if (ReadLimitedString(set, kPropFrameMulLineParam, kFrameTextChars, &text)) ReadFrameNumberList(text, m_lines);
  if (ReadLimitedString(set, kPropFrameDeltaParam, kFrameTextChars, &text)) ReadFrameNumberList(text, m_delta);
  if (ReadLimitedString(set, kPropFrameColorImage, kFrameTextChars, &text))
    LoadStrip(text, kFrameFaceCount, &m_pColorImage);
  if (set->HasInt(kPropFrameStandOffset) != 0) m_nStandOffset = set->GetInt(kPropFrameStandOffset, 0);
  if (ReadLimitedString(set, kPropFrameResPath, kFrameTextChars, &text)) {
    m_folder = text;
    // The bodies already loaded come from the new folder; the others load when first drawn.
    for (int n = 1; n <= kFrameBodyCount; ++n) {
      if (m_bodies[n - 1] == nullptr) continue;
      ReleaseImage(&m_bodies[n - 1]);
      Body(n);
    }
  }
  if (ReadLimitedString(set, kPropFrameShadowImage, kFrameTextChars, &text))
    LoadStrip(text, kFrameShadowCount, &m_pShadowImage);
}

void FrameDrawLayer::SetFrameScript(const FrameScriptRecord* records, int count) {
  m_pScript = records;
  // The working tables hold 144 records: later ones are never read.
  m_nRecordCount = records != nullptr ? std::clamp(count, 0, kMaxFrameScriptRecords) : 0;
}

// ---------------------------------------------------------------------------------------
// Hit test
// ---------------------------------------------------------------------------------------

int FrameDrawLayer::HitTestTile(int x, int y) {
  if (m_nDrawMode != kFrameDrawPlayTile || m_nDrawDir != kFrameDirBottom || m_pScript == nullptr) return -1;
  const POINT point{x, y};
  for (int i = 0; i < m_nRecordCount; ++i) {
    const FrameScriptRecord& record = m_pScript[i];
    if (record.part != kFramePartStanding) continue;
    RECT tile = m_tileRects[i];
    // A raised tile also answers where it stood.
    if (record.raised != 0 && plat::IsRectEmpty(&tile) == 0)
      tile.bottom = ClampFrameCoordinate(static_cast<long long>(tile.bottom) + m_delta[kDeltaRaise]);
    if (plat::PtInRect(&tile, point) != 0) return i;
  }
  return -1;
}

void FrameDrawLayer::GetTileRect(RECT* out, int index) {
  if (out == nullptr || m_pScript == nullptr || index < 0 || index >= m_nRecordCount) return;
  *out = m_tileRects[index];
}

}  // namespace Orvic
