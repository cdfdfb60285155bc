// The table of cursor and icon handles shared by the cursor files of the window layer.
#pragma once

#include <memory>
#include <vector>

#include "platform/user/WindowInternal.h"

namespace plat::detail {

struct IconRecord;

// One step of an animated cursor: which frame shows, for how many sixtieths of a second.
struct AnimationStep {
  std::size_t frame = 0;
  DWORD jiffies = 0;
};

struct IconRecord {
  bool isIcon = false;
  bool shared = false;  // a system cursor: handed out again and again, never destroyed
  int width = 0;
  int height = 0;
  int bitCount = 0;
  POINT hotSpot;
  bool isPng = false;
  std::vector<std::uint8_t> image;  // the chosen image as stored in the file
  // An animated cursor's frames, each a record of its own (the first one's image is also the
  // one above), and the steps that show them; both empty for a still image.
  std::vector<std::shared_ptr<const IconRecord>> frames;
  std::vector<AnimationStep> steps;
};

// Files a record under a new handle.
HICON AddIcon(std::shared_ptr<IconRecord> record);
std::shared_ptr<IconRecord> FindIcon(HICON handle);
// Takes a record out of the table; false for an unknown handle.
bool RemoveIcon(HICON handle);
// A destroyed cursor stops being the current one.
void ForgetCurrentCursor(HCURSOR handle);
void ClearIconTable();

}  // namespace plat::detail
