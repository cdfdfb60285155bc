// Regions, 32-bit bitmaps, device contexts and the layered present: the drawing part of the
// stand-in platform layer, written from what the windowed controls, the image elements and
// the canvases call. Names, records and numeric values are those the callers expect.
//
// Pixels are 32-bit, top-down, premultiplied BGRA (blue in the lowest byte of each pixel);
// colours are COLORREF 0x00BBGGRR; right and bottom edges are exclusive. Every window has a
// screen image of its client size that window device contexts draw into and tests read.
// Everything runs on the UI thread; handles may be looked up from any thread.
//
// Sections: constants and records - regions - window shapes - bitmaps - device contexts and
// blits - layered windows - headless control.
#pragma once

#include <cstdint>
#include <vector>

#include "orvic/WinTypes.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Constants and records
// ---------------------------------------------------------------------------------------
// Region types that the region calls answer.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// CombineRgn modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Raster operation of BitBlt: the only one this layer draws.
constexpr DWORD SRCCOPY = 0x00CC0020;

// UpdateLayeredWindow flags and the blend record's values.
constexpr DWORD ULW_COLORKEY = 0x00000001;
constexpr DWORD ULW_ALPHA = 0x00000002;
constexpr DWORD ULW_OPAQUE = 0x00000004;
constexpr DWORD ULW_EX_NORESIZE = 0x00000008;
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

// Bitmap headers: uncompressed pixels described by their colour table usage.
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// GetObjectType answers.
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_MEMDC = 10;

// The largest width or height of a bitmap (and of a window's screen image).
constexpr int kMaxBitmapSide = 16384;
// Region coordinates stay within +-2^27, so sums and offsets never overflow.
constexpr LONG kMaxRegionCoordinate = 1 << 27;

// Bits and bytes per pixel of every surface.
constexpr WORD kBitsPerPixel = 32;
constexpr int kBytesPerPixel = 4;

struct BLENDFUNCTION {
  BYTE BlendOp = AC_SRC_OVER;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;
};

struct BITMAPINFOHEADER {
  DWORD biSize = sizeof(BITMAPINFOHEADER);
  LONG biWidth = 0;
  LONG biHeight = 0;  // negative: rows top-down, the only order this layer keeps
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER keeps its 40-byte layout");

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 0;
  WORD bmBitsPixel = 0;
  void* bmBits = nullptr;
};

// The pixels behind a bitmap or a window's screen image, for tests and for canvases that
// draw straight into them: rows are contiguous, stride is width * 4 (4-byte aligned).
struct BitmapSurface {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::uint8_t* bits = nullptr;  // owned by the bitmap or window; valid until it goes or resizes
  // A window's: the client point its first pixel shows. (0, 0) but for a child window larger
  // than its top-level window, whose screen image keeps the part that window can show.
  POINT origin{};
};

// ---------------------------------------------------------------------------------------
// Regions (pixel sets). Every call accepts only region handles this layer answered; a region
// given to a window (SetWindowRgn) belongs to the window: it can be read, not changed or
// deleted.
// ---------------------------------------------------------------------------------------
// A rectangle's region (right and bottom exclusive); left > right or top > bottom gives an
// empty region. Coordinates beyond +-2^27 are clamped. Null only when memory runs out. The
// caller deletes it with DeleteObject.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// The same from a RECT; null for a null pointer.
HRGN CreateRectRgnIndirect(const RECT* rect);
// Makes a region the given rectangle; FALSE for an unknown or window-owned region.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// destination = source1 op source2 (RGN_COPY ignores source2). Answers the result's type;
// ERROR (destination unchanged) for an unknown mode, an unknown, deleted or window-owned
// destination, an unknown or deleted source.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
// Moves a region; answers its type, ERROR (region unchanged) for an unknown or window-owned
// region or when the move would leave the coordinate range.
int OffsetRgn(HRGN region, int dx, int dy);
// The bounding box ({0,0,0,0} when empty); answers the type, ERROR for an unknown region or
// a null pointer.
int GetRgnBox(HRGN region, RECT* box);
// TRUE when the pixel (x, y) lies in the region; FALSE for an unknown region.
BOOL PtInRegion(HRGN region, int x, int y);
// TRUE when any pixel of the rectangle lies in the region; FALSE for unknown arguments.
BOOL RectInRegion(HRGN region, const RECT* rect);
// TRUE when both regions hold the same pixels; FALSE (ERROR) for an unknown region.
BOOL EqualRgn(HRGN a, HRGN b);
// The region's rectangles, top-down, left to right; false for an unknown region.
bool GetRegionRects(HRGN region, std::vector<RECT>& out);

// Deletes a region or bitmap. FALSE (nothing freed) for an unknown handle, a window's
// region, a bitmap still selected into a device context, or a device context (DeleteDC).
// TRUE for the stock bitmap, which stays.
BOOL DeleteObject(HGDIOBJ object);
// OBJ_REGION, OBJ_BITMAP, OBJ_MEMDC or OBJ_DC; 0 for an unknown handle.
DWORD GetObjectType(HGDIOBJ object);
// Fills a BITMAP for a bitmap (bmBits set); answers the bytes written, sizeof(BITMAP) for a
// null out, 0 for other objects or a short buffer.
int GetObjectW(HGDIOBJ object, int size, void* out);

// ---------------------------------------------------------------------------------------
// Window shapes. A window's region is in window coordinates (its top-left is 0, 0); outside
// it the window is not there: the window beneath takes the mouse.
// ---------------------------------------------------------------------------------------
// Gives the window a region (null removes its shape). On success the window owns the region
// and frees its previous one; with redraw the window is repainted. 0 for a bad window, an
// unknown region, or a region another window owns (the caller keeps it then).
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region into the caller's region; answers its type, ERROR when the
// window has none or a handle is bad.
int GetWindowRgn(HWND hwnd, HRGN region);

// ---------------------------------------------------------------------------------------
// Bitmaps: 32-bit top-down premultiplied BGRA, zeroed when made.
// ---------------------------------------------------------------------------------------
// A bitmap from a 32-bit BI_RGB top-down header (negative biHeight); *bits gets its pixels.
// Null for another format, a bottom-up header, a side above 16,384 or not positive, a file
// section, or no memory. The caller deletes it with DeleteObject.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// A 32-bit bitmap of the size (the device context may be null); null on the same refusals.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// The pixels of a bitmap; FALSE for an unknown handle or a null pointer.
BOOL GetBitmapSurface(HBITMAP bitmap, BitmapSurface* out);

// ---------------------------------------------------------------------------------------
// Device contexts and blits
// ---------------------------------------------------------------------------------------
// A memory device context holding the 1 x 1 stock bitmap until another is selected; null
// for an unknown reference context. Free it with DeleteDC.
HDC CreateCompatibleDC(HDC reference);
// Selects a bitmap into a memory device context; answers the previously selected bitmap.
// Null for unknown handles, a window or screen context, or a bitmap selected elsewhere.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The object of a kind selected into a memory context (OBJ_BITMAP); null otherwise.
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
// Frees a memory device context; its bitmap is deselected and stays. FALSE for other handles.
BOOL DeleteDC(HDC dc);
// A device context on a window's screen image (clipped to its client area), or for null
// the screen. Null for a bad window. Give it back with ReleaseDC.
HDC GetDC(HWND hwnd);
// Gives back a context from GetDC; 1, or 0 for a context that is not the window's.
int ReleaseDC(HWND hwnd, HDC dc);
// Copies a rectangle of pixels (SRCCOPY), clipped to both surfaces and the destination's
// clip; pixels without a source stay. FALSE for unknown or deleted contexts, another raster
// operation, negative sizes, or the screen (which has no pixels here).
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// The smallest rectangle around what the context can draw, in its coordinates: a memory
// context's bitmap, the part of a window's client area its screen image keeps (all of it but
// for a child window larger than its top-level window), cut to the update region for a paint
// context. SIMPLEREGION or COMPLEXREGION; NULLREGION ({0,0,0,0}) when it draws nothing or
// draws on the screen; ERROR for an unknown context or a null rectangle.
int GetClipBox(HDC dc, RECT* rect);
// Drawing here is immediate: nothing is batched. TRUE.
BOOL GdiFlush();

// ---------------------------------------------------------------------------------------
// Layered windows. Callers find UpdateLayeredWindow by name in "USER32.dll".
// ---------------------------------------------------------------------------------------
inline constexpr wchar_t kUser32ModuleName[] = L"USER32.dll";
inline constexpr char kUpdateLayeredWindowName[] = "UpdateLayeredWindow";

// Moves and sizes a WS_EX_LAYERED window (null point or size: kept; ULW_EX_NORESIZE keeps the
// size) and shows the source pixels at the source point (null: 0, 0): they become the
// layered capture and the window's screen image. A null source only moves what is shown.
// TRUE on success; FALSE, recording nothing, for a window without WS_EX_LAYERED, bad
// handles, unknown flags, ULW_ALPHA without blend, a size above 16,384 or negative, a source
// rectangle outside the source surface, or a null source with nothing shown yet at the size.
BOOL UpdateLayeredWindow(HWND hwnd, HDC destination, const POINT* position, const SIZE* size, HDC source,
                         const POINT* sourcePoint, COLORREF colorKey, const BLENDFUNCTION* blend, DWORD flags);
// The type the by-name lookup answers, for callers that keep the address.
using UpdateLayeredWindowProc = BOOL (*)(HWND, HDC, const POINT*, const SIZE*, HDC, const POINT*, COLORREF,
                                         const BLENDFUNCTION*, DWORD);

// ---------------------------------------------------------------------------------------
// Headless control: what tests read of the windows' pixels and layered presents.
// ---------------------------------------------------------------------------------------
namespace headless {

// What a layered window shows since its last successful UpdateLayeredWindow.
struct LayeredCapture {
  POINT position;
  SIZE size;
  std::vector<std::uint8_t> pixels;  // size.cx * size.cy premultiplied BGRA, rows top-down
  COLORREF colorKey = 0;
  BLENDFUNCTION blend;
  DWORD flags = 0;
  DWORD updates = 0;  // successful calls so far
};

// The window's screen image (made at its client size when needed); FALSE for a bad window.
BOOL GetWindowSurface(HWND hwnd, BitmapSurface* out);
// The window's latest layered present; FALSE when it has none or the window is bad.
BOOL GetLayeredCapture(HWND hwnd, LayeredCapture* out);
// Makes the by-name lookup of "UpdateLayeredWindow" in "USER32.dll" fail (until cleared or
// the window system is reset).
void SetLayeredLookupFails(bool fails);

}  // namespace headless

}  // namespace plat
