// FrameDrawLayer: the drawing layer of the frame drawing control (component 1178). It draws a
// frame script as a row of tiles in play ("PlayTile"), the two tiers of the wall ("Wall") or
// the given tiles in lines ("GiveTile"), seen from one side, and keeps the rectangle of every
// record's tile at the last draw for the hit test. It has no timer: its images never play and
// only single frames are picked from the two strips.
//
// The layer owns up to ten image file elements: the body images "1.mif" to "8.mif" (loaded
// from "FrameResPath" on the first draw that needs them), the 42-face strip and the 12-piece
// shadow strip. They have the layer as their element host and no scene of their own, so what
// they report while the layer draws (frame switches, the dimming of a tile) stays with the
// layer; outside a draw their invalidations become the layer's (TPartHostLayer).
//
// Sections:
//   FrameDrawLayer.cpp        construction, properties, images, script, hit test
//   FrameDrawLayerDraw.cpp    rows, groups, tiles, shadows and the three draw modes
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/games/TPartHostLayer.h"
#include "controls/games/frame_draw/FrameDrawKeys.h"
#include "controls/games/frame_draw/IFrameDrawLayer.h"
#include "orvic/IAnimatedElement.h"

namespace Orvic {

class FrameDrawLayer final : public TPartHostLayer<IFrameDrawLayerComponent, kFrameDrawLayerId> {
 public:
  FrameDrawLayer() = default;
  ~FrameDrawLayer() override;
  FrameDrawLayer(const FrameDrawLayer&) = delete;
  FrameDrawLayer& operator=(const FrameDrawLayer&) = delete;

  // ---- IVisualElement ----
  // Draws the script by the mode and side with the layer's corner at (x, y), every image
  // limited to clip (null: unlimited); 0 when the layer is hidden or the canvas is null, else 1.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }

  // ---- IFrameDrawLayer ----
  // A negative side counts as 0.
  void SetSize(int width, int height) override;
  void LoadFromPropertySet(IPropertySet* set) override;
  void SetFrameScript(const FrameScriptRecord* records, int count) override;
  void SetDrawMode(int mode) override { m_nDrawMode = mode; }
  int GetDrawMode() override { return m_nDrawMode; }
  void SetDrawDir(int dir) override { m_nDrawDir = dir; }
  int GetDrawDir() override { return m_nDrawDir; }
  int HitTestTile(int x, int y) override;
  void GetTileRect(RECT* out, int index) override;

  // Final release: the images go.
  void Uninit() override;

  // ---- State for the control and tests ----
  const FrameScriptRecord* GetScript() const { return m_pScript; }
  int GetRecordCount() const { return m_nRecordCount; }
  int GetDelta(int index) const { return index >= 0 && index < kFrameDeltaCount ? m_delta[index] : 0; }
  int GetLineParam(int index) const { return index >= 0 && index < kFrameLineCount ? m_lines[index] : 0; }
  int GetStandOffset() const { return m_nStandOffset; }
  const std::wstring& GetResourceFolder() const { return m_folder; }
  IAnimatedElement* GetColorImage() const { return m_pColorImage; }
  IAnimatedElement* GetShadowImage() const { return m_pShadowImage; }
  // Body image n (1..8), null while not loaded.
  IAnimatedElement* GetBodyImage(int n) const { return n >= 1 && n <= kFrameBodyCount ? m_bodies[n - 1] : nullptr; }
  POINT GetDrawOrigin() const { return m_ptOrigin; }

 private:
  // ---- Images (FrameDrawLayer.cpp) ----
  // A new image file element that never plays, with the layer as its host; null when the
  // factory makes none.
  IAnimatedElement* MakeImage();
  static void ReleaseImage(IAnimatedElement** image);
  void ReleaseImages();
  // Body image n (1..8), loaded from the resource folder on first use; null when no element
  // can be made.
  IAnimatedElement* Body(int n);
  // A strip from text with exactly frames frames, else none (the old one goes either way).
  void LoadStrip(const std::wstring& text, int frames, IAnimatedElement** strip);
  // The effective "MulLineParam" entry of line L: the last entry serves every line after the
  // tenth, and an entry below 1 counts as 1.
  int LineCapacity(int line) const;

  // ---- Drawing (FrameDrawLayerDraw.cpp) ----
  void DrawPlayTile();
  void DrawWall();
  void DrawGiveTile();
  // One row of records (indices into the script, in drawing order) from (x, y).
  void DrawRow(const int* order, int count, bool vertical, bool shadows, long long x, long long y);
  void DrawGroup(int index, long long x, long long y);
  void DrawTile(int index, std::uint8_t value, std::uint8_t part, long long x, long long y);
  // Shadow piece base(part) + k at (x, y), when the shadow strip exists.
  void DrawShadow(std::uint8_t part, int k, long long x, long long y);
  // Draws element at (x, y), limited to its own size there and to the draw's clip.
  void DrawImage(IAnimatedElement* image, long long x, long long y);
  // The distance from record r to the next one in a row (next: -1 for none).
  long long Advance(int r, int next) const;
  // The length of a "PlayTile" row.
  long long RowLength(const int* order, int count) const;
  static void Dim(IAnimatedElement* image, DWORD color, BYTE alpha);

  int m_nDrawMode = kFrameDrawPlayTile;
  int m_nDrawDir = kFrameDirLeft;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::array<int, kFrameLineCount> m_lines = kDefaultFrameLines;
  std::array<int, kFrameDeltaCount> m_delta = kDefaultFrameDelta;
  POINT m_ptOrigin{};
  RECT m_tileRects[kMaxFrameScriptRecords] = {};
  const FrameScriptRecord* m_pScript = nullptr;
  int m_nRecordCount = 0;
  int m_nStandOffset = 0;
  std::wstring m_folder;
  IAnimatedElement* m_pColorImage = nullptr;
  IAnimatedElement* m_bodies[kFrameBodyCount] = {};
  IAnimatedElement* m_pShadowImage = nullptr;
  // The canvas and the clip of the draw that runs.
  Orvic::IPellCanvas* m_pCanvas = nullptr;
  RECT m_rcClip{};
};

}  // namespace Orvic
