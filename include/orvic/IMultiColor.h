// The colour block picker (component 1052, interface IMultiColor) and its layer (component
// 1051): a grid of rectangular colour blocks, counted from 0 row by row, left to right. Only
// blocks that have a colour are drawn and can be pressed; a press on one is told to the hooks
// and listeners of the control as the block-click event (no script function hears it).
//
// Both the picker and its layer carry IColorBlocks; the picker forwards to its layer and
// redraws it after every change. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kMultiColorCtrlId = 1052;
constexpr std::uint32_t kMultiColorLayerId = 1051;

// The block-click event and the keys of its set: key 4 holds the event id, then the block
// index (int) and the block's colour (DWORD).
constexpr std::uint32_t kEventColorBlockClick = 0x4300200;
constexpr std::uint32_t kEventKeyColorBlockIndex = 0x4300201;
constexpr std::uint32_t kEventKeyColorBlockColor = 0x4300202;

// GetBlockColor's answer for a block without a colour.
constexpr std::uint32_t kNoBlockColor = 0xFFFFFFFFu;

// The block colours of the picker and of its layer.
struct IColorBlocks {
  // 1. Colours the block (replacing its colour); 0 (nothing changed) for an index outside
  //    0 .. rows x columns - 1, else 1.
  virtual int SetBlockColor(int index, std::uint32_t color) = 0;
  // 2. Takes the block's colour away; 0 when it had none, else 1.
  virtual int RemoveBlockColor(int index) = 0;
  // 3. The block's colour, kNoBlockColor when it has none (a block coloured 0xFFFFFFFF cannot
  //    be told from one without a colour).
  virtual std::uint32_t GetBlockColor(int index) = 0;
  // 4. Takes every colour away; the grid keeps its size. Answers 1.
  virtual int ClearBlockColors() = 0;

 protected:
  ~IColorBlocks() = default;
};

// The picker: exactly the 65 operations of IControl.
struct IMultiColor : IControl {
  static constexpr std::uint32_t kComponentId = kMultiColorCtrlId;
};

// The picker's block colours. The picker offers no query for them: this is the one way.
inline IColorBlocks* ColorBlocksOf(IMultiColor* picker) { return dynamic_cast<IColorBlocks*>(picker); }
