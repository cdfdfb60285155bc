// The frame drawing control (component 1177, interface IFrameDraw) and its layer (component
// 1178) draw the tiles of a tile game for one side of a table: a row of tiles in play, the
// two-tier wall or the given tiles in lines, seen from the left, top, right or bottom. What to
// draw is a frame script, an array of FrameScriptRecord that the host builds and hands over;
// the control keeps the host's pointer (the records are not copied and must stay valid while
// the control may draw).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kFrameDrawCtrlId = 1177;
constexpr std::uint32_t kFrameDrawLayerId = 1178;

// One tile, or one group of tiles, of a frame script: 20 bytes, little-endian.
struct FrameScriptRecord {
  // The tile's value (the face it shows); for a group, the value of its first tile.
  std::uint8_t value = 0;
  std::uint8_t reserved1[3] = {};
  // Non-zero: a single tile drawn raised.
  std::int32_t raised = 0;
  // 16 a run of three, 17 three equal tiles, 18 to 20 four equal tiles (19: the fourth shows
  // its face over three face-down ones), 24 a single tile set apart; other values: one tile.
  std::uint8_t kind = 0;
  // Which body image, shadow pieces and step the tile uses (0..15); 255 an empty place.
  std::uint8_t part = 0;
  std::uint8_t reserved2[2] = {};
  // Bit 0: a part-12 tile drawn dimmed.
  std::int32_t flags = 0;
  std::int32_t reserved3 = 0;
};
static_assert(std::endian::native == std::endian::little, "frame scripts are little-endian records");
static_assert(sizeof(FrameScriptRecord) == 20, "a frame script record is 20 bytes");
static_assert(offsetof(FrameScriptRecord, value) == 0 && offsetof(FrameScriptRecord, raised) == 4 &&
                  offsetof(FrameScriptRecord, kind) == 8 && offsetof(FrameScriptRecord, part) == 9 &&
                  offsetof(FrameScriptRecord, flags) == 12 && offsetof(FrameScriptRecord, reserved3) == 16,
              "the fields of a frame script record keep their places");

// A record of one tile or group, as hosts write their scripts.
constexpr FrameScriptRecord MakeFrameScriptRecord(int value, int part, int kind = 0, int raised = 0, int flags = 0) {
  FrameScriptRecord record;
  record.value = static_cast<std::uint8_t>(value);
  record.part = static_cast<std::uint8_t>(part);
  record.kind = static_cast<std::uint8_t>(kind);
  record.raised = raised;
  record.flags = flags;
  return record;
}

// The most records a script may hold; later ones are not drawn.
constexpr int kMaxFrameScriptRecords = 144;

// Draw modes ("DrawMode").
constexpr int kFrameDrawPlayTile = 0;
constexpr int kFrameDrawWall = 1;
constexpr int kFrameDrawGiveTile = 2;

// The side of the table seen ("DrawDir").
constexpr int kFrameDirLeft = 0;
constexpr int kFrameDirTop = 1;
constexpr int kFrameDirRight = 2;
constexpr int kFrameDirBottom = 3;

// Record kinds.
constexpr std::uint8_t kFrameKindRun = 16;
constexpr std::uint8_t kFrameKindTriple = 17;
constexpr std::uint8_t kFrameKindFour = 18;
constexpr std::uint8_t kFrameKindFourHidden = 19;
constexpr std::uint8_t kFrameKindFourShown = 20;
constexpr std::uint8_t kFrameKindApart = 24;

// The part of an empty place, and the part of a standing tile in play (the only part that is
// dimmed, hit-tested and has its face moved by "ColorOffsetYonStandTile").
constexpr std::uint8_t kFramePartEmpty = 255;
constexpr std::uint8_t kFramePartStanding = 12;

// Record flags.
constexpr std::int32_t kFrameFlagDimmed = 1;

struct IFrameDraw : IControl {
  // 65. Keeps the records and their count (the first 144 are used) and hands them to the
  //     layer; nothing is redrawn (the host invalidates the control). Nothing without a layer.
  virtual void SetFrameScript(const FrameScriptRecord* records, int count) = 0;
  // 66. The draw mode from now on (kFrameDraw...); nothing is redrawn.
  virtual void SetDrawMode(int mode) = 0;
  // 67. The draw mode; 0 without a layer.
  virtual int GetDrawMode() = 0;
  // 68. The side seen from now on (kFrameDir...); nothing is redrawn.
  virtual void SetDrawDir(int dir) = 0;
  // 69. The side seen; 0 without a layer.
  virtual int GetDrawDir() = 0;
  // 70. The index of the standing tile under a control point at the last draw; -1 when none,
  //     without a layer, or unless the mode is "PlayTile" seen from the "Bottom".
  virtual int HitTestTile(int x, int y) = 0;
  // 71. Copies the rectangle a record's tile had at the last draw (control coordinates); the
  //     output stays as it was for an index outside the script or without a layer.
  virtual void GetTileRect(RECT* out, int index) = 0;
};
