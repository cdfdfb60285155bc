// Basic value and handle types shared by the product, the platform layer and the hosts.
// They carry the widths and numeric values that layouts, scripts and stored files rely on;
// pointer-sized kinds follow a 64-bit build.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;
using WCHAR = wchar_t;
using HRESULT = std::int32_t;
using ATOM = std::uint16_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr int MAX_PATH = 260;

// Opaque handles. Each kind is a distinct pointer type so that a handle of one kind
// cannot be passed where another is expected.
using HANDLE = void*;
#define ORVIC_DECLARE_HANDLE(name) \
  struct name##__ {                \
    int unused;                    \
  };                               \
  using name = name##__*
ORVIC_DECLARE_HANDLE(HWND);
ORVIC_DECLARE_HANDLE(HINSTANCE);
ORVIC_DECLARE_HANDLE(HDC);
ORVIC_DECLARE_HANDLE(HRGN);
ORVIC_DECLARE_HANDLE(HBITMAP);
ORVIC_DECLARE_HANDLE(HICON);
ORVIC_DECLARE_HANDLE(HFONT);
ORVIC_DECLARE_HANDLE(HBRUSH);
ORVIC_DECLARE_HANDLE(HMENU);
ORVIC_DECLARE_HANDLE(HIMC);
ORVIC_DECLARE_HANDLE(HIMAGELIST);
#undef ORVIC_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;

// The invalid file handle value, as the file functions answer it.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

struct POINT {
  LONG x = 0;
  LONG y = 0;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

// A scroll model, field for field the platform's SCROLLINFO record (seven 32-bit fields, 28
// bytes): size, mask, minimum, maximum, page, position, track position.
struct SCROLLINFO {
  UINT cbSize = 0;
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
static_assert(sizeof(SCROLLINFO) == 28, "SCROLLINFO keeps the platform's layout");

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

inline constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr LONG MAKELONG(WORD lo, WORD hi) {
  return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}

// Characters of a font's face name, terminator included.
constexpr int LF_FACESIZE = 32;

// A font description in its fixed 92-byte layout; the face name is UTF-16. Zero-initialised,
// since fonts are compared byte by byte.
struct LOGFONTW {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW keeps its 92-byte layout");
