#include "SampleTiles.h"

#include <array>
#include <cstdint>

#include "orvic/IFrameDraw.h"
#include "orvic/IUILib.h"

namespace Orvic::Viewer {

namespace {

constexpr FrameScriptRecord Tile(int value, int part, int kind = 0, int raised = 0, int flags = 0) {
  return MakeFrameScriptRecord(value, part, kind, raised, flags);
}

// The wall seen from the top: 36 face-down tiles (part 6), three of them taken.
constexpr std::array<FrameScriptRecord, 36> MakeWall() {
  std::array<FrameScriptRecord, 36> wall{};
  for (std::size_t i = 0; i < wall.size(); ++i) wall[i] = Tile(0, 6);
  for (const std::size_t taken : {28u, 31u, 33u}) wall[taken].part = kFramePartEmpty;
  return wall;
}
constexpr std::array<FrameScriptRecord, 36> kSampleWall = MakeWall();

// A hand in play from the bottom: a run of 2, 3, 4 in dots (lying, part 11), standing tiles
// (part 12), the 5 raised and the 13 dimmed, and a last tile set apart.
constexpr std::array<FrameScriptRecord, 12> kSampleHand = {
    Tile(12, 11, kFrameKindRun),    Tile(1, 12), Tile(2, 12), Tile(3, 12), Tile(5, 12, 0, 1),
    Tile(13, 12, 0, 0, kFrameFlagDimmed), Tile(14, 12), Tile(15, 12), Tile(27, 12), Tile(31, 12), Tile(31, 12),
    Tile(8, 12, kFrameKindApart)};

int GiveScript(Orvic::IUILib& library, const wchar_t* name, const FrameScriptRecord* records, int count) {
  const int id = library.FindControlByName(name, 0);
  auto* tiles = dynamic_cast<IFrameDraw*>(id != 0 ? library.GetControl(id) : nullptr);
  if (tiles == nullptr) return 0;
  tiles->SetFrameScript(records, count);
  // Handing over a script does not redraw: the host asks for it.
  tiles->Invalidate(0);
  return 1;
}

}  // namespace

int SetSampleTiles(Orvic::IUILib& library) {
  return GiveScript(library, L"TileWall", kSampleWall.data(), static_cast<int>(kSampleWall.size())) +
         GiveScript(library, L"TileHand", kSampleHand.data(), static_cast<int>(kSampleHand.size()));
}

}  // namespace Orvic::Viewer
