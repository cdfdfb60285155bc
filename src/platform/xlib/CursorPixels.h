// The pixels of a cursor image as a display shows them: the stored image of a cursor or icon
// record (a device-independent bitmap with its AND mask, or a PNG stream) decoded into
// premultiplied 0xAARRGGBB words, rows top-down. Plain C++: no X header is needed here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/user/CursorTable.h"

namespace plat::detail {

struct CursorPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Decodes the record's stored image; false for one that cannot be decoded (a compressed
// bitmap, a broken PNG stream, an image without pixels such as a system cursor's).
bool DecodeCursorPicture(const IconRecord& record, CursorPicture* out);

}  // namespace plat::detail
