// The property keys and limits of the image list controls (1118 and 1162).
#pragma once

#include <cstdint>

namespace Orvic {

inline constexpr std::uint32_t kPropImageListWidth = 0x101E01;   // int, "ImageWidth"
inline constexpr std::uint32_t kPropImageListHeight = 0x101E02;  // int, "ImageHeight"
inline constexpr std::uint32_t kPropImageListImages = 0x101E03;  // string, "Images"
// The file image list's loading flags: a DWORD without a registry name, handed to every load.
inline constexpr std::uint32_t kPropImageListLoadFlags = 0x100022;

// An Images text is read through a buffer of this many characters (terminator included): a
// longer text is ignored as a whole.
inline constexpr int kImageListTextChars = 1024;
// The separator of the Images pieces and the start of a file image's rectangle text.
inline constexpr wchar_t kImageListSeparator = L';';
inline constexpr wchar_t kImageRectMark = L'?';

// The platform list's first capacity and its growth.
inline constexpr int kImageListInitialCount = 1000;
inline constexpr int kImageListGrowth = 0;

}  // namespace Orvic
